// A program that imports a Qt GUI library, for the deploy's test: it must bring
// Qt's plugins along.
extern "C" int QtGuiCall();

int main() { return QtGuiCall(); }
