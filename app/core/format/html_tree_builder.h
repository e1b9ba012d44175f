#pragma once

#include "core/format/html_tokenizer.h"

#include <QString>
#include <QStringView>

#include <vector>

// The second half of the HTML reader: tokens into the tree HTML builds from them, by insertion
// mode (in body, in table, in table text, in caption, in column group, in table body, in row, in
// cell, in select, in select in table, text, foreign content), with HTML's stack of open elements,
// its list of active formatting elements, its scopes and tag sets, implied end tags, foster
// parenting (what a table holds outside its cells goes before the table) and the adoption agency
// for misnested formatting. The reader starts in the body, as it is for a fragment of a page.
//
// What it reads and keeps is bounded: the input up to kMaxInput characters, kMaxNodes nodes and
// kMaxOpen open elements, and it stops once kStopAfterText characters of text that shows have been
// read. Beyond the nodes and the open elements, start tags add no element: those that end a line
// or a block add a blank, the text of raw-text elements is left out, other text stays.
namespace html {

enum class Namespace : quint8 { Html, Svg, MathMl };

// The HTML elements whose rules the reader knows; any other is Tag::Other and goes by its name.
#define QUILLFEN_HTML_TAGS(X)                                                                                  \
    X(A, "a") X(Address, "address") X(Applet, "applet") X(Area, "area") X(Article, "article")                 \
    X(Aside, "aside") X(B, "b") X(Base, "base") X(Basefont, "basefont") X(Bgsound, "bgsound")                 \
    X(Big, "big") X(Blockquote, "blockquote") X(Body, "body") X(Br, "br") X(Button, "button")                 \
    X(Canvas, "canvas") X(Caption, "caption") X(Center, "center") X(Cite, "cite") X(Code, "code")             \
    X(Col, "col") X(Colgroup, "colgroup") X(Dd, "dd") X(Details, "details") X(Dfn, "dfn")                     \
    X(Dialog, "dialog") X(Dir, "dir") X(Div, "div") X(Dl, "dl") X(Dt, "dt") X(Em, "em") X(Embed, "embed")      \
    X(Fieldset, "fieldset") X(Figcaption, "figcaption") X(Figure, "figure") X(Font, "font")                   \
    X(Footer, "footer") X(Form, "form") X(Frame, "frame") X(Frameset, "frameset") X(H1, "h1") X(H2, "h2")     \
    X(H3, "h3") X(H4, "h4") X(H5, "h5") X(H6, "h6") X(Head, "head") X(Header, "header") X(Hgroup, "hgroup")   \
    X(Hr, "hr") X(Html, "html") X(I, "i") X(Iframe, "iframe") X(Image, "image") X(Img, "img")                 \
    X(Input, "input") X(Kbd, "kbd") X(Keygen, "keygen") X(Legend, "legend") X(Li, "li") X(Link, "link")       \
    X(Listing, "listing") X(Main, "main") X(Marquee, "marquee") X(Math, "math") X(Menu, "menu")               \
    X(Meta, "meta") X(Nav, "nav") X(Nobr, "nobr") X(Noembed, "noembed") X(Noframes, "noframes")               \
    X(Noscript, "noscript") X(Object, "object") X(Ol, "ol") X(Optgroup, "optgroup") X(Option, "option")       \
    X(P, "p") X(Param, "param") X(Plaintext, "plaintext") X(Pre, "pre") X(Rb, "rb") X(Rp, "rp") X(Rt, "rt")   \
    X(Rtc, "rtc") X(Ruby, "ruby") X(S, "s") X(Samp, "samp") X(Script, "script") X(Search, "search")           \
    X(Section, "section") X(Select, "select") X(Small, "small") X(Source, "source") X(Span, "span")           \
    X(Strike, "strike") X(Strong, "strong") X(Style, "style") X(Sub, "sub") X(Summary, "summary")             \
    X(Sup, "sup") X(Svg, "svg") X(Table, "table") X(Tbody, "tbody") X(Td, "td") X(Template, "template")       \
    X(Textarea, "textarea") X(Tfoot, "tfoot") X(Th, "th") X(Thead, "thead") X(Title, "title") X(Tr, "tr")     \
    X(Track, "track") X(Tt, "tt") X(U, "u") X(Ul, "ul") X(Var, "var") X(Wbr, "wbr") X(Xmp, "xmp")

enum class Tag : quint8 {
    Other,
#define QUILLFEN_HTML_TAG_ENUM(id, name) id,
    QUILLFEN_HTML_TAGS(QUILLFEN_HTML_TAG_ENUM)
#undef QUILLFEN_HTML_TAG_ENUM
    Count
};

Tag tagOf(const QString &name);

struct Node {
    bool isText = false;
    Namespace ns = Namespace::Html;
    Tag tag = Tag::Other; // HTML elements only
    QString name;         // an element's name in lower case
    QString text;         // a text node's text
    QList<Attribute> attributes; // those the rest of the reader looks at
    size_t attributesKey = 0;    // all of the tag's attributes, for telling formatting elements apart
    bool integrationPoint = false; // an svg/math element whose children are read as HTML
    int parent = -1;
    int first = -1;
    int last = -1;
    int next = -1;
    int previous = -1;

    bool is(Tag t) const { return !isText && ns == Namespace::Html && tag == t; }
};

struct Document {
    std::vector<Node> nodes;
    int body = -1;
    bool complete = true; // false when reading stopped before the end of the input

    Node &node(int i) { return nodes[size_t(i)]; }

    // Takes `child` out of its parent's children (nothing when it has no parent).
    void detach(int child)
    {
        Node &c = node(child);
        if (c.parent < 0)
            return;
        Node &p = node(c.parent);
        if (c.previous >= 0)
            node(c.previous).next = c.next;
        else
            p.first = c.next;
        if (c.next >= 0)
            node(c.next).previous = c.previous;
        else
            p.last = c.previous;
        c.parent = c.next = c.previous = -1;
    }

    // Puts `child` into `parent` before `before` (at the end when -1), taking it from where it was.
    void insertBefore(int parent, int child, int before)
    {
        detach(child);
        Node &c = node(child);
        c.parent = parent;
        c.next = before;
        c.previous = before < 0 ? node(parent).last : node(before).previous;
        if (c.previous >= 0)
            node(c.previous).next = child;
        else
            node(parent).first = child;
        if (before < 0)
            node(parent).last = child;
        else
            node(before).previous = child;
    }
};

inline constexpr qsizetype kMaxInput = qsizetype(4) << 20;
inline constexpr int kMaxNodes = 1 << 16;
inline constexpr int kMaxOpen = 256;

// `stopAfterText`: reading stops once this many characters of text that shows are in the tree.
Document read(QStringView input, qsizetype stopAfterText);

} // namespace html
