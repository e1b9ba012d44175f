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
//   - the cleaned text holds half of a surrogate pair alone.
// Whether Qt shows the words a browser shows is judged outside, against html5lib: scripts/fuzz.sh
// runs html5lib_compare.py over the inputs the fuzzer kept (tests/fuzz/README.md).
#include "core/format/safe_rich_text.h"
#include "rich_text_reading.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using rich_text_reading::layOut;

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

    const rich_text_reading::Shape shape = rich_text_reading::shapeOf(document);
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

    // Drawing may ask for what the layout did not (a background picture, say).
    const QSizeF laidOut = document.size();
    static QImage canvas(343, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    document.drawContents(&painter, QRectF(QPointF(0, 0), laidOut.boundedTo(QSizeF(canvas.size()))));
    return 0;
}
