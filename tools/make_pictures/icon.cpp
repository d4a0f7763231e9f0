#include "icon.h"

#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>
#include <cmath>
#include <numbers>

namespace {

// The read-out's colours: blue lit segments and the accent of the logo's hand.
const QColor kBlue(0, 51, 102);
const QColor kAccent(0, 122, 204);

// Every size is drawn from the same figure on a 256-unit square; strokes are
// heavier than in the logo so that the 16-pixel icon still reads as a stopwatch.
constexpr double kBox = 256;
constexpr int kPngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QPointF OnCircle(QPointF centre, double radius, double clockDegrees) {
    const double a = clockDegrees * std::numbers::pi / 180.0;  // 0 at twelve, clockwise
    return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

// A front view of a stopwatch, white face in a blue ring, the hand at about ten
// past over a light sector; `pixels` is the output's size, which decides whether
// the hour marks are worth drawing.
void DrawIcon(QPainter& painter, double pixels) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / kBox, pixels / kBox);

    const QPointF centre(128, 148);
    const double radius = 100;
    const double ring = 24;

    // Crown on its stem, and the pusher at half past one.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawRect(QRectF(114, 28, 28, 30));
    painter.drawRoundedRect(QRectF(92, 6, 72, 30), 8, 8);
    painter.save();
    painter.translate(centre);
    painter.rotate(45);
    painter.drawRoundedRect(QRectF(-16, -radius - 26, 32, 34), 6, 6);
    painter.restore();

    // Ring and face.
    painter.setPen(QPen(kBlue, ring));
    painter.setBrush(Qt::white);
    const double r = radius - ring / 2;
    painter.drawEllipse(centre, r, r);

    // The elapsed sector.
    const double inner = r - ring / 2;
    QColor sector = kAccent;
    sector.setAlpha(70);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sector);
    painter.drawPie(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), 90 * 16, -75 * 16);

    if (pixels >= 32) {
        painter.setPen(QPen(kBlue, 10, Qt::SolidLine, Qt::FlatCap));
        for (int mark = 0; mark < 4; ++mark) {
            const double degrees = mark * 90.0;
            painter.drawLine(OnCircle(centre, inner - 4, degrees), OnCircle(centre, inner - 22, degrees));
        }
    }

    // Hand and hub.
    painter.setPen(QPen(kAccent, 16, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, OnCircle(centre, inner * 0.78, 75));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawEllipse(centre, 14, 14);
    painter.restore();
}

bool Complain(const QString& path, const QString& why) {
    QTextStream(stderr) << path << QStringLiteral(": ") << why << QLatin1Char('\n');
    return false;
}

bool WritePng(const QString& path, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawIcon(painter, size);
    painter.end();
    QImageWriter writer(path, "png");
    return writer.write(image) || Complain(path, writer.errorString());
}

bool WriteSvg(const QString& path, const QString& name) {
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setTitle(name);
    generator.setSize(QSize(int(kBox), int(kBox)));
    generator.setViewBox(QRectF(0, 0, kBox, kBox));
    QPainter painter;
    if (!painter.begin(&generator)) return Complain(path, QStringLiteral("cannot be written"));
    DrawIcon(painter, kBox);
    return painter.end();
}

}  // namespace

bool WriteIcons(const QDir& folder, const QString& name) {
    if (!WriteSvg(folder.filePath(name + QStringLiteral(".svg")), name)) return false;
    for (const int size : kPngSizes)
        if (!WritePng(folder.filePath(QStringLiteral("%1-%2.png").arg(name).arg(size)), size)) return false;
    return true;
}
