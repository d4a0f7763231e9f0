#include "program/restart_offer.h"

#include "program/run_keeper.h"
#include "program/state_store.h"
#include "program_fixture.h"
#include "widgets/first_show_centring.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using vorquel::testing_support::ProgramFixture;

// The offer of the system's restart against the real program's windows and
// keeper: made when a record would bring back anything but the usual start,
// withdrawn when it no longer would, and asked of the system only at a change.
class RestartOfferTest : public QObject, private ProgramFixture {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<StateStore> store;
    std::unique_ptr<RunKeeper> keeper;  // after the store it writes to
    std::vector<bool> offers;           // each call to the system, in order

    void Start() {
        RemakeProgram();
        store = std::make_unique<StateStore>(dir->path() + QStringLiteral("/vorquel"));
        keeper = std::make_unique<RunKeeper>(*w, clock, *store, "boot-a", [](const QString&) {});
        new RestartOffer(*keeper, *w, [this](bool offered) { offers.push_back(offered); });  // the keeper's child
        program->Show(keeper->ComeBack());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        keeper->PlaceAtRest();  // the centring's move, kept
    }

    void MoveAndRest(const QPoint& to) {
        w->move(to);
        QCoreApplication::processEvents();
        keeper->PlaceAtRest();
    }

    QPoint Centre() const { return DesktopCentre(w->frameGeometry().size()); }

private slots:
    void init() {
        offers.clear();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void cleanup() {
        keeper.reset();
        DropProgram();
        store.reset();
        dir.reset();
    }

    void theUsualStartOffersNothing() {
        Start();
        QCOMPARE(w->pos(), Centre());
        QCOMPARE(offers, std::vector<bool>{});
    }

    void aRunningStopwatchOffersOnceAndTheUsersEndWithdraws() {
        Start();
        w->ActionCronometro->trigger();
        w->ActionStartStop->trigger();
        for (int tick = 0; tick < 5; ++tick) {
            clock.elapsedMs += 55;
            w->TimerUpTimer();
        }
        w->ActionModoCompacto->trigger();
        QCOMPARE(offers, std::vector<bool>{true});
        w->close();
        QCOMPARE(offers, (std::vector<bool>{true, false}));
    }

    // Each way away from the usual start offers, and the way back withdraws.
    void eachWayAwayOffersAndBackWithdraws_data() {
        QTest::addColumn<QString>("away");
        QTest::newRow("compact view") << QStringLiteral("compact");
        QTest::newRow("on top") << QStringLiteral("on top");
        QTest::newRow("moved") << QStringLiteral("moved");
        QTest::newRow("stopwatch mode") << QStringLiteral("stopwatch");
    }

    void eachWayAwayOffersAndBackWithdraws() {
        QFETCH(QString, away);
        Start();
        const QPoint centre = w->pos();
        const bool compact = away == QStringLiteral("compact");
        const bool onTop = away == QStringLiteral("on top");
        const bool moved = away == QStringLiteral("moved");
        if (compact) w->ActionModoCompacto->trigger();
        if (onTop) w->ActionSempreVisible->trigger();
        if (moved) MoveAndRest(centre + QPoint(40, 30));
        if (away == QStringLiteral("stopwatch")) w->ActionCronometro->trigger();
        QCOMPARE(offers, std::vector<bool>{true});
        if (compact) w->ActionModoCompleto->trigger();
        if (onTop) w->ActionSempreVisible->trigger();
        if (moved) MoveAndRest(centre);
        if (away == QStringLiteral("stopwatch")) w->ActionReloxo->trigger();
        QCOMPARE(offers, (std::vector<bool>{true, false}));
    }

    void aRunComingBackOffersAtOnce() {
        Start();
        w->ActionContaAtras->trigger();
        QCOMPARE(offers, std::vector<bool>{true});
        keeper.reset();  // killed: the record keeps the countdown mode
        offers.clear();
        Start();
        QCOMPARE(offers, std::vector<bool>{true});
    }
};

QTEST_MAIN(RestartOfferTest)
#include "restart_offer_test.moc"
