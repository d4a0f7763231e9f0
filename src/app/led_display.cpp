/*
 * Keeps the text in a model and the size in a geometry; changing either schedules a repaint, and
 * changing the geometry also resizes the widget.
 */
#include "led_display.h"

#include <QPaintEvent>

LedDisplay::LedDisplay(const vorquel::RegionalSettings& regional, QWidget* parent)
    : QWidget(parent), model_(regional) {
    resize(sizeHint());
}

void LedDisplay::setText(const QString& text) {
    model_.SetText(text.toStdString());
    update();
    // Sent on each call, even when the text stays the same.
    emit textChanged();
}

QString LedDisplay::text() const { return QString::fromStdString(model_.Text()); }

void LedDisplay::setGeometrySettings(const vorquel::LedGeometry& geometry) {
    geometry_ = geometry;
    resize(sizeHint());
    update();
}

QSize LedDisplay::sizeHint() const { return {geometry_.Width(), geometry_.Height()}; }

void LedDisplay::paintEvent(QPaintEvent*) {}
