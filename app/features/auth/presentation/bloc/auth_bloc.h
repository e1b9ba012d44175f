#pragma once

#include "core/bloc/bloc.h"
#include "core/errors/failures.h"
#include "features/auth/presentation/bloc/auth_event.h"
#include "features/auth/presentation/bloc/auth_state.h"

#include <cstdint>
#include <memory>

class LoginUseCase;
class RegisterUseCase;
class LogoutUseCase;
class GetCurrentUserUseCase;
class CheckAuthStatusUseCase;
class SessionEndNotice;

// The customer's session as a state machine. Every handler emits AuthLoading, then exactly one
// outcome. Handlers run concurrently; create the holder with std::make_shared so that a running
// handler keeps it alive.
//
// - A session check (CheckAuthStatusEvent, GetCurrentUserEvent) that finishes after a newer
//   event has started keeps its outcome to itself: it never overwrites a newer sign-in,
//   registration or sign-out.
// - A sign-out that ends after a newer event has started keeps its outcome to itself too; a
//   LogoutEvent that arrives while a sign-out is under way (and still the newest event) joins
//   it: no second sign-out starts, and the one under way reports for both.
// - A use case that throws instead of returning a failure ends in AuthError; a handler never
//   leaves the holder in AuthLoading.
// - SessionEndedEvent (the server refused the stored session and the HTTP client deleted it)
//   gives Unauthenticated with the refusal's words at once, with no request of its own, unless a
//   sign-in, registration or sign-out is under way: that one decides the session. A session
//   check still running keeps its outcome to itself.
class AuthBloc : public Bloc<AuthEvent, AuthState> {
public:
    AuthBloc(std::shared_ptr<LoginUseCase> loginUseCase, std::shared_ptr<RegisterUseCase> registerUseCase,
             std::shared_ptr<LogoutUseCase> logoutUseCase, std::shared_ptr<GetCurrentUserUseCase> getCurrentUserUseCase,
             std::shared_ptr<CheckAuthStatusUseCase> checkAuthStatusUseCase);

    // The error state for a failed sign-in or registration: the failure's message; the field
    // errors of a validation failure; the network flag for a network failure.
    static AuthError _mapFailureToAuthError(const Failure &failure);

    // Sends SessionEndedEvent for every session the notice announces as ended, until this
    // holder is closed or gone.
    void followSessionEnds(SessionEndNotice *notice);

private:
    QCoro::Task<> _onCheckAuthStatus(CheckAuthStatusEvent event);
    QCoro::Task<> _onLogin(LoginEvent event);
    QCoro::Task<> _onRegister(RegisterEvent event);
    QCoro::Task<> _onLogout(LogoutEvent event);
    QCoro::Task<> _onGetCurrentUser(GetCurrentUserEvent event);
    QCoro::Task<> _onSessionEnded(SessionEndedEvent event);

    // Counts a sign-in, registration or sign-out from its start to its end.
    struct AccountChange {
        explicit AccountChange(AuthBloc &bloc) : bloc(bloc) { ++bloc.m_accountChangesRunning; }
        ~AccountChange() { --bloc.m_accountChangesRunning; }
        AccountChange(const AccountChange &) = delete;
        AccountChange &operator=(const AccountChange &) = delete;
        AuthBloc &bloc;
    };

    // Starts a handler; returns its number.
    std::uint64_t begin() { return ++m_latestEvent; }
    // Whether no event has started since the handler with this number.
    bool isLatest(std::uint64_t number) const { return number == m_latestEvent; }

    std::shared_ptr<LoginUseCase> m_loginUseCase;
    std::shared_ptr<RegisterUseCase> m_registerUseCase;
    std::shared_ptr<LogoutUseCase> m_logoutUseCase;
    std::shared_ptr<GetCurrentUserUseCase> m_getCurrentUserUseCase;
    std::shared_ptr<CheckAuthStatusUseCase> m_checkAuthStatusUseCase;

    std::uint64_t m_latestEvent = 0;
    // The number of the sign-out under way; 0 when none is.
    std::uint64_t m_runningLogout = 0;
    // How many sign-ins, registrations and sign-outs are under way.
    int m_accountChangesRunning = 0;
};
