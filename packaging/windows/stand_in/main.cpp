// The stand-in's whole program: a window that says what it is, so that it
// imports what the real program imports.
#ifdef STAND_IN_WITH_QT
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Vorquel (stand-in)"));
    label.show();
    return application.exec();
}
#else
#include <windows.h>

int main() { return MessageBoxW(nullptr, L"Vorquel (stand-in)", L"Vorquel", MB_OK) == IDOK ? 0 : 1; }
#endif
