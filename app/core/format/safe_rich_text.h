#pragma once

#include <QString>

// HTML from the server, made fit for a Text item in rich-text mode: what remains can neither load
// anything (no pictures, style sheets, fonts, frames or scripts, no background images, no style
// attributes) nor be mistaken for something else (every tag is one of Qt's rich-text subset,
// written anew with its few harmless attributes; stray '<', '>' and '&' are escaped).
//
// The text is read the way a browser reads it: comments, tags, attribute values, raw-text elements
// (script, style, xmp, ...) and RCDATA elements (title, textarea) end where HTML ends them, and the
// implied ends HTML knows are written out (a new p, li, dd or dt closes the open one, a cell closes
// the open cell, a row the open row, a cell outside a row gets one, </table> closes what is open in
// the table, ...). Text and elements inside a table but outside its cells (a caption, stray words)
// are moved before the table, as a browser shows them. What is written is the structure Qt's
// rich-text reader reads as written: rows only in tables, cells only in rows, list items only in
// lists, every element closed.
//
//   - Kept: text, and the formatting, list and table elements of Qt's subset (p, div, h1-h6, b,
//     strong, i, em, u, s, br, hr, ul, ol, li, dl, blockquote, pre, code, table, tr, td, th, ...);
//     xmp, listing and plaintext become pre (their text shows as written).
//     HTML's other blocks (section, article, header, nav, figure, ...) become div.
//   - Dropped with everything inside: script, style, iframe, noembed, noframes, title, textarea,
//     object, applet, canvas, template, frameset, form, button, select, svg, math (a form that
//     stands in a table outside its cells is empty, as HTML makes it).
//   - Dropped on their own: img, link, meta, base, input and the other void elements that load or
//     submit something; comments, doctypes and processing instructions; the tags of html, head
//     and body (their text stays), and of thead, tbody, tfoot and caption (their rows and text stay).
//   - Any other element loses its tag and keeps its text (nobr too: Qt lays out a long text in one
//     slowly); so do rows and cells outside a table, their words kept apart.
//   - Links keep an href only when it is an http or https address with a host, or a mailto or
//     tel address; nothing here opens them. An attribute value longer than kMaxAttributeLength is
//     left out (the element and its text stay).
//   - Numeric character references are written as the characters they stand for (one that stands
//     for no character, such as a lone surrogate, as U+FFFD); named ones are kept as written. No
//     half of a surrogate pair is ever written alone; NUL is left out of text, and U+FDD0 and
//     U+FDD1, which Qt takes for the edges of a table or frame, become U+FFFD.
//   - What is kept is bounded, so that any text lays out quickly: Qt's rich-text layout time
//     about doubles with every table nested in a table cell, grows with the number of grid places
//     of a table (rows times columns, which column and row spans widen), with the square of the
//     items of one list, with the length of a run of text that has no place to break a line and
//     with the combining marks on one character. Elements beyond the bounds below lose their tags
//     and keep their text (a table's cells beyond them join the table's last cell); a run of
//     kMaxUnbrokenRun characters gets a zero-width space, and combining marks beyond
//     kMaxCombiningMarks on one character are left out.
namespace safe_rich_text {

inline constexpr int kMaxTableDepth = 3;    // tables inside table cells
inline constexpr int kMaxListDepth = 4;     // ul and ol inside lists
inline constexpr int kMaxElementDepth = 24; // any kept elements inside each other
inline constexpr int kMaxSpan = 4;          // colspan and rowspan, from 1
// Start tags written, and line breaks in text (in pre, and line or paragraph separators); far
// beyond any description, still quick to lay out. One inside a table cell counts twice, inside a
// table in a table four times, and so on. The text of table cells counts too, weighed the same
// way: kCellTextPerElement characters as much as one element (a table is written only when what
// its cells hold fits).
inline constexpr int kMaxElements = 8192;
inline constexpr int kCellTextPerElement = 16;
// Grid places (rows times columns) of all tables together; a place of a table nested in a cell
// counts twice, one nested twice four times.
inline constexpr int kMaxTableCells = 1024;
inline constexpr int kMaxListItems = 256;   // items of one list
inline constexpr qsizetype kMaxAttributeLength = 4096;
inline constexpr int kMaxCombiningMarks = 30;   // on one character
inline constexpr int kMaxUnbrokenRun = 256;     // characters without a blank
// The cleaned text ends here with an ellipsis: far beyond any description, still quick to lay out.
inline constexpr qsizetype kMaxLength = 128 * 1024;

QString clean(const QString &html);

} // namespace safe_rich_text
