#pragma once

#include "features/auth/presentation/bloc/auth_bloc.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QQmlEngine;
class QJSEngine;

// The application's one AuthBloc, as the screens see it. The holder is created at the first
// lookup (any property read or action, from QML or from C++ through authBloc()), not when the
// app starts; right after creation it is sent CheckAuthStatusEvent, handled on the next turn of
// the event loop, so whoever created it still reads the initial state. An action that creates it
// sends the check first, then its own event.
//
// stateChanged() fires once for every state the holder emits; the screens' listeners hang on it.
class AuthSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY stateChanged)

    // The customer of Authenticated or RegistrationSuccess; empty texts otherwise.
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY stateChanged)
    Q_PROPERTY(qint64 customerId READ customerId NOTIFY stateChanged)
    Q_PROPERTY(QString customerName READ customerName NOTIFY stateChanged)
    Q_PROPERTY(QString customerEmail READ customerEmail NOTIFY stateChanged)
    Q_PROPERTY(QString customerPhone READ customerPhone NOTIFY stateChanged)
    Q_PROPERTY(QString customerCountry READ customerCountry NOTIFY stateChanged)
    Q_PROPERTY(QString customerAddress READ customerAddress NOTIFY stateChanged)
    Q_PROPERTY(QString customerCity READ customerCity NOTIFY stateChanged)
    Q_PROPERTY(QString customerDateOfBirth READ customerDateOfBirth NOTIFY stateChanged)
    Q_PROPERTY(QString customerGender READ customerGender NOTIFY stateChanged)
    Q_PROPERTY(bool customerEmailVerified READ customerEmailVerified NOTIFY stateChanged)
    Q_PROPERTY(QString customerStatus READ customerStatus NOTIFY stateChanged)

    // The message of AuthError or of EmailNotVerified, or why the server ended the session
    // (Unauthenticated after a 401); empty otherwise.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // AuthError's field errors as [{field, messages}] in the server's order; empty otherwise.
    Q_PROPERTY(QVariantList fieldErrors READ fieldErrors NOTIFY stateChanged)
    Q_PROPERTY(bool networkError READ isNetworkError NOTIFY stateChanged)
    // The address of EmailNotVerified; empty otherwise.
    Q_PROPERTY(QString unverifiedEmail READ unverifiedEmail NOTIFY stateChanged)

public:
    // The holder's states, in the order of AuthState's alternatives.
    enum Status { Initial, Loading, Authenticated, Unauthenticated, Error, RegistrationSuccess, EmailNotVerified };
    Q_ENUM(Status)

    using BlocFactory = std::function<std::shared_ptr<AuthBloc>()>;

    // The process-wide instance, whose holder comes from getIt.
    static AuthSession *instance();
    static AuthSession *create(QQmlEngine *, QJSEngine *);

    // A session whose holder comes from the factory (tests).
    explicit AuthSession(BlocFactory factory, QObject *parent = nullptr);
    ~AuthSession() override;

    // The holder, created at the first call; null only when it could not be created.
    std::shared_ptr<AuthBloc> authBloc();
    // Whether the holder exists yet (does not create it).
    bool isCreated() const { return m_bloc != nullptr; }

    Status status() const;
    bool isBusy() const { return status() == Loading; }

    bool hasCustomer() const { return customer() != nullptr; }
    qint64 customerId() const;
    QString customerName() const;
    QString customerEmail() const;
    QString customerPhone() const;
    QString customerCountry() const;
    QString customerAddress() const;
    QString customerCity() const;
    QString customerDateOfBirth() const;
    QString customerGender() const;
    bool customerEmailVerified() const;
    QString customerStatus() const;

    QString errorMessage() const;
    QVariantList fieldErrors() const;
    bool isNetworkError() const;
    QString unverifiedEmail() const;

    // Sends LoginEvent.
    Q_INVOKABLE void login(const QString &email, const QString &password);
    // Sends RegisterEvent; an empty gender means none was chosen.
    Q_INVOKABLE void registerCustomer(const QString &name, const QString &email, const QString &password,
                                      const QString &passwordConfirmation, const QString &phone,
                                      const QString &country, const QString &city, const QString &address,
                                      const QString &gender);
    // Sends LogoutEvent.
    Q_INVOKABLE void logout();

    // Field errors as a list of {"field": name, "messages": [texts]}, in the map's order. A list
    // value gives its items (texts unchanged, anything else as compact JSON); a single value gives
    // one message.
    static QVariantList toFieldErrorList(const nlohmann::ordered_json &errors);

signals:
    void stateChanged();

private:
    void sendPendingCheck();
    // Sends the event to the holder (creating it), after the start-up check when that is pending.
    void add(AuthEvent event);

    // The holder's current state (AuthInitial before it exists); creates it.
    const AuthState &currentState() const;
    const Customer *customer() const;

    BlocFactory m_factory;
    mutable std::shared_ptr<AuthBloc> m_bloc;
    mutable bool m_creationFailed = false;
    bool m_checkPending = false;
};
