#include "core/format/iso_date_time.h"

#include <QRegularExpression>

#include <cstdlib>

IsoDateTime IsoDateTime::day(const QDate &day)
{
    IsoDateTime value;
    value.m_day = day;
    return value;
}

IsoDateTime IsoDateTime::instant(const QDateTime &instant)
{
    IsoDateTime value;
    value.m_instant = instant;
    return value;
}

namespace iso_date_time {

namespace {

// The widest year read and written: seven digits. An offset of up to a day moves a UTC instant
// into the next or the previous year (999999-12-31T23:59-23:59 is 1000000-01-01 in UTC) and the
// writer writes the UTC year, so an instant whose UTC year needs more digits than the reader takes
// is refused: whatever is read is written back as text that reads back to it.
constexpr int kLastYear = 9'999'999;

} // namespace

std::optional<IsoDateTime> parse(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "([+-]?\\d{4,7})-?(\\d\\d)-?(\\d\\d)"                                  // the day
        "(?:[ Tt](\\d\\d):?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?"               // the time
        "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?")));                     // Z or an offset
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    // A date alone is that calendar day, whatever the local clock did on it.
    if (!match.hasCaptured(4))
        return IsoDateTime::day(date);

    // The fraction is cut to the millisecond, never rounded: 23:59:59.9996 stays on its day.
    const int milliseconds =
        match.hasCaptured(7) ? match.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
    // A leap second (":60", the one a minute gains now and then) is the last second before it.
    int seconds = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
    if (seconds == 60)
        seconds = 59;
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), seconds, milliseconds);
    if (!time.isValid())
        return std::nullopt;

    QDateTime result;
    if (match.hasCaptured(8)) {
        result = QDateTime(date, time, Qt::UTC);
        if (match.hasCaptured(9)) {
            const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
            const int hours = match.captured(10).toInt();
            const int minutes = match.hasCaptured(11) ? match.captured(11).toInt() : 0;
            if (hours > 23 || minutes > 59)
                return std::nullopt;
            result = result.addSecs(-sign * (hours * 3600 + minutes * 60));
            if (std::abs(result.date().year()) > kLastYear)
                return std::nullopt;
        }
    } else {
        result = QDateTime(date, time, Qt::LocalTime);
        if (!result.isValid()) {
            // A wall-clock time the clock jumps over (a change to summer time) is read with the
            // offset the day started with, so it lands just after the jump, on the same day.
            const QDateTime dayStart = date.startOfDay(Qt::LocalTime);
            // On a day the clock skipped entirely there is no such moment: the day is what was
            // meant.
            if (!dayStart.isValid())
                return IsoDateTime::day(date);
            result = dayStart.addMSecs(QTime(0, 0).msecsTo(time));
        }
    }
    if (!result.isValid())
        return std::nullopt;
    return IsoDateTime::instant(result);
}

QString format(const IsoDateTime &value)
{
    // A calendar day is written as the first moment of that day on the local clock, in the one
    // form the writer has; it reads back as the same day.
    if (value.isDay())
        return value.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1String("T00:00:00.000");
    const QDateTime instant = value.dateTime();
    if (instant.timeSpec() == Qt::UTC)
        return instant.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
    return instant.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace iso_date_time
