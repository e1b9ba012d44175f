#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

// Screen changes: push, replace, clear the stack. Every change is explicit; there are no named
// routes. A screen whose construction fails is replaced by the error screen.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject *shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    static Navigator *instance();
    static Navigator *create(QQmlEngine *, QJSEngine *) { return instance(); }

    QObject *shell() const { return m_shell; }
    void setShell(QObject *shell);
    int depth() const;

    // Each returns the new screen's item, or null when the stack is not there.
    Q_INVOKABLE QObject *push(const QUrl &page, const QVariantMap &properties = {});
    Q_INVOKABLE QObject *replace(const QUrl &page, const QVariantMap &properties = {});
    // Removes every screen, then shows this one.
    Q_INVOKABLE QObject *clearAndPush(const QUrl &page, const QVariantMap &properties = {});
    Q_INVOKABLE void pop();

    // Reports a screen that could not be built, as the toolkit's error hook does.
    Q_INVOKABLE static void reportBuildError(const QString &errors);

    // A page of the app by its type name, e.g. "LoginPage".
    Q_INVOKABLE static QUrl page(const QString &typeName);

signals:
    void shellChanged();
    void depthChanged();

private:
    explicit Navigator(QObject *parent) : QObject(parent) {}
    QObject *call(const char *method, const QUrl &page, const QVariantMap &properties);
    QPointer<QObject> m_shell;
};
