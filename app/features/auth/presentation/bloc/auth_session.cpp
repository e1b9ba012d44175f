/*
 * Keeps one application-wide AuthBloc behind a QML singleton and exposes its current state as
 * plain values. The bloc is created lazily through the factory on first use. A failed creation is
 * remembered and not retried, and the getters then read AuthInitial. Right after creation a
 * CheckAuthStatusEvent is queued, and add sends it first if it is still pending, so the start-up
 * check always precedes the first action. The customer fields come from Authenticated or
 * RegistrationSuccess; the messages come from AuthError, EmailNotVerified or Unauthenticated.
 */
#include "features/auth/presentation/bloc/auth_session.h"

#include "core/di/injection.h"
#include "core/runtime/guarded_zone.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>

#include <string>

using nlohmann::ordered_json;

// Status is cast from the variant index, so its enumerators must follow AuthState's alternatives
// in the same order; the assertion checks the count only.
static_assert(std::variant_size_v<AuthState> == 7, "Status mirrors AuthState's alternatives");

namespace {

const AuthState &initialState()
{
    // A static fallback, so currentState can return a reference even when no bloc exists.
    static const AuthState initial = AuthInitial{};
    return initial;
}

QString text(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

QString messageText(const ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    // Non-string messages are written as compact JSON, and invalid UTF-8 is replaced instead of
    // throwing.
    return QString::fromStdString(value.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

} // namespace

AuthSession *AuthSession::instance()
{
    // Built once, on the first call, and parented to the application object; CppOwnership stops
    // the QML engine from deleting it after create hands it over.
    static AuthSession *self = [] {
        auto *session = new AuthSession([] { return getIt.get<AuthBloc>(); }, QCoreApplication::instance());
        QJSEngine::setObjectOwnership(session, QJSEngine::CppOwnership);
        return session;
    }();
    return self;
}

AuthSession *AuthSession::create(QQmlEngine *, QJSEngine *)
{
    return instance();
}

AuthSession::AuthSession(BlocFactory factory, QObject *parent) : QObject(parent), m_factory(std::move(factory)) {}

AuthSession::~AuthSession()
{
    if (m_bloc)
        m_bloc->close();
}

std::shared_ptr<AuthBloc> AuthSession::authBloc()
{
    // Returns the existing bloc, or null for good after a failed creation, without calling the
    // factory again.
    if (m_bloc || m_creationFailed)
        return m_bloc;
    try {
        m_bloc = m_factory();
    } catch (...) {
        m_creationFailed = true;
        guarded_zone::reportUnhandledException(std::current_exception());
        return nullptr;
    }
    if (!m_bloc) {
        m_creationFailed = true;
        return nullptr;
    }
    // Forwards every bloc state change as this object's own stateChanged signal.
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &AuthSession::stateChanged);
    // Sent on the next turn of the loop, so whoever looked the holder up still reads AuthInitial;
    // an action that comes first sends it before its own event.
    m_checkPending = true;
    QMetaObject::invokeMethod(this, &AuthSession::sendPendingCheck, Qt::QueuedConnection);
    return m_bloc;
}

void AuthSession::sendPendingCheck()
{
    // Reached both from the queued call and from add; whichever runs first clears the flag, so the
    // check is sent once.
    if (!m_checkPending || !m_bloc)
        return;
    m_checkPending = false;
    m_bloc->add(CheckAuthStatusEvent{});
}

void AuthSession::add(AuthEvent event)
{
    const auto bloc = authBloc();
    if (!bloc)
        return;
    // Sends the pending start-up check ahead of the action. For example, a sign-in pressed before
    // the queued call runs still follows the check, and its newer number makes the check drop its
    // outcome.
    sendPendingCheck();
    bloc->add(std::move(event));
}

const AuthState &AuthSession::currentState() const
{
    // const_cast is needed because the first read may create the bloc; this is the lazy-creation
    // path for every getter.
    const auto bloc = const_cast<AuthSession *>(this)->authBloc();
    return bloc ? bloc->state() : initialState();
}

AuthSession::Status AuthSession::status() const
{
    return static_cast<Status>(currentState().index());
}

const Customer *AuthSession::customer() const
{
    const AuthState &state = currentState();
    if (const auto *authenticated = std::get_if<::Authenticated>(&state))
        return &authenticated->customer;
    // RegistrationSuccess also exposes its customer, so the profile values are filled right after
    // registration.
    if (const auto *registered = std::get_if<::RegistrationSuccess>(&state))
        return &registered->customer;
    return nullptr;
}

qint64 AuthSession::customerId() const
{
    const Customer *c = customer();
    return c ? c->id : 0;
}

QString AuthSession::customerName() const
{
    const Customer *c = customer();
    return c ? c->name : QString();
}

QString AuthSession::customerEmail() const
{
    const Customer *c = customer();
    return c ? c->email : QString();
}

QString AuthSession::customerPhone() const
{
    const Customer *c = customer();
    return c ? text(c->phone) : QString();
}

QString AuthSession::customerCountry() const
{
    const Customer *c = customer();
    return c ? text(c->country) : QString();
}

QString AuthSession::customerAddress() const
{
    const Customer *c = customer();
    return c ? text(c->address) : QString();
}

QString AuthSession::customerCity() const
{
    const Customer *c = customer();
    return c ? text(c->city) : QString();
}

QString AuthSession::customerDateOfBirth() const
{
    const Customer *c = customer();
    return c ? text(c->dateOfBirth) : QString();
}

QString AuthSession::customerGender() const
{
    const Customer *c = customer();
    return c ? text(c->gender) : QString();
}

bool AuthSession::customerEmailVerified() const
{
    const Customer *c = customer();
    return c && c->emailVerified;
}

QString AuthSession::customerStatus() const
{
    const Customer *c = customer();
    return c ? c->status : QString();
}

QString AuthSession::errorMessage() const
{
    const AuthState &state = currentState();
    if (const auto *error = std::get_if<AuthError>(&state))
        return error->message;
    if (const auto *unverified = std::get_if<::EmailNotVerified>(&state))
        return unverified->message;
    if (const auto *signedOut = std::get_if<::Unauthenticated>(&state))
        return signedOut->message;
    return {};
}

QVariantList AuthSession::fieldErrors() const
{
    const auto *error = std::get_if<AuthError>(&currentState());
    return error ? toFieldErrorList(error->errors) : QVariantList();
}

bool AuthSession::isNetworkError() const
{
    const auto *error = std::get_if<AuthError>(&currentState());
    return error && error->isNetworkError;
}

QString AuthSession::unverifiedEmail() const
{
    const auto *unverified = std::get_if<::EmailNotVerified>(&currentState());
    return unverified ? unverified->email : QString();
}

void AuthSession::login(const QString &email, const QString &password)
{
    add(LoginEvent{email, password});
}

void AuthSession::registerCustomer(const QString &name, const QString &email, const QString &password,
                                   const QString &passwordConfirmation, const QString &phone, const QString &country,
                                   const QString &city, const QString &address, const QString &gender)
{
    // An empty gender string from QML becomes no gender at all.
    add(RegisterEvent{name, email, password, passwordConfirmation, phone, country, city, address,
                      gender.isEmpty() ? std::nullopt : std::optional<QString>(gender)});
}

void AuthSession::logout()
{
    add(LogoutEvent{});
}

QVariantList AuthSession::toFieldErrorList(const ordered_json &errors)
{
    QVariantList list;
    if (!errors.is_object())
        return list;
    // Each field becomes a {field, messages} entry, in the JSON's own order. An array value gives
    // one message per item and any other value gives one message, so {"email": "bad"} gives
    // messages ["bad"].
    for (const auto &[field, value] : errors.items()) {
        QStringList messages;
        if (value.is_array()) {
            for (const ordered_json &item : value)
                messages << messageText(item);
        } else {
            messages << messageText(value);
        }
        QVariantMap entry;
        entry.insert(QStringLiteral("field"), QString::fromStdString(field));
        entry.insert(QStringLiteral("messages"), messages);
        list << entry;
    }
    return list;
}
