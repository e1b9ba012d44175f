#include "core/format/record_id.h"

#include <charconv>
#include <system_error>

namespace record_id {

QString text(qint64 id)
{
    return QString::number(id);
}

std::optional<qint64> parse(QStringView text)
{
    // Only ASCII digits and a leading '-' are wanted, so the text's Latin-1 form is enough; a
    // character outside Latin-1 becomes '?', which is refused below.
    const QByteArray latin1 = text.toLatin1();
    const char *first = latin1.constData();
    const char *last = first + latin1.size();
    if (first == last)
        return std::nullopt;
    const char *digits = *first == '-' ? first + 1 : first;
    if (digits == last)
        return std::nullopt;
    for (const char *c = digits; c != last; ++c) {
        if (*c < '0' || *c > '9')
            return std::nullopt;
    }
    qint64 id = 0;
    const auto [end, error] = std::from_chars(first, last, id, 10);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return id;
}

} // namespace record_id
