#pragma once

#include "core/format/html_tree_builder.h"

#include <QString>

// The third step of cleaning: the tree the HTML reader built, reshaped into what Qt's rich-text
// reader reads as written and laid out quickly, and handed to the writer.
//
//   - Kept: text, and the formatting, list and table elements of Qt's subset with their few
//     harmless attributes (table sizes kept small); xmp, listing and plaintext become pre; HTML's
//     other blocks (section, article, header, nav, figure, ...) become div.
//   - Left out with everything inside: svg and math content, script, style, iframe, noembed,
//     noframes, title, textarea, object, applet, canvas, template, form, button, select, head.
//   - Any other element loses its tag and keeps its text; an element of Qt's subset whose tags are
//     left out (beyond a bound, or where Qt would read it elsewhere) keeps its words apart from the
//     text around it with a blank when it is a block, a row or a cell.
//   - A table's caption goes before the table (it stays a block of its own); row groups lose their
//     tags, the rows of the first head group are written first and those of the first foot group
//     last (where a browser shows them), and a row span ends with its group; a table is written
//     only with a cell; cells beyond the grid bound join the last cell.
//   - Qt puts text that follows a closed div into that block's line: such text (and the inline
//     elements with it) is written in a div of its own, and so is inline content of a list
//     before its first item. Qt also runs text after an empty inline element into the line of
//     the block before it: inline elements with nothing to show lose their tags. An address is
//     written as a div (Qt runs it into the line of the text before it).
//   - The bounds of safe_rich_text.h: depth, tables in cells, lists in lists, items of a list,
//     grid places, and a budget of weighted elements that also weighs the text of table cells
//     (Qt lays out what a cell holds about twice for each table around it).
namespace rich_text {

// The cleaned text of the document's body.
QString shapeAndWrite(html::Document &document);

} // namespace rich_text
