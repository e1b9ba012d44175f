// Server HTML made fit for rich text: a table of what is kept, dropped and escaped, hostile input
// that tries to slip a resource or a script through, and Qt's own rich-text engine asked to lay
// the result out: the cleaned text makes it load nothing, where the raw text does.
#include "core/format/safe_rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace {

// A document that notes every resource its layout and painting ask for, and gets none.
class RecordingDocument : public QTextDocument {
public:
    QStringList asked;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        asked << QStringLiteral("%1 %2").arg(type).arg(name.toString());
        return {};
    }
};

QStringList resourcesAskedFor(const QString &html)
{
    RecordingDocument document;
    document.setHtml(html);
    document.setTextWidth(400);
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
    int tableDepth = 0; // tables inside table cells, the outermost counting 1
    int listDepth = 0;  // lists inside lists, the outermost counting 1
    int widestSpan = 0; // the largest column or row span of any cell
};

void measureFrame(QTextFrame *frame, int tables, Shape &shape)
{
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        ++tables;
        shape.tableDepth = std::max(shape.tableDepth, tables);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                shape.widestSpan = std::max({shape.widestSpan, cell.columnSpan(), cell.rowSpan()});
            }
        }
    }
    for (QTextFrame *child : frame->childFrames())
        measureFrame(child, tables, shape);
}

Shape shapeOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    Shape shape;
    measureFrame(document.rootFrame(), 0, shape);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextList *list = block.textList())
            shape.listDepth = std::max(shape.listDepth, list->format().indent());
    }
    return shape;
}

QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

} // namespace

class TestSafeRichText : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("tag names in capitals") << "<P ALIGN=center>x</P>" << "<p align=\"center\">x</p>";
        QTest::newRow("image dropped") << "<p>a<img src=\"/media/tours/19-1.png\" alt=\"b\">c</p>" << "<p>ac</p>";
        QTest::newRow("self-closed image dropped") << "a<img src='x.png'/>b" << "ab";
        QTest::newRow("script dropped with its text") << "a<script>alert('<b>x</b>')</script>b" << "ab";
        QTest::newRow("script end tag in capitals") << "a<SCRIPT>x</SCRIPT >b" << "ab";
        QTest::newRow("unclosed script takes the rest") << "a<script>x<p>y</p>" << "a";
        QTest::newRow("style sheet dropped") << "<style>p{color:red}</style><p>x</p>" << "<p>x</p>";
        QTest::newRow("iframe dropped") << "a<iframe src=\"http://x\">fallback</iframe>b" << "ab";
        QTest::newRow("form dropped with its controls")
            << "a<form action=\"http://x\"><input name=q><button>Go</button><select><option>1</select></form>b" << "ab";
        QTest::newRow("nested forms") << "a<form><form>x</form>y</form>b" << "ab";
        QTest::newRow("object and embed dropped") << "a<object data=\"x\"><embed src=\"y\"></object>b" << "ab";
        QTest::newRow("svg dropped") << "a<svg><image href=\"http://x\"/></svg>b" << "ab";
        QTest::newRow("link and meta dropped") << "<link rel=stylesheet href=x.css><meta http-equiv=refresh content=0>x" << "x";
        QTest::newRow("comment dropped") << "a<!-- <img src=x> -->b" << "ab";
        QTest::newRow("doctype and processing dropped") << "<!DOCTYPE html><?xml version=\"1.0\"?>x" << "x";
        QTest::newRow("cdata dropped") << "a<![CDATA[<img src=x>]]>b" << "ab";
        QTest::newRow("unknown element keeps its text") << "<section><article>Text</article></section>" << "Text";
        QTest::newRow("html, head and body unwrapped")
            << "<html><head><title>T</title></head><body bgcolor=red><p>x</p></body></html>" << "<p>x</p>";
        QTest::newRow("style and event attributes dropped")
            << "<p style=\"background-image:url(x)\" onclick=\"steal()\" class=\"c\">x</p>" << "<p>x</p>";
        QTest::newRow("table keeps its shape, loses its pictures")
            << "<table border=1 background=\"t.png\"><tr><td colspan=2 background=\"c.png\">x</td></tr></table>"
            << "<table border=\"1\"><tr><td colspan=\"2\">x</td></tr></table>";
        QTest::newRow("font keeps colour and size only") << "<font color=red size=4 face=\"X\">x</font>"
                                                        << "<font color=\"red\" size=\"4\">x</font>";
        QTest::newRow("web link kept") << "<a href=\"https://www.quillfen.com/guides\" target=_blank>guide</a>"
                                       << "<a href=\"https://www.quillfen.com/guides\">guide</a>";
        QTest::newRow("mail and phone links kept") << "<a href=\"mailto:rides@quillfen.com\">m</a><a href=\"tel:+390471\">t</a>"
                                                   << "<a href=\"mailto:rides@quillfen.com\">m</a><a href=\"tel:+390471\">t</a>";
        QTest::newRow("javascript link loses its href") << "<a href=\"javascript:alert(1)\">x</a>" << "<a>x</a>";
        QTest::newRow("encoded javascript") << "<a href=\"jav&#x61;script&colon;alert(1)\">x</a>" << "<a>x</a>";
        QTest::newRow("tab inside the scheme") << "<a href=\"java&#9;script:alert(1)\">x</a>" << "<a>x</a>";
        QTest::newRow("file link loses its href") << "<a href=\"file:///etc/passwd\">x</a>" << "<a>x</a>";
        QTest::newRow("data link loses its href") << "<a href=\"data:text/html,<b>x</b>\">x</a>" << "<a>x</a>";
        QTest::newRow("relative link loses its href") << "<a href=\"/guides\">x</a>" << "<a>x</a>";
        QTest::newRow("web link without host loses its href") << "<a href=\"http:///x\">x</a>" << "<a>x</a>";
        QTest::newRow("quotes in a kept link are escaped")
            << "<a href='https://x.test/?a=\"b\"&amp;c=1'>x</a>" << "<a href=\"https://x.test/?a=&quot;b&quot;&amp;c=1\">x</a>";
        QTest::newRow("stray brackets escaped") << "1 < 2 > 0 <3 <= 4" << "1 &lt; 2 &gt; 0 &lt;3 &lt;= 4";
        QTest::newRow("references kept, bare ampersand escaped") << "Fish &amp; chips &eacute; &#233; & more &x"
                                                               << "Fish &amp; chips &eacute; &#233; &amp; more &amp;x";
        QTest::newRow("end tag of a dropped element alone") << "a</script>b</form>c" << "abc";
        QTest::newRow("unterminated tag takes the rest") << "a<p class=\"x" << "a";
        QTest::newRow("bare open bracket at the end") << "a <" << "a &lt;";
        QTest::newRow("attribute without value") << "<table><tr><td nowrap>x</td></tr></table>"
                                                 << "<table><tr><td>x</td></tr></table>";
        QTest::newRow("embed and frame have no end tag") << "<p>a</p><embed src=\"x\"><frame src=\"y\"><p>b</p>"
                                                         << "<p>a</p><p>b</p>";
        QTest::newRow("self-closed dropped element") << "a<svg/>b<canvas />c<svg><svg/>d</svg>e" << "abce";
        QTest::newRow("slash at the end of an unquoted value") << "<a href=https://x.test/>x</a>y"
                                                               << "<a href=\"https://x.test/\">x</a>y";
        QTest::newRow("empty") << "" << "";

        // Bounds: what would make the layout slow loses its tags and keeps its text.
        QTest::newRow("unclosed elements are closed") << "<p><b>x" << "<p><b>x</b></p>";
        QTest::newRow("an end tag closes what was opened inside it") << "<b><i>x</b>y</i>" << "<b><i>x</i></b>y";
        QTest::newRow("end tags without a start tag left out") << "a</b></td>c" << "ac";
        QTest::newRow("rows and cells outside a table lose their tags") << "<tr><td>a</td><td>b</td></tr>" << "a b ";
        QTest::newRow("a fourth nested table is flattened, its text kept")
            << "<table><tr><td><table><tr><td><table><tr><td><table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr>"
               "</table>d</td></tr></table></td></tr></table></td></tr></table>"
            << "<table><tr><td><table><tr><td><table><tr><td> a b c d</td></tr></table></td></tr></table></td></tr></table>";
        QTest::newRow("unclosed nested tables")
            << repeated("<table><tr><td>", 25) + QStringLiteral("x")
            << repeated("<table><tr><td>", 3) + QStringLiteral(" x ") + repeated("</td></tr></table>", 3);
        QTest::newRow("spans kept between 1 and 4")
            << "<table><tr><td colspan=20000 rowspan=\"0\">a</td><td colspan=\"+3\" rowspan=\" 2 \">b</td>"
               "<td colspan=\"x\" rowspan=\"-1\">c</td><td colspan=&#52;>d</td></tr></table>"
            << "<table><tr><td colspan=\"4\" rowspan=\"1\">a</td><td colspan=\"3\" rowspan=\"2\">b</td><td>c</td>"
               "<td colspan=\"4\">d</td></tr></table>";
        QTest::newRow("a fifth nested list is flattened, its items kept")
            << "<ul><li>1<ul><li>2<ol><li>3<ul><li>4<ul><li>5<ol><li>6</li></ol></li></ul></li></ul></li></ol></li></ul></li></ul>"
            << "<ul><li>1<ul><li>2<ol><li>3<ul><li>4 <li>5 <li>6</li> </li> </li></ul></li></ol></li></ul></li></ul>";
        QTest::newRow("elements nested deeper than 24 lose their tags")
            << repeated("<b>", 30) + QStringLiteral("x") << repeated("<b>", 24) + QStringLiteral("x") + repeated("</b>", 24);
    }

    // Hostile descriptions that held the UI thread for seconds to minutes come out in a shape that
    // lays out quickly (bench_rich_text measures how quickly), with their text.
    void hostileTextIsBounded_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text"); // what the reader still sees at the end

        QTest::newRow("25 unclosed nested tables") << repeated("<table><tr><td>", 25) + QStringLiteral("x") << "x";
        QTest::newRow("25 closed nested tables")
            << repeated("<table><tr><td>", 25) + QStringLiteral("deep") + repeated("</td></tr></table>", 25) << "deep";
        QTest::newRow("2000 nested tables") << repeated("<table><tr><td>", 2000) + QStringLiteral("x") << "x";
        QTest::newRow("tables in cells of tables in cells, side by side")
            << repeated("<table><tr><td>a</td><td><table><tr><td>b</td><td>", 12) + QStringLiteral("end") << "end";
        QTest::newRow("20 rows with colspan 20000")
            << QStringLiteral("<table>") + repeated("<tr><td colspan=20000>wide</td></tr>", 20) + QStringLiteral("</table>")
            << "wide";
        QTest::newRow("rowspan 20000 over 20 rows")
            << "<table><tr><td rowspan=\"20000\">tall</td><td>b</td></tr>" + repeated("<tr><td>c</td></tr>", 19)
                   + QStringLiteral("</table>")
            << "c";
        QTest::newRow("1000 nested lists") << repeated("<ul><li>", 1000) + QStringLiteral("item") << "item";
        QTest::newRow("markup beyond the budget")
            << repeated("<table><tr><td colspan=4 rowspan=4>cell</td></tr></table>", 4000) + QStringLiteral("last")
            << "cell last";
    }

    void hostileTextIsBounded()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        const QString clean = safe_rich_text::clean(html);
        const Shape shape = shapeOf(clean);
        QVERIFY2(shape.tableDepth <= safe_rich_text::kMaxTableDepth, qPrintable(QString::number(shape.tableDepth)));
        QVERIFY2(shape.listDepth <= safe_rich_text::kMaxListDepth, qPrintable(QString::number(shape.listDepth)));
        QVERIFY2(shape.widestSpan <= safe_rich_text::kMaxSpan, qPrintable(QString::number(shape.widestSpan)));
        // Start tags stop at the markup budget; what follows them is text and end tags.
        const qsizetype lastStart = clean.lastIndexOf(QRegularExpression(QStringLiteral("<[a-z]")));
        QVERIFY2(lastStart < safe_rich_text::kMarkupBudget, qPrintable(QString::number(lastStart)));
        QTextDocument document;
        document.setHtml(clean);
        const QString plain = document.toPlainText().simplified();
        QVERIFY2(plain.endsWith(text), qPrintable(plain.right(40)));
    }

    // A text longer than any description ends with an ellipsis at the bound; the markup before it
    // is closed.
    void overlongTextIsCut()
    {
        const QString words = repeated("ride on & on ", 20000); // 260 000 characters
        const QString clean = safe_rich_text::clean(QStringLiteral("<p><b>") + words + QStringLiteral("</b></p>"));
        QVERIFY(clean.endsWith(QStringLiteral("\u2026</b></p>")));
        QVERIFY2(clean.size() <= safe_rich_text::kMaxLength + 10, qPrintable(QString::number(clean.size())));
        // Cut between references, never inside one.
        QVERIFY(clean.startsWith(QStringLiteral("<p><b>ride on &amp; on ride on &amp; on")));
        QVERIFY(!clean.contains(QRegularExpression(QStringLiteral("&[a-z]*\u2026"))));
        QCOMPARE(safe_rich_text::clean(clean), clean);

        // Also when the cut falls inside elements that lost their tags.
        const QString flattened = safe_rich_text::clean(repeated("<table><tr><td>", 5) + words);
        QVERIFY(flattened.endsWith(QStringLiteral("\u2026") + repeated("</td></tr></table>", 3)));
        QCOMPARE(safe_rich_text::clean(flattened), flattened);
    }

    void cleaning()
    {
        QFETCH(QString, html);
        QFETCH(QString, clean);
        QCOMPARE(safe_rich_text::clean(html), clean);
    }

    void cleaningTwiceChangesNothing()
    {
        for (const char *html : kHostile) {
            const QString once = safe_rich_text::clean(QString::fromUtf8(html));
            QCOMPARE(safe_rich_text::clean(once), once);
        }
    }

    // Qt's rich-text engine, given the raw text, asks for pictures and style sheets; given the
    // cleaned text, for nothing.
    void theRichTextEngineLoadsNothingFromCleanedText()
    {
        int rawAsked = 0;
        for (const char *html : kHostile) {
            const QString raw = QString::fromUtf8(html);
            rawAsked += resourcesAskedFor(raw).isEmpty() ? 0 : 1;
            const QStringList asked = resourcesAskedFor(safe_rich_text::clean(raw));
            QVERIFY2(asked.isEmpty(), qPrintable(raw + QStringLiteral(" -> ") + asked.join(QLatin1String(", "))));
        }
        // The corpus does reach out when it is not cleaned.
        QVERIFY2(rawAsked >= 6, qPrintable(QString::number(rawAsked)));
    }

    void theSeedDescriptionKeepsItsTextAndLosesItsPicture()
    {
        const QString html = QStringLiteral(
            "<h3>Welcome to the Dolomites</h3><p>We meet at <strong>Hotel Laurin, Bolzano</strong> at 08:00 on the first "
            "morning. Please read the <a href=\"https://www.quillfen.com/guides/dolomites-crossing\">route guide</a> "
            "before you arrive.</p><p><img src=\"http://127.0.0.1:8080/api/v1/media/tours/19-1.png\" alt=\"The Sella "
            "group at sunrise\"></p><ul><li>Bring arm warmers and a rain jacket: the passes are cold at dawn.</li><li>The "
            "support van carries your luggage between hotels.</li></ul>");
        const QString clean = safe_rich_text::clean(html);
        QVERIFY(!clean.contains(QLatin1String("img")));
        QVERIFY(!clean.contains(QLatin1String("19-1.png")));
        QTextDocument document;
        document.setHtml(clean);
        const QString text = document.toPlainText();
        QVERIFY(text.contains(QLatin1String("Welcome to the Dolomites")));
        QVERIFY(text.contains(QLatin1String("route guide")));
        QVERIFY(text.contains(QLatin1String("support van carries your luggage")));
        QVERIFY(!text.contains(QLatin1String("Sella")));
    }
};

QTEST_MAIN(TestSafeRichText)
#include "tst_safe_rich_text.moc"
