/*
 * Implements the form rules; each checks in a fixed order and returns the first failing message,
 * so a value with several faults shows only the earliest one.
 */
#include "features/auth/presentation/validators/auth_validators.h"

#include <QRegularExpression>

namespace AuthValidators {

namespace {

// True for an empty text and for one of whitespace only, such as three spaces.
bool blank(const QString &value)
{
    return value.trimmed().isEmpty();
}

// Compares single UTF-16 code units against an ASCII range, so an accented capital such as É does
// not count as an uppercase letter here.
bool hasCharIn(const QString &value, QChar from, QChar to)
{
    for (const QChar c : value) {
        if (c >= from && c <= to)
            return true;
    }
    return false;
}

} // namespace

QString email(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("Please enter your email");
    // Sign-in only wants an @ somewhere, so "a@" passes here though registerEmail rejects it.
    if (!value.contains(QLatin1Char('@')))
        return QStringLiteral("Please enter a valid email");
    return {};
}

QString password(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("Please enter your password");
    // The check uses isEmpty, not blank, so eight spaces pass as a password.
    if (value.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    return {};
}

QString fullName(const QString &value)
{
    if (blank(value))
        return QStringLiteral("Please enter your full name");
    // The page sends the trimmed text, so the length counts what is sent.
    if (value.trimmed().size() < 3)
        return QStringLiteral("Name must be at least 3 characters");
    return {};
}

QString registerEmail(const QString &value)
{
    // ASCII classes only (no Unicode word characters), the whole text, case-sensitive.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]+@([A-Za-z0-9_-]+\\.)+[A-Za-z0-9_-]{2,4}")));
    if (blank(value))
        return QStringLiteral("Please enter your email");
    if (!pattern.match(value).hasMatch())
        return QStringLiteral("Please enter a valid email");
    return {};
}

QString phone(const QString &value)
{
    if (blank(value))
        return QStringLiteral("Please enter your phone number");
    // Only the trimmed length is checked; digits are not required.
    if (value.trimmed().size() < 10)
        return QStringLiteral("Please enter a valid phone number");
    return {};
}

QString country(const QString &value)
{
    if (blank(value))
        return QStringLiteral("Please enter your country");
    return {};
}

QString city(const QString &value)
{
    if (blank(value))
        return QStringLiteral("Please enter your city");
    return {};
}

QString registerPassword(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("Please enter a password");
    if (value.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    // A-Z is tested first, so "abcdefgh" gets the uppercase message even though it also lacks a
    // digit.
    if (!hasCharIn(value, QLatin1Char('A'), QLatin1Char('Z')))
        return QStringLiteral("Password must contain at least one uppercase letter");
    if (!hasCharIn(value, QLatin1Char('a'), QLatin1Char('z')))
        return QStringLiteral("Password must contain at least one lowercase letter");
    if (!hasCharIn(value, QLatin1Char('0'), QLatin1Char('9')))
        return QStringLiteral("Password must contain at least one number");
    return {};
}

QString confirmPassword(const QString &value, const QString &password)
{
    if (value.isEmpty())
        return QStringLiteral("Please confirm your password");
    // Exact comparison without trimming, so a stray trailing space in either text gives the
    // mismatch message.
    if (value != password)
        return QStringLiteral("Passwords do not match");
    return {};
}

} // namespace AuthValidators
