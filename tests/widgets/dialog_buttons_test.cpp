// The dialogs' buttons take the style's standard icons when a dialog opens (not
// at start-up); whoever opens a dialog sees them on its buttons.
#include "fake_clock.h"
#include "fake_platform.h"
#include "program/program.h"
#include "run_modal.h"
#include "widgets/about.h"
#include "widgets/set_conta_atras.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include <memory>

using vorquel::testing_support::FakeClock;
using vorquel::testing_support::FakePlatform;
using vorquel::testing_support::RunModal;

namespace {

QImage Drawn(const QIcon& icon) { return icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32); }

bool Shows(const QPushButton* button, QStyle::StandardPixmap standard) {
    return !button->icon().isNull() && Drawn(button->icon()) == Drawn(button->style()->standardIcon(standard));
}

}  // namespace

class DialogButtonsTest : public QObject {
    Q_OBJECT

private:
    FakeClock clock;
    FakePlatform platform;
    std::unique_ptr<Program> program;

private slots:
    void init() { program = std::make_unique<Program>(clock, platform, QLocale::c()); }
    void cleanup() { program.reset(); }

    void countdownButtonsShowTheirIcons() {
        TFSetContaAtras& dialog = program->FSetContaAtras();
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
