#pragma once

#include <QStringView>

// HTML's named character references ("&eacute;", "&check;", and the legacy names that HTML also
// reads without the ';', such as "&copy" and "&lt"), as the HTML reader decodes them.
namespace html_named_references {

struct Entry {
    const char *name;  // without the '&'; ends with ';' unless it is a legacy form
    char32_t first;
    char32_t second;   // 0 unless the reference stands for two characters
};

extern const Entry kEntries[]; // sorted by name, as bytes
extern const int kEntryCount;

struct Match {
    qsizetype length = 0; // characters of the name matched (';' included), 0 when none
    char32_t first = 0;
    char32_t second = 0;
    bool endsWithSemicolon = false;
};

// The longest name of the table that starts `text` (the characters after the '&').
Match longestMatch(QStringView text);

} // namespace html_named_references
