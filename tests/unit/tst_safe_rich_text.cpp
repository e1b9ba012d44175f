// Server HTML made fit for rich text: a table of what is kept, dropped and escaped (and where HTML
// ends a comment, a tag or an element), hostile input that tries to slip a resource or a script
// through, and Qt's own rich-text engine asked to read the result: the cleaned text makes it load
// nothing, where the raw text does, and what Qt reads (tables in cells, lists in lists, grid
// places, list items, runs of text) stays within the bounds, with the text in place.
#include "core/format/safe_rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace {

// A document that notes every resource its layout and painting ask for, and gets none.
class RecordingDocument : public QTextDocument {
public:
    // Each request as "type url", in the order parsing, layout and painting made them; an empty
    // list means nothing was asked for.
    QStringList asked;

protected:
    // The type is QTextDocument's resource type as an int, for example image or style sheet.
    // Returning an empty QVariant gives the document nothing, so the request is only noted and
    // nothing is loaded.
    QVariant loadResource(int type, const QUrl &name) override
    {
        asked << QStringLiteral("%1 %2").arg(type).arg(name.toString());
        return {};
    }
};

// Parsing, laying out at 400 pixels and painting into an off-screen image are all run, so a
// request made at any of those stages ends up in the list that is returned.
QStringList resourcesAskedFor(const QString &html)
{
    RecordingDocument document;
    document.setHtml(html);
    document.setTextWidth(400);
    // The canvas only gives the painter a target: its pixels are never checked.
    QImage canvas(400, 1200, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    document.drawContents(&painter);
    return document.asked;
}

// Everything a description might hold to make the renderer reach out.
const char *const kHostile[] = {
    R"h(<p>Hi<img src="http://127.0.0.1:9/a.png" alt="x"></p>)h",
    R"h(<IMG SRC="file:///etc/hostname">)h",
    R"h(<img src=http://127.0.0.1:9/unquoted.png>)h",
    R"h(<link rel="stylesheet" href="http://127.0.0.1:9/s.css"><p>text</p>)h",
    R"h(<style>@import url(http://127.0.0.1:9/i.css); p { background-image: url(http://127.0.0.1:9/bg.png) }</style><p>x</p>)h",
    R"h(<p style="background-image: url(http://127.0.0.1:9/bg.png)">styled</p>)h",
    R"h(<body background="http://127.0.0.1:9/body.png"><p>x</p></body>)h",
    R"h(<table background="http://127.0.0.1:9/t.png"><tr><td background="http://127.0.0.1:9/td.png">cell</td></tr></table>)h",
    R"h(<ul><li style="list-style-image: url(http://127.0.0.1:9/li.png)">item</li></ul>)h",
    R"h(<p>a<!-- <img src="http://127.0.0.1:9/c.png"> --></p><img src="http://127.0.0.1:9/after-comment.png">)h",
    R"h(<qt><img src="qrc:/qt/qml/Quillfen/qmldir"></qt>)h",
    R"h(<p>unclosed <img src="http://127.0.0.1:9/u.png")h",
};

// The shape Qt's rich text gives a text, read without laying it out (the layout of an unbounded
// text is what may take minutes).
struct Shape {
    int tableDepth = 0;  // tables inside table cells, the outermost counting 1
    int listDepth = 0;   // lists inside lists, the outermost counting 1
    int widestSpan = 0;  // the largest column or row span of any cell
    qint64 places = 0;   // grid places of all tables, those of a nested table counting twice per level
    int longestList = 0; // items of the longest list
    int longestRun = 0;  // characters of the longest run without a blank or a zero-width space
    int mostMarks = 0;   // combining marks on one character
    int blocks = 0;
    int weightedBlocks = 0; // blocks and line breaks, one in a table cell counting twice, in a nested table four times, ...
    qint64 weightedCellText = 0; // characters in table cells (blanks and marks aside), counting twice per table around them
};

// Walks the frame tree depth first. tables is the number of QTextTable frames above frame; it is
// passed by value, so each branch keeps its own count while every branch writes into the one
// shape.
void measureFrame(QTextFrame *frame, int tables, Shape &shape)
{
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        // * binds tighter than <<, so this is (rows × columns) << tables: a 2 × 3 table directly
        // inside one other table adds 6 << 1 = 12, and an outermost one adds 6.
        shape.places += qint64(table->rows()) * table->columns() << tables;
        // Raised only after the places are added, so a table's places are weighted by the tables
        // around it, while tableDepth counts the table itself.
        ++tables;
        shape.tableDepth = std::max(shape.tableDepth, tables);
        for (int row = 0; row < table->rows(); ++row) {
            // Every grid place is read, so a cell spanning several places may be met more than
            // once; only the largest span is kept, which repeats cannot change.
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                shape.widestSpan = std::max({shape.widestSpan, cell.columnSpan(), cell.rowSpan()});
            }
        }
    }
    // Child frames that are not tables are walked too, so a table inside a plain frame is still
    // found at the right depth.
    for (QTextFrame *child : frame->childFrames())
        measureFrame(child, tables, shape);
}

// What Qt's rich text reads from the text (read only: laying out an unbounded text is what may
// take minutes).
Shape shapeOf(const QString &html)
{
    // Nothing here sets a width or paints, so only the block and frame tree that setHtml builds is
    // read.
    QTextDocument document;
    document.setHtml(html);
    Shape shape;
    // Tables are measured from the root with no table around it; the loop below then reads the
    // blocks.
    measureFrame(document.rootFrame(), 0, shape);
    // Blocks inside table cells belong to the same sequence as the others, so this single walk
    // reaches every block of the document.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        ++shape.blocks;
        int tables = 0;
        // Climbs from the block's innermost frame to the root and counts only the table frames on
        // the way, giving how many tables the block sits in.
        for (QTextFrame *frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame())
            tables += qobject_cast<QTextTable *>(frame) ? 1 : 0;
        // The block and each line break in it (Qt keeps a <br> as a LineSeparator) count one each,
        // shifted left by the tables around: a block with two breaks in a cell of a table inside a
        // table adds (1 + 2) << 2 = 12.
        shape.weightedBlocks += (1 + int(block.text().count(QChar::LineSeparator))) << tables;
        if (tables > 0) {
            const QString text = block.text();
            // Plain spaces, zero-width spaces, line breaks and combining marks are left out, and
            // tabs and everything else count: "a b" in a cell of an outermost table weighs 2 << 1
            // = 4.
            const qint64 weighed = std::count_if(text.cbegin(), text.cend(), [](QChar c) {
                return c != QLatin1Char(' ') && c != QChar(0x200B) && c != QChar::LineSeparator && !c.isMark();
            });
            shape.weightedCellText += weighed << tables;
        }
        if (QTextList *list = block.textList()) {
            // The list format's indent level is taken as the nesting depth, which the bound on
            // kMaxListDepth is checked against.
            shape.listDepth = std::max(shape.listDepth, list->format().indent());
            // Each item block of a list leads back here with the same list, so its count is seen
            // once per item; the maximum is unaffected.
            shape.longestList = std::max(shape.longestList, list->count());
        }
        // Both counters start afresh in each block, so neither a run nor a row of marks carries
        // over from one block to the next.
        int run = 0;
        int marks = 0;
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // isSpace covers blanks, tabs and line breaks, but not the zero-width space, which is
            // why that is tested apart: "xx" U+200B "xxx" has a longest run of 3.
            run = c.isSpace() || c == QChar(0x200B) ? 0 : run + 1;
            // Only marks in a row count, and any other character resets the count. Tags such as
            // <b></b> start no block, so marks split by them still add up: "a" + 40 × U+0301 +
            // "<b></b>" + 40 more gives 80.
            marks = c.isMark() ? marks + 1 : 0;
            shape.longestRun = std::max(shape.longestRun, run);
            shape.mostMarks = std::max(shape.mostMarks, marks);
        }
    }
    return shape;
}

// The words of a text as Qt's rich text shows them, blanks made one.
QString shownText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    // simplified() folds every run of whitespace, line ends from blocks and cells included, into
    // one blank and trims both ends, so "<p>a</p><p>b</p>" reads "a b".
    return document.toPlainText().simplified();
}

QString repeated(const char *piece, int times)
{
    // The piece is read as Latin-1, so the pieces passed are ASCII; the copies are joined with
    // nothing between them.
    return QString::fromLatin1(piece).repeated(times);
}

// With QUILLFEN_RICH_TEXT_INPUTS naming a file, the rows' inputs are appended to it instead of
// being checked, for the comparison with html5lib (tests/fuzz/html5lib_compare.py): one a line, the
// row's name in UTF-8 then a blank then the input's UTF-16 code units (little-endian), each in
// base64.
bool writtenForComparison(const QString &html, const QString &row)
{
    // static: the variable is read once per run, so every row writes to the same path, or none
    // does.
    static const QString path = qEnvironmentVariable("QUILLFEN_RICH_TEXT_INPUTS");
    if (path.isEmpty())
        return false;
    QFile file(path);
    // Opened to append on each call, so the rows of every test function go into one file, after
    // whatever it already held; a file that cannot be opened ends the run.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray units;
    units.reserve(html.size() * 2);
    // Low byte first, then high byte, whatever the machine's byte order: U+00E9 is written as E9
    // 00, and each UTF-16 unit, surrogates included, gives two bytes.
    for (const QChar c : html)
        units.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    // "function/row", for example "cleaning/plain text", so that each line of the file leads back
    // to one row.
    const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') + row;
    // Both parts are base64, so blanks and line feeds in a name or an input cannot break the
    // format of one entry per line.
    file.write(name.toUtf8().toBase64() + ' ' + units.toBase64() + '\n');
    // true tells the caller to skip its own checks for this row.
    return true;
}

bool writtenForComparison(const QString &html)
{
    // The current data row's tag names the row; cleaningTwiceChangesNothing, which has no data
    // rows, passes its own names to the overload above.
    return writtenForComparison(html, QString::fromUtf8(QTest::currentDataTag()));
}

} // namespace

class TestSafeRichText : public QObject {
    Q_OBJECT

private slots:
    // Each row's expected output is exact text. cleaning() also cleans that output again and
    // requires it unchanged, so every expected string must already be in cleaned form.
    void cleaning_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("clean");

        QTest::newRow("plain text") << "Meet at 08:00" << "Meet at 08:00";
        QTest::newRow("formatting kept")
            << "<h3>Welcome</h3><p>We meet at <strong>Hotel Laurin</strong>, <em>early</em>.</p>"
            << "<h3>Welcome</h3><p>We meet at <strong>Hotel Laurin</strong>, <em>early</em>.</p>";
        QTest::newRow("lists kept") << "<ul><li>One</li><li>Two</li></ul><ol start=\"3\"><li>Three</li></ol>"
                                    << "<ul><li>One</li><li>Two</li></ul><ol start=\"3\"><li>Three</li></ol>";
        // Tag names are written in lower case and an unquoted value gains double quotes.
        QTest::newRow("tag names in capitals") << "<P ALIGN=center>x</P>" << "<p align=\"center\">x</p>";
        // The image goes together with its alt text: nothing of it is shown.
        QTest::newRow("image dropped") << "<p>a<img src=\"/media/tours/19-1.png\" alt=\"b\">c</p>" << "<p>ac</p>";
        QTest::newRow("self-closed image dropped") << "a<img src='x.png'/>b" << "ab";
        // Script content is dropped whole, tags inside it included, since inside a script they are
        // text.
        QTest::newRow("script dropped with its text") << "a<script>alert('<b>x</b>')</script>b" << "ab";
        QTest::newRow("script end tag in capitals") << "a<SCRIPT>x</SCRIPT >b" << "ab";
        // With no end tag, the script takes everything up to the end of the input, the paragraph
        // included.
        QTest::newRow("unclosed script takes the rest") << "a<script>x<p>y</p>" << "a";
        QTest::newRow("style sheet dropped") << "<style>p{color:red}</style><p>x</p>" << "<p>x</p>";
        // The iframe's fallback text goes with it.
        QTest::newRow("iframe dropped") << "a<iframe src=\"http://x\">fallback</iframe>b" << "ab";
        // The option's text goes with the form, as do the input and the button label.
        QTest::newRow("form dropped with its controls")
            << "a<form action=\"http://x\"><input name=q><button>Go</button><select><option>1</select></form>b" << "ab";
        // A form inside a form is left out: the first end tag ends the form.
        QTest::newRow("nested forms") << "a<form><form>x</form>y</form>b" << "ayb";
        QTest::newRow("object and embed dropped") << "a<object data=\"x\"><embed src=\"y\"></object>b" << "ab";
        QTest::newRow("svg dropped") << "a<svg><image href=\"http://x\"/></svg>b" << "ab";
        QTest::newRow("link and meta dropped") << "<link rel=stylesheet href=x.css><meta http-equiv=refresh content=0>x" << "x";
        QTest::newRow("comment dropped") << "a<!-- <img src=x> -->b" << "ab";
        QTest::newRow("doctype and processing dropped") << "<!DOCTYPE html><?xml version=\"1.0\"?>x" << "x";
        // Outside svg and math, CDATA is a bogus comment that ends at the first '>'.
        QTest::newRow("cdata dropped") << "a<![CDATA[<img src=x>]]>b" << "a]]&gt;b";
        // Unknown elements, custom ones and blink alike, lose their tags and keep their text.
        QTest::newRow("unknown element keeps its text") << "<x-card><blink>Text</blink></x-card>" << "Text";
        // A browser shows HTML's other blocks apart from the text around them, as a div.
        QTest::newRow("other blocks are written as divs")
            << "<section><article align=center>Text</article></section>"
            << "<div><div align=\"center\">Text</div></div>";
        // The footer closes the open p before it, and each block becomes its own div.
        QTest::newRow("other blocks keep words apart") << "<header>a</header><nav>b</nav><p>c<footer>d</footer>"
                                                      << "<div>a</div><div>b</div><p>c</p><div>d</div>";
        // The second item tag sits inside the section, so it closes no item; its tag is left out
        // and only blanks mark where it stood.
        QTest::newRow("an item does not close through another block")
            << "<ul><li>a<section>b<li>c</section></ul>" << "<ul><li>a<div>b c </div></li></ul>";
        // The title's text is dropped together with the head, and the body's bgcolor goes with the
        // body tag.
        QTest::newRow("html, head and body unwrapped")
            << "<html><head><title>T</title></head><body bgcolor=red><p>x</p></body></html>" << "<p>x</p>";
        // Style, event and class attributes all go; only the element and its text stay.
        QTest::newRow("style and event attributes dropped")
            << "<p style=\"background-image:url(x)\" onclick=\"steal()\" class=\"c\">x</p>" << "<p>x</p>";
        QTest::newRow("table keeps its shape, loses its pictures")
            << "<table border=1 background=\"t.png\"><tr><td colspan=2 background=\"c.png\">x</td></tr></table>"
            << "<table border=\"1\"><tr><td colspan=\"2\">x</td></tr></table>";
        // The face attribute goes; colour and size are kept.
        QTest::newRow("font keeps colour and size only") << "<font color=red size=4 face=\"X\">x</font>"
                                                        << "<font color=\"red\" size=\"4\">x</font>";
        // target is left out; the web address stays.
        QTest::newRow("web link kept") << "<a href=\"https://www.quillfen.com/guides\" target=_blank>guide</a>"
                                       << "<a href=\"https://www.quillfen.com/guides\">guide</a>";
        QTest::newRow("mail and phone links kept") << "<a href=\"mailto:rides@quillfen.com\">m</a><a href=\"tel:+390471\">t</a>"
                                                   << "<a href=\"mailto:rides@quillfen.com\">m</a><a href=\"tel:+390471\">t</a>";
        // The scheme decides: javascript loses the href, while the element and its text stay.
        QTest::newRow("javascript link loses its href") << "<a href=\"javascript:alert(1)\">x</a>" << "<a>x</a>";
        // References in a value are decoded before the scheme is judged, so &#x61; and &colon;
        // still spell javascript: and the href goes.
        QTest::newRow("encoded javascript") << "<a href=\"jav&#x61;script&colon;alert(1)\">x</a>" << "<a>x</a>";
        // A decoded tab inside the scheme still leaves it javascript, as URL parsing drops tabs,
        // so the href goes.
        QTest::newRow("tab inside the scheme") << "<a href=\"java&#9;script:alert(1)\">x</a>" << "<a>x</a>";
        QTest::newRow("file link loses its href") << "<a href=\"file:///etc/passwd\">x</a>" << "<a>x</a>";
        QTest::newRow("data link loses its href") << "<a href=\"data:text/html,<b>x</b>\">x</a>" << "<a>x</a>";
        // A relative href is dropped: a link keeps its href only with a scheme it allows, and here
        // there is none.
        QTest::newRow("relative link loses its href") << "<a href=\"/guides\">x</a>" << "<a>x</a>";
        // An http link with an empty host loses its href, although the scheme is allowed.
        QTest::newRow("web link without host loses its href") << "<a href=\"http:///x\">x</a>" << "<a>x</a>";
        // Single quotes become double, so the double quotes inside are written as &quot;, and the
        // decoded ampersand is written back as &amp;.
        QTest::newRow("quotes in a kept link are escaped")
            << "<a href='https://x.test/?a=\"b\"&amp;c=1'>x</a>" << "<a href=\"https://x.test/?a=&quot;b&quot;&amp;c=1\">x</a>";
        // "<3" and "<=" start no tag, because a tag name must begin with a letter; every stray
        // bracket is written as a reference.
        QTest::newRow("stray brackets escaped") << "1 < 2 > 0 <3 <= 4" << "1 &lt; 2 &gt; 0 &lt;3 &lt;= 4";
        // A decoded &#x3c; comes back as &lt; and a decoded &#38; as &amp;, and &x, which names
        // nothing, keeps its letters with its & escaped.
        QTest::newRow("references decoded, bare ampersand escaped")
            << "Fish &amp; chips &eacute; &#233; &#x3c; &#38; & more &x" << "Fish &amp; chips \u00e9 \u00e9 &lt; &amp; &amp; more &amp;x";
        QTest::newRow("end tag of a dropped element alone") << "a</script>b</form>c" << "abc";
        // The quoted value is never closed, so the tag, and everything after it, is lost.
        QTest::newRow("unterminated tag takes the rest") << "a<p class=\"x" << "a";
        // A < at the very end starts nothing and is escaped.
        QTest::newRow("bare open bracket at the end") << "a <" << "a &lt;";
        // A valueless attribute that is not kept goes with no trace.
        QTest::newRow("attribute without value") << "<table><tr><td nowrap>x</td></tr></table>"
                                                 << "<table><tr><td>x</td></tr></table>";
        // embed and frame are void: with no end tag to look for, the text after them stays.
        QTest::newRow("embed and frame have no end tag") << "<p>a</p><embed src=\"x\"><frame src=\"y\"><p>b</p>"
                                                         << "<p>a</p><p>b</p>";
        // svg honours the slash; canvas, as any HTML element that is not void, does not.
        QTest::newRow("self-closed dropped element") << "a<svg/>b<svg><svg/>c</svg>d<canvas />e" << "abd";
        QTest::newRow("slash at the end of an unquoted value") << "<a href=https://x.test/>x</a>y"
                                                               << "<a href=\"https://x.test/\">x</a>y";
        // An empty input gives an empty output.
        QTest::newRow("empty") << "" << "";

        // Bounds: what would make the layout slow loses its tags and keeps its text.
        QTest::newRow("unclosed elements are closed") << "<p><b>x" << "<p><b>x</b></p>";
        // The formatting still open goes on after the end tag, as HTML's adoption agency has it.
        QTest::newRow("an end tag closes what was opened inside it") << "<b><i>x</b>y</i>" << "<b><i>x</i></b><i>y</i>";
        // End tags that find no open element of their name are dropped without effect.
        QTest::newRow("end tags without a start tag left out") << "a</b></i></ul>c" << "ac";
        // HTML ignores the tags of rows and cells outside a table: a browser shows "ac" and "ab".
        QTest::newRow("a cell's end tag outside a table is left out") << "a</td>c" << "ac";
        // The tr and td tags go, since no table is open, and the cell texts run together.
        QTest::newRow("rows and cells outside a table lose their tags") << "<tr><td>a</td><td>b</td></tr>" << "ab";
        // The expected output keeps three levels of tables; the fourth table's cells a, b and c,
        // and the d after it, are written as text in the third table's cell, with blanks between.
        QTest::newRow("a fourth nested table is flattened, its text kept")
            << "<table><tr><td><table><tr><td><table><tr><td><table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr>"
               "</table>d</td></tr></table></td></tr></table></td></tr></table>"
            << "<table><tr><td><table><tr><td><table><tr><td> a b c d</td></tr></table></td></tr></table></td></tr></table>";
        // The 25 tables are never closed: three are kept and closed at the end, and the rest leave
        // only blanks around the x.
        QTest::newRow("unclosed nested tables")
            << repeated("<table><tr><td>", 25) + QStringLiteral("x")
            << repeated("<table><tr><td>", 3) + QStringLiteral(" x ") + repeated("</td></tr></table>", 3);
        // Numbers out of range are clamped (20000 gives 4, 0 gives 1); "+3", " 2 " and &#52; read
        // as 3, 2 and 4; "x" and "-1" are left out, and for c none of its spans remain.
        QTest::newRow("spans kept between 1 and 4")
            << "<table><tr><td colspan=20000 rowspan=\"0\">a</td><td colspan=\"+3\" rowspan=\" 2 \">b</td>"
               "<td colspan=\"x\" rowspan=\"-1\">c</td><td colspan=&#52;>d</td></tr></table>"
            << "<table><tr><td colspan=\"4\" rowspan=\"1\">a</td><td colspan=\"3\" rowspan=\"2\">b</td><td>c</td>"
               "<td colspan=\"4\">d</td></tr></table>";
        // Items of a list left out lose their tags too: Qt would read them as items of the list around.
        QTest::newRow("a fifth nested list is flattened, its items kept")
            << "<ul><li>1<ul><li>2<ol><li>3<ul><li>4<ul><li>5<ol><li>6</li></ol></li></ul></li></ul></li></ol></li></ul></li></ul>"
            << "<ul><li>1<ul><li>2<ol><li>3<ul><li>4 5 6 </li></ul></li></ol></li></ul></li></ul>";
        // The 24 outermost b tags are kept and closed at the end; the six inside them are dropped.
        QTest::newRow("elements nested deeper than 24 lose their tags")
            << repeated("<b>", 30) + QStringLiteral("x") << repeated("<b>", 24) + QStringLiteral("x") + repeated("</b>", 24);

        // Tables: the structure written is the one Qt reads.
        QTest::newRow("a cell outside a row gets one") << "<table><td>y</td></table><table><td>z</td></table>"
                                                       << "<table><tr><td>y</td></tr></table><table><tr><td>z</td></tr></table>";
        // A th start tag ends the open td, and a tr start tag ends the open row, each with an end
        // tag written for it.
        QTest::newRow("a cell closes the open cell, a row the open row")
            << "<table><tr><td>a<th>b<tr><td>c</table>"
            << "<table><tr><td>a</td><th>b</th></tr><tr><td>c</td></tr></table>";
        // thead, tbody and tfoot tags go, while each group's cells keep rows of their own.
        QTest::newRow("row groups lose their tags, keep their rows")
            << "<table><thead><tr><th>Day<tbody><tr><td>1<tfoot><td>End</table>"
            << "<table><tr><th>Day</th></tr><tr><td>1</td></tr><tr><td>End</td></tr></table>";
        // </table> closes the b, cell and row still open inside it, and the b does not reach the
        // "b" after the table.
        QTest::newRow("end tag of a table closes what is open in it") << "<table><tr><td><b>a</table>b"
                                                                     << "<table><tr><td><b>a</b></td></tr></table>b";
        // </tbody> closes the row and its group: the next cell starts a new row.
        QTest::newRow("stray end tags in a table") << "<table><tr><td>a</td></td></tbody></caption></div><td>b</tr></td>c</table>"
                                                   << "c<table><tr><td>a</td></tr><tr><td>b</td></tr></table>";
        // A table start tag directly in a table, outside a cell, ends the first table, so the two
        // are written side by side.
        QTest::newRow("a table outside the cells of a table follows it")
            << "<table><tr><td>a</td></tr><table><tr><td>b</td></tr></table>"
            << "<table><tr><td>a</td></tr></table><table><tr><td>b</td></tr></table>";
        // Inside a cell a table start tag nests, and the b after the inner table stays in the
        // outer cell.
        QTest::newRow("a table in a cell nests") << "<table><td><table><td>a</table>b</table>"
                                                 << "<table><tr><td><table><tr><td>a</td></tr></table>b</td></tr></table>";
        // The caption's text is written before its table, followed by a blank.
        QTest::newRow("caption moved before its table") << "<table><caption>Prices 2026</caption><tr><td>Adult</td></tr></table>"
                                                        << "Prices 2026 <table><tr><td>Adult</td></tr></table>";
        // Text between the table's tags but outside any cell is moved before the table, in order.
        QTest::newRow("text outside the cells moved before the table")
            << "<p>Rates:</p><table> Loose <tr> <td>Adult</td> more </tr></table>"
            << "<p>Rates:</p> Loose  more <table><tr><td>Adult</td></tr></table>";
        // The same holds for whole elements: the p is written before the table with its tags.
        QTest::newRow("elements outside the cells moved before the table")
            << "<table><p>Note</p><tr><td>Adult</td></tr></table>" << "<p>Note</p><table><tr><td>Adult</td></tr></table>";
        // The form's tag goes but its text "Note" is moved before the table like other loose text.
        QTest::newRow("a form in a table is empty") << "<table><form>Note<tr><td>Adult</td></tr></table>"
                                                    << "Note<table><tr><td>Adult</td></tr></table>";
        // A table whose rows hold no cell is dropped, and only a blank is left where it stood.
        QTest::newRow("an empty table is left out") << "a<table><tr></tr></table>b" << "a b";
        // The first row holds only an unknown element and no cell, so neither it nor a blank is
        // written in the table.
        QTest::newRow("a row without cells leaves no blank in its table") << "<table><tr><x><tr><td>a</td></tr></table>"
                                                                          << "<table><tr><td>a</td></tr></table>";

        // Implied ends.
        QTest::newRow("a p closes the open p") << "<p>a<b>b<p>c</p>" << "<p>a<b>b</b></p><p><b>c</b></p>";
        // A div start tag closes the open p before it.
        QTest::newRow("a block closes the open p") << "<p>a<div>b</div>" << "<p>a</p><div>b</div>";
        // An li ends the open item, and a p open inside the item is closed with it.
        QTest::newRow("an item closes the open item") << "<ul><li>a<li>b<p>c<li>d</ul>"
                                                      << "<ul><li>a</li><li>b<p>c</p></li><li>d</li></ul>";
        // With no list open the li tag is dropped, and blanks mark where it stood.
        QTest::newRow("an item outside a list loses its tag") << "<p>a</p><li>b" << "<p>a</p> b ";
        // dt and dd end each other as li ends li.
        QTest::newRow("a term closes the open definition") << "<dl><dt>a<dd>b<dt>c</dl>"
                                                           << "<dl><dt>a</dt><dd>b</dd><dt>c</dt></dl>";
        // An h3 start tag ends the open h2.
        QTest::newRow("a heading closes the open heading") << "<h2>a<h3>b</h3>" << "<h2>a</h2><h3>b</h3>";
        // An item left out keeps the first heading open: the second is not written inside it (read
        // again, the cleaned text would end the first there).
        QTest::newRow("a heading inside a heading loses its tag") << "<h3>a<li>b<h3>c</h3>" << "<h3>a b c </h3>";
        // The </b> inside the cell does not reach the b opened outside the table, so the cell
        // keeps "ab" and the b stays open past the table.
        QTest::newRow("an inline end tag does not leave its cell") << "<b><table><tr><td>a</b>b</td></tr></table>c</b>"
                                                                  << "<b><table><tr><td>ab</td></tr></table>c</b>";

        // Where HTML ends a comment, a tag or an element.
        QTest::newRow("head ends at the body") << "<head><title>T</title><body><p>Hello</p>" << "<p>Hello</p>";
        // Text ends the head at once, so the meta and the text after it are treated as body
        // content; the meta is dropped and the letters stay.
        QTest::newRow("head ends at its first content") << "a<head>b<meta charset=utf-8>c</head>d" << "abcd";
        // "<!-->" is a whole comment: the > right after "<!--" ends it.
        QTest::newRow("comment <!-->") << "a<!-->b" << "ab";
        // "<!--->" ends the same way, with the extra dash.
        QTest::newRow("comment <!--->") << "a<!--->b" << "ab";
        // "--!>" closes a comment as "-->" does.
        QTest::newRow("comment ending --!>") << "a<!--x--!>b" << "ab";
        // Outside svg and math, "<![CDATA[" opens a bogus comment that ends at the first >, so
        // "b]]>" is text.
        QTest::newRow("CDATA outside svg ends at >") << "x<![CDATA[a>b]]>" << "xb]]&gt;";
        // Inside svg, CDATA runs to "]]>", so the "</svg>" inside it is text and does not end the
        // svg.
        QTest::newRow("CDATA inside svg ends at ]]>") << "x<svg><![CDATA[</svg>]]></svg>y" << "xy";
        // <?x>, <!x> and </3> are bogus comments ending at the first >, and "</>" is dropped on
        // its own.
        QTest::newRow("bogus comments end at >") << "a<?x>b<!x>c</3>d</>e" << "abcde";
        // An attribute name may start with "=", so the name is `="a`, the tag ends at the first >,
        // and `b">c` is text.
        QTest::newRow("attribute name starting with =") << "<p =\"a>b\">c" << "<p>b\"&gt;c</p>";
        // A > inside a quoted value does not end the tag; title is dropped, and align is kept with
        // its > escaped.
        QTest::newRow("quoted > inside an attribute") << "<p title='a>b' align=\"x>y\">c</p>" << "<p align=\"x&gt;y\">c</p>";
        // The second align is ignored: the first value of a repeated name counts.
        QTest::newRow("first of two attributes of one name") << "<p align=left align=right>c</p>" << "<p align=\"left\">c</p>";
        // The second button start tag ends the first; both buttons are dropped with their text,
        // and "c" after them stays.
        QTest::newRow("a button ends the open button") << "<button>a<button>b</button>c" << "c";
        // A select start tag inside a select ends it, so only the text after it stays.
        QTest::newRow("select ends at a select") << "<select><option>a<select>b" << "b";
        // xmp becomes pre, and its content is written as text, so the tags and references inside
        // it show as written.
        QTest::newRow("xmp shows its text as written") << "<xmp><b>x</b> &amp;</xmp>after" << "<pre>&lt;b&gt;x&lt;/b&gt; &amp;amp;</pre>after";
        // After <plaintext> everything, its own end tag included, is text, written escaped inside
        // one pre.
        QTest::newRow("plaintext shows the rest as written") << "a<plaintext></plaintext><b>x" << "a<pre>&lt;/plaintext&gt;&lt;b&gt;x</pre>";
        // The end tag must be the exact name followed by a blank, "/" or ">", so "</stylex>" does
        // not end the style but "</style >" does.
        QTest::newRow("raw text ends at its end tag only") << "<style>a</stylex>b</style >c" << "c";
        // The attribute on the end tag, and its quoted >, does not keep the script open past it.
        QTest::newRow("end tag of raw text with attributes") << "<script>a</script x=\">\">b" << "b";
        // After "<!--", a second <script> makes the next </script> end only that inner one; the
        // one after it ends the element, so only "z" stays.
        QTest::newRow("script end tag inside an escaped script")
            << "<script><!--<script>x</script>y</script>z" << "z";
        // After "<!--" with no inner script, the first </script> ends the element.
        QTest::newRow("script end tag after an escape") << "<script><!--x</script>y" << "y";
        // The slash of "<iframe/>" is ignored, so its text runs to "</iframe>" and is dropped with
        // it.
        QTest::newRow("a self-closed iframe still holds text") << "a<iframe/>b</iframe>c" << "ac";
        // In textarea and title, tags are text, and that text goes with the element.
        QTest::newRow("textarea and title are RCDATA") << "<textarea><b>a</textarea>b<title><p>c</title>d" << "bd";
        // An HTML start tag such as p ends the svg content: the text inside g goes, and the p and
        // what follows it are kept.
        QTest::newRow("HTML ends svg content") << "<svg><g>a<p>shown</p>b</svg>c" << "<p>shown</p>bc";
        // A numeric reference needs no semicolon: &#233 stops at x and decodes to é.
        QTest::newRow("numeric reference without a semicolon") << "&#233x &#x41;" << "\u00e9x A";
        // A NUL in text is left out without a replacement.
        QTest::newRow("NUL left out of text") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "ab";
        // CR LF and a lone CR each become one LF.
        QTest::newRow("carriage returns are line feeds") << "<pre>a\r\nb\rc</pre>" << "<pre>a\nb\nc</pre>";
        // In a value, a decoded CR is written as &#13;, so reading it again gives a CR, not an LF;
        // a NUL in a value becomes U+FFFD.
        QTest::newRow("a carriage return in an attribute stays one")
            << QStringLiteral("<p align=\"&#xD\ufffd&#13;") + QChar(0) + QStringLiteral("\">x</p>")
            << QStringLiteral("<p align=\"&#13;\ufffd&#13;\ufffd\">x</p>");
        // References to surrogates or beyond U+10FFFF, and a lone surrogate in the input, all
        // become U+FFFD.
        QTest::newRow("lone surrogates never written")
            << QStringLiteral("<p align=\"&#xD800;\">a&#xDC00;b&#x110000;</p>") + QChar(0xD800) + QStringLiteral("c")
            << QStringLiteral("<p align=\"\uFFFD\">a\uFFFDb\uFFFD</p>\uFFFDc");
        // The 140 000-character value goes together with its attribute; the link's text and the
        // text after it stay.
        QTest::newRow("a too long attribute value is left out, the text stays")
            << QStringLiteral("<a href=\"http://e.com/") + QString(140000, QLatin1Char('x'))
                   + QStringLiteral("\" title=\"t\">link</a> visible text")
            << "<a>link</a> visible text";
        // nobr loses its tag and keeps its text.
        QTest::newRow("nobr loses its tag") << "<nobr>a b</nobr>" << "a b";

        // Any end tag that matches an open HTML element ends svg and math content.
        QTest::newRow("an inline end tag ends svg content")
            << "<p>Meeting point <span class=icon><svg viewBox=\"0 0 10 10\"><path d=\"M0 0\"></span> Station square, "
               "9:00</p><p>Day 2</p>"
            << "<p>Meeting point  Station square, 9:00</p><p>Day 2</p>";
        // </div> ends the svg as well as the div, and the text after it gets a div of its own.
        QTest::newRow("a block's end tag ends svg content") << "<div><svg></div>Meet at nine"
                                                            << "<div></div><div>Meet at nine</div>";
        // </td> ends the svg in the cell, and the next cell stays a cell.
        QTest::newRow("a cell's end tag ends svg content") << "<table><tr><td><svg></td><td>next cell</td></tr></table>"
                                                           << "<table><tr><td></td><td>next cell</td></tr></table>";
        // </table> ends the math and the table, which has no cell and so is dropped.
        QTest::newRow("a table's end tag ends math content") << "<table><math></table>after" << "after";
        // Dropped elements end where HTML closes them: with the element around them.
        QTest::newRow("an unclosed form ends with its cell")
            << "<p>Day 1: we meet at the station.</p><table><tr><td>Bring<form action=/signup><input name=q></td>"
               "<td>Helmet</td></tr></table><p>Day 2: We ride to the lake.</p><p>Day 3: Rest day.</p>"
            << "<p>Day 1: we meet at the station.</p><table><tr><td>Bring</td><td>Helmet</td></tr></table>"
               "<p>Day 2: We ride to the lake.</p><p>Day 3: Rest day.</p>";
        // </div> closes the button inside it, so the text after the div stays.
        QTest::newRow("an unclosed button ends with its block") << "<div><button></div>lost?" << "<div></div><div>lost?</div>";
        // The second li ends the canvas, and with no list open both item tags are dropped.
        QTest::newRow("an unclosed canvas ends with its item") << "<li>x<canvas><li>item two" << "x item two ";
        // A button directly in a table is moved before it and dropped, so the cell stays.
        QTest::newRow("a button in a table goes before it") << "<table><button><td>x" << "<table><tr><td>x</td></tr></table>";
        QTest::newRow("an unclosed button ends with its marquee") << "<marquee><button>b</marquee>after" << "after";
        // The form in the table remains HTML's open form after </table>, so the second form tag is
        // ignored and its text stays.
        QTest::newRow("a form HTML ignores keeps its text") << "<table><form></table><form>Hello</form>" << "Hello";
        // The frameset's tags are ignored after content, so both texts stay with no blank between
        // them.
        QTest::newRow("a frameset after content is ignored") << "a<frameset>Day 2</frameset>Day 3" << "aDay 2Day 3";
        // A description is a part of a page: it has no frames.
        QTest::newRow("a frameset before content is ignored") << "<frameset><frame src=x>Day 2</frameset>Day 3" << "Day 2Day 3";
        // A stray </p> is an empty paragraph.
        QTest::newRow("a stray end of paragraph") << "Total 8</p>575 km" << "Total 8<p></p>575 km";
        // Text after a block gets a div of its own, so it does not run into the block's text.
        QTest::newRow("text after a block gets a block") << "<section>Day 1: Lisbon</section>Day 2: Sintra"
                                                         << "<div>Day 1: Lisbon</div><div>Day 2: Sintra</div>";
        // A col start tag inside a cell ends the cell's content, and the "1" after it, now outside
        // any cell, is moved before the table.
        QTest::newRow("a column in a cell ends the table's cells")
            << "<table><th>w1<col>1" << "1<table><tr><th>w1</th></tr></table>";
        // HTML's own table of named references, with its legacy names.
        QTest::newRow("named references decoded")
            << "&check; &bigstar; &NotEqualTilde; &amp;c" << QStringLiteral("\u2713 \u2605 \u2242\u0338 &amp;c");
        // A legacy name decodes without a semicolon, taking the longest one that fits: "&notit;"
        // gives ¬ then "it;", "&copyx" gives © then "x", and "&ampy" gives & then "y".
        QTest::newRow("legacy references without a semicolon") << "&copy 2024 &eacute &lt x &notit; &copyx &ampy"
                                                               << "\u00a9 2024 \u00e9 &lt; x \u00acit; \u00a9x &amp;y";
        // Inside a value, a legacy name with no semicolon that is followed by "=" or a letter
        // stays as written, so "&copy=2" keeps its letters, while "&copy;" and a final "&lt"
        // decode.
        QTest::newRow("no legacy reference before = or a letter in an attribute")
            << "<a href=\"https://x.test/?a=1&copy=2&amp;b&copy;&lt\">l</a>"
            << "<a href=\"https://x.test/?a=1&amp;copy=2&amp;b\u00a9&lt;\">l</a>";
        // A name that is not known, and a numeric reference with no digits, stay as written, with
        // the & escaped.
        QTest::newRow("an unknown name stays as written") << "&nosuchname; &#xZ; &#;" << "&amp;nosuchname; &amp;#xZ; &amp;#;";
        // Raw-text end tags compare ASCII letters only.
        QTest::newRow("raw-text end tag with a long s") << QStringLiteral("<script>hidden</\u017fcript>shown?</script>after")
                                                        << "after";
        // The same long s does not end a style either.
        QTest::newRow("raw-text end tag with a long s in a style") << QStringLiteral("<style>a</\u017ftyle>b</style>c") << "c";
        // A table inside a caption is written with its own cell, before the outer table, and the
        // cell after the caption stays in the outer table.
        QTest::newRow("a table in a caption nests")
            << "<table><caption><table><td>in</table></caption><td>outer cell</table>"
            << "<table><tr><td>in</td></tr></table> <table><tr><td>outer cell</td></tr></table>";
        // Table sizes are kept small.
        QTest::newRow("table spacing and sizes clamped")
            << "<table cellspacing=40000000 cellpadding=\"9000000\" border=99 width=5000><tr><td width=150%>x</table>"
            << "<table cellspacing=\"16\" cellpadding=\"16\" border=\"8\" width=\"1024\"><tr><td width=\"100%\">x</td></tr></table>";
        // Values that are no numbers are left out; " 40%" keeps its number once the blank is
        // trimmed, and "3em" reads as 3.
        QTest::newRow("table sizes that are no numbers left out")
            << "<table cellspacing=x border=\"\" width=\" 40%\"><tr><td width=\"3em\">x</table>"
            << "<table width=\"40%\"><tr><td width=\"3\">x</td></tr></table>";

        // Bounds on what makes the layout slow.
        QTest::newRow("a long run without blanks gets a zero-width space")
            << QString(300, QLatin1Char('x')) + QStringLiteral(" ") + QString(10, QLatin1Char('y'))
            << QString(256, QLatin1Char('x')) + QChar(0x200B) + QString(44, QLatin1Char('x')) + QStringLiteral(" ")
                   + QString(10, QLatin1Char('y'));
        // The first 30 marks on a stay and the other 10 go; the single mark after b, written as a
        // reference, stays.
        QTest::newRow("combining marks beyond 30 left out")
            << QStringLiteral("a") + QString(40, QChar(0x301)) + QStringLiteral("b&#x301;")
            << QStringLiteral("a") + QString(30, QChar(0x301)) + QStringLiteral("b") + QChar(0x301);
    }

    // Hostile descriptions that held the UI thread for seconds to minutes come out in a shape that
    // Qt reads within the bounds (bench_rich_text measures how quickly it lays out), with their text.
    void hostileTextIsBounded_data()
    {
        // Rows here are checked against the bounds, not against exact output.
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text"); // what the reader still sees at the end

        // 25 tables never closed.
        QTest::newRow("25 unclosed nested tables") << repeated("<table><tr><td>", 25) + QStringLiteral("x") << "x";
        // The same tables, closed, so that the end tags come after the cut in depth.
        QTest::newRow("25 closed nested tables")
            << repeated("<table><tr><td>", 25) + QStringLiteral("deep") + repeated("</td></tr></table>", 25) << "deep";
        // 2000 levels, which the depth bound must bring down without losing the text.
        QTest::newRow("2000 nested tables") << repeated("<table><tr><td>", 2000) + QStringLiteral("x") << "x";
        QTest::newRow("tables in cells of tables in cells, side by side")
            << repeated("<table><tr><td>a</td><td><table><tr><td>b</td><td>", 12) + QStringLiteral("end") << "end";
        // Twenty rows, each with one cell spanning 20 000 columns.
        QTest::newRow("20 rows with colspan 20000")
            << QStringLiteral("<table>") + repeated("<tr><td colspan=20000>wide</td></tr>", 20) + QStringLiteral("</table>")
            << "wide";
        // One cell spans 20 000 rows of a 20-row table; the last row's "c" must still show last.
        QTest::newRow("rowspan 20000 over 20 rows")
            << "<table><tr><td rowspan=\"20000\">tall</td><td>b</td></tr>" + repeated("<tr><td>c</td></tr>", 19)
                   + QStringLiteral("</table>")
            << "c";
        // 1000 lists nested, never closed.
        QTest::newRow("1000 nested lists") << repeated("<ul><li>", 1000) + QStringLiteral("item") << "item";
        // 4000 tables of one 4 × 4-spanning cell each; the last cell and the text after them must
        // still show.
        QTest::newRow("4000 spanning tables")
            << repeated("<table><tr><td colspan=4 rowspan=4>cell</td></tr></table>", 4000) + QStringLiteral("last")
            << "cell last";

        // Cells, rows and captions where HTML implies what Qt does not.
        QTest::newRow("18 tables whose cells have no row") << repeated("<table><td>y</td></table>", 18) << "y";
        // With 40 tables the bounds leave "y" shown next to other text, so the tail is "y y".
        QTest::newRow("40 tables whose cells have no row") << repeated("<table><td>y</td></table>", 40) << "y y";
        // Rows ended early, before a cell spanning rows, in 40 tables.
        QTest::newRow("rows ended before cells with a row span")
            << repeated("<table><td>y</td></tr><td rowspan=\"4\">z</td></table>", 40) << "y z";
        // 200 sets of row and cell tags with no table, then 20 tables whose cells have no row.
        QTest::newRow("cells and rows outside any table")
            << repeated("<td><tr><th>", 200) + repeated("<table><td>", 20) + QStringLiteral("x") << "x";
        // Captions that each hold a further table, 40 deep.
        QTest::newRow("captions holding tables") << repeated("<table><caption><table><td>", 40) + QStringLiteral("x") << "x";
        // Row groups that open no row, in 40 nested tables.
        QTest::newRow("row groups without rows") << repeated("<table><thead><td><tbody><td><tfoot><td>", 40) + QStringLiteral("x")
                                                 << "x";
        // End tags that match nothing open, between 40 nested tables.
        QTest::newRow("stray end tags between tables")
            << repeated("<table><td>a</td></td></tr></tbody></caption></thead><td>", 40) + QStringLiteral("x") << "x";
        // Elements moved out of tables that hold new tables, 40 times.
        QTest::newRow("tables in elements moved out of tables")
            << repeated("<table><div><b><table><td><p>", 40) + QStringLiteral("x") << "x";
        // Tables in items of lists in cells, 30 times, so that table depth and list depth grow
        // together.
        QTest::newRow("tables in lists in cells") << repeated("<table><td><ul><li><table><td><ol><li>", 30) + QStringLiteral("x")
                                                  << "x";
        // 100 rounds of lists that open no item.
        QTest::newRow("lists in lists without items") << repeated("<ul><ol><dl><dd>", 100) + QStringLiteral("x") << "x";
        // </button> inside a cell does not reach the button around the table: all is in the button.
        QTest::newRow("tables in buttons and forms")
            << repeated("<button><table><td>a</button><table><td>", 20) + repeated("<table><form><td>", 20) + QStringLiteral("x") << "";
        // 20 nested tables, each with a form opened before its cell.
        QTest::newRow("tables in forms")
            << repeated("<table><form><td>", 20) + QStringLiteral("x") << "x";

        // What makes the layout slow without nesting.
        QTest::newRow("300 columns and 300 rows")
            << QStringLiteral("<table><tr>") + repeated("<td>c</td>", 300) + QStringLiteral("</tr>")
                   + repeated("<tr><td>r</td></tr>", 300) + QStringLiteral("</table>end")
            << "r end";
        // One row of 12 000 cells, never closed.
        QTest::newRow("12000 cells in a row") << QStringLiteral("<table><tr>") + repeated("<td>c</td>", 12000) << "c";
        // 14 000 items in one list, none closed.
        QTest::newRow("14000 items in one list") << QStringLiteral("<ul>") + repeated("<li>i", 14000) << "i";
        // 64 000 line breaks inside one pre.
        QTest::newRow("64000 line breaks in pre") << QStringLiteral("<pre>") + repeated("\n", 64000) + QStringLiteral("x") << "x";
        // 30 000 br tags in a row.
        QTest::newRow("30000 line breaks") << repeated("<br>", 30000) + QStringLiteral("x") << "x";
        // 4000 paragraphs in a cell three tables deep, where each paragraph weighs eight times.
        QTest::newRow("4000 paragraphs three tables deep")
            << repeated("<table><tr><td>", 3) + repeated("<p>word word</p>", 4000) + QStringLiteral("end") << "end";
        // 8000 line breaks in a cell two tables deep.
        QTest::newRow("8000 line breaks two tables deep") << repeated("<table><tr><td>", 2) + repeated("w<br>", 8000) << "w";
        // One word of 64 000 letters, with no blank.
        QTest::newRow("a word of 64000 letters") << QString(64000, QLatin1Char('w')) << "w";
        // 30 000 marks on one letter; the word after it must still show.
        QTest::newRow("30000 marks on one letter") << QStringLiteral("a") + QString(30000, QChar(0x301)) + QStringLiteral(" b") << "b";
        // Shapes that cost time or memory to read.
        QTest::newRow("scripts that open an escape, 1 MB") << repeated("<script><!--</script>", 50000) + QStringLiteral("after")
                                                          << "after";
        // 256 nested divs, then 20 000 items outside any list.
        QTest::newRow("256 blocks, then items") << repeated("<div>", 256) + repeated("<li>i", 20000) + QStringLiteral("end")
                                                << "i iend";
        // A million br tags; the word after them must still be shown.
        QTest::newRow("a million line breaks") << repeated("<br>", 1000000) + QStringLiteral("end") << "end";
        // What is read is bounded: a text longer than the reader reads ends with an ellipsis.
        QTest::newRow("4.4 MB of tables whose cells have no row") << repeated("<table><td>", 400000) + QStringLiteral("end")
                                                                  << QStringLiteral("\u2026");
        // Text in nested cells weighs more, as Qt lays it out several times.
        QTest::newRow("tabs in pre in three nested cells")
            << repeated("<table><tr><td>", 3) + QStringLiteral("<pre>") + repeated("\tx", 32728) + QStringLiteral("</pre>end")
            << "x end";
        // Left-to-right and right-to-left letters alternating in one run without blanks, in a cell
        // three tables deep.
        QTest::newRow("Latin and Hebrew in three nested cells")
            << repeated("<table><tr><td>", 3) + QString::fromUtf8("a\u05d0").repeated(21825) + QStringLiteral(" end")
            << "end";
        // A plausible timetable of 1000 tab-separated lines in a pre three cells deep; the last
        // line's last word must still show.
        QTest::newRow("a tab-separated timetable in three tables")
            << repeated("<table><tr><td>", 3) + QStringLiteral("<pre>")
                   + repeated("08:00\tBolzano\t09:15\tOrtisei\t10:40\tSella\t12:05\tCanazei\n", 1000)
                   + QStringLiteral("</pre>end")
            << "Canazei end";
        // The marks are split by empty b tags, which start no block, so shapeOf counts them as one
        // row of marks.
        QTest::newRow("marks on one letter across tags")
            << QStringLiteral("a") + (QString(40, QChar(0x301)) + QStringLiteral("<b></b>")).repeated(500)
                   + QStringLiteral(" b")
            << "b";
    }

    void hostileTextIsBounded()
    {
        // The html column is hostile input; the text column is the end of the shown text expected
        // after cleaning.
        QFETCH(QString, html);
        QFETCH(QString, text);
        if (writtenForComparison(html))
            QSKIP("written for the comparison");
        // What is measured is Qt's reading of the cleaned text, not the cleaned string itself.
        const QString clean = safe_rich_text::clean(html);
        const Shape shape = shapeOf(clean);
        QVERIFY2(shape.tableDepth <= safe_rich_text::kMaxTableDepth, qPrintable(QString::number(shape.tableDepth)));
        QVERIFY2(shape.listDepth <= safe_rich_text::kMaxListDepth, qPrintable(QString::number(shape.listDepth)));
        QVERIFY2(shape.widestSpan <= safe_rich_text::kMaxSpan, qPrintable(QString::number(shape.widestSpan)));
        // The places counted weigh nested tables twice per level, so it is that weighted count
        // that must stay within kMaxTableCells.
        QVERIFY2(shape.places <= safe_rich_text::kMaxTableCells, qPrintable(QString::number(shape.places)));
        QVERIFY2(shape.longestList <= safe_rich_text::kMaxListItems, qPrintable(QString::number(shape.longestList)));
        // Weighted blocks may reach twice kMaxElements.
        QVERIFY2(shape.weightedBlocks <= 2 * safe_rich_text::kMaxElements, qPrintable(QString::number(shape.weightedBlocks)));
        QVERIFY2(shape.longestRun <= safe_rich_text::kMaxUnbrokenRun, qPrintable(QString::number(shape.longestRun)));
        QVERIFY2(shape.mostMarks <= safe_rich_text::kMaxCombiningMarks, qPrintable(QString::number(shape.mostMarks)));
        // Widened to qint64 before multiplying, so the bound itself cannot overflow int.
        QVERIFY2(shape.weightedCellText <= qint64(safe_rich_text::kMaxElements) * safe_rich_text::kCellTextPerElement,
                 qPrintable(QString::number(shape.weightedCellText)));
        const QString plain = shownText(clean);
        // Only the end of the shown text is checked, and a failure prints its last 40 characters.
        QVERIFY2(plain.endsWith(text), qPrintable(plain.right(40)));
        // Cleaning the cleaned text again must change nothing.
        QCOMPARE(safe_rich_text::clean(clean), clean);
    }

    // The cleaned tree of a bad shape, in Qt's reading, keeps every word of the input in order.
    void hostileTextKeepsItsWords()
    {
        // 40 tables whose rows end before a cell that spans rows; every y and z must show, in
        // order.
        const QString rows = repeated("<table><td>y</td></tr><td rowspan=\"4\">z</td></table>", 40);
        // shownText trims, so the repeated "y z " is trimmed too before comparing.
        QCOMPARE(shownText(safe_rich_text::clean(rows)), repeated("y z ", 40).trimmed());
        // Five tables, each with a caption followed by a cell; every caption and cell text must
        // show in order.
        const QString captions = repeated("<table><caption>c<td>d", 5);
        QCOMPARE(shownText(safe_rich_text::clean(captions)), QStringLiteral("c d c d c d c d c d"));
    }

    // What Qt reads from the cleaned text shows every word a browser shows, apart where a browser
    // shows them apart (different lines or a blank between them).
    void wordsShowAsInABrowser_data()
    {
        // Each row's html is cleaned first; only the shown words are compared, not the markup.
        QTest::addColumn<QString>("html");
        // As shownText gives them: whitespace folded to one blank, both ends trimmed.
        QTest::addColumn<QString>("shown"); // the words in order, one blank between those apart

        QTest::newRow("svg left by an inline end tag")
            << "<p>Meeting point <span class=icon><svg viewBox=\"0 0 10 10\"><path d=\"M0 0\"></span> Station square, "
               "9:00</p><p>Day 2</p>"
            << "Meeting point Station square, 9:00 Day 2";
        QTest::newRow("svg left by a block's end tag") << "<div><svg></div>Meet at nine" << "Meet at nine";
        QTest::newRow("svg left by a cell's end tag") << "<table><tr><td><svg></td><td>next cell</td></tr></table>"
                                                      << "next cell";
        QTest::newRow("math left by the table's end tag") << "<table><math></table>after" << "after";
        QTest::newRow("svg left by an item's end tag") << "<ul><li>a<svg><g></li><li>b</ul>" << "a b";
        QTest::newRow("a form ends with its cell")
            << "<p>Day 1: we meet at the station.</p><table><tr><td>Bring<form action=/signup><input name=q></td>"
               "<td>Helmet</td></tr></table><p>Day 2: We ride to the lake.</p><p>Day 3: Rest day.</p>"
            << "Day 1: we meet at the station. Bring Helmet Day 2: We ride to the lake. Day 3: Rest day.";
        QTest::newRow("a button ends with its block") << "<div><button></div>lost?" << "lost?";
        QTest::newRow("a canvas ends with its item") << "<li>x<canvas><li>item two" << "x item two";
        QTest::newRow("a button before a cell") << "<table><button><td>x" << "x";
        QTest::newRow("a button ends with its marquee") << "<marquee><button>b</marquee>after" << "after";
        QTest::newRow("a second form") << "<table><form></table><form>Hello</form>" << "Hello";
        // The frameset's tags end no block, so "a" and "Day 2" touch just as a browser shows them.
        QTest::newRow("a frameset after words") << "a<frameset>Day 2</frameset>Day 3" << "aDay 2Day 3";
        // The tr start tag ends the button with the row, so "c" stays, while the button's "b"
        // goes.
        QTest::newRow("a button ends with its row") << "<table><tr><td>a<button>b<tr><td>c</table>" << "a c";
        // </ul> ends the form, so "c" after the list stays.
        QTest::newRow("a form ends with its list") << "<ul><li>a<form>b</ul>c" << "a c";
        QTest::newRow("text after a section") << "<section>Day 1: Lisbon</section>Day 2: Sintra" << "Day 1: Lisbon Day 2: Sintra";
        QTest::newRow("text after an address") << "<address>Via Roma 1</address>Call us" << "Via Roma 1 Call us";
        QTest::newRow("formatted text after a div") << "<div>a</div><b>x</b>y<p>z</p>w" << "a xy z w";
        QTest::newRow("text after a div in a cell") << "<table><tr><td><div>a</div>b</td></tr></table>" << "a b";
        QTest::newRow("text after nested divs") << "<div><div>a</div></div>b<div>c</div>d" << "a b c d";
        QTest::newRow("a stray end of paragraph") << "Total 8</p>575 km" << "Total 8 575 km";
        QTest::newRow("a stray end of paragraph between words") << "one</p>two" << "one two";
        // "1" is moved before the table, so it shows before the cell's "w1".
        QTest::newRow("a column in a cell") << "<table><th>w1<col>1" << "1 w1";
        // The tfoot's cell is written after the body's, so "d" shows after "r".
        QTest::newRow("a foot group written first") << "<table><tfoot><td>d<tbody><td>r" << "r d";
        // The thead cell is written first, so "w" shows before "d".
        QTest::newRow("a head group written last") << "<table><td>d<thead><td>w" << "w d";
        // The head row comes first and the foot row last; the row span of "a" ends with its tbody.
        QTest::newRow("a row span ends with its group")
            << "<table><tbody><tr><td rowspan=3>a<td>b<tr><td>c</tbody><thead><tr><td>h</thead><tfoot><tr><td>f</tfoot>"
               "</table>"
            << "h a b c f";
        // Only the first foot group goes to the end; the second stays where it stood.
        QTest::newRow("a second foot group stays in place")
            << "<table><tfoot><td>f1<tfoot><td>f2<tbody><td>b</table>" << "f2 b f1";
        QTest::newRow("an empty link after a paragraph") << "<p>o</p><a><a>w" << "o w";
        QTest::newRow("an empty element after a pre") << "<pre>o</pre><b></b>s" << "o s";
        QTest::newRow("an element emptied after a heading") << "<h2>P</h2><b><math></b>o" << "P o";
        QTest::newRow("a link in a list without items") << "m<ol><a>l" << "m l";
        // The ">" before the list is text, and the link's text shows after it.
        QTest::newRow("links in a list without items") << "><ul><q><a>l" << "> l";
        QTest::newRow("text before an address") << "a<address>f" << "a f";
        // The > in the definition list is shown, then the link's text "o" that follows the table.
        QTest::newRow("a link set before a table, after a definition list") << "<dl>></dl><table><a><td></td>o" << "> o";
    }

    void wordsShowAsInABrowser()
    {
        QFETCH(QString, html);
        QFETCH(QString, shown);
        if (writtenForComparison(html))
            QSKIP("written for the comparison");
        // As in cleaning(), the cleaned text must clean to itself.
        const QString clean = safe_rich_text::clean(html);
        QCOMPARE(shownText(clean), shown);
        QCOMPARE(safe_rich_text::clean(clean), clean);
    }

    // The cut counts what is written: a long text of short lines keeps every word up to the
    // bound, and cleaning the cleaned text again cuts nothing more.
    void theCutCountsWhatIsWritten()
    {
        // 10 000 short lines, "w0 <br>" up to "w9999 <br>".
        QString html;
        QStringList words;
        for (int i = 0; i < 10000; ++i) {
            html += QStringLiteral("w%1 <br>").arg(i);
            words << QStringLiteral("w%1").arg(i);
        }
        // The input is under kMaxLength, so nothing may be cut from it, and every word must show.
        QVERIFY(html.size() < safe_rich_text::kMaxLength);
        const QString clean = safe_rich_text::clean(html);
        QCOMPARE(shownText(clean), words.join(QLatin1Char(' ')));
        QCOMPARE(safe_rich_text::clean(clean), clean);

        // 434 lines of 300 letters; each run gains a zero-width space when cleaned, as in the
        // cleaning row for long runs, so the text grows past its 131 936 input characters.
        const QString lines = (QString(300, QLatin1Char('x')) + QStringLiteral("<br>")).repeated(434);
        const QString once = safe_rich_text::clean(lines);
        // The cleaned text may pass kMaxLength by one character at most, and cleaning it again
        // must cut nothing more.
        QVERIFY2(once.size() <= safe_rich_text::kMaxLength + 1, qPrintable(QString::number(once.size())));
        QCOMPARE(safe_rich_text::clean(once), once);
    }

    // An ordinary long description (a guide of paragraphs, lists and links) keeps its structure up
    // to the end of the text.
    void longDescriptionKeepsItsStructure()
    {
        // Sections are added until the text passes 50 KiB, with two links in each section.
        QString html;
        int links = 0;
        for (int section = 0; html.size() < 50 * 1024; ++section) {
            html += QStringLiteral("<h3>Day %1</h3><p>We ride from the valley to the pass and back. See the "
                                   "<a href=\"https://www.quillfen.com/guides/day-%1\">route notes</a> for day %1.</p>"
                                   "<ul><li>Water at the inn</li><li>Lunch at <a href=\"https://www.quillfen.com/inn/%1\">"
                                   "the inn</a></li></ul>").arg(section);
            links += 2;
        }
        html += QStringLiteral("<p>Last words of the guide.</p>");
        const QString clean = safe_rich_text::clean(html);
        // The input is already in cleaned form, so cleaning must leave it character for character.
        QCOMPARE(clean, html);
        QCOMPARE(clean.count(QLatin1String("<a href=")), links);
        QTextDocument document;
        document.setHtml(clean);
        // The guide's last words must show at the very end.
        QVERIFY(document.toPlainText().endsWith(QLatin1String("Last words of the guide.")));
        // The last block is the closing paragraph, not a list item, while the block before it is
        // the last section's last item: the lists were closed where the input closed them.
        QTextBlock last = document.lastBlock();
        QVERIFY(!last.textList());
        QVERIFY(last.previous().textList());
    }

    // A text longer than any description ends with an ellipsis at the bound; the markup before it
    // is closed.
    void overlongTextIsCut()
    {
        // 13 characters × 20 000 = 260 000; each & is written as &amp;, which makes the written
        // text longer still.
        const QString words = repeated("ride on & on ", 20000); // 260 000 characters
        const QString clean = safe_rich_text::clean(QStringLiteral("<p><b>") + words + QStringLiteral("</b></p>"));
        // The ellipsis comes just before the closing tags, which are still written.
        QVERIFY(clean.endsWith(QStringLiteral("\u2026</b></p>")));
        // The 10 characters beyond kMaxLength hold the ellipsis and the "</b></p>" written after
        // the cut.
        QVERIFY2(clean.size() <= safe_rich_text::kMaxLength + 10, qPrintable(QString::number(clean.size())));
        // Cut between references, never inside one.
        QVERIFY(clean.startsWith(QStringLiteral("<p><b>ride on &amp; on ride on &amp; on")));
        // An & followed only by letters and then the ellipsis would be a reference cut in half.
        QVERIFY(!clean.contains(QRegularExpression(QStringLiteral("&[a-z]*\u2026"))));
        QCOMPARE(safe_rich_text::clean(clean), clean);

        // Also when the cut falls inside elements that lost their tags (tables holding more text
        // than their cells may lay out lose theirs).
        const QString flattened = safe_rich_text::clean(repeated("<table><tr><td>", 5) + words);
        // The five tables lose their tags, and the cut still ends the text with an ellipsis.
        QVERIFY(flattened.endsWith(QStringLiteral("\u2026")));
        QVERIFY(!flattened.contains(QLatin1String("<table")));
        // The flattened, cut text must also clean to itself.
        QCOMPARE(safe_rich_text::clean(flattened), flattened);
    }

    void cleaning()
    {
        QFETCH(QString, html);
        QFETCH(QString, clean);
        if (writtenForComparison(html))
            QSKIP("written for the comparison");
        // The input must give exactly the expected text, and that text must clean to itself.
        QCOMPARE(safe_rich_text::clean(html), clean);
        QCOMPARE(safe_rich_text::clean(clean), clean);
    }

    void cleaningTwiceChangesNothing()
    {
        // Each call returns the same answer, since the path is read once, so the last result tells
        // whether the rows were written.
        bool written = false;
        for (std::size_t i = 0; i < std::size(kHostile); ++i)
            written = writtenForComparison(QString::fromUtf8(kHostile[i]), QStringLiteral("hostile %1").arg(i));
        if (written)
            QSKIP("written for the comparison");
        for (const char *html : kHostile) {
            const QString once = safe_rich_text::clean(QString::fromUtf8(html));
            // Cleaning each hostile input twice must give the same text as cleaning it once.
            QCOMPARE(safe_rich_text::clean(once), once);
        }
    }

    // Qt's rich-text engine, given the raw text, asks for pictures and style sheets; given the
    // cleaned text, for nothing.
    void theRichTextEngineLoadsNothingFromCleanedText()
    {
        // Counts the inputs whose raw form asked for anything, to show that the corpus does reach
        // out unless it is cleaned.
        int rawAsked = 0;
        for (const char *html : kHostile) {
            const QString raw = QString::fromUtf8(html);
            rawAsked += resourcesAskedFor(raw).isEmpty() ? 0 : 1;
            const QStringList asked = resourcesAskedFor(safe_rich_text::clean(raw));
            // On failure, the message shows the input and every request its cleaned form made.
            QVERIFY2(asked.isEmpty(), qPrintable(raw + QStringLiteral(" -> ") + asked.join(QLatin1String(", "))));
        }
        // The corpus does reach out when it is not cleaned.
        QVERIFY2(rawAsked >= 6, qPrintable(QString::number(rawAsked)));
    }

    void theSeedDescriptionKeepsItsTextAndLosesItsPicture()
    {
        // A plausible description, with a heading, a link, an image with alt text and a list.
        const QString html = QStringLiteral(
            "<h3>Welcome to the Dolomites</h3><p>We meet at <strong>Hotel Laurin, Bolzano</strong> at 08:00 on the first "
            "morning. Please read the <a href=\"https://www.quillfen.com/guides/dolomites-crossing\">route guide</a> "
            "before you arrive.</p><p><img src=\"http://127.0.0.1:8080/api/v1/media/tours/19-1.png\" alt=\"The Sella "
            "group at sunrise\"></p><ul><li>Bring arm warmers and a rain jacket: the passes are cold at dawn.</li><li>The "
            "support van carries your luggage between hotels.</li></ul>");
        const QString clean = safe_rich_text::clean(html);
        // Not even the letters "img" may remain anywhere in the cleaned text.
        QVERIFY(!clean.contains(QLatin1String("img")));
        QVERIFY(!clean.contains(QLatin1String("19-1.png")));
        QTextDocument document;
        document.setHtml(clean);
        const QString text = document.toPlainText();
        QVERIFY(text.contains(QLatin1String("Welcome to the Dolomites")));
        QVERIFY(text.contains(QLatin1String("route guide")));
        QVERIFY(text.contains(QLatin1String("support van carries your luggage")));
        // The image's alt text is gone as well, so no text of the picture is shown.
        QVERIFY(!text.contains(QLatin1String("Sella")));
    }
};

// Unlike the record-id test, this creates the application object that QTextDocument layout and
// painting with fonts need.
QTEST_MAIN(TestSafeRichText)
#include "tst_safe_rich_text.moc"
