#include "program_icon.h"

#include <QApplication>
#include <QImageReader>

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Named as PNG, not guessed: a guess loads every image format plugin.
        QImageReader reader(QStringLiteral(":/pictures/icon-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

void InstallProgramIdentity() {
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(VORQUEL_APP_ID));
}
