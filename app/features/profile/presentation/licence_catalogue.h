#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The components the app ships and their licence texts, as the build gathered them into the
// resources (":/licences/licences.json") from what it links and imports.
class LicenceCatalogue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // [{id, name, licence}], in the build's order.
    Q_INVOKABLE static QVariantList components();
    // The whole licence text of a component; empty for an unknown id.
    Q_INVOKABLE static QString text(const QString &id);
    // The text cut into its paragraphs (at empty lines), for a list that builds only what is shown.
    Q_INVOKABLE static QStringList paragraphs(const QString &id);
};
