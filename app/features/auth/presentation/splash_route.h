#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// Where the splash page goes after its wait: "OnboardingPage" until the onboarding was completed,
// else "MainPage" when the session is already signed in, else "LoginPage". Reading the session
// creates it (and starts its check) when it does not exist yet.
class SplashRoute : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString target();
};
