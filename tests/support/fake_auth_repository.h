#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

#include <QObject>
#include <QStringList>

#include <QCoroSignal>

#include <map>
#include <stdexcept>

// Holds an operation of FakeAuthRepository until the test opens it.
class AuthGate : public QObject {
    Q_OBJECT
public:
    bool isOpen = false;
    void open()
    {
        isOpen = true;
        emit opened();
    }
signals:
    void opened();
};

// (Answers are returned as copies: QCoro's return_value moves from a non-const lvalue, so
// "co_return member;" would empty the member.)
// An AuthRepository that answers what the test scripts, records its calls, can hold any
// operation at a gate and can throw instead of answering.
class FakeAuthRepository : public AuthRepository {
public:
    CustomerResult loginResult = CustomerResult::left(ServerFailure(QStringLiteral("unset")));
    CustomerResult registerResult = CustomerResult::left(ServerFailure(QStringLiteral("unset")));
    UnitResult logoutResult = UnitResult::right(Unit{});
    CustomerResult currentUserResult = CustomerResult::left(ServerFailure(QStringLiteral("unset")));
    BoolResult checkResult = BoolResult::right(false);

    // Operations ("login", "register", "logout", "getCurrentUser", "checkAuthStatus") that throw.
    QStringList throwing;
    // Operations held until their gate opens.
    std::map<QString, AuthGate *> gates;

    QStringList calls;
    QString lastEmail;
    QString lastPassword;
    RegisterParams lastRegister;

    QCoro::Task<CustomerResult> login(QString email, QString password) override
    {
        lastEmail = email;
        lastPassword = password;
        co_await pass(QStringLiteral("login"));
        co_return CustomerResult(loginResult);
    }
    QCoro::Task<CustomerResult> registerCustomer(RegisterParams params) override
    {
        lastRegister = params;
        co_await pass(QStringLiteral("register"));
        co_return CustomerResult(registerResult);
    }
    QCoro::Task<UnitResult> logout() override
    {
        co_await pass(QStringLiteral("logout"));
        co_return UnitResult(logoutResult);
    }
    QCoro::Task<CustomerResult> getCurrentUser() override
    {
        co_await pass(QStringLiteral("getCurrentUser"));
        co_return CustomerResult(currentUserResult);
    }
    QCoro::Task<BoolResult> checkAuthStatus() override
    {
        co_await pass(QStringLiteral("checkAuthStatus"));
        co_return BoolResult(checkResult);
    }

private:
    QCoro::Task<> pass(QString operation)
    {
        calls << operation;
        const auto gate = gates.find(operation);
        if (gate != gates.end() && !gate->second->isOpen)
            co_await qCoro(gate->second, &AuthGate::opened);
        if (throwing.contains(operation))
            throw std::logic_error("scripted fault");
    }
};
