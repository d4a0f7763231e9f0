#pragma once

#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/led_geometry.h"
#include "core/led_readout.h"
#include "core/regional_settings.h"
#include "palette.h"

// The seven-segment read-out LCrono: paints the core's eleven-cell model with
// vector paths and repaints only the cells whose lit segments changed. It takes
// no focus and leaves mouse presses to its parent, which drags the window.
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

    QRect cellRect(int cell) const;     // 0-based, in widget coordinates
    QRect paintedRect(int cell) const;  // the cell with its segments' outlines

    static QColor litColor() { return QColor(kLedBlue); }
    static QColor backgroundColor() { return QColor(kGround); }

signals:
    void textChanged();  // text() reads back something else

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct SegmentPath {
        vorquel::Segment segment;
        QPainterPath path;
    };
    void buildPaths();

    vorquel::LedReadout model_;
    vorquel::LedGeometry geometry_;
    std::vector<SegmentPath> plainCell_;  // the seven bars
    std::vector<SegmentPath> colonCell_;  // the seven bars and the two dots
};
