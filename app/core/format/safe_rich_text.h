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
namespace safe_rich_text {

QString clean(const QString &html);

} // namespace safe_rich_text
