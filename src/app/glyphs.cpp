/*
 * Paints one of three small glyphs onto a transparent pixmap. ButtonGlyph sets up the pixmap and
 * an antialiasing painter, then hands that painter to the drawing routine the index selects. The
 * routines work in a fixed 16-unit square, and the pixmap's device pixel ratio scales their
 * coordinates to real pixels.
 */
#include "glyphs.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace {

constexpr int kSize = 16;

void DrawFrame(QPainter& painter) {
    // The half-unit offsets centre the one-unit pen on whole pixels at ratio 1: the left edge at
    // 1.5 covers 1 to 2.
    painter.setPen(QPen(QColor(96, 96, 96), 1.0));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
}

void DrawStart(QPainter& painter) {
    DrawFrame(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({QPointF(5.5, 4.0), QPointF(12.0, 8.0), QPointF(5.5, 12.0)}));
}

void DrawStop(QPainter& painter) {
    DrawFrame(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(5, 5, 6, 6));
}

// A clockwise circle, open at the top, whose end carries the arrow head.
void DrawReset(QPainter& painter) {
    const QColor red(204, 0, 0);
    const QPointF centre(8.0, 8.5);
    const double radius = 5.0;
    const double startDegrees = 60.0;
    const double sweepDegrees = -290.0;

    QPainterPath arc;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    arc.arcMoveTo(box, startDegrees);
    arc.arcTo(box, startDegrees, sweepDegrees);
    painter.setPen(QPen(red, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);

    // The arc ends at 60 - 290 = -230 degrees, the upper left, which leaves a 70-degree gap over
    // the top. Qt's angles run counter-clockwise while y grows downwards, so the sine is
    // subtracted: the tip lies near (4.8, 4.7).
    const double end = (startDegrees + sweepDegrees) * std::numbers::pi / 180.0;
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    const QPointF along(std::sin(end), std::cos(end));  // clockwise on screen
    const QPointF across(-along.y(), along.x());
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawPolygon(
        QPolygonF({tip + 3.2 * along, tip - 0.8 * along + 3.0 * across, tip - 0.8 * along - 3.0 * across}));
}

}  // namespace

QPixmap ButtonGlyph(int index, qreal devicePixelRatio) {
    // At a ratio of 1.25 this gives 20 real pixels for the 16 units.
    const int side = qRound(kSize * devicePixelRatio);
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case 0: DrawStart(painter); break;
        case 1: DrawStop(painter); break;
        case 2: DrawReset(painter); break;
        default: break;
    }
    return pixmap;
}
