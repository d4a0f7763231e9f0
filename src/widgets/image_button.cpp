/*
 * Paints a tool button in two passes: the style draws an empty button, then the glyph and caption
 * go on top at places worked out here. Both rectangles are computed afresh from the current size,
 * text and font, so nothing needs updating when these change.
 */
#include "image_button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

ImageButton::ImageButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(kGlyphSize, kGlyphSize));
}

QRect ImageButton::glyphRect() const {
    const int captionWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    // A 40-pixel caption in a 75 x 25 button makes a pair of 19 + 40 = 59, so the glyph stands at
    // (75 - 59) / 2 = 8 and the caption at 27. Without a caption the glyph alone is centred.
    const int pairWidth = captionWidth == 0 ? kGlyphSize : kCaptionOffset + captionWidth;
    return {(width() - pairWidth) / 2, (height() - kGlyphSize) / 2, kGlyphSize, kGlyphSize};
}

QRect ImageButton::captionRect() const {
    const QRect glyph = glyphRect();
    const int captionWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    return {glyph.left() + kCaptionOffset, 0, captionWidth, height()};
}

void ImageButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    // The style draws the raised panel under the pointer and the focus frame; the
    // glyph and caption are placed here, where the style would put them apart.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Emptied in the option only, so the style does not draw a second caption and glyph; the
    // button keeps its own.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(glyphRect(), icon().pixmap(iconSize(), devicePixelRatio(), mode));
    style()->drawItemText(&painter, captionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::ButtonText);
}
