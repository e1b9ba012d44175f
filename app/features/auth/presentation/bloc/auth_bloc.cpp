/*
 * Implements AuthBloc's handlers as coroutines that can overlap. Each handler takes a number from
 * begin, emits AuthLoading, awaits one use case and keeps any exception in an exception_ptr.
 * Session checks and sign-outs test isLatest after each await and drop their outcome when a newer
 * handler has begun, while sign-ins and registrations always emit theirs. AccountChange counts the
 * account changes under way so that SessionEndedEvent is ignored during them, and m_runningLogout
 * lets a repeated sign-out press join the one under way.
 */
#include "features/auth/presentation/bloc/auth_bloc.h"

#include "core/network/api_error_handler.h"
#include "core/network/session_hooks.h"
#include "features/auth/domain/usecases/check_auth_status_usecase.h"
#include "features/auth/domain/usecases/get_current_user_usecase.h"
#include "features/auth/domain/usecases/login_usecase.h"
#include "features/auth/domain/usecases/logout_usecase.h"
#include "features/auth/domain/usecases/register_usecase.h"

#include <exception>
#include <optional>

namespace {

AuthError errorFromThrow(std::exception_ptr error)
{
    // ApiErrorHandler first turns the exception into a Failure, so a throw is shown exactly like
    // the same failure returned normally.
    return AuthBloc::_mapFailureToAuthError(ApiErrorHandler::toFailure(error));
}

} // namespace

AuthBloc::AuthBloc(std::shared_ptr<LoginUseCase> loginUseCase, std::shared_ptr<RegisterUseCase> registerUseCase,
                   std::shared_ptr<LogoutUseCase> logoutUseCase,
                   std::shared_ptr<GetCurrentUserUseCase> getCurrentUserUseCase,
                   std::shared_ptr<CheckAuthStatusUseCase> checkAuthStatusUseCase)
    : Bloc(AuthInitial{})
    , m_loginUseCase(std::move(loginUseCase))
    , m_registerUseCase(std::move(registerUseCase))
    , m_logoutUseCase(std::move(logoutUseCase))
    , m_getCurrentUserUseCase(std::move(getCurrentUserUseCase))
    , m_checkAuthStatusUseCase(std::move(checkAuthStatusUseCase))
{
    on<CheckAuthStatusEvent>([this](CheckAuthStatusEvent event) { return _onCheckAuthStatus(std::move(event)); });
    on<LoginEvent>([this](LoginEvent event) { return _onLogin(std::move(event)); });
    on<RegisterEvent>([this](RegisterEvent event) { return _onRegister(std::move(event)); });
    on<LogoutEvent>([this](LogoutEvent event) { return _onLogout(std::move(event)); });
    on<GetCurrentUserEvent>([this](GetCurrentUserEvent event) { return _onGetCurrentUser(std::move(event)); });
    on<SessionEndedEvent>([this](SessionEndedEvent event) { return _onSessionEnded(std::move(event)); });
}

void AuthBloc::followSessionEnds(SessionEndNotice *notice)
{
    if (!notice)
        return;
    // Handled at once, before the refused request's caller hears of it: a sign-in, registration
    // or sign-out still counts as under way while it waits for that same request.
    connect(notice, &SessionEndNotice::sessionEnded, this, [this](const QString &message) {
        if (!isClosed())
            add(SessionEndedEvent{message});
    });
}

AuthError AuthBloc::_mapFailureToAuthError(const Failure &failure)
{
    // Only validation keeps the field errors and only network sets the flag; every other kind,
    // including emailNotVerified, falls through to a plain message with null errors.
    switch (failure.kind) {
    case FailureKind::validation:
        return AuthError{failure.message, failure.errors, false};
    case FailureKind::network:
        return AuthError{failure.message, nullptr, true};
    case FailureKind::server:
    case FailureKind::notFound:
    case FailureKind::unauthorized:
    case FailureKind::emailNotVerified:
        break;
    }
    return AuthError{failure.message, nullptr, false};
}

QCoro::Task<> AuthBloc::_onCheckAuthStatus(CheckAuthStatusEvent)
{
    const std::uint64_t number = begin();
    emitState(AuthLoading{});

    // (A use case is awaited inside try and its result kept: a co_await cannot sit in a handler.)
    std::optional<BoolResult> check;
    std::exception_ptr error;
    try {
        check = co_await m_checkAuthStatusUseCase->call();
    } catch (...) {
        error = std::current_exception();
    }
    // A sign-in, registration or sign-out started meanwhile: its outcome is the one that counts.
    if (!isLatest(number))
        co_return;
    if (error) {
        emitState(errorFromThrow(error));
        co_return;
    }
    // A failed check is treated like a missing token: the customer is shown as signed out, not
    // given an error.
    if (check->isLeft() || !check->rightValue()) {
        emitState(Unauthenticated{});
        co_return;
    }

    std::optional<CustomerResult> user;
    try {
        user = co_await m_getCurrentUserUseCase->call();
    } catch (...) {
        error = std::current_exception();
    }
    // Tested again because a second await has passed. For example, the check is number 3 and a
    // sign-in takes number 4 during getCurrentUser, so 3 is no longer latest and its customer is
    // never emitted over the sign-in's outcome.
    if (!isLatest(number))
        co_return;
    if (error)
        emitState(errorFromThrow(error));
    else if (user->isLeft())
        emitState(Unauthenticated{});
    else
        emitState(Authenticated{user->rightValue()});
}

QCoro::Task<> AuthBloc::_onLogin(LoginEvent event)
{
    // Lives for the whole coroutine, so a SessionEndedEvent caused by this sign-in's own refused
    // request is ignored. Its destructor lowers the count again at whichever co_return ends the
    // handler.
    const AccountChange change(*this);
    begin();
    emitState(AuthLoading{});

    std::optional<CustomerResult> outcome;
    std::exception_ptr error;
    try {
        outcome = co_await m_loginUseCase->call(event.email, event.password);
    } catch (...) {
        error = std::current_exception();
    }
    // There is no isLatest test here: a sign-in emits its outcome even when another event started
    // meanwhile.
    if (error) {
        emitState(errorFromThrow(error));
        co_return;
    }
    const CustomerResult &result = *outcome;
    if (result.isRight()) {
        emitState(Authenticated{result.rightValue()});
        co_return;
    }
    const Failure &failure = result.leftValue();
    if (failure.is<EmailNotVerifiedFailure>())
        emitState(EmailNotVerified{failure.email.value_or(event.email), failure.message});
    else
        emitState(_mapFailureToAuthError(failure));
}

QCoro::Task<> AuthBloc::_onRegister(RegisterEvent event)
{
    const AccountChange change(*this);
    begin();
    emitState(AuthLoading{});

    // The event's fields are copied in order into the aggregate, so RegisterParams and
    // RegisterEvent must keep the same field order.
    RegisterParams params{event.name,  event.email, event.password, event.passwordConfirmation, event.phone,
                          event.country, event.city, event.address, event.gender};
    std::optional<CustomerResult> outcome;
    std::exception_ptr error;
    try {
        outcome = co_await m_registerUseCase->call(std::move(params));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        emitState(errorFromThrow(error));
        co_return;
    }
    const CustomerResult &result = *outcome;
    if (result.isRight())
        emitState(RegistrationSuccess{result.rightValue()});
    else
        emitState(_mapFailureToAuthError(result.leftValue()));
}

QCoro::Task<> AuthBloc::_onLogout(LogoutEvent)
{
    // A sign-out is already under way and nothing has started since: this press joins it.
    if (m_runningLogout != 0 && isLatest(m_runningLogout)) {
        // The joining press emits AuthLoading again but no outcome of its own; the sign-out under
        // way emits the single outcome for both.
        emitState(AuthLoading{});
        co_return;
    }
    const AccountChange change(*this);
    const std::uint64_t number = begin();
    // Set before the await, so a second LogoutEvent arriving while the request runs finds it and
    // joins.
    m_runningLogout = number;
    emitState(AuthLoading{});

    std::optional<UnitResult> outcome;
    std::exception_ptr error;
    try {
        outcome = co_await m_logoutUseCase->call();
    } catch (...) {
        error = std::current_exception();
    }
    // Cleared only while it still holds this sign-out's number; a newer sign-out may have replaced
    // it meanwhile.
    if (m_runningLogout == number)
        m_runningLogout = 0;
    // A sign-in, registration or session check started meanwhile: its outcome is the one that counts.
    if (!isLatest(number))
        co_return;
    if (error) {
        emitState(errorFromThrow(error));
        co_return;
    }
    // Success signs the customer out. A returned failure becomes a plain AuthError with null field
    // errors and no network flag, without mapping by kind.
    if (outcome->isRight())
        emitState(Unauthenticated{});
    else
        emitState(AuthError{outcome->leftValue().message, nullptr, false});
}

QCoro::Task<> AuthBloc::_onGetCurrentUser(GetCurrentUserEvent)
{
    const std::uint64_t number = begin();
    emitState(AuthLoading{});

    std::optional<CustomerResult> outcome;
    std::exception_ptr error;
    try {
        outcome = co_await m_getCurrentUserUseCase->call();
    } catch (...) {
        error = std::current_exception();
    }
    if (!isLatest(number))
        co_return;
    if (error)
        emitState(errorFromThrow(error));
    else if (outcome->isLeft())
        emitState(Unauthenticated{});
    else
        emitState(Authenticated{outcome->rightValue()});
}

QCoro::Task<> AuthBloc::_onSessionEnded(SessionEndedEvent event)
{
    // A sign-in, registration or sign-out under way decides the session; its own request may be
    // the refused one.
    if (m_accountChangesRunning > 0)
        co_return;
    // A session check still running keeps its outcome to itself.
    begin();
    // Calling begin before this emit raises m_latestEvent, so a session check still awaiting its
    // use case fails isLatest and cannot later overwrite this Unauthenticated.
    emitState(Unauthenticated{std::move(event.message)});
}
