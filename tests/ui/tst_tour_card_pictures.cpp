// The real program against the stand-in API: the first six pictures the tours tab asks for are
// never answered, every later one comes after a second. The six hold every connection the
// program opens to the picture host until its own limits end them (the placeholder); the cards
// whose pictures were asked for meanwhile show them once a connection is theirs, without a reload.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>

using ui_test::waitUntil;

namespace {

// NetworkImageSource's states, as the card's picture reports them.
enum PictureStatus { None = 0, Loading = 1, Ready = 2, Failed = 3 };

} // namespace

class TestTourCardPictures : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    UiProbe m_probe;
    QProcess m_app;

    // The picture requests, in the order they reached the stand-in.
    QStringList pictureRequests() const
    {
        QStringList paths;
        for (const RecordedRequest &r : m_stub.requests()) {
            if (r.path.startsWith(QLatin1String("/media/")))
                paths << r.path;
        }
        return paths;
    }

    struct Card {
        int id = 0;
        QString picturePath; // relative to the API's base, as the stand-in records it
        int status = None;
    };

    // The cards of the first page that the grid has made, with a picture to show.
    QList<Card> cardsWithPictures()
    {
        const QString base = m_stub.baseUrl().path();
        QList<Card> cards;
        for (int id = 1; id <= 15; ++id) {
            const QString picture = QStringLiteral("tourCard_%1/tourCardPicture").arg(id);
            if (!m_probe.find(picture).value("found").toBool())
                continue;
            const QString path = QUrl(m_probe.property(picture, "source").toString()).path();
            if (path.isEmpty())
                continue;
            cards << Card{id, path.startsWith(base) ? path.mid(base.size()) : path,
                          m_probe.property(picture, "status").toInt()};
        }
        return cards;
    }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        QVERIFY(m_stub.listen(0));
        QVERIFY(ui_test::forgetStoredSession());
    }

    void cleanupTestCase()
    {
        QVERIFY(ui_test::closeQuillfen(m_app, m_probe, m_x11));
    }

    void picturesWaitingBehindStalledOnesShow()
    {
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), 6, FaultRule::NeverReply{}});
        m_stub.addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/media/*"), -1, FaultRule::Delay{1000}});
        QProcessEnvironment api;
        api.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(m_app, m_home.path(), m_probe, api);
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
        UI_VERIFY(m_probe, m_probe.waitForObject("toursGrid", 30000));
        UI_VERIFY(m_probe, m_probe.waitForProperty("toursGrid", "count", 15, 30000));
        // The six never answered reach the stand-in; the program may let some of them go again
        // (a card handed back as the grid settles), so their connections are not counted here.
        QVERIFY2(waitUntil([&] { return pictureRequests().size() >= 6; }, 30000),
                 qPrintable(QStringLiteral("picture requests: %1, held connections: %2")
                                .arg(pictureRequests().join(QLatin1Char(' ')))
                                .arg(m_stub.heldConnections())));
        const QStringList stalled = pictureRequests().mid(0, 6);

        // More cards ask for pictures than there are connections: some wait behind the six.
        const QList<Card> first = cardsWithPictures();
        QVERIFY2(first.size() > 6, qPrintable(QStringLiteral("%1 cards with pictures").arg(first.size())));

        // Every picture ends within the program's own limits (a stall ends after 15 s): only the
        // six that were never answered show the placeholder; every other card shows its picture.
        QList<Card> cards;
        const bool settled = waitUntil(
            [&] {
                cards = cardsWithPictures();
                return std::all_of(cards.cbegin(), cards.cend(),
                                   [](const Card &card) { return card.status == Ready || card.status == Failed; });
            },
            90000);
        QString seen;
        int shown = 0;
        for (const Card &card : cards) {
            seen += QStringLiteral(" %1:%2=%3").arg(card.id).arg(card.picturePath).arg(card.status);
            if (card.status == Ready)
                ++shown;
        }
        QVERIFY2(settled, qPrintable(QStringLiteral("still loading:") + seen));
        for (const Card &card : cards) {
            if (card.status == Failed)
                QVERIFY2(stalled.contains(card.picturePath),
                         qPrintable(QStringLiteral("card %1 failed though its picture was answered:").arg(card.id) + seen));
        }
        QVERIFY2(shown >= cards.size() - 6 && shown > 0, qPrintable(seen));
    }
};

QTEST_GUILESS_MAIN(TestTourCardPictures)
#include "tst_tour_card_pictures.moc"
