// Server texts that cards, chips, badges and headers show in a line or two reach QML shortened:
// the shortening itself (whole characters only, an ellipsis), and every place that hands such a
// text to QML, fed a title of megabytes.
#include "core/format/display_text.h"
#include "features/bookings/presentation/models/booking_list_model.h"
#include "features/tours/data/models/tour_model.h"
#include "features/tours/presentation/details/tour_details_content.h"
#include "features/tours/presentation/details/tour_quick_facts.h"
#include "features/tours/presentation/models/tour_list_model.h"

#include <QTest>

#include <functional>

using display_text::kMaxLength;

namespace {

const QChar kEllipsis(0x2026);

QString repeated(const QString &piece, qsizetype length)
{
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length)
        text += piece;
    return text;
}

// A text of the given length in UTF-16 code units: 'a's, then `tail`.
QString endingWith(const QString &tail, qsizetype aCount)
{
    return QString(aCount, QLatin1Char('a')) + tail;
}

// What each place hands to QML for a tour or booking whose text under test is `text`.
using Place = std::function<QString(const QString &text)>;

const QHash<QString, Place> &places()
{
    static const QHash<QString, Place> table{
        {"tour card title", [](const QString &text) {
             TourEntity tour;
             tour.title = text;
             TourListModel model;
             model.reset({tour});
             return model.data(model.index(0), TourListModel::TitleRole).toString();
         }},
        {"tour card category chip", [](const QString &text) {
             TourEntity tour;
             tour.category = CategoryEntity{1, text, QStringLiteral("c")};
             TourListModel model;
             model.reset({tour});
             return model.data(model.index(0), TourListModel::CategoryNameRole).toString();
         }},
        {"tour card difficulty chip", [](const QString &text) {
             TourEntity tour;
             tour.difficultyLevel = text;
             TourListModel model;
             model.reset({tour});
             return model.data(model.index(0), TourListModel::DifficultyTextRole).toString();
         }},
        {"booking card title", [](const QString &text) {
             BookingEntity booking;
             booking.tourTitle = text;
             BookingListModel model;
             model.reset({booking});
             return model.data(model.index(0), BookingListModel::TitleRole).toString();
         }},
        {"booking card reference", [](const QString &text) {
             BookingEntity booking;
             booking.bookingReference = text;
             BookingListModel model;
             model.reset({booking});
             return model.data(model.index(0), BookingListModel::ReferenceTextRole).toString();
         }},
        {"booking card status badge", [](const QString &text) {
             BookingEntity booking;
             booking.status = text;
             BookingListModel model;
             model.reset({booking});
             return model.data(model.index(0), BookingListModel::StatusLabelRole).toString();
         }},
        {"booking card package tag", [](const QString &text) {
             BookingEntity booking;
             booking.packageType = text;
             BookingListModel model;
             model.reset({booking});
             return model.data(model.index(0), BookingListModel::PackageTextRole).toString();
         }},
        {"details header title", [](const QString &text) {
             TourDetailEntity tour;
             tour.title = text;
             return tourDetailsContent(tour).title;
         }},
        {"details difficulty chip", [](const QString &text) {
             TourEntity tour;
             tour.difficultyLevel = text;
             return quickFactChips(tour).value(1).text;
         }},
    };
    return table;
}

} // namespace

class TestDisplayText : public QObject {
    Q_OBJECT

private slots:
    void shortened_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        const QString smile = QStringLiteral("\U0001F600");  // one surrogate pair
        const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7"); // two pairs, one character
        const QString tremolo = QStringLiteral("\U0001D167"); // a combining mark beyond 16 bits
        QTest::newRow("empty") << "" << "";
        QTest::newRow("short") << "Gavia Pass Classic" << "Gavia Pass Classic";
        QTest::newRow("exactly the bound") << endingWith("", kMaxLength) << endingWith("", kMaxLength);
        QTest::newRow("one beyond the bound") << endingWith("b", kMaxLength) << endingWith(kEllipsis, kMaxLength);
        QTest::newRow("pair across the bound") << endingWith(smile + "b", kMaxLength - 1)
                                               << endingWith(kEllipsis, kMaxLength - 1);
        QTest::newRow("pair ending at the bound") << endingWith(smile + "b", kMaxLength - 2)
                                                  << endingWith(smile + kEllipsis, kMaxLength - 2);
        QTest::newRow("combining accent across the bound") << endingWith("e\u0301x", kMaxLength - 1)
                                                           << endingWith(kEllipsis, kMaxLength - 1);
        QTest::newRow("flag across the bound") << endingWith(flag + "x", kMaxLength - 2)
                                               << endingWith(kEllipsis, kMaxLength - 2);
        // Regional indicators pair up from the start of their run: the third one, across the
        // bound, starts a character of its own.
        QTest::newRow("indicators pair from the start of their run")
            << endingWith(QStringLiteral("\U0001F1EB") + flag + "x", kMaxLength - 4)
            << endingWith(QStringLiteral("\U0001F1EB\U0001F1EB") + kEllipsis, kMaxLength - 4);
        // A single character longer than the bound is cut at the bound, still between two
        // whole code points.
        QTest::newRow("one huge cluster") << "a" + QString(3000, QChar(0x0301))
                                          << "a" + QString(kMaxLength - 1, QChar(0x0301)) + kEllipsis;
        QTest::newRow("one huge cluster of pairs") << "a" + repeated(tremolo, 3000)
                                                   << "a" + repeated(tremolo, kMaxLength - 2) + kEllipsis;
    }

    void shortened()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString result = display_text::shortened(text);
        QCOMPARE(result, expected);
        QVERIFY(result.size() <= kMaxLength + 1);
        // Never half of a surrogate pair, at either end of the cut.
        QVERIFY(result.isEmpty() || !result.back().isHighSurrogate());
        if (result.endsWith(kEllipsis) && result.size() > 1)
            QVERIFY(!result.at(result.size() - 2).isHighSurrogate());
    }

    // Shortening the UTF-8 text as it came gives what shortening the whole decoded text gives,
    // however the characters fall around the part that is decoded.
    void shortenedFromUtf8_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        const QByteArray smile("\xF0\x9F\x98\x80"); // four bytes, a surrogate pair
        const QByteArray eAcute("\xC3\xA9");          // two bytes
        const QByteArray euro("\xE2\x82\xAC");        // three bytes
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short") << QByteArray("Gavia Pass Classic");
        QTest::newRow("at the bound") << QByteArray(kMaxLength, 'a');
        QTest::newRow("one beyond the bound") << QByteArray(kMaxLength + 1, 'a');
        QTest::newRow("5 MB of ASCII") << QByteArray(5 << 20, 'a');
        QTest::newRow("5 MB of pairs") << smile.repeated((5 << 20) / 4);
        QTest::newRow("5 MB of two-byte letters") << eAcute.repeated((5 << 20) / 2);
        QTest::newRow("5 MB of three-byte signs") << euro.repeated((5 << 20) / 3);
        for (int shift = 0; shift < 4; ++shift) {
            QTest::addRow("pairs from %d bytes in", shift) << QByteArray(shift, 'a') + smile.repeated(3 * kMaxLength);
            QTest::addRow("signs from %d bytes in", shift) << QByteArray(shift, 'a') + euro.repeated(3 * kMaxLength);
        }
        QTest::newRow("accents across any cut") << (QByteArray("e") + QByteArray("\xCC\x81")).repeated(3 * kMaxLength);
        QTest::newRow("invalid bytes") << QByteArray("\xFF\xFE\x80\x80\x80\x80").repeated(3 * kMaxLength);
        QTest::newRow("a lead byte without its end") << QByteArray(4 * (kMaxLength + 2) - 1, 'a') + "\xF0\x9F" + QByteArray(10, 'b');
    }

    void shortenedFromUtf8()
    {
        QFETCH(QByteArray, utf8);
        QCOMPARE(display_text::shortenedFromUtf8(utf8.constData(), utf8.size()),
                 display_text::shortened(QString::fromUtf8(utf8)));
    }

    // Each place that shows a server text in a line or two gets at most the bound and an
    // ellipsis of a title of 5 MB, and the text unchanged when it is short.
    void placesGetTheTextShortened_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("prefix");  // what the place puts before the text
        QTest::addColumn<bool>("capitals");   // the place shows the text in capitals
        QTest::newRow("tour card title") << "tour card title" << "" << false;
        QTest::newRow("tour card category chip") << "tour card category chip" << "" << false;
        QTest::newRow("tour card difficulty chip") << "tour card difficulty chip" << "" << false;
        QTest::newRow("booking card title") << "booking card title" << "" << false;
        QTest::newRow("booking card reference") << "booking card reference" << "Ref: " << false;
        QTest::newRow("booking card status badge") << "booking card status badge" << "" << true;
        QTest::newRow("booking card package tag") << "booking card package tag" << "" << true;
        QTest::newRow("details header title") << "details header title" << "" << false;
        QTest::newRow("details difficulty chip") << "details difficulty chip" << "" << false;
    }

    void placesGetTheTextShortened()
    {
        QFETCH(QString, place);
        QFETCH(QString, prefix);
        QFETCH(bool, capitals);
        const Place shown = places().value(place);
        QVERIFY(shown);
        auto expected = [&](const QString &text) { return prefix + (capitals ? text.toUpper() : text); };

        static const QString huge = repeated(QStringLiteral("Passo dello Stelvio \u00e9 "), 5 * 1024 * 1024);
        const QString result = shown(huge);
        QCOMPARE(result.size(), prefix.size() + kMaxLength + 1);
        QCOMPARE(result, expected(huge.left(kMaxLength) + kEllipsis));

        const QString usual = QStringLiteral("Gavia Pass Classic");
        QCOMPARE(shown(usual), expected(usual));
    }
};

QTEST_GUILESS_MAIN(TestDisplayText)
#include "tst_display_text.moc"
