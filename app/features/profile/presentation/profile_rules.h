#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// What the profile tab shows for the session and the language: the customer card, the avatar
// letters, the language names, and when the end of the session leads to the sign-in page.
class ProfileRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString privacyPolicyText READ privacyPolicyText CONSTANT)

public:
    struct Card {
        QString avatar;
        QString name;
        QString subtitle;
        bool verified = false;
        bool operator==(const Card &) const = default;
    };

    using QObject::QObject;

    // The first letter of a name as an avatar shows it: the first character (a whole grapheme, so an
    // accent typed as a separate mark stays with its letter) of the trimmed name, upper-cased one
    // code point at a time (so "ß" stays one letter); `fallback` when the name holds no character.
    static QString avatarLetter(const QString &name, const QString &fallback);

    // The card for a session state (AuthSession::Status) and its customer's fields: the customer
    // of Authenticated only; "G", "Guest User", "Complete your profile" otherwise.
    static Card cardFor(int status, const QString &name, const QString &email, bool emailVerified);
    // The card as QML reads it: {avatar, name, subtitle, verified}.
    Q_INVOKABLE static QVariantMap card(int status, const QString &name, const QString &email, bool emailVerified);

    // The edit page's avatar: the name's letter while signed in with a name, else "U".
    Q_INVOKABLE static QString editAvatarLetter(int status, const QString &name);

    // The name of an interface language in its own language: "English", "Français", "العربية";
    // "English" for any other code.
    Q_INVOKABLE static QString languageName(const QString &code);
    // The language dialog's rows, in order: [{code, name, nativeName}].
    Q_INVOKABLE static QVariantList languages();

    // Whether a new session state takes the customer to the sign-in page, closing every screen.
    Q_INVOKABLE static bool leadsToSignIn(int status);

    static QString privacyPolicyText();
};

// The checks and messages of the edit-profile page and of the change-password dialog. Neither can
// change anything yet (the company's API has no call for it), so neither claims it did.
class AccountEditRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString profileChangeUnavailable READ profileChangeUnavailable CONSTANT)
    Q_PROPERTY(QString passwordChangeUnavailable READ passwordChangeUnavailable CONSTANT)

public:
    using QObject::QObject;

    // "Name is required" for a name that is empty or only blanks; "" otherwise.
    Q_INVOKABLE static QString nameError(const QString &name);

    // The six fields of the edit page as the session's customer fills them, read once:
    // {name, email, phone, country, city, address}; all empty unless the state is Authenticated.
    static QVariantMap initialValues(int status, const QVariantMap &customer);
    // The same for the application's session.
    Q_INVOKABLE static QVariantMap initialValues();

    static QString profileChangeUnavailable()
    {
        return QStringLiteral("Changing your profile is not available in the app yet.");
    }
    static QString passwordChangeUnavailable()
    {
        return QStringLiteral("Changing your password is not available in the app yet.");
    }
};
