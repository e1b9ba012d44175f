#pragma once

#include <QObject>
#include <QQmlEngine>

// The settings page's four switches, as each opening of the page starts them: push notifications
// on, e-mail and SMS notifications and dark mode off. They change nothing outside the page.
class SettingsFlags : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pushNotifications MEMBER m_push NOTIFY changed)
    Q_PROPERTY(bool emailNotifications MEMBER m_email NOTIFY changed)
    Q_PROPERTY(bool smsNotifications MEMBER m_sms NOTIFY changed)
    Q_PROPERTY(bool darkMode MEMBER m_darkMode NOTIFY changed)

public:
    using QObject::QObject;

signals:
    void changed();

private:
    bool m_push = true;
    bool m_email = false;
    bool m_sms = false;
    bool m_darkMode = false;
};
