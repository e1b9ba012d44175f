#pragma once
// Qt's reading of a cleaned description, shared by the rich-text fuzz target and the reading
// program that the html5lib comparison drives: the document laid out as the private content page
// lays it out, and the nesting Qt reads from it.
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>

#include <algorithm>
#include <ctime>

namespace rich_text_reading {

inline qint64 threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Reads and lays out the text as the private content page does (no margin, a font of 14 pixels,
// lines broken at words or anywhere, the width of a phone's column); returns the processor time
// it took in milliseconds.
inline qint64 layOut(QTextDocument &document, const QString &html)
{
    document.setDocumentMargin(0);
    QFont font = document.defaultFont();
    font.setPixelSize(14);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    const qint64 start = threadMilliseconds();
    document.setHtml(html);
    document.setTextWidth(343);
    (void)document.size();
    return threadMilliseconds() - start;
}

// What Qt read, against the cleaner's bounds.
struct Shape {
    int tableDepth = 0;   // tables inside table cells, the outermost counting 1
    int listDepth = 0;    // lists inside lists (the list's indent), the outermost counting 1
    int widestSpan = 0;   // the largest column or row span of any cell
    qint64 places = 0;    // grid places of all tables, one of a nested table counting twice per level
    int longestList = 0;  // items of the longest list
    qsizetype longestHref = 0;
};

inline void measureFrame(QTextFrame *frame, int tables, Shape &shape)
{
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        shape.places += qint64(table->rows()) * table->columns() << tables;
        shape.tableDepth = std::max(shape.tableDepth, ++tables);
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                shape.widestSpan = std::max({shape.widestSpan, cell.rowSpan(), cell.columnSpan()});
            }
        }
    }
    for (QTextFrame *child : frame->childFrames())
        measureFrame(child, tables, shape);
}

inline Shape shapeOf(const QTextDocument &document)
{
    Shape shape;
    measureFrame(document.rootFrame(), 0, shape);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextList *list = block.textList()) {
            shape.listDepth = std::max(shape.listDepth, list->format().indent());
            shape.longestList = std::max(shape.longestList, list->count());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it)
            shape.longestHref = std::max(shape.longestHref, it.fragment().charFormat().anchorHref().size());
    }
    return shape;
}

} // namespace rich_text_reading
