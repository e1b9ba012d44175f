#pragma once

#include <QString>

// Server texts that a card, a chip, a badge or a header shows in a line or two (a tour's title,
// its category and difficulty, a booking's title, reference, status and package). Such a text
// can be of any length; laid out whole, a title of megabytes holds the UI thread for seconds and
// doubles the program's memory, although only its first words ever show. So the texts are
// shortened here, before QML sees them.
namespace display_text {

// Far more than two lines of the widest card or header can show (a few hundred characters),
// still laid out in well under a millisecond.
inline constexpr qsizetype kMaxLength = 2000;

// The text itself when it has at most kMaxLength characters (UTF-16 code units); otherwise its
// start, ended at the last whole character (grapheme cluster) within kMaxLength and followed by
// an ellipsis. Never leaves half of a surrogate pair.
QString shortened(const QString &text);

// shortened(QString::fromUtf8(data, size)), without decoding more of a long text than the
// shortened one needs: a text of megabytes costs a few kilobytes.
QString shortenedFromUtf8(const char *data, qsizetype size);

} // namespace display_text
