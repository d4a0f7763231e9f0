// The yardstick for the whole program's costs: a bare Qt Widgets window whose
// only content is a QLCDNumber showing the running time, updated every 55 ms, as
// the program's stopwatch is. `make bench` runs it turn about with the program.
#include <QApplication>
#include <QElapsedTimer>
#include <QLCDNumber>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QLCDNumber readout;
    readout.setWindowTitle(QStringLiteral("Reference"));
    readout.setDigitCount(11);
    readout.resize(600, 100);

    QElapsedTimer running;
    running.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, &readout, [&] {
        const qint64 hundredths = running.elapsed() / 10;
        readout.display(QStringLiteral("%1:%2:%3:%4")
                            .arg(hundredths / 360000, 2, 10, QLatin1Char('0'))
                            .arg(hundredths / 6000 % 60, 2, 10, QLatin1Char('0'))
                            .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
                            .arg(hundredths % 100, 2, 10, QLatin1Char('0')));
    });
    tick.start(55);

    readout.show();
    return QApplication::exec();
}
