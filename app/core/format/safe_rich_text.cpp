#include "core/format/safe_rich_text.h"

#include "core/platform/url_opener.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// The cleaner reads the text once: a tokenizer that follows HTML's rules for where comments, tags
// and raw-text elements end, a tree builder that follows HTML's rules for the elements it keeps
// (implied ends, tables, moving what a table holds outside its cells before the table) and decides
// for each element whether its tags are written, and a writer that writes the tree out within
// kMaxLength.

namespace safe_rich_text {

namespace {

// Open elements kept for their structure (tables and their parts aside) beyond this many are left
// out: the searches for the element an end tag closes stay short.
constexpr int kMaxOpen = 256;

// ---- characters -----------------------------------------------------------------------------

bool isAsciiAlpha(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// HTML's blanks (a carriage return never gets this far: the input's line ends are line feeds).
bool isHtmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\f');
}

QString asciiLower(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            out += QChar(c.unicode() + 32);
        else if (c.unicode() == 0)
            out += QChar(QChar::ReplacementCharacter);
        else
            out += c;
    }
    return out;
}

// The input as HTML reads it: line ends as line feeds, and no half of a surrogate pair alone.
QString prepared(const QString &html)
{
    QString out;
    out.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < html.size() && html[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c.isHighSurrogate() && i + 1 < html.size() && html[i + 1].isLowSurrogate()) {
            out += c;
            out += html[++i];
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

// What a numeric character reference stands for, as HTML decodes it: U+FFFD for one that stands
// for no character (zero, a surrogate, beyond U+10FFFF), the Windows-1252 reading of 0x80-0x9F.
char32_t numericReference(quint64 code)
{
    static const char16_t windows1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QChar::ReplacementCharacter;
    if (code >= 0x80 && code <= 0x9F)
        return windows1252[code - 0x80];
    return char32_t(code);
}

// A numeric character reference at `at` ("&#38;", "&#x26", the ';' may be missing): its length
// and what it stands for; nothing when there is none.
std::optional<std::pair<qsizetype, char32_t>> readNumericReference(QStringView text, qsizetype at)
{
    qsizetype i = at + 2;
    if (at + 1 >= text.size() || text[at + 1] != QLatin1Char('#'))
        return std::nullopt;
    const bool hex = i < text.size() && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'));
    if (hex)
        ++i;
    const qsizetype digits = i;
    quint64 code = 0;
    while (i < text.size() && (hex ? isHexDigit(text[i]) : isAsciiDigit(text[i]))) {
        const int digit = isAsciiDigit(text[i]) ? text[i].unicode() - '0' : (text[i].unicode() | 0x20) - 'a' + 10;
        code = std::min<quint64>(code * (hex ? 16 : 10) + digit, 0x110000);
        ++i;
    }
    if (i == digits)
        return std::nullopt;
    if (i < text.size() && text[i] == QLatin1Char(';'))
        ++i;
    return std::make_pair(i - at, numericReference(code));
}

// Length of the named character reference at `at` ("&amp;", "&eacute;"), or 0 when there is none.
qsizetype namedReferenceLength(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    if (i >= text.size() || !isAsciiAlpha(text[i]))
        return 0;
    while (i < text.size() && (isAsciiAlpha(text[i]) || isAsciiDigit(text[i])))
        ++i;
    if (i >= text.size() || text[i] != QLatin1Char(';'))
        return 0;
    return i + 1 - at;
}

// A character as it goes out in text: '&', '<' and '>' escaped, a carriage return as a line feed
// (as the input's are), and the two characters Qt's text takes for the edges of a table or frame
// (U+FDD0, U+FDD1) as U+FFFD.
void appendCharacter(QString &out, char32_t c)
{
    switch (c) {
    case '&': out += QLatin1String("&amp;"); break;
    case '<': out += QLatin1String("&lt;"); break;
    case '>': out += QLatin1String("&gt;"); break;
    case '\r': out += QLatin1Char('\n'); break;
    case 0xFDD0:
    case 0xFDD1: out += QChar(QChar::ReplacementCharacter); break;
    default:
        if (c > 0xFFFF) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
    }
}

// Text of the source as it goes out: numeric references decoded, named ones kept, every other
// '&', '<' and '>' escaped, NUL left out. Raw text (`literal`) has no references.
QString escapedText(QStringView text, bool literal)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() == 0) {
            if (literal)
                out += QChar(QChar::ReplacementCharacter);
        } else if (c == QLatin1Char('&') && !literal) {
            if (const auto numeric = readNumericReference(text, i)) {
                appendCharacter(out, numeric->second);
                i += numeric->first - 1;
            } else if (const qsizetype named = namedReferenceLength(text, i)) {
                out += text.mid(i, named);
                i += named - 1;
            } else {
                out += QLatin1String("&amp;");
            }
        } else if (c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>') || c.unicode() == 0xFDD0
                   || c.unicode() == 0xFDD1) {
            appendCharacter(out, c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

// The references of an attribute value decoded: numeric ones, and the named ones that could hide
// a scheme; any other named one stays as written.
QString decodeReferences(QStringView value)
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
        if (value[i] != QLatin1Char('&')) {
            out += value[i];
            continue;
        }
        if (const auto numeric = readNumericReference(value, i)) {
            const char32_t c = numeric->second;
            out += QString::fromUcs4(&c, 1);
            i += numeric->first - 1;
        } else if (const qsizetype length = namedReferenceLength(value, i)) {
            const auto it = named.find(value.mid(i + 1, length - 2).toString().toLower());
            out += it != named.end() ? *it : value.mid(i, length).toString();
            i += length - 1;
        } else {
            out += value[i];
        }
    }
    return out;
}

// An attribute value as it goes out: a carriage return as a reference (written as itself, the
// next reading would make it a line feed), NUL as U+FFFD.
QString escapeAttribute(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        case 0: out += QChar(QChar::ReplacementCharacter); break;
        default: out += c;
        }
    }
    return out;
}

// A link target kept in the text: a web, mail or phone address; control characters and blanks
// that a browser would skip do not hide another scheme.
std::optional<QString> safeHref(const QString &decoded)
{
    const QString href = decoded.trimmed();
    QString squeezed;
    for (const QChar c : href)
        if (c.unicode() >= 0x20 && c != QChar(0x7f))
            squeezed += c;
    const QUrl url(squeezed, QUrl::TolerantMode);
    if (squeezed != href || !UrlOpener::isAllowed(url))
        return std::nullopt;
    return href;
}

// A column or row span as a whole number from 1 to kMaxSpan, or nothing when the value is not one.
std::optional<int> boundedSpan(const QString &value)
{
    QStringView digits = QStringView(value).trimmed();
    if (digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isAsciiDigit))
        return std::nullopt;
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    const int span = digits.size() > 3 ? kMaxSpan : digits.toInt();
    return std::clamp(span, 1, kMaxSpan);
}

// ---- elements -------------------------------------------------------------------------------

enum class Part { None, Table, Group, Row, Cell, Caption };

enum Flag : unsigned {
    Inline = 1,
    Formatting = 2,  // its end tag closes it across blocks (not across a table or a cell)
    Special = 4,     // the search for the element an end tag closes stops here
    ClosesP = 8,     // its start tag ends an open p
    Separates = 16,  // when its tags are left out, a blank keeps the words either side apart
    Void = 32,
    Boundary = 64,   // end tags do not close what is open outside it (table, cell, caption)
};

struct ElementInfo {
    unsigned flags = 0;
    Part part = Part::None;
    QStringList attributes; // kept ones
};

// The elements kept for their structure, with what HTML's rules make of them and the attributes
// each may keep; all but caption and the row groups are written when the bounds allow.
const QHash<QString, ElementInfo> &elements()
{
    static const QHash<QString, ElementInfo> map = [] {
        const QStringList block{QStringLiteral("align"), QStringLiteral("dir")};
        QHash<QString, ElementInfo> m;
        for (const char *name : {"b", "big", "code", "em", "i", "s", "small", "strong", "tt", "u"})
            m.insert(QString::fromLatin1(name), {Inline | Formatting, Part::None, {}});
        m.insert(QStringLiteral("a"), {Inline | Formatting, Part::None, {QStringLiteral("href")}});
        m.insert(QStringLiteral("font"),
                 {Inline | Formatting, Part::None, {QStringLiteral("color"), QStringLiteral("size")}});
        for (const char *name : {"span", "sub", "sup", "cite", "dfn", "kbd", "samp", "var"})
            m.insert(QString::fromLatin1(name), {Inline, Part::None, {}});
        m.insert(QStringLiteral("br"), {Void | Special | Separates, Part::None, {}});
        m.insert(QStringLiteral("hr"), {Void | Special | Separates | ClosesP, Part::None, {}});
        for (const char *name : {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "center", "pre"})
            m.insert(QString::fromLatin1(name), {Special | ClosesP | Separates, Part::None, block});
        m.insert(QStringLiteral("address"), {Special | ClosesP | Separates, Part::None, block});
        m.insert(QStringLiteral("ul"), {Special | ClosesP | Separates, Part::None, {}});
        m.insert(QStringLiteral("ol"), {Special | ClosesP | Separates, Part::None,
                                        {QStringLiteral("type"), QStringLiteral("start")}});
        for (const char *name : {"li", "dl", "dt", "dd"})
            m.insert(QString::fromLatin1(name), {Special | ClosesP | Separates, Part::None, {}});
        m.insert(QStringLiteral("table"),
                 {Special | ClosesP | Separates | Boundary, Part::Table,
                  {QStringLiteral("border"), QStringLiteral("cellpadding"), QStringLiteral("cellspacing"),
                   QStringLiteral("width"), QStringLiteral("align")}});
        for (const char *name : {"thead", "tbody", "tfoot"})
            m.insert(QString::fromLatin1(name), {Special, Part::Group, {}});
        m.insert(QStringLiteral("tr"), {Special | Separates, Part::Row, {}});
        for (const char *name : {"td", "th"})
            m.insert(QString::fromLatin1(name),
                     {Special | Separates | Boundary, Part::Cell,
                      {QStringLiteral("align"), QStringLiteral("valign"), QStringLiteral("width")}});
        m.insert(QStringLiteral("caption"), {Special | Separates | Boundary, Part::Caption, {}});
        return m;
    }();
    return map;
}

const ElementInfo *element(const QString &name)
{
    const auto it = elements().constFind(name);
    return it == elements().constEnd() ? nullptr : &*it;
}

// Raw-text and RCDATA elements whose content is dropped.
bool isDroppedText(const QString &name)
{
    static const QSet<QString> names{QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("iframe"),
                                     QStringLiteral("noembed"), QStringLiteral("noframes"), QStringLiteral("title"),
                                     QStringLiteral("textarea")};
    return names.contains(name);
}

// Elements dropped together with everything inside them; their end is found by the rules below.
bool isDroppedElement(const QString &name)
{
    static const QSet<QString> names{QStringLiteral("template"), QStringLiteral("object"), QStringLiteral("applet"),
                                     QStringLiteral("canvas"), QStringLiteral("frameset"), QStringLiteral("form"),
                                     QStringLiteral("button"), QStringLiteral("select"), QStringLiteral("svg"),
                                     QStringLiteral("math")};
    return names.contains(name);
}

bool isTablePartName(const QString &name)
{
    static const QSet<QString> names{QStringLiteral("caption"), QStringLiteral("table"), QStringLiteral("thead"),
                                     QStringLiteral("tbody"), QStringLiteral("tfoot"), QStringLiteral("tr"),
                                     QStringLiteral("td"), QStringLiteral("th")};
    return names.contains(name);
}

// HTML's other block elements: each is written as a div, so its words stay apart from the text
// around it as they do in a browser.
bool isOtherBlock(const QString &name)
{
    static const QSet<QString> names{
        QStringLiteral("article"), QStringLiteral("aside"),   QStringLiteral("details"), QStringLiteral("dialog"),
        QStringLiteral("dir"),     QStringLiteral("fieldset"), QStringLiteral("figcaption"), QStringLiteral("figure"),
        QStringLiteral("footer"),  QStringLiteral("header"),  QStringLiteral("hgroup"),  QStringLiteral("legend"),
        QStringLiteral("main"),    QStringLiteral("menu"),    QStringLiteral("nav"),     QStringLiteral("search"),
        QStringLiteral("section"), QStringLiteral("summary"),
    };
    return names.contains(name);
}

bool isHeading(const QString &name)
{
    return name.size() == 2 && name[0] == QLatin1Char('h') && name[1] >= QLatin1Char('1') && name[1] <= QLatin1Char('6');
}

// HTML start tags that end svg and math content (font only with a colour, face or size).
bool breaksOutOfForeignContent(const QString &name, bool fontWithLook)
{
    static const QSet<QString> names{
        QStringLiteral("b"),      QStringLiteral("big"),    QStringLiteral("blockquote"), QStringLiteral("body"),
        QStringLiteral("br"),     QStringLiteral("center"), QStringLiteral("code"),       QStringLiteral("dd"),
        QStringLiteral("div"),    QStringLiteral("dl"),     QStringLiteral("dt"),         QStringLiteral("em"),
        QStringLiteral("embed"),  QStringLiteral("h1"),     QStringLiteral("h2"),         QStringLiteral("h3"),
        QStringLiteral("h4"),     QStringLiteral("h5"),     QStringLiteral("h6"),         QStringLiteral("head"),
        QStringLiteral("hr"),     QStringLiteral("i"),      QStringLiteral("img"),        QStringLiteral("li"),
        QStringLiteral("listing"), QStringLiteral("menu"),  QStringLiteral("meta"),       QStringLiteral("nobr"),
        QStringLiteral("ol"),     QStringLiteral("p"),      QStringLiteral("pre"),        QStringLiteral("ruby"),
        QStringLiteral("s"),      QStringLiteral("small"),  QStringLiteral("span"),       QStringLiteral("strong"),
        QStringLiteral("strike"), QStringLiteral("sub"),    QStringLiteral("sup"),        QStringLiteral("table"),
        QStringLiteral("tt"),     QStringLiteral("u"),      QStringLiteral("ul"),         QStringLiteral("var"),
    };
    return names.contains(name) || (name == QLatin1String("font") && fontWithLook);
}

// ---- tokenizer ------------------------------------------------------------------------------

struct Attribute {
    QString name;
    QString value;
    bool tooLong = false; // the value is longer than kMaxAttributeLength and not kept
};

struct Token {
    enum Type { Text, StartTag, EndTag, End } type = End;
    QString name;
    QList<Attribute> attributes;
    bool selfClosing = false;
    QStringView text;
    bool literal = false; // raw text: no character references
    bool dropped = false; // the content of a raw-text element that is dropped
};

class Tokenizer {
public:
    explicit Tokenizer(const QString &in) : m_in(in) {}

    Token next()
    {
        for (;;) {
            if (m_state != State::Data)
                return rawText();
            if (m_at >= m_in.size())
                return {};
            if (m_in[m_at] != QLatin1Char('<'))
                return textUpTo(m_in.indexOf(QLatin1Char('<'), m_at));
            if (std::optional<Token> token = markup())
                return *token;
        }
    }

    bool atEnd() const { return m_at >= m_in.size(); }

    // The content of the element just opened is raw text up to its end tag (script data follows
    // HTML's rules for the end tag inside "<!--"); with `toTheEnd`, the rest of the input is.
    void rawText(const QString &name, bool visible, bool toTheEnd = false)
    {
        m_state = toTheEnd ? State::ToTheEnd : name == QLatin1String("script") ? State::Script : State::Raw;
        m_rawName = name;
        m_rawVisible = visible;
    }

    // Inside svg or math, "<![CDATA[" starts a CDATA section.
    void setForeign(bool foreign) { m_foreign = foreign; }

private:
    enum class State { Data, Raw, Script, ToTheEnd };

    Token textUpTo(qsizetype end)
    {
        if (end < 0)
            end = m_in.size();
        Token token;
        token.type = Token::Text;
        token.text = QStringView(m_in).mid(m_at, end - m_at);
        m_at = end;
        return token;
    }

    Token rawText()
    {
        qsizetype end = m_in.size();
        if (m_state == State::Raw)
            end = findEndTag(m_at);
        else if (m_state == State::Script)
            end = findScriptEnd(m_at);
        if (end < 0)
            end = m_in.size();
        m_state = State::Data;
        Token token = textUpTo(end);
        token.literal = true;
        token.dropped = !m_rawVisible;
        return token;
    }

    // Whether "</name" followed by a blank, '/' or '>' starts at `at`.
    bool isEndTagAt(qsizetype at) const
    {
        const qsizetype after = at + 2 + m_rawName.size();
        return after < m_in.size() && m_in[at] == QLatin1Char('<') && m_in[at + 1] == QLatin1Char('/')
            && QStringView(m_in).mid(at + 2, m_rawName.size()).compare(m_rawName, Qt::CaseInsensitive) == 0
            && (isHtmlSpace(m_in[after]) || m_in[after] == QLatin1Char('/') || m_in[after] == QLatin1Char('>'));
    }

    qsizetype findEndTag(qsizetype from) const
    {
        for (qsizetype at = m_in.indexOf(QLatin1String("</"), from); at >= 0;
             at = m_in.indexOf(QLatin1String("</"), at + 2)) {
            if (isEndTagAt(at))
                return at;
        }
        return -1;
    }

    // The end of script data: "</script" ends it, except inside "<!--" ... "-->" after a
    // "<script" there (where "</script" only ends that inner part).
    qsizetype findScriptEnd(qsizetype from) const
    {
        enum { Plain, Escaped, DoubleEscaped } state = Plain;
        qsizetype i = from;
        // The first "-->" at or after i, found again only once i has passed it (-1: none left).
        qsizetype dashes = -2;
        while (i < m_in.size()) {
            const qsizetype lt = m_in.indexOf(QLatin1Char('<'), i);
            if (state == Plain) {
                if (lt < 0)
                    return -1;
                if (isEndTagAt(lt))
                    return lt;
                if (QStringView(m_in).mid(lt, 4) == QLatin1String("<!--")) {
                    state = Escaped;
                    i = lt + 2; // "<!-->" ends at once: its dashes count for "-->"
                } else {
                    i = lt + 1;
                }
                continue;
            }
            if (dashes != -1 && dashes < i)
                dashes = m_in.indexOf(QLatin1String("-->"), i);
            if (dashes >= 0 && (lt < 0 || dashes < lt)) {
                state = Plain;
                i = dashes + 3;
                continue;
            }
            if (lt < 0)
                return -1;
            if (isEndTagAt(lt)) {
                if (state == Escaped)
                    return lt;
                state = Escaped;
                i = lt + 2;
                continue;
            }
            const qsizetype after = lt + 7;
            if (state == Escaped && after < m_in.size()
                && QStringView(m_in).mid(lt + 1, 6).compare(QLatin1String("script"), Qt::CaseInsensitive) == 0
                && (isHtmlSpace(m_in[after]) || m_in[after] == QLatin1Char('/') || m_in[after] == QLatin1Char('>'))) {
                state = DoubleEscaped;
                i = after;
                continue;
            }
            i = lt + 1;
        }
        return -1;
    }

    // Past the first '>' from `from`, or to the end.
    void skipPastGreaterThan(qsizetype from)
    {
        const qsizetype gt = m_in.indexOf(QLatin1Char('>'), from);
        m_at = gt < 0 ? m_in.size() : gt + 1;
    }

    // Just past the first "-->" or "--!>" from `from`, or the end: one walk over the "--" there
    // (searching for each ending to the end of the text would make many comments quadratic).
    qsizetype commentEnd(qsizetype from) const
    {
        for (qsizetype at = m_in.indexOf(QLatin1String("--"), from); at >= 0;
             at = m_in.indexOf(QLatin1String("--"), at + 1)) {
            if (at + 2 < m_in.size() && m_in[at + 2] == QLatin1Char('>'))
                return at + 3;
            if (at + 3 < m_in.size() && m_in[at + 2] == QLatin1Char('!') && m_in[at + 3] == QLatin1Char('>'))
                return at + 4;
        }
        return m_in.size();
    }

    // At a '<': a comment or the like (nothing), a tag, or text.
    std::optional<Token> markup()
    {
        const QStringView rest = QStringView(m_in).mid(m_at);
        if (rest.startsWith(QLatin1String("<!--"))) {
            // "<!-->" and "<!--->" are whole comments; any other ends at "-->" or "--!>".
            if (rest.mid(4).startsWith(QLatin1Char('>'))) {
                m_at += 5;
            } else if (rest.mid(4).startsWith(QLatin1String("->"))) {
                m_at += 6;
            } else {
                m_at = commentEnd(m_at + 4);
            }
            return std::nullopt;
        }
        if (m_foreign && rest.startsWith(QLatin1String("<![CDATA["))) {
            const qsizetype close = m_in.indexOf(QLatin1String("]]>"), m_at + 9);
            m_at = close < 0 ? m_in.size() : close + 3;
            return std::nullopt;
        }
        if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?"))) {
            skipPastGreaterThan(m_at + 2);
            return std::nullopt;
        }
        if (rest.startsWith(QLatin1String("</"))) {
            if (rest.size() == 2)
                return textUpTo(m_in.size());
            if (rest[2] == QLatin1Char('>')) {
                m_at += 3;
                return std::nullopt;
            }
            if (!isAsciiAlpha(rest[2])) {
                skipPastGreaterThan(m_at + 2);
                return std::nullopt;
            }
            return tag(m_at + 2, true);
        }
        if (rest.size() > 1 && isAsciiAlpha(rest[1]))
            return tag(m_at + 1, false);
        const qsizetype next = m_in.indexOf(QLatin1Char('<'), m_at + 1);
        return textUpTo(next);
    }

    // A start or end tag whose name starts at `i`; a tag that never ends takes the rest along.
    Token tag(qsizetype i, bool end)
    {
        const qsizetype n = m_in.size();
        Token token;
        token.type = end ? Token::EndTag : Token::StartTag;
        const qsizetype nameAt = i;
        while (i < n && !isHtmlSpace(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>'))
            ++i;
        token.name = asciiLower(QStringView(m_in).mid(nameAt, i - nameAt));
        QSet<QString> seen;
        for (;;) {
            while (i < n && isHtmlSpace(m_in[i]))
                ++i;
            if (i >= n)
                break;
            if (m_in[i] == QLatin1Char('>')) {
                m_at = i + 1;
                return token;
            }
            if (m_in[i] == QLatin1Char('/')) {
                if (i + 1 < n && m_in[i + 1] == QLatin1Char('>')) {
                    token.selfClosing = true;
                    m_at = i + 2;
                    return token;
                }
                ++i;
                continue;
            }
            // A name (its first character may be '='), then perhaps '=' and a value.
            const qsizetype attributeAt = i++;
            while (i < n && !isHtmlSpace(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>')
                   && m_in[i] != QLatin1Char('='))
                ++i;
            const qsizetype attributeEnd = i;
            while (i < n && isHtmlSpace(m_in[i]))
                ++i;
            qsizetype valueAt = i;
            qsizetype valueEnd = i;
            if (i < n && m_in[i] == QLatin1Char('=')) {
                ++i;
                while (i < n && isHtmlSpace(m_in[i]))
                    ++i;
                if (i >= n)
                    break;
                if (m_in[i] == QLatin1Char('"') || m_in[i] == QLatin1Char('\'')) {
                    const qsizetype close = m_in.indexOf(m_in[i], i + 1);
                    if (close < 0)
                        break;
                    valueAt = i + 1;
                    valueEnd = close;
                    i = close + 1;
                } else {
                    valueAt = i;
                    while (i < n && !isHtmlSpace(m_in[i]) && m_in[i] != QLatin1Char('>'))
                        ++i;
                    valueEnd = i;
                }
            }
            if (end)
                continue;
            Attribute attribute;
            attribute.name = asciiLower(QStringView(m_in).mid(attributeAt, attributeEnd - attributeAt));
            if (seen.contains(attribute.name))
                continue;
            seen.insert(attribute.name);
            attribute.tooLong = valueEnd - valueAt > kMaxAttributeLength;
            if (!attribute.tooLong)
                attribute.value = m_in.mid(valueAt, valueEnd - valueAt);
            token.attributes.append(attribute);
        }
        m_at = n;
        return {};
    }

    const QString &m_in;
    qsizetype m_at = 0;
    State m_state = State::Data;
    QString m_rawName;
    bool m_rawVisible = false;
    bool m_foreign = false;
};

// ---- tree -----------------------------------------------------------------------------------

struct Node {
    const ElementInfo *info = nullptr; // null: text, or a place where words stay apart
    QString name;                      // as written ("pre" for an xmp)
    QString source;                    // the tag that opened it: end tags of this name close it
    QString attributes;                // ' name="value"', as written
    QString text;                      // a text node's text as it goes out
    int parent = -1;
    std::vector<int> children;
    bool isText = false;
    bool written = false;
    int writtenAncestor = 0; // the nearest written element, itself included; 0 is the root
    int depth = 0;           // written elements from the root down to here, itself included
    int tables = 0;          // of them tables
    int lists = 0;           // of them lists
    bool inPre = false;
    int items = 0;           // a list: the items written in it
    int colspan = 0;         // a cell: its spans, 0 when it has none
    int rowspan = 0;
    int grid = -1;           // a written table: its grid
    bool hasCell = false;    // a table or row: a written cell is inside
};

// The grid places of a written table, as Qt lays the table out.
struct Grid {
    int rows = 0;
    int columns = 0;
    int spannedRows = 0;       // rows that row spans reach
    std::vector<int> busyUntil; // per column: the row up to which a row span holds it
    int column = 0;            // the next column of the current row
    int weight = 1;            // what one place costs: it doubles for each table around it
    int lastCell = -1;         // the last cell written
};

struct Skipped {
    QString name;
    bool foreign = false; // inside svg or math
    bool inTable = false; // a select opened inside a table
    int buttonAt = -1;    // the button in scope here (see buttonInScope), or -1
};

class Builder {
public:
    explicit Builder(const QString &in) : m_tokens(in)
    {
        Node root;
        root.written = true;
        m_nodes.push_back(std::move(root));
    }

    void run()
    {
        for (;;) {
            if (m_size > kMaxLength) {
                m_truncated = !m_tokens.atEnd();
                return;
            }
            m_tokens.setForeign(!m_skipped.isEmpty() && m_skipped.last().foreign);
            Token token = m_tokens.next();
            switch (token.type) {
            case Token::End: return;
            case Token::Text: text(token); break;
            case Token::StartTag: startTag(token); break;
            case Token::EndTag: endTag(token.name); break;
            }
        }
    }

    const std::deque<Node> &nodes() const { return m_nodes; }
    bool truncated() const { return m_truncated; }

private:
    // ---- dropped content ----

    bool skipping() const { return !m_skipped.isEmpty(); }

    int skippedIndex(const QString &name) const
    {
        const auto at = m_skippedAt.constFind(name);
        return at == m_skippedAt.cend() || at->isEmpty() ? -1 : at->last();
    }

    // Leaves the dropped elements from the one at `index` on.
    void unskip(qsizetype index)
    {
        while (m_skipped.size() > index)
            m_skippedAt[m_skipped.takeLast().name].removeLast();
    }

    void unskipForeign()
    {
        qsizetype index = m_skipped.size();
        while (index > 0 && m_skipped[index - 1].foreign)
            --index;
        unskip(index);
    }

    // A button, as HTML scopes it: not past an object, applet, template or svg/math content.
    bool buttonInScope() const { return !m_skipped.isEmpty() && m_skipped.last().buttonAt >= 0; }

    void skip(const QString &name, bool foreign = false)
    {
        const int index = int(m_skipped.size());
        int buttonAt = m_skipped.isEmpty() ? -1 : m_skipped.last().buttonAt;
        if (name == QLatin1String("button") && !foreign)
            buttonAt = index;
        else if (foreign || name == QLatin1String("object") || name == QLatin1String("applet")
                 || name == QLatin1String("template"))
            buttonAt = -1;
        m_skipped.append({name, foreign, !m_tables.empty(), buttonAt});
        m_skippedAt[name].append(index);
    }

    void skippedStartTag(Token &token)
    {
        const QString &name = token.name;
        if (m_skipped.last().foreign) {
            const bool fontWithLook = std::any_of(token.attributes.cbegin(), token.attributes.cend(), [](const Attribute &a) {
                return a.name == QLatin1String("color") || a.name == QLatin1String("face") || a.name == QLatin1String("size");
            });
            if (breaksOutOfForeignContent(name, fontWithLook)) {
                unskipForeign();
                startTag(token);
            } else if (!token.selfClosing) {
                skip(name, true);
            }
            return;
        }
        if (m_skipped.last().name == QLatin1String("select")) {
            const bool endsSelect = name == QLatin1String("input") || name == QLatin1String("keygen")
                || name == QLatin1String("textarea") || (m_skipped.last().inTable && isTablePartName(name));
            if (name == QLatin1String("select")) {
                unskip(m_skipped.size() - 1);
            } else if (endsSelect) {
                unskip(m_skipped.size() - 1);
                startTag(token);
            } else if (name == QLatin1String("script")) {
                m_tokens.rawText(name, false);
            }
            return;
        }
        if (isDroppedText(name)) {
            m_tokens.rawText(name, false);
        } else if (name == QLatin1String("xmp")) {
            m_tokens.rawText(name, false);
        } else if (name == QLatin1String("plaintext")) {
            m_tokens.rawText(name, false, true);
        } else if (name == QLatin1String("svg") || name == QLatin1String("math")) {
            if (!token.selfClosing)
                skip(name, true);
        } else if (name == QLatin1String("form")) {
            if (skippedIndex(name) < 0)
                skip(name);
        } else if (name == QLatin1String("button")) {
            if (buttonInScope())
                unskip(m_skipped.last().buttonAt);
            skip(name);
        } else if (isDroppedElement(name)) {
            skip(name);
        }
    }

    void skippedEndTag(const QString &name)
    {
        const Skipped &top = m_skipped.last();
        if (top.foreign) {
            if (name == QLatin1String("br") || name == QLatin1String("p")) {
                unskipForeign();
                endTag(name);
                return;
            }
        } else if (top.name == QLatin1String("select")) {
            if (name == QLatin1String("select")) {
                unskip(m_skipped.size() - 1);
            } else if (top.inTable && isTablePartName(name)) {
                unskip(m_skipped.size() - 1);
                endTag(name);
            }
            return;
        } else if (name == QLatin1String("button") && !buttonInScope()) {
            return;
        } else if (!isDroppedElement(name)) {
            return;
        }
        const int at = skippedIndex(name);
        if (at >= 0)
            unskip(at);
    }

    // ---- the open elements ----

    int current() const { return m_open.empty() ? 0 : m_open.back(); }

    Part part(int node) const { return m_nodes[node].info ? m_nodes[node].info->part : Part::None; }

    bool has(int node, unsigned flag) const { return m_nodes[node].info && (m_nodes[node].info->flags & flag); }

    // The innermost open table part (table, row group, row, cell, caption), or -1.
    int innermostPart() const
    {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            if (part(*it) != Part::None)
                return *it;
        return -1;
    }

    // Inside a table and outside its cells and caption, as HTML's "in table" modes are.
    bool inTableMode() const
    {
        const int p = innermostPart();
        return p >= 0 && (part(p) == Part::Table || part(p) == Part::Group || part(p) == Part::Row);
    }

    // Closes the open elements down to the one at `index` of m_open, included.
    void closeFrom(qsizetype index)
    {
        while (qsizetype(m_open.size()) > index) {
            const int node = m_open.back();
            m_open.pop_back();
            if (part(node) == Part::Table) {
                m_tables.pop_back();
                m_tableAt.pop_back();
            }
            else if (part(node) == Part::None)
                --m_ordinaryOpen;
        }
    }

    // Where the innermost table is among the open elements.
    qsizetype innermostTableAt() const { return m_tableAt.back(); }

    // Closes what is open inside the innermost table; `keep` keeps open a row group (or a row)
    // that is open there.
    void closeToTable(bool keepGroup = false, bool keepRow = false)
    {
        const qsizetype table = innermostTableAt();
        qsizetype to = table + 1;
        for (qsizetype i = table + 1; i < qsizetype(m_open.size()); ++i) {
            const Part p = part(m_open[i]);
            if ((keepGroup && p == Part::Group) || (keepRow && p == Part::Row))
                to = i + 1;
        }
        closeFrom(to);
    }

    // The open element of this tag name above the innermost table, searched from the innermost
    // out; -1 when there is none.
    qsizetype openInTable(const QString &source) const
    {
        const qsizetype table = m_tables.empty() ? 0 : innermostTableAt() + 1;
        for (qsizetype i = qsizetype(m_open.size()) - 1; i >= table; --i)
            if (m_nodes[m_open[i]].source == source)
                return i;
        return -1;
    }

    // The open element this end tag closes, searched from the innermost out and not past an
    // element with a flag of `stop`; -1 when there is none.
    qsizetype openInScope(const std::function<bool(const Node &)> &matches, unsigned stop) const
    {
        for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
            const Node &node = m_nodes[m_open[i]];
            if (matches(node))
                return i;
            if (node.info && (node.info->flags & stop))
                return -1;
        }
        return -1;
    }

    qsizetype openInScope(const QString &source, unsigned stop) const
    {
        return openInScope([&](const Node &n) { return n.source == source; }, stop);
    }

    void closeP()
    {
        const qsizetype p = openInScope(QStringLiteral("p"), Boundary);
        if (p >= 0)
            closeFrom(p);
    }

    // ---- adding to the tree ----

    // Where content goes: into the current element or, when that is a table, a row group or a
    // row, just before the innermost table.
    std::pair<int, int> place() const
    {
        const int at = current();
        const Part p = part(at);
        if (p == Part::Table || p == Part::Group || p == Part::Row) {
            const int table = m_tables.back();
            return {m_nodes[table].parent, table};
        }
        return {at, -1};
    }

    int insert(Node node, std::pair<int, int> at)
    {
        const int index = int(m_nodes.size());
        const Node &parent = m_nodes[at.first];
        node.parent = at.first;
        if (!node.written)
            node.writtenAncestor = parent.writtenAncestor;
        node.inPre = node.inPre || parent.inPre;
        m_nodes.push_back(std::move(node));
        std::vector<int> &children = m_nodes[at.first].children;
        if (at.second < 0)
            children.push_back(index);
        else
            children.insert(std::find(children.rbegin(), children.rend(), at.second).base() - 1, index);
        return index;
    }

    // A place where words stay apart.
    void separate()
    {
        Node gap;
        insert(gap, place());
    }

    void appendText(QString text)
    {
        const auto at = place();
        Node &parent = m_nodes[at.first];
        // A line break in text (a line feed in pre, a line or paragraph separator anywhere) costs
        // what a br costs.
        const int cost = elementCost(at.first);
        for (QChar &c : text) {
            if ((c != QLatin1Char('\n') || !parent.inPre) && c != QChar(QChar::LineSeparator)
                && c != QChar(QChar::ParagraphSeparator))
                continue;
            if (m_elements + cost <= kMaxElements)
                m_elements += cost;
            else
                c = QLatin1Char(' ');
        }
        m_size += text.size();
        std::vector<int> &children = parent.children;
        const auto before = at.second < 0 ? children.end() : std::find(children.rbegin(), children.rend(), at.second).base() - 1;
        if (before != children.begin() && m_nodes[*(before - 1)].isText) {
            m_nodes[*(before - 1)].text += text;
            return;
        }
        Node node;
        node.isText = true;
        node.text = std::move(text);
        insert(std::move(node), at);
    }

    // The attributes an element keeps, as written.
    QString keptAttributes(const ElementInfo &info, const Token *token, Node &node)
    {
        QString out;
        if (!token)
            return out;
        for (const Attribute &attribute : token->attributes) {
            if (attribute.tooLong)
                continue;
            if (attribute.name == QLatin1String("colspan") || attribute.name == QLatin1String("rowspan")) {
                if (info.part != Part::Cell)
                    continue;
                if (const auto span = boundedSpan(decodeReferences(attribute.value)))
                    (attribute.name == QLatin1String("colspan") ? node.colspan : node.rowspan) = *span;
                continue;
            }
            if (!info.attributes.contains(attribute.name))
                continue;
            QString value = decodeReferences(attribute.value);
            if (attribute.name == QLatin1String("href")) {
                const std::optional<QString> href = safeHref(value);
                if (!href)
                    continue;
                value = *href;
            }
            out += QLatin1Char(' ') + attribute.name + QLatin1String("=\"") + escapeAttribute(value) + QLatin1Char('"');
        }
        return out;
    }

    // What an element written inside `parent` counts against kMaxElements: Qt lays out what a
    // table cell holds about twice for each table around it.
    int elementCost(int parent) const { return 1 << m_nodes[m_nodes[parent].writtenAncestor].tables; }

    // Whether a written p is open around `parent`, not past a table or a cell (the written
    // elements alone: those left out are not in the cleaned text).
    bool writtenPInScope(int parent) const
    {
        for (int at = m_nodes[parent].writtenAncestor; at != 0; at = m_nodes[m_nodes[at].parent].writtenAncestor) {
            if (m_nodes[at].name == QLatin1String("p"))
                return true;
            if (has(at, Boundary))
                return false;
        }
        return false;
    }

    // Whether an element may be written here: under the bounds, where Qt reads it as written, and
    // where reading the cleaned text again puts it (an element left out changes what HTML's rules
    // do around it; the cleaned text holds only what is written).
    bool mayWrite(const ElementInfo &info, const QString &name, int parent) const
    {
        const Node &above = m_nodes[m_nodes[parent].writtenAncestor];
        if (m_elements + elementCost(parent) > kMaxElements)
            return false;
        // A start tag that ends an open p (a p among them: Qt too makes a p inside a p its sibling).
        if ((info.flags & ClosesP) && writtenPInScope(parent))
            return false;
        if (isHeading(name) && isHeading(above.name))
            return false;
        if (info.flags & Void)
            return true;
        if (above.depth >= kMaxElementDepth)
            return false;
        if (name == QLatin1String("ul") || name == QLatin1String("ol"))
            return above.lists < kMaxListDepth;
        if (name == QLatin1String("li"))
            return (above.name == QLatin1String("ul") || above.name == QLatin1String("ol")) && above.items < kMaxListItems;
        if (name == QLatin1String("dt") || name == QLatin1String("dd"))
            return above.name == QLatin1String("dl");
        return true;
    }

    // An element (not a table part) opened at the current place.
    int open(const ElementInfo &info, const QString &name, const QString &source, const Token *token)
    {
        const auto at = place();
        Node node;
        node.info = &info;
        node.name = name;
        node.source = source;
        node.written = mayWrite(info, name, at.first);
        node.attributes = keptAttributes(info, token, node);
        if (node.written)
            written(node, at.first);
        const int index = insert(std::move(node), at);
        if (!(info.flags & Void)) {
            m_open.push_back(index);
            ++m_ordinaryOpen;
        }
        return index;
    }

    // Counts a written element for the bounds.
    void written(Node &node, int parent)
    {
        const Node &above = m_nodes[m_nodes[parent].writtenAncestor];
        m_elements += elementCost(parent);
        node.depth = above.depth + 1;
        node.tables = above.tables + (node.name == QLatin1String("table") ? 1 : 0);
        node.lists = above.lists + (node.name == QLatin1String("ul") || node.name == QLatin1String("ol") ? 1 : 0);
        node.inPre = node.name == QLatin1String("pre");
        node.writtenAncestor = int(m_nodes.size());
        m_size += 2 * node.name.size() + 5 + node.attributes.size();
        if (node.name == QLatin1String("li"))
            ++m_nodes[above.writtenAncestor].items;
    }

    // ---- tables ----

    // Grid places the table would take with one more row, or with a cell of these spans in the
    // current row; the cell's column in `column`.
    static qint64 placesWithRow(const Grid &grid)
    {
        return qint64(std::max(grid.rows + 1, grid.spannedRows)) * grid.columns;
    }

    static qint64 placesWithCell(const Grid &grid, int colspan, int rowspan, int *column)
    {
        int c = grid.column;
        const int row = grid.rows - 1;
        while (c < int(grid.busyUntil.size()) && grid.busyUntil[c] > row)
            ++c;
        *column = c;
        const int columns = std::max(grid.columns, c + colspan);
        const int rows = std::max({grid.rows, grid.spannedRows, row + rowspan});
        return qint64(rows) * columns;
    }

    static qint64 places(const Grid &grid)
    {
        return qint64(std::max(grid.rows, grid.spannedRows)) * grid.columns;
    }

    void openTable(const Token &token)
    {
        const ElementInfo &info = *element(QStringLiteral("table"));
        const auto at = place();
        Node node;
        node.info = &info;
        node.name = node.source = QStringLiteral("table");
        const Node &above = m_nodes[m_nodes[at.first].writtenAncestor];
        const int weight = 1 << std::min(above.tables, 20);
        // A written table has room for its rows and cells inside the depth bound, and for one place.
        node.written = m_elements + elementCost(at.first) <= kMaxElements && !writtenPInScope(at.first)
            && above.tables < kMaxTableDepth
            && above.depth + 3 <= kMaxElementDepth && m_places + weight <= kMaxTableCells;
        node.attributes = keptAttributes(info, &token, node);
        if (node.written) {
            written(node, at.first);
            node.grid = int(m_grids.size());
            Grid grid;
            grid.weight = weight;
            m_grids.push_back(grid);
        }
        const int index = insert(std::move(node), at);
        m_open.push_back(index);
        m_tables.push_back(index);
        m_tableAt.push_back(qsizetype(m_open.size()) - 1);
    }

    void openGroup(const QString &name)
    {
        closeToTable();
        Node node;
        node.info = element(name);
        node.name = node.source = name;
        const int index = insert(std::move(node), {current(), -1});
        m_open.push_back(index);
    }

    void openCaption()
    {
        closeToTable();
        Node node;
        node.info = element(QStringLiteral("caption"));
        node.name = node.source = QStringLiteral("caption");
        const int table = m_tables.back();
        const int index = insert(std::move(node), {m_nodes[table].parent, table});
        m_open.push_back(index);
    }

    // The table of the innermost open table part, when it is written; its grid.
    Grid *writtenGrid()
    {
        const Node &table = m_nodes[m_tables.back()];
        return table.written ? &m_grids[table.grid] : nullptr;
    }

    void openRow()
    {
        closeToTable(true);
        const ElementInfo &info = *element(QStringLiteral("tr"));
        Node node;
        node.info = &info;
        node.name = node.source = QStringLiteral("tr");
        int parent = current();
        Grid *grid = writtenGrid();
        if (grid && m_places + (placesWithRow(*grid) - places(*grid)) * grid->weight <= kMaxTableCells) {
            m_places += (placesWithRow(*grid) - places(*grid)) * grid->weight;
            ++grid->rows;
            grid->column = 0;
            node.written = true;
            node.depth = m_nodes[m_tables.back()].depth + 1;
            node.tables = m_nodes[m_tables.back()].tables;
            node.lists = m_nodes[m_tables.back()].lists;
            node.writtenAncestor = int(m_nodes.size());
            m_size += 9;
        } else if (grid) {
            // Beyond the bound, the row's text joins the table's last cell.
            parent = grid->lastCell;
        }
        const int index = insert(std::move(node), {parent, -1});
        m_open.push_back(index);
    }

    void openCell(const Token &token)
    {
        if (openInTable(QStringLiteral("tr")) >= 0 || part(current()) == Part::Row)
            closeToTable(true, true);
        else
            openRow();
        const ElementInfo &info = *element(token.name);
        Node node;
        node.info = &info;
        node.name = node.source = token.name;
        node.attributes = keptAttributes(info, &token, node);
        const int row = current();
        int parent = row;
        Grid *grid = m_nodes[row].written ? writtenGrid() : nullptr;
        if (grid) {
            int column = 0;
            qint64 added = (placesWithCell(*grid, std::max(node.colspan, 1), std::max(node.rowspan, 1), &column)
                            - places(*grid)) * grid->weight;
            if (m_places + added > kMaxTableCells) {
                // Without its spans, or else its text joins the table's last cell.
                node.colspan = node.rowspan = 0;
                added = (placesWithCell(*grid, 1, 1, &column) - places(*grid)) * grid->weight;
            }
            if (m_places + added <= kMaxTableCells || grid->lastCell < 0) {
                m_places += added;
                const int colspan = std::max(node.colspan, 1);
                const int rowspan = std::max(node.rowspan, 1);
                const int rowIndex = grid->rows - 1;
                if (int(grid->busyUntil.size()) < column + colspan)
                    grid->busyUntil.resize(column + colspan, 0);
                for (int c = column; c < column + colspan; ++c)
                    grid->busyUntil[c] = rowIndex + rowspan;
                grid->columns = std::max(grid->columns, column + colspan);
                grid->spannedRows = std::max(grid->spannedRows, rowIndex + rowspan);
                grid->column = column + colspan;
                node.written = true;
                node.depth = m_nodes[row].depth + 1;
                node.tables = m_nodes[row].tables;
                node.lists = m_nodes[row].lists;
                node.writtenAncestor = int(m_nodes.size());
                m_size += 9 + node.attributes.size();
                grid->lastCell = int(m_nodes.size());
                m_nodes[row].hasCell = true;
                m_nodes[m_tables.back()].hasCell = true;
            } else {
                parent = grid->lastCell;
            }
        }
        const int index = insert(std::move(node), {parent, -1});
        m_open.push_back(index);
    }

    // ---- tokens ----

    void text(const Token &token)
    {
        if (token.dropped || skipping())
            return;
        QString out = escapedText(token.text, token.literal);
        if (out.isEmpty())
            return;
        const Part p = part(current());
        if ((p == Part::Table || p == Part::Group || p == Part::Row)
            && std::all_of(out.cbegin(), out.cend(), isHtmlSpace))
            return;
        appendText(std::move(out));
    }

    void startTag(Token &token)
    {
        if (skipping()) {
            skippedStartTag(token);
            return;
        }
        const QString &name = token.name;
        if (isDroppedText(name)) {
            m_tokens.rawText(name, false);
            return;
        }
        if (name == QLatin1String("svg") || name == QLatin1String("math")) {
            if (!token.selfClosing)
                skip(name, true);
            return;
        }
        if (name == QLatin1String("form")) {
            // Inside a table (not in a cell), HTML makes a form empty.
            if (!inTableMode())
                skip(name);
            return;
        }
        if (isDroppedElement(name)) {
            skip(name);
            return;
        }
        if (isTablePartName(name)) {
            tablePart(token);
            return;
        }
        if (name == QLatin1String("xmp") || name == QLatin1String("listing") || name == QLatin1String("plaintext")) {
            closeP();
            openOrdinary(*element(QStringLiteral("pre")), QStringLiteral("pre"), name, nullptr);
            if (name != QLatin1String("listing"))
                m_tokens.rawText(name, true, name == QLatin1String("plaintext"));
            return;
        }
        if (isOtherBlock(name)) {
            closeP();
            openOrdinary(*element(QStringLiteral("div")), QStringLiteral("div"), name, &token);
            return;
        }
        const ElementInfo *info = element(name);
        if (!info)
            return;
        if (name == QLatin1String("li") || name == QLatin1String("dd") || name == QLatin1String("dt")) {
            // A new item closes the open one, unless a block other than a div, p or address is
            // open inside that.
            for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
                const Node &node = m_nodes[m_open[i]];
                const bool item = name == QLatin1String("li") ? node.source == QLatin1String("li")
                                                               : node.source == QLatin1String("dd") || node.source == QLatin1String("dt");
                if (item) {
                    closeFrom(i);
                    break;
                }
                if (node.info && (node.info->flags & Special) && node.source != QLatin1String("div")
                    && node.source != QLatin1String("p") && node.source != QLatin1String("address"))
                    break;
            }
        }
        if (info->flags & ClosesP)
            closeP();
        if (isHeading(name) && isHeading(m_nodes[current()].source))
            closeFrom(qsizetype(m_open.size()) - 1);
        openOrdinary(*info, name, name, &token);
    }

    void openOrdinary(const ElementInfo &info, const QString &name, const QString &source, const Token *token)
    {
        if (!(info.flags & Void) && m_ordinaryOpen >= kMaxOpen) {
            if (info.flags & Separates)
                separate();
            return;
        }
        open(info, name, source, token);
    }

    void tablePart(const Token &token)
    {
        const QString &name = token.name;
        if (m_tables.empty()) {
            if (name == QLatin1String("table")) {
                closeP();
                openTable(token);
            } else {
                separate(); // a row or cell outside a table: its tag is left out, its words stay apart
            }
            return;
        }
        if (name == QLatin1String("table")) {
            const int p = innermostPart();
            if (part(p) != Part::Cell)
                closeFrom(innermostTableAt());
            closeP();
            openTable(token);
        } else if (name == QLatin1String("caption")) {
            openCaption();
        } else if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot")) {
            openGroup(name);
        } else if (name == QLatin1String("tr")) {
            openRow();
        } else {
            openCell(token);
        }
    }

    void endTag(const QString &name)
    {
        if (skipping()) {
            skippedEndTag(name);
            return;
        }
        if (isTablePartName(name)) {
            endTablePart(name);
            return;
        }
        if (name == QLatin1String("br")) {
            Token br;
            br.name = name;
            openOrdinary(*element(name), name, name, &br);
            return;
        }
        const ElementInfo *info = element(name);
        const bool rawPre = name == QLatin1String("xmp") || name == QLatin1String("listing") || name == QLatin1String("plaintext");
        const bool writtenAsDiv = rawPre || isOtherBlock(name);
        if (!info && !writtenAsDiv)
            return;
        qsizetype at = -1;
        if (name == QLatin1String("li")) {
            at = openInScope(name, Boundary);
            // An li's end tag does not reach past a list.
            const qsizetype list = openInScope([](const Node &n) {
                return n.source == QLatin1String("ul") || n.source == QLatin1String("ol");
            }, Boundary);
            if (list > at)
                at = -1;
        } else if (isHeading(name)) {
            at = openInScope([](const Node &n) { return isHeading(n.source); }, Boundary);
        } else if (writtenAsDiv || (info->flags & (Special | Formatting))) {
            at = openInScope(name, Boundary);
        } else {
            at = openInScope(name, Special);
        }
        if (at >= 0)
            closeFrom(at);
    }

    void endTablePart(const QString &name)
    {
        if (m_tables.empty()) {
            if (name != QLatin1String("table"))
                separate();
            return;
        }
        if (name == QLatin1String("table")) {
            closeFrom(innermostTableAt());
            return;
        }
        const qsizetype at = openInTable(name);
        if (at >= 0)
            closeFrom(at);
    }

    Tokenizer m_tokens;
    std::deque<Node> m_nodes;
    std::vector<Grid> m_grids;
    std::vector<int> m_open;   // open elements kept, innermost last
    std::vector<int> m_tables; // of them the tables
    std::vector<qsizetype> m_tableAt; // and where these are in m_open
    int m_ordinaryOpen = 0;    // of them those that are not table parts
    QList<Skipped> m_skipped;  // the dropped elements we are inside, innermost last
    QHash<QString, QList<int>> m_skippedAt; // where they stand, by name, nearest last
    int m_elements = 0;        // counted against kMaxElements
    qint64 m_places = 0;       // counted against kMaxTableCells
    qsizetype m_size = 0;      // the length of the text written so far, roughly (never more)
    bool m_truncated = false;  // the input was not read to its end
};

// ---- writing the tree out ---------------------------------------------------------------------

class Writer {
public:
    explicit Writer(const std::deque<Node> &nodes) : m_nodes(nodes) {}

    QString run(bool truncated)
    {
        struct Step {
            int node;
            size_t child;
            bool written;
        };
        std::vector<Step> stack;
        stack.push_back({0, 0, false});
        while (!stack.empty() && !m_cut) {
            Step &step = stack.back();
            const Node &node = m_nodes[step.node];
            if (step.child == node.children.size()) {
                close(node, step.written);
                stack.pop_back();
                continue;
            }
            const int child = node.children[step.child++];
            const Node &c = m_nodes[child];
            if (c.isText) {
                text(c.text);
            } else if (!c.info) {
                separate();
            } else if (const std::optional<bool> written = open(c)) {
                if (!(c.info->flags & Void))
                    stack.push_back({child, 0, *written});
            }
        }
        // After the cut, what is open is closed.
        while (!stack.empty()) {
            if (stack.back().written)
                m_out += endTag(m_nodes[stack.back().node]);
            stack.pop_back();
        }
        if (truncated && !m_cut)
            m_out += QChar(0x2026);
        return m_out;
    }

private:
    static QString endTag(const Node &node) { return QLatin1String("</") + node.name + QLatin1Char('>'); }

    // Whether an element's tags are written: tables and rows only with a cell in them.
    static bool isWritten(const Node &node)
    {
        if (!node.written)
            return false;
        return (node.info->part != Part::Table && node.info->part != Part::Row) || node.hasCell;
    }

    // Whether an element left out puts a blank either side of its text: not a row left out for
    // want of cells, which stands inside a written table.
    static bool separates(const Node &node)
    {
        return (node.info->flags & Separates) && !(node.written && node.info->part == Part::Row);
    }

    // Writes an element's start tag (or the blank of one left out); nothing when the text is cut.
    std::optional<bool> open(const Node &node)
    {
        if (!isWritten(node)) {
            if (separates(node))
                separate();
            return m_cut ? std::nullopt : std::optional<bool>(false);
        }
        QString tag = QLatin1Char('<') + node.name + node.attributes;
        if (node.colspan > 0)
            tag += QStringLiteral(" colspan=\"%1\"").arg(node.colspan);
        if (node.rowspan > 0)
            tag += QStringLiteral(" rowspan=\"%1\"").arg(node.rowspan);
        tag += QLatin1Char('>');
        const bool isVoid = node.info->flags & Void;
        const qsizetype end = isVoid ? 0 : node.name.size() + 3;
        if (!fits(tag.size() + end))
            return std::nullopt;
        m_out += tag;
        m_pending += end;
        if (!(node.info->flags & Inline))
            m_run = 0;
        return true;
    }

    void close(const Node &node, bool written)
    {
        if (written) {
            m_out += endTag(node);
            m_pending -= node.name.size() + 3;
            if (!(node.info->flags & Inline))
                m_run = 0;
        } else if (node.info && separates(node)) {
            separate();
        }
    }

    // Whether `length` more characters fit before the cut; if not, the text is cut here.
    bool fits(qsizetype length)
    {
        if (m_cut)
            return false;
        if (m_out.size() + length + m_pending <= kMaxLength)
            return true;
        m_out += QChar(0x2026);
        m_cut = true;
        return false;
    }

    // A blank between words, unless there is one.
    void separate()
    {
        if (m_cut || m_out.isEmpty() || m_out.back().isSpace())
            return;
        if (fits(1)) {
            m_out += QLatin1Char(' ');
            m_run = 0;
            m_marks = 0;
        }
    }

    // Text as stored (escaped), one character (or reference, or surrogate pair) at a time:
    // combining marks beyond the bound left out, a zero-width space in a long run without blanks.
    void text(const QString &text)
    {
        for (qsizetype i = 0; i < text.size() && !m_cut;) {
            qsizetype length = 1;
            char32_t c = text[i].unicode();
            if (text[i] == QLatin1Char('&')) {
                length = text.indexOf(QLatin1Char(';'), i) + 1 - i;
                c = 0xFFFC; // stands for a character that is no mark and no blank
            } else if (text[i].isHighSurrogate() && i + 1 < text.size()) {
                length = 2;
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            }
            const QStringView unit = QStringView(text).mid(i, length);
            i += length;
            const bool mark = QChar::isMark(c);
            if (mark && ++m_marks > kMaxCombiningMarks)
                continue;
            if (!mark)
                m_marks = 0;
            const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == 0x200B;
            if (!blank && !mark && m_run >= kMaxUnbrokenRun) {
                if (!fits(1))
                    return;
                m_out += QChar(0x200B);
                m_run = 0;
            }
            if (!fits(unit.size()))
                return;
            m_out += unit;
            m_run = blank ? 0 : m_run + 1;
        }
    }

    const std::deque<Node> &m_nodes;
    QString m_out;
    qsizetype m_pending = 0; // the length of the end tags of the elements open
    int m_run = 0;           // characters since the last blank
    int m_marks = 0;         // combining marks on the last character
    bool m_cut = false;
};

} // namespace

QString clean(const QString &html)
{
    const QString input = prepared(html);
    Builder builder(input);
    builder.run();
    return Writer(builder.nodes()).run(builder.truncated());
}

} // namespace safe_rich_text
