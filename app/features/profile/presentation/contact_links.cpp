/*
 * Writes the company's contact URLs from plain text. Phone numbers are reduced with digitsOnly and
 * dialForm, and query values and the mailto address are percent-encoded. Every result is parsed in
 * strict mode by strictUrl.
 */
#include "features/profile/presentation/contact_links.h"

#include <QRegularExpression>
#include <QStringList>

namespace contact_links {

namespace {

// A query value: everything but the unreserved characters is percent-encoded.
QString queryValue(const QString &value)
{
    // Text outside ASCII is UTF-8 encoded first, so "é" becomes "%C3%A9".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QUrl strictUrl(const QString &encoded)
{
    return QUrl(encoded, QUrl::StrictMode);
}

} // namespace

QString digitsOnly(const QString &number)
{
    QString digits;
    // Only the ASCII digits 0 to 9 are kept; other Unicode digits are dropped.
    for (const QChar c : number)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

QString dialForm(const QString &number)
{
    const QString trimmed = number.trimmed();
    const QString digits = digitsOnly(trimmed);
    // The plus is kept only as the first non-blank character; a "+" further on is dropped with the
    // other non-digits.
    return trimmed.startsWith(QLatin1Char('+')) ? QLatin1Char('+') + digits : digits;
}

QUrl telLink(const QString &number)
{
    return strictUrl(QStringLiteral("tel:") + dialForm(number));
}

QUrl mailtoLink(const QString &address, const QString &subject)
{
    // The address is the link's path: only characters that would end the path are escaped.
    QString link = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address.trimmed(), "@!$'()*+,;=:"));
    // An empty subject adds no "?subject=" at all.
    if (!subject.isEmpty())
        link += QStringLiteral("?subject=") + queryValue(subject);
    return strictUrl(link);
}

QUrl chatLink(const QString &chatAddress, const QString &number)
{
    return strictUrl(chatAddress + digitsOnly(number));
}

QUrl mapSearchLink(const QString &searchAddress, const QString &place)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList words;
    // Runs of any whitespace split the words, and leading or trailing blanks give no empty word,
    // so "a  b " gives "a+b". Each word is encoded alone, so the joining plus stays literal.
    for (const QString &word : place.split(blanks, Qt::SkipEmptyParts))
        words << queryValue(word);
    return strictUrl(searchAddress + QStringLiteral("?api=1&query=") + words.join(QLatin1Char('+')));
}

QUrl sitePage(const QString &site, const QString &path)
{
    QString base = site;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return strictUrl(base + path);
}

} // namespace contact_links
