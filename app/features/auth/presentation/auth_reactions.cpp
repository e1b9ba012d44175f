/*
 * Maps each AuthState alternative to one Reaction for the sign-in and registration screens. The
 * static forLogin and forRegistration hold the rules. The QML-callable loginReaction and
 * registrationReaction apply them to the state of the bloc held by AuthSession, and answer None
 * when that bloc could not be created. Errors are split into network, field-validation and plain
 * failure; registration also picks out an e-mail address that is already registered.
 */
#include "features/auth/presentation/auth_reactions.h"

#include "features/auth/presentation/bloc/auth_session.h"

#include <string>

namespace {

bool hasFieldErrors(const AuthError &error)
{
    // Errors count unless they are null or an empty object: {} gives false, {"email": [...]} gives
    // true, and a non-empty array or a string also gives true.
    return !error.errors.is_null() && !(error.errors.is_object() && error.errors.empty());
}

const AuthState *sessionState()
{
    const auto bloc = AuthSession::instance()->authBloc();
    return bloc ? &bloc->state() : nullptr;
}

} // namespace

AuthReactions::Reaction AuthReactions::forLogin(const AuthState &state)
{
    if (std::holds_alternative<Authenticated>(state))
        return OpenMainPage;
    if (std::holds_alternative<EmailNotVerified>(state))
        return ShowEmailNotVerified;
    if (const auto *error = std::get_if<AuthError>(&state)) {
        // The network flag is tested before the field errors, so a network error always shows the
        // connection dialog.
        if (error->isNetworkError)
            return ShowNetworkError;
        return hasFieldErrors(*error) ? ShowValidationError : ShowFailure;
    }
    return None;
}

AuthReactions::Reaction AuthReactions::forRegistration(const AuthState &state)
{
    if (std::holds_alternative<RegistrationSuccess>(state))
        return ShowRegistered;
    if (std::holds_alternative<Authenticated>(state))
        return OpenMainPage;
    if (const auto *error = std::get_if<AuthError>(&state)) {
        if (error->isNetworkError)
            return ShowNetworkError;
        if (!hasFieldErrors(*error))
            return ShowFailure;
        return isEmailTaken(error->errors) ? ShowEmailExists : ShowValidationError;
    }
    return None;
}

bool AuthReactions::isEmailTaken(const nlohmann::ordered_json &errors)
{
    if (!errors.is_object())
        return false;
    const auto it = errors.find("email");
    if (it == errors.end() || !it->is_array())
        return false;
    for (const auto &item : *it) {
        // A non-string item is matched on its JSON text, so a nested object containing one of the
        // words also counts.
        const std::string text = item.is_string() ? item.get<std::string>() : item.dump();
        if (text.find("unique") != std::string::npos || text.find("taken") != std::string::npos
            || text.find("already") != std::string::npos)
            return true;
    }
    return false;
}

int AuthReactions::loginReaction()
{
    const AuthState *state = sessionState();
    return state ? forLogin(*state) : None;
}

int AuthReactions::registrationReaction()
{
    const AuthState *state = sessionState();
    return state ? forRegistration(*state) : None;
}

bool AuthReactions::isEmailTakenJson(const QString &errorsJson)
{
    const nlohmann::ordered_json errors =
        nlohmann::ordered_json::parse(errorsJson.toStdString(), nullptr, /*allow_exceptions=*/false);
    return !errors.is_discarded() && isEmailTaken(errors);
}
