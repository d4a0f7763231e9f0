#include "pictures.h"

#include <QImageReader>

QPixmap ProgramPicture(const QString& resource, qreal devicePixelRatio) {
    // Qt's naming for high density: beside "logo.jpg" lies "logo@2x.jpg", which
    // QImageReader marks as two pixels a point. The reader goes by the ".jpg"
    // suffix and loads the JPEG plugin alone; named formats make it try them all.
    const auto read = [](const QString& file) { return QImageReader(file).read(); };
    QImage image;
    if (devicePixelRatio > 1) image = read(QString(resource).insert(resource.lastIndexOf(u'.'), u"@2x"));
    if (image.isNull()) image = read(resource);
    return QPixmap::fromImage(std::move(image));
}
