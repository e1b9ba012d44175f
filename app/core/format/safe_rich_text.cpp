#include "core/format/safe_rich_text.h"

#include "core/format/html_tree_builder.h"
#include "core/format/rich_text_shaper.h"

#include <algorithm>

// Cleaning is reading the text as an HTML reader does (html_tokenizer, html_tree_builder, with
// HTML's table of named references in html_named_references), reshaping the tree into what Qt's
// rich text reads within the bounds (rich_text_shaper) and writing it out (rich_text_writer).

namespace safe_rich_text {

namespace {

// The input as HTML reads it: line ends as line feeds, no half of a surrogate pair alone, and no
// more of it than the reader reads.
QString prepared(const QString &whole)
{
    const QStringView html = QStringView(whole).left(html::kMaxInput);
    if (html.size() == whole.size()
        && std::none_of(html.begin(), html.end(), [](QChar c) { return c == QLatin1Char('\r') || c.isSurrogate(); }))
        return whole; // nothing to change: shared, not copied
    QString out;
    out.reserve(html.size());
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html[i];
        if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < html.size() && html[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c.isHighSurrogate() && i + 1 < html.size() && html[i + 1].isLowSurrogate()) {
            out += c;
            out += html[++i];
        } else if (c.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString clean(const QString &html)
{
    const QString input = prepared(html);
    html::Document document = html::read(input, kMaxLength);
    if (html.size() > html::kMaxInput)
        document.complete = false;
    return rich_text::shapeAndWrite(document);
}

} // namespace safe_rich_text
