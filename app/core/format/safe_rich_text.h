#pragma once

#include <QString>

// HTML from the server, made fit for a Text item in rich-text mode: what remains can neither load
// anything (no pictures, style sheets, fonts, frames or scripts, no background images, no style
// attributes) nor be mistaken for something else (every tag is one of Qt's rich-text subset,
// written anew with its few harmless attributes; '<', '>' and '&' in text are escaped).
//
// The text is read as a browser reads a part of a page (html_tokenizer, html_tree_builder): the
// tokenizer's states decide where comments, tags, attribute values, raw text (script, style, xmp,
// ...) and RCDATA (title, textarea) end; character references are decoded with HTML's own table of
// names (the legacy ones without ';' too) and written as the characters they stand for; the tree is
// built by HTML's insertion modes, with its implied ends, scopes, foster parenting (what a table
// holds outside its cells goes before it), adoption of misnested formatting and the rules that end
// svg and math content. The tree is then written as Qt's rich text reads it (rich_text_shaper,
// rich_text_writer):
//
//   - Kept: text, and the formatting, list and table elements of Qt's subset (p, div, h1-h6, b,
//     strong, i, em, u, s, br, hr, ul, ol, li, dl, blockquote, pre, code, table, tr, td, th, ...);
//     xmp, listing and plaintext become pre (their text shows as written). HTML's other blocks
//     (section, article, header, nav, figure, ...) become div. Text that follows a closed div or
//     address is written in a div of its own (Qt would run it into that block's line).
//   - Dropped with everything inside: svg and math, script, style, iframe, noembed, noframes,
//     title, textarea, object, applet, canvas, template, form, button, select, head. Each ends
//     where HTML ends it: with its end tag, or with an element around it.
//   - Dropped on their own: img, link, meta, base, input and the other void elements that load or
//     submit something; comments, doctypes and processing instructions; the tags of html, head,
//     body and frameset (their text stays), and of thead, tbody, tfoot and caption (their rows and
//     text stay; a caption's text goes before its table).
//   - Any other element loses its tag and keeps its text (nobr too: Qt lays out a long text in one
//     slowly); an element of Qt's subset left out keeps its words apart with a blank.
//   - Links keep an href only when it is an http or https address with a host, or a mailto or
//     tel address; nothing here opens them. An attribute value longer than kMaxAttributeLength is
//     left out (the element and its text stay). Table borders, spacing and widths are kept small.
//   - A character reference that stands for no character (a lone surrogate, beyond U+10FFFF) is
//     written as U+FFFD; no half of a surrogate pair is ever written alone; NUL is left out of text,
//     and U+FDD0 and U+FDD1, which Qt takes for the edges of a table or frame, become U+FFFD.
//   - What is read is bounded (html_tree_builder.h: the input, the nodes and the open elements), and
//     what is kept is bounded, so that any text lays out quickly: Qt's rich-text layout time
//     about doubles with every table nested in a table cell, grows with the number of grid places
//     of a table (rows times columns, which column and row spans widen), with the square of the
//     items of one list, with the text a cell holds, with the length of a run of text that has no
//     place to break a line and with the combining marks on one character. Elements beyond the
//     bounds below lose their tags and keep their text (a table's cells beyond them join the
//     table's last cell); a run of kMaxUnbrokenRun characters gets a zero-width space, and
//     combining marks beyond kMaxCombiningMarks on one character are left out.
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
