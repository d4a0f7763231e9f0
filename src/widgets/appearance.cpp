/*
 * Supplies the look shared by the windows: fonts, the characters they must cover, pictures, drawn
 * button glyphs and late-loaded standard icons. Pictures and glyphs are made for a given device
 * pixel ratio but keep their size in points, so layouts need not know the screen's density. Glyphs
 * are painted in a square of 16 units, one function for each symbol. Standard icons wait in a
 * small helper object that lives on the button until it is first shown.
 */
#include "appearance.h"

#include "core/texts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QImageReader>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <cmath>
#include <numbers>
#include <string>

QFont ProgramFont(int pixelSize) {
    QFont font;
    // The layouts were drawn for the narrow classic face: the condensed DejaVu
    // keeps every label clear of the field beside it.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points, so that text keeps its proportion to layouts given in pixels whatever
    // the screen's dots per inch.
    font.setPixelSize(pixelSize);
    return font;
}

QList<QFont> ProgramFonts() {
    QFont italic = ProgramFont(11);
    italic.setItalic(true);
    return {ProgramFont(11), italic};
}

QString ProgramCharacters(const vorquel::RegionalSettings& regional) {
    QString characters;
    // The printable part of Latin-1: 0x20 to 0x7e and 0xa0 to 0xff, 95 and 96 characters. What
    // lies between are control codes without a glyph.
    for (char16_t c = 0x20; c <= 0xff; ++c) {
        if (c < 0x7f || c >= 0xa0) characters.append(QChar(c));
    }
    // The program's own texts are Latin-1 today; one that is not still gets its face.
    for (const char* text : vorquel::texts::kAll) {
        for (const QChar c : QString::fromUtf8(text))
            if (!characters.contains(c)) characters.append(c);
    }
    // A region's separators may lie outside Latin-1, such as a narrow no-break space. They are
    // added without a check, so a character can occur twice in the result.
    for (const std::string* separator :
         {&regional.timeSeparator, &regional.decimalSeparator, &regional.thousandsSeparator}) {
        characters += QString::fromStdString(*separator);
    }
    return characters;
}

QPixmap ProgramPicture(const QString& resource, qreal devicePixelRatio) {
    // Qt's naming for high density: beside "logo.jpg" lies "logo@2x.jpg", which
    // QImageReader marks as two pixels a point. The reader goes by the ".jpg"
    // suffix and loads the JPEG plugin alone; named formats make it try them all.
    const auto read = [](const QString& file) { return QImageReader(file).read(); };
    QImage image;
    // Any ratio above 1 asks for the double picture, 1.25 as well as 2, since shrinking loses less
    // than enlarging.
    if (devicePixelRatio > 1) image = read(QString(resource).insert(resource.lastIndexOf(u'.'), u"@2x"));
    // Reached at ratio 1 or where there is no double picture. If this fails too, the pixmap
    // returned is null.
    if (image.isNull()) image = read(resource);
    return QPixmap::fromImage(std::move(image));
}

namespace {

constexpr int kGlyphSize = 16;

// Leaves its own pen and brush on the painter, so the glyph drawn over it must set both again.
void DrawFrame(QPainter& painter) {
    painter.setPen(QPen(QColor(96, 96, 96), 1.0));
    painter.setBrush(QColor(255, 255, 255, 200));
    // A pen one unit wide centred on 1.5 covers 1 to 2, a whole pixel at ratio 1, which keeps the
    // straight edges sharp.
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
    // Qt counts angles anticlockwise from three o'clock, so a negative sweep runs clockwise. From
    // 60 it ends at -230, the same as 130, and leaves 70 degrees open around the top.
    const double sweepDegrees = -290.0;

    QPainterPath arc;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    arc.arcMoveTo(box, startDegrees);
    arc.arcTo(box, startDegrees, sweepDegrees);
    painter.setPen(QPen(red, 2.0, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);

    const double end = (startDegrees + sweepDegrees) * std::numbers::pi / 180.0;
    // The sine is subtracted because y grows downwards on screen. At 130 degrees the tip is about
    // (4.8, 4.7), at the upper left.
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    // At that end this is about (0.77, -0.64), to the right and up, into the gap.
    const QPointF along(std::sin(end), std::cos(end));  // clockwise on screen
    const QPointF across(-along.y(), along.x());
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    // The point lies 3.2 ahead of the arc's end and the base, 6 wide, 0.8 behind it, so head and
    // stroke overlap without a seam.
    painter.drawPolygon(
        QPolygonF({tip + 3.2 * along, tip - 0.8 * along + 3.0 * across, tip - 0.8 * along - 3.0 * across}));
}

}  // namespace

QPixmap ButtonGlyph(int index, qreal devicePixelRatio) {
    // Real pixels: 16 at ratio 1.5 gives 24. With the ratio set on the pixmap before the painter
    // opens, the drawing code still works in 16 units.
    const int side = qRound(kGlyphSize * devicePixelRatio);
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, so it is cleared first; an index without a glyph
    // returns it empty.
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

namespace {

// Waits for the button's first Show event, sets the icon and removes itself. It is the button's
// child, so it also goes if the button is never shown.
class IconOnShow : public QObject {
public:
    IconOnShow(QAbstractButton* button, QStyle::StandardPixmap icon) : QObject(button), icon_(icon) {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* button = static_cast<QAbstractButton*>(watched);
            button->removeEventFilter(this);
            // Taken from the style the button has when shown, which may differ from the one it was
            // made under.
            button->setIcon(button->style()->standardIcon(icon_));
            // Not a plain delete: this object's own eventFilter is still running.
            deleteLater();
        }
        // Lets the Show event go on to the button.
        return false;
    }

private:
    QStyle::StandardPixmap icon_;
};

}  // namespace

void SetStandardIconOnShow(QAbstractButton* button, QStyle::StandardPixmap icon) { new IconOnShow(button, icon); }
