// libFuzzer target: arbitrary text into the rich-text cleaner, and the cleaned text into Qt's
// rich-text engine the way the private content page shows it. Findings, besides a crash or a
// sanitizer report:
//   - the engine asks for a resource (a picture, a style sheet, anything) while it reads, lays
//     out or draws the cleaned text;
//   - reading and laying out the cleaned text takes longer than kLayoutLimitMs;
//   - cleaning the cleaned text changes it.
#include "core/format/safe_rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 kLayoutLimitMs = 1000;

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

// Reads and lays out the text as the private content page does (no margin, a font of 14 pixels,
// the width of a phone's column); returns the time it took in milliseconds.
qint64 layOut(QTextDocument &document, const QString &html)
{
    document.setDocumentMargin(0);
    QFont font = document.defaultFont();
    font.setPixelSize(14);
    document.setDefaultFont(font);
    QElapsedTimer timer;
    timer.start();
    document.setHtml(html);
    document.setTextWidth(343);
    (void)document.size();
    return timer.elapsed();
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString clean = safe_rich_text::clean(html);

    if (safe_rich_text::clean(clean) != clean) {
        std::fprintf(stderr, "cleaning the cleaned text changed it:\n%s\n", clean.toUtf8().constData());
        std::abort();
    }

    NoResourceDocument document;
    qint64 elapsed = layOut(document, clean);
    if (elapsed > kLayoutLimitMs) {
        // The first sight of a character can send the font machinery on a slow search for a font
        // that has it, once: only a layout that is slow again with warm caches is a finding.
        NoResourceDocument again;
        elapsed = layOut(again, clean);
    }
    if (elapsed > kLayoutLimitMs) {
        std::fprintf(stderr, "layout took %lld ms (limit %lld ms) for %lld characters\n",
                     static_cast<long long>(elapsed), static_cast<long long>(kLayoutLimitMs),
                     static_cast<long long>(clean.size()));
        std::abort();
    }
    const QSizeF laidOut = document.size();

    // Drawing may ask for what the layout did not (a background picture, say).
    static QImage canvas(343, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    document.drawContents(&painter, QRectF(QPointF(0, 0), laidOut.boundedTo(QSizeF(canvas.size()))));
    return 0;
}
