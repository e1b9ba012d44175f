#include "core/format/rich_text_shaper.h"

#include "core/format/rich_text_writer.h"
#include "core/format/safe_rich_text.h"
#include "core/platform/url_opener.h"

#include <QSet>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <vector>

namespace rich_text {

namespace {

using html::Node;
using T = html::Tag;
using namespace safe_rich_text;

// The budget is counted in units: a written element costs kTextPerElement units times its weight
// (1, doubled for each table around it), a character of text in a table cell one unit times its
// weight (2 in a table, 4 in a table in a table, ...). Qt lays out a cell's text about twice for
// each table around it.
constexpr qint64 kTextPerElement = kCellTextPerElement;
constexpr qint64 kBudget = qint64(kMaxElements) * kTextPerElement;

// Table attributes are kept small: Qt lays a table out in time that grows with its spacing.
constexpr int kMaxBorder = 8;
constexpr int kMaxCellSpace = 16;
constexpr int kMaxWidth = 1024;

enum class Kind { Drop, Transparent, Inline, Block, Void, Table, RowGroup, Row, Cell, Caption };

struct Decision {
    Kind kind = Kind::Transparent;
    QString name;          // as written
    bool separates = false; // left out, a blank keeps the words either side apart
};

bool oneOf(T tag, std::initializer_list<T> tags)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool isHeadingName(const QString &name)
{
    return name.size() == 2 && name[0] == QLatin1Char('h') && name[1] >= QLatin1Char('1') && name[1] <= QLatin1Char('6');
}

Decision classify(const Node &n)
{
    if (n.ns != html::Namespace::Html)
        return {Kind::Drop, {}, false};
    const T t = n.tag;
    if (oneOf(t, {T::Script, T::Style, T::Iframe, T::Noembed, T::Noframes, T::Title, T::Textarea, T::Object, T::Applet,
                  T::Canvas, T::Template, T::Frameset, T::Frame, T::Form, T::Button, T::Select, T::Head, T::Col,
                  T::Colgroup, T::Img, T::Image, T::Input, T::Link, T::Meta, T::Base, T::Embed, T::Area, T::Param,
                  T::Source, T::Track, T::Keygen, T::Basefont, T::Bgsound, T::Wbr}))
        return {Kind::Drop, {}, false};
    if (oneOf(t, {T::B, T::Big, T::Code, T::Em, T::I, T::S, T::Small, T::Strong, T::Tt, T::U, T::A, T::Font, T::Span,
                  T::Sub, T::Sup, T::Cite, T::Dfn, T::Kbd, T::Samp, T::Var}))
        return {Kind::Inline, n.name, false};
    if (t == T::Br || t == T::Hr)
        return {Kind::Void, n.name, true};
    if (oneOf(t, {T::P, T::Div, T::H1, T::H2, T::H3, T::H4, T::H5, T::H6, T::Blockquote, T::Center, T::Pre,
                  T::Ul, T::Ol, T::Li, T::Dl, T::Dt, T::Dd}))
        return {Kind::Block, n.name, true};
    if (oneOf(t, {T::Xmp, T::Listing, T::Plaintext}))
        return {Kind::Block, QStringLiteral("pre"), true};
    // Qt runs an address into the line of the text before it.
    if (oneOf(t, {T::Address, T::Article, T::Aside, T::Details, T::Dialog, T::Dir, T::Fieldset, T::Figcaption, T::Figure, T::Footer,
                  T::Header, T::Hgroup, T::Legend, T::Main, T::Menu, T::Nav, T::Search, T::Section, T::Summary}))
        return {Kind::Block, QStringLiteral("div"), true};
    switch (t) {
    case T::Table: return {Kind::Table, n.name, true};
    case T::Tbody:
    case T::Thead:
    case T::Tfoot: return {Kind::RowGroup, {}, false};
    case T::Tr: return {Kind::Row, n.name, true};
    case T::Td:
    case T::Th: return {Kind::Cell, n.name, true};
    case T::Caption: return {Kind::Caption, {}, true};
    default: return {Kind::Transparent, {}, false};
    }
}

// Start tags that end an open p when read again.
bool closesP(const QString &name)
{
    static const QSet<QString> names{
        QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"),
        QStringLiteral("h4"), QStringLiteral("h5"),  QStringLiteral("h6"), QStringLiteral("blockquote"),
        QStringLiteral("center"), QStringLiteral("pre"), QStringLiteral("address"), QStringLiteral("ul"),
        QStringLiteral("ol"), QStringLiteral("li"),  QStringLiteral("dl"), QStringLiteral("dt"), QStringLiteral("dd"),
        QStringLiteral("table"), QStringLiteral("hr"),
    };
    return names.contains(name);
}

// ---- attributes ----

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

// A link target kept: a web, mail or phone address; control characters and blanks that a browser
// would skip do not hide another scheme.
std::optional<QString> safeHref(const QString &value)
{
    const QString href = value.trimmed();
    QString squeezed;
    for (const QChar c : href)
        if (c.unicode() >= 0x20 && c != QChar(0x7f))
            squeezed += c;
    const QUrl url(squeezed, QUrl::TolerantMode);
    if (squeezed != href || !UrlOpener::isAllowed(url))
        return std::nullopt;
    return href;
}

// A whole number at the start of the value (after blanks and a '+'), as HTML reads it, or nothing.
std::optional<qint64> leadingNumber(const QString &value, qsizetype *end = nullptr)
{
    QStringView digits = QStringView(value).trimmed();
    const qsizetype skipped = value.size() - QStringView(value).trimmed().size();
    Q_UNUSED(skipped);
    if (digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    qsizetype i = 0;
    qint64 number = 0;
    while (i < digits.size() && digits[i] >= QLatin1Char('0') && digits[i] <= QLatin1Char('9')) {
        number = std::min<qint64>(number * 10 + (digits[i].unicode() - '0'), qint64(1) << 40);
        ++i;
    }
    if (i == 0)
        return std::nullopt;
    if (end)
        *end = i < digits.size() && digits[i] == QLatin1Char('%') ? 1 : 0;
    return number;
}

// A column or row span from 1 to kMaxSpan, or nothing when the value is not a whole number.
std::optional<int> boundedSpan(const QString &value)
{
    QStringView digits = QStringView(value).trimmed();
    if (digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return std::nullopt;
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    const int span = digits.size() > 3 ? kMaxSpan : digits.toInt();
    return std::clamp(span, 1, kMaxSpan);
}

QString sizeValue(const QString &value, int max)
{
    qsizetype percent = 0;
    const std::optional<qint64> number = leadingNumber(value, &percent);
    if (!number)
        return {};
    if (percent)
        return QString::number(std::clamp<qint64>(*number, 1, 100)) + QLatin1Char('%');
    return QString::number(std::min<qint64>(*number, max));
}

const QStringList &keptAttributes(const QString &name)
{
    static const QStringList none;
    static const QStringList block{QStringLiteral("align"), QStringLiteral("dir")};
    static const QStringList a{QStringLiteral("href")};
    static const QStringList font{QStringLiteral("color"), QStringLiteral("size")};
    static const QStringList ol{QStringLiteral("type"), QStringLiteral("start")};
    static const QStringList table{QStringLiteral("border"), QStringLiteral("cellpadding"), QStringLiteral("cellspacing"),
                                   QStringLiteral("width"), QStringLiteral("align")};
    static const QStringList cell{QStringLiteral("align"), QStringLiteral("valign"), QStringLiteral("width")};
    if (name == QLatin1String("a"))
        return a;
    if (name == QLatin1String("font"))
        return font;
    if (name == QLatin1String("ol"))
        return ol;
    if (name == QLatin1String("table"))
        return table;
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return cell;
    if (name == QLatin1String("p") || name == QLatin1String("div") || isHeadingName(name) || name == QLatin1String("blockquote")
        || name == QLatin1String("center") || name == QLatin1String("pre") || name == QLatin1String("address"))
        return block;
    return none;
}

// The attributes an element keeps, as written (in the order of the source).
QString attributesOf(const Node &n, const QString &name)
{
    const QStringList &kept = keptAttributes(name);
    QString out;
    for (const html::Attribute &attribute : n.attributes) {
        if (!kept.contains(attribute.name))
            continue;
        QString value = attribute.value;
        if (attribute.name == QLatin1String("href")) {
            const std::optional<QString> href = safeHref(value);
            if (!href)
                continue;
            value = *href;
        } else if (attribute.name == QLatin1String("border")) {
            const std::optional<qint64> number = leadingNumber(value);
            value = number ? QString::number(std::min<qint64>(*number, kMaxBorder)) : QString();
        } else if (attribute.name == QLatin1String("cellpadding") || attribute.name == QLatin1String("cellspacing")) {
            const std::optional<qint64> number = leadingNumber(value);
            value = number ? QString::number(std::min<qint64>(*number, kMaxCellSpace)) : QString();
        } else if (attribute.name == QLatin1String("width")) {
            value = sizeValue(value, kMaxWidth);
        }
        if (value.isNull())
            continue;
        out += QLatin1Char(' ') + attribute.name + QLatin1String("=\"") + escapeAttribute(value) + QLatin1Char('"');
    }
    return out;
}

// ---- tables ----

// The grid places of a written table, as Qt lays the table out.
struct Grid {
    int rows = 0;
    int columns = 0;
    int spannedRows = 0;        // rows that row spans reach
    std::vector<int> busyUntil; // per column: the row up to which a row span holds it
    int column = 0;             // the next column of the current row
    qint64 weight = 1;          // what one place costs: it doubles for each table around it
};

qint64 places(const Grid &g)
{
    return qint64(std::max(g.rows, g.spannedRows)) * g.columns;
}

qint64 placesWithRow(const Grid &g)
{
    return qint64(std::max(g.rows + 1, g.spannedRows)) * g.columns;
}

qint64 placesWithCell(const Grid &g, int colspan, int rowspan, int *column)
{
    int c = g.column;
    const int row = g.rows - 1;
    while (c < int(g.busyUntil.size()) && g.busyUntil[size_t(c)] > row)
        ++c;
    *column = c;
    const int columns = std::max(g.columns, c + colspan);
    const int rows = std::max({g.rows, g.spannedRows, row + rowspan});
    return qint64(rows) * columns;
}

// ---- the walk ----

struct Out {
    QString name;
    bool isInline = false;
    bool isWrapper = false;
    int depth = 0;
    int tables = 0;
    int lists = 0;
    int items = 0;
    bool pOpen = false;    // a written p is open, not past a table or a cell
    bool aOpen = false;    // a written link is open, not past a cell
    bool inPre = false;
    bool afterDiv = false; // the last block written in it is a div or an address
};

struct Frame {
    int dom = -1;
    int child = -1;
    bool written = false;
    bool separates = false;
    size_t outSize = 0; // the output stack's size with this element's own entry, when written
};

enum Plan : quint8 { Unplanned, Written, LeftOut };

class Shaper {
public:
    explicit Shaper(html::Document &document)
        : m_doc(document), m_plan(document.nodes.size(), Unplanned), m_spans(document.nodes.size(), 0)
    {
    }

    QString run()
    {
        moveTableParts();
        findWhatShows();
        m_out.push_back(Out{});
        m_frames.push_back({m_doc.body, node(m_doc.body).first, false, false, 0});
        while (!m_frames.empty() && !m_writer.isCut()) {
            const size_t at = m_frames.size() - 1;
            const int child = m_frames[at].child;
            if (child < 0) {
                leave(m_frames[at]);
                m_frames.pop_back();
                continue;
            }
            m_frames[at].child = node(child).next;
            if (node(child).isText)
                text(node(child).text);
            else
                enter(child);
        }
        return m_writer.finish(!m_doc.complete);
    }

private:
    Node &node(int i) { return m_doc.nodes[size_t(i)]; }

    // ---- moving things ----

    void detach(int child) { m_doc.detach(child); }
    void insertBefore(int parent, int child, int before) { m_doc.insertBefore(parent, child, before); }

    // A table's captions go before it, as blocks of their own. Its first head group goes first
    // and its first foot group last, where a browser shows them: Qt shows rows in the order
    // written, and the others stay in place as body groups.
    void moveTableParts()
    {
        const int count = int(m_doc.nodes.size());
        for (int i = 0; i < count; ++i) {
            if (!node(i).is(T::Table) || node(i).parent < 0)
                continue;
            int head = -1;
            int foot = -1;
            for (int c = node(i).first; c >= 0;) {
                const int next = node(c).next;
                if (node(c).is(T::Caption))
                    insertBefore(node(i).parent, c, i);
                else if (head < 0 && node(c).is(T::Thead))
                    head = c;
                else if (foot < 0 && node(c).is(T::Tfoot))
                    foot = c;
                c = next;
            }
            if (head >= 0 && head != node(i).first)
                insertBefore(i, head, node(i).first);
            if (foot >= 0)
                insertBefore(i, foot, -1);
        }
    }

    // What the characters of a text weigh on the layout: one each, spaces, line feeds,
    // zero-width spaces and combining marks aside (they come and go with tags left out, line
    // breaks beyond the budget, long runs and too many marks, so that cleaning the cleaned text
    // weighs it the same); a tab two (Qt lays each out to a tab stop); a character that changes
    // the writing direction five (Qt lays out each run of one direction on its own).
    // `direction`: that of the last strong character so far (0 left to right, 1 right to left).
    static qint64 weighedLength(const QString &text, int &direction)
    {
        qint64 length = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const char16_t u = c.unicode();
            if (u == ' ' || u == '\n' || u == '\r' || u == 0x200B || c.isMark())
                continue;
            char32_t code = u;
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text[++i]);
            const QChar::Direction d = QChar::direction(code);
            const int strong = d == QChar::DirL ? 0 : d == QChar::DirR || d == QChar::DirAL ? 1 : -1;
            length += u == '\t' ? 2 : 1;
            if (strong >= 0) {
                if (direction >= 0 && strong != direction)
                    length += 4;
                direction = strong;
            }
        }
        return length;
    }

    // Characters of text that shows in the element, as weighedLength counts them.
    qint64 textInside(int element)
    {
        qint64 length = 0;
        int direction = -1;
        std::vector<int> todo{node(element).first};
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            if (at < 0)
                continue;
            todo.push_back(node(at).next);
            if (node(at).isText)
                length += weighedLength(node(at).text, direction);
            else if (classify(node(at)).kind != Kind::Drop)
                todo.push_back(node(at).first);
        }
        return length;
    }

    // Marks the elements that hold something to show: text or a line break, at any depth.
    void findWhatShows()
    {
        m_shows.assign(m_doc.nodes.size(), false);
        std::vector<std::pair<int, bool>> todo{{m_doc.body, false}};
        while (!todo.empty()) {
            const auto [at, done] = todo.back();
            todo.pop_back();
            const Node &n = node(at);
            if (done) {
                for (int c = n.first; c >= 0 && !m_shows[size_t(at)]; c = node(c).next)
                    m_shows[size_t(at)] = m_shows[size_t(c)];
                continue;
            }
            if (n.isText) {
                m_shows[size_t(at)] = std::any_of(n.text.begin(), n.text.end(), [](QChar c) { return c.unicode() != 0; });
                continue;
            }
            const Kind kind = classify(n).kind;
            if (kind == Kind::Drop)
                continue;
            if (kind == Kind::Void) {
                m_shows[size_t(at)] = true;
                continue;
            }
            todo.emplace_back(at, true);
            for (int c = n.first; c >= 0; c = node(c).next)
                todo.emplace_back(c, false);
        }
    }

    bool shows(int element) const { return size_t(element) >= m_shows.size() || m_shows[size_t(element)]; }

    // ---- the budget ----

    Out &top() { return m_out.back(); }

    qint64 elementCost(const Out &o) const { return kTextPerElement << std::min(o.tables, 20); }

    bool mayWrite(const QString &name, bool isVoid)
    {
        const Out &o = top();
        if (m_used + elementCost(o) > kBudget)
            return false;
        if (closesP(name) && o.pOpen)
            return false;
        if (isHeadingName(name) && isHeadingName(o.name))
            return false;
        if (isVoid)
            return true;
        if (o.depth >= kMaxElementDepth)
            return false;
        if (name == QLatin1String("ul") || name == QLatin1String("ol"))
            return o.lists < kMaxListDepth;
        if (name == QLatin1String("li"))
            return (o.name == QLatin1String("ul") || o.name == QLatin1String("ol")) && !o.isWrapper && o.items < kMaxListItems;
        if (name == QLatin1String("dt") || name == QLatin1String("dd"))
            return o.name == QLatin1String("dl") && !o.isWrapper;
        if (name == QLatin1String("a"))
            return !o.aOpen;
        return true;
    }

    // Writes a start tag as a child of the top of the output; false when the text is cut.
    bool write(const QString &name, const QString &attributes, bool isVoid, bool isInline, bool wrapper = false)
    {
        const Out &o = top();
        m_used += elementCost(o);
        if (!m_writer.open(name, attributes, isVoid, isInline))
            return false;
        if (name == QLatin1String("li"))
            ++top().items;
        if (isVoid)
            return true;
        Out out;
        out.name = name;
        out.isInline = isInline;
        out.isWrapper = wrapper;
        out.depth = o.depth + 1;
        out.tables = o.tables + (name == QLatin1String("table") ? 1 : 0);
        out.lists = o.lists + (name == QLatin1String("ul") || name == QLatin1String("ol") ? 1 : 0);
        const bool cellOrTable = name == QLatin1String("td") || name == QLatin1String("th") || name == QLatin1String("table");
        out.pOpen = name == QLatin1String("p") || (o.pOpen && !cellOrTable);
        out.aOpen = name == QLatin1String("a") || (o.aOpen && !cellOrTable);
        out.inPre = name == QLatin1String("pre") || o.inPre;
        m_out.push_back(out);
        return true;
    }

    // Closes the top of the output.
    void closeTop()
    {
        const Out closed = m_out.back();
        m_out.pop_back();
        m_writer.close();
        // Text after a closed div runs into the div's line, also after an inline element that
        // ends with a div (the div opened for text after a div counts as one: read again, it is).
        if (!closed.isInline)
            top().afterDiv = closed.name == QLatin1String("div") || closed.name == QLatin1String("address");
        else
            top().afterDiv = closed.afterDiv;
    }

    // Before inline content: text after a closed div goes into a div of its own, and so does
    // inline content of a list before its first item (Qt runs it into the line before the list).
    void beforeInline()
    {
        const Out &o = top();
        const bool inList = (o.name == QLatin1String("ul") || o.name == QLatin1String("ol")) && !o.isWrapper && o.items == 0;
        const bool afterDiv = o.afterDiv;
        if (!afterDiv && !inList)
            return;
        top().afterDiv = false;
        if (mayWrite(QStringLiteral("div"), false))
            write(QStringLiteral("div"), {}, false, false, true);
        else if (afterDiv)
            m_writer.blank();
    }

    // Before a block: the div opened for text after a div ends.
    void beforeBlock()
    {
        if (top().isWrapper)
            closeTop();
    }

    bool tablePart() { return top().name == QLatin1String("table") || top().name == QLatin1String("tr"); }

    void blank()
    {
        if (!tablePart())
            m_writer.blank();
    }

    // ---- text ----

    void text(const QString &source)
    {
        if (tablePart())
            return; // only blanks stand between a table's rows and cells
        QString text = source;
        const Out &o = top();
        bool shows = false;
        for (QChar &c : text) {
            const char16_t u = c.unicode();
            if (u != ' ' && u != '\t' && u != '\n' && u != '\f' && u != '\r')
                shows = true;
            // A line break costs what a br costs; beyond the budget it is a blank.
            if ((u == '\n' && o.inPre) || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) {
                if (m_used + elementCost(o) <= kBudget)
                    m_used += elementCost(o);
                else
                    c = QLatin1Char(' ');
            }
        }
        if (shows)
            beforeInline();
        m_writer.text(text);
    }

    // ---- elements ----

    void enter(int element)
    {
        const Decision d = classify(node(element));
        switch (d.kind) {
        case Kind::Drop: return;
        case Kind::Void: {
            const bool isInline = d.name == QLatin1String("br");
            // The div for text after a div opens before the bounds are asked (it is one more).
            if (isInline)
                beforeInline();
            else
                beforeBlock();
            if (!mayWrite(d.name, true)) {
                blank();
                return;
            }
            write(d.name, {}, true, isInline);
            if (!isInline)
                top().afterDiv = false;
            return;
        }
        case Kind::Inline:
        case Kind::Block: {
            const bool isInline = d.kind == Kind::Inline;
            // Qt runs the text after an empty inline element into the line of a block before it.
            if (isInline && !shows(element)) {
                transparent(element, false);
                return;
            }
            if (isInline)
                beforeInline();
            else
                beforeBlock();
            if (mayWrite(d.name, false)) {
                if (write(d.name, attributesOf(node(element), d.name), false, isInline))
                    m_frames.push_back({element, node(element).first, true, false, m_out.size()});
                return;
            }
            transparent(element, d.separates);
            return;
        }
        case Kind::Table: table(element); return;
        case Kind::Row:
            if (top().name == QLatin1String("table") && m_plan[size_t(element)] == Written) {
                write(d.name, {}, false, false);
                m_frames.push_back({element, node(element).first, true, false, m_out.size()});
                return;
            }
            transparent(element, top().name != QLatin1String("table"));
            return;
        case Kind::Cell:
            if (top().name == QLatin1String("tr") && m_plan[size_t(element)] == Written) {
                QString attributes = attributesOf(node(element), d.name);
                const int colspan = m_spans[size_t(element)] & 0x0f;
                const int rowspan = m_spans[size_t(element)] >> 4;
                if (colspan)
                    attributes += QStringLiteral(" colspan=\"%1\"").arg(colspan);
                if (rowspan)
                    attributes += QStringLiteral(" rowspan=\"%1\"").arg(rowspan);
                write(d.name, attributes, false, false);
                m_frames.push_back({element, node(element).first, true, false, m_out.size()});
                return;
            }
            transparent(element, !tablePart());
            return;
        case Kind::RowGroup: transparent(element, false); return;
        case Kind::Caption:
        case Kind::Transparent: transparent(element, d.separates); return;
        }
    }

    void transparent(int element, bool separates)
    {
        if (separates)
            blank();
        m_frames.push_back({element, node(element).first, false, separates, 0});
    }

    void leave(const Frame &f)
    {
        if (f.written) {
            while (m_out.size() >= f.outSize && m_out.size() > 1)
                closeTop();
        } else if (f.separates) {
            blank();
        }
    }

    void table(int element)
    {
        const Out &o = top();
        const qint64 weight = qint64(1) << std::min(o.tables, 20);
        bool written = o.tables < kMaxTableDepth && o.depth + 3 <= kMaxElementDepth && !o.pOpen
            && m_places + weight <= kMaxTableCells && m_used + elementCost(o) <= kBudget;
        // The text the table holds costs twice its weight outside the table: what a character
        // of it costs at each table around it is counted when that table is written (2 for the
        // outermost, then 2, 4, 8, ...: 2^n in all for a character n tables deep).
        qint64 textCost = 0;
        if (written) {
            textCost = textInside(element) << std::max(o.tables, 1);
            written = m_used + elementCost(o) + textCost <= kBudget;
        }
        if (written)
            written = planGrid(element, weight);
        if (written)
            m_used += textCost;
        if (!written) {
            transparent(element, true);
            return;
        }
        beforeBlock();
        if (write(QStringLiteral("table"), attributesOf(node(element), QStringLiteral("table")), false, false))
            m_frames.push_back({element, node(element).first, true, false, m_out.size()});
    }

    // Decides which rows and cells of a table are written, within the grid bound: cells beyond
    // it join the last cell written. False when no cell is written.
    bool planGrid(int table, qint64 weight)
    {
        const qint64 placesBefore = m_places;
        Grid g;
        g.weight = weight;
        int lastCell = -1;
        // Each row with the rows left in its group, itself included: a row span ends with the
        // group in a browser, and Qt, which reads no groups, would carry it into the next one
        // (in the last group it is left as written).
        std::vector<std::pair<int, int>> rows;
        size_t groupStart = 0;
        size_t lastGroup = 0;
        const auto endGroup = [&] {
            for (size_t k = groupStart; k < rows.size(); ++k)
                rows[k].second = int(rows.size() - k);
            if (rows.size() > groupStart)
                lastGroup = groupStart;
            groupStart = rows.size();
        };
        for (int c = node(table).first; c >= 0; c = node(c).next) {
            if (node(c).is(T::Tr)) {
                rows.emplace_back(c, 0); // rows outside a group make one of their own
            } else if (node(c).is(T::Tbody) || node(c).is(T::Thead) || node(c).is(T::Tfoot)) {
                endGroup();
                for (int r = node(c).first; r >= 0; r = node(r).next)
                    if (node(r).is(T::Tr))
                        rows.emplace_back(r, 0);
                endGroup();
            } else if (!node(c).isText) {
                endGroup();
            }
        }
        endGroup();
        for (size_t k = lastGroup; k < rows.size(); ++k)
            rows[k].second = kMaxSpan;
        for (const auto &[row, rowsLeft] : rows) {
            bool rowOpen = false;
            if (lastCell < 0 || m_places + (placesWithRow(g) - places(g)) * g.weight <= kMaxTableCells) {
                m_places += (placesWithRow(g) - places(g)) * g.weight;
                ++g.rows;
                g.column = 0;
                rowOpen = true;
            }
            for (int cell = node(row).first; cell >= 0;) {
                const int next = node(cell).next;
                if (!node(cell).is(T::Td) && !node(cell).is(T::Th)) {
                    cell = next;
                    continue;
                }
                if (rowOpen && placeCell(g, cell, lastCell < 0, rowsLeft)) {
                    m_plan[size_t(cell)] = Written;
                    m_plan[size_t(row)] = Written;
                    lastCell = cell;
                } else {
                    m_plan[size_t(cell)] = LeftOut;
                    rowOpen = false;
                    if (lastCell >= 0 && node(cell).first >= 0) {
                        // Its text joins the last cell written, apart from what is there.
                        Node blank;
                        blank.isText = true;
                        blank.text = QStringLiteral(" ");
                        const int index = int(m_doc.nodes.size());
                        m_doc.nodes.push_back(std::move(blank));
                        m_plan.push_back(Unplanned);
                        m_spans.push_back(0);
                        insertBefore(lastCell, index, -1);
                        while (node(cell).first >= 0)
                            insertBefore(lastCell, node(cell).first, -1);
                    }
                }
                cell = next;
            }
        }
        if (lastCell < 0) {
            m_places = placesBefore;
            return false;
        }
        return true;
    }

    // Places a cell in the grid when the bound allows (without its spans, if need be); a row span
    // reaches no further than the `rowsLeft` rows of its group.
    bool placeCell(Grid &g, int cell, bool first, int rowsLeft)
    {
        int colspan = 0;
        int rowspan = 0;
        for (const html::Attribute &a : node(cell).attributes) {
            if (a.name == QLatin1String("colspan"))
                colspan = boundedSpan(a.value).value_or(0);
            else if (a.name == QLatin1String("rowspan"))
                rowspan = boundedSpan(a.value).value_or(0);
        }
        if (rowspan > rowsLeft)
            rowspan = rowsLeft > 1 ? rowsLeft : 0;
        int column = 0;
        qint64 added = (placesWithCell(g, std::max(colspan, 1), std::max(rowspan, 1), &column) - places(g)) * g.weight;
        if (m_places + added > kMaxTableCells) {
            colspan = rowspan = 0;
            added = (placesWithCell(g, 1, 1, &column) - places(g)) * g.weight;
        }
        if (m_places + added > kMaxTableCells && !first)
            return false;
        m_places += added;
        const int cs = std::max(colspan, 1);
        const int rs = std::max(rowspan, 1);
        const int row = g.rows - 1;
        if (int(g.busyUntil.size()) < column + cs)
            g.busyUntil.resize(size_t(column + cs), 0);
        for (int c = column; c < column + cs; ++c)
            g.busyUntil[size_t(c)] = row + rs;
        g.columns = std::max(g.columns, column + cs);
        g.spannedRows = std::max(g.spannedRows, row + rs);
        g.column = column + cs;
        m_spans[size_t(cell)] = quint8(colspan | (rowspan << 4));
        return true;
    }

    html::Document &m_doc;
    std::vector<quint8> m_plan;
    std::vector<bool> m_shows;   // per node: it holds text or a line break
    std::vector<quint8> m_spans; // a written cell's column span (low four bits) and row span, 0 for none
    std::vector<Out> m_out;      // the elements written and open, innermost last
    std::vector<Frame> m_frames;
    Writer m_writer;
    qint64 m_used = 0;   // of kBudget
    qint64 m_places = 0; // of kMaxTableCells
};

} // namespace

QString shapeAndWrite(html::Document &document)
{
    return Shaper(document).run();
}

} // namespace rich_text
