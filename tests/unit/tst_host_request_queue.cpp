// The line in which requests wait for one of their host's connections: how many go at once, in
// which order, what a cancel and the queue's end do, and which addresses share a host.
#include "core/network/host_request_queue.h"

#include <QCoroTask>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// One request: it waits for its turn, and holds it until the test ends it.
struct Request {
    Request(HostRequestQueue &queue, const QString &url, quint64 tag)
        : turn(std::make_unique<HostRequestQueue::Turn>(queue, QUrl(url), tag))
    {
        wait(this);
    }
    static QCoro::Task<> wait(Request *self)
    {
        const bool mine = co_await self->turn->wait();
        self->outcome = mine;
    }
    void end() { turn.reset(); }
    bool granted() const { return outcome == true; }

    std::unique_ptr<HostRequestQueue::Turn> turn;
    std::optional<bool> outcome; // unset while it waits
};

} // namespace

class TestHostRequestQueue : public QObject {
    Q_OBJECT

private slots:
    void atMostTheLimitPerHostInTheOrderAsked()
    {
        HostRequestQueue queue(2);
        Request a1(queue, "http://a.test/1.png", 1);
        Request a2(queue, "http://a.test/2.png", 2);
        Request a3(queue, "http://a.test/3.png", 3);
        Request a4(queue, "http://a.test/4.png", 4);
        Request b1(queue, "http://b.test/1.png", 5); // another host does not wait behind a.test
        QVERIFY(a1.granted() && a2.granted() && b1.granted());
        QVERIFY(!a3.outcome && !a4.outcome);
        QCOMPARE(queue.sending(), 3);
        QCOMPARE(queue.waiting(), 2);

        // A turn that ends goes to the first in line on the event loop's next turn, and a request
        // that comes meanwhile does not pass the ones waiting.
        a2.end();
        QVERIFY(!a3.outcome);
        Request a5(queue, "http://a.test/5.png", 6);
        QVERIFY(!a5.outcome);
        QTRY_VERIFY(a3.granted());
        QVERIFY(!a4.outcome && !a5.outcome);

        a1.end();
        a3.end();
        QTRY_VERIFY(a4.granted() && a5.granted());
        QCOMPARE(queue.waiting(), 0);
        QCOMPARE(queue.sending(), 3);
    }

    void aCancelledRequestLeavesTheLineWithoutATurn()
    {
        HostRequestQueue queue(1);
        Request first(queue, "https://a.test/1.png", 1);
        Request second(queue, "https://a.test/2.png", 2);
        Request third(queue, "https://a.test/3.png", 3);
        queue.cancel(2);
        QCOMPARE(second.outcome, std::optional<bool>(false));
        QCOMPARE(queue.waiting(), 1);
        first.end();
        QTRY_VERIFY(third.granted());
        QCOMPARE(queue.sending(), 1);
        queue.cancel(3); // it holds its turn: nothing to take out of the line
        QVERIFY(third.granted());
        QCOMPARE(queue.sending(), 1);
    }

    void theQueueGoingTellsTheWaitingNo()
    {
        auto queue = std::make_unique<HostRequestQueue>(1);
        Request holder(*queue, "http://a.test/1.png", 1);
        Request waiting(*queue, "http://a.test/2.png", 2);
        queue.reset();
        QCOMPARE(waiting.outcome, std::optional<bool>(false));
        holder.end(); // after its queue: nothing to give back
        QVERIFY(holder.granted());
    }

    void addressesOfOneHost_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("sameHost");
        QTest::newRow("paths") << "http://a.test/1.png" << "http://a.test/x/2.png?q=1" << true;
        QTest::newRow("letter case") << "http://A.Test/1.png" << "http://a.test/2.png" << true;
        QTest::newRow("http's port written") << "http://a.test/1.png" << "http://a.test:80/2.png" << true;
        QTest::newRow("https's port written") << "https://a.test/1.png" << "https://a.test:443/2.png" << true;
        QTest::newRow("other port") << "http://a.test:8080/1.png" << "http://a.test/2.png" << false;
        QTest::newRow("other scheme") << "https://a.test/1.png" << "http://a.test/2.png" << false;
        QTest::newRow("other host") << "http://a.test/1.png" << "http://b.a.test/2.png" << false;
    }

    void addressesOfOneHost()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, sameHost);
        QCOMPARE(HostRequestQueue::hostKey(QUrl(first)) == HostRequestQueue::hostKey(QUrl(second)), sameHost);
    }
};

QTEST_GUILESS_MAIN(TestHostRequestQueue)
#include "tst_host_request_queue.moc"
