// What a screen reader hears of the controls that show no text of their own: the
// countdown fields are named by their captions, the pictures by the program's
// name, and the read-out describes the mode it shows.
#include "program_fixture.h"
#include "widgets/led_display.h"
#include "widgets/main_window.h"
#include "widgets/set_conta_atras.h"
#include "widgets/spin_field.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using vorquel::testing_support::ProgramFixture;

namespace {

QString Accessible(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(text) : u"(no accessible interface)"_s;
}

}  // namespace

class AccessibleNamesTest : public QObject, private ProgramFixture {
    Q_OBJECT

private slots:
    void init() {
        MakeProgram();
        program->Show();
    }

    void cleanup() { DropProgram(); }

    void countdownFieldsAreNamedByTheirCaptions() {
        TFSetContaAtras& dialog = program->FSetContaAtras();
        QCOMPARE(Accessible(dialog.EHora, QAccessible::Name), u"Horas"_s);
        QCOMPARE(Accessible(dialog.Emin, QAccessible::Name), u"Minutos"_s);
        QCOMPARE(Accessible(dialog.ESeg, QAccessible::Name), u"Segundos"_s);
        QCOMPARE(Accessible(dialog.ECent, QAccessible::Name), u"Centésimas"_s);
    }

    void picturesAreNamedVorquel() {
        QCOMPARE(Accessible(w->ImaxeLogo, QAccessible::Name), u"Vorquel"_s);
        QCOMPARE(Accessible(w->ImaxeLetras, QAccessible::Name), u"Vorquel"_s);
    }

    // Each mode command, the countdown's through its dialog's OK.
    void readoutDescribesTheModeItShows() {
        QCOMPARE(Accessible(w->LCrono, QAccessible::Description), u"Reloxo"_s);
        w->ActionCronometro->trigger();
        QCOMPARE(Accessible(w->LCrono, QAccessible::Description), u"Cronómetro"_s);
        TFSetContaAtras* dialog = &program->FSetContaAtras();
        QTimer::singleShot(0, dialog, [dialog] {
            if (QTest::qWaitForWindowExposed(dialog)) dialog->accept();
        });
        w->ActionContaAtras->trigger();
        QCOMPARE(Accessible(w->LCrono, QAccessible::Description), u"Conta Atrás"_s);
        w->ActionReloxo->trigger();
        QCOMPARE(Accessible(w->LCrono, QAccessible::Description), u"Reloxo"_s);
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
