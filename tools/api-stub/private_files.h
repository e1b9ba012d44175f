#pragma once

// The downloadable files of the seed's private tour content (a PDF of ride notes, GPX tracks),
// made on request from fixed data, so that every download is a real file of its type.

#include <QByteArray>
#include <QString>

#include <optional>

namespace apistub {

struct PrivateFile
{
    QByteArray bytes;
    QByteArray contentType;
};

// The file served as /api/v1/media/private/<name>, or nothing for an unknown name.
std::optional<PrivateFile> privateFile(const QString &name);

} // namespace apistub
