// libFuzzer target: arbitrary text into the rich-text cleaner, and the cleaned text into Qt's
// rich-text engine the way the private content page shows it. Findings, besides a crash or a
// sanitizer report:
//   - the engine asks for a resource (a picture, a style sheet, anything) while it reads, lays
//     out or draws the cleaned text;
//   - reading and laying out the cleaned text of an input of up to 64 KiB takes longer than
//     kLayoutLimitMs, twice in a row (the first sight of a character can send the font machinery
//     on a slow search for a font that has it, once). Time is the thread's processor time (not
//     the clock's: the machine may be busy with other work), and the limit holds for a machine and
//     build that lay out an ordinary description of 64 KiB in kReferenceMs; where that takes
//     longer (a slower machine, or this target built with the sanitizers, which make Qt's layout
//     about ten times slower), the limit grows in proportion;
//   - cleaning the cleaned text changes it;
//   - what Qt reads from the cleaned text is beyond the cleaner's bounds: tables nested deeper than
//     kMaxTableDepth, lists deeper than kMaxListDepth, spans wider than kMaxSpan, more grid places
//     than kMaxTableCells, a list with more than kMaxListItems items, a link address longer than
//     kMaxAttributeLength;
//   - the text Qt shows misses some of the input's visible text, or shows it out of order (up to
//     the cut at kMaxLength): see VisibleText below for how the input's visible text is found, and
//     comparableText for what is compared;
//   - the cleaned text holds half of a surrogate pair alone.
#include "core/format/safe_rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr qint64 kLayoutLimitMs = 200;
constexpr std::size_t kTimedInputLimit = 64 * 1024;
// The processor time that reading and laying out ordinaryDescription() takes in a release build
// on the machine the limit was set on.
constexpr double kReferenceMs = 15;

[[noreturn]] void finding(const QString &what, const QString &clean)
{
    std::fprintf(stderr, "%s\ncleaned text (%lld characters): %s\n", what.toUtf8().constData(),
                 static_cast<long long>(clean.size()), clean.left(2000).toUtf8().constData());
    std::abort();
}

// ---- the input's visible text, found without the cleaner ----------------------------------------

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\f')
        || c == QLatin1Char('\r');
}

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// What Qt shows for a named character reference ("&eacute;" -> "é", "&nosuch;" as written): the
// cleaned text keeps named references as written and lets Qt decode them.
QString namedReference(const QString &reference)
{
    static QHash<QString, QString> known;
    const auto it = known.constFind(reference);
    if (it != known.constEnd())
        return *it;
    const QString shown = QTextDocumentFragment::fromHtml(reference).toPlainText();
    if (known.size() > 100000)
        known.clear();
    known.insert(reference, shown);
    return shown;
}

// A numeric character reference, as HTML decodes it.
QString numericReference(quint64 code)
{
    static const char16_t cp1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    char32_t c = char32_t(code);
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        c = 0xFFFD;
    else if (code >= 0x80 && code < 0xA0)
        c = cp1252[code - 0x80];
    return QString::fromUcs4(&c, 1);
}

// The text a browser shows for an HTML fragment, in order, as this cleaner's rules decide what is
// shown: HTML's tokenizer (comments, bogus comments, tags and their attributes, raw-text and
// RCDATA elements, script data with its "<!--" escapes, plaintext), the elements dropped with
// their content (and where HTML ends them: a form inside a form is ignored, a button ends the
// open button, a select ends at a select, input, keygen or textarea and, inside a table, at a
// table's tags; svg and math end at HTML's break-out tags), and tables: what a table holds outside
// its cells (a caption, stray text) shows before the table. Blanks do not matter here.
class VisibleText {
public:
    explicit VisibleText(const QString &html) : m_in(html)
    {
        while (m_at < m_in.size())
            step();
        while (!m_tables.isEmpty())
            closeTable();
    }

    QString text() const { return m_out; }

private:
    struct Table {
        QString before; // shown before the table
        QString inside; // its cells
        enum { InTable, InCell, InCaption } mode = InTable;
        bool row = false;
        QString group;
        QString cell;
    };
    struct Dropped {
        QString name;
        bool foreign;
        bool inTable;
    };

    void show(const QString &text)
    {
        if (!m_dropped.isEmpty())
            return;
        if (m_tables.isEmpty())
            m_out += text;
        else if (m_tables.last().mode == Table::InCell)
            m_tables.last().inside += text;
        else
            m_tables.last().before += text;
    }

    void closeTable()
    {
        const Table table = m_tables.takeLast();
        show(table.before + table.inside);
    }

    void step()
    {
        const QChar c = m_in[m_at];
        if (c == QLatin1Char('<')) {
            markup();
        } else if (c == QLatin1Char('&')) {
            reference();
        } else {
            if (c.unicode() != 0)
                show(QString(c));
            ++m_at;
        }
    }

    void reference()
    {
        qsizetype i = m_at + 1;
        if (i < m_in.size() && m_in[i] == QLatin1Char('#')) {
            ++i;
            const bool hex = i < m_in.size() && (m_in[i] == QLatin1Char('x') || m_in[i] == QLatin1Char('X'));
            if (hex)
                ++i;
            const qsizetype from = i;
            quint64 code = 0;
            while (i < m_in.size()) {
                const QChar d = m_in[i];
                int value = -1;
                if (d >= QLatin1Char('0') && d <= QLatin1Char('9'))
                    value = d.unicode() - '0';
                else if (hex && d.toLower() >= QLatin1Char('a') && d.toLower() <= QLatin1Char('f'))
                    value = d.toLower().unicode() - 'a' + 10;
                if (value < 0)
                    break;
                code = std::min<quint64>(code * (hex ? 16 : 10) + value, 0x110000);
                ++i;
            }
            if (i > from) {
                if (i < m_in.size() && m_in[i] == QLatin1Char(';'))
                    ++i;
                show(numericReference(code));
                m_at = i;
                return;
            }
        } else if (i < m_in.size() && isLetter(m_in[i])) {
            while (i < m_in.size() && (isLetter(m_in[i]) || m_in[i].isDigit()) && m_in[i].unicode() < 128)
                ++i;
            if (i < m_in.size() && m_in[i] == QLatin1Char(';')) {
                show(namedReference(m_in.mid(m_at, i + 1 - m_at)));
                m_at = i + 1;
                return;
            }
        }
        show(QStringLiteral("&"));
        ++m_at;
    }

    void skipTo(const QString &end, qsizetype from)
    {
        const qsizetype at = m_in.indexOf(end, from);
        m_at = at < 0 ? m_in.size() : at + end.size();
    }

    void markup()
    {
        const QStringView rest = QStringView(m_in).mid(m_at);
        const bool foreign = !m_dropped.isEmpty() && m_dropped.last().foreign;
        if (rest.startsWith(QLatin1String("<!-->"))) {
            m_at += 5;
        } else if (rest.startsWith(QLatin1String("<!--->"))) {
            m_at += 6;
        } else if (rest.startsWith(QLatin1String("<!--"))) {
            const qsizetype a = m_in.indexOf(QLatin1String("-->"), m_at + 4);
            const qsizetype b = m_in.indexOf(QLatin1String("--!>"), m_at + 4);
            if (a < 0 && b < 0)
                m_at = m_in.size();
            else
                m_at = (b < 0 || (a >= 0 && a < b)) ? a + 3 : b + 4;
        } else if (foreign && rest.startsWith(QLatin1String("<![CDATA["))) {
            skipTo(QStringLiteral("]]>"), m_at + 9);
        } else if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?"))) {
            skipTo(QStringLiteral(">"), m_at + 2);
        } else if (rest.startsWith(QLatin1String("</>"))) {
            m_at += 3;
        } else if (rest == QLatin1String("</")) {
            show(QStringLiteral("</"));
            m_at = m_in.size();
        } else if (rest.startsWith(QLatin1String("</")) && !isLetter(rest[2])) {
            skipTo(QStringLiteral(">"), m_at + 2);
        } else if (rest.startsWith(QLatin1String("</"))) {
            tag(m_at + 2, true);
        } else if (rest.size() > 1 && isLetter(rest[1])) {
            tag(m_at + 1, false);
        } else {
            show(QStringLiteral("<"));
            ++m_at;
        }
    }

    // Reads a tag whose name starts at `i` and acts on it; a tag that never ends ends the input.
    void tag(qsizetype i, bool end)
    {
        const qsizetype n = m_in.size();
        const qsizetype from = i;
        while (i < n && !isBlank(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>'))
            ++i;
        QString name;
        for (QChar c : QStringView(m_in).mid(from, i - from))
            name += c.unicode() < 128 ? c.toLower() : c;
        QStringList attributes;
        bool selfClosing = false;
        for (;;) {
            while (i < n && isBlank(m_in[i]))
                ++i;
            if (i >= n) {
                m_at = n;
                return;
            }
            if (m_in[i] == QLatin1Char('>')) {
                ++i;
                break;
            }
            if (m_in[i] == QLatin1Char('/')) {
                ++i;
                if (i < n && m_in[i] == QLatin1Char('>')) {
                    selfClosing = true;
                    ++i;
                    break;
                }
                continue;
            }
            const qsizetype nameFrom = i++;
            while (i < n && !isBlank(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>')
                   && m_in[i] != QLatin1Char('='))
                ++i;
            attributes << m_in.mid(nameFrom, i - nameFrom).toLower();
            while (i < n && isBlank(m_in[i]))
                ++i;
            if (i < n && m_in[i] == QLatin1Char('=')) {
                ++i;
                while (i < n && isBlank(m_in[i]))
                    ++i;
                if (i < n && (m_in[i] == QLatin1Char('"') || m_in[i] == QLatin1Char('\''))) {
                    const qsizetype close = m_in.indexOf(m_in[i], i + 1);
                    if (close < 0) {
                        m_at = n;
                        return;
                    }
                    i = close + 1;
                } else {
                    while (i < n && !isBlank(m_in[i]) && m_in[i] != QLatin1Char('>'))
                        ++i;
                }
            }
        }
        m_at = i;
        if (end)
            endTag(name);
        else
            startTag(name, selfClosing, attributes);
    }

    static bool isTablePart(const QString &name)
    {
        return isOneOf(name, {"table", "caption", "thead", "tbody", "tfoot", "tr", "td", "th"});
    }

    static bool isDropped(const QString &name)
    {
        return isOneOf(name, {"template", "object", "applet", "canvas", "frameset", "form", "button", "select", "svg", "math"});
    }

    qsizetype droppedAt(const QString &name) const
    {
        for (qsizetype i = m_dropped.size() - 1; i >= 0; --i)
            if (m_dropped[i].name == name)
                return i;
        return -1;
    }

    bool buttonInScope() const
    {
        for (qsizetype i = m_dropped.size() - 1; i >= 0; --i) {
            if (m_dropped[i].foreign || isOneOf(m_dropped[i].name, {"object", "applet", "template"}))
                return false;
            if (m_dropped[i].name == QLatin1String("button"))
                return true;
        }
        return false;
    }

    void drop(const QString &name, bool foreign = false)
    {
        m_dropped.append({name, foreign, !m_tables.isEmpty()});
    }

    // The content up to "</name" and a blank, '/' or '>' (script data: outside "<!--" escapes).
    void rawText(const QString &name, bool shown)
    {
        const auto endsAt = [&](qsizetype at) {
            const qsizetype after = at + 2 + name.size();
            return after < m_in.size() && m_in.mid(at, 2) == QLatin1String("</")
                && m_in.mid(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0
                && (isBlank(m_in[after]) || m_in[after] == QLatin1Char('/') || m_in[after] == QLatin1Char('>'));
        };
        qsizetype i = m_at;
        int escape = 0; // script data: 1 inside "<!--", 2 inside a "<script" there
        for (; i < m_in.size(); ++i) {
            if (name == QLatin1String("script") && escape > 0 && m_in.mid(i, 3) == QLatin1String("-->")) {
                escape = 0;
                i += 2;
                continue;
            }
            if (m_in[i] != QLatin1Char('<'))
                continue;
            if (endsAt(i)) {
                if (escape < 2)
                    break;
                escape = 1;
                continue;
            }
            if (name != QLatin1String("script"))
                continue;
            if (escape == 0 && m_in.mid(i, 4) == QLatin1String("<!--")) {
                escape = 1;
                i += 1; // "<!-->" ends at once
            } else if (escape == 1 && i + 7 < m_in.size() && m_in.mid(i + 1, 6).compare(QLatin1String("script"), Qt::CaseInsensitive) == 0
                       && (isBlank(m_in[i + 7]) || m_in[i + 7] == QLatin1Char('/') || m_in[i + 7] == QLatin1Char('>'))) {
                escape = 2;
            }
        }
        if (shown) {
            QString text = m_in.mid(m_at, i - m_at);
            text.replace(QChar(0), QChar(0xFFFD));
            show(text);
        }
        m_at = i;
    }

    void startTag(const QString &name, bool selfClosing, const QStringList &attributes)
    {
        if (!m_dropped.isEmpty()) {
            const Dropped top = m_dropped.last();
            if (top.foreign) {
                const bool look = attributes.contains(QLatin1String("color")) || attributes.contains(QLatin1String("face"))
                    || attributes.contains(QLatin1String("size"));
                if (isOneOf(name, {"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt", "em",
                                   "embed", "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "i", "img", "li", "listing",
                                   "menu", "meta", "nobr", "ol", "p", "pre", "ruby", "s", "small", "span", "strong",
                                   "strike", "sub", "sup", "table", "tt", "u", "ul", "var"})
                    || (name == QLatin1String("font") && look)) {
                    while (!m_dropped.isEmpty() && m_dropped.last().foreign)
                        m_dropped.removeLast();
                    startTag(name, selfClosing, attributes);
                } else if (!selfClosing) {
                    drop(name, true);
                }
                return;
            }
            if (top.name == QLatin1String("select")) {
                if (name == QLatin1String("select")) {
                    m_dropped.removeLast();
                } else if (isOneOf(name, {"input", "keygen", "textarea"}) || (top.inTable && isTablePart(name))) {
                    m_dropped.removeLast();
                    startTag(name, selfClosing, attributes);
                } else if (name == QLatin1String("script")) {
                    rawText(name, false);
                }
                return;
            }
            if (isOneOf(name, {"script", "style", "iframe", "noembed", "noframes", "title", "textarea", "xmp"}))
                rawText(name, false);
            else if (name == QLatin1String("plaintext"))
                m_at = m_in.size();
            else if (isOneOf(name, {"svg", "math"}) && !selfClosing)
                drop(name, true);
            else if (name == QLatin1String("form") && droppedAt(name) < 0)
                drop(name);
            else if (name == QLatin1String("button")) {
                if (buttonInScope())
                    m_dropped.resize(droppedAt(name));
                drop(name);
            } else if (isDropped(name) && !isOneOf(name, {"svg", "math", "form", "button"}))
                drop(name);
            return;
        }
        if (isOneOf(name, {"script", "style", "iframe", "noembed", "noframes", "title", "textarea"})) {
            rawText(name, false);
        } else if (isOneOf(name, {"xmp", "plaintext"})) {
            if (name == QLatin1String("xmp")) {
                rawText(name, true);
            } else {
                show(m_in.mid(m_at).replace(QChar(0), QChar(0xFFFD)));
                m_at = m_in.size();
            }
        } else if (isOneOf(name, {"svg", "math"})) {
            if (!selfClosing)
                drop(name, true);
        } else if (name == QLatin1String("form")) {
            if (m_tables.isEmpty() || m_tables.last().mode != Table::InTable)
                drop(name);
        } else if (isDropped(name)) {
            drop(name);
        } else if (isTablePart(name) && !m_tables.isEmpty()) {
            Table &table = m_tables.last();
            if (name == QLatin1String("table")) {
                if (table.mode != Table::InCell)
                    closeTable();
                m_tables.append(Table());
            } else if (name == QLatin1String("caption")) {
                table = {table.before, table.inside, Table::InCaption, false, {}, {}};
            } else if (isOneOf(name, {"thead", "tbody", "tfoot"})) {
                table = {table.before, table.inside, Table::InTable, false, name, {}};
            } else if (name == QLatin1String("tr")) {
                table = {table.before, table.inside, Table::InTable, true, table.mode == Table::InCaption ? QString() : table.group, {}};
            } else {
                table = {table.before, table.inside, Table::InCell, true, table.mode == Table::InCaption ? QString() : table.group, name};
            }
        } else if (name == QLatin1String("table")) {
            m_tables.append(Table());
        }
    }

    void endTag(const QString &name)
    {
        if (!m_dropped.isEmpty()) {
            const Dropped top = m_dropped.last();
            if (top.foreign) {
                if (isOneOf(name, {"br", "p"})) {
                    while (!m_dropped.isEmpty() && m_dropped.last().foreign)
                        m_dropped.removeLast();
                    endTag(name);
                    return;
                }
            } else if (top.name == QLatin1String("select")) {
                if (name == QLatin1String("select")) {
                    m_dropped.removeLast();
                } else if (top.inTable && isTablePart(name)) {
                    m_dropped.removeLast();
                    endTag(name);
                }
                return;
            } else if ((name == QLatin1String("button") && !buttonInScope()) || !isDropped(name)) {
                return;
            }
            const qsizetype at = droppedAt(name);
            if (at >= 0)
                m_dropped.resize(at);
            return;
        }
        if (m_tables.isEmpty() || !isTablePart(name))
            return;
        Table &table = m_tables.last();
        if (name == QLatin1String("table")) {
            closeTable();
        } else if (name == QLatin1String("caption")) {
            if (table.mode == Table::InCaption)
                table.mode = Table::InTable;
        } else if (isOneOf(name, {"thead", "tbody", "tfoot"})) {
            if (table.group == name && table.mode != Table::InCaption)
                table = {table.before, table.inside, Table::InTable, false, {}, {}};
        } else if (name == QLatin1String("tr")) {
            if (table.row)
                table = {table.before, table.inside, Table::InTable, false, table.group, {}};
        } else if (table.mode == Table::InCell && table.cell == name) {
            table.mode = Table::InTable;
            table.cell.clear();
        }
    }

    const QString m_in;
    qsizetype m_at = 0;
    QString m_out;
    QList<Table> m_tables;
    QList<Dropped> m_dropped;
};

// The characters compared: no blanks (they collapse, and the cleaner adds some), no combining
// marks (the cleaner leaves out those beyond kMaxCombiningMarks on one character), no zero-width
// spaces (the cleaner puts them into long runs without blanks), no U+FDD0 and U+FDD1 (the
// cleaner writes U+FFFD for them: Qt takes them for the edges of a frame), no U+FFFD.
QString comparableText(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        if (QChar::isSpace(code) || QChar::isMark(code) || code == 0x200B || code == 0xFDD0 || code == 0xFDD1
            || code == 0xFFFD)
            continue;
        out += QString::fromUcs4(&code, 1);
    }
    return out;
}

// How many characters of `wanted`, from its start, appear in `shown` in order.
qsizetype matchedPrefix(const QString &wanted, const QString &shown)
{
    qsizetype at = 0;
    qsizetype matched = 0;
    for (; matched < wanted.size(); ++matched) {
        at = shown.indexOf(wanted[matched], at);
        if (at < 0)
            break;
        ++at;
    }
    return matched;
}

// ---- what Qt reads ------------------------------------------------------------------------------

// A document that takes any request for a resource as a finding.
class NoResourceDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        std::fprintf(stderr, "rich text asked for a resource: type %d, %s\n", type,
                     name.toString().toUtf8().constData());
        std::abort();
    }
};

qint64 threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reads and lays out the text as the private content page does (no margin, a font of 14 pixels,
// lines broken at words or anywhere, the width of a phone's column); returns the processor time
// it took in milliseconds.
qint64 layOut(QTextDocument &document, const QString &html)
{
    document.setDocumentMargin(0);
    QFont font = document.defaultFont();
    font.setPixelSize(14);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    const qint64 start = threadMilliseconds();
    document.setHtml(html);
    document.setTextWidth(343);
    (void)document.size();
    return threadMilliseconds() - start;
}

// An ordinary description of about `size` characters: headings, paragraphs with links, lists.
QString ordinaryDescription(qsizetype size)
{
    static const char *const words[] = {"the", "ride", "climbs", "over", "pass", "and", "descends", "to",
                                        "valley", "where", "we", "stop", "for", "lunch", "at", "a", "small", "inn"};
    quint32 seed = 7;
    const auto sentence = [&](int count) {
        QString out;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245 + 12345;
            out += QLatin1String(i ? " " : "") + QLatin1String(words[(seed >> 16) % 18]);
        }
        return out;
    };
    QString html;
    for (int day = 1; html.size() < size; ++day) {
        html += QStringLiteral("<h3>Day %1: %2</h3><p>%3 <a href=\"https://www.quillfen.com/guides/day-%1\">%4</a> %5.</p>"
                               "<ul><li>%6</li><li>%7 <a href=\"https://www.quillfen.com/inns/%1\">%8</a></li></ul>")
                    .arg(day)
                    .arg(sentence(4), sentence(30), sentence(3), sentence(25), sentence(8), sentence(6), sentence(2));
    }
    return html;
}

// What a limit of kLayoutLimitMs comes to here: in proportion to how long this process takes for
// an ordinary description, against kReferenceMs.
qint64 layoutLimitMs();

struct Shape {
    int tableDepth = 0;
    int listDepth = 0;
    int widestSpan = 0;
    qint64 places = 0;
    int longestList = 0;
    qsizetype longestHref = 0;
};

void measure(QTextFrame *frame, int tables, Shape &shape)
{
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        shape.places += qint64(table->rows()) * table->columns() << tables;
        shape.tableDepth = std::max(shape.tableDepth, ++tables);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                shape.widestSpan = std::max({shape.widestSpan, cell.rowSpan(), cell.columnSpan()});
            }
        }
    }
    for (QTextFrame *child : frame->childFrames())
        measure(child, tables, shape);
}

Shape shapeOf(QTextDocument &document)
{
    Shape shape;
    measure(document.rootFrame(), 0, shape);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextList *list = block.textList()) {
            shape.listDepth = std::max(shape.listDepth, list->format().indent());
            shape.longestList = std::max(shape.longestList, list->count());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it)
            shape.longestHref = std::max(shape.longestHref, it.fragment().charFormat().anchorHref().size());
    }
    return shape;
}

qint64 layoutLimitMs()
{
    static const qint64 limit = [] {
        const QString reference = safe_rich_text::clean(ordinaryDescription(64 * 1024));
        qint64 fastest = -1;
        for (int i = 0; i < 4; ++i) {
            QTextDocument document;
            const qint64 elapsed = layOut(document, reference);
            if (i > 0 && (fastest < 0 || elapsed < fastest))
                fastest = elapsed;
        }
        const double scale = std::max(1.0, double(fastest) / kReferenceMs);
        const qint64 limit = qint64(kLayoutLimitMs * scale);
        std::fprintf(stderr, "fuzz_rich_text: an ordinary description of 64 KiB lays out in %lld ms here: the layout "
                             "limit is %lld ms\n", static_cast<long long>(fastest), static_cast<long long>(limit));
        return limit;
    }();
    return limit;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to these for the life of the application.
    static int argc = 1;
    static char name[] = "fuzz_rich_text";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    layoutLimitMs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString clean = safe_rich_text::clean(html);

    if (safe_rich_text::clean(clean) != clean)
        finding(QStringLiteral("cleaning the cleaned text changed it to:\n%1").arg(safe_rich_text::clean(clean).left(2000)), clean);

    NoResourceDocument document;
    qint64 elapsed = layOut(document, clean);
    if (size <= kTimedInputLimit && elapsed > layoutLimitMs()) {
        NoResourceDocument again;
        elapsed = std::min(elapsed, layOut(again, clean));
        if (elapsed > layoutLimitMs())
            finding(QStringLiteral("layout took %1 ms of processor time (limit %2 ms here)").arg(elapsed).arg(layoutLimitMs()),
                    clean);
    }

    const Shape shape = shapeOf(document);
    if (shape.tableDepth > safe_rich_text::kMaxTableDepth || shape.listDepth > safe_rich_text::kMaxListDepth
        || shape.widestSpan > safe_rich_text::kMaxSpan || shape.places > safe_rich_text::kMaxTableCells
        || shape.longestList > safe_rich_text::kMaxListItems || shape.longestHref > safe_rich_text::kMaxAttributeLength)
        finding(QStringLiteral("Qt reads tables %1 deep, lists %2 deep, spans of %3, %4 grid places, a list of %5 items, "
                               "a link address of %6 characters")
                    .arg(shape.tableDepth).arg(shape.listDepth).arg(shape.widestSpan).arg(shape.places).arg(shape.longestList)
                    .arg(shape.longestHref),
                clean);

    for (qsizetype i = 0; i < clean.size(); ++i) {
        if (clean[i].isHighSurrogate() && i + 1 < clean.size() && clean[i + 1].isLowSurrogate())
            ++i;
        else if (clean[i].isSurrogate())
            finding(QStringLiteral("a lone surrogate at %1").arg(i), clean);
    }

    // The visible text, in order. A cut text (it ends with an ellipsis near kMaxLength) shows a
    // beginning of it, all but the ellipsis.
    const QString wanted = comparableText(VisibleText(html).text());
    QString shown = comparableText(document.toPlainText());
    const bool cut = clean.size() > safe_rich_text::kMaxLength - 64;
    if (cut && shown.endsWith(QChar(0x2026)))
        shown.chop(1);
    const qsizetype needed = cut ? std::max<qsizetype>(0, shown.size() - 16) : wanted.size();
    const qsizetype matched = matchedPrefix(wanted.left(needed), shown);
    if (matched < std::min(needed, wanted.size()))
        finding(QStringLiteral("the text shown misses the visible text from character %1 on: \"%2\"\nvisible text: %3\nshown text: %4")
                    .arg(matched).arg(wanted.mid(matched, 40)).arg(wanted.left(2000)).arg(shown.left(2000)),
                clean);

    // Drawing may ask for what the layout did not (a background picture, say).
    const QSizeF laidOut = document.size();
    static QImage canvas(343, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    document.drawContents(&painter, QRectF(QPointF(0, 0), laidOut.boundedTo(QSizeF(canvas.size()))));
    return 0;
}
