// make_pictures: draws the maker's logo (230 x 65), the compact strip's emblem
// (47 x 30) and the About box's logo (234 x 77) and writes them as baseline JPEGs,
// each also at twice the size ("logo@2x.jpg") for screens of double density;
// then the program's icon (icon.cpp).
//
// Use (from the repository's root):
//   cmake -S tools/make_pictures -B /tmp/make_pictures -G Ninja
//   cmake --build /tmp/make_pictures
//   QT_QPA_PLATFORM=offscreen /tmp/make_pictures/make_pictures src/program/data/pictures
// then look at the six files and commit them. The lettering uses the DejaVu
// Sans face (package fonts-dejavu-core); another face changes the look a little.

#include "icon.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <numbers>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor kBlue(0, 51, 102);     // the read-out's lit colour
const QColor kAccent(0, 122, 204);  // the stopwatch's hand and the rule under the name
const QColor kGrey(110, 120, 130);

QFont Face(double pixelSize, bool bold, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPointF OnCircle(QPointF centre, double radius, double clockDegrees) {
    const double a = clockDegrees * std::numbers::pi / 180.0;  // 0 at twelve, clockwise
    return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

// A stopwatch seen from the front: ring, crown and side pusher, four hour marks
// and a hand at about ten past; `radius` is the ring's outer radius.
void DrawStopwatch(QPainter& painter, QPointF centre, double radius) {
    const double ring = std::max(1.8, radius * 0.16);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The crown on its stem, and the pusher at one o'clock.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    const double stemWidth = radius * 0.28;
    painter.drawRect(QRectF(centre.x() - stemWidth / 2, centre.y() - radius * 1.22, stemWidth, radius * 0.3));
    const double crownWidth = radius * 0.62;
    painter.drawRoundedRect(QRectF(centre.x() - crownWidth / 2, centre.y() - radius * 1.42, crownWidth, radius * 0.24),
                            radius * 0.06, radius * 0.06);
    painter.save();
    painter.translate(centre);
    painter.rotate(40);
    painter.drawRoundedRect(QRectF(-radius * 0.13, -radius * 1.24, radius * 0.26, radius * 0.3), radius * 0.05,
                            radius * 0.05);
    painter.restore();

    // Ring and white face.
    painter.setPen(QPen(kBlue, ring));
    painter.setBrush(Qt::white);
    const double r = radius - ring / 2;
    painter.drawEllipse(centre, r, r);

    // Marks at twelve, three, six and nine.
    if (radius >= 10) {
        painter.setPen(QPen(kBlue, std::max(1.0, radius * 0.08), Qt::SolidLine, Qt::FlatCap));
        for (int mark = 0; mark < 4; ++mark) {
            const double degrees = mark * 90.0;
            painter.drawLine(OnCircle(centre, r * 0.78, degrees), OnCircle(centre, r * 0.58, degrees));
        }
    }

    // The elapsed sector and the hand.
    painter.setPen(Qt::NoPen);
    QColor sector = kAccent;
    sector.setAlpha(60);
    painter.setBrush(sector);
    const double inner = r - ring / 2;
    painter.drawPie(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), 90 * 16, -75 * 16);
    painter.setPen(QPen(kAccent, std::max(1.2, radius * 0.11), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, OnCircle(centre, r * 0.72, 75));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawEllipse(centre, radius * 0.1 + 0.5, radius * 0.1 + 0.5);
    painter.restore();
}

// The name in capitals, its width fitted to `width`, baseline at `baseline`.
void DrawName(QPainter& painter, const QString& name, double left, double baseline, double width, double height) {
    QFont font = Face(height, true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    QFontMetricsF metrics(font);
    font.setStretch(qBound(50, qRound(100 * width / metrics.horizontalAdvance(name)), 150));
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath path;
    path.addText(QPointF(0, 0), font, name);
    // Scale the outline to the exact width, whatever the face's stretch support.
    const QRectF bounds = path.boundingRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(left, baseline);
    painter.scale(width / bounds.width(), 1.0);
    painter.translate(-bounds.left(), 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawPath(path);
    painter.restore();
}

void DrawText(QPainter& painter, const QString& text, QPointF at, double height, const QColor& colour, bool italic) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(Face(height, false, italic));
    painter.setPen(colour);
    painter.drawText(at, text);
    painter.restore();
}

// A white picture of `width` x `height` drawn at `scale` pixels a point: the
// painter works in points, so every picture is drawn once for all densities.
QImage White(int width, int height, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    return image;
}

QImage Logo(int scale) {
    QImage image = White(230, 65, scale);
    QPainter painter(&image);
    DrawStopwatch(painter, QPointF(30, 36), 22);
    DrawName(painter, QStringLiteral("VORQUEL"), 62, 40, 160, 30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRect(QRectF(62, 45, 160, 2));
    DrawText(painter, QStringLiteral("cronómetro · reloxo"), QPointF(63, 58), 10, kGrey, true);
    return image;
}

// The emblem leaves its lower right free: the small mode label is drawn there.
QImage Emblem(int scale) {
    QImage image = White(47, 30, scale);
    QPainter painter(&image);
    DrawStopwatch(painter, QPointF(9.5, 16.5), 8);
    DrawName(painter, QStringLiteral("VQ"), 20, 15, 25, 15);
    return image;
}

QImage About(int scale) {
    QImage image = White(234, 77, scale);
    QPainter painter(&image);
    DrawStopwatch(painter, QPointF(34, 43), 26);
    DrawName(painter, QStringLiteral("VORQUEL"), 72, 44, 152, 30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRect(QRectF(72, 49, 152, 2));
    DrawText(painter, QStringLiteral("cronómetro · conta atrás · reloxo"), QPointF(72, 64), 9, kGrey, true);
    return image;
}

bool Write(const QImage& image, const QString& path) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(false);  // baseline
    writer.setOptimizedWrite(false);
    if (writer.write(image)) return true;
    QTextStream(stderr) << path << u": " << writer.errorString() << u'\n';
    return false;
}

// The three pictures at `scale` times their size: "logo.jpg" at 1, "logo@2x.jpg"
// at 2, the names under which Qt finds a picture for a screen of that density.
bool WritePictures(const QDir& folder, int scale) {
    const QString density = scale == 1 ? QString() : u"@%1x"_s.arg(scale);
    const auto path = [&](const QString& name) { return folder.filePath(name + density + u".jpg"_s); };
    return Write(Logo(scale), path(u"logo"_s)) && Write(Emblem(scale), path(u"emblem"_s)) &&
           Write(About(scale), path(u"about"_s));
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << u"usage: make_pictures OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir folder(args.at(1));
    const bool ok = WritePictures(folder, 1) && WritePictures(folder, 2) && WriteIcons(folder, QStringLiteral("icon"));
    return ok ? 0 : 1;
}
