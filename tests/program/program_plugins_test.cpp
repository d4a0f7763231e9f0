#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <memory>

#include "fake_clock.h"
#include "fake_platform.h"
#include "program/program.h"

using vorquel::testing_support::FakeClock;
using vorquel::testing_support::FakePlatform;

// Making the windows loads the one image format plugin their pictures need:
// the others (and the SVG library behind one) wait until a dialog names them.
class ProgramPluginsTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowLoadsOnlyTheJpegPlugin() {
        FakeClock clock;
        FakePlatform platform;
        const auto program = std::make_unique<Program>(clock, platform, QLocale::c());
        QCOMPARE(ImageFormatPlugins(), QSet<QString>{QStringLiteral("libqjpeg.so")});
    }

private:
    static QSet<QString> ImageFormatPlugins() {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly)) return {};
        static const QRegularExpression plugin(QStringLiteral("/imageformats/([^/\\s]+)$"),
                                               QRegularExpression::MultilineOption);
        QSet<QString> loaded;
        for (auto it = plugin.globalMatch(QString::fromUtf8(maps.readAll())); it.hasNext();)
            loaded.insert(it.next().captured(1));
        return loaded;
    }
};

QTEST_MAIN(ProgramPluginsTest)
#include "program_plugins_test.moc"
