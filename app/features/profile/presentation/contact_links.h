#pragma once

#include <QString>
#include <QUrl>

// How the links to the company are written: telephone, e-mail, chat, map search and web pages.
namespace contact_links {

// A telephone number as it is dialled: "+" (when it begins with one) and the digits, nothing else.
// "+39 0342 555 174" -> "+390342555174".
QString dialForm(const QString &number);

// The digits of a number alone: "+39 0342 555 174" -> "390342555174".
QString digitsOnly(const QString &number);

// "tel:" and the number in its dial form.
QUrl telLink(const QString &number);

// "mailto:" and the address; with a subject, the query "subject=" and the subject encoded as a
// query value (blanks as %20, "&", "=", "+" and "#" escaped).
QUrl mailtoLink(const QString &address, const QString &subject = {});

// The messaging service's click-to-chat address followed by the number's digits.
QUrl chatLink(const QString &chatAddress, const QString &number);

// The web map search for a place: the query keys "api" (value "1") and "query" (the words of the
// place joined by "+", each word encoded as a query value).
QUrl mapSearchLink(const QString &searchAddress, const QString &place);

// A page of the web site: the site's address (without a trailing "/") followed by the path.
QUrl sitePage(const QString &site, const QString &path);

} // namespace contact_links
