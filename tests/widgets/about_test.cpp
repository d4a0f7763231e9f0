/*
 * Opens the about box modally through RunModal, acts on it from the callback as a user would, and
 * judges the returned result, the addresses requested and the window's geometry. Before each data
 * row init builds a new TFAbout and empties the catcher's list, so rows do not see one another's
 * clicks. The catcher itself lives as long as the test object and receives http and https
 * addresses from initTestCase until cleanupTestCase.
 */
#include "widgets/about.h"
#include "run_modal.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using vorquel::testing_support::RunModal;

// Stands in for the system's web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Must remain a slot with this name: setUrlHandler is given the string "open" and finds the
    // method through the meta-object.
    void open(const QUrl& url) { opened << url; }
};

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void closing_data();
    void closing();
    void logoOpensTheHomePage_data();
    void logoOpensTheHomePage();
    void pointingHandOverTheLogoOnly();
    void centredOnTheDesktopThenWhereLeft();
    void fixedDialogFrame();

private:
    UrlCatcher catcher_;
    std::unique_ptr<TFAbout> box_;
};

void AboutTest::initTestCase() {
    // Never a real browser: every web address comes here.
    QDesktopServices::setUrlHandler(u"https"_qs, &catcher_, "open");
    // Handlers are registered per scheme, so http needs its own.
    QDesktopServices::setUrlHandler(u"http"_qs, &catcher_, "open");
}

// Qt holds a plain pointer to the catcher, so the handlers go before the test object does.
void AboutTest::cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(u"https"_qs);
    QDesktopServices::unsetUrlHandler(u"http"_qs);
}

void AboutTest::init() {
    catcher_.opened.clear();
    box_ = std::make_unique<TFAbout>();
}

void AboutTest::cleanup() { box_.reset(); }

void AboutTest::closing_data() {
    QTest::addColumn<int>("key");  // 0: a click on OK, -1: the close box
    QTest::addColumn<int>("result");
    QTest::newRow("ok clicked") << 0 << 1;
    QTest::newRow("enter") << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    // -1 stands for a box still open when the callback has ended.
    QTest::newRow("escape leaves it open") << int(Qt::Key_Escape) << -1;
    QTest::newRow("close box") << -1 << 2;
}

void AboutTest::closing() {
    QFETCH(int, key);
    QFETCH(int, result);
    TFAbout& box = *box_;
    QWidget* focus = nullptr;
    const int got = RunModal(box, [&] {
        // Read while the box is open, but compared after RunModal, as a failing QCOMPARE here
        // would leave the lambda only.
        focus = QApplication::focusWidget();
        if (key == 0) {
            QTest::mouseClick(box.BitBtn1, Qt::LeftButton);
        } else if (key < 0) {
            box.close();
        } else {
            // The key goes to whatever has the focus, so these rows also depend on the button
            // having it from the start.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        }
    });
    QCOMPARE(focus, box.BitBtn1);
    QCOMPARE(got, result);
}

void AboutTest::logoOpensTheHomePage_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("opened");
    QTest::newRow("left click") << int(Qt::LeftButton) << 1 << 1;
    QTest::newRow("two left clicks") << int(Qt::LeftButton) << 2 << 2;
    QTest::newRow("right click") << int(Qt::RightButton) << 1 << 0;
}

void AboutTest::logoOpensTheHomePage() {
    QFETCH(int, button);
    QFETCH(int, clicks);
    QFETCH(int, opened);
    TFAbout& box = *box_;
    const int got = RunModal(box, [&] {
        for (int i = 0; i < clicks; ++i) {
            // Apart in time, so that the second is not a double click.
            QTest::mouseClick(box.Image1, Qt::MouseButton(button), Qt::NoModifier, QPoint(20 + i * 40, 30), 0);
            // What counts is the last argument: QTest waits 500 ms before sending this event,
            // which names no button.
            QTest::mouseClick(box.BitBtn1, Qt::NoButton, Qt::NoModifier, QPoint(), 500);
        }
    });
    QCOMPARE(got, -1);  // the box stays open
    // One comparison covers count and address: two left clicks expect two equal entries, the right
    // click an empty list.
    QCOMPARE(catcher_.opened, QList<QUrl>(opened, QUrl(QStringLiteral(VORQUEL_HOME_PAGE))));
}

void AboutTest::pointingHandOverTheLogoOnly() {
    const TFAbout& box = *box_;
    QCOMPARE(box.Image1->cursor().shape(), Qt::PointingHandCursor);
    // A child without a cursor of its own shows its parent's, so a hand set on the whole box would
    // fail here and on the button.
    QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(box.BitBtn1->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(box.Image1->geometry(), QRect(0, 2, 234, 77));
}

void AboutTest::centredOnTheDesktopThenWhereLeft() {
    TFAbout& box = *box_;
    QRect first;
    RunModal(box, [&] {
        first = box.frameGeometry();
        box.move(first.topLeft() + QPoint(30, -20));
    });
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop = desktop.united(screen->geometry());
    // On a desktop of 800x600 a frame of 326x100 gives (237, 250); a frame larger than the desktop
    // gives 0 instead of a negative offset.
    const QPoint centred(std::max(0, (desktop.width() - first.width()) / 2),
                         std::max(0, (desktop.height() - first.height()) / 2));
    QCOMPARE(first.topLeft(), QGuiApplication::primaryScreen()->geometry().topLeft() + centred);

    QPoint second;
    RunModal(box, [&] { second = box.frameGeometry().topLeft(); });
    QCOMPARE(second, first.topLeft() + QPoint(30, -20));
}

void AboutTest::fixedDialogFrame() {
    const TFAbout& box = *box_;
    QCOMPARE(box.windowTitle(), u"Acerca de Vorquel"_qs);
    QCOMPARE(box.minimumSize(), QSize(326, 100));
    QCOMPARE(box.maximumSize(), QSize(326, 100));
    QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

QTEST_MAIN(AboutTest)
#include "about_test.moc"
