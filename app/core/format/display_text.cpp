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

} // namespace display_text
