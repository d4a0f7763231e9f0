#include "pictures.h"

#include <QIcon>
#include <QImageReader>

QPixmap ProgramPicture(const QString& resource, qreal devicePixelRatio) {
    // The plain file gives the size in points; the icon finds "name@2x.jpg" itself.
    const QSize points = QImageReader(resource).size();
    return QIcon(resource).pixmap(points, devicePixelRatio);
}
