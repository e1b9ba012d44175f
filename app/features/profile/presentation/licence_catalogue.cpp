#include "features/profile/presentation/licence_catalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVariantMap>

namespace {

const QString kRoot = QStringLiteral(":/licences/");

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool isId(const QString &id)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9-]+$"));
    return pattern.match(id).hasMatch();
}

} // namespace

QVariantList LicenceCatalogue::components()
{
    static const QVariantList list = [] {
        QVariantList rows;
        const QJsonDocument index = QJsonDocument::fromJson(readText(kRoot + QStringLiteral("index.json")).toUtf8());
        for (const QJsonValue &entry : index.array()) {
            const QJsonObject row = entry.toObject();
            rows.append(QVariantMap{{QStringLiteral("id"), row.value(QStringLiteral("id")).toString()},
                                    {QStringLiteral("name"), row.value(QStringLiteral("name")).toString()},
                                    {QStringLiteral("licence"), row.value(QStringLiteral("licence")).toString()}});
        }
        return rows;
    }();
    return list;
}

QString LicenceCatalogue::text(const QString &id)
{
    return isId(id) ? readText(kRoot + id + QStringLiteral(".txt")) : QString();
}

QStringList LicenceCatalogue::paragraphs(const QString &id)
{
    static const QRegularExpression emptyLines(QStringLiteral("\\n[ \\t]*\\n(?:[ \\t]*\\n)*"));
    QString all = text(id);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList paragraphs;
    for (QString paragraph : all.split(emptyLines, Qt::SkipEmptyParts)) {
        // The indentation of the first line stays (it is part of the layout); line ends go.
        while (paragraph.startsWith(QLatin1Char('\n')))
            paragraph.remove(0, 1);
        qsizetype end = paragraph.size();
        while (end > 0 && paragraph.at(end - 1).isSpace())
            --end;
        paragraph.truncate(end);
        if (!paragraph.trimmed().isEmpty())
            paragraphs.append(paragraph);
    }
    return paragraphs;
}
