#include "core/format/iso_date_time.h"

#include <QRegularExpression>

namespace iso_date_time {

std::optional<QDateTime> parse(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        "([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"                                  // the day
        "(?:[ T](\\d\\d):?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?"               // the time
        "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?")));                     // Z or an offset
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;

    QTime time(0, 0);
    if (match.hasCaptured(4)) {
        // The fraction is cut to the millisecond, never rounded: 23:59:59.9996 stays on its day.
        const int milliseconds =
            match.hasCaptured(7) ? match.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
        time = QTime(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.hasCaptured(6) ? match.captured(6).toInt() : 0, milliseconds);
        if (!time.isValid())
            return std::nullopt;
    }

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
        }
    } else if (!match.hasCaptured(4)) {
        // A date alone is that calendar day, also where the clock jumps over midnight.
        result = date.startOfDay(Qt::LocalTime);
    } else {
        result = QDateTime(date, time, Qt::LocalTime);
        // A wall-clock time the clock jumps over (a change to summer time) is read with the
        // offset the day started with, so it lands just after the jump, on the same day.
        if (!result.isValid())
            result = date.startOfDay(Qt::LocalTime).addMSecs(QTime(0, 0).msecsTo(time));
    }
    if (!result.isValid())
        return std::nullopt;
    return result;
}

QString format(const QDateTime &value)
{
    if (value.timeSpec() == Qt::UTC)
        return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
    return value.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace iso_date_time
