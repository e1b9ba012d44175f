#pragma once

#include "stub_store.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

namespace ui_test {

// Writes the sample catalogue and 80 more editions of its tours ("Gavia Pass Classic Edition 2"),
// numbered from `firstId`, each with a picture of its own, into `folder` for the stand-in to
// serve. Returns the file's path (empty when it could not be written) and, in `total`, how many
// tours it holds.
inline QString writeLargerCatalogue(const QString &folder, int firstId, int *total = nullptr)
{
    using Json = nlohmann::ordered_json;
    Json doc = Json::parse(apistub::StubStore::seedText().toStdString());
    const Json samples = doc["tours"];
    for (int i = 0; i < 80; ++i) {
        Json tour = samples[std::size_t(i) % samples.size()];
        const int id = firstId + i;
        tour["id"] = id;
        tour["title"] = tour["title"].get<std::string>() + " Edition " + std::to_string(i / 40 + 1);
        tour["slug"] = "edition-" + std::to_string(id);
        tour["featured_image"] = "/media/tours/" + std::to_string(id) + ".png";
        doc["tours"].push_back(std::move(tour));
    }
    if (total)
        *total = int(doc["tours"].size());
    const QString path = folder + QStringLiteral("/catalogue.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(doc.dump())) < 0)
        return {};
    return path;
}

} // namespace ui_test
