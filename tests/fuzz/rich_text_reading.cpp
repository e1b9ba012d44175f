// Many descriptions through the rich-text cleaner in one process, for html5lib_compare.py: each
// input is cleaned, the cleaned text is read and laid out by Qt's rich text as the private content
// page does, and one JSON line tells what Qt shows and how deep it nests.
//
//   rich_text_reading FILE [PART COUNT]
//
// FILE holds one input a line: its UTF-16 code units, little-endian, in base64 (so any text gets
// through unchanged, lone surrogates included). With PART and COUNT, only the inputs whose index
// modulo COUNT is PART are read (several of these programs share the work). The first line written
// holds the cleaner's bounds (of what it writes, and of what it reads); then, per input:
//   index      the input's line number, from 0
//   text       the text of Qt's blocks in document order (table cells row by row), one line each;
//              within a block U+2028 stands for a line break and U+00A0 stays what it is
//   length     characters of the cleaned text
//   stable     whether cleaning the cleaned text gives it back unchanged
//   tables, lists, span, places, items, href: what Qt reads (see rich_text_reading.h)
#include "core/format/html_tree_builder.h"
#include "core/format/safe_rich_text.h"
#include "rich_text_reading.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

QString decoded(const QByteArray &line)
{
    const QByteArray bytes = QByteArray::fromBase64(line.trimmed());
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(quint8(bytes[2 * i]) | quint8(bytes[2 * i + 1]) << 8));
    return text;
}

void writeLine(const QJsonObject &object)
{
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    QGuiApplication application(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s FILE [PART COUNT]\n", argv[0]);
        return 2;
    }
    const int part = argc == 4 ? std::atoi(argv[2]) : 0;
    const int count = argc == 4 ? std::atoi(argv[3]) : 1;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (count < 1 || part < 0 || part >= count || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s (part %d of %d)\n", argv[0], argv[1], part, count);
        return 2;
    }

    writeLine({{QStringLiteral("bounds"),
                QJsonObject{{QStringLiteral("tables"), safe_rich_text::kMaxTableDepth},
                            {QStringLiteral("lists"), safe_rich_text::kMaxListDepth},
                            {QStringLiteral("span"), safe_rich_text::kMaxSpan},
                            {QStringLiteral("places"), safe_rich_text::kMaxTableCells},
                            {QStringLiteral("items"), safe_rich_text::kMaxListItems},
                            {QStringLiteral("href"), qint64(safe_rich_text::kMaxAttributeLength)},
                            {QStringLiteral("length"), qint64(safe_rich_text::kMaxLength)},
                            {QStringLiteral("input"), qint64(html::kMaxInput)},
                            {QStringLiteral("nodes"), html::kMaxNodes},
                            {QStringLiteral("marks"), safe_rich_text::kMaxCombiningMarks}}}});

    for (qint64 index = 0; !file.atEnd(); ++index) {
        const QByteArray line = file.readLine();
        if (index % count != part)
            continue;
        const QString html = decoded(line);
        const QString clean = safe_rich_text::clean(html);

        QTextDocument document;
        rich_text_reading::layOut(document, clean);
        QStringList blocks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            blocks << block.text();
        const rich_text_reading::Shape shape = rich_text_reading::shapeOf(document);

        writeLine({{QStringLiteral("index"), index},
                   {QStringLiteral("text"), blocks.join(QLatin1Char('\n'))},
                   {QStringLiteral("length"), qint64(clean.size())},
                   {QStringLiteral("stable"), safe_rich_text::clean(clean) == clean},
                   {QStringLiteral("tables"), shape.tableDepth},
                   {QStringLiteral("lists"), shape.listDepth},
                   {QStringLiteral("span"), shape.widestSpan},
                   {QStringLiteral("places"), shape.places},
                   {QStringLiteral("items"), shape.longestList},
                   {QStringLiteral("href"), qint64(shape.longestHref)}});
    }
    std::fflush(stdout);
    return 0;
}
