#pragma once

#include <QRect>
#include <QToolButton>

// A flat button showing a 16-pixel glyph with its caption beside it: the caption
// starts 19 pixels right of the glyph's left edge, the pair is centred across the
// button and each is centred vertically.
class ImageButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kGlyphSize = 16;
    static constexpr int kCaptionOffset = 19;  // from the glyph's left edge

    explicit ImageButton(QWidget* parent = nullptr);

    QRect glyphRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
