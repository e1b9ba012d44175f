#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// Errors that the app raises itself, each carrying the text meant for the customer.
// ApiErrorHandler::handleError produces them; ApiErrorHandler::toFailure turns them into Failures.
class AppException : public std::exception {
public:
    ~AppException() override = default;

    const QString &message() const { return m_message; }
    // The message as UTF-8.
    const char *what() const noexcept override { return m_what.constData(); }

    // A copy of the same class.
    virtual std::unique_ptr<AppException> clone() const = 0;

protected:
    explicit AppException(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    AppException(const AppException &) = default;

private:
    QString m_message;
    QByteArray m_what;
};

class ServerException : public AppException {
public:
    explicit ServerException(QString message) : AppException(std::move(message)) {}
    std::unique_ptr<AppException> clone() const override { return std::make_unique<ServerException>(*this); }
};

class NetworkException : public AppException {
public:
    explicit NetworkException(QString message) : AppException(std::move(message)) {}
    std::unique_ptr<AppException> clone() const override { return std::make_unique<NetworkException>(*this); }
};

class NotFoundException : public AppException {
public:
    explicit NotFoundException(QString message) : AppException(std::move(message)) {}
    std::unique_ptr<AppException> clone() const override { return std::make_unique<NotFoundException>(*this); }
};

class UnauthorizedException : public AppException {
public:
    explicit UnauthorizedException(QString message) : AppException(std::move(message)) {}
    std::unique_ptr<AppException> clone() const override { return std::make_unique<UnauthorizedException>(*this); }
};

class ValidationException : public AppException {
public:
    // errors: the field-error map as the server sent it (an object), or null when there is none.
    explicit ValidationException(QString message, nlohmann::ordered_json errors = nullptr)
        : AppException(std::move(message)), m_errors(std::move(errors)) {}
    const nlohmann::ordered_json &errors() const { return m_errors; }
    std::unique_ptr<AppException> clone() const override { return std::make_unique<ValidationException>(*this); }

private:
    nlohmann::ordered_json m_errors;
};

class EmailNotVerifiedException : public AppException {
public:
    explicit EmailNotVerifiedException(QString message, std::optional<QString> email = std::nullopt)
        : AppException(std::move(message)), m_email(std::move(email)) {}
    const std::optional<QString> &email() const { return m_email; }
    std::unique_ptr<AppException> clone() const override { return std::make_unique<EmailNotVerifiedException>(*this); }

private:
    std::optional<QString> m_email;
};

// The data layer's plain exception made from a message (a refused sign-in carries the server's
// "message"). Its text form is "Exception: " followed by the message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString &message)
        : std::runtime_error((QStringLiteral("Exception: ") + message).toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A reply of the wrong type or shape, found by our JSON readers: a programming fault as far as
// the error translation is concerned ("An unexpected error occurred.").
class TypeConversionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
    explicit TypeConversionError(const QString &what) : std::logic_error(what.toStdString()) {}
};
