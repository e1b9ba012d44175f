#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

// The company's addresses, telephone number and pages, shared by the about and help pages. Each
// link is written by the rules of contact_links.
namespace company {

inline const QString kName = QStringLiteral("Quillfen");
inline const QString kWebSite = QStringLiteral("https://www.quillfen.example");
inline const QString kPrivacyPolicyPath = QStringLiteral("/privacy-policy");
inline const QString kTermsPath = QStringLiteral("/terms-of-service");
inline const QString kFacebookPage = QStringLiteral("https://www.facebook.com/quillfen.tours");
inline const QString kInstagramPage = QStringLiteral("https://www.instagram.com/quillfen.tours");
// Shown with blanks; dialled without them.
inline const QString kPhone = QStringLiteral("+39 0342 555 174");
// The messaging service's click-to-chat address; the number's digits follow it.
inline const QString kChatAddress = QStringLiteral("https://wa.me/");
inline const QString kEmail = QStringLiteral("info@quillfen.example");
// Village, province and country.
inline const QString kPostalAddress = QStringLiteral("Santa Caterina Valfurva, Sondrio, Italy");
inline const QString kMapSearchAddress = QStringLiteral("https://www.google.com/maps/search/");
// What the map search looks for: the company's name and village.
inline const QString kMapPlace = QStringLiteral("Quillfen Santa Caterina Valfurva");
// The subject of an e-mail written from the help page.
inline const QString kSupportEmailSubject = kName;

} // namespace company

// The company's contact details and links as the pages show and open them.
class CompanyContact : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString phoneDisplay READ phoneDisplay CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(QString postalAddress READ postalAddress CONSTANT)
    Q_PROPERTY(QUrl webSite READ webSite CONSTANT)
    Q_PROPERTY(QUrl privacyPolicyPage READ privacyPolicyPage CONSTANT)
    Q_PROPERTY(QUrl termsPage READ termsPage CONSTANT)
    Q_PROPERTY(QUrl facebookPage READ facebookPage CONSTANT)
    Q_PROPERTY(QUrl instagramPage READ instagramPage CONSTANT)
    Q_PROPERTY(QUrl phoneLink READ phoneLink CONSTANT)
    Q_PROPERTY(QUrl chatLink READ chatLink CONSTANT)
    Q_PROPERTY(QUrl emailLink READ emailLink CONSTANT)
    Q_PROPERTY(QUrl supportEmailLink READ supportEmailLink CONSTANT)
    Q_PROPERTY(QUrl mapSearchLink READ mapSearchLink CONSTANT)

public:
    using QObject::QObject;

    static QString phoneDisplay() { return company::kPhone; }
    static QString email() { return company::kEmail; }
    static QString postalAddress() { return company::kPostalAddress; }
    static QUrl webSite();
    static QUrl privacyPolicyPage();
    static QUrl termsPage();
    static QUrl facebookPage();
    static QUrl instagramPage();
    static QUrl phoneLink();
    static QUrl chatLink();
    // Without a subject (the about page).
    static QUrl emailLink();
    // With the subject "Quillfen" (the help page).
    static QUrl supportEmailLink();
    static QUrl mapSearchLink();
};
