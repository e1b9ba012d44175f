// The private content page's decisions, as tables: which sections show, the map's two forms, the
// file type badges and lines, the description made safe; and the opening of links and files:
// which addresses reach the URL opener, that it is asked first and opens only on a yes, in the
// desktop's own application.
#include "core/di/injection.h"
#include "core/format/display_text.h"
#include "core/platform/channels.h"
#include "core/platform/url_opener.h"
#include "features/bookings/presentation/pages/private_content_page_state.h"
#include "features/bookings/presentation/pages/private_content_presenter.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

using nlohmann::ordered_json;

namespace {

// Wraps a private_content JSON text in a fixed booking reply with a booking number and a tour id,
// title and image. It then builds the model through fromJson, as for a server reply.
PrivateTourContentModel contentOf(const char *privateContent)
{
    ordered_json data = ordered_json::parse("{\"booking_number\": \"QF-2026-000001\", \"tour\": {\"id\": 19, \"title\": \"Dolomites Crossing\", \"featured_image\": \"http://127.0.0.1:1/media/tours/19.png\"}}");
    // The row's text is parsed and set as the private_content member, so each row varies only that
    // part.
    data["private_content"] = ordered_json::parse(privateContent);
    return PrivateTourContentModel::fromJson(data);
}

// The sections shown, in order: C tour card, T title, D description, M map, L links, F files;
// "none" for the "No Private Content" view.
QString sections(const PrivateContentView &view)
{
    // Letters are appended in a fixed order, so a view with a title and links gives "CTL", and the
    // tour card's C is there whenever there is content.
    if (!view.hasContent)
        return QStringLiteral("none");
    QString shown = QStringLiteral("C");
    shown += view.showsTitle ? QStringLiteral("T") : QString();
    shown += view.showsDescription ? QStringLiteral("D") : QString();
    shown += view.showsMap ? QStringLiteral("M") : QString();
    shown += view.links.isEmpty() ? QString() : QStringLiteral("L");
    shown += view.files.isEmpty() ? QString() : QStringLiteral("F");
    return shown;
}

// The URL opener's channel, answered by the test: what it was asked, and its answer to "canOpen".
struct RecordingOpener {
    engine::ChannelMessenger messenger;
    QStringList calls; // "canOpen <url>" or "open <url> <mode>"
    // The reply to "canOpen", changeable between calls; every other method is answered true.
    bool canOpen = true;

    RecordingOpener()
    {
        // The handler captures this, so the struct must stay where it is for as long as the
        // messenger can call the handler.
        messenger.setMethodHandler(channels::kUrlOpener, [this](QString method, QVariant arguments) -> QCoro::Task<engine::MethodResult> {
            const QVariantMap args = arguments.toMap();
            QString call = method + QLatin1Char(' ') + args.value(QStringLiteral("url")).toString();
            if (args.contains(QStringLiteral("mode")))
                call += QLatin1Char(' ') + args.value(QStringLiteral("mode")).toString();
            calls << call;
            co_return engine::MethodResult::success(method == QLatin1String("canOpen") ? canOpen : true);
        });
    }
};

} // namespace

class TestPrivateContentPage : public QObject {
    Q_OBJECT

private slots:
    // Rows give a private_content JSON text and the section letters expected from it.
    void whichSectionsShow_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << "{}" << "none";
        // Empty strings and empty lists count as absent, so this row shows the "No Private
        // Content" view.
        QTest::newRow("empty texts and lists")
            << "{\"title\": \"\", \"description\": \"\", \"map\": \"\", \"links\": [], \"files\": []}" << "none";
        QTest::newRow("one file only") << "{\"files\": [{\"name\": \"Notes\", \"url\": \"http://x.test/n.pdf\", \"type\": \"pdf\"}]}" << "CF";
        QTest::newRow("one link only") << "{\"links\": [{\"label\": \"Guide\", \"url\": \"https://x.test\"}]}" << "CL";
        // A title or map made only of blanks still counts as content, unlike an empty one.
        QTest::newRow("a title of blanks is content") << "{\"title\": \"   \"}" << "CT";
        QTest::newRow("a map of blanks is content") << "{\"map\": \"   \"}" << "CM";
        QTest::newRow("every section")
            << "{\"title\": \"Pack\", \"description\": \"<p>x</p>\", \"map\": \"46.3, 10.4\", \"links\": [{\"label\": \"a\", \"url\": \"https://x.test\"}], \"files\": [{\"name\": \"f\"}]}"
            << "CTDMLF";
        // Sections are decided one by one: an empty title drops only T, and the description still
        // shows.
        QTest::newRow("empty title, description kept") << "{\"title\": \"\", \"description\": \"d\"}" << "CD";
    }

    void whichSectionsShow()
    {
        QFETCH(QString, content);
        QFETCH(QString, shown);
        // The row's text goes through contentOf and present, and the resulting view is reduced to
        // its section letters for the comparison.
        QCOMPARE(sections(private_content::present(contentOf(content.toUtf8().constData()))), shown);
    }

    void tourCard()
    {
        // The tour card comes from the booking part of the reply, not from private_content.
        PrivateContentView view = private_content::present(contentOf("{\"title\": \"x\"}"));
        QCOMPARE(view.tourTitle, QStringLiteral("Dolomites Crossing"));
        QCOMPARE(view.bookingText, QStringLiteral("Booking: QF-2026-000001"));
        QVERIFY(view.hasTourImage);
        QCOMPARE(view.tourImageUrl, QStringLiteral("http://127.0.0.1:1/media/tours/19.png"));
        QCOMPARE(view.title, QStringLiteral("x"));

        // A reply with neither booking_number nor tour gives no image, and the booking text keeps
        // its "Booking: " prefix with nothing after it.
        const PrivateTourContentModel bare = PrivateTourContentModel::fromJson(ordered_json::parse("{\"private_content\": {\"map\": \"m\"}}"));
        view = private_content::present(bare);
        QVERIFY(!view.hasTourImage);
        QCOMPARE(view.bookingText, QStringLiteral("Booking: "));
    }

    // Every text the page shows in a line or a few reaches it shortened, however long the server
    // sent it; the addresses behind a link, a file and the map button stay whole.
    void textsInALineAreShortened_data()
    {
        QTest::addColumn<QString>("part"); // which text of the reply is long
        QTest::addColumn<int>("length");
        // 5 << 20 is 5 242 880 characters; the kMaxLength + 1 rows check the first length that
        // must be shortened.
        QTest::newRow("tour title, 5 MB") << "tourTitle" << (5 << 20);
        QTest::newRow("tour title, one past the bound") << "tourTitle" << int(display_text::kMaxLength + 1);
        QTest::newRow("booking number") << "bookingNumber" << 50000;
        QTest::newRow("private title, 5 MB") << "title" << (5 << 20);
        QTest::newRow("private title, one past the bound") << "title" << int(display_text::kMaxLength + 1);
        QTest::newRow("map coordinates") << "map" << 100000;
        QTest::newRow("map link") << "mapLink" << 100000;
        QTest::newRow("link label") << "linkLabel" << (1 << 20);
        QTest::newRow("file name") << "fileName" << (1 << 20);
        QTest::newRow("file type") << "fileType" << (1 << 20);
    }

    void textsInALineAreShortened()
    {
        QFETCH(QString, part);
        QFETCH(int, length);
        QString text;
        // The long text is built by repeating a word, then cut to exactly length characters.
        text.reserve(length);
        while (text.size() < length)
            text += QStringLiteral("Dolomites ");
        text.truncate(length);
        // The expected value comes from display_text::shortened itself: kMaxLength characters
        // followed by an ellipsis, kMaxLength + 1 in all.
        const QString expected = display_text::shortened(text);
        QCOMPARE(expected.size(), display_text::kMaxLength + 1);
        QVERIFY(expected.endsWith(QChar(0x2026)));

        const std::string raw = text.toStdString();
        // A baseline reply in which every field that gets shortened has a short value; only the
        // field that part names is replaced below.
        ordered_json data = {{"booking_number", "QF-2026-000001"},
                             {"tour", {{"id", 19}, {"title", "Dolomites Crossing"}}},
                             {"private_content",
                              {{"title", "Pack"},
                               {"map", "46.3, 10.4"},
                               {"links", ordered_json::array({{{"label", "Guide"}, {"url", "https://x.test/g"}}})},
                               {"files", ordered_json::array({{{"name", "Notes"}, {"url", "https://x.test/n"}, {"type", "pdf"}, {"size", 2048}}})}}}};
        // For the mapLink row, the map is an https address longer than the bound. It is shown
        // shortened but kept whole as the address.
        const std::string longLink = "https://x.test/" + raw;
        if (part == QLatin1String("tourTitle"))
            data["tour"]["title"] = raw;
        else if (part == QLatin1String("bookingNumber"))
            data["booking_number"] = raw;
        else if (part == QLatin1String("title"))
            data["private_content"]["title"] = raw;
        else if (part == QLatin1String("map"))
            data["private_content"]["map"] = raw;
        else if (part == QLatin1String("mapLink"))
            data["private_content"]["map"] = longLink;
        else if (part == QLatin1String("linkLabel"))
            data["private_content"]["links"][0]["label"] = raw;
        else if (part == QLatin1String("fileName"))
            data["private_content"]["files"][0]["name"] = raw;
        else if (part == QLatin1String("fileType"))
            data["private_content"]["files"][0]["type"] = raw;
        const PrivateContentView view = private_content::present(PrivateTourContentModel::fromJson(data));

        // Every field except the long one must come through unchanged, so each comparison picks
        // either the shortened text or the baseline value according to part.
        const QString tourTitle = part == QLatin1String("tourTitle") ? expected : QStringLiteral("Dolomites Crossing");
        QCOMPARE(view.tourTitle, tourTitle);
        const QString number = part == QLatin1String("bookingNumber") ? expected : QStringLiteral("QF-2026-000001");
        QCOMPARE(view.bookingText, QStringLiteral("Booking: ") + number);
        QCOMPARE(view.title, part == QLatin1String("title") ? expected : QStringLiteral("Pack"));
        if (part == QLatin1String("mapLink")) {
            // The address is only trimmed, never shortened, because it is what the map button
            // opens.
            const QString link = QString::fromStdString(longLink).trimmed();
            QVERIFY(view.mapIsLink);
            QCOMPARE(view.mapText, display_text::shortened(link));
            QCOMPARE(view.mapAddress, link);
        } else {
            // The map text is trimmed first.
            const QString map = part == QLatin1String("map") ? text.trimmed() : QStringLiteral("46.3, 10.4");
            QCOMPARE(view.mapText, display_text::shortened(map));
            QCOMPARE(view.mapAddress, map);
        }
        QCOMPARE(view.links.value(0).label, part == QLatin1String("linkLabel") ? expected : QStringLiteral("Guide"));
        // Link and file URLs stay whole even when their labels and names are shortened.
        QCOMPARE(view.links.value(0).url, QStringLiteral("https://x.test/g"));
        QCOMPARE(view.files.value(0).name, part == QLatin1String("fileName") ? expected : QStringLiteral("Notes"));
        // A type the table does not know is shown in capitals.
        QCOMPARE(view.files.value(0).detailText, part == QLatin1String("fileType")
                     ? display_text::shortened(text.toUpper()) + QStringLiteral(" \u2022 2.0 KB")
                     : QStringLiteral("PDF Document \u2022 2.0 KB"));
        QCOMPARE(view.files.value(0).url, QStringLiteral("https://x.test/n"));
    }

    // The map button opens the whole map address, not the shortened text the box shows.
    void theMapButtonOpensTheWholeAddress()
    {
        // Puts a UrlOpener over the recording channel in the locator so that openMap reaches it;
        // the locator is reset before and after so no other test sees this registration.
        RecordingOpener channel;
        getIt.reset();
        getIt.registerLazySingleton<UrlOpener>([&channel] { return std::make_shared<UrlOpener>(&channel.messenger); });
        // A 3000-character query, far past the display bound, so the shown text and the opened
        // address differ.
        const QString address = QStringLiteral("https://www.openstreetmap.org/?q=") + QString(3000, QLatin1Char('a'));
        // Blanks are added around the address to show they are trimmed both for display and for
        // opening.
        ordered_json content = {{"map", "  " + address.toStdString() + " "}};
        PrivateContentPageState page;
        page.setContent(QVariant::fromValue(contentOf(content.dump().c_str())));
        QCOMPARE(page.mapText(), display_text::shortened(address));
        page.openMap();
        // Expects canOpen and then open with externalApplication, both with the full trimmed
        // address. QTRY polls because the calls run in coroutines after openMap returns.
        QTRY_COMPARE(channel.calls, (QStringList{QStringLiteral("canOpen ") + address,
                                                 QStringLiteral("open ") + address + QStringLiteral(" externalApplication")}));
        getIt.reset();
    }

    // Rows give the map text, whether it becomes a link, and the trimmed text shown.
    void mapForm_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("isLink");
        QTest::addColumn<QString>("text");
        QTest::newRow("https with blanks around")
            << "  https://www.openstreetmap.org/?mlat=46.4983&mlon=11.3548  " << true
            << "https://www.openstreetmap.org/?mlat=46.4983&mlon=11.3548";
        QTest::newRow("http") << "http://maps.example/x" << true << "http://maps.example/x";
        QTest::newRow("HTTPS in capitals is text") << "HTTPS://maps.example/x" << false << "HTTPS://maps.example/x";
        QTest::newRow("Http mixed case is text") << "Http://maps.example/x" << false << "Http://maps.example/x";
        QTest::newRow("coordinates") << "46.3436, 10.4856" << false << "46.3436, 10.4856";
        QTest::newRow("geo link is text") << "geo:46.3,10.4" << false << "geo:46.3,10.4";
        // Blanks only trim to an empty text, which is not a link.
        QTest::newRow("blanks only") << "   \t " << false << "";
        QTest::newRow("newline before the link") << "\nhttps://x.test\n" << true << "https://x.test";
        // The prefix alone is enough for the link form; nothing after it is checked here.
        QTest::newRow("bare prefix") << "https://" << true << "https://";
    }

    void mapForm()
    {
        QFETCH(QString, map);
        QFETCH(bool, isLink);
        QFETCH(QString, text);
        const private_content::MapForm form = private_content::mapForm(map);
        QCOMPARE(form.isLink, isLink);
        QCOMPARE(form.text, text);
    }

    // Rows give the file's type, its size as JSON text, and the badge colour, icon name and detail
    // line expected.
    void fileRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("size"); // JSON, "null" for none
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("detail");
        // The type is matched regardless of case: PDF and pdf, GPX and gpx, and jpg, Jpeg and png
        // share a badge. A null size shows "Unknown size".
        QTest::newRow("PDF of 2048") << "PDF" << "2048" << private_content::kPdf << "picture_as_pdf" << "PDF Document \u2022 2.0 KB";
        QTest::newRow("pdf without size") << "pdf" << "null" << private_content::kPdf << "picture_as_pdf" << "PDF Document \u2022 Unknown size";
        // Sizes under 1024 show in bytes. From 1024 on they are divided by 1024 per step and shown
        // with one decimal: 1536 gives 1.5 KB, 1048576 gives 1.0 MB and 5767168 gives 5.5 MB,
        // while 1023 stays 1023 B.
        QTest::newRow("gpx") << "gpx" << "512" << private_content::kGpx << "route" << "GPS Track \u2022 512 B";
        QTest::newRow("GPX") << "GPX" << "1048576" << private_content::kGpx << "route" << "GPS Track \u2022 1.0 MB";
        QTest::newRow("jpg") << "jpg" << "1536" << private_content::kImage << "image" << "Image \u2022 1.5 KB";
        QTest::newRow("Jpeg") << "Jpeg" << "0" << private_content::kImage << "image" << "Image \u2022 0 B";
        QTest::newRow("png") << "png" << "null" << private_content::kImage << "image" << "Image \u2022 Unknown size";
        QTest::newRow("zip") << "zip" << "5767168" << private_content::kArchive << "folder_zip" << "Archive \u2022 5.5 MB";
        // An unknown type is shown in capitals with the generic badge; an empty type leaves
        // nothing before the bullet.
        QTest::newRow("mp4") << "mp4" << "1023" << private_content::kOtherFile << "insert_drive_file" << "MP4 \u2022 1023 B";
        QTest::newRow("empty type") << "" << "null" << private_content::kOtherFile << "insert_drive_file" << " \u2022 Unknown size";
    }

    void fileRows()
    {
        QFETCH(QString, type);
        QFETCH(QString, size);
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        QFETCH(QString, detail);
        ordered_json file = {{"name", "Ride notes"}, {"url", "http://x.test/f"}, {"type", type.toStdString()}};
        // The size is parsed as JSON, so "null" becomes a JSON null, which is the no-size case.
        file["size"] = ordered_json::parse(size.toStdString());
        ordered_json content = {{"files", ordered_json::array({file})}};
        const PrivateContentView view = private_content::present(contentOf(content.dump().c_str()));
        QCOMPARE(view.files.size(), 1);
        QCOMPARE(view.files[0].name, QStringLiteral("Ride notes"));
        QCOMPARE(view.files[0].color, color);
        QCOMPARE(view.files[0].icon, icon);
        QCOMPARE(view.files[0].detailText, detail);
        QCOMPARE(view.files[0].url, QStringLiteral("http://x.test/f"));
    }

    void fileColours()
    {
        // Pins each badge colour to fixed RGB components, so any change to the palette fails here.
        QCOMPARE(private_content::kPdf, QColor(0xF4, 0x43, 0x36));
        QCOMPARE(private_content::kGpx, QColor(0x4C, 0xAF, 0x50));
        QCOMPARE(private_content::kImage, QColor(0x21, 0x96, 0xF3));
        QCOMPARE(private_content::kArchive, QColor(0xFF, 0x98, 0x00));
        QCOMPARE(private_content::kOtherFile, QColor(0x9E, 0x9E, 0x9E));
    }

    void listsKeepTheServersOrderAndEmptyEntries()
    {
        // An empty object in the middle stays as an empty row in its place rather than being
        // dropped, and the server's order is not sorted.
        const PrivateContentView view = private_content::present(contentOf(
            "{\"links\": [{\"label\": \"b\", \"url\": \"https://b.test\"}, {}, {\"label\": \"a\", \"url\": \"https://a.test\"}]}"));
        QCOMPARE(view.links.size(), 3);
        QCOMPARE(view.links[0], (PrivateLinkRow{QStringLiteral("b"), QStringLiteral("https://b.test")}));
        QCOMPARE(view.links[1], (PrivateLinkRow{}));
        QCOMPARE(view.links[2].label, QStringLiteral("a"));
    }

    void theDescriptionIsCleaned()
    {
        // Cleaning keeps the paragraph and its text but removes the image, and removes the script
        // element together with its content.
        const PrivateContentView view = private_content::present(
            contentOf("{\"description\": \"<p>Hi<img src=\\\"http://127.0.0.1:1/a.png\\\"><script>x()</script></p>\"}"));
        QVERIFY(view.showsDescription);
        QCOMPARE(view.descriptionHtml, QStringLiteral("<p>Hi</p>"));
    }

    // What a link row or the map button, and what a file row, may open.
    void urlRule_data()
    {
        // Rows give an address, whether a link row or the map button may open it, and whether a
        // file row may.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("file");
        QTest::newRow("https") << "https://www.quillfen.com/guides/x" << true << true;
        QTest::newRow("http to the stand-in") << "http://127.0.0.1:8080/api/v1/media/private/a.pdf" << true << true;
        QTest::newRow("HTTPS in capitals") << "HTTPS://www.quillfen.com" << true << true;
        // mailto and tel are allowed as links but not as files; files need http or https.
        QTest::newRow("mailto") << "mailto:rides@quillfen.com" << true << false;
        QTest::newRow("tel") << "tel:+390471000000" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("blanks") << "   " << false << false;
        // Relative paths, a missing scheme, and the file, javascript, data and ftp schemes are
        // refused for both.
        QTest::newRow("relative path") << "/media/private/a.pdf" << false << false;
        QTest::newRow("no scheme") << "www.quillfen.com" << false << false;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false << false;
        QTest::newRow("ftp") << "ftp://files.example/a.pdf" << false << false;
        // Also refused: http with no host, mailto with nothing after it, and text that does not
        // parse as a URI.
        QTest::newRow("http without host") << "http:///a.pdf" << false << false;
        QTest::newRow("empty mailto") << "mailto:" << false << false;
        QTest::newRow("not a URI") << "http://exa mple.com:99999999/" << false << false;
    }

    void urlRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, link);
        QFETCH(bool, file);
        // Only whether a target exists is compared, not its value.
        QCOMPARE(private_content::linkTarget(url).has_value(), link);
        QCOMPARE(private_content::fileTarget(url).has_value(), file);
    }

    // Asked first, opened in the desktop's application only on a yes.
    void openingAsksFirst()
    {
        RecordingOpener channel;
        getIt.reset();
        getIt.registerLazySingleton<UrlOpener>([&channel] { return std::make_shared<UrlOpener>(&channel.messenger); });
        PrivateContentPageState page;

        // With canOpen answering no, only the check is recorded and no open follows.
        channel.canOpen = false;
        page.launchUrl(QStringLiteral("https://www.quillfen.com/guides/x"));
        QTRY_COMPARE(channel.calls, QStringList{QStringLiteral("canOpen https://www.quillfen.com/guides/x")});

        channel.canOpen = true;
        page.launchUrl(QStringLiteral("https://www.quillfen.com/guides/y"));
        // The record keeps growing across both launches, so the expected list still begins with
        // the first refused check.
        QTRY_COMPARE(channel.calls, (QStringList{QStringLiteral("canOpen https://www.quillfen.com/guides/x"),
                                                 QStringLiteral("canOpen https://www.quillfen.com/guides/y"),
                                                 QStringLiteral("open https://www.quillfen.com/guides/y externalApplication")}));
        getIt.reset();
    }

    // The page's two actions, through the app's opener in the locator.
    void thePageOpensOnlySafeAddresses()
    {
        RecordingOpener channel;
        getIt.reset();
        getIt.registerLazySingleton<UrlOpener>([&channel] { return std::make_shared<UrlOpener>(&channel.messenger); });
        PrivateContentPageState page;

        // Refused addresses must not reach the channel at all. Of these six calls only the tel
        // link passes, giving exactly two recorded calls.
        page.launchUrl(QStringLiteral("file:///etc/passwd"));
        page.launchUrl(QStringLiteral("javascript:alert(1)"));
        page.launchUrl(QString());
        page.downloadFile(QStringLiteral("mailto:rides@quillfen.com"));
        page.downloadFile(QStringLiteral("/media/private/a.pdf"));
        page.launchUrl(QStringLiteral("tel:+390471000000"));
        // Waiting for those two calls before the next download keeps the recorded order fixed.
        QTRY_COMPARE(channel.calls.size(), 2);
        // An http file address passes the file rule and goes through the same ask-then-open
        // sequence.
        page.downloadFile(QStringLiteral("http://127.0.0.1:8080/api/v1/media/private/a.pdf"));
        QTRY_COMPARE(channel.calls, (QStringList{
            QStringLiteral("canOpen tel:+390471000000"),
            QStringLiteral("open tel:+390471000000 externalApplication"),
            QStringLiteral("canOpen http://127.0.0.1:8080/api/v1/media/private/a.pdf"),
            QStringLiteral("open http://127.0.0.1:8080/api/v1/media/private/a.pdf externalApplication"),
        }));
        getIt.reset();
    }

    void thePageStateReadsItsContent()
    {
        PrivateContentPageState page;
        QSignalSpy changed(&page, &PrivateContentPageState::changed);
        QVERIFY(!page.hasContent());
        page.setContent(QVariant::fromValue(contentOf(
            "{\"title\": \"Pack\", \"map\": \" https://x.test \", \"links\": [{\"label\": \"a\", \"url\": \"https://a.test\"}], \"files\": [{\"name\": \"f\", \"url\": \"http://x.test/f.gpx\", \"type\": \"gpx\", \"size\": 2048}]}")));
        // One setContent emits changed exactly once.
        QCOMPARE(changed.size(), 1);
        QVERIFY(page.hasContent());
        QVERIFY(page.showsTitle());
        QVERIFY(page.mapIsLink());
        QCOMPARE(page.mapText(), QStringLiteral("https://x.test"));
        // The getters used by QML give rows as QVariantMap with fields by name, and the file
        // colour is stored as a QColor inside the map.
        QCOMPARE(page.links(), (QVariantList{QVariantMap{{"label", "a"}, {"url", "https://a.test"}}}));
        const QVariantMap file = page.files().value(0).toMap();
        QCOMPARE(file.value("detailText").toString(), QStringLiteral("GPS Track \u2022 2.0 KB"));
        QCOMPARE(file.value("icon").toString(), QStringLiteral("route"));
        QCOMPARE(file.value("color").value<QColor>(), private_content::kGpx);

        // Anything but content shows "No Private Content".
        page.setContent(QVariant(42));
        QVERIFY(!page.hasContent());
    }
};

QTEST_GUILESS_MAIN(TestPrivateContentPage)
#include "tst_private_content_page.moc"
