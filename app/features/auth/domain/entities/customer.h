#pragma once

#include <QString>

#include <optional>

// The signed-in customer. Compared by value over every field.
struct Customer {
    qint64 id = 0;
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> country;
    std::optional<QString> address;
    std::optional<QString> city;
    // As the server sent it; not read as a date.
    std::optional<QString> dateOfBirth;
    std::optional<QString> gender;
    bool emailVerified = false;
    QString status = QStringLiteral("pending");

    bool operator==(const Customer &) const = default;
};
