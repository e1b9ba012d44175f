#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>

#include "core/errors/exceptions.h"
#include "core/errors/failures.h"
#include "core/network/http_error.h"

// Turns whatever the data layer lets escape into the text the customer sees.
// No instances; every operation is a pure function of its input and never throws
// (short of running out of memory).
class ApiErrorHandler {
public:
    ApiErrorHandler() = delete;

    // The entry point of every repository's catch-all: any thrown value to a Failure.
    static Failure toFailure(std::exception_ptr error);
    // The same for an exception already caught by reference (its dynamic type decides).
    static Failure toFailure(const std::exception &error);

    // Any thrown value to an exception of the AppException family (never null).
    // The result is owned by the caller; its dynamic class is the translation.
    static std::unique_ptr<AppException> handleError(std::exception_ptr error);
    static std::unique_ptr<AppException> handleError(const std::exception &error);

    // The one message shown for a validation error: the first field error, humanised, or the
    // exception's message when there is no field error.
    static QString getErrorMessage(const ValidationException &exception);

    // A reply with an error status (or no reply at all) to an exception, by status code.
    static std::unique_ptr<AppException> _handleResponseError(const std::optional<HttpResponse> &response);

    // "validation.<rule>" to a sentence; any other text is returned unchanged.
    static QString _humaniseValidationRule(const QString &text);
};
