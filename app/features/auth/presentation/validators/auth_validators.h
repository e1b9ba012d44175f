#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The rules of the sign-in and registration forms. Each returns the message to show under the
// field, or an empty text when the value is valid. Lengths count UTF-16 code units. Required
// fields check the trimmed text, so a value of blanks counts as empty.
namespace AuthValidators {
// Sign-in (and the booking form's contact e-mail).
QString email(const QString &value);
QString password(const QString &value);
// Registration.
QString fullName(const QString &value);
QString registerEmail(const QString &value);
QString phone(const QString &value);
QString country(const QString &value);
QString city(const QString &value);
QString registerPassword(const QString &value);
QString confirmPassword(const QString &value, const QString &password);
} // namespace AuthValidators

// The rules as the screens call them.
class AuthValidation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString email(const QString &value) { return AuthValidators::email(value); }
    Q_INVOKABLE static QString password(const QString &value) { return AuthValidators::password(value); }
    Q_INVOKABLE static QString fullName(const QString &value) { return AuthValidators::fullName(value); }
    Q_INVOKABLE static QString registerEmail(const QString &value) { return AuthValidators::registerEmail(value); }
    Q_INVOKABLE static QString phone(const QString &value) { return AuthValidators::phone(value); }
    Q_INVOKABLE static QString country(const QString &value) { return AuthValidators::country(value); }
    Q_INVOKABLE static QString city(const QString &value) { return AuthValidators::city(value); }
    Q_INVOKABLE static QString registerPassword(const QString &value) { return AuthValidators::registerPassword(value); }
    Q_INVOKABLE static QString confirmPassword(const QString &value, const QString &password)
    {
        return AuthValidators::confirmPassword(value, password);
    }
};
