/*
 * Checks the compiled-in pictures and the pixmaps returned by ButtonGlyph by inspecting their
 * pixels. Each test slot runs once per row of the slot that shares its name plus "_data", and
 * fetches that row's columns by name. Pictures must decode at an exact size and contain dark
 * pixels, while glyphs must have the right logical size, clear corners and the expected colour.
 */
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include "widgets/appearance.h"

using namespace Qt::Literals::StringLiterals;

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Column names and types here must match the QFETCH calls in the test, or the fetch fails at
    // run time.
    void picturesDecodeAsJpegAtTheirSize_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("logo") << u":/pictures/logo.jpg"_s << QSize(230, 65);
        QTest::newRow("emblem") << u":/pictures/emblem.jpg"_s << QSize(47, 30);
        QTest::newRow("about") << u":/pictures/about.jpg"_s << QSize(234, 77);
        // The reader opens this path literally and size() counts raw pixels, so 230x65 becomes
        // 460x130.
        QTest::newRow("logo, double size") << u":/pictures/logo@2x.jpg"_s << QSize(460, 130);
        QTest::newRow("emblem, double size") << u":/pictures/emblem@2x.jpg"_s << QSize(94, 60);
        QTest::newRow("about, double size") << u":/pictures/about@2x.jpg"_s << QSize(468, 154);
    }

    void picturesDecodeAsJpegAtTheirSize() {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        QImageReader reader(resource, "jpeg");
        // If content decided the format, the reader would ignore the "jpeg" passed to its
        // constructor.
        reader.setDecideFormatFromContent(false);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        // Artwork, not a blank placeholder: some pixels are far from white.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        QVERIFY(dark > 20);
    }

    void glyphsAreSixteenSquareWithTransparentCorners_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("start") << 0 << 1.0;
        QTest::newRow("stop") << 1 << 1.0;
        QTest::newRow("reset") << 2 << 1.0;
        QTest::newRow("start at double density") << 0 << 2.0;
        QTest::newRow("reset at double density") << 2 << 2.0;
    }

    void glyphsAreSixteenSquareWithTransparentCorners() {
        QFETCH(int, index);
        QFETCH(qreal, ratio);
        const QPixmap glyph = ButtonGlyph(index, ratio);
        // Logical size is pixel size divided by the ratio, so at 2.0 the pixmap must hold 32x32
        // pixels.
        QCOMPARE(glyph.deviceIndependentSize(), QSizeF(16, 16));
        QCOMPARE(glyph.devicePixelRatio(), ratio);
        const QImage image = glyph.toImage();
        QVERIFY(image.hasAlphaChannel());
        // Counted in device pixels: 15 at ratio 1, 31 at ratio 2. It serves for both axes because
        // the size check above has established a square.
        const int last = image.width() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) ++opaque;
        // The threshold grows with pixel area: 10 at ratio 1, 40 at ratio 2.
        QVERIFY(opaque >= 10 * ratio * ratio);
    }

    // The start and stop glyphs draw in black, the reset glyph in red.
    void glyphColours_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("start") << 0 << QColor(Qt::black);
        QTest::newRow("stop") << 1 << QColor(Qt::black);
        QTest::newRow("reset") << 2 << QColor(204, 0, 0);
    }

    void glyphColours() {
        QFETCH(int, index);
        QFETCH(QColor, colour);
        const QImage image = ButtonGlyph(index).toImage();
        int matching = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Only fully opaque pixels count, which leaves out translucent edges. The channel
                // differences are summed: (220, 20, 20) against (204, 0, 0) gives 56 and matches,
                // while black gives 204 and does not.
                if (c.alpha() == 255 &&
                    qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) <
                        60)
                    ++matching;
            }
        QVERIFY2(matching >= 10, qPrintable(QString::number(matching)));
    }
};

// The generated main creates the application object that QPixmap needs before any test runs.
QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
