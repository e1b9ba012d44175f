/*
 * Builds each CompanyContact link from the company constants. The site and social pages parse
 * directly in strict mode; the rest go through contact_links. Every getter builds a new QUrl on
 * each call.
 */
#include "features/profile/presentation/company_settings.h"

#include "features/profile/presentation/contact_links.h"

// In strict mode a malformed constant yields an invalid QUrl rather than a repaired one.
QUrl CompanyContact::webSite() { return QUrl(company::kWebSite, QUrl::StrictMode); }
QUrl CompanyContact::privacyPolicyPage() { return contact_links::sitePage(company::kWebSite, company::kPrivacyPolicyPath); }
QUrl CompanyContact::termsPage() { return contact_links::sitePage(company::kWebSite, company::kTermsPath); }
QUrl CompanyContact::facebookPage() { return QUrl(company::kFacebookPage, QUrl::StrictMode); }
QUrl CompanyContact::instagramPage() { return QUrl(company::kInstagramPage, QUrl::StrictMode); }
QUrl CompanyContact::phoneLink() { return contact_links::telLink(company::kPhone); }
// The chat and tel links both derive from kPhone, so changing the number updates both.
QUrl CompanyContact::chatLink() { return contact_links::chatLink(company::kChatAddress, company::kPhone); }
QUrl CompanyContact::emailLink() { return contact_links::mailtoLink(company::kEmail); }
QUrl CompanyContact::supportEmailLink() { return contact_links::mailtoLink(company::kEmail, company::kSupportEmailSubject); }
QUrl CompanyContact::mapSearchLink() { return contact_links::mapSearchLink(company::kMapSearchAddress, company::kMapPlace); }
