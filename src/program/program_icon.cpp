#include "program_icon.h"

#include "first_frame.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

#include <array>

namespace {

constexpr std::array kDrawnSizes{16, 22, 24, 32, 48, 64, 128, 256};

QPixmap Drawing(int size) {
    // Named as PNG, not guessed: a guess loads every image format plugin.
    QImageReader reader(QStringLiteral(":/pictures/icon-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The drawing a request of `size` is served from: the smallest that covers it,
// else the largest, as a QIcon of all the drawings would choose.
int DrawnSizeFor(const QSize& size) {
    const qint64 wanted = qint64(size.width()) * size.height();
    for (const int drawn : kDrawnSizes)
        if (qint64(drawn) * drawn >= wanted) return drawn;
    return kDrawnSizes.back();
}

// The icon decodes a drawing when a size is asked for and keeps none: a window
// hands its icon to the window system once, and the drawings decoded would
// otherwise sit in memory for the whole run.
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int drawn = DrawnSizeFor(size);
        if (mode == QIcon::Normal && size == QSize(drawn, drawn)) return Drawing(drawn);
        // Scaled or in another mode: Qt's own icon makes it from the one drawing.
        QIcon one;
        one.addPixmap(Drawing(drawn));
        return one.pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int drawn = DrawnSizeFor(size);
        QSize actual(drawn, drawn);
        if (actual.width() > size.width() || actual.height() > size.height()) actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const int drawn : kDrawnSizes) sizes.append(QSize(drawn, drawn));
        return sizes;
    }

    QString key() const override { return QStringLiteral("ProgramIconEngine"); }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

void InstallProgramIdentity(QWidget* firstWindow) {
    QGuiApplication::setDesktopFileName(QStringLiteral(VORQUEL_APP_ID));
    AfterFirstFrame(firstWindow, [] { QApplication::setWindowIcon(ProgramIcon()); });
}
