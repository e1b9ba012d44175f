#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <QQuickItem>

// What kind of problem an error dialog reports; selects its icon and colour.
namespace ErrorSeverity {
Q_NAMESPACE
QML_ELEMENT
enum Value { Info, Warning, Error, Network, Validation };
Q_ENUM_NS(Value)

// "ErrorSeverity.info", "ErrorSeverity.warning", ...
QString toString(Value severity);
// The Material icon name ("info_outline", "warning_amber", "error_outline", "wifi_off", "edit_note").
QString iconName(Value severity);
QColor color(Value severity);
} // namespace ErrorSeverity

// The one modal dialog that reports an error: a severity badge, a title, a message, an optional
// panel of field errors (in the server's order) and "OK". Each call builds a fresh dialog above the
// screen of `context`; "OK", a tap outside and Escape close it.
class AppErrorDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The dialog opened last, while it is open (tests and screenshots look at it).
    Q_PROPERTY(QObject *current READ current NOTIFY currentChanged)

public:
    static AppErrorDialog *instance();
    static AppErrorDialog *create(QQmlEngine *, QJSEngine *) { return instance(); }

    // details: field errors as [{field, messages}] in the server's order; empty for none.
    Q_INVOKABLE QObject *show(QQuickItem *context, const QString &title, const QString &message, int severity,
                              const QVariantList &details = {});
    Q_INVOKABLE QObject *showServer(QQuickItem *context, const QString &message);
    Q_INVOKABLE QObject *showNetwork(QQuickItem *context, const QString &message);
    Q_INVOKABLE QObject *showValidation(QQuickItem *context, const QString &message, const QVariantList &fieldErrors);

    // The rows of the details panel: [{label, message}], one per message, fields in the given order.
    Q_INVOKABLE static QVariantList detailRows(const QVariantList &details);
    // One row as styled text: the label in bold, then the message; both escaped, since they come
    // from the server.
    Q_INVOKABLE static QString detailRowText(const QString &label, const QString &message);
    // "password_confirmation" -> "Password Confirmation"; empty words stay empty.
    Q_INVOKABLE static QString humaniseField(const QString &field);
    // A message as shown: "validation.<code>" becomes the code's text ("Invalid value." for an unknown
    // code); any other text is shown unchanged.
    Q_INVOKABLE static QString itemMessage(const QString &item);
    Q_INVOKABLE static QString severityIcon(int severity);
    Q_INVOKABLE static QColor severityColor(int severity);

    QObject *current() const { return m_current; }

signals:
    void currentChanged();

private:
    explicit AppErrorDialog(QObject *parent) : QObject(parent) {}
    QPointer<QObject> m_current;
};
