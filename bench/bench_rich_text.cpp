// Server HTML on the private content page: cleaning it and letting Qt's rich text read and lay it
// out at the page's width, for a plain description and for hostile ones that, uncleaned, held the
// UI thread for seconds to minutes (25 nested tables, 20 rows spanning 20,000 columns, deep lists,
// a flood of spanning tables, a text of a quarter of a million characters).
#include "core/format/safe_rich_text.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

QString repeated(const char *piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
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
    default:
        return repeated("ride on and on ", 17000);
    }
}

const char *const kNames[] = {"description", "25 nested tables", "20 rows colspan 20000", "1000 nested lists",
                              "4000 spanning tables", "255000 characters"};

// Cleaning alone.
void clean(benchmark::State &state)
{
    const QString html = input(static_cast<int>(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(safe_rich_text::clean(html).size());
}
BENCHMARK(clean)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Cleaning, then reading and laying out as the page does.
void cleanAndLayOut(benchmark::State &state)
{
    const QString html = input(static_cast<int>(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state) {
        QTextDocument document;
        document.setDocumentMargin(0);
        QFont font = document.defaultFont();
        font.setPixelSize(14);
        document.setDefaultFont(font);
        document.setHtml(safe_rich_text::clean(html));
        document.setTextWidth(343);
        benchmark::DoNotOptimize(document.size());
    }
}
BENCHMARK(cleanAndLayOut)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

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
