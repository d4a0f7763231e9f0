#include "platform/x11/x11_platform.h"

#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// What the X11 platform reads off the running window manager, against a real X
// server (Xvfb, started here) on which the test plays the window manager: it
// puts up the announcements an EWMH window manager makes on the root, or none.
class X11PlatformTest : public QObject {
    Q_OBJECT

public:
    X11PlatformTest() : connection_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~X11PlatformTest() override { xcb_disconnect(connection_); }

    // How the window manager announces itself, as one of the test's cases.
    enum class Manager { None, Announced, Gone, NamesAnother };
    Q_ENUM(Manager)

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    void SetWindowProperty(xcb_window_t window, const char* property, xcb_window_t value) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, Atom(property), XCB_ATOM_WINDOW, 32, 1, &value);
    }

    // Waits until the X server has done everything asked of it so far, so that
    // the platform's own connection sees it.
    void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    void Announce(Manager manager, const std::vector<const char*>& supported) {
        if (manager == Manager::None) return;
        std::vector<xcb_atom_t> atoms;
        for (const char* name : supported) atoms.push_back(Atom(name));
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
        if (manager == Manager::Gone) return;  // its list left behind, as a window manager that ended leaves it
        check_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, check_, root_, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        SetWindowProperty(root_, "_NET_SUPPORTING_WM_CHECK", check_);
        if (manager == Manager::Announced) SetWindowProperty(check_, "_NET_SUPPORTING_WM_CHECK", check_);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t check_ = XCB_NONE;

private slots:
    void cleanup() {
        xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTED"));
        xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTING_WM_CHECK"));
        if (check_ != XCB_NONE) xcb_destroy_window(connection_, check_);
        check_ = XCB_NONE;
        Sync();
    }

    // "Sempre Visible" is offered where the window manager says it keeps windows
    // above, or where none says anything.
    void keepingWindowsAboveIsOfferedUnlessTheWindowManagerLeavesItOut_data() {
        QTest::addColumn<Manager>("manager");
        QTest::addColumn<bool>("listsAbove");
        QTest::addColumn<bool>("offered");
        QTest::newRow("no window manager") << Manager::None << false << true;
        QTest::newRow("one that keeps windows above") << Manager::Announced << true << true;
        QTest::newRow("one that does not (sway's)") << Manager::Announced << false << false;
        QTest::newRow("one that has ended") << Manager::Gone << false << true;
        QTest::newRow("a check naming a stranger") << Manager::NamesAnother << false << true;
    }

    void keepingWindowsAboveIsOfferedUnlessTheWindowManagerLeavesItOut() {
        QFETCH(Manager, manager);
        QFETCH(bool, listsAbove);
        QFETCH(bool, offered);
        std::vector<const char*> supported{"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"};
        if (listsAbove) supported.push_back("_NET_WM_STATE_ABOVE");
        Announce(manager, supported);
        Sync();
        QCOMPARE(X11Platform().CanKeepWindowsAbove(), offered);
    }
};

// Runs the cases against an Xvfb of their own, or skips them where there is none.
int main(int argc, char* argv[]) {
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
    if (!xvfb.waitForStarted() || !xvfb.waitForReadyRead(10'000)) {
        std::puts("SKIP: no Xvfb to run on");
        return 0;
    }
    const QByteArray display = ':' + xvfb.readLine().trimmed();
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status = 0;
    {
        QGuiApplication app(argc, argv);
        X11PlatformTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    xvfb.terminate();
    xvfb.waitForFinished();
    return status;
}

#include "x11_platform_test.moc"
