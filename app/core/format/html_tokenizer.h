#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The first half of the HTML reader: text into tokens (characters, start and end tags, the end),
// state by state as HTML's tokenizer reads it. Comments, doctypes and processing instructions
// end where HTML ends them and give no token. Character references are decoded with HTML's own
// table of names, the legacy names without ';' included, and numeric ones as HTML decodes them.
// The tree builder tells the tokenizer when an element's content is raw text, RCDATA, script
// data or plain text, and when CDATA sections may start (inside svg and math).
namespace html {

struct Attribute {
    QString name;
    QString value;
    bool tooLong = false; // the value was longer than the tokenizer keeps (it is left out)
};

struct Token {
    enum Type { Characters, StartTag, EndTag, EndOfFile };
    Type type = EndOfFile;
    QString name;                // tag name, ASCII letters in lower case
    QList<Attribute> attributes; // the first of each name
    bool selfClosing = false;
    QString text;                // characters, references decoded; NUL is left out of data

    const Attribute *attribute(QLatin1String name) const;
};

class Tokenizer {
public:
    enum class Content { Data, RcData, RawText, ScriptData, PlainText };

    // Attribute values longer than this are not kept; tags keep at most kMaxAttributes.
    static constexpr qsizetype kMaxAttributeLength = 4096;
    static constexpr int kMaxAttributes = 64;

    explicit Tokenizer(QStringView input) : m_in(input) {}

    Token next();

    // The content of the element whose start tag was just read: it ends at that element's end tag.
    // Without `keepText` its characters are skipped, not returned.
    void setContent(Content content, bool keepText = true)
    {
        m_content = content;
        m_keepText = keepText;
    }
    // Whether the element the next token goes into is an svg or math one (CDATA sections start).
    void setForeign(bool foreign) { m_foreign = foreign; }
    // How far the input has been read.
    qsizetype position() const { return m_at; }

private:
    bool atEnd() const { return m_at >= m_in.size(); }
    QChar peek(qsizetype ahead = 0) const { return m_at + ahead < m_in.size() ? m_in[m_at + ahead] : QChar(); }

    Token data();
    Token rawContent();
    void scriptData(QString &text);
    void rawUntilEndTag(QString &text, bool references);
    bool appropriateEndTagAt(qsizetype at, qsizetype *end);
    bool markup();       // after "<": a comment, a doctype or the like; false when it is no such
    bool tag(Token &out); // after "<" or "</": a tag; false at the end of the input (no token)
    void characterReference(QString &out, bool inAttribute);
    void skipPast(QChar c);

    QStringView m_in;
    qsizetype m_at = 0;
    Content m_content = Content::Data;
    QString m_lastStartTag;
    bool m_foreign = false;
    bool m_keepText = true;
    Token m_pending; // a tag read while characters before it were being returned
    bool m_hasPending = false;
};

} // namespace html
