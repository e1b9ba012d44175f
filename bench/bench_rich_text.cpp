// Server HTML on the private content page: cleaning it and letting Qt's rich text read and lay it
// out at the page's width, for a plain description, for a long guide (128 KiB of headings,
// paragraphs and lists with 2,000 links), and for hostile ones that, uncleaned, held the UI thread
// for seconds to minutes (25 nested tables, 20 rows spanning 20,000 columns, deep lists, a flood of
// spanning tables, a text of a quarter of a million characters, tables whose cells have no row, a
// table of 300 columns and 300 rows, a list of 14,000 items, a word of 64,000 letters); and shapes
// that cost time or memory to read or lay out (scripts that open an escape, tables whose cells
// have no row, line breaks, items after many blocks, tabs or mixed-direction text in nested cells)
// at 64 KiB, 256 KiB and 1 MB, with the peak of memory allocated while cleaning and laying out.
#include "core/format/safe_rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextOption>

#include <benchmark/benchmark.h>

#include <atomic>
#include <iterator>

#include <malloc.h>

// Every allocation goes through here: the bytes in use, and their peak since the last reset.
namespace {
std::atomic<qint64> g_inUse{0};
std::atomic<qint64> g_peak{0};

void noteAllocated(void *p)
{
    if (!p)
        return;
    const qint64 now = g_inUse += qint64(malloc_usable_size(p));
    qint64 peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void noteFreed(void *p)
{
    if (p)
        g_inUse -= qint64(malloc_usable_size(p));
}
} // namespace

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);

void *malloc(size_t size)
{
    void *p = __libc_malloc(size);
    noteAllocated(p);
    return p;
}

void *calloc(size_t count, size_t size)
{
    void *p = __libc_calloc(count, size);
    noteAllocated(p);
    return p;
}

void *realloc(void *old, size_t size)
{
    const qint64 oldSize = old ? qint64(malloc_usable_size(old)) : 0;
    void *p = __libc_realloc(old, size);
    if (p || size == 0)
        g_inUse -= oldSize;
    noteAllocated(p);
    return p;
}

void free(void *p)
{
    noteFreed(p);
    __libc_free(p);
}
}

namespace {

QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

// A guide of just under 128 KiB: days with a heading, a paragraph and a list, 2,000 links in all.
QString guide()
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
    for (int link = 0; link < 2000; link += 5) {
        const int day = link / 5 + 1;
        html += QStringLiteral("<h3>Day %1</h3><p>%2 <a href=\"https://q.test/d/%1\">map</a> %3 <a href=\"https://q.test/i/%1\">"
                               "inn</a> %4.</p><ul><li>%5 <a href=\"https://q.test/w/%1\">water</a></li><li><a "
                               "href=\"https://q.test/s/%1\">shop</a> %6</li><li><a href=\"https://q.test/r/%1\">repair</a></li></ul>")
                    .arg(day)
                    .arg(sentence(6), sentence(3), sentence(2), sentence(2), sentence(1));
    }
    return html;
}

QString input(int which)
{
    switch (which) {
    case 0:
        return QStringLiteral("<h3>Welcome</h3><p>We meet at <strong>Hotel Laurin</strong> at 08:00.</p><ul><li>Arm "
                              "warmers</li><li>Rain jacket</li></ul><table border=1><tr><th>Day</th><th>Pass</th></tr>"
                              "<tr><td>1</td><td>Sella</td></tr><tr><td>2</td><td>Gardena</td></tr></table>");
    case 1:
        return repeated("<table><tr><td>", 25) + QStringLiteral("x");
    case 2:
        return QStringLiteral("<table>") + repeated("<tr><td colspan=20000>wide</td></tr>", 20) + QStringLiteral("</table>");
    case 3:
        return repeated("<ul><li>item", 1000);
    case 4:
        return repeated("<table><tr><td colspan=4 rowspan=4>cell</td><td>b</td></tr></table>", 4000);
    case 5:
        return repeated("ride on and on ", 17000);
    case 6:
        return guide();
    case 7:
        return repeated("<table><td>y</td></table>", 40);
    case 8:
        return repeated("<table><td>y</td></tr><td rowspan=\"4\">z</td></table>", 36);
    case 9:
        return QStringLiteral("<table><tr>") + repeated("<td>c</td>", 300) + QStringLiteral("</tr>")
            + repeated("<tr><td>r</td></tr>", 300) + QStringLiteral("</table>");
    case 10:
        return QStringLiteral("<ul>") + repeated("<li>item</li>", 14000) + QStringLiteral("</ul>");
    case 11:
        return QString(64000, QLatin1Char('w'));
    case 12:
        return repeated("<!--x-->", 100000);
    case 13:
        return QStringLiteral("<script><!--") + repeated("<a", 200000);
    default:
        return repeated("<canvas>", 50000) + repeated("</button>", 50000);
    }
}

const char *const kNames[] = {"description", "25 nested tables", "20 rows colspan 20000", "1000 nested lists",
                              "4000 spanning tables", "255000 characters", "guide of 128 KiB, 2000 links",
                              "40 tables, cells without rows", "36 tables, rows ended before spans",
                              "300 columns and 300 rows", "14000 items in a list", "a word of 64000 letters",
                              "100000 comments", "script data, 200000 tags", "50000 dropped, 50000 stray ends"};
constexpr int kLast = int(std::size(kNames)) - 1;

// Cleaning alone.
void clean(benchmark::State &state)
{
    const QString html = input(static_cast<int>(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(safe_rich_text::clean(html).size());
}
BENCHMARK(clean)->DenseRange(0, kLast)->Unit(benchmark::kMillisecond);

// Cleaning, then reading and laying out as the page does.
void cleanAndLayOut(benchmark::State &state)
{
    const QString html = input(static_cast<int>(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    state.counters["input"] = double(html.size());
    state.counters["cleaned"] = double(safe_rich_text::clean(html).size());
    for (auto _ : state) {
        QTextDocument document;
        document.setDocumentMargin(0);
        QFont font = document.defaultFont();
        font.setPixelSize(14);
        document.setDefaultFont(font);
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); // the page's Text wraps so
        document.setDefaultTextOption(option);
        document.setHtml(safe_rich_text::clean(html));
        document.setTextWidth(343);
        benchmark::DoNotOptimize(document.size());
    }
}
BENCHMARK(cleanAndLayOut)->DenseRange(0, kLast)->Unit(benchmark::kMillisecond);

// Shapes that cost time or memory, repeated up to a size.
const char *const kShapeNames[] = {"scripts opening an escape", "tables whose cells have no row", "line breaks",
                                   "256 blocks, then items", "tabs in pre, 3 nested cells",
                                   "Latin and Hebrew, 3 nested cells", "timetable in 3 tables"};

QString shape(int which, int size)
{
    // Sizes are of the text as it comes from the server, in UTF-8.
    QString html;
    const auto fill = [&](const QString &piece) {
        const qsizetype pieceBytes = piece.toUtf8().size();
        qsizetype bytes = html.toUtf8().size();
        for (; bytes + pieceBytes <= size; bytes += pieceBytes)
            html += piece;
    };
    switch (which) {
    case 0: fill(QStringLiteral("<script><!--</script>")); break;
    case 1: fill(QStringLiteral("<table><td>")); break;
    case 2: fill(QStringLiteral("<br>")); break;
    case 3:
        html = repeated("<div>", 256);
        fill(QStringLiteral("<li>item"));
        break;
    case 4:
        html = repeated("<table><tr><td>", 3) + QStringLiteral("<pre>");
        fill(QStringLiteral("\tx"));
        break;
    case 5:
        html = repeated("<table><tr><td>", 3);
        fill(QString::fromUtf8("a\u05d0"));
        break;
    default:
        html = repeated("<table><tr><td>", 3) + QStringLiteral("<pre>");
        fill(QStringLiteral("08:00\tBolzano\t09:15\tOrtisei\t10:40\tSella\t12:05\tCanazei\n"));
        break;
    }
    return html;
}

// Cleaning, reading and laying out at the page's width; the peak of memory allocated meanwhile.
void shapeCleanAndLayOut(benchmark::State &state)
{
    const int which = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    const QString html = shape(which, size);
    state.SetLabel(QStringLiteral("%1, %2 KiB").arg(QLatin1String(kShapeNames[which])).arg(size / 1024).toStdString());
    qint64 peak = 0;
    for (auto _ : state) {
        const qint64 before = g_inUse.load();
        g_peak = before;
        QTextDocument document;
        document.setDocumentMargin(0);
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document.setDefaultTextOption(option);
        document.setHtml(safe_rich_text::clean(html));
        document.setTextWidth(343);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        peak = std::max(peak, g_peak.load() - before);
    }
    state.counters["inputBytes"] = double(html.toUtf8().size());
    state.counters["peakMiB"] = double(peak) / (1024.0 * 1024.0);
}
BENCHMARK(shapeCleanAndLayOut)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(kShapeNames)) - 1, 1), {64 * 1024, 256 * 1024, 1024 * 1024}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
