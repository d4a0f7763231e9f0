/*
 * Checks the read-out widget at three levels: the text it reads back, the pixels and regions it
 * paints, and what it tells accessibility clients. Painting is tested in two ways: a shown display
 * with an event filter that records the repainted region, and a display rendered straight into an
 * image whose pixels are then sampled. Texts have up to eleven cells; the data rows number cells
 * from 1, while the widget's own methods count from 0.
 */
#include "widgets/led_display.h"

#include <QAccessible>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "widgets/led_accessible.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixed separators, so that the results do not depend on the locale of the machine running the
// tests.
const vorquel::RegionalSettings kFullStop{":", ".", ","};

// Collects the regions of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    // The recorder is a child of the widget, yet the tests create it on the stack after the
    // display: it is destroyed first and takes itself off the parent, so it is not deleted twice.
    explicit PaintRecorder(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    // Union of the regions of the paint events so far; an area painted twice does not show as
    // such.
    QRegion painted;
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++events;
        }
        // Lets the event through, so the widget still paints.
        return false;
    }
};

// Runs the updates that setText and resizing have only queued. Needed before a recorder is
// attached, so that the first paint is not counted, and again before its region is read.
void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The pixel at the middle of one segment of one cell, in widget coordinates.
QPoint SegmentCentre(const LedDisplay& display, int cell, vorquel::Segment segment) {
    for (const vorquel::SegmentShape& shape : vorquel::CellShapes(display.geometrySettings(), true)) {
        if (shape.segment != segment) continue;
        QRectF box(shape.left, shape.top, shape.diameter, shape.diameter);
        if (!shape.IsDot()) {
            QPolygonF polygon;
            for (const vorquel::PointF& p : shape.polygon) polygon << QPointF(p.x, p.y);
            box = polygon.boundingRect();
        }
        // Shapes are relative to their cell, so the cell's corner is added: in the complete view
        // cell 9 adds 432 to x. The cell number is 1-based here and cellRect takes an index from
        // 0.
        const QPointF centre = box.center() + QPointF(display.cellRect(cell - 1).topLeft());
        return {qFloor(centre.x()), qFloor(centre.y())};
    }
    // A segment missing from the shapes yields (0, 0), which is a real pixel, so callers must name
    // a segment the cell has.
    return {};
}

// Kept outside the test class because the accessibility handler is a plain function pointer and
// can carry no state of its own.
std::vector<QAccessible::Event> g_accessibleEvents;
QObject* g_watched = nullptr;

void RecordAccessibleEvent(QAccessibleEvent* event) {
    if (event->object() == g_watched) g_accessibleEvents.push_back(event->type());
}

}  // namespace

// Lets QFETCH and addColumn carry these types in the data tables.
Q_DECLARE_METATYPE(vorquel::LedGeometry)
Q_DECLARE_METATYPE(vorquel::Segment)

class LedDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallLedAccessibility(); }

    void sizesItselfToItsCells() {
        LedDisplay display(kFullStop, nullptr);
        QCOMPARE(display.size(), QSize(590, 100));
        QCOMPARE(display.sizeHint(), QSize(590, 100));
        QCOMPARE(display.text(), QStringLiteral("           "));
        QCOMPARE(display.focusPolicy(), Qt::NoFocus);
        QCOMPARE(display.cellRect(8), QRect(432, 0, 50, 100));
    }

    void repaintsOnlyChangedCells_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("cells");  // 1-based
        QTest::addColumn<QString>("readBack");

        QTest::newRow("last digit") << u"00:00:05:45"_s << u"00:00:05:46"_s << QList<int>{11} << u"00:00:05:46"_s;
        QTest::newRow("same text") << u"00:00:05:45"_s << u"00:00:05:45"_s << QList<int>{} << u"00:00:05:45"_s;
        QTest::newRow("clock text again") << u"12:34:56"_s << u"12:34:56"_s << QList<int>{} << u"12:34:56   "_s;
        // Cell 4 has no dots to light, so the text changes while no cell needs repainting.
        QTest::newRow("colon to blank in a dotless cell") << u"000:"_s << u"000 "_s << QList<int>{} << u"000        "_s;
        // Cells 3, 6 and 9 hold colons before and after and must stay out of the region.
        QTest::newRow("hour roll-over") << u"09:59:59:99"_s << u"10:00:00:00"_s << QList<int>{1, 2, 4, 5, 7, 8, 10, 11}
                                        << u"10:00:00:00"_s;
        // Cell 9 loses its colon and cells 10 and 11 their digits; the shorter text reads back
        // filled up with blanks.
        QTest::newRow("to clock time") << u"12:34:56:78"_s << u"12:34:56"_s << QList<int>{9, 10, 11}
                                       << u"12:34:56   "_s;
    }

    void repaintsOnlyChangedCells() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QList<int>, cells);
        QFETCH(QString, readBack);

        LedDisplay display(kFullStop, nullptr);
        display.setText(before);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        Settle();
        // Attached only once the first paint is over, so that it sees nothing but the effect of
        // the second setText.
        PaintRecorder recorder(&display);

        display.setText(after);
        Settle();

        QRegion expected;
        for (int cell : cells) expected += display.paintedRect(cell - 1);
        QCOMPARE(recorder.painted, expected);
        QCOMPARE(display.text(), readBack);
    }

    void geometryChangeKeepsTheLitSegments() {
        LedDisplay display(kFullStop, nullptr);
        display.setText(u"00:00:05:45"_s);
        display.show();
        QVERIFY(QTest::qWaitForWindowExposed(&display));
        Settle();
        // Copied before the change, to show that a new geometry alters the shapes but not which
        // segments are lit.
        std::vector<vorquel::Segments> litBefore;
        for (int n = 0; n < vorquel::LedReadout::kCells; ++n) litBefore.push_back(display.model().Lit(n));
        PaintRecorder recorder(&display);

        display.setGeometrySettings(vorquel::LedGeometry::Compact());
        Settle();

        QCOMPARE(display.size(), QSize(120, 30));
        QCOMPARE(display.sizeHint(), QSize(120, 30));
        QCOMPARE(display.text(), u"00:00:05:45"_s);
        for (int n = 0; n < vorquel::LedReadout::kCells; ++n) QCOMPARE(display.model().Lit(n), litBefore[n]);
        QCOMPARE(display.cellRect(8), QRect(88, 0, 10, 30));
        // Only containment is asked, since resizing may bring further paint events whose regions
        // add to the union.
        QVERIFY(recorder.painted.contains(display.rect()));

        // Back to the complete view: the large size again.
        display.setGeometrySettings(vorquel::LedGeometry::Complete());
        QCOMPARE(display.size(), QSize(590, 100));
    }

    void paintsLitSegmentsInDarkBlue_data() {
        QTest::addColumn<vorquel::LedGeometry>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cell");
        QTest::addColumn<vorquel::Segment>("segment");
        QTest::addColumn<bool>("lit");

        const auto complete = vorquel::LedGeometry::Complete();
        const auto compact = vorquel::LedGeometry::Compact();
        QTest::newRow("zero lights its top bar") << complete << u"00:00:00:00"_s << 1 << vorquel::SegA << true;
        QTest::newRow("zero leaves its middle bar white")
            << complete << u"00:00:00:00"_s << 1 << vorquel::SegG << false;
        QTest::newRow("one lights its upper right bar") << complete << u"1"_s << 1 << vorquel::SegB << true;
        QTest::newRow("one leaves its top bar white") << complete << u"1"_s << 1 << vorquel::SegA << false;
        QTest::newRow("colon lights the upper dot of cell 3")
            << complete << u"00:00:00:00"_s << 3 << vorquel::SegCH << true;
        QTest::newRow("colon lights the lower dot of cell 3")
            << complete << u"00:00:00:00"_s << 3 << vorquel::SegCL << true;
        QTest::newRow("colon lights the dots of cell 9") << complete << u"00:00:00:00"_s << 9 << vorquel::SegCH << true;
        QTest::newRow("full stop leaves the upper dot white")
            << complete << u"00:01:30.25"_s << 9 << vorquel::SegCH << false;
        QTest::newRow("full stop lights the lower dot") << complete << u"00:01:30.25"_s << 9 << vorquel::SegCL << true;
        QTest::newRow("a colon in cell 4 shows nothing") << complete << u"000:"_s << 4 << vorquel::SegCH << false;
        QTest::newRow("clock time leaves cell 11 white") << complete << u"12:34:56"_s << 11 << vorquel::SegD << false;
        QTest::newRow("compact eight lights its middle bar") << compact << u"8"_s << 1 << vorquel::SegG << true;
        QTest::newRow("compact eight lights its lower left bar") << compact << u"8"_s << 1 << vorquel::SegE << true;
        QTest::newRow("compact seven leaves its bottom bar white") << compact << u"7"_s << 1 << vorquel::SegD << false;
    }

    void paintsLitSegmentsInDarkBlue() {
        QFETCH(vorquel::LedGeometry, geometry);
        QFETCH(QString, text);
        QFETCH(int, cell);
        QFETCH(vorquel::Segment, segment);
        QFETCH(bool, lit);

        LedDisplay display(kFullStop, nullptr);
        // The geometry comes before the image is made, because it sets the display's size and with
        // it the image's.
        display.setGeometrySettings(geometry);
        display.setText(text);
        QImage image(display.size(), QImage::Format_RGB32);
        // Red is neither of the two expected colours, so a pixel the widget fails to paint cannot
        // pass for an unlit one.
        image.fill(Qt::red);
        display.render(&image);

        const QPoint at = SegmentCentre(display, cell, segment);
        QCOMPARE(image.pixelColor(at), lit ? QColor(0, 51, 102) : QColor(Qt::white));
        // The background between the cells is white as well.
        QCOMPARE(image.pixelColor(display.cellRect(0).right() + 1, geometry.digitHeight / 2), QColor(Qt::white));
    }

    // The top bar ends at the bar's thickness; its outline, drawn in the bar's own
    // colour, reaches half a pixel beyond, tinting the next pixel row and no more.
    void barsAreOutlinedInTheirOwnColour() {
        LedDisplay display(kFullStop, nullptr);
        display.setText(u"8"_s);
        QImage image(display.size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        display.render(&image);
        const int middle = display.cellRect(0).center().x();
        // Row 9 is the bar itself, row 10 the half-covered outline and row 11 untouched
        // background. Half of (0, 51, 102) over white comes to about (128, 153, 179), which is why
        // blue above red is enough for a tint.
        const QColor outline = image.pixelColor(middle, 10);
        QVERIFY2(outline != QColor(Qt::white), "the top bar has no outline");
        QVERIFY(outline.blue() > outline.red());  // a tint of the bar's blue
        QCOMPARE(image.pixelColor(middle, 11), QColor(Qt::white));
        QCOMPARE(image.pixelColor(middle, 9), QColor(0, 51, 102));
    }

    void screenReadersReadTheShownTime() {
        LedDisplay display(kFullStop, nullptr);
        display.setText(u"12:34:56"_s);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&display);
        QVERIFY(accessible);
        // The value keeps the three blanks that fill the eleven cells, the name drops them.
        QCOMPARE(accessible->text(QAccessible::Value), u"12:34:56   "_s);
        QCOMPARE(accessible->text(QAccessible::Name), u"12:34:56"_s);
        QCOMPARE(accessible->role(), QAccessible::StaticText);

        display.setText(u"00:00:05:45"_s);
        // Asked through the same interface as before, so it must read the display anew and not
        // hold the text it first saw.
        QCOMPARE(accessible->text(QAccessible::Value), u"00:00:05:45"_s);
    }

    // Screen readers hear of a change only when the read-back text changes. The
    // offscreen platform has no accessibility bridge, so the events themselves are
    // checked only where one is active.
    void announcesEachChangeOfText() {
        LedDisplay display(kFullStop, nullptr);
        QAccessible::installUpdateHandler(&RecordAccessibleEvent);
        g_watched = &display;
        g_accessibleEvents.clear();
        QSignalSpy textChanged(&display, &LedDisplay::textChanged);

        // The display starts with eleven blanks, so this is the first change. The repeat adds
        // none, and the two texts after it add one each: three in total.
        display.setText(u"12:34:56"_s);
        display.setText(u"12:34:56"_s);  // reads back with blanks: nothing new
        display.setText(u"000:"_s);      // new segments and a new read-back
        display.setText(u"000 "_s);      // lights the same, reads back anew

        // Undone before the checks: a failing QCOMPARE returns at once and would leave the handler
        // installed and g_watched pointing at a display that is gone.
        QAccessible::installUpdateHandler(nullptr);
        g_watched = nullptr;
        QCOMPARE(textChanged.count(), 3);
        if (QAccessible::isActive()) {
            QCOMPARE(std::count(g_accessibleEvents.begin(), g_accessibleEvents.end(), QAccessible::NameChanged), 3);
            QCOMPARE(std::count(g_accessibleEvents.begin(), g_accessibleEvents.end(), QAccessible::ValueChanged), 3);
        }
    }
};

QTEST_MAIN(LedDisplayTest)
#include "led_display_test.moc"
