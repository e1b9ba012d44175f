/*
 * A singleton that forwards screen changes to a QML shell object. It calls the shell's pushPage,
 * replacePage, clearAndPushPage and popPage by name, and relays the shell's depthChanged signal as
 * its own. Until setShell receives an object, navigation calls do nothing and return null. It also
 * maps page type names to resource URLs through the module's qmldir, and prints screen build
 * errors to stderr.
 */
#include "core/navigation/navigator.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <cstdio>

Navigator *Navigator::instance()
{
    static Navigator *self = [] {
        auto *n = new Navigator(QCoreApplication::instance());
        QJSEngine::setObjectOwnership(n, QJSEngine::CppOwnership);
        return n;
    }();
    return self;
}

void Navigator::setShell(QObject *shell)
{
    // Setting the same shell again emits nothing.
    if (m_shell == shell)
        return;
    // Drops the old shell's connection so that its depth changes are no longer relayed.
    if (m_shell)
        disconnect(m_shell, nullptr, this, nullptr);
    m_shell = shell;
    // The string-based form is used because the shell's signals are only known at run time.
    if (shell)
        connect(shell, SIGNAL(depthChanged()), this, SIGNAL(depthChanged()));
    emit shellChanged();
    emit depthChanged();
}

int Navigator::depth() const
{
    // A shell without a "depth" property reads as 0.
    return m_shell ? m_shell->property("depth").toInt() : 0;
}

QObject *Navigator::call(const char *method, const QUrl &page, const QVariantMap &properties)
{
    if (!m_shell)
        return nullptr;
    QVariant result;
    // The call is made by name with QVariant arguments, so the QML methods must take two untyped
    // parameters. If the call fails, the result stays invalid and null is returned.
    QMetaObject::invokeMethod(m_shell, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, page),
                              Q_ARG(QVariant, properties));
    return result.value<QObject *>();
}

QObject *Navigator::push(const QUrl &page, const QVariantMap &properties) { return call("pushPage", page, properties); }
QObject *Navigator::replace(const QUrl &page, const QVariantMap &properties) { return call("replacePage", page, properties); }
QObject *Navigator::clearAndPush(const QUrl &page, const QVariantMap &properties) { return call("clearAndPushPage", page, properties); }

void Navigator::pop()
{
    if (m_shell)
        QMetaObject::invokeMethod(m_shell, "popPage");
}

QUrl Navigator::page(const QString &typeName)
{
    // The module's qmldir maps each type name to its file ("LoginPage 1.0 features/.../LoginPage.qml").
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> map;
        QFile qmldir(QStringLiteral(":/qt/qml/Quillfen/qmldir"));
        if (qmldir.open(QIODevice::ReadOnly)) {
            while (!qmldir.atEnd()) {
                const QStringList parts = QString::fromUtf8(qmldir.readLine()).simplified().split(QLatin1Char(' '));
                if (parts.size() == 3 && parts[2].endsWith(QLatin1String(".qml")))
                    map.insert(parts[0], parts[2]);
            }
        }
        return map;
    }();
    // A name missing from the map falls back to the module root. For example, "LoginPage" gives
    // qrc:/qt/qml/Quillfen/LoginPage.qml.
    const QString file = files.value(typeName, typeName + QStringLiteral(".qml"));
    return QUrl(QStringLiteral("qrc:/qt/qml/Quillfen/") + file);
}

void Navigator::reportBuildError(const QString &errors)
{
    const QString dump = errors.trimmed();
    // Prints the whole dump, then its first line under the "QQmlError:" prefix. The flush makes
    // the output appear even if the process ends right after.
    std::fprintf(stderr, "%s\n", qPrintable(dump));
    std::fprintf(stderr, "QQmlError: %s\n", qPrintable(dump.section(QLatin1Char('\n'), 0, 0)));
    std::fflush(stderr);
}
