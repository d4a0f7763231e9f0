// Finds pictures in a screen grab: each PICTURE must appear somewhere in GRAB
// pixel for pixel (within a small tolerance for the screen's colour depth).
//
//   picture_probe GRAB.png PICTURE...
//
// Prints "FILE X Y" for each picture found; exits 1 when one is missing.

#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTextStream>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kTolerance = 24;  // per channel

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kTolerance && std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// The picture's darkest pixel goes first: it rules out most places at once.
std::optional<QPoint> Find(const QImage& grab, const QImage& picture) {
    QPoint darkest(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < qGray(picture.pixel(darkest))) darkest = QPoint(x, y);
    const QRgb key = picture.pixel(darkest);
    for (int top = 0; top + picture.height() <= grab.height(); ++top)
        for (int left = 0; left + picture.width() <= grab.width(); ++left) {
            if (!Near(grab.pixel(left + darkest.x(), top + darkest.y()), key)) continue;
            bool all = true;
            for (int y = 0; all && y < picture.height(); ++y)
                for (int x = 0; all && x < picture.width(); ++x)
                    all = Near(grab.pixel(left + x, top + y), picture.pixel(x, y));
            if (all) return QPoint(left, top);
        }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() < 3) {
        err << QStringLiteral("usage: picture_probe GRAB.png PICTURE...\n");
        return 2;
    }
    const QImage grab = QImage(args.at(1)).convertToFormat(QImage::Format_RGB32);
    if (grab.isNull()) {
        err << args.at(1) << QStringLiteral(": not an image\n");
        return 2;
    }
    int missing = 0;
    for (const QString& file : args.mid(2)) {
        const QImage picture = QImage(file).convertToFormat(QImage::Format_RGB32);
        const std::optional<QPoint> at = picture.isNull() ? std::nullopt : Find(grab, picture);
        if (at) {
            out << file << QLatin1Char(' ') << at->x() << QLatin1Char(' ') << at->y() << QLatin1Char('\n');
        } else {
            err << file << QStringLiteral(": not in the grab\n");
            ++missing;
        }
    }
    return missing == 0 ? 0 : 1;
}
