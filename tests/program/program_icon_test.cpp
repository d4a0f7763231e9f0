#include <QApplication>
#include <QImage>
#include <QtTest>
#include <memory>

#include "fake_clock.h"
#include "fake_platform.h"
#include "program/program.h"
#include "program/program_icon.h"

using vorquel::testing_support::FakeClock;
using vorquel::testing_support::FakePlatform;

// The program's windows carry its icon, drawn at every size a desktop asks for.
class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void iconHoldsEverySizeWithArtworkOnATransparentGround_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) QTest::addRow("%d", size) << size;
    }

    void iconHoldsEverySizeWithArtworkOnATransparentGround() {
        QFETCH(int, size);
        const QIcon icon = ProgramIcon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(qAlpha(image.pixel(0, size - 1)), 0);  // the corner beside the ring
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (qAlpha(image.pixel(x, y)) == 255) ++opaque;
        QVERIFY2(opaque > size * size / 3, qPrintable(QString::number(opaque)));
        // Where a drawing of the size exists, the icon is that drawing, not a scaled one.
        const QImage drawing(QStringLiteral(":/pictures/icon-%1.png").arg(size));
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), drawing.convertToFormat(QImage::Format_ARGB32));
    }

    // The icon is handed over once the main window's first frame is out.
    void everyWindowCarriesTheIcon() {
        FakeClock clock;
        FakePlatform platform;
        const auto program = std::make_unique<Program>(clock, platform, QLocale::c());
        program->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&program->FMain));
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        const QIcon expected = ProgramIcon();
        for (const QWidget* window :
             {static_cast<QWidget*>(&program->FMain), static_cast<QWidget*>(&program->FSetContaAtras()),
              static_cast<QWidget*>(&program->FAbout())}) {
            const QIcon icon = window->windowIcon();
            QVERIFY2(!icon.isNull(), qPrintable(window->objectName()));
            QCOMPARE(icon.availableSizes(), expected.availableSizes());
        }
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VORQUEL_APP_ID));
    }

    // Started minimised, the window paints nothing, but the taskbar shows it.
    void aWindowStartedMinimisedGetsTheIconWithoutAFrame() {
        FakeClock clock;
        FakePlatform platform;
        const auto program = std::make_unique<Program>(clock, platform, QLocale::c());
        QApplication::setWindowIcon(QIcon());
        program->FMain.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(program->FMain.windowIcon().availableSizes(), ProgramIcon().availableSizes());
    }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
