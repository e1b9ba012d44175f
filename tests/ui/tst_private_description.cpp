// The real program against the stand-in API: a booking's private content page with a description
// that once held the UI thread for seconds (40 tables whose cells have no row, which Qt's rich text
// nests in each other unless the rows are written out), and with a long guide (40 KB of headings,
// paragraphs, lists and links, whose structure once ended at 16 KiB). Each page opens with the
// whole description: its last words, and every table, list item and link, in place; the
// description's Text lays it out over the height such a text takes. A description as old editors
// and hand-written pages make it (svg icons and forms left open, text after closed sections, stray
// paragraph ends) shows every word a browser shows, apart where a browser shows them apart; 2 MB of
// scripts that open an escape open in under a second. A page whose tour title and private title
// are of megabytes opens with both titles shortened.
//
// The description is given through the stand-in: the reply for booking 1's private content is
// replaced by one that carries it. With QUILLFEN_UI_PICTURES naming a folder, the test keeps a
// picture of the top of each description and of its end there.
#include "stored_session.h"
#include "ui_test_support.h"

#include "api_stub_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using ui_test::waitUntil;

namespace {

// Opening a long description on a busy machine: the page's wait is generous.
constexpr int kPageWaitMs = 60000;

QString tablesWithoutRows()
{
    return QStringLiteral("<table><td>y</td></table>").repeated(40);
}

// Pieces of HTML that lost words, each on a line of its own, and the words a browser shows.
const char *const kEditorsHtml =
    "<p>Meeting point <span class=icon><svg viewBox=\"0 0 10 10\"><path d=\"M0 0\"></span> Station square, 9:00</p>"
    "<p>Day 2</p><br><div><svg></div>Meet at nine<br><table><tr><td><svg></td><td>next cell</td></tr></table>"
    "<table><math></table>after<br>"
    "<p>Day 1: we meet at the station.</p><table><tr><td>Bring<form action=/signup><input name=q></td><td>Helmet</td>"
    "</tr></table><p>Day 2: We ride to the lake.</p><p>Day 3: Rest day.</p><br><div><button></div>lost?<br>"
    "<li>x<canvas><li>item two<br><table><button><td>x</table><br><marquee><button>b</marquee>after<br>"
    "<table><form></table><form>Hello</form><br>a<frameset>Day 2</frameset>Day 3<br>"
    "<section>Day 1: Lisbon</section>Day 2: Sintra<br>Total 8</p>575 km<br>one</p>two<br><table><th>w1<col>1";
const char *const kEditorsWords =
    "Meeting point Station square, 9:00 Day 2 Meet at nine next cell after "
    "Day 1: we meet at the station. Bring Helmet Day 2: We ride to the lake. Day 3: Rest day. lost? "
    "x item two x after Hello aDay 2Day 3 "
    "Day 1: Lisbon Day 2: Sintra Total 8 575 km one two 1 w1";

// The words Qt's rich text shows for the HTML the page's Text holds, blanks made one.
QString wordsOf(const QString &shownHtml)
{
    QTextDocument document;
    document.setHtml(shownHtml);
    return document.toPlainText().simplified();
}

// A guide of about 40 KB, ending with the words "Last words of the guide."; its link and item counts.
struct Guide {
    QString html;
    int links = 0;
    int items = 0;
};

Guide guide()
{
    Guide g;
    for (int day = 1; g.html.size() < 40 * 1024; ++day) {
        g.html += QStringLiteral(
                      "<h3>Day %1: from the valley to the pass</h3><p>We leave the inn at eight and climb through "
                      "the larch woods to the pass, where the support van waits with water and lunch. The "
                      "<a href=\"https://www.quillfen.com/guides/day-%1\">route notes for day %1</a> list every "
                      "turn.</p><ul><li>Water at the fountain in the village</li><li>Lunch at "
                      "<a href=\"https://www.quillfen.com/inns/%1\">the inn on the pass</a></li></ul>")
                      .arg(day);
        g.links += 2;
        g.items += 2;
    }
    g.html += QStringLiteral("<p>Last words of the guide.</p>");
    return g;
}

// The private content reply of booking 1 with this description and one important link (and
// these titles).
QByteArray privateContent(const QString &description, const QString &title = QStringLiteral("Dolomites Crossing - rider pack"),
                          const QString &tourTitle = QStringLiteral("Dolomites Crossing"))
{
    const QJsonObject content{
        {"title", title},
        {"description", description},
        {"map", QJsonValue()},
        {"links", QJsonArray{QJsonObject{{"label", "Route guide"}, {"url", "https://www.quillfen.com/guides"}}}},
        {"files", QJsonArray()},
    };
    const QJsonObject data{
        {"booking_number", "QF-2026-000001"},
        {"tour", QJsonObject{{"id", 19}, {"title", tourTitle}, {"featured_image", QJsonValue()}}},
        {"private_content", content},
    };
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

} // namespace

class TestPrivateDescription : public QObject {
    Q_OBJECT

    X11Driver m_x11;
    ApiStubServer m_stub;
    QTemporaryDir m_home;
    UiProbe m_probe;
    QProcess m_app;

    void keepPicture(const QString &name)
    {
        const QString folder = qEnvironmentVariable("QUILLFEN_UI_PICTURES");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QVERIFY(m_probe.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }

    // Opens booking 1's private content page with this description; the page shows, its
    // description laid out. `shownAfter`: the time from the click until then, in milliseconds.
    void openWith(const QString &description, qint64 *shownAfter = nullptr)
    {
        m_stub.addFault({"GET", "/bookings/1/private-content", 1, FaultRule::Status{200, privateContent(description)}});
        UI_VERIFY(m_probe, m_probe.scrollToIndex("bookingsList", 2));
        QElapsedTimer opening;
        opening.start();
        UI_VERIFY(m_probe, m_probe.click("bookingCard_1/viewPrivateContentButton"));
        UI_VERIFY(m_probe, m_probe.waitForObject("privateTourContentPage", kPageWaitMs));
        UI_VERIFY(m_probe, m_probe.waitForObject("privateDescription", kPageWaitMs));
        // For whoever reads the log: from the click until the description shows and stays put
        // (the probe's wait for a still picture included). Not a bound: the machine may be busy.
        const qint64 shown = opening.elapsed();
        qInfo("description shown %lld ms after the click", static_cast<long long>(shown));
        if (shownAfter)
            *shownAfter = shown;
        QCOMPARE(m_probe.text("privateTitleText"), QStringLiteral("Dolomites Crossing - rider pack"));
    }

    void back()
    {
        UI_VERIFY(m_probe, m_probe.click("backButton"));
        UI_VERIFY(m_probe, m_probe.waitForGone("privateTourContentPage", kPageWaitMs));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsPage"));
    }

    double descriptionHeight() { return m_probe.property("privateDescription", "contentHeight").toDouble(); }

private slots:
    void initTestCase()
    {
        UI_REQUIRE_DESKTOP(m_x11);
        QVERIFY(m_stub.listen(0));
        QVERIFY(ui_test::forgetStoredSession());
        QProcessEnvironment env;
        env.insert("QUILLFEN_API_BASE_URL", m_stub.baseUrl().toString());
        ui_test::startQuillfen(m_app, m_home.path(), m_probe, env);
        UI_VERIFY(m_probe, m_probe.connectToApp());
        UI_VERIFY(m_probe, ui_test::signInAsDemo(m_probe));
        UI_VERIFY(m_probe, m_probe.click("tabButton1"));
        UI_VERIFY(m_probe, m_probe.waitForObject("bookingsPage"));
        UI_VERIFY(m_probe, m_probe.waitForProperty("bookingsList", "count", 6));
    }

    void cleanupTestCase()
    {
        QVERIFY(ui_test::closeQuillfen(m_app, m_probe, m_x11));
        if (qEnvironmentVariableIsSet("QUILLFEN_PRIVATE_KEYRING"))
            ui_test::forgetStoredSession();
    }

    // 40 tables, each a row of one cell, one after the other (not inside each other).
    void tablesWhoseCellsHaveNoRow()
    {
        openWith(tablesWithoutRows());
        const QString shown = m_probe.text("privateDescription");
        QCOMPARE(shown, QStringLiteral("<table><tr><td>y</td></tr></table>").repeated(40));
        // A line of text for each table, at least.
        QVERIFY2(descriptionHeight() > 40 * 14, qPrintable(QString::number(descriptionHeight())));
        keepPicture(QStringLiteral("private-description-tables"));
        UI_VERIFY(m_probe, m_probe.scrollTo("linksSection"));
        keepPicture(QStringLiteral("private-description-tables-end"));
        back();
    }

    // A tour title and a private title of 5 MB each: the page opens, both titles shortened to
    // their first 2,000 characters and an ellipsis. How long it took, beside the same page with
    // short titles (from the click until the titles show and stay still, the probe's wait
    // included), is printed for whoever reads the log.
    void titlesOfMegabytes()
    {
        const auto open = [this](const QByteArray &reply) -> qint64 {
            m_stub.addFault({"GET", "/bookings/1/private-content", 1, FaultRule::Status{200, reply}});
            if (!m_probe.scrollToIndex("bookingsList", 2))
                return -1;
            QElapsedTimer opening;
            opening.start();
            if (!m_probe.click("bookingCard_1/viewPrivateContentButton") || !m_probe.waitForObject("privateTitleText", kPageWaitMs))
                return -1;
            return opening.elapsed();
        };
        const QString notes = QStringLiteral("<p>Short notes.</p>");
        const qint64 usual = open(privateContent(notes));
        QVERIFY(usual >= 0);
        back();

        const QString piece = QStringLiteral("Passo dello Stelvio ");
        const QString tourTitle = piece.repeated(5 * 1024 * 1024 / piece.size());
        const QString title = QStringLiteral("Rider pack ").repeated(5 * 1024 * 1024 / 11);
        const qint64 huge = open(privateContent(notes, title, tourTitle));
        QVERIFY(huge >= 0);
        qInfo("private page shown %lld ms after the click with titles of 5 MB, %lld ms with short ones",
              static_cast<long long>(huge), static_cast<long long>(usual));
        const QString shownTitle = m_probe.text("privateTitleText");
        const QString shownTourTitle = m_probe.text("privateTourTitle");
        keepPicture(QStringLiteral("private-titles-of-megabytes"));
        back();
        QCOMPARE(shownTitle.size(), 2001);
        QCOMPARE(shownTitle, title.left(2000) + QChar(0x2026));
        QCOMPARE(shownTourTitle.size(), 2001);
        QCOMPARE(shownTourTitle, tourTitle.left(2000) + QChar(0x2026));
    }

    // A description as editors write it shows every word a browser shows.
    void everyWordOfEditorsHtml()
    {
        openWith(QString::fromUtf8(kEditorsHtml));
        QCOMPARE(wordsOf(m_probe.text("privateDescription")), QString::fromUtf8(kEditorsWords));
        keepPicture(QStringLiteral("private-description-editors"));
        back();
    }

    // 2 MB of scripts that each open an escape: read in one walk, the page opens in under a
    // second more than it takes with a description of one line (the page's own opening, the
    // probe's wait for a still picture and the busy machine are in both).
    void twoMegabytesOfScriptEscapes()
    {
        qint64 oneLine = 0;
        openWith(QStringLiteral("<p>Before the scripts.</p>"), &oneLine);
        if (QTest::currentTestFailed())
            return;
        back();
        const QString scripts = QStringLiteral("<script><!--</script>").repeated(2 * 1024 * 1024 / 21)
            + QStringLiteral("<p>After the scripts.</p>");
        qint64 elapsed = 0;
        openWith(scripts, &elapsed);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_probe.text("privateDescription"), QStringLiteral("<p>After the scripts.</p>"));
        QVERIFY2(elapsed - oneLine < 1000, qPrintable(QStringLiteral("%1 ms, one line %2 ms").arg(elapsed).arg(oneLine)));
        back();
    }

    // A guide of 40 KB keeps every heading, paragraph, item and link to its last words.
    void longGuide()
    {
        const Guide g = guide();
        openWith(g.html);
        const QString shown = m_probe.text("privateDescription");
        QVERIFY2(shown.endsWith(QLatin1String("<p>Last words of the guide.</p>")), qPrintable(shown.right(80)));
        QCOMPARE(shown.count(QRegularExpression(QStringLiteral("<a href=\"https://www\\.quillfen\\.com/"))), g.links);
        QCOMPARE(shown.count(QLatin1String("<li>")), g.items);
        QCOMPARE(shown.count(QLatin1String("<p>")), g.links / 2 + 1);
        // Laid out as paragraphs and lists over many screens, not run into one block.
        QVERIFY2(descriptionHeight() > 10 * 812, qPrintable(QString::number(descriptionHeight())));
        keepPicture(QStringLiteral("private-description-guide"));
        UI_VERIFY(m_probe, m_probe.scrollTo("linksSection"));
        keepPicture(QStringLiteral("private-description-guide-end"));
        back();
    }
};

QTEST_MAIN(TestPrivateDescription)
#include "tst_private_description.moc"
