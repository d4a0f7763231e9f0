/*
 * Sets the environment variables of a case, builds a DisplayOpening from a command line and checks
 * the arguments it hands back, or the state of the variable SharedMemorySwitch names before and
 * after Opened(). QtTest runs init() and cleanup() around each data row, so no row sees what the
 * one before it set. Throughout, an empty value means that the variable is not set: the data
 * tables, Variables() and Set() all rely on this.
 */
#include <QtTest>

#include "platform/start_up.h"

using namespace Qt::Literals::StringLiterals;

#include <string>
#include <vector>

// What start-up sets up while the application object opens the display: the
// command line it gets, in the environments that decide it, and the switch kept
// off the environment of programs started later. The test's own variables are
// put back after each case.
class DisplayOpeningTest : public QObject {
    Q_OBJECT

private slots:
    void init() { saved_ = Variables(); }

    // Restoring belongs here and not at the end of a test, because a failed QCOMPARE returns from
    // the test at once, while cleanup() still runs.
    void cleanup() {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) Set(it.key(), it.value());
    }

    void addsAnXPlatformOnlyWhereTheProgramChooses_data() {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("expected");
        const QStringList plain{u"vorquel"_s, u"--help"_s};
        QTest::newRow("X11 session") << QByteArray() << QByteArray() << ":0"_ba << plain << plain;
        // The option goes right after the program's name, ahead of the user's arguments: "vorquel
        // --help" becomes "vorquel -platform xcb --help".
        QTest::newRow("Wayland with Xwayland")
            << QByteArray() << "wayland-0"_ba
            << ":0"_ba << plain << QStringList{u"vorquel"_s, u"-platform"_s, u"xcb"_s, u"--help"_s};
        // Without DISPLAY there is no X server to name, so the arguments stay as given.
        QTest::newRow("Wayland alone") << QByteArray() << "wayland-0"_ba << QByteArray() << plain << plain;
        QTest::newRow("user's variable") << "wayland"_ba
                                         << "wayland-0"_ba
                                         << ":0"_ba << plain << plain;
        // A platform named on the command line must come through once and unchanged, though both
        // displays are there.
        const QStringList named{u"vorquel"_s, u"-platform"_s, u"wayland"_s};
        QTest::newRow("user's option") << QByteArray() << "wayland-0"_ba
                                       << ":0"_ba << named << named;
    }

    void addsAnXPlatformOnlyWhereTheProgramChooses() {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QStringList, given);
        QFETCH(QStringList, expected);
        Set("QT_QPA_PLATFORM", qpa);
        // Unset in every row, so that the session the test is run from cannot sway the outcome.
        Set("XDG_SESSION_TYPE", QByteArray());
        Set("WAYLAND_DISPLAY", wayland);
        Set("DISPLAY", display);

        std::vector<std::string> texts;
        for (const QString& arg : given) texts.push_back(arg.toStdString());
        std::vector<char*> argv;
        // Taken only once texts is complete: growing the vector can move its strings and leave
        // earlier pointers dangling.
        for (auto& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);

        DisplayOpening opening(static_cast<int>(texts.size()), argv.data());
        QStringList made;
        for (int i = 0; i < opening.ArgumentCount(); ++i) made << QString::fromLocal8Bit(opening.Arguments()[i]);
        QCOMPARE(made, expected);
        // As with main's own argv, a null pointer must follow the last argument, also where
        // arguments were added.
        QCOMPARE(opening.Arguments()[opening.ArgumentCount()], nullptr);
    }

    // Repaints skip X's shared memory only in the program itself: programs it
    // starts once the display is open choose for themselves, and a user's own
    // setting of the variable stays as it was.
    void sharedMemoryIsSetAsideOnlyWhileTheDisplayOpens_data() {
        QTest::addColumn<QByteArray>("users");
        QTest::newRow("not set") << QByteArray();
        QTest::newRow("user's 1") << "1"_ba;
        QTest::newRow("user's 0") << "0"_ba;
    }

    void sharedMemoryIsSetAsideOnlyWhileTheDisplayOpens() {
        QFETCH(QByteArray, users);
        const char* variable = SharedMemorySwitch::kVariable;
        Set(variable, users);
        char name[] = "vorquel";
        char* argv[] = {name, nullptr};
        {
            // The inner block ends this object's life before the last check, which thus covers its
            // destructor too.
            DisplayOpening opening(1, argv);
            QVERIFY(qEnvironmentVariableIsSet(variable));
            if (!users.isEmpty()) QCOMPARE(qgetenv(variable), users);
            opening.Opened();
            // qgetenv gives an empty value for an unset variable as well, so whether it is set is
            // checked apart from its value.
            QCOMPARE(qEnvironmentVariableIsSet(variable), !users.isEmpty());
            QCOMPARE(qgetenv(variable), users);
        }
        QCOMPARE(qgetenv(variable), users);
    }

private:
    // A variable that a test changes has to be in this list, or cleanup() does not put it back.
    static QMap<QByteArray, QByteArray> Variables() {
        QMap<QByteArray, QByteArray> values;
        for (const char* name :
             {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY", SharedMemorySwitch::kVariable})
            values.insert(name, qgetenv(name));
        return values;
    }

    // Unsets for an empty value, so a variable that was unset when saved is unset again and not
    // left set to nothing.
    static void Set(const QByteArray& name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }

    QMap<QByteArray, QByteArray> saved_;
};

QTEST_MAIN(DisplayOpeningTest)
#include "display_opening_test.moc"
