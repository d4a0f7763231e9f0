#pragma once

#include "led_geometry.h"
#include "led_readout.h"
#include "regional_settings.h"

#include <QString>
#include <QWidget>

// The seven-segment read-out LCrono: paints the core's eleven-cell model with
// vector paths and repaints only the cells whose lit segments changed.
class LedDisplay : public QWidget {
    Q_OBJECT
public:
    explicit LedDisplay(const vorquel::RegionalSettings& regional, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;  // always eleven characters

    // Takes effect at once: the cells are laid out again and the widget resizes itself.
    void setGeometrySettings(const vorquel::LedGeometry& geometry);
    vorquel::LedGeometry geometrySettings() const { return geometry_; }

    const vorquel::LedReadout& model() const { return model_; }
    QSize sizeHint() const override;

signals:
    void textChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    vorquel::LedReadout model_;
    vorquel::LedGeometry geometry_;
};
