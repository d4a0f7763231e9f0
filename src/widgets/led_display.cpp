/*
 * Shows a text as seven-segment cells. The model turns the text into lit segments and reports
 * which cells changed; setText marks just those for repainting, and paintEvent draws the lit
 * segments from outlines prepared by buildPaths. The outlines depend on the geometry alone, so
 * they are rebuilt when it changes and not at each paint.
 */
#include "led_display.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>

LedDisplay::LedDisplay(const vorquel::RegionalSettings& regional, QWidget* parent) : QWidget(parent), model_(regional) {
    // Every pixel is painted, so Qt need not clear the cells first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buildPaths();
    resize(sizeHint());
}

void LedDisplay::setText(const QString& shown) {
    // Taken before the model changes, to tell below whether the text reads differently; the cell
    // mask answers only what must be repainted.
    const std::string before = model_.Text();
    const vorquel::LedReadout::CellMask changed = model_.SetText(shown.toStdString());
    if (changed != 0) {
        // Bit n of the mask stands for cell n: a mask of binary 101 repaints cells 0 and 2.
        QRegion dirty;
        for (int n = 0; n < vorquel::LedReadout::kCells; ++n)
            if (changed & (1u << n)) dirty += paintedRect(n);
        update(dirty);
    }
    if (model_.Text() == before) return;
    emit textChanged();
    // Screen readers read the time from the name and the value alike.
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleValueChangeEvent valueChanged(this, text());
    QAccessible::updateAccessibility(&valueChanged);
}

QString LedDisplay::text() const { return QString::fromStdString(model_.Text()); }

void LedDisplay::setGeometrySettings(const vorquel::LedGeometry& geometry) {
    if (geometry == geometry_) return;
    // Stored first, since both the outlines and the size hint are computed from it.
    geometry_ = geometry;
    buildPaths();
    resize(sizeHint());
    // Tells a surrounding layout that the size hint has changed.
    updateGeometry();
    // Needed besides the resize: a new geometry can have the same overall size, and then the
    // resize alone would repaint nothing.
    update();
}

QSize LedDisplay::sizeHint() const { return {geometry_.Width(), geometry_.Height()}; }

QRect LedDisplay::cellRect(int cell) const {
    return {geometry_.CellLeft(cell), 0, geometry_.digitWidth, geometry_.digitHeight};
}

// A segment's outline reaches half a pixel past the cell's edge.
QRect LedDisplay::paintedRect(int cell) const { return cellRect(cell).adjusted(-1, -1, 1, 1) & rect(); }

void LedDisplay::buildPaths() {
    // Outlines are relative to their cell's top left corner, so one set serves every cell of its
    // kind; paintEvent shifts the painter to each cell.
    const auto build = [this](bool hasColon) {
        std::vector<SegmentPath> paths;
        for (const vorquel::SegmentShape& shape : vorquel::CellShapes(geometry_, hasColon)) {
            QPainterPath path;
            if (shape.IsDot()) {
                path.addEllipse(QRectF(shape.left, shape.top, shape.diameter, shape.diameter));
            } else {
                QPolygonF polygon;
                for (const vorquel::PointF& p : shape.polygon) polygon << QPointF(p.x, p.y);
                path.addPolygon(polygon);
                // Closes the outline, so that the pen also draws the edge from the last point back
                // to the first.
                path.closeSubpath();
            }
            paths.push_back({shape.segment, path});
        }
        return paths;
    };
    plainCell_ = build(false);
    colonCell_ = build(true);
}

void LedDisplay::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Unlit segments are the background's white, so only the lit ones are drawn.
    painter.fillRect(event->rect(), backgroundColor());
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled and outlined in the lit colour: the outline adds half a pixel round
    // each segment.
    painter.setPen(QPen(litColor(), 1.0));
    painter.setBrush(litColor());
    for (int n = 0; n < vorquel::LedReadout::kCells; ++n) {
        const QRect cell = cellRect(n);
        const vorquel::Segments lit = model_.Lit(n);
        // Tested with the outlines' margin, not the bare cell: a neighbour's repaint can clear the
        // edge of this cell's outline, which must then be drawn again. Qt clips the painting to
        // the event's region, so the cells skipped here keep their pixels.
        if (lit == 0 || !event->region().intersects(paintedRect(n))) continue;
        // Saved and restored for each cell, as translations would otherwise add up from cell to
        // cell.
        painter.save();
        painter.translate(cell.topLeft());
        for (const SegmentPath& segment : vorquel::LedReadout::HasColon(n) ? colonCell_ : plainCell_)
            if (lit & segment.segment) painter.drawPath(segment.path);
        painter.restore();
    }
}
