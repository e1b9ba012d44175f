/*
 * No text gives an empty list; "a\n  \n b" gives "a" and " b", dropping the blank piece.
 */
#include "features/tours/presentation/details/included_lines.h"

QStringList includedLines(const std::optional<QString> &text)
{
    QStringList lines;
    if (!text)
        return lines;
    for (const QString &piece : text->split(QLatin1Char('\n'))) {
        if (!piece.trimmed().isEmpty())
            lines << piece;
    }
    return lines;
}
