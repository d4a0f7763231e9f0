// The yardstick for the whole program's costs: a bare Qt Widgets window whose
// only content is a QLCDNumber showing the running time, updated every 55 ms, as
// the program's stopwatch is. `make bench` runs it turn about with the program.
// Built a second time with REFERENCE_WITH_WORD, the window has one word in a
// QLabel beside the read-out: the least a window that shows any text pays (Qt's
// font database, a face loaded, a text shaped), which the bare one never does.
#include <QApplication>
#include <QElapsedTimer>
#include <QLCDNumber>
#include <QTimer>
#ifdef REFERENCE_WITH_WORD
#include <QHBoxLayout>
#include <QLabel>
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

#ifdef REFERENCE_WITH_WORD
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Cronómetro")));
    auto* readout = new QLCDNumber;
    readout->setFixedSize(600, 100);
    layout->addWidget(readout);
#else
    QLCDNumber window;
    QLCDNumber* readout = &window;
    window.resize(600, 100);
#endif
    window.setWindowTitle(QStringLiteral("Reference"));
    readout->setDigitCount(11);

    QElapsedTimer running;
    running.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, readout, [&] {
        const qint64 hundredths = running.elapsed() / 10;
        readout->display(QStringLiteral("%1:%2:%3:%4")
                             .arg(hundredths / 360000, 2, 10, QLatin1Char('0'))
                             .arg(hundredths / 6000 % 60, 2, 10, QLatin1Char('0'))
                             .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
                             .arg(hundredths % 100, 2, 10, QLatin1Char('0')));
    });
    tick.start(55);

    window.show();
    return QApplication::exec();
}
