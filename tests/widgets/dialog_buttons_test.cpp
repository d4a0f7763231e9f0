// The dialogs' buttons take the style's standard icons when a dialog opens (not
// at start-up); whoever opens a dialog sees them on its buttons.
#include "program_fixture.h"
#include "run_modal.h"
#include "widgets/about.h"
#include "widgets/set_conta_atras.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <memory>

using vorquel::testing_support::ProgramFixture;
using vorquel::testing_support::RunModal;

namespace {

// Both icons are brought to the same size and pixel format, so that comparing the images compares
// pixels only.
QImage Drawn(const QIcon& icon) { return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32); }

// The null check comes first: if the style had no such icon, a button without one would otherwise
// match it, empty image against empty image.
bool Shows(const QPushButton* button, QStyle::StandardPixmap standard) {
    return !button->icon().isNull() && Drawn(button->icon()) == Drawn(button->style()->standardIcon(standard));
}

}  // namespace

class DialogButtonsTest : public QObject, private ProgramFixture {
    Q_OBJECT

private slots:
    void init() { MakeProgram(); }
    void cleanup() { DropProgram(); }

    void countdownButtonsShowTheirIcons() {
        TFSetContaAtras& dialog = program->FSetContaAtras();
        // Noted in the callback and verified after the dialog has closed, because a failing
        // QVERIFY inside the lambda would return from the lambda alone and the test would run on.
        bool okShown = false;
        bool cancelShown = false;
        RunModal(dialog, [&] {
            okShown = Shows(dialog.BitBtn1, QStyle::SP_DialogOkButton);
            cancelShown = Shows(dialog.BitBtn2, QStyle::SP_DialogCancelButton);
        });
        QVERIFY(okShown);
        QVERIFY(cancelShown);
    }

    void aboutButtonShowsItsIcon() {
        TFAbout& about = program->FAbout();
        bool okShown = false;
        RunModal(about, [&] { okShown = Shows(about.BitBtn1, QStyle::SP_DialogOkButton); });
        QVERIFY(okShown);
    }
};

QTEST_MAIN(DialogButtonsTest)
#include "dialog_buttons_test.moc"
