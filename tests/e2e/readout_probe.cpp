// Reads the text that the running program's LED read-out shows, from a grab of
// its window, by sampling every segment of every cell and matching the lit set
// against the read-out's own character patterns.
//
//   readout_probe WINDOW-ID [--screen] [--expect REGEX] [--timeout SECONDS] [--save FILE.png]
//   readout_probe WINDOW-ID --where
//   readout_probe FILE.png [--where]
//
// Prints the eleven characters it read ('?' for a cell whose lit segments match
// no character). With --expect it grabs again every 50 ms until the text matches
// the whole expression or the timeout passes, and exits 1 on a timeout; exit 2
// means the read-out could not be found at all. --where prints the read-out's
// left, top, width and height within the window instead of its text.
//
// A grab of the window alone shows what a compositing window manager keeps of
// it, covered or not. --screen grabs the root where the window stands instead:
// what the screen shows there, so a window stacked over it hides the read-out.
//
// Given an image file (a screenshot of the window) instead of a window id, it
// reads that once.

#include "core/led_geometry.h"
#include "core/led_readout.h"

#include <QtGui/qguiapplication_platform.h>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <xcb/xcb.h>

namespace {

using vorquel::LedGeometry;
using vorquel::LedReadout;
using vorquel::Segments;

// The compact strip is 34 pixels high; the complete window is far higher.
constexpr int kCompactMaxHeight = 60;
constexpr int kCompleteLeft = 239;
constexpr int kCompactLeft = 54;
constexpr int kCompactTop = 1;

// A pixel counts as lit when it is nearer the lit blue than the white background:
// antialiased edges and the compact view's 2-pixel bars come out half-tone.
bool IsLit(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    const QColor c = image.pixelColor(x, y);
    return c.red() < 128 && c.green() < 153 && c.blue() < 179;
}

int LitAround(const QImage& image, double cx, double cy) {
    const int x0 = static_cast<int>(std::floor(cx));
    const int y0 = static_cast<int>(std::floor(cy));
    int lit = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) lit += IsLit(image, x0 + dx, y0 + dy) ? 1 : 0;
    return lit;
}

struct Placement {
    LedGeometry geometry;
    int left = 0;
    int top = 0;
};

// The read-out's top depends on the menu bar's height, which is not known in
// advance: find the upper colon dot of cell 3 (lit in every text the program
// shows) by scanning down through its centre.
std::optional<Placement> Locate(const QImage& image) {
    // A window that is gone, or not yet mapped, grabs as nothing worth reading.
    if (image.height() < kCompactTop + LedGeometry::Compact().Height()) return std::nullopt;
    Placement p;
    const bool compact = image.height() < kCompactMaxHeight;
    p.geometry = compact ? LedGeometry::Compact() : LedGeometry::Complete();
    p.left = compact ? kCompactLeft : kCompleteLeft;
    const auto shapes = vorquel::CellShapes(p.geometry, true);
    const auto upper = std::find_if(shapes.begin(), shapes.end(),
                                    [](const vorquel::SegmentShape& s) { return s.segment == vorquel::SegCH; });
    const double radius = upper->diameter / 2;
    const int column = p.left + p.geometry.CellLeft(2) + static_cast<int>(std::floor(upper->left + radius));
    for (int y = 0; y < image.height(); ++y) {
        if (!IsLit(image, column, y)) continue;
        int end = y;
        while (IsLit(image, column, end + 1)) ++end;
        const double middle = (y + end + 1) / 2.0;
        p.top = static_cast<int>(std::lround(middle - (upper->top + radius)));
        return p;
    }
    // No dot lit (a text whose colons fall in cells without dots, as 100 hours'):
    // the read-out stands at row 1 of the client area, which in the complete view
    // is the window's last 143 rows, under the menu bar.
    p.top = compact ? kCompactTop : image.height() - 142;
    return p;
}

std::string Decode(const QImage& image, const Placement& p) {
    const LedReadout patterns;
    const char candidates[] = " 0123456789:.";
    // Bars are 10 pixels thick in the complete view: ask for most of the 3x3
    // patch. The compact view's 2-pixel bars fill only part of it.
    const int needed = p.geometry.segmentThickness >= 6 ? 5 : 1;
    std::string text;
    for (int cell = 0; cell < LedReadout::kCells; ++cell) {
        const bool colon = LedReadout::HasColon(cell);
        const double cellLeft = p.left + p.geometry.CellLeft(cell);
        Segments lit = 0;
        for (const auto& shape : vorquel::CellShapes(p.geometry, colon)) {
            double cx = 0, cy = 0;
            if (shape.IsDot()) {
                cx = shape.left + shape.diameter / 2;
                cy = shape.top + shape.diameter / 2;
            } else {
                for (const auto& v : shape.polygon) {
                    cx += v.x;
                    cy += v.y;
                }
                cx /= static_cast<double>(shape.polygon.size());
                cy /= static_cast<double>(shape.polygon.size());
            }
            if (LitAround(image, cellLeft + cx, p.top + cy) >= needed) lit |= shape.segment;
        }
        const Segments shown = colon ? Segments(vorquel::kBars | vorquel::kDots) : vorquel::kBars;
        char found = '?';
        for (const char c : std::string_view(candidates)) {
            if ((patterns.PatternOf(static_cast<char32_t>(c)) & shown) == lit) {
                found = c;
                break;
            }
        }
        text.push_back(found);
    }
    return text;
}

// The window's client area in root coordinates, or nothing once it is gone.
std::optional<QRect> PlaceOnScreen(WId window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (geometry == nullptr) return std::nullopt;
    const QSize size(geometry->width, geometry->height);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr);
    std::free(geometry);
    if (place == nullptr) return std::nullopt;
    const QPoint topLeft(place->dst_x, place->dst_y);
    std::free(place);
    return QRect(topLeft, size);
}

QImage Grab(QScreen* screen, WId window, bool fromScreen) {
    if (!fromScreen) return screen->grabWindow(window).toImage();
    const std::optional<QRect> place = PlaceOnScreen(window);
    if (!place) return {};
    return screen->grabWindow(0, place->x(), place->y(), place->width(), place->height()).toImage();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const WId window = args.size() > 1 ? args.at(1).toULongLong(&ok, 0) : 0;
    const QImage file = ok || args.size() < 2 ? QImage() : QImage(args.at(1));
    if (!ok && file.isNull()) {
        std::fprintf(stderr,
                     "usage: readout_probe WINDOW-ID|FILE.png [--where] [--screen] [--expect REGEX] "
                     "[--timeout SECONDS] [--save FILE]\n");
        return 2;
    }
    std::optional<QRegularExpression> expect;
    double timeout = 0;
    QString save;
    bool where = false;
    bool fromScreen = false;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args.at(i) == u"--where") {
            where = true;
            continue;
        }
        if (args.at(i) == u"--screen") {
            fromScreen = true;
            continue;
        }
        if (i + 1 == args.size()) break;
        if (args.at(i) == u"--expect")
            expect = QRegularExpression(QRegularExpression::anchoredPattern(args.at(i + 1)));
        else if (args.at(i) == u"--timeout")
            timeout = args.at(i + 1).toDouble();
        else if (args.at(i) == u"--save")
            save = args.at(i + 1);
        ++i;
    }

    QElapsedTimer elapsed;
    elapsed.start();
    QScreen* screen = QGuiApplication::primaryScreen();
    std::string text;
    std::optional<Placement> placement;
    QImage image;
    for (;;) {
        image = file.isNull() ? Grab(screen, window, fromScreen) : file;
        placement = Locate(image);
        if (placement) text = Decode(image, *placement);
        if (!expect || (placement && expect->match(QString::fromStdString(text)).hasMatch())) break;
        if (!file.isNull()) break;
        if (elapsed.elapsed() >= static_cast<qint64>(timeout * 1000)) break;
        QThread::msleep(50);
    }
    if (!save.isEmpty()) image.save(save);
    if (!placement) {
        std::fprintf(stderr, "readout_probe: no read-out found in window 0x%llx (%dx%d)\n",
                     static_cast<unsigned long long>(window), image.width(), image.height());
        return 2;
    }
    if (where) {
        std::printf("%d %d %d %d\n", placement->left, placement->top, placement->geometry.Width(),
                    placement->geometry.Height());
        return 0;
    }
    std::printf("%s\n", text.c_str());
    if (expect && !expect->match(QString::fromStdString(text)).hasMatch()) return 1;
    return 0;
}
