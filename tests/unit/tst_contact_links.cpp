// The company's links as the about and help pages write them (telephone without blanks, e-mail with
// and without a subject, the map search with its "api" and "query" keys, encoded query values), and
// how the pages hand them to the URL opener: the about page opens without asking and ignores every
// failure; the help page asks first and opens only on yes.
#include "core/platform/url_opener.h"
#include "features/profile/presentation/company_settings.h"
#include "features/profile/presentation/contact_links.h"
#include "core/platform/link_launcher.h"
#include "support/recording_url_channel.h"

#include <QTest>

#include <stdexcept>

namespace {

// Checks the contact links that the about and help pages build, as fully encoded strings, and the
// launchers that hand them to a UrlOpener. The opener talks through a ChannelMessenger on which a
// RecordingUrlChannel is installed; the channel records each call as method, URL and mode, and
// tests switch its answers or make it fail. launchTask sends "open" straight away and keeps every
// failure to itself. launchIfOpenableTask asks "canOpen" first and lets the opener's exceptions
// escape. ThrowingOpener and threw show which launcher lets an exception out.
QString encoded(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

// An opener whose every call fails with an exception.
class ThrowingOpener : public UrlOpener {
public:
    // No messenger is needed, since both overrides throw before any message could be sent.
    ThrowingOpener() : UrlOpener(nullptr) {}
    QCoro::Task<bool> canOpenUrl(QUrl) override
    {
        throw std::runtime_error("the opener broke");
        // The co_return makes this a coroutine, so the exception goes into the returned task and
        // comes out when that task is awaited.
        co_return false;
    }
    QCoro::Task<bool> openUrl(QUrl, OpenMode) override
    {
        throw std::runtime_error("the opener broke");
        co_return false;
    }
};

// Awaits the task and yields true only if an exception came out of it, so a test can assert
// whether a launcher passed errors on.
QCoro::Task<bool> threw(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        co_return true;
    }
    co_return false;
}

using Call = RecordingUrlChannel::Call;

} // namespace

class TestContactLinks : public QObject {
    Q_OBJECT

    engine::ChannelMessenger m_messenger;
    // Records every call the opener sends, in order, for the tests to read back.
    RecordingUrlChannel m_channel;
    std::shared_ptr<UrlOpener> m_opener;

private slots:
    void initTestCase()
    {
        // The channel is installed before the opener is made, so every call the opener sends
        // reaches the recorder.
        m_channel.install(m_messenger);
        m_opener = std::make_shared<UrlOpener>(&m_messenger);
    }

    // Runs before each test, so calls() holds only that test's traffic and the answer switches
    // start over.
    void init() { m_channel.reset(); }

    void dialForm_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("digits");
        // The dial form keeps the leading plus and drops blanks; the digits form also drops the
        // plus, as the chat link needs.
        QTest::newRow("blanks") << "+39 0342 555 174" << "+390342555174" << "390342555174";
        QTest::newRow("already dial form") << "+390342555174" << "+390342555174" << "390342555174";
        // Dashes, brackets and dots are removed along with blanks: "+1 (555) 010-99.01" becomes
        // "+15550109901".
        QTest::newRow("dashes, brackets and dots") << "+1 (555) 010-99.01" << "+15550109901" << "15550109901";
        QTest::newRow("no plus") << "0342 555 174" << "0342555174" << "0342555174";
        QTest::newRow("blank before the plus") << "  +41 79" << "+4179" << "4179";
        // Non-breaking and narrow no-break spaces count as blanks too.
        QTest::newRow("non-breaking blanks") << QString::fromUtf8("+39\u00A00342\u202F555") << "+390342555" << "390342555";
    }

    void dialForm()
    {
        QFETCH(QString, number);
        QFETCH(QString, dial);
        QFETCH(QString, digits);
        QCOMPARE(contact_links::dialForm(number), dial);
        QCOMPARE(contact_links::digitsOnly(number), digits);
        // The tel link is exactly "tel:" followed by the dial form.
        QCOMPARE(encoded(contact_links::telLink(number)), "tel:" + dial);
    }

    void mailto_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("link");
        QTest::newRow("no subject") << "info@quillfen.example" << "" << "mailto:info@quillfen.example";
        QTest::newRow("company subject") << "info@quillfen.example" << "Quillfen" << "mailto:info@quillfen.example?subject=Quillfen";
        QTest::newRow("blank in the subject") << "a@b.example" << "My tour" << "mailto:a@b.example?subject=My%20tour";
        // Every character that could end or split a query value is percent-encoded inside the
        // subject.
        QTest::newRow("query characters in the subject") << "a@b.example" << "a&b=c+d#e?"
                                                       << "mailto:a@b.example?subject=a%26b%3Dc%2Bd%23e%3F";
        QTest::newRow("accented subject") << "a@b.example" << QString::fromUtf8("Réservation")
                                          << "mailto:a@b.example?subject=R%C3%A9servation";
        // A plus in the address stays literal; only the subject is encoded as a query value.
        QTest::newRow("address with plus") << "ride+tours@b.example" << "" << "mailto:ride+tours@b.example";
        // A question mark in the address becomes %3F, so the address cannot open a query of its
        // own.
        QTest::newRow("address cannot start a query") << "a?cc=x@b.example" << "" << "mailto:a%3Fcc=x@b.example";
    }

    void mailto()
    {
        QFETCH(QString, address);
        QFETCH(QString, subject);
        QFETCH(QString, link);
        QCOMPARE(encoded(contact_links::mailtoLink(address, subject)), link);
    }

    void mapSearch_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("link");
        // The map link always carries api=1, and the place follows as the query value.
        const QString base = QStringLiteral("https://maps.example/search/?api=1&query=");
        QTest::newRow("name and village") << "Quillfen Santa Caterina Valfurva" << base + "Quillfen+Santa+Caterina+Valfurva";
        // Leading and trailing blanks are trimmed and each run of inner blanks becomes a single
        // plus.
        QTest::newRow("runs of blanks") << "  Quillfen   Bormio " << base + "Quillfen+Bormio";
        // &, + and # are encoded, so each stays inside its word instead of splitting the query.
        QTest::newRow("query characters stay inside a word") << "A&B C+D #1" << base + "A%26B+C%2BD+%231";
        // Each UTF-8 byte of non-Latin letters is percent-encoded, with plus still between the
        // words.
        QTest::newRow("non-Latin letters") << QString::fromUtf8("سانتا كاترينا") << base + "%D8%B3%D8%A7%D9%86%D8%AA%D8%A7+%D9%83%D8%A7%D8%AA%D8%B1%D9%8A%D9%86%D8%A7";
    }

    void mapSearch()
    {
        QFETCH(QString, place);
        QFETCH(QString, link);
        QCOMPARE(encoded(contact_links::mapSearchLink(QStringLiteral("https://maps.example/search/"), place)), link);
    }

    void chatAndSitePages()
    {
        // The chat link appends the digits form, without plus or blanks, to the base.
        QCOMPARE(encoded(contact_links::chatLink(QStringLiteral("https://chat.example/"), QStringLiteral("+39 0342 555 174"))),
                 QStringLiteral("https://chat.example/390342555174"));
        QCOMPARE(encoded(contact_links::sitePage(QStringLiteral("https://www.quillfen.example/"), QStringLiteral("/privacy-policy"))),
                 QStringLiteral("https://www.quillfen.example/privacy-policy"));
        // The base with or without a trailing slash gives one slash before the path.
        QCOMPARE(encoded(contact_links::sitePage(QStringLiteral("https://www.quillfen.example"), QStringLiteral("/terms-of-service"))),
                 QStringLiteral("https://www.quillfen.example/terms-of-service"));
    }

    void theCompanysLinks()
    {
        // Shown with blanks, dialled without.
        QVERIFY(CompanyContact::phoneDisplay().contains(' '));
        // The tel link is the displayed number with its blanks removed.
        QCOMPARE(encoded(CompanyContact::phoneLink()), "tel:" + CompanyContact::phoneDisplay().remove(' '));
        // The chat link drops the plus as well as the blanks.
        QCOMPARE(encoded(CompanyContact::chatLink()), "https://wa.me/" + CompanyContact::phoneDisplay().remove(' ').remove('+'));
        // The about page's e-mail has no subject; the help page's has "subject=Quillfen".
        QCOMPARE(encoded(CompanyContact::emailLink()), "mailto:" + CompanyContact::email());
        QCOMPARE(encoded(CompanyContact::supportEmailLink()), "mailto:" + CompanyContact::email() + "?subject=Quillfen");
        QCOMPARE(encoded(CompanyContact::privacyPolicyPage()), encoded(CompanyContact::webSite()) + "/privacy-policy");
        QCOMPARE(encoded(CompanyContact::termsPage()), encoded(CompanyContact::webSite()) + "/terms-of-service");
        // The postal address has three comma-separated parts.
        QCOMPARE(CompanyContact::postalAddress().split(", ").size(), 3);

        const QUrl map = CompanyContact::mapSearchLink();
        // The query is checked as fully encoded text, so its key order and plus signs are fixed.
        QCOMPARE(map.query(QUrl::FullyEncoded), QStringLiteral("api=1&query=Quillfen+Santa+Caterina+Valfurva"));

        // The opener would hand every one of them on.
        for (const QUrl &url : {CompanyContact::webSite(), CompanyContact::privacyPolicyPage(), CompanyContact::termsPage(),
                                CompanyContact::facebookPage(), CompanyContact::instagramPage(), CompanyContact::phoneLink(),
                                CompanyContact::chatLink(), CompanyContact::emailLink(), CompanyContact::supportEmailLink(), map})
            QVERIFY2(UrlOpener::isAllowed(url), qPrintable(encoded(url)));
    }

    void aboutOpensWithoutAsking()
    {
        QCoro::waitFor(LinkLauncher::launchTask(m_opener, CompanyContact::phoneLink(), OpenMode::externalApplication));
        // Exactly one call is sent, "open" in external mode, with no "canOpen" question first.
        QCOMPARE(m_channel.calls(), (QList<Call>{{"open", "tel:+390342555174", "externalApplication"}}));
    }

    void aboutIgnoresEveryFailure()
    {
        // A link the desktop cannot open, then a failing channel: nothing reaches the page.
        m_channel.setOpens(false);
        QCoro::waitFor(LinkLauncher::launchTask(m_opener, CompanyContact::emailLink(), OpenMode::externalApplication));
        m_channel.setFailing(true);
        QCoro::waitFor(LinkLauncher::launchTask(m_opener, CompanyContact::emailLink(), OpenMode::externalApplication));
        // Both attempts reached the channel and neither raised an error in the test.
        QCOMPARE(m_channel.calls().size(), 2);
        // Even an opener that throws leaves launchTask's task without an exception.
        QVERIFY(!QCoro::waitFor(threw(LinkLauncher::launchTask(std::make_shared<ThrowingOpener>(), CompanyContact::webSite(),
                                                                OpenMode::externalApplication))));
    }

    void helpAsksFirst_data()
    {
        QTest::addColumn<bool>("canOpen");
        QTest::addColumn<QStringList>("methods");
        QTest::newRow("yes") << true << QStringList{"canOpen", "open"};
        // When canOpen answers no, no "open" follows.
        QTest::newRow("no") << false << QStringList{"canOpen"};
    }

    void helpAsksFirst()
    {
        QFETCH(bool, canOpen);
        QFETCH(QStringList, methods);
        m_channel.setCanOpen(canOpen);
        QCoro::waitFor(LinkLauncher::launchIfOpenableTask(m_opener, CompanyContact::supportEmailLink(), OpenMode::platformDefault));
        QStringList sent;
        for (const Call &call : m_channel.calls()) {
            sent << call.method;
            QCOMPARE(call.url, QStringLiteral("mailto:info@quillfen.example?subject=Quillfen"));
        }
        QCOMPARE(sent, methods);
        // The open call keeps the platform-default mode the help page asked for.
        if (canOpen)
            QCOMPARE(m_channel.calls().last().mode, QStringLiteral("platformDefault"));
    }

    void helpLeavesTheOpenersOwnErrorsToTheAppsHandler()
    {
        // Unlike launchTask, this launcher passes the opener's exception on to whoever awaits it.
        QVERIFY(QCoro::waitFor(threw(LinkLauncher::launchIfOpenableTask(std::make_shared<ThrowingOpener>(),
                                                                         CompanyContact::chatLink(), OpenMode::externalApplication))));
    }

    void unsafeLinksNeverReachTheDesktop()
    {
        // Links with file, javascript or data schemes, or no scheme at all, are each stopped
        // before the channel by both launchers.
        for (const QString &link : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                                    QStringLiteral("data:text/html,hi"), QStringLiteral("/relative")}) {
            QCoro::waitFor(LinkLauncher::launchTask(m_opener, QUrl(link), OpenMode::externalApplication));
            QCoro::waitFor(LinkLauncher::launchIfOpenableTask(m_opener, QUrl(link), OpenMode::platformDefault));
        }
        // Eight attempts were made, and the recording channel saw none of them.
        QVERIFY(m_channel.calls().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestContactLinks)
#include "tst_contact_links.moc"
