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
    // std::from_chars takes an optional '-' and digits only: no blank, no '+', nothing else. A
    // character outside Latin-1 becomes '?' here, which it refuses as well.
    const QByteArray latin1 = text.toLatin1();
    const char *first = latin1.constData();
    const char *last = first + latin1.size();
    qint64 id = 0;
    const auto [end, error] = std::from_chars(first, last, id, 10);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return id;
}

} // namespace record_id
