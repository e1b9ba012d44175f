#pragma once

#include "features/auth/presentation/bloc/auth_state.h"

#include <QObject>
#include <QQmlEngine>

#include <nlohmann/json.hpp>

// What the sign-in and registration screens do with each state of the session: which page they
// open or which dialog they show. The screens ask for the current state's reaction each time the
// session emits one.
class AuthReactions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum Reaction {
        None,
        OpenMainPage,          // sign-in: replace the page; registration: clear the stack
        ShowEmailNotVerified,  // sign-in only: the verification dialog with its resend button
        ShowRegistered,        // registration only: "Verify Your Email"
        ShowEmailExists,       // registration only: "Email Already Registered"
        ShowNetworkError,      // "Connection Error"
        ShowValidationError,   // "Validation Error" with the field errors
        ShowFailure            // "Login Failed" / "Registration Failed"
    };
    Q_ENUM(Reaction)

    using QObject::QObject;

    static Reaction forLogin(const AuthState &state);
    static Reaction forRegistration(const AuthState &state);
    // Whether the field errors say the e-mail address is already registered: an "email" entry whose
    // value is a list with at least one item whose text contains "unique", "taken" or "already".
    static bool isEmailTaken(const nlohmann::ordered_json &errors);

    // isEmailTaken on a JSON text (tests and tools); text that is not JSON is not taken.
    Q_INVOKABLE static bool isEmailTakenJson(const QString &errorsJson);

    // The reactions to the application session's current state.
    Q_INVOKABLE static int loginReaction();
    Q_INVOKABLE static int registrationReaction();
};
