#include "core/format/html_named_references.h"

#include <algorithm>
#include <cstring>

namespace html_named_references {

namespace {

constexpr int kLongestName = 32;

bool isAsciiAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// The first entry not before `name` (a name of `length` characters, not terminated).
const Entry *lowerBound(const char *name, qsizetype length)
{
    return std::lower_bound(kEntries, kEntries + kEntryCount, name, [length](const Entry &e, const char *n) {
        return std::strncmp(e.name, n, size_t(length)) < 0;
    });
}

} // namespace

Match longestMatch(QStringView text)
{
    // Names are ASCII letters and digits, perhaps followed by ';': only such a run can match,
    // and a longer name than the table's longest never does.
    char name[kLongestName + 2];
    qsizetype length = 0;
    while (length < text.size() && length < kLongestName && isAsciiAlphanumeric(text[length])) {
        name[length] = char(text[length].unicode());
        ++length;
    }
    if (length < text.size() && text[length] == QLatin1Char(';'))
        name[length++] = ';';
    // Grows the name one character at a time while some entry starts with it, keeping the
    // longest that is an entry.
    Match match;
    const Entry *end = kEntries + kEntryCount;
    for (qsizetype l = 1; l <= length; ++l) {
        const Entry *at = lowerBound(name, l);
        if (at == end || std::strncmp(at->name, name, size_t(l)) != 0)
            break;
        if (at->name[l] == '\0')
            match = {l, at->first, at->second, name[l - 1] == ';'};
    }
    return match;
}

} // namespace html_named_references

