#include "core/format/safe_rich_text.h"

#include "core/platform/url_opener.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace safe_rich_text {

namespace {

// Elements written out again, with the attributes each may keep.
const QHash<QString, QStringList> &keptElements()
{
    static const QHash<QString, QStringList> elements = [] {
        const QStringList block{QStringLiteral("align"), QStringLiteral("dir")};
        const QStringList cell{QStringLiteral("align"), QStringLiteral("valign"), QStringLiteral("colspan"),
                               QStringLiteral("rowspan"), QStringLiteral("width")};
        QHash<QString, QStringList> map;
        for (const char *name : {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "center", "address", "pre"})
            map.insert(QString::fromLatin1(name), block);
        for (const char *name : {"span", "b", "strong", "i", "em", "u", "s", "big", "small", "sub", "sup", "code", "tt",
                                 "kbd", "samp", "var", "cite", "dfn", "nobr", "br", "hr", "ul", "li", "dl", "dt", "dd",
                                 "thead", "tbody", "tfoot", "tr"})
            map.insert(QString::fromLatin1(name), {});
        map.insert(QStringLiteral("ol"), {QStringLiteral("type"), QStringLiteral("start")});
        map.insert(QStringLiteral("font"), {QStringLiteral("color"), QStringLiteral("size")});
        map.insert(QStringLiteral("table"), {QStringLiteral("border"), QStringLiteral("cellpadding"),
                                             QStringLiteral("cellspacing"), QStringLiteral("width"), QStringLiteral("align")});
        map.insert(QStringLiteral("td"), cell);
        map.insert(QStringLiteral("th"), cell);
        map.insert(QStringLiteral("a"), {QStringLiteral("href")});
        return map;
    }();
    return elements;
}

// Elements dropped together with everything inside them.
const QSet<QString> &droppedWithContent()
{
    static const QSet<QString> names{
        QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("iframe"),
        QStringLiteral("frameset"), QStringLiteral("object"), QStringLiteral("applet"),
        QStringLiteral("form"), QStringLiteral("select"), QStringLiteral("textarea"), QStringLiteral("button"),
        QStringLiteral("svg"), QStringLiteral("math"), QStringLiteral("template"), QStringLiteral("head"),
        QStringLiteral("title"), QStringLiteral("xmp"), QStringLiteral("noembed"), QStringLiteral("noframes"),
        QStringLiteral("canvas"),
    };
    return names;
}

// Elements whose content is raw text up to their end tag (no tags inside).
bool isRawText(const QString &name)
{
    return name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("textarea")
        || name == QLatin1String("title") || name == QLatin1String("xmp") || name == QLatin1String("iframe")
        || name == QLatin1String("noembed") || name == QLatin1String("noframes");
}

bool isTablePart(const QString &name)
{
    return name == QLatin1String("tr") || name == QLatin1String("td") || name == QLatin1String("th")
        || name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot");
}

bool isList(const QString &name)
{
    return name == QLatin1String("ul") || name == QLatin1String("ol");
}

bool isVoid(const QString &name)
{
    return name == QLatin1String("br") || name == QLatin1String("hr");
}

// Elements that set their content apart from the text around it: when one loses its tag, a
// blank keeps the words on either side apart.
bool separatesText(const QString &name)
{
    static const QSet<QString> names{
        QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("h1"), QStringLiteral("h2"),
        QStringLiteral("h3"), QStringLiteral("h4"),  QStringLiteral("h5"), QStringLiteral("h6"),
        QStringLiteral("blockquote"), QStringLiteral("center"), QStringLiteral("address"), QStringLiteral("pre"),
        QStringLiteral("br"), QStringLiteral("hr"),  QStringLiteral("ul"), QStringLiteral("ol"),
        QStringLiteral("li"), QStringLiteral("dl"),  QStringLiteral("dt"), QStringLiteral("dd"),
        QStringLiteral("table"), QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot"),
        QStringLiteral("tr"), QStringLiteral("td"),  QStringLiteral("th"),
    };
    return names.contains(name);
}

bool isNameStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')
        || c == QLatin1Char(':') || c == QLatin1Char('_');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHtmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

// A column or row span as written out: a whole number from 1 to kMaxSpan, or nothing when the
// value is not one.
std::optional<QString> boundedSpan(const QString &value)
{
    QStringView digits = QStringView(value).trimmed();
    if (digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isAsciiDigit))
        return std::nullopt;
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    const int span = digits.size() > 3 ? kMaxSpan : digits.toInt();
    return QString::number(std::clamp(span, 1, kMaxSpan));
}

// Length of the character reference at `at` ("&amp;", "&#38;", "&#x26;"), or 0 when there is none.
int referenceLength(const QString &text, qsizetype at)
{
    qsizetype i = at + 1;
    if (i < text.size() && text[i] == QLatin1Char('#')) {
        ++i;
        const bool hex = i < text.size() && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'));
        if (hex)
            ++i;
        const qsizetype digits = i;
        while (i < text.size()
               && (isAsciiDigit(text[i]) || (hex && QStringLiteral("abcdefABCDEF").contains(text[i]))))
            ++i;
        if (i == digits || i >= text.size() || text[i] != QLatin1Char(';'))
            return 0;
        return int(i - at + 1);
    }
    const qsizetype start = i;
    while (i < text.size() && (isNameStart(text[i]) || isAsciiDigit(text[i])))
        ++i;
    if (i == start || i >= text.size() || text[i] != QLatin1Char(';') || !isNameStart(text[start]))
        return 0;
    return int(i - at + 1);
}

// Text as it goes out: references kept, every other '&', '<' and '>' escaped.
void appendText(QString &out, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            out += QLatin1String("&lt;");
        } else if (c == QLatin1Char('>')) {
            out += QLatin1String("&gt;");
        } else if (c == QLatin1Char('&')) {
            const int length = referenceLength(text, i);
            if (length > 0) {
                out += QStringView(text).mid(i, length);
                i += length - 1;
            } else {
                out += QLatin1String("&amp;");
            }
        } else {
            out += c;
        }
    }
}

// The character references that could hide a scheme, decoded; anything else stays as written.
QString decodeReferences(const QString &value)
{
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("colon"), QStringLiteral(":")},
        {QStringLiteral("sol"), QStringLiteral("/")},   {QStringLiteral("tab"), QStringLiteral("\t")},
        {QStringLiteral("newline"), QStringLiteral("\n")}, {QStringLiteral("nbsp"), QStringLiteral("\u00a0")},
    };
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const int length = value[i] == QLatin1Char('&') ? referenceLength(value, i) : 0;
        if (length == 0) {
            out += value[i];
            continue;
        }
        const QString body = value.mid(i + 1, length - 2);
        if (body.startsWith(QLatin1Char('#'))) {
            const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
            bool ok = false;
            const uint code = body.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            const char32_t character = code;
            if (ok && code > 0 && code <= 0x10FFFF)
                out += QString::fromUcs4(&character, 1);
        } else if (const auto it = named.find(body.toLower()); it != named.end()) {
            out += *it;
        } else {
            out += value.mid(i, length);
        }
        i += length - 1;
    }
    return out;
}

QString escapeAttribute(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

// A link target kept in the text: a web, mail or phone address; control characters and blanks
// that a browser would skip do not hide another scheme.
std::optional<QString> safeHref(const QString &raw)
{
    QString href = decodeReferences(raw).trimmed();
    QString squeezed;
    for (const QChar c : href)
        if (c.unicode() >= 0x20 && c != QChar(0x7f))
            squeezed += c;
    const QUrl url(squeezed, QUrl::TolerantMode);
    if (squeezed != href || !UrlOpener::isAllowed(url))
        return std::nullopt;
    return href;
}

struct Tag {
    QString name;
    bool closing = false;
    bool selfClosing = false; // written <name ... /> : it has no content and no end tag
    QList<QPair<QString, QString>> attributes;
};

class Cleaner {
public:
    explicit Cleaner(const QString &html) : m_in(html) {}

    QString run()
    {
        while (m_at < m_in.size() && !m_cut) {
            const qsizetype lt = m_in.indexOf(QLatin1Char('<'), m_at);
            const qsizetype end = lt < 0 ? m_in.size() : lt;
            if (end > m_at)
                text(m_in.mid(m_at, end - m_at));
            m_at = end;
            if (lt >= 0)
                markup();
        }
        closeDownTo(0);
        return m_out;
    }

private:
    void text(const QString &text)
    {
        if (!m_skipping.isEmpty() || m_cut)
            return;
        const qsizetype from = m_out.size();
        appendText(m_out, text);
        if (m_out.size() > kMaxLength)
            cut(from);
    }

    // Ends the text at kMaxLength characters (or where the text just added began, if that is
    // later), neither in a character reference nor between the halves of a surrogate pair, with
    // an ellipsis. The rest of the input is not read.
    void cut(qsizetype from)
    {
        qsizetype end = std::max(kMaxLength, from);
        const qsizetype amp = m_out.lastIndexOf(QLatin1Char('&'), end - 1);
        if (amp >= from && amp + referenceLength(m_out, amp) > end)
            end = amp;
        if (end > from && m_out[end - 1].isHighSurrogate())
            --end;
        m_out.truncate(end);
        m_out += QChar(0x2026);
        m_cut = true;
    }

    // At a '<': a comment, a declaration, a tag, or a plain '<'.
    void markup()
    {
        const QStringView rest = QStringView(m_in).mid(m_at);
        if (rest.startsWith(QLatin1String("<!--"))) {
            skipPast(QStringLiteral("-->"), 4);
            return;
        }
        if (rest.startsWith(QLatin1String("<![CDATA["))) {
            skipPast(QStringLiteral("]]>"), 9);
            return;
        }
        if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?"))) {
            skipPast(QStringLiteral(">"), 2);
            return;
        }
        const bool closing = rest.size() > 1 && rest[1] == QLatin1Char('/');
        const qsizetype nameAt = m_at + (closing ? 2 : 1);
        if (nameAt >= m_in.size() || !isNameStart(m_in[nameAt])) {
            text(QStringLiteral("<"));
            ++m_at;
            return;
        }
        std::optional<Tag> tag = readTag(closing, nameAt);
        if (!tag) {
            // A tag that never ends takes the rest of the text with it.
            m_at = m_in.size();
            return;
        }
        element(*tag);
    }

    void skipPast(const QString &terminator, qsizetype from)
    {
        const qsizetype at = m_in.indexOf(terminator, m_at + from);
        m_at = at < 0 ? m_in.size() : at + terminator.size();
    }

    std::optional<Tag> readTag(bool closing, qsizetype i)
    {
        Tag tag;
        tag.closing = closing;
        const qsizetype nameStart = i;
        while (i < m_in.size() && isNameChar(m_in[i]))
            ++i;
        tag.name = m_in.mid(nameStart, i - nameStart).toLower();
        for (;;) {
            bool slash = false;
            while (i < m_in.size() && (isHtmlSpace(m_in[i]) || m_in[i] == QLatin1Char('/'))) {
                slash = m_in[i] == QLatin1Char('/');
                ++i;
            }
            if (i >= m_in.size())
                return std::nullopt;
            if (m_in[i] == QLatin1Char('>')) {
                tag.selfClosing = slash;
                m_at = i + 1;
                return tag;
            }
            const qsizetype attrStart = i;
            while (i < m_in.size() && !isHtmlSpace(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>')
                   && m_in[i] != QLatin1Char('='))
                ++i;
            const QString name = m_in.mid(attrStart, i - attrStart).toLower();
            while (i < m_in.size() && isHtmlSpace(m_in[i]))
                ++i;
            QString value;
            if (i < m_in.size() && m_in[i] == QLatin1Char('=')) {
                ++i;
                while (i < m_in.size() && isHtmlSpace(m_in[i]))
                    ++i;
                if (i < m_in.size() && (m_in[i] == QLatin1Char('"') || m_in[i] == QLatin1Char('\''))) {
                    const qsizetype close = m_in.indexOf(m_in[i], i + 1);
                    if (close < 0)
                        return std::nullopt;
                    value = m_in.mid(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    const qsizetype valueStart = i;
                    while (i < m_in.size() && !isHtmlSpace(m_in[i]) && m_in[i] != QLatin1Char('>'))
                        ++i;
                    value = m_in.mid(valueStart, i - valueStart);
                }
            }
            if (!name.isEmpty())
                tag.attributes.append({name, value});
        }
    }

    void element(const Tag &tag)
    {
        // Inside a dropped element only its own nesting counts.
        if (!m_skipping.isEmpty()) {
            if (tag.name == m_skipping.last()) {
                if (tag.closing)
                    m_skipping.removeLast();
                else if (!tag.selfClosing)
                    m_skipping.append(tag.name);
            }
            return;
        }
        if (droppedWithContent().contains(tag.name)) {
            if (tag.closing || tag.selfClosing)
                return;
            if (isRawText(tag.name)) {
                skipRawText(tag.name);
                return;
            }
            m_skipping.append(tag.name);
            return;
        }
        const auto kept = keptElements().constFind(tag.name);
        if (kept == keptElements().constEnd())
            return;
        if (tag.closing) {
            // An end tag closes its element and everything opened inside it, as Qt reads it;
            // one without an open element of its name is left out.
            if (m_openByName.value(tag.name) == 0)
                return;
            qsizetype at = m_open.size() - 1;
            while (m_open[at].name != tag.name)
                --at;
            closeDownTo(at);
            return;
        }
        if (!mayWrite(tag.name)) {
            if (separatesText(tag.name))
                separate();
            if (!isVoid(tag.name))
                push(tag.name, false);
            return;
        }
        m_out += QLatin1Char('<') + tag.name;
        for (const auto &[name, value] : tag.attributes) {
            if (!kept->contains(name))
                continue;
            QString written = value;
            if (name == QLatin1String("href")) {
                const std::optional<QString> href = safeHref(value);
                if (!href)
                    continue;
                written = *href;
            } else if (name == QLatin1String("colspan") || name == QLatin1String("rowspan")) {
                const std::optional<QString> span = boundedSpan(decodeReferences(value));
                if (!span)
                    continue;
                written = *span;
            } else {
                written = decodeReferences(value);
            }
            m_out += QLatin1Char(' ') + name + QLatin1String("=\"") + escapeAttribute(written) + QLatin1Char('"');
        }
        m_out += QLatin1Char('>');
        if (!isVoid(tag.name))
            push(tag.name, true);
    }

    // Whether a start tag may be written where the cleaned text stands now (the bounds are in
    // safe_rich_text.h). Table rows and cells are written only inside a table that is written itself.
    bool mayWrite(const QString &name) const
    {
        if (m_out.size() >= kMarkupBudget)
            return false;
        if (isVoid(name))
            return true;
        if (m_written.depth >= kMaxElementDepth)
            return false;
        if (name == QLatin1String("table"))
            return m_written.tables < kMaxTableDepth;
        if (isList(name))
            return m_written.lists < kMaxListDepth;
        if (isTablePart(name))
            return !m_tables.isEmpty() && m_tables.last();
        return true;
    }

    void push(const QString &name, bool written)
    {
        m_open.append({name, written});
        ++m_openByName[name];
        if (name == QLatin1String("table"))
            m_tables.append(written);
        if (written)
            m_written.count(name, +1);
    }

    // A blank between the text before and after a tag that is left out, unless there is one.
    void separate()
    {
        if (!m_out.isEmpty() && !m_out.back().isSpace())
            m_out += QLatin1Char(' ');
    }

    // Closes the open elements from the innermost down to the one at `index`, included.
    void closeDownTo(qsizetype index)
    {
        while (m_open.size() > index) {
            const Open open = m_open.takeLast();
            --m_openByName[open.name];
            if (open.name == QLatin1String("table"))
                m_tables.removeLast();
            if (open.written) {
                m_written.count(open.name, -1);
                m_out += QLatin1String("</") + open.name + QLatin1Char('>');
            } else if (separatesText(open.name) && !m_cut) {
                separate();
            }
        }
    }

    // Raw text up to the element's end tag, whatever it holds; all of it if the end tag is missing.
    void skipRawText(const QString &name)
    {
        const QString endTag = QLatin1String("</") + name;
        qsizetype at = m_at;
        for (;;) {
            at = m_in.indexOf(endTag, at, Qt::CaseInsensitive);
            if (at < 0) {
                m_at = m_in.size();
                return;
            }
            const qsizetype after = at + endTag.size();
            if (after >= m_in.size() || !isNameChar(m_in[after]))
                break;
            at = after;
        }
        const qsizetype close = m_in.indexOf(QLatin1Char('>'), at);
        m_at = close < 0 ? m_in.size() : close + 1;
    }

    // A kept element whose start tag has been read and whose end has not; `written` tells
    // whether its tags are in the cleaned text or were left out by the bounds.
    struct Open {
        QString name;
        bool written = false;
    };

    const QString &m_in;
    qsizetype m_at = 0;
    QString m_out;
    // Open elements whose tags are written, counted for the bounds.
    struct Written {
        int depth = 0;
        int tables = 0;
        int lists = 0;

        void count(const QString &name, int step)
        {
            depth += step;
            tables += name == QLatin1String("table") ? step : 0;
            lists += isList(name) ? step : 0;
        }
    };

    QList<Open> m_open;               // innermost last
    QHash<QString, int> m_openByName; // how many of m_open have each name
    QList<bool> m_tables;             // the open tables, innermost last: whether each is written
    Written m_written;
    bool m_cut = false; // the text reached kMaxLength
    QStringList m_skipping; // the dropped elements we are inside, innermost last
};

} // namespace

QString clean(const QString &html)
{
    return Cleaner(html).run();
}

} // namespace safe_rich_text
