// The program on a screen of double density (a scale factor of 2): the pictures
// come from their "@2x" versions and keep their size in points.
#include "program_fixture.h"
#include "widgets/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using vorquel::testing_support::ProgramFixture;

class HighDensityTest : public QObject, private ProgramFixture {
    Q_OBJECT

private:
    // Any name other than "logo" and "emblem" gives the about box's picture.
    QLabel* Picture(const QString& which) const {
        if (which == u"logo"_s) return program->FMain.ImaxeLogo;
        if (which == u"emblem"_s) return program->FMain.ImaxeLetras;
        return program->FAbout().Image1;
    }

private slots:
    void initTestCase() {
        // Without the doubled scale the size checks below would mean nothing, so a failure here
        // stops the run before the data rows.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        // One program serves the three rows, which only read from it.
        MakeProgram();
    }

    void cleanupTestCase() { DropProgram(); }

    void picturesComeFromTheirDoubleSizeVersions_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("sharp");
        QTest::addColumn<QSize>("points");
        QTest::newRow("logo") << u"logo"_s << u":/pictures/logo@2x.jpg"_s << QSize(230, 65);
        QTest::newRow("emblem") << u"emblem"_s << u":/pictures/emblem@2x.jpg"_s << QSize(47, 30);
        QTest::newRow("about") << u"about"_s << u":/pictures/about@2x.jpg"_s << QSize(234, 77);
    }

    void picturesComeFromTheirDoubleSizeVersions() {
        QFETCH(QString, which);
        QFETCH(QString, sharp);
        QFETCH(QSize, points);
        const QLabel* label = Picture(which);
        const QPixmap shown = label->pixmap();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        // A pixmap's size counts device pixels: the logo's 230x65 points must be 460x130 pixels.
        QCOMPARE(shown.size(), points * 2);
        // The very pixels of the double-size file, not the plain one enlarged.
        QCOMPARE(shown.toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(sharp).convertToFormat(QImage::Format_RGB32));
        // Widget sizes are in points, so the label must not grow with the denser picture.
        QCOMPARE(label->size(), points);
        QCOMPARE(label->sizeHint(), points);
    }
};

int main(int argc, char* argv[]) {
    // Qt reads the variable while the application object is built, so it has to be set before
    // that; QTEST_MAIN would leave no place for it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "high_density_test.moc"
