// The state-holder template: equal states are not passed on, handlers run concurrently,
// nothing is emitted after close, listeners see every state in order.
#include "core/bloc/bloc.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <variant>

using namespace std::chrono_literals;

namespace {

struct Increment { int by = 1; bool operator==(const Increment &) const = default; };
struct SlowSet { int value = 0; std::chrono::milliseconds delay{0}; bool operator==(const SlowSet &) const = default; };
struct Throw { bool operator==(const Throw &) const = default; };
using CounterEvent = std::variant<Increment, SlowSet, Throw>;

struct Idle { bool operator==(const Idle &) const = default; };
struct Busy { bool operator==(const Busy &) const = default; };
struct Count { int value = 0; bool operator==(const Count &) const = default; };
using CounterState = std::variant<Idle, Busy, Count>;

class CounterBloc : public Bloc<CounterEvent, CounterState> {
public:
    CounterBloc() : Bloc(Idle{})
    {
        on<Increment>([this](Increment e) -> QCoro::Task<> {
            const int current = stateIs<Count>() ? std::get<Count>(state()).value : 0;
            emitState(Count{current + e.by});
            co_return;
        });
        on<SlowSet>([this](SlowSet e) -> QCoro::Task<> {
            emitState(Busy{});
            QTimer timer;
            timer.start(e.delay);
            co_await timer;
            emitState(Count{e.value});
        });
        on<Throw>([this](Throw) -> QCoro::Task<> {
            emitState(Busy{});
            throw std::runtime_error("handler failed");
            co_return;
        });
    }
};

} // namespace

class TestBloc : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsInitialState()
    {
        CounterBloc bloc;
        QVERIFY(std::holds_alternative<Idle>(bloc.state()));
    }

    void equalStatesAreNotPassedOn()
    {
        CounterBloc bloc;
        QList<CounterState> seen;
        QObject::connect(&bloc, &BlocBase::stateChanged, [&] { seen.append(bloc.state()); });
        bloc.add(Increment{0}); // Idle -> Count{0}
        bloc.add(Increment{0}); // Count{0} again: dropped
        bloc.add(Increment{2});
        QCOMPARE(seen.size(), 2);
        QVERIFY(seen[0] == CounterState{Count{0}});
        QVERIFY(seen[1] == CounterState{Count{2}});
    }

    void handlersOfSeveralEventsRunConcurrently()
    {
        auto bloc = std::make_shared<CounterBloc>();
        QList<CounterState> seen;
        QObject::connect(bloc.get(), &BlocBase::stateChanged, [&] { seen.append(bloc->state()); });
        bloc->add(SlowSet{1, 80ms});
        bloc->add(SlowSet{2, 10ms});
        // Both started at once: the second finishes first, the first one last.
        QTRY_COMPARE(seen.size(), 3);
        QVERIFY(seen[0] == CounterState{Busy{}});
        QVERIFY(seen[1] == CounterState{Count{2}});
        QVERIFY(seen[2] == CounterState{Count{1}});
    }

    void nothingIsEmittedAfterClose()
    {
        auto bloc = std::make_shared<CounterBloc>();
        QPointer<BlocBase> watcher = bloc.get();
        QSignalSpy changes(bloc.get(), &BlocBase::stateChanged);
        bloc->add(SlowSet{7, 20ms});
        QCOMPARE(changes.count(), 1); // Busy, at once
        bloc->close();
        bloc->add(Increment{});       // refused after close
        QVERIFY(std::holds_alternative<Busy>(bloc->state()));
        // The running handler keeps the holder alive until it ends: once it is gone, the handler
        // has finished, and its last state must not have been passed on.
        bloc.reset();
        QTRY_VERIFY(!watcher);
        QCOMPARE(changes.count(), 1);
    }

    void aRunningHandlerKeepsItsHolderAlive()
    {
        QPointer<BlocBase> watcher;
        {
            auto bloc = std::make_shared<CounterBloc>();
            watcher = bloc.get();
            bloc->add(SlowSet{3, 20ms});
        }
        QVERIFY(watcher); // the owner let go, the handler still runs
        QTRY_VERIFY(!watcher);
    }

    void aThrowingHandlerIsReportedAndTheHolderStaysUsable()
    {
        CounterBloc bloc;
        bloc.add(Throw{});
        QVERIFY(std::holds_alternative<Busy>(bloc.state()));
        bloc.add(Increment{5});
        QVERIFY(bloc.state() == CounterState{Count{5}});
    }
};

QTEST_GUILESS_MAIN(TestBloc)
#include "tst_bloc.moc"
