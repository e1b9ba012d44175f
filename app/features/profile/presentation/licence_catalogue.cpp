/*
 * Reads the bundled licence list from a resource once and serves it to QML. components lists each
 * entry without its text, text looks up an id, and paragraphs splits that text at blank lines. The
 * list is cached in a function-local static, so the file is read on first use only.
 */
#include "features/profile/presentation/licence_catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QVariantMap>

namespace {

struct Component {
    QString id;
    QString name;
    QString licence;
    QString text;
};

// The list the build wrote: [{id, name, licence, text}], read once.
const QList<Component> &catalogue()
{
    static const QList<Component> list = [] {
        QList<Component> rows;
        QFile file(QStringLiteral(":/licences/licences.json"));
        // A missing resource leaves an empty list that stays cached for the whole run, as do
        // unparseable JSON and a top level that is not an array.
        if (!file.open(QIODevice::ReadOnly))
            return rows;
        const QJsonDocument index = QJsonDocument::fromJson(file.readAll());
        for (const QJsonValue &entry : index.array()) {
            const QJsonObject row = entry.toObject();
            // Absent or non-string fields become empty strings.
            rows.append({row.value(QStringLiteral("id")).toString(), row.value(QStringLiteral("name")).toString(),
                         row.value(QStringLiteral("licence")).toString(), row.value(QStringLiteral("text")).toString()});
        }
        return rows;
    }();
    return list;
}

} // namespace

QVariantList LicenceCatalogue::components()
{
    QVariantList rows;
    for (const Component &component : catalogue())
        rows.append(QVariantMap{{QStringLiteral("id"), component.id},
                                {QStringLiteral("name"), component.name},
                                {QStringLiteral("licence"), component.licence}});
    return rows;
}

QString LicenceCatalogue::text(const QString &id)
{
    for (const Component &component : catalogue()) {
        // The first match wins on a duplicate id; an unknown id returns an empty string.
        if (component.id == id)
            return component.text;
    }
    return {};
}

QStringList LicenceCatalogue::paragraphs(const QString &id)
{
    // Matches a newline, a line of only blanks or tabs, then any further such lines, so two or
    // more blank lines still make one break.
    static const QRegularExpression emptyLines(QStringLiteral("\\n[ \\t]*\\n(?:[ \\t]*\\n)*"));
    QString all = text(id);
    // Windows line ends are normalised first; otherwise the "\r" would sit in the blank lines and
    // stop the pattern from matching.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList paragraphs;
    for (QString paragraph : all.split(emptyLines, Qt::SkipEmptyParts)) {
        // The indentation of the first line stays (it is part of the layout); line ends go.
        while (paragraph.startsWith(QLatin1Char('\n')))
            paragraph.remove(0, 1);
        qsizetype end = paragraph.size();
        // Trailing spaces and line ends are cut while leading spaces stay; a part of only blanks
        // is then dropped.
        while (end > 0 && paragraph.at(end - 1).isSpace())
            --end;
        paragraph.truncate(end);
        if (!paragraph.trimmed().isEmpty())
            paragraphs.append(paragraph);
    }
    return paragraphs;
}
