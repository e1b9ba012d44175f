/*
 * Derives what the profile and edit pages show from a session status passed as an int and compared
 * with AuthSession's states: the card, the avatar letters, the language rows and names, and the
 * fixed privacy text. The no-argument initialValues reads the customer from
 * AuthSession::instance() and hands the fields to the two-argument form, so the status rule lives
 * in one place.
 */
#include "features/profile/presentation/profile_rules.h"

#include "core/localization/localization.h"
#include "features/auth/presentation/bloc/auth_session.h"

#include <QTextBoundaryFinder>

QString ProfileRules::avatarLetter(const QString &name, const QString &fallback)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    // The finder stops after the first whole grapheme: for "e" followed by a combining acute, end
    // is 2, so both code points are kept.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    // When no boundary comes back (end not above zero), the whole trimmed name is taken.
    const QString first = trimmed.left(end > 0 ? end : trimmed.size());
    QString letter;
    // Each code point is upper-cased alone with QChar::toUpper, a one-to-one mapping, so "émile"
    // gives "É" and "ß" stays one character instead of growing to "SS".
    for (const char32_t codePoint : first.toUcs4()) {
        const char32_t upper = QChar::toUpper(codePoint);
        letter += QString::fromUcs4(&upper, 1);
    }
    return letter;
}

ProfileRules::Card ProfileRules::cardFor(int status, const QString &name, const QString &email, bool emailVerified)
{
    // Any status other than Authenticated, not only Unauthenticated, gives the guest card and
    // ignores the customer's fields.
    if (status != AuthSession::Authenticated)
        return {QStringLiteral("G"), QStringLiteral("Guest User"), QStringLiteral("Complete your profile"), false};
    // A signed-in customer with a blank name gets "U" as avatar and the name as given, possibly
    // empty.
    return {avatarLetter(name, QStringLiteral("U")), name, email, emailVerified};
}

QVariantMap ProfileRules::card(int status, const QString &name, const QString &email, bool emailVerified)
{
    const Card c = cardFor(status, name, email, emailVerified);
    return {{QStringLiteral("avatar"), c.avatar},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("subtitle"), c.subtitle},
            {QStringLiteral("verified"), c.verified}};
}

QString ProfileRules::editAvatarLetter(int status, const QString &name)
{
    return status == AuthSession::Authenticated ? avatarLetter(name, QStringLiteral("U")) : QStringLiteral("U");
}

QString ProfileRules::languageName(const QString &code)
{
    const QList<AppLanguage> &languages = Localization::languages();
    for (const AppLanguage &language : languages)
        if (language.code == code)
            return language.nativeName;
    // An unknown code, including an empty one or one differing only in case, falls back to the
    // first listed language; the list must not be empty.
    return languages.first().nativeName;
}

QVariantList ProfileRules::languages()
{
    QVariantList rows;
    for (const AppLanguage &language : Localization::languages())
        rows.append(QVariantMap{{QStringLiteral("code"), language.code},
                                {QStringLiteral("name"), language.name},
                                {QStringLiteral("nativeName"), language.nativeName}});
    return rows;
}

bool ProfileRules::leadsToSignIn(int status)
{
    // Only Unauthenticated leads to sign-in; other states that are not Authenticated keep the
    // current screens.
    return status == AuthSession::Unauthenticated;
}

QString ProfileRules::privacyPolicyText()
{
    static const QStringList lines = {
        QStringLiteral("Quillfen respects your privacy and is committed to protecting your personal data."),
        QString(),
        QStringLiteral("Information We Collect:"),
        QStringLiteral("• Name, email, and contact information"),
        QStringLiteral("• Booking and payment details"),
        QStringLiteral("• Tour preferences and feedback"),
        QString(),
        QStringLiteral("How We Use Your Information:"),
        QStringLiteral("• Process your bookings"),
        QStringLiteral("• Send confirmations and updates"),
        QStringLiteral("• Improve our services"),
        QStringLiteral("• Comply with legal obligations"),
        QString(),
        QStringLiteral("Data Security:"),
        QStringLiteral("We use industry-standard security measures to protect your data."),
        QString(),
        QStringLiteral("Your Rights:"),
        QStringLiteral("• Access your data"),
        QStringLiteral("• Request corrections"),
        QStringLiteral("• Delete your account"),
        QString(),
        QStringLiteral("For full details, visit our website or contact us."),
    };
    // Each empty QString becomes a blank line once joined, so the paragraphs are separated by
    // "\n\n".
    return lines.join(QLatin1Char('\n'));
}

QString AccountEditRules::nameError(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
}

QVariantMap AccountEditRules::initialValues(int status, const QVariantMap &customer)
{
    QVariantMap values;
    for (const char *field : {"name", "email", "phone", "country", "city", "address"}) {
        const QString key = QString::fromLatin1(field);
        // All six keys are always present; a key missing from customer reads as an empty text, and
        // any status but Authenticated empties them all.
        values.insert(key, status == AuthSession::Authenticated ? customer.value(key).toString() : QString());
    }
    return values;
}

QVariantMap AccountEditRules::initialValues()
{
    AuthSession *session = AuthSession::instance();
    const QVariantMap customer{{QStringLiteral("name"), session->customerName()},
                               {QStringLiteral("email"), session->customerEmail()},
                               {QStringLiteral("phone"), session->customerPhone()},
                               {QStringLiteral("country"), session->customerCountry()},
                               {QStringLiteral("city"), session->customerCity()},
                               {QStringLiteral("address"), session->customerAddress()}};
    // Relies on the session singleton existing.
    return initialValues(session->status(), customer);
}
