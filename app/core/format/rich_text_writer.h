#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The last step of cleaning: the elements and text the shaper decided on, written as HTML that
// Qt's rich-text reader reads as written. Text is escaped ('&', '<', '>'; U+FDD0 and U+FDD1,
// which Qt takes for the edges of a table or frame, become U+FFFD; a carriage return a line
// feed), a run of kMaxUnbrokenRun characters without a blank gets a zero-width space, combining
// marks beyond kMaxCombiningMarks on one character are left out, and a line feed right after
// <pre> is doubled (a reader drops the first). The text is cut with an ellipsis where what is
// written, the end tags still to come included, would pass kMaxLength; what is open is closed.
namespace rich_text {

class Writer {
public:
    // Writes a start tag (`attributes` as written: ' name="value"'...). False when the text is
    // cut here; then nothing more is written.
    bool open(const QString &name, const QString &attributes, bool isVoid, bool isInline);
    // Writes the end tag of the innermost element open.
    void close();
    void text(QStringView text);
    // A blank between words, unless one is there.
    void blank();
    bool isCut() const { return m_cut; }
    // The text, with what is open closed; an ellipsis ends it when `truncated` and it is not cut.
    QString finish(bool truncated);

private:
    bool fits(qsizetype length);

    struct Open {
        QString name;
        bool isInline;
    };
    QString m_out;
    std::vector<Open> m_open;
    qsizetype m_pending = 0; // the length of the end tags of the elements open
    int m_run = 0;           // characters since the last blank
    int m_marks = 0;         // combining marks on the last character
    bool m_afterPre = false; // the last thing written is <pre>
    bool m_cut = false;
};

} // namespace rich_text
