#include "core/format/display_text.h"

#include <QTextBoundaryFinder>

namespace display_text {

QString shortened(const QString &text)
{
    if (text.size() <= kMaxLength)
        return text;
    // Whether a cluster ends at kMaxLength depends on what comes before it and on the character
    // right after it: the finder reads no further than that, however long the text.
    const QStringView head = QStringView(text).left(kMaxLength + 2);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, head);
    finder.setPosition(kMaxLength);
    qsizetype end = kMaxLength;
    if (!finder.isAtBoundary()) {
        const qsizetype previous = finder.toPreviousBoundary();
        if (previous > 0)
            end = previous;
        else if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
            --end; // one cluster longer than the bound: still never half a character
    }
    return text.left(end) + QChar(0x2026);
}

QString shortenedFromUtf8(const char *data, qsizetype size)
{
    // Every character takes at most four bytes and gives at least one UTF-16 unit (an invalid
    // byte gives one replacement character): the first 4 * (kMaxLength + 2) bytes, ended before
    // a character that they would cut, give more than the kMaxLength + 2 units that shortened()
    // reads.
    constexpr qsizetype kEnough = 4 * (kMaxLength + 2);
    if (size <= kEnough)
        return shortened(QString::fromUtf8(data, size));
    qsizetype end = kEnough;
    // Back to the first byte of the character that the bound cuts (at most three steps back
    // over continuation bytes 10xxxxxx).
    for (int step = 0; step < 3 && (static_cast<unsigned char>(data[end]) & 0xC0) == 0x80; ++step)
        --end;
    return shortened(QString::fromUtf8(data, end));
}

} // namespace display_text
