#pragma once

#include <QString>

// HTML from the server, made fit for a Text item in rich-text mode: what remains can neither load
// anything (no pictures, style sheets, fonts, frames or scripts, no background images, no style
// attributes) nor be mistaken for something else (every tag is one of Qt's rich-text subset,
// written anew with its few harmless attributes; stray '<', '>' and '&' are escaped).
//
//   - Kept: text, and the formatting, list and table elements of Qt's subset (p, div, h1-h6, b,
//     strong, i, em, u, s, br, hr, ul, ol, li, blockquote, pre, code, table, tr, td, ...).
//   - Dropped with everything inside: script, style, iframe, object, form and its controls,
//     svg, math, template, head, title.
//   - Dropped on their own: img, link, meta, base, input and the other void elements that load or
//     submit something; comments, doctypes and processing instructions.
//   - Any other element loses its tag and keeps its text.
//   - Links keep an href only when it is an http or https address with a host, or a mailto or
//     tel address; nothing here opens them.
//   - What is kept is bounded, so that any text lays out quickly: Qt's rich-text layout time
//     about doubles with every table nested in a table cell and grows with the grid that column
//     and row spans make (a few hundred bytes of nesting, or one large span, would otherwise hold
//     the UI thread for seconds or minutes). Elements beyond the bounds below lose their tags and
//     keep their text; every element written is closed, so Qt reads the nesting counted here.
namespace safe_rich_text {

inline constexpr int kMaxTableDepth = 3;    // tables inside table cells
inline constexpr int kMaxListDepth = 4;     // ul and ol inside lists
inline constexpr int kMaxElementDepth = 24; // any kept elements inside each other
inline constexpr int kMaxSpan = 4;          // colspan and rowspan, from 1
// Once the cleaned text is this long, no further start tag is written (text still is).
inline constexpr qsizetype kMarkupBudget = 16 * 1024;
// The cleaned text ends here with an ellipsis: far beyond any description, still quick to lay out.
inline constexpr qsizetype kMaxLength = 128 * 1024;

QString clean(const QString &html);

} // namespace safe_rich_text
