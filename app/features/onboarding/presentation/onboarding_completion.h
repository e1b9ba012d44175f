#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <QCoroTask>

#include "core/platform/preference_keys.h"

// Stores that the onboarding sequence was completed ("onboarding_completed" = true), then says so.
class OnboardingCompletion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    static inline const QString kPreferenceKey = preference_keys::kOnboardingCompleted;

    explicit OnboardingCompletion(QObject *parent = nullptr) : QObject(parent) {}
    bool isRunning() const { return m_running; }

    // Ignored while a completion is running (a second tap opens nothing more).
    Q_INVOKABLE void complete();

signals:
    void runningChanged();
    // After the preference was written (whether or not the platform kept it); only while this
    // object exists.
    void completed();

private:
    static QCoro::Task<> run(QPointer<OnboardingCompletion> self);
    bool m_running = false;
};
