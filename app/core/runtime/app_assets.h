#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

// Where the App's bundled assets (translations, images, fonts) are.
class AppAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static AppAssets *instance();
    static AppAssets *create(QQmlEngine *, QJSEngine *) { return instance(); }

    void setRoot(const QString &root) { m_root = root; }
    const QString &root() const { return m_root; }

    // A file URL for a path relative to the bundle, e.g. "assets/images/logo.png".
    Q_INVOKABLE QUrl url(const QString &relativePath) const;
    QString path(const QString &relativePath) const;

private:
    explicit AppAssets(QObject *parent) : QObject(parent) {}
    QString m_root;
};
