#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The lines of an included or not-included text: its pieces between line feeds, without the
// pieces that are blank once trimmed, each kept as sent (leading blanks included).
QStringList includedLines(const std::optional<QString> &text);
