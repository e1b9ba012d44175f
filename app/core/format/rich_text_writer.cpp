/*
 * Writer collects its output in one string, and every write first asks fits() for room, counting
 * the end tags of elements still open in m_pending so that they can always be written later. The
 * first refused write adds an ellipsis and sets m_cut; after that, open, text and blank write
 * nothing, while close and finish still write the end tags already counted. The shaper calls open,
 * text, blank and close in document order, then finish once.
 */
#include "core/format/rich_text_writer.h"

#include "core/format/safe_rich_text.h"

namespace rich_text {

using safe_rich_text::kMaxCombiningMarks;
using safe_rich_text::kMaxLength;
using safe_rich_text::kMaxUnbrokenRun;

bool Writer::fits(qsizetype length)
{
    if (m_cut)
        return false;
    if (m_out.size() + length + m_pending <= kMaxLength)
        return true;
    m_out += QChar(0x2026);
    m_cut = true;
    return false;
}

bool Writer::open(const QString &name, const QString &attributes, bool isVoid, bool isInline)
{
    // '<' name attributes '>' and "</" name ">"; for "div" with no attributes this is 5 and 6.
    const qsizetype start = 2 + name.size() + attributes.size();
    const qsizetype end = isVoid ? 0 : name.size() + 3;
    if (!fits(start + end))
        return false;
    m_out += QLatin1Char('<');
    m_out += name;
    m_out += attributes;
    m_out += QLatin1Char('>');
    m_afterPre = name == QLatin1String("pre");
    if (!isVoid) {
        m_open.push_back({name, isInline});
        m_pending += end;
    }
    if (!isInline)
        m_run = 0;
    return true;
}

void Writer::close()
{
    if (m_open.empty())
        return;
    const Open open = m_open.back();
    m_open.pop_back();
    // This end tag's length was already counted in m_pending, so it is written without asking
    // fits().
    m_pending -= open.name.size() + 3;
    m_out += QLatin1String("</");
    m_out += open.name;
    m_out += QLatin1Char('>');
    m_afterPre = false;
    if (!open.isInline)
        m_run = 0;
}

void Writer::blank()
{
    // A blank is never written at the very start of the output.
    if (m_cut || m_out.isEmpty() || m_out.back().isSpace())
        return;
    if (fits(1)) {
        m_out += QLatin1Char(' ');
        m_run = 0;
        m_marks = 0;
        m_afterPre = false;
    }
}

void Writer::text(QStringView text)
{
    if (text.isEmpty() || m_cut)
        return;
    // The extra line feed is written first, then the loop writes the text's own line feed.
    if (m_afterPre && text.front() == QLatin1Char('\n')) {
        if (!fits(1))
            return;
        m_out += QLatin1Char('\n');
    }
    m_afterPre = false;
    for (qsizetype i = 0; i < text.size() && !m_cut;) {
        qsizetype length = 1;
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            length = 2;
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        }
        i += length;
        const bool mark = QChar::isMark(c);
        if (mark && ++m_marks > kMaxCombiningMarks)
            continue;
        if (!mark)
            m_marks = 0;
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == 0x200B;
        // The zero-width space goes before the character that would pass the bound; it also counts
        // as a blank.
        if (!blank && !mark && m_run >= kMaxUnbrokenRun) {
            if (!fits(1))
                return;
            m_out += QChar(0x200B);
            m_run = 0;
        }
        QString unit;
        switch (c) {
        case '&': unit = QStringLiteral("&amp;"); break;
        case '<': unit = QStringLiteral("&lt;"); break;
        case '>': unit = QStringLiteral("&gt;"); break;
        case '\r': unit = QStringLiteral("\n"); break;
        case 0: continue;
        case 0xFDD0:
        case 0xFDD1: unit = QChar(QChar::ReplacementCharacter); break;
        default:
            if (c > 0xFFFF) {
                unit += QChar(QChar::highSurrogate(c));
                unit += QChar(QChar::lowSurrogate(c));
            } else if (QChar::isSurrogate(c)) {
                unit = QChar(QChar::ReplacementCharacter);
            } else {
                unit = QChar(char16_t(c));
            }
        }
        if (!fits(unit.size()))
            return;
        m_out += unit;
        m_run = blank ? 0 : m_run + 1;
    }
}

QString Writer::finish(bool truncated)
{
    // When fits() has already cut the text, the ellipsis is there, so a second one is not added.
    if (truncated && !m_cut)
        m_out += QChar(0x2026);
    while (!m_open.empty())
        close();
    return std::move(m_out);
}

} // namespace rich_text
