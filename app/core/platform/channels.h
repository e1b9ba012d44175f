#pragma once

#include <QString>

#include <stdexcept>

#include "engine/method_channel.h"

// Names of the channels whose native halves the host registers.
namespace channels {
inline const QString kConnectivity = QStringLiteral("quillfen/connectivity");
inline const QString kSecureStorage = QStringLiteral("quillfen/secure_storage");
inline const QString kAppDirectories = QStringLiteral("quillfen/app_directories");
inline const QString kPreferences = QStringLiteral("quillfen/preferences");
inline const QString kUrlOpener = QStringLiteral("quillfen/url_opener");
} // namespace channels

// A platform error raised to the app code (keychain locked or absent, a store that cannot write, ...).
class PlatformException : public std::runtime_error {
public:
    explicit PlatformException(engine::PlatformError error);
    const engine::PlatformError &error() const { return m_error; }

private:
    engine::PlatformError m_error;
};
