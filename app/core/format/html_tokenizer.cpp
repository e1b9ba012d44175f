#include "core/format/html_tokenizer.h"

#include "core/format/html_named_references.h"

#include <QScopeGuard>

namespace html {

namespace {

bool isAsciiAlpha(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isAsciiAlphanumeric(QChar c)
{
    return isAsciiAlpha(c) || isAsciiDigit(c);
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode() | 0x20;
    return isAsciiDigit(c) || (u >= 'a' && u <= 'f');
}

// HTML's blanks inside tags (the input's line ends are line feeds by now).
bool isTagSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\f';
}

QChar asciiLower(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return QChar(char16_t(u + 32));
    if (u == 0)
        return QChar(QChar::ReplacementCharacter);
    return c;
}

void appendCodePoint(QString &out, char32_t c)
{
    if (c > 0xFFFF) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// What a numeric character reference stands for, as HTML decodes it: U+FFFD for zero, a
// surrogate or beyond U+10FFFF, and the Windows-1252 reading of 0x80-0x9F.
char32_t numericReference(quint64 code)
{
    static const char16_t windows1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QChar::ReplacementCharacter;
    if (code >= 0x80 && code <= 0x9F)
        return windows1252[code - 0x80];
    return char32_t(code);
}

} // namespace

const Attribute *Token::attribute(QLatin1String name) const
{
    for (const Attribute &a : attributes)
        if (a.name == name)
            return &a;
    return nullptr;
}

Token Tokenizer::next()
{
    if (m_hasPending) {
        m_hasPending = false;
        return std::move(m_pending);
    }
    if (m_content != Content::Data)
        return rawContent();
    return data();
}

// The data state: characters up to the next tag.
Token Tokenizer::data()
{
    Token token;
    token.type = Token::Characters;
    QString &text = token.text;
    while (!atEnd()) {
        const QChar c = m_in[m_at];
        if (c == QLatin1Char('<')) {
            const qsizetype at = m_at++;
            if (markup())
                continue;
            Token tagToken;
            if (tag(tagToken)) {
                if (text.isEmpty())
                    return tagToken;
                m_pending = std::move(tagToken);
                m_hasPending = true;
                return token;
            }
            if (m_at == at + 1) { // no tag: the '<' is text
                text += QLatin1Char('<');
                continue;
            }
            // The input ended inside a tag: the tag is left out.
        } else if (c == QLatin1Char('&')) {
            ++m_at;
            characterReference(text, false);
        } else if (c.unicode() == 0) {
            ++m_at;
        } else {
            const qsizetype from = m_at;
            while (m_at < m_in.size()) {
                const char16_t u = m_in[m_at].unicode();
                if (u == '<' || u == '&' || u == 0)
                    break;
                ++m_at;
            }
            text += m_in.mid(from, m_at - from);
        }
    }
    if (!text.isEmpty())
        return token;
    return {};
}

// After "<": comments ("<!--" to "-->" or "--!>"; "<!-->" and "<!--->" are whole ones), a CDATA
// section in svg or math, doctypes, "<!...>" and "<?...>" (bogus comments, to the first '>'),
// and "</" followed by '>' or by no letter. Consumes it and returns true; false when what follows
// is a tag or text.
bool Tokenizer::markup()
{
    const QStringView rest = m_in.mid(m_at);
    if (rest.startsWith(QLatin1String("!--"))) {
        if (rest.mid(3).startsWith(QLatin1Char('>'))) {
            m_at += 4;
            return true;
        }
        if (rest.mid(3).startsWith(QLatin1String("->"))) {
            m_at += 5;
            return true;
        }
        // One walk over the "--" from here: each is followed by '>', by "!>", or by neither.
        for (qsizetype at = m_in.indexOf(QLatin1String("--"), m_at + 3); at >= 0;
             at = m_in.indexOf(QLatin1String("--"), at + 1)) {
            if (at + 2 < m_in.size() && m_in[at + 2] == QLatin1Char('>')) {
                m_at = at + 3;
                return true;
            }
            if (at + 3 < m_in.size() && m_in[at + 2] == QLatin1Char('!') && m_in[at + 3] == QLatin1Char('>')) {
                m_at = at + 4;
                return true;
            }
        }
        m_at = m_in.size();
        return true;
    }
    if (m_foreign && rest.startsWith(QLatin1String("![CDATA["))) {
        const qsizetype close = m_in.indexOf(QLatin1String("]]>"), m_at + 8);
        m_at = close < 0 ? m_in.size() : close + 3;
        return true;
    }
    if (rest.startsWith(QLatin1Char('!')) || rest.startsWith(QLatin1Char('?'))) {
        skipPast(QLatin1Char('>'));
        return true;
    }
    if (rest.startsWith(QLatin1Char('/')) && rest.size() > 1) {
        if (rest[1] == QLatin1Char('>')) {
            m_at += 2;
            return true;
        }
        if (!isAsciiAlpha(rest[1])) {
            skipPast(QLatin1Char('>'));
            return true;
        }
    }
    return false;
}

void Tokenizer::skipPast(QChar c)
{
    const qsizetype at = m_in.indexOf(c, m_at);
    m_at = at < 0 ? m_in.size() : at + 1;
}

// After "<" (m_at at what follows it): a start tag when a letter follows, an end tag when "/"
// and a letter do. Returns false, with m_at unchanged, when there is no tag here (the '<' is
// text, and so is "</" at the end of the input), and false with m_at at the end when the input
// ends inside the tag.
bool Tokenizer::tag(Token &out)
{
    const qsizetype start = m_at;
    const qsizetype n = m_in.size();
    qsizetype i = m_at;
    bool end = false;
    if (i < n && m_in[i] == QLatin1Char('/')) {
        end = true;
        ++i;
    }
    if (i >= n || !isAsciiAlpha(m_in[i])) {
        if (end && i >= n) { // "</" at the end of the input is text
            m_at = start;
            return false;
        }
        m_at = start;
        return false;
    }
    out = Token();
    out.type = end ? Token::EndTag : Token::StartTag;
    // Tag name.
    while (i < n && !isTagSpace(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>'))
        out.name += asciiLower(m_in[i++]);
    // Attributes, to the '>'.
    for (;;) {
        while (i < n && isTagSpace(m_in[i]))
            ++i;
        if (i >= n)
            break;
        if (m_in[i] == QLatin1Char('>')) {
            m_at = i + 1;
            if (!end)
                m_lastStartTag = out.name;
            return true;
        }
        if (m_in[i] == QLatin1Char('/')) {
            ++i;
            if (i < n && m_in[i] == QLatin1Char('>')) {
                out.selfClosing = true;
                m_at = i + 1;
                if (!end)
                    m_lastStartTag = out.name;
                return true;
            }
            continue; // a '/' that is not "/>" counts as a blank
        }
        // Attribute name: its first character may be '='.
        QString name;
        name += asciiLower(m_in[i++]);
        while (i < n && !isTagSpace(m_in[i]) && m_in[i] != QLatin1Char('/') && m_in[i] != QLatin1Char('>')
               && m_in[i] != QLatin1Char('='))
            name += asciiLower(m_in[i++]);
        while (i < n && isTagSpace(m_in[i]))
            ++i;
        QString value;
        if (i < n && m_in[i] == QLatin1Char('=')) {
            ++i;
            while (i < n && isTagSpace(m_in[i]))
                ++i;
            if (i >= n)
                break;
            const QChar quote = m_in[i];
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                ++i;
                while (i < n && m_in[i] != quote) {
                    if (m_in[i] == QLatin1Char('&')) {
                        m_at = i + 1;
                        characterReference(value, true);
                        i = m_at;
                    } else {
                        value += m_in[i].unicode() == 0 ? QChar(QChar::ReplacementCharacter) : m_in[i];
                        ++i;
                    }
                }
                if (i >= n)
                    break;
                ++i; // the closing quote; what follows is read as after a blank
            } else if (quote != QLatin1Char('>')) {
                while (i < n && !isTagSpace(m_in[i]) && m_in[i] != QLatin1Char('>')) {
                    if (m_in[i] == QLatin1Char('&')) {
                        m_at = i + 1;
                        characterReference(value, true);
                        i = m_at;
                    } else {
                        value += m_in[i].unicode() == 0 ? QChar(QChar::ReplacementCharacter) : m_in[i];
                        ++i;
                    }
                }
            }
        }
        if (end || out.attributes.size() >= kMaxAttributes)
            continue;
        bool seen = false;
        for (const Attribute &a : std::as_const(out.attributes))
            seen = seen || a.name == name;
        if (seen)
            continue;
        Attribute attribute;
        attribute.name = std::move(name);
        attribute.tooLong = value.size() > kMaxAttributeLength;
        if (!attribute.tooLong)
            attribute.value = std::move(value);
        out.attributes.append(std::move(attribute));
    }
    m_at = n; // the input ended inside the tag: the tag is left out
    return false;
}

// After '&': a character reference appended as what it stands for, or the '&' as text.
void Tokenizer::characterReference(QString &out, bool inAttribute)
{
    if (atEnd()) {
        out += QLatin1Char('&');
        return;
    }
    if (m_in[m_at] == QLatin1Char('#')) {
        qsizetype i = m_at + 1;
        const bool hex = i < m_in.size() && (m_in[i] == QLatin1Char('x') || m_in[i] == QLatin1Char('X'));
        if (hex)
            ++i;
        const qsizetype digits = i;
        quint64 code = 0;
        while (i < m_in.size() && (hex ? isHexDigit(m_in[i]) : isAsciiDigit(m_in[i]))) {
            const char16_t u = m_in[i].unicode();
            const int digit = isAsciiDigit(m_in[i]) ? u - '0' : (u | 0x20) - 'a' + 10;
            code = std::min<quint64>(code * (hex ? 16 : 10) + digit, 0x110000);
            ++i;
        }
        if (i == digits) { // no digits: what was read is text
            out += QLatin1Char('&');
            return;
        }
        if (i < m_in.size() && m_in[i] == QLatin1Char(';'))
            ++i;
        m_at = i;
        appendCodePoint(out, numericReference(code));
        return;
    }
    if (!isAsciiAlphanumeric(m_in[m_at])) {
        out += QLatin1Char('&');
        return;
    }
    const html_named_references::Match match = html_named_references::longestMatch(m_in.mid(m_at));
    if (match.length == 0) {
        out += QLatin1Char('&');
        return;
    }
    // In an attribute value, a legacy name followed by '=' or a letter or digit is text
    // ("?a=1&copy=2" keeps its "&copy").
    const QChar after = peek(match.length);
    if (inAttribute && !match.endsWithSemicolon && (after == QLatin1Char('=') || isAsciiAlphanumeric(after))) {
        out += QLatin1Char('&');
        out += m_in.mid(m_at, match.length);
        m_at += match.length;
        return;
    }
    m_at += match.length;
    appendCodePoint(out, match.first);
    if (match.second)
        appendCodePoint(out, match.second);
}

// Whether an end tag for the element whose content is being read ("</name" followed by a blank,
// '/' or '>', the name compared on ASCII letters only) starts at `at`.
bool Tokenizer::appropriateEndTagAt(qsizetype at, qsizetype *end)
{
    const qsizetype n = m_in.size();
    if (at + 1 >= n || m_in[at] != QLatin1Char('<') || m_in[at + 1] != QLatin1Char('/'))
        return false;
    qsizetype i = at + 2;
    for (const QChar expected : std::as_const(m_lastStartTag)) {
        if (i >= n || !isAsciiAlpha(m_in[i]) || asciiLower(m_in[i]) != expected)
            return false;
        ++i;
    }
    if (i >= n || !(isTagSpace(m_in[i]) || m_in[i] == QLatin1Char('/') || m_in[i] == QLatin1Char('>')))
        return false;
    *end = i;
    return true;
}

// Raw text, RCDATA, script data or plain text: the characters up to the element's end tag (which
// is then read as a tag and returned next).
Token Tokenizer::rawContent()
{
    Token token;
    token.type = Token::Characters;
    const Content content = m_content;
    m_content = Content::Data;
    switch (content) {
    case Content::PlainText:
        while (!atEnd()) {
            const QChar c = m_in[m_at++];
            token.text += c.unicode() == 0 ? QChar(QChar::ReplacementCharacter) : c;
        }
        break;
    case Content::ScriptData: scriptData(token.text); break;
    case Content::RcData: rawUntilEndTag(token.text, true); break;
    default: rawUntilEndTag(token.text, false); break;
    }
    if (!atEnd()) {
        ++m_at; // the '<' of the end tag
        Token endTag;
        if (tag(endTag)) {
            if (token.text.isEmpty())
                return endTag;
            m_pending = std::move(endTag);
            m_hasPending = true;
        }
    }
    if (!m_keepText)
        token.text.clear();
    if (token.text.isEmpty())
        return {};
    return token;
}

void Tokenizer::rawUntilEndTag(QString &text, bool references)
{
    qsizetype end = 0;
    if (!references || !m_keepText) {
        const qsizetype from = m_at;
        while (!atEnd() && !(m_in[m_at] == QLatin1Char('<') && appropriateEndTagAt(m_at, &end)))
            ++m_at;
        if (!m_keepText)
            return;
        text = m_in.mid(from, m_at - from).toString();
        text.replace(QChar(0), QChar(QChar::ReplacementCharacter));
        return;
    }
    while (!atEnd()) {
        const QChar c = m_in[m_at];
        if (c == QLatin1Char('<') && appropriateEndTagAt(m_at, &end))
            return;
        ++m_at;
        if (c == QLatin1Char('&') && references)
            characterReference(text, false);
        else
            text += c.unicode() == 0 ? QChar(QChar::ReplacementCharacter) : c;
    }
}

// Script data, with HTML's escaped ("<!--") and double-escaped ("<!--<script") states: one walk,
// each character read once.
void Tokenizer::scriptData(QString &out)
{
    // The text is the input from here to where the walk stops.
    const qsizetype from = m_at;
    const auto done = qScopeGuard([&] {
        if (!m_keepText)
            return;
        out = m_in.mid(from, m_at - from).toString();
        out.replace(QChar(0), QChar(QChar::ReplacementCharacter));
    });
    enum State { Plain, Escaped, EscapedDash, EscapedDashDash, DoubleEscaped, DoubleEscapedDash, DoubleEscapedDashDash };
    State state = Plain;
    const qsizetype n = m_in.size();
    const auto wordAt = [&](qsizetype at, qsizetype *after) {
        // "script" in ASCII letters of any case at `at`, followed by a blank, '/' or '>'.
        static const QLatin1String script("script");
        qsizetype i = at;
        for (const char expected : script) {
            if (i >= n || !isAsciiAlpha(m_in[i]) || asciiLower(m_in[i]) != QLatin1Char(expected))
                return false;
            ++i;
        }
        *after = i;
        return i < n && (isTagSpace(m_in[i]) || m_in[i] == QLatin1Char('/') || m_in[i] == QLatin1Char('>'));
    };
    qsizetype end = 0;
    while (m_at < n) {
        const QChar c = m_in[m_at];
        const char16_t u = c.unicode();
        if (u == '<') {
            if (state != DoubleEscaped && state != DoubleEscapedDash && state != DoubleEscapedDashDash
                && appropriateEndTagAt(m_at, &end))
                return;
            qsizetype after = 0;
            if (state == Plain && m_in.mid(m_at, 4) == QLatin1String("<!--")) {
                // "<!--" escapes; its dashes count towards a "-->" that ends the escape at once.
                m_at += 4;
                state = EscapedDashDash;
                continue;
            }
            if (state == Escaped || state == EscapedDash || state == EscapedDashDash) {
                if (wordAt(m_at + 1, &after)) {
                    m_at = after;
                    state = DoubleEscaped;
                    continue;
                }
                state = Escaped;
            } else if (state == DoubleEscaped || state == DoubleEscapedDash || state == DoubleEscapedDashDash) {
                if (m_at + 1 < n && m_in[m_at + 1] == QLatin1Char('/') && wordAt(m_at + 2, &after)) {
                    m_at = after;
                    state = Escaped;
                    continue;
                }
                state = DoubleEscaped;
            }
            ++m_at;
            continue;
        }
        ++m_at;
        switch (state) {
        case Plain: break;
        case Escaped: state = u == '-' ? EscapedDash : Escaped; break;
        case EscapedDash: state = u == '-' ? EscapedDashDash : Escaped; break;
        case EscapedDashDash: state = u == '-' ? EscapedDashDash : u == '>' ? Plain : Escaped; break;
        case DoubleEscaped: state = u == '-' ? DoubleEscapedDash : DoubleEscaped; break;
        case DoubleEscapedDash: state = u == '-' ? DoubleEscapedDashDash : DoubleEscaped; break;
        case DoubleEscapedDashDash: state = u == '-' ? DoubleEscapedDashDash : u == '>' ? Plain : DoubleEscaped; break;
        }
    }
}

} // namespace html
