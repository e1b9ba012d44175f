/*
 * Builds a document tree from HTML text by HTML's tree construction rules, inside a body that
 * exists from the start. Builder pulls tokens from the Tokenizer one at a time and hands each
 * either to the foreign-content rules or to the rules of the current insertion mode; a mode may
 * switch the mode and ask for the same token again. All the rules share a stack of open elements
 * with per-tag counts, a list of active formatting elements with markers, and flags for foster
 * parenting and newline skipping. Nodes live in one vector and refer to each other by index.
 * Reading stops once the shown text passes the caller's limit, and fixed bounds cap the node count
 * and the depth.
 */
#include "core/format/html_tree_builder.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace html {

// Maps a tag name to its Tag through a hash that is built on the first call. The lookup is
// case-sensitive, so it relies on the tokenizer giving names in lower case.
Tag tagOf(const QString &name)
{
    static const QHash<QString, Tag> tags = [] {
        QHash<QString, Tag> map;
// Each (id, text) pair of the tag list expands to one insert into the map.
#define QUILLFEN_HTML_TAG_MAP(id, text) map.insert(QStringLiteral(text), Tag::id);
        QUILLFEN_HTML_TAGS(QUILLFEN_HTML_TAG_MAP)
#undef QUILLFEN_HTML_TAG_MAP
        return map;
    }();
    // Any name missing from the list, such as a custom element, comes back as Tag::Other.
    return tags.value(name, Tag::Other);
}

namespace {

using T = Tag;

// HTML's ASCII whitespace: space, tab, line feed, form feed and carriage return, with no other
// Unicode spaces.
bool isWhitespace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\f' || u == '\r';
}

// Gives true for an empty string as well, since std::all_of holds on an empty range.
bool allWhitespace(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isWhitespace);
}

// A linear search through a short brace list, so callers can test a tag against a set in place.
bool oneOf(Tag tag, std::initializer_list<Tag> tags)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool isHeading(Tag t)
{
    // Any of h1 to h6. Callers also check the namespace, because svg and math elements carry
    // Tag::Other.
    return oneOf(t, {T::H1, T::H2, T::H3, T::H4, T::H5, T::H6});
}

// HTML's "special" elements.
bool isSpecial(const Node &n)
{
    // Foreign elements are matched by name, because their tag is always Other. Svg's integration
    // points count as special, and so do MathML's text points and annotation-xml.
    if (n.ns == Namespace::Svg)
        return n.name == QLatin1String("foreignobject") || n.name == QLatin1String("desc") || n.name == QLatin1String("title");
    if (n.ns == Namespace::MathMl)
        return n.name == QLatin1String("mi") || n.name == QLatin1String("mo") || n.name == QLatin1String("mn")
            || n.name == QLatin1String("ms") || n.name == QLatin1String("mtext") || n.name == QLatin1String("annotation-xml");
    // A lookup table indexed by Tag and built once. Every tag outside the list, Tag::Other
    // included, stays false.
    static const std::array<bool, size_t(Tag::Count)> special = [] {
        std::array<bool, size_t(Tag::Count)> s{};
        for (Tag t : {T::Address, T::Applet, T::Area, T::Article, T::Aside, T::Base, T::Basefont, T::Bgsound, T::Blockquote,
                      T::Body, T::Br, T::Button, T::Caption, T::Center, T::Col, T::Colgroup, T::Dd, T::Details, T::Dir,
                      T::Div, T::Dl, T::Dt, T::Embed, T::Fieldset, T::Figcaption, T::Figure, T::Footer, T::Form, T::Frame,
                      T::Frameset, T::H1, T::H2, T::H3, T::H4, T::H5, T::H6, T::Head, T::Header, T::Hgroup, T::Hr, T::Html,
                      T::Iframe, T::Img, T::Input, T::Keygen, T::Li, T::Link, T::Listing, T::Main, T::Marquee, T::Menu,
                      T::Meta, T::Nav, T::Noembed, T::Noframes, T::Noscript, T::Object, T::Ol, T::P, T::Param,
                      T::Plaintext, T::Pre, T::Script, T::Search, T::Section, T::Select, T::Source, T::Style, T::Summary,
                      T::Table, T::Tbody, T::Td, T::Textarea, T::Tfoot, T::Th, T::Thead, T::Title, T::Tr,
                      T::Track, T::Ul, T::Wbr, T::Xmp})
            s[size_t(t)] = true;
        return s;
    }();
    // An HTML node with an unknown name has tag Other, so it is not special.
    return special[size_t(n.tag)];
}

// MathML's text integration points. Characters and most start tags under them follow HTML's rules,
// not the foreign ones.
bool isMathTextIntegrationPoint(const Node &n)
{
    return n.ns == Namespace::MathMl
        && (n.name == QLatin1String("mi") || n.name == QLatin1String("mo") || n.name == QLatin1String("mn")
            || n.name == QLatin1String("ms") || n.name == QLatin1String("mtext"));
}

// HTML start tags that end svg and math content.
bool breaksOutOfForeignContent(const Token &t)
{
    // The names are compared as the tokenizer gives them, that is in lower case.
    static const QSet<QString> names{
        QStringLiteral("b"),      QStringLiteral("big"),     QStringLiteral("blockquote"), QStringLiteral("body"),
        QStringLiteral("br"),     QStringLiteral("center"),  QStringLiteral("code"),       QStringLiteral("dd"),
        QStringLiteral("div"),    QStringLiteral("dl"),      QStringLiteral("dt"),         QStringLiteral("em"),
        QStringLiteral("embed"),  QStringLiteral("h1"),      QStringLiteral("h2"),         QStringLiteral("h3"),
        QStringLiteral("h4"),     QStringLiteral("h5"),      QStringLiteral("h6"),         QStringLiteral("head"),
        QStringLiteral("hr"),     QStringLiteral("i"),       QStringLiteral("img"),        QStringLiteral("li"),
        QStringLiteral("listing"), QStringLiteral("menu"),   QStringLiteral("meta"),       QStringLiteral("nobr"),
        QStringLiteral("ol"),     QStringLiteral("p"),       QStringLiteral("pre"),        QStringLiteral("ruby"),
        QStringLiteral("s"),      QStringLiteral("small"),   QStringLiteral("span"),       QStringLiteral("strong"),
        QStringLiteral("strike"), QStringLiteral("sub"),     QStringLiteral("sup"),        QStringLiteral("table"),
        QStringLiteral("tt"),     QStringLiteral("u"),       QStringLiteral("ul"),         QStringLiteral("var"),
    };
    // A font tag breaks out only when it carries color, face or size. A bare <font> inside svg
    // stays a foreign element.
    if (names.contains(t.name))
        return true;
    return t.name == QLatin1String("font")
        && (t.attribute(QLatin1String("color")) || t.attribute(QLatin1String("face")) || t.attribute(QLatin1String("size")));
}

// The attributes the rest of the reader looks at.
bool isKeptAttribute(const QString &name)
{
    // Attributes outside this set are dropped when an element is made. They still feed the
    // element's attributesKey.
    static const QSet<QString> names{
        QStringLiteral("href"),    QStringLiteral("align"),  QStringLiteral("dir"),         QStringLiteral("color"),
        QStringLiteral("size"),    QStringLiteral("type"),   QStringLiteral("start"),       QStringLiteral("border"),
        QStringLiteral("width"),   QStringLiteral("valign"), QStringLiteral("cellpadding"), QStringLiteral("cellspacing"),
        QStringLiteral("colspan"), QStringLiteral("rowspan"), QStringLiteral("encoding"),
    };
    // The match is exact, so a name has to be in lower case to be kept.
    return names.contains(name);
}

// Only the body-side insertion modes of HTML are here. The html and body elements are made in the
// constructor, so no initial, head or after-body modes are needed.
enum class Mode {
    InBody, Text, InTable, InTableText, InCaption, InColumnGroup, InTableBody, InRow, InCell, InSelect,
    InSelectInTable,
};

// How far inScope looks down the stack. ListItem adds ol and ul as boundaries, Button adds button,
// Table stops only at html and table, and Select stops at everything except optgroup and option.
enum class Scope { Default, ListItem, Button, Table, Select };

class Builder {
public:
    // The stack starts as [html, body]. Many loops stop at a size above one or an index above
    // zero, so the html element at the bottom is not popped by them.
    Builder(QStringView input, qsizetype stopAfterText) : m_tokens(input), m_stopAfterText(stopAfterText)
    {
        // The reserve only saves reallocations. Nodes are reached by index, so a move of the
        // vector does not break any link between them.
        m_document.nodes.reserve(256);
        m_html = createElement(QStringLiteral("html"), Namespace::Html, nullptr);
        push(m_html);
        m_document.body = createElement(QStringLiteral("body"), Namespace::Html, nullptr);
        append(m_html, m_document.body);
        push(m_document.body);
    }

    // Runs until the input ends or the text limit is passed, then gives the document away. A
    // Builder serves one run only.
    Document run()
    {
        for (;;) {
            // The check comes before each token is read, so the last token that was read is kept
            // whole. With a limit of 100 and a count of 95, a 10-character run is inserted, the
            // count becomes 105, and reading stops at the next turn with complete set to false.
            if (m_shownText > m_stopAfterText) {
                m_document.complete = false;
                break;
            }
            // The tokenizer lets CDATA sections start only while the current node is svg or math,
            // so it is told before every token.
            m_tokens.setForeign(!m_open.empty() && node(current()).ns != Namespace::Html);
            Token token = m_tokens.next();
            // The flag is set by pre, listing and textarea, and it lasts for one token of any
            // kind. Only a line feed at the very start of a character token is dropped.
            if (m_skipNewline) {
                m_skipNewline = false;
                if (token.type == Token::Characters && token.text.startsWith(QLatin1Char('\n'))) {
                    token.text.remove(0, 1);
                    // A token that held nothing but that line feed is dropped entirely.
                    if (token.text.isEmpty())
                        continue;
                }
            }
            // Elements still open at the end need no closing, because each is already linked into
            // the tree.
            if (token.type == Token::EndOfFile)
                break;
            process(token);
        }
        // Table text is only placed when a later token arrives. A default Token has type
        // EndOfFile, so this call flushes the pending text at the end of the input.
        if (m_mode == Mode::InTableText) {
            Token end;
            inTableText(end);
        }
        return std::move(m_document);
    }

private:
    // ---- the tree ----

    Node &node(int index) { return m_document.nodes[size_t(index)]; }
    const Node &node(int index) const { return m_document.nodes[size_t(index)]; }

    // Builds a detached node and returns its index. The tag is looked up only for HTML elements,
    // so svg and math nodes carry Tag::Other and do not match any HTML tag test.
    int createElement(const QString &name, Namespace ns, const Token *token)
    {
        Node n;
        n.name = name;
        n.ns = ns;
        n.tag = ns == Namespace::Html ? tagOf(name) : Tag::Other;
        if (token) {
            // The key mixes every attribute, kept or not, in the order given. pushFormatting
            // compares keys to find alike elements, so two tags whose attributes come in a
            // different order usually differ.
            size_t key = 0;
            for (const Attribute &a : token->attributes) {
                key = key * 31 + qHash(a.name) * 7 + qHash(a.value);
                if (isKeptAttribute(a.name) && !a.tooLong)
                    n.attributes.append(a);
            }
            n.attributesKey = key;
            // An annotation-xml element takes HTML content when its encoding is text/html or
            // application/xhtml+xml, compared without case.
            if (ns == Namespace::MathMl && name == QLatin1String("annotation-xml")) {
                const Attribute *encoding = token->attribute(QLatin1String("encoding"));
                const QString value = encoding ? encoding->value.toLower() : QString();
                n.integrationPoint = value == QLatin1String("text/html") || value == QLatin1String("application/xhtml+xml");
            }
            // The svg names are in lower case here because the tokenizer lowers them, so
            // foreignObject is matched as foreignobject.
            if (ns == Namespace::Svg)
                n.integrationPoint = name == QLatin1String("foreignobject") || name == QLatin1String("desc")
                    || name == QLatin1String("title");
        }
        // A node's index is its position in the vector. Links between nodes hold indices like this
        // one.
        const int index = int(m_document.nodes.size());
        m_document.nodes.push_back(std::move(n));
        return index;
    }

    // Copies the name, namespace, tag, kept attributes and key. The copy starts with no parent, no
    // children and no integration-point flag. It is used to reopen formatting elements.
    int cloneElement(int of)
    {
        Node n;
        const Node &o = node(of);
        n.name = o.name;
        n.ns = o.ns;
        n.tag = o.tag;
        n.attributes = o.attributes;
        n.attributesKey = o.attributesKey;
        const int index = int(m_document.nodes.size());
        m_document.nodes.push_back(std::move(n));
        return index;
    }

    // Takes a node out of its parent's child list.
    void detach(int child) { m_document.detach(child); }

    // Puts `child` into `parent` before `before` (at the end when -1).
    void insertBefore(int parent, int child, int before) { m_document.insertBefore(parent, child, before); }

    // With -1 as `before`, the child goes to the end of the parent.
    void append(int parent, int child) { insertBefore(parent, child, -1); }

    // ---- the stack of open elements ----

    int current() const { return m_open.back(); }

    // Elements whose content does not show: text read inside them is not counted.
    static bool hides(const Node &n)
    {
        // Every svg and math element counts as hiding, so text inside foreign content is neither
        // kept nor counted.
        return n.ns != Namespace::Html
            || oneOf(n.tag, {T::Script, T::Style, T::Template, T::Title, T::Textarea, T::Iframe, T::Noembed,
                             T::Noframes, T::Select, T::Object, T::Applet, T::Canvas, T::Form, T::Button});
    }

    // Must run on every change to the stack, including the direct edits in adoptionAgency.
    // Otherwise inScope's quick answer and the hiding count drift out of step with m_open.
    void count(int element, int by)
    {
        const Node &n = node(element);
        m_openCount[size_t(n.tag)] += by;
        if (hides(n))
            m_hidingOpen += by;
    }

    void push(int element)
    {
        m_open.push_back(element);
        count(element, 1);
    }

    void pop()
    {
        count(m_open.back(), -1);
        m_open.pop_back();
    }

    // A linear search from the top of the stack, which is enough here because an element can be
    // open at most once.
    bool isOpen(int element) const { return std::find(m_open.rbegin(), m_open.rend(), element) != m_open.rend(); }

    void removeFromOpen(int element)
    {
        const auto it = std::find(m_open.begin(), m_open.end(), element);
        if (it == m_open.end())
            return;
        count(element, -1);
        m_open.erase(it);
    }

    bool currentIs(Tag t) const { return node(current()).is(t); }

    // Pops through the first element of tag t, that element included. When none is open, it pops
    // everything down to the html element.
    void popUntil(Tag t)
    {
        while (m_open.size() > 1) {
            const bool found = currentIs(t);
            pop();
            if (found)
                return;
        }
    }

    void popUntilHeading()
    {
        while (m_open.size() > 1) {
            // Any h1 to h6 ends the run, so </h2> closes an open h3 as well.
            const bool found = node(current()).ns == Namespace::Html && isHeading(node(current()).tag);
            pop();
            if (found)
                return;
        }
    }

    bool isScopeBoundary(const Node &n, Scope scope) const
    {
        // Every element except optgroup and option is a boundary here, so a select is found in
        // this scope only through its options.
        if (scope == Scope::Select)
            return !(n.is(T::Optgroup) || n.is(T::Option));
        if (scope == Scope::Table)
            return n.is(T::Html) || n.is(T::Table);
        // Default scope: these HTML elements are boundaries, plus ol and ul for list items and
        // button for buttons.
        if (n.ns == Namespace::Html) {
            if (oneOf(n.tag, {T::Applet, T::Caption, T::Html, T::Table, T::Td, T::Th, T::Marquee, T::Object}))
                return true;
            if (scope == Scope::ListItem && (n.tag == T::Ol || n.tag == T::Ul))
                return true;
            if (scope == Scope::Button && n.tag == T::Button)
                return true;
            return false;
        }
        // Svg and math elements are boundaries in the non-table scopes only when they are
        // integration points.
        return isMathTextIntegrationPoint(n) || (n.ns == Namespace::MathMl && n.name == QLatin1String("annotation-xml"))
            || (n.ns == Namespace::Svg && n.integrationPoint);
    }

    // Walks from the top until it meets t or a boundary. With [html, body, table, tr, td, p], p is
    // in scope; with [html, body, p, table, td], td stops the walk and p is not in scope.
    bool inScope(Tag t, Scope scope = Scope::Default) const
    {
        // The per-tag count answers at once when no element of tag t is open, which spares the
        // walk for the common no-match case.
        if (m_openCount[size_t(t)] == 0)
            return false;
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            const Node &n = node(*it);
            if (n.is(t))
                return true;
            if (isScopeBoundary(n, scope))
                return false;
        }
        return false;
    }

    // The same walk as inScope, but for one particular node (the form element or a formatting
    // element) rather than for any node of a tag.
    bool elementInScope(int element) const
    {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (*it == element)
                return true;
            if (isScopeBoundary(node(*it), Scope::Default))
                return false;
        }
        return false;
    }

    // Like inScope, but any of h1 to h6 counts as a match.
    bool headingInScope() const
    {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            const Node &n = node(*it);
            if (n.ns == Namespace::Html && isHeading(n.tag))
                return true;
            if (isScopeBoundary(n, Scope::Default))
                return false;
        }
        return false;
    }

    // Pops the elements whose end tags HTML may leave out (dd, dt, li, optgroup, option, p, rb,
    // rp, rt, rtc) while one of them is current. It stops at `except`, at a foreign node or at any
    // other element, so html at the bottom is not popped.
    void generateImpliedEndTags(Tag except = Tag::Other)
    {
        for (;;) {
            const Node &n = node(current());
            if (n.ns != Namespace::Html || n.tag == except
                || !oneOf(n.tag, {T::Dd, T::Dt, T::Li, T::Optgroup, T::Option, T::P, T::Rb, T::Rp, T::Rt, T::Rtc}))
                return;
            pop();
        }
    }

    // A p in button scope is closed before a block starts, so <p>a<div> makes div a sibling of the
    // paragraph.
    void closeP()
    {
        if (!inScope(T::P, Scope::Button))
            return;
        generateImpliedEndTags(T::P);
        popUntil(T::P);
    }

    // Pops until the current node is an HTML element of one of the tags. Callers include Html, so
    // the loop ends at the bottom in any case.
    void clearBackTo(std::initializer_list<Tag> tags)
    {
        while (m_open.size() > 1 && !(node(current()).ns == Namespace::Html && oneOf(node(current()).tag, tags)))
            pop();
    }

    void resetMode()
    {
        // Walks from the top of the stack down, and the first HTML element with a mode-defining
        // tag sets the mode. Foreign nodes are skipped.
        for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
            const Node &n = node(m_open[size_t(i)]);
            const bool last = i == 0;
            if (n.ns != Namespace::Html)
                continue;
            switch (n.tag) {
            case T::Select:
                // A select with a table below it (the html element at index 0 is not checked) goes
                // into the mode that lets table tags close the select.
                for (qsizetype j = i - 1; j > 0; --j) {
                    if (node(m_open[size_t(j)]).is(T::Table)) {
                        m_mode = Mode::InSelectInTable;
                        return;
                    }
                }
                m_mode = Mode::InSelect;
                return;
            case T::Td:
            case T::Th:
                // A cell at the very bottom of the stack does not set the cell mode; the walk goes
                // on and ends in InBody.
                if (last)
                    break;
                m_mode = Mode::InCell;
                return;
            case T::Tr: m_mode = Mode::InRow; return;
            case T::Tbody:
            case T::Thead:
            case T::Tfoot: m_mode = Mode::InTableBody; return;
            case T::Caption: m_mode = Mode::InCaption; return;
            case T::Colgroup: m_mode = Mode::InColumnGroup; return;
            case T::Table: m_mode = Mode::InTable; return;
            case T::Body:
            case T::Html: m_mode = Mode::InBody; return;
            default: break;
            }
        }
        // Reached only when no element on the stack sets a mode.
        m_mode = Mode::InBody;
    }

    // ---- inserting ----

    // HTML's appropriate place for a new node: the current node, or before the last table when
    // foster parenting applies.
    std::pair<int, int> appropriatePlace(int target = -1) const
    {
        // With foster parenting on and a table-part target, the node goes just before the last
        // open table. With [html, body, table, tbody, tr], text x lands in body before the table.
        if (target < 0)
            target = current();
        const Node &t = node(target);
        if (m_fosterParenting && (t.is(T::Table) || t.is(T::Tbody) || t.is(T::Tfoot) || t.is(T::Thead) || t.is(T::Tr))) {
            for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
                const int at = m_open[size_t(i)];
                if (node(at).is(T::Table)) {
                    if (node(at).parent >= 0)
                        return {node(at).parent, at};
                    // A table with no parent gets the node at the end of the element below it on
                    // the stack.
                    return {m_open[size_t(i - 1)], -1};
                }
            }
        }
        return {target, -1};
    }

    // Both bounds must hold: fewer than kMaxNodes nodes and fewer than kMaxOpen open elements.
    // Start tags that fail this add no element.
    bool hasRoom() const { return int(m_document.nodes.size()) < kMaxNodes && m_open.size() < size_t(kMaxOpen); }

    void insertText(const QString &text)
    {
        // Text inside an element whose content never shows is not kept.
        if (text.isEmpty() || m_hidingOpen > 0)
            return;
        // Looks at the node that would precede the new text at the insertion point, so a run of
        // text can grow the neighbouring text node.
        const auto [parent, before] = appropriatePlace();
        const int previous = before >= 0 ? node(before).previous : node(parent).last;
        // Text read in Text mode (only xmp's is kept there) does not count. Combining marks add
        // nothing, so "e" followed by U+0301 counts as 1.
        if (m_mode != Mode::Text)
            for (QChar c : text)
                m_shownText += QChar::isMark(c.unicode()) ? 0 : 1;
        // Text that follows text joins it, so a run split over several tokens stays one node.
        if (previous >= 0 && node(previous).isText) {
            node(previous).text += text;
            return;
        }
        Node n;
        n.isText = true;
        n.text = text;
        const int index = int(m_document.nodes.size());
        m_document.nodes.push_back(std::move(n));
        insertBefore(parent, index, before);
    }

    // Places the element where appropriatePlace says, foster parenting included, and pushes it
    // unless `pushIt` is false. Returns its index.
    int insertElement(const Token &t, Namespace ns = Namespace::Html, bool pushIt = true)
    {
        const auto [parent, before] = appropriatePlace();
        const int element = createElement(t.name, ns, &t);
        insertBefore(parent, element, before);
        if (pushIt)
            push(element);
        return element;
    }

    // A start tag with no attributes, used for the elements the rules imply: p, colgroup, tbody
    // and tr.
    int insertElement(const QString &name)
    {
        Token t;
        t.type = Token::StartTag;
        t.name = name;
        return insertElement(t);
    }

    // A void element; those that never show (pictures, inputs, links, ...) are not kept.
    void insertVoid(const Token &t)
    {
        // Only br and hr become nodes. Every other tag routed here, such as img, input, link,
        // meta, base, col or an unknown name, adds nothing.
        const Tag tag = tagOf(t.name);
        if (tag != T::Br && tag != T::Hr)
            return;
        // A void element is inserted but never pushed, since it takes no content.
        insertElement(t, Namespace::Html, false);
    }

    // Where words stay apart when a tag adds no element.
    void insertBlank()
    {
        // Foster parenting is forced on for the placement only, so a blank made inside a table
        // part lands before the table, where its text would have gone.
        const bool saved = m_fosterParenting;
        m_fosterParenting = true;
        const auto [parent, before] = appropriatePlace();
        m_fosterParenting = saved;
        const int previous = before >= 0 ? node(before).previous : node(parent).last;
        // A blank that follows text becomes at most one trailing space on it. It is not counted in
        // m_shownText.
        if (previous >= 0 && node(previous).isText) {
            if (!node(previous).text.endsWith(QLatin1Char(' ')))
                node(previous).text += QLatin1Char(' ');
            return;
        }
        Node n;
        n.isText = true;
        n.text = QStringLiteral(" ");
        const int index = int(m_document.nodes.size());
        m_document.nodes.push_back(std::move(n));
        insertBefore(parent, index, before);
    }

    // ---- active formatting elements ----

    static constexpr int kMarker = -1;

    // HTML's rule of three: with three entries of the same name, namespace and attributes key
    // already after the last marker, the earliest of them is dropped. With <b><b><b><b>, the
    // fourth push removes the first b and leaves three.
    void pushFormatting(int element)
    {
        // At most three alike after the last marker.
        const Node &e = node(element);
        int alike = 0;
        int earliest = -1;
        // Only the entries after the last marker are compared, so a cell or a caption starts its
        // own count.
        for (qsizetype i = qsizetype(m_formatting.size()) - 1; i >= 0 && m_formatting[size_t(i)] != kMarker; --i) {
            const Node &f = node(m_formatting[size_t(i)]);
            if (f.name == e.name && f.ns == e.ns && f.attributesKey == e.attributesKey) {
                ++alike;
                earliest = int(i);
            }
        }
        if (alike >= 3)
            m_formatting.erase(m_formatting.begin() + earliest);
        m_formatting.push_back(element);
    }

    // Removes entries down to and including the last marker. With no marker, it empties the list.
    void clearFormattingToMarker()
    {
        while (!m_formatting.empty()) {
            const int last = m_formatting.back();
            m_formatting.pop_back();
            if (last == kMarker)
                return;
        }
    }

    // Reopens formatting elements that were closed while still listed. After <p><b>x</p>y, the
    // </p> pops b, and before y a copy of b is opened in body, so y stays bold.
    void reconstructFormatting()
    {
        if (m_formatting.empty())
            return;
        const int last = m_formatting.back();
        // Nothing to do when the last entry is a marker or is still open.
        if (last == kMarker || isOpen(last))
            return;
        qsizetype i = qsizetype(m_formatting.size()) - 1;
        // Goes back to the earliest entry that follows a marker or an open entry. Every entry from
        // there on is reopened, in order.
        while (i > 0 && m_formatting[size_t(i - 1)] != kMarker && !isOpen(m_formatting[size_t(i - 1)]))
            --i;
        for (; i < qsizetype(m_formatting.size()); ++i) {
            // When room runs out, the remaining entries are left pointing at their closed
            // elements.
            if (!hasRoom())
                return;
            const int clone = cloneElement(m_formatting[size_t(i)]);
            const auto [parent, before] = appropriatePlace();
            insertBefore(parent, clone, before);
            push(clone);
            // The list now holds the copy, so later end tags find the element that is open.
            m_formatting[size_t(i)] = clone;
        }
    }

    // Position of an element in the formatting list, or -1.
    qsizetype formattingIndex(int element) const
    {
        const auto it = std::find(m_formatting.begin(), m_formatting.end(), element);
        return it == m_formatting.end() ? -1 : it - m_formatting.begin();
    }

    // The last formatting element of this name after the last marker, or -1.
    int formattingAfterMarker(const QString &name) const
    {
        // Markers stop the search, so a formatting element outside the current cell or caption is
        // not found.
        for (auto it = m_formatting.rbegin(); it != m_formatting.rend() && *it != kMarker; ++it)
            if (node(*it).ns == Namespace::Html && node(*it).name == name)
                return *it;
        return -1;
    }

    // HTML's adoption agency: an end tag of a formatting element closes it where the blocks
    // opened inside it stay open, each with a copy of it.
    void adoptionAgency(const Token &t)
    {
        // A current element of this name that is not in the list, such as one removed by the rule
        // of three, is simply popped.
        const int cur = current();
        if (node(cur).ns == Namespace::Html && node(cur).name == t.name && formattingIndex(cur) < 0) {
            pop();
            return;
        }
        // HTML's outer loop runs at most eight times.
        for (int outer = 0; outer < 8; ++outer) {
            const int formatting = formattingAfterMarker(t.name);
            // Nothing listed by this name: the tag goes through the generic end-tag rules.
            if (formatting < 0) {
                anyOtherEndTag(t);
                return;
            }
            // Listed but already closed: it leaves the list and the end tag does nothing more.
            if (!isOpen(formatting)) {
                m_formatting.erase(m_formatting.begin() + formattingIndex(formatting));
                return;
            }
            // Open but outside default scope, for example under a table cell: the end tag is
            // ignored.
            if (!elementInScope(formatting))
                return;
            const qsizetype formattingAt = std::find(m_open.begin(), m_open.end(), formatting) - m_open.begin();
            int furthest = -1;
            qsizetype furthestAt = -1;
            // The furthest block is the first special element above the formatting element on the
            // stack.
            for (qsizetype i = formattingAt + 1; i < qsizetype(m_open.size()); ++i) {
                if (isSpecial(node(m_open[size_t(i)]))) {
                    furthest = m_open[size_t(i)];
                    furthestAt = i;
                    break;
                }
            }
            // With no block above, or no room for copies, the elements through the formatting
            // element are popped and it leaves the list. <b>x</b> ends here.
            if (furthest < 0 || int(m_document.nodes.size()) >= kMaxNodes) {
                while (m_open.size() > 1) {
                    const int popped = current();
                    pop();
                    if (popped == formatting)
                        break;
                }
                m_formatting.erase(m_formatting.begin() + formattingIndex(formatting));
                return;
            }
            // The element just below the formatting element on the stack. The rebuilt part of the
            // tree is put back under it.
            const int commonAncestor = m_open[size_t(formattingAt - 1)];
            qsizetype bookmark = formattingIndex(formatting);
            int nodeAt = int(furthestAt);
            int lastNode = furthest;
            // Walks down from the furthest block toward the formatting element. Each listed
            // element met is copied and takes the part built so far; unlisted ones leave the
            // stack.
            for (int inner = 1;; ++inner) {
                --nodeAt;
                int n = m_open[size_t(nodeAt)];
                if (n == formatting)
                    break;
                qsizetype inList = formattingIndex(n);
                // After three inner steps, listed elements lose their list entry and so leave the
                // stack like unlisted ones. The bookmark moves down when an entry before it is
                // removed.
                if (inner > 3 && inList >= 0) {
                    m_formatting.erase(m_formatting.begin() + inList);
                    if (inList < bookmark)
                        --bookmark;
                    inList = -1;
                }
                if (inList < 0) {
                    count(n, -1);
                    // Erasing at nodeAt shifts only the entries above it, so the next step at
                    // nodeAt - 1 is unaffected.
                    m_open.erase(m_open.begin() + nodeAt);
                    continue;
                }
                const int clone = cloneElement(n);
                m_formatting[size_t(inList)] = clone;
                count(n, -1);
                m_open[size_t(nodeAt)] = clone;
                count(clone, 1);
                n = clone;
                // The first copy made moves the bookmark to just after it, and the formatting
                // element's copy is put back there.
                if (lastNode == furthest)
                    bookmark = inList + 1;
                // Moves the part built so far into the copy, so each copy holds the one above it.
                append(n, lastNode);
                lastNode = n;
            }
            {
                const bool saved = m_fosterParenting;
                // The rebuilt part goes under the common ancestor, or before the table when that
                // ancestor is a table part and foster parenting is on.
                const auto [parent, before] = appropriatePlace(commonAncestor);
                m_fosterParenting = saved;
                insertBefore(parent, lastNode, before);
            }
            const int clone = cloneElement(formatting);
            // Appending moves a child out of its old parent, which is what lets this loop end. All
            // of the block's children pass to the new copy, and the copy becomes the block's only
            // child.
            while (node(furthest).first >= 0)
                append(clone, node(furthest).first);
            append(furthest, clone);
            // The formatting element's list entry is replaced by its copy at the bookmark. The
            // clamp keeps the insert inside the list.
            const qsizetype formattingInList = formattingIndex(formatting);
            m_formatting.erase(m_formatting.begin() + formattingInList);
            if (formattingInList < bookmark)
                --bookmark;
            m_formatting.insert(m_formatting.begin() + std::min<qsizetype>(bookmark, qsizetype(m_formatting.size())), clone);
            // The formatting element leaves the stack and its copy sits just above the furthest
            // block. With <b>1<p>2</b>3, the result is <b>1</b><p><b>2</b>3</p>, and the next
            // round pops the copy.
            removeFromOpen(formatting);
            const auto furthestIt = std::find(m_open.begin(), m_open.end(), furthest);
            m_open.insert(furthestIt + 1, clone);
            count(clone, 1);
        }
    }

    // ---- the dispatcher ----

    void process(Token &t)
    {
        // A start tag that would pass the node or depth bound is reduced to a blank or to skipped
        // text.
        if (t.type == Token::StartTag && !hasRoom()) {
            startTagWithoutRoom(t);
            return;
        }
        // Each token is handled at most sixteen times, which bounds how often modes can hand it
        // back and forth.
        for (int rounds = 0; rounds < 16; ++rounds) {
            m_reprocess = false;
            if (usesForeignRules(t))
                foreignContent(t);
            else
                byMode(t);
            if (!m_reprocess)
                return;
        }
    }

    // Beyond the bounds a start tag adds no element: a blank keeps words apart where its element
    // would, and the text of a raw-text element is left out.
    void startTagWithoutRoom(const Token &t)
    {
        // The element is not made, but the tokenizer is still told how to read its content, so its
        // end tag is found. Only xmp's text is returned; it goes into the current node with no
        // element around it.
        const Tag tag = tagOf(t.name);
        if (oneOf(tag, {T::Script, T::Style, T::Title, T::Textarea, T::Iframe, T::Noembed, T::Noframes, T::Xmp})) {
            m_tokens.setContent(oneOf(tag, {T::Title, T::Textarea}) ? Tokenizer::Content::RcData
                                : tag == T::Script                 ? Tokenizer::Content::ScriptData
                                                                   : Tokenizer::Content::RawText,
                                tag == T::Xmp);
            return;
        }
        // Inline and unknown elements would not part words, so they add nothing. Every other tag
        // adds a blank.
        if (tag == T::Other || oneOf(tag, {T::A, T::B, T::Big, T::Code, T::Em, T::Font, T::I, T::Nobr, T::S, T::Small,
                                           T::Strike, T::Strong, T::Tt, T::U, T::Span, T::Sub, T::Sup, T::Cite,
                                           T::Dfn, T::Kbd, T::Samp, T::Var, T::Ruby, T::Rb, T::Rp, T::Rt, T::Rtc}))
            return;
        insertBlank();
    }

    bool usesForeignRules(const Token &t) const
    {
        // The end of the input and any HTML current node follow the mode rules.
        if (m_open.empty() || t.type == Token::EndOfFile)
            return false;
        const Node &n = node(current());
        if (n.ns == Namespace::Html)
            return false;
        // Under mi, mo, mn, ms or mtext, characters and start tags other than mglyph and
        // malignmark follow HTML's rules.
        if (isMathTextIntegrationPoint(n)
            && ((t.type == Token::StartTag && t.name != QLatin1String("mglyph") && t.name != QLatin1String("malignmark"))
                || t.type == Token::Characters))
            return false;
        if (n.ns == Namespace::MathMl && n.name == QLatin1String("annotation-xml") && t.type == Token::StartTag
            && t.name == QLatin1String("svg"))
            return false;
        // Svg's foreignObject, desc and title, and annotation-xml that takes HTML, pass characters
        // and start tags to the mode rules.
        if (n.integrationPoint && (t.type == Token::StartTag || t.type == Token::Characters))
            return false;
        return true;
    }

    // Hands the token to the rules of the current insertion mode.
    void byMode(Token &t)
    {
        switch (m_mode) {
        case Mode::InBody: inBody(t); break;
        case Mode::Text: text(t); break;
        case Mode::InTable: inTable(t); break;
        case Mode::InTableText: inTableText(t); break;
        case Mode::InCaption: inCaption(t); break;
        case Mode::InColumnGroup: inColumnGroup(t); break;
        case Mode::InTableBody: inTableBody(t); break;
        case Mode::InRow: inRow(t); break;
        case Mode::InCell: inCell(t); break;
        case Mode::InSelect: inSelect(t); break;
        case Mode::InSelectInTable: inSelectInTable(t); break;
        }
    }

    // Sets the new mode and asks process to run the same token again in it.
    void reprocessIn(Mode mode)
    {
        m_mode = mode;
        m_reprocess = true;
    }

    // ---- foreign content (svg, math) ----

    void foreignContent(Token &t)
    {
        // Foreign elements count as hiding in insertText, so this text is not kept.
        if (t.type == Token::Characters) {
            insertText(t.text);
            return;
        }
        if (t.type == Token::StartTag) {
            // An HTML start tag pops foreign elements until an HTML element or an integration
            // point is current, then goes through the mode rules. The two bottom entries stay on
            // the stack.
            if (breaksOutOfForeignContent(t)) {
                while (m_open.size() > 2 && node(current()).ns != Namespace::Html && !isMathTextIntegrationPoint(node(current()))
                       && !node(current()).integrationPoint)
                    pop();
                byMode(t);
                return;
            }
            // A new element takes the namespace of the current node, so svg stays svg and math
            // stays math. A self-closing one is popped at once.
            insertElement(t, node(current()).ns);
            if (t.selfClosing)
                pop();
            return;
        }
        // End tags.
        if (t.name == QLatin1String("br") || t.name == QLatin1String("p")) {
            while (m_open.size() > 2 && node(current()).ns != Namespace::Html && !isMathTextIntegrationPoint(node(current()))
                   && !node(current()).integrationPoint)
                pop();
            byMode(t);
            return;
        }
        // Any other end tag: it closes the foreign element of its name; reaching an HTML element,
        // it goes by the insertion mode (so it closes an HTML element of its name, and all the
        // foreign content inside it).
        for (qsizetype i = qsizetype(m_open.size()) - 1; i > 0; --i) {
            const int at = m_open[size_t(i)];
            const Node &n = node(at);
            // Names are compared as the tokenizer gives them. With [html, body, svg, g], </svg>
            // pops g and then svg.
            if (n.name == t.name) {
                while (qsizetype(m_open.size()) > i)
                    pop();
                return;
            }
            // Once the element below is an HTML one, the mode rules take over. With [html, body,
            // svg, g], </div> reaches body and goes through them.
            if (i > 0 && node(m_open[size_t(i - 1)]).ns == Namespace::Html) {
                byMode(t);
                return;
            }
        }
    }

    // ---- in body ----

    void startRawText(const Token &t, Tokenizer::Content content)
    {
        // The element is inserted first, so the text that follows goes into it.
        insertElement(t);
        // Only xmp's text shows (as pre); the rest is read past.
        m_tokens.setContent(content, m_hidingOpen == 0 && t.name == QLatin1String("xmp"));
        // The mode to come back to when the element's end tag arrives in text().
        m_originalMode = m_mode;
        m_mode = Mode::Text;
    }

    // The elements of the page's head, where they stand in the body.
    bool inHeadStartTag(const Token &t, Tag tag)
    {
        // Head elements met in the body. base, basefont, bgsound, link and meta pass through
        // insertVoid, which keeps none of them.
        switch (tag) {
        case T::Base:
        case T::Basefont:
        case T::Bgsound:
        case T::Link:
        case T::Meta: insertVoid(t); return true;
        case T::Title: startRawText(t, Tokenizer::Content::RcData); return true;
        case T::Noframes:
        case T::Style: startRawText(t, Tokenizer::Content::RawText); return true;
        case T::Script: startRawText(t, Tokenizer::Content::ScriptData); return true;
        default: return false;
        }
    }

    // Walks down from the top of the stack. The nearest HTML element of the name is closed
    // together with everything above it, but a special element met first makes the tag do nothing,
    // so </span> cannot reach past a div.
    void anyOtherEndTag(const Token &t)
    {
        for (qsizetype i = qsizetype(m_open.size()) - 1; i > 0; --i) {
            const Node &n = node(m_open[size_t(i)]);
            if (n.ns == Namespace::Html && n.name == t.name) {
                // Passing Count keeps an unknown element from matching the exception when it is
                // the current node.
                generateImpliedEndTags(n.tag == T::Other ? T::Count : n.tag);
                while (qsizetype(m_open.size()) > i)
                    pop();
                return;
            }
            if (isSpecial(n))
                return;
        }
    }

    // Characters reopen formatting elements before they are inserted, so text that follows a
    // closed block keeps its bold and italics.
    void inBody(Token &t)
    {
        if (t.type == Token::Characters) {
            reconstructFormatting();
            insertText(t.text);
            return;
        }
        const Tag tag = tagOf(t.name);
        if (t.type == Token::StartTag)
            inBodyStartTag(t, tag);
        else if (t.type == Token::EndTag)
            inBodyEndTag(t, tag);
    }

    void inBodyStartTag(Token &t, Tag tag)
    {
        if (inHeadStartTag(t, tag))
            return;
        switch (tag) {
        // html and body already exist, and the attributes of these tags are not merged into them.
        case T::Html: return;
        case T::Body: return;
        case T::Frameset: return; // a fragment of a page has no frames
        case T::Address: case T::Article: case T::Aside: case T::Blockquote: case T::Center: case T::Details:
        case T::Dialog: case T::Dir: case T::Div: case T::Dl: case T::Fieldset: case T::Figcaption: case T::Figure:
        case T::Footer: case T::Header: case T::Hgroup: case T::Main: case T::Menu: case T::Nav: case T::Ol:
        case T::P: case T::Search: case T::Section: case T::Summary: case T::Ul:
            // A block start tag first closes an open paragraph.
            closeP();
            insertElement(t);
            return;
        case T::H1: case T::H2: case T::H3: case T::H4: case T::H5: case T::H6:
            closeP();
            // A heading directly inside a heading is closed, so <h1>a<h2>b gives two sibling
            // headings.
            if (node(current()).ns == Namespace::Html && isHeading(node(current()).tag))
                pop();
            insertElement(t);
            return;
        case T::Pre:
        case T::Listing:
            closeP();
            insertElement(t);
            // HTML drops one line feed right after <pre> and <listing>, which run() does for the
            // next token.
            m_skipNewline = true;
            return;
        case T::Form:
            // A form while one is open adds nothing. m_form holds the open form until its end tag.
            if (m_form >= 0)
                return;
            closeP();
            m_form = insertElement(t);
            return;
        case T::Li:
        case T::Dd:
        case T::Dt:
            // A new li closes the nearest open li, and a dd or dt closes the nearest dd or dt.
            // Special elements other than address, div and p stop the search, so a list nested
            // inside a div item stays open.
            for (qsizetype i = qsizetype(m_open.size()) - 1; i > 0; --i) {
                const Node &n = node(m_open[size_t(i)]);
                const bool item = tag == T::Li ? n.is(T::Li) : n.is(T::Dd) || n.is(T::Dt);
                if (item) {
                    const Tag found = n.tag;
                    generateImpliedEndTags(found);
                    popUntil(found);
                    break;
                }
                if (isSpecial(n) && !n.is(T::Address) && !n.is(T::Div) && !n.is(T::P))
                    break;
            }
            closeP();
            insertElement(t);
            return;
        case T::Plaintext:
            closeP();
            insertElement(t);
            // The rest of the input becomes text, since plain text has no end tag.
            m_tokens.setContent(Tokenizer::Content::PlainText);
            return;
        case T::Button:
            // A button inside a button closes the first.
            if (inScope(T::Button)) {
                generateImpliedEndTags();
                popUntil(T::Button);
            }
            reconstructFormatting();
            insertElement(t);
            return;
        case T::A:
            // An a inside an open a closes it as though </a> came first, then makes sure the old a
            // has left both the list and the stack.
            if (const int a = formattingAfterMarker(QStringLiteral("a")); a >= 0) {
                Token end;
                end.type = Token::EndTag;
                end.name = t.name;
                adoptionAgency(end);
                if (const qsizetype at = formattingIndex(a); at >= 0)
                    m_formatting.erase(m_formatting.begin() + at);
                removeFromOpen(a);
            }
            reconstructFormatting();
            // Formatting elements go on the stack and into the list, where the rule of three
            // applies.
            pushFormatting(insertElement(t));
            return;
        case T::B: case T::Big: case T::Code: case T::Em: case T::Font: case T::I: case T::S: case T::Small:
        case T::Strike: case T::Strong: case T::Tt: case T::U:
            reconstructFormatting();
            pushFormatting(insertElement(t));
            return;
        case T::Nobr:
            reconstructFormatting();
            // An open nobr is closed by the adoption agency before a new one starts.
            if (inScope(T::Nobr)) {
                Token end;
                end.type = Token::EndTag;
                end.name = t.name;
                adoptionAgency(end);
                reconstructFormatting();
            }
            pushFormatting(insertElement(t));
            return;
        case T::Applet:
        case T::Marquee:
        case T::Object:
            reconstructFormatting();
            insertElement(t);
            // The marker keeps formatting elements outside from being reopened or closed inside
            // these elements.
            m_formatting.push_back(kMarker);
            return;
        case T::Table:
            closeP();
            insertElement(t);
            // The table mode takes the next tokens. Text in it is gathered as table text.
            m_mode = Mode::InTable;
            return;
        case T::Area: case T::Br: case T::Embed: case T::Img: case T::Keygen: case T::Wbr: case T::Image:
            reconstructFormatting();
            // Reopens formatting first, as for text. Only br is kept among these tags.
            insertVoid(t);
            return;
        case T::Input: {
            reconstructFormatting();
            insertVoid(t);
            return;
        }
        case T::Param: case T::Source: case T::Track: insertVoid(t); return;
        case T::Hr:
            closeP();
            insertVoid(t);
            return;
        case T::Textarea:
            startRawText(t, Tokenizer::Content::RcData);
            // The line-feed rule of pre also holds for textarea, whose text is read as RCDATA.
            m_skipNewline = true;
            return;
        case T::Xmp:
            closeP();
            reconstructFormatting();
            startRawText(t, Tokenizer::Content::RawText);
            return;
        case T::Iframe:
            startRawText(t, Tokenizer::Content::RawText);
            return;
        case T::Noembed: startRawText(t, Tokenizer::Content::RawText); return;
        case T::Select:
            reconstructFormatting();
            insertElement(t);
            // A select inside any table mode gets the mode in which table tags close it.
            m_mode = (m_mode == Mode::InTable || m_mode == Mode::InCaption || m_mode == Mode::InTableBody
                   || m_mode == Mode::InRow || m_mode == Mode::InCell)
                ? Mode::InSelectInTable
                : Mode::InSelect;
            return;
        case T::Optgroup:
        case T::Option:
            // A new option or optgroup closes an open option.
            if (currentIs(T::Option))
                pop();
            reconstructFormatting();
            insertElement(t);
            return;
        case T::Rb:
        case T::Rtc:
            // rb and rtc close every implied-end element inside a ruby; rp and rt leave an open
            // rtc open.
            if (inScope(T::Ruby))
                generateImpliedEndTags();
            insertElement(t);
            return;
        case T::Rp:
        case T::Rt:
            if (inScope(T::Ruby))
                generateImpliedEndTags(T::Rtc);
            insertElement(t);
            return;
        case T::Math:
        case T::Svg:
            reconstructFormatting();
            insertElement(t, tag == T::Math ? Namespace::MathMl : Namespace::Svg);
            // <svg/> or <math/> adds an empty foreign element.
            if (t.selfClosing)
                pop();
            return;
        // Table parts outside a table are ignored, and so are head and frame.
        case T::Caption: case T::Col: case T::Colgroup: case T::Frame: case T::Head: case T::Tbody: case T::Td:
        case T::Tfoot: case T::Th: case T::Thead: case T::Tr:
            return;
        // Any other start tag, unknown ones included, becomes an ordinary element after formatting
        // is reopened.
        default:
            reconstructFormatting();
            insertElement(t);
            return;
        }
    }

    void inBodyEndTag(Token &t, Tag tag)
    {
        switch (tag) {
        case T::Body:
        // There is no after-body mode, so these end tags change nothing.
        case T::Html: return;
        case T::Address: case T::Article: case T::Aside: case T::Blockquote: case T::Button: case T::Center:
        case T::Details: case T::Dialog: case T::Dir: case T::Div: case T::Dl: case T::Fieldset: case T::Figcaption:
        case T::Figure: case T::Footer: case T::Header: case T::Hgroup: case T::Listing: case T::Main: case T::Menu:
        case T::Nav: case T::Ol: case T::Pre: case T::Search: case T::Section: case T::Summary: case T::Ul:
            // Block end tags with no open element of theirs in scope are ignored. Otherwise the
            // block is closed with everything above it.
            if (!inScope(tag))
                return;
            generateImpliedEndTags();
            popUntil(tag);
            return;
        case T::Form: {
            const int form = m_form;
            // The form pointer is cleared whatever happens next. Only the form leaves the stack;
            // elements opened inside it stay open.
            m_form = -1;
            if (form < 0 || !elementInScope(form))
                return;
            generateImpliedEndTags();
            removeFromOpen(form);
            return;
        }
        case T::P:
            // </p> with no paragraph open makes an empty one and closes it at once, or a blank
            // when the bounds are reached.
            if (!inScope(T::P, Scope::Button)) {
                if (!hasRoom()) {
                    insertBlank();
                    return;
                }
                insertElement(QStringLiteral("p"));
            }
            generateImpliedEndTags(T::P);
            popUntil(T::P);
            return;
        case T::Li:
            // li is looked for in list-item scope, so </li> does not reach past a nested ol or ul.
            if (!inScope(T::Li, Scope::ListItem))
                return;
            generateImpliedEndTags(T::Li);
            popUntil(T::Li);
            return;
        case T::Dd:
        case T::Dt:
            if (!inScope(tag))
                return;
            generateImpliedEndTags(tag);
            popUntil(tag);
            return;
        case T::H1: case T::H2: case T::H3: case T::H4: case T::H5: case T::H6:
            // Any open heading closes, whatever its level.
            if (!headingInScope())
                return;
            generateImpliedEndTags();
            popUntilHeading();
            return;
        case T::A: case T::B: case T::Big: case T::Code: case T::Em: case T::Font: case T::I: case T::Nobr: case T::S:
        case T::Small: case T::Strike: case T::Strong: case T::Tt: case T::U:
            adoptionAgency(t);
            return;
        case T::Applet:
        case T::Marquee:
        case T::Object:
            if (!inScope(tag))
                return;
            generateImpliedEndTags();
            popUntil(tag);
            // The formatting entries opened inside these elements go with them.
            clearFormattingToMarker();
            return;
        case T::Br: {
            // </br> acts as <br> without attributes, or as a blank when the bounds are reached.
            if (!hasRoom()) {
                insertBlank();
                return;
            }
            Token br;
            br.type = Token::StartTag;
            br.name = QStringLiteral("br");
            inBodyStartTag(br, T::Br);
            return;
        }
        default: anyOtherEndTag(t); return;
        }
    }

    // ---- text (raw text and RCDATA elements) ----

    void text(Token &t)
    {
        // The text goes into the raw-text element. Script, style, title, textarea, iframe, noembed
        // and noframes hide it, so only xmp's text is kept.
        if (t.type == Token::Characters) {
            insertText(t.text);
            return;
        }
        // A raw-text element that holds nothing kept (a script, a style) is not kept either: its
        // node goes back to the budget.
        const int element = current();
        // Any other token ends the element. The tokenizer returns one only at the element's end
        // tag, and the end of the input never reaches here.
        pop();
        m_mode = m_originalMode;
        // Only the most recently made node can give back its slot, since no index above it may
        // exist. <script>x</script> leaves no node behind.
        if (element == int(m_document.nodes.size()) - 1 && node(element).first < 0) {
            detach(element);
            m_document.nodes.pop_back();
        }
    }

    // ---- tables ----

    bool currentIsTableContext() const
    {
        // The elements in which character tokens start table text.
        const Node &n = node(current());
        return n.is(T::Table) || n.is(T::Tbody) || n.is(T::Tfoot) || n.is(T::Thead) || n.is(T::Tr);
    }

    // HTML's rule for content that has no place in a table: body rules with foster parenting, so
    // the content lands before the table.
    void inTableAnythingElse(Token &t)
    {
        m_fosterParenting = true;
        inBody(t);
        m_fosterParenting = false;
    }

    void inTable(Token &t)
    {
        if (t.type == Token::Characters) {
            // Text is gathered until a token of another kind comes, and then placed as one run by
            // inTableText.
            if (currentIsTableContext()) {
                m_pendingTableText.clear();
                m_originalMode = m_mode;
                reprocessIn(Mode::InTableText);
                return;
            }
            inTableAnythingElse(t);
            return;
        }
        const Tag tag = tagOf(t.name);
        if (t.type == Token::StartTag) {
            switch (tag) {
            case T::Caption:
                clearBackTo({T::Table, T::Html});
                // A caption gets its own marker, cleared in closeCaption.
                m_formatting.push_back(kMarker);
                insertElement(t);
                m_mode = Mode::InCaption;
                return;
            case T::Colgroup:
                clearBackTo({T::Table, T::Html});
                insertElement(t);
                m_mode = Mode::InColumnGroup;
                return;
            case T::Col:
                clearBackTo({T::Table, T::Html});
                // A col with no colgroup gets an implied colgroup and is handled again in its
                // mode.
                insertElement(QStringLiteral("colgroup"));
                reprocessIn(Mode::InColumnGroup);
                return;
            case T::Tbody:
            case T::Tfoot:
            case T::Thead:
                clearBackTo({T::Table, T::Html});
                insertElement(t);
                m_mode = Mode::InTableBody;
                return;
            case T::Td:
            case T::Th:
            case T::Tr:
                clearBackTo({T::Table, T::Html});
                // A row or cell with no section gets an implied tbody.
                insertElement(QStringLiteral("tbody"));
                reprocessIn(Mode::InTableBody);
                return;
            case T::Table:
                // A table start tag inside a table closes the open table and is handled again, so
                // nested <table> tags give sibling tables.
                if (!inScope(T::Table, Scope::Table))
                    return;
                popUntil(T::Table);
                resetMode();
                m_reprocess = true;
                return;
            case T::Style:
            case T::Script: inHeadStartTag(t, tag); return;
            case T::Input: {
                const Attribute *type = t.attribute(QLatin1String("type"));
                // A hidden input stays in the table without foster parenting; insertVoid keeps
                // nothing of it.
                if (type && type->value.compare(QLatin1String("hidden"), Qt::CaseInsensitive) == 0) {
                    insertVoid(t);
                    return;
                }
                break;
            }
            case T::Form:
                if (m_form >= 0)
                    return;
                // A form inside a table is made empty and popped at once. Its pointer still blocks
                // a second form.
                m_form = insertElement(t);
                pop();
                return;
            default: break;
            }
        } else if (t.type == Token::EndTag) {
            switch (tag) {
            case T::Table:
                if (!inScope(T::Table, Scope::Table))
                    return;
                popUntil(T::Table);
                resetMode();
                return;
            // End tags of table parts and of body and html are ignored here.
            case T::Body: case T::Caption: case T::Col: case T::Colgroup: case T::Html: case T::Tbody: case T::Td:
            case T::Tfoot: case T::Th: case T::Thead: case T::Tr:
                return;
            default: break;
            }
        }
        inTableAnythingElse(t);
    }

    void inTableText(Token &t)
    {
        if (t.type == Token::Characters) {
            m_pendingTableText += t.text;
            return;
        }
        // A run holding any character other than whitespace is fostered whole: with <table> x
        // <tr>, all of " x " goes before the table. A run of whitespace alone stays in the table.
        if (!allWhitespace(m_pendingTableText)) {
            Token text;
            text.type = Token::Characters;
            text.text = m_pendingTableText;
            inTableAnythingElse(text);
        } else {
            insertText(m_pendingTableText);
        }
        m_pendingTableText.clear();
        // The token that ended the run goes back to the mode that was current before the text.
        reprocessIn(m_originalMode);
    }

    // Closes the caption with everything above it and its formatting entries, and returns to the
    // table mode.
    void closeCaption()
    {
        generateImpliedEndTags();
        popUntil(T::Caption);
        clearFormattingToMarker();
        m_mode = Mode::InTable;
    }

    void inCaption(Token &t)
    {
        const Tag tag = tagOf(t.name);
        if (t.type == Token::EndTag && tag == T::Caption) {
            if (inScope(T::Caption, Scope::Table))
                closeCaption();
            return;
        }
        if ((t.type == Token::StartTag
             && oneOf(tag, {T::Caption, T::Col, T::Colgroup, T::Tbody, T::Td, T::Tfoot, T::Th, T::Thead, T::Tr}))
            || (t.type == Token::EndTag && tag == T::Table)) {
            // A table-part start tag or </table> with no caption in table scope is ignored.
            // Otherwise it ends the caption and is handled again.
            if (!inScope(T::Caption, Scope::Table))
                return;
            closeCaption();
            m_reprocess = true;
            return;
        }
        if (t.type == Token::EndTag
            && oneOf(tag, {T::Body, T::Col, T::Colgroup, T::Html, T::Tbody, T::Td, T::Tfoot, T::Th, T::Thead, T::Tr}))
            return;
        inBody(t);
    }

    void inColumnGroup(Token &t)
    {
        if (t.type == Token::Characters) {
            // The leading whitespace stays in the column group, and the token keeps only the rest.
            qsizetype blanks = 0;
            while (blanks < t.text.size() && isWhitespace(t.text[blanks]))
                ++blanks;
            insertText(t.text.left(blanks));
            if (blanks == t.text.size())
                return;
            // The token is edited in place, so the rest of the text is what the table mode gets
            // when the token is handled again.
            t.text.remove(0, blanks);
        } else {
            const Tag tag = tagOf(t.name);
            if (t.type == Token::StartTag && tag == T::Col) {
                // col is a void element that insertVoid does not keep.
                insertVoid(t);
                return;
            }
            if (t.type == Token::EndTag && tag == T::Colgroup) {
                if (currentIs(T::Colgroup)) {
                    pop();
                    m_mode = Mode::InTable;
                }
                return;
            }
            if (t.type == Token::EndTag && tag == T::Col)
                return;
        }
        // Anything else ends the column group and goes back to the table mode. With no colgroup
        // current, it is ignored.
        if (!currentIs(T::Colgroup))
            return;
        pop();
        reprocessIn(Mode::InTable);
    }

    void inTableBody(Token &t)
    {
        const Tag tag = tagOf(t.name);
        if (t.type == Token::StartTag && tag == T::Tr) {
            // A tr clears back to the row group it belongs in.
            clearBackTo({T::Tbody, T::Tfoot, T::Thead, T::Html});
            insertElement(t);
            m_mode = Mode::InRow;
            return;
        }
        if (t.type == Token::StartTag && (tag == T::Th || tag == T::Td)) {
            clearBackTo({T::Tbody, T::Tfoot, T::Thead, T::Html});
            // A cell with no row gets an implied tr.
            insertElement(QStringLiteral("tr"));
            reprocessIn(Mode::InRow);
            return;
        }
        if (t.type == Token::EndTag && oneOf(tag, {T::Tbody, T::Tfoot, T::Thead})) {
            if (!inScope(tag, Scope::Table))
                return;
            clearBackTo({T::Tbody, T::Tfoot, T::Thead, T::Html});
            pop();
            m_mode = Mode::InTable;
            return;
        }
        if ((t.type == Token::StartTag && oneOf(tag, {T::Caption, T::Col, T::Colgroup, T::Tbody, T::Tfoot, T::Thead}))
            || (t.type == Token::EndTag && tag == T::Table)) {
            // A section start tag or </table> closes the open section, when one is in table scope,
            // and is handled again by the table rules.
            if (!inScope(T::Tbody, Scope::Table) && !inScope(T::Thead, Scope::Table) && !inScope(T::Tfoot, Scope::Table))
                return;
            clearBackTo({T::Tbody, T::Tfoot, T::Thead, T::Html});
            pop();
            reprocessIn(Mode::InTable);
            return;
        }
        if (t.type == Token::EndTag
            && oneOf(tag, {T::Body, T::Caption, T::Col, T::Colgroup, T::Html, T::Td, T::Th, T::Tr}))
            return;
        // The rest follows the table rules.
        inTable(t);
    }

    void inRow(Token &t)
    {
        const Tag tag = tagOf(t.name);
        if (t.type == Token::StartTag && (tag == T::Th || tag == T::Td)) {
            clearBackTo({T::Tr, T::Html});
            insertElement(t);
            m_mode = Mode::InCell;
            // Each cell gets a marker, so formatting opened outside it is not reopened inside.
            m_formatting.push_back(kMarker);
            return;
        }
        if (t.type == Token::EndTag && tag == T::Tr) {
            if (!inScope(T::Tr, Scope::Table))
                return;
            clearBackTo({T::Tr, T::Html});
            pop();
            m_mode = Mode::InTableBody;
            return;
        }
        if ((t.type == Token::StartTag
             && oneOf(tag, {T::Caption, T::Col, T::Colgroup, T::Tbody, T::Tfoot, T::Thead, T::Tr}))
            || (t.type == Token::EndTag && tag == T::Table)) {
            // A table-part start tag or </table> closes the row when one is in table scope, and is
            // handled again by the section rules.
            if (!inScope(T::Tr, Scope::Table))
                return;
            clearBackTo({T::Tr, T::Html});
            pop();
            reprocessIn(Mode::InTableBody);
            return;
        }
        if (t.type == Token::EndTag && oneOf(tag, {T::Tbody, T::Tfoot, T::Thead})) {
            // A section end tag closes the row only when both that section and a row are in table
            // scope.
            if (!inScope(tag, Scope::Table) || !inScope(T::Tr, Scope::Table))
                return;
            clearBackTo({T::Tr, T::Html});
            pop();
            reprocessIn(Mode::InTableBody);
            return;
        }
        if (t.type == Token::EndTag && oneOf(tag, {T::Body, T::Caption, T::Col, T::Colgroup, T::Html, T::Td, T::Th}))
            return;
        inTable(t);
    }

    // Closes the nearest td or th with everything above it, drops the cell's formatting entries
    // and returns to the row mode.
    void closeCell()
    {
        generateImpliedEndTags();
        while (m_open.size() > 1) {
            const bool cell = currentIs(T::Td) || currentIs(T::Th);
            pop();
            if (cell)
                break;
        }
        clearFormattingToMarker();
        m_mode = Mode::InRow;
    }

    void inCell(Token &t)
    {
        const Tag tag = tagOf(t.name);
        if (t.type == Token::EndTag && (tag == T::Td || tag == T::Th)) {
            if (!inScope(tag, Scope::Table))
                return;
            generateImpliedEndTags();
            popUntil(tag);
            clearFormattingToMarker();
            m_mode = Mode::InRow;
            return;
        }
        if (t.type == Token::StartTag
            && oneOf(tag, {T::Caption, T::Col, T::Colgroup, T::Tbody, T::Td, T::Tfoot, T::Th, T::Thead, T::Tr})) {
            // A table-part start tag inside a cell closes the cell and is handled again, so
            // <td>a<td>b gives two cells.
            if (!inScope(T::Td, Scope::Table) && !inScope(T::Th, Scope::Table))
                return;
            closeCell();
            m_reprocess = true;
            return;
        }
        if (t.type == Token::EndTag && oneOf(tag, {T::Body, T::Caption, T::Col, T::Colgroup, T::Html}))
            return;
        // Ends of the table or its parts close the cell first, when the named element is in table
        // scope.
        if (t.type == Token::EndTag && oneOf(tag, {T::Table, T::Tbody, T::Tfoot, T::Thead, T::Tr})) {
            if (!inScope(tag, Scope::Table))
                return;
            closeCell();
            m_reprocess = true;
            return;
        }
        inBody(t);
    }

    // ---- select ----

    void endSelect()
    {
        // Closes the select with everything above it and picks the mode from what remains on the
        // stack.
        popUntil(T::Select);
        resetMode();
    }

    void inSelect(Token &t)
    {
        if (t.type == Token::Characters) {
            // select counts as hiding, so option text is not kept.
            insertText(t.text);
            return;
        }
        const Tag tag = tagOf(t.name);
        if (t.type == Token::StartTag) {
            switch (tag) {
            case T::Option:
                if (currentIs(T::Option))
                    pop();
                insertElement(t);
                return;
            case T::Optgroup:
                if (currentIs(T::Option))
                    pop();
                if (currentIs(T::Optgroup))
                    pop();
                insertElement(t);
                return;
            case T::Select:
                // A select inside a select closes the outer one and adds no element.
                if (inScope(T::Select, Scope::Select))
                    endSelect();
                return;
            case T::Input:
            case T::Keygen:
            case T::Textarea:
                // These close the select and are handled again outside it.
                if (!inScope(T::Select, Scope::Select))
                    return;
                endSelect();
                m_reprocess = true;
                return;
            case T::Script: inHeadStartTag(t, tag); return;
            default: return;
            }
        }
        if (t.type == Token::EndTag) {
            switch (tag) {
            case T::Optgroup:
                // </optgroup> first closes an option that sits directly on top of an optgroup.
                if (currentIs(T::Option) && m_open.size() > 1 && node(m_open[m_open.size() - 2]).is(T::Optgroup))
                    pop();
                if (currentIs(T::Optgroup))
                    pop();
                return;
            case T::Option:
                if (currentIs(T::Option))
                    pop();
                return;
            case T::Select:
                if (inScope(T::Select, Scope::Select))
                    endSelect();
                return;
            // Any other end tag inside a select is ignored.
            default: return;
            }
        }
    }

    void inSelectInTable(Token &t)
    {
        const Tag tag = tagOf(t.name);
        // Table tags end the select: start tags at once, end tags only when their element is in
        // table scope. Both are then handled again in the mode restored by endSelect.
        const bool tablePart = oneOf(tag, {T::Caption, T::Table, T::Tbody, T::Tfoot, T::Thead, T::Tr, T::Td, T::Th});
        if (t.type == Token::StartTag && tablePart) {
            endSelect();
            m_reprocess = true;
            return;
        }
        if (t.type == Token::EndTag && tablePart) {
            if (!inScope(tag, Scope::Table))
                return;
            endSelect();
            m_reprocess = true;
            return;
        }
        inSelect(t);
    }

    // Reads the input for the builder; its content mode is set by the rules that start raw-text
    // elements.
    Tokenizer m_tokens;
    Document m_document;
    int m_html = -1;
    // Node indices of the open elements, html at the bottom and the current node on top.
    std::vector<int> m_open;
    // Open elements per tag, kept in step by count(), so inScope can answer at once when none is
    // open.
    std::array<int, size_t(Tag::Count) + 1> m_openCount{};
    // Active formatting elements as node indices, with kMarker entries for the starts of cells,
    // captions and the like.
    std::vector<int> m_formatting;
    Mode m_mode = Mode::InBody;
    // The mode that the Text and InTableText modes return to.
    Mode m_originalMode = Mode::InBody;
    // Index of the open form element, or -1. It is cleared by </form> even when the form is not in
    // scope.
    int m_form = -1;
    // Set only around body rules run for table content, and forced on by insertBlank for its
    // placement.
    bool m_fosterParenting = false;
    bool m_reprocess = false;
    bool m_skipNewline = false;
    int m_hidingOpen = 0; // open elements whose content does not show
    QString m_pendingTableText;
    // Characters of shown text inserted so far, without combining marks, compared with
    // m_stopAfterText before each token.
    qsizetype m_shownText = 0;
    qsizetype m_stopAfterText = 0;
};

} // namespace

Document read(QStringView input, qsizetype stopAfterText)
{
    // Only the first kMaxInput characters of the input are read.
    return Builder(input.left(kMaxInput), stopAfterText).run();
}

} // namespace html
