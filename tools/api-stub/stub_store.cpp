#include "stub_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace apistub {

namespace {

// Lowercase hex of the digest, 64 characters; used for both password hashes and token hashes.
QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Copies with an explicit length so zero bytes inside the array survive into the JSON string.
std::string toStd(const QByteArray &bytes)
{
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// The hash is over the raw salt bytes, but the document stores the salt as hex, so checkPassword
// must decode it before calling this.
QByteArray passwordHash(const QByteArray &salt, const QString &password)
{
    return sha256Hex(salt + password.toUtf8());
}

// bounded(256) gives 0 to 255, so each byte can take any value.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    auto *generator = QRandomGenerator::system();
    for (char &byte : bytes)
        byte = char(generator->bounded(256));
    return bytes;
}

} // namespace

// Starts with no data file, so save() does nothing until setDataFile is called.
StubStore::StubStore() : m_data(loadSeed()) {}

QString StubStore::seedText()
{
    // A missing resource aborts through qFatal instead of returning an empty document.
    QFile file(QStringLiteral(":/api-stub/seed/seed.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("api-stub: the seed resource is missing");
    return QString::fromUtf8(file.readAll());
}

Json StubStore::loadSeed()
{
    // With exceptions off, bad JSON comes back as a discarded value, which looksValid rejects
    // because it is not an object.
    Json seed = Json::parse(seedText().toStdString(), nullptr, false);
    if (!looksValid(seed))
        qFatal("api-stub: the seed resource is not a valid data document");
    return seed;
}

// Checks only structure: a top-level object whose "customers" and "tokens" arrays hold members of
// the types the code below reads with get<>() unchecked. A customer whose id is the text "3" fails
// the whole document.
bool StubStore::looksValid(const Json &doc)
{
    if (!doc.is_object())
        return false;
    const auto customers = doc.find("customers");
    const auto tokens = doc.find("tokens");
    if (customers == doc.end() || !customers->is_array() || tokens == doc.end()
        || !tokens->is_array())
        return false;
    for (const Json &customer : *customers) {
        if (!customer.is_object() || !customer.contains("id")
            || !customer["id"].is_number_integer() || !customer.contains("email")
            || !customer["email"].is_string() || !customer.contains("password_salt")
            || !customer["password_salt"].is_string() || !customer.contains("password_hash")
            || !customer["password_hash"].is_string())
            return false;
    }
    for (const Json &token : *tokens) {
        if (!token.is_object() || !token.contains("hash") || !token["hash"].is_string()
            || !token.contains("customer_id") || !token["customer_id"].is_number_integer()
            || !token.contains("issued_at") || !token["issued_at"].is_number_integer())
            return false;
    }
    // Every other collection must at least be a list of objects.
    for (const auto &[key, value] : doc.items()) {
        // Top-level members that are not arrays pass unchecked; an array holding even one bare
        // number fails the document.
        if (value.is_array()) {
            for (const Json &element : value) {
                if (!element.is_object())
                    return false;
            }
        }
    }
    return true;
}

void StubStore::setDataFile(const QString &path)
{
    // The path is set before loading, so every save() below writes to the new file.
    m_path = path;
    QFile file(path);
    // A new path gets the seed written to it; save() also creates missing parent directories.
    if (!file.exists()) {
        m_data = loadSeed();
        save();
        return;
    }
    QString problem;
    Json doc;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        doc = Json::parse(file.readAll().toStdString(), nullptr, false);
        if (doc.is_discarded())
            problem = QStringLiteral("not JSON");
        else if (!looksValid(doc))
            problem = QStringLiteral("unexpected content");
    }
    file.close();
    if (!problem.isEmpty()) {
        // An earlier .corrupt file is removed first because QFile::rename does not overwrite an
        // existing target.
        const QString aside = path + QStringLiteral(".corrupt");
        QFile::remove(aside);
        QFile::rename(path, aside);
        qWarning().noquote() << QStringLiteral(
                                    "api-stub: data file %1 is unreadable (%2); starting from the "
                                    "seed, the old file is kept as %3")
                                    .arg(QDir::toNativeSeparators(path), problem,
                                         QDir::toNativeSeparators(aside));
        // The seed is saved under the original path, which the rename has just freed.
        m_data = loadSeed();
        save();
        return;
    }
    // Collections that the seed has and the file lacks (added since the file was written)
    // come from the seed.
    const Json seed = loadSeed();
    // Only missing top-level keys are added; collections the file already has are kept as they
    // are. The merged document is not saved here and reaches disk at the next save().
    for (const auto &[key, value] : seed.items()) {
        if (!doc.contains(key))
            doc[key] = value;
    }
    m_data = std::move(doc);
}

bool StubStore::save()
{
    // Returns true without writing when there is no data file, so the result does not show whether
    // anything was written.
    if (m_path.isEmpty())
        return true;
    // The mkpath result is not checked; a failure surfaces when open() fails below.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves the previous file in place.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "api-stub: cannot write the data file:" << file.errorString();
        return false;
    }
    const std::string text = m_data.dump(2) + "\n";
    file.write(text.data(), qint64(text.size()));
    if (!file.commit()) {
        qWarning().noquote() << "api-stub: cannot write the data file:" << file.errorString();
        return false;
    }
    return true;
}

void StubStore::resetToSeed()
{
    m_data = loadSeed();
    save();
}

// Scans ids instead of counting elements: ids 1, 2 and 7 give 8, and a missing or non-array
// collection gives 1. Elements without an integer id are ignored, and removing the highest element
// lets its id be handed out again.
qint64 StubStore::nextId(const char *collection) const
{
    qint64 largest = 0;
    const auto it = m_data.find(collection);
    if (it != m_data.end() && it->is_array()) {
        for (const Json &element : *it) {
            const auto id = element.find("id");
            if (id != element.end() && id->is_number_integer())
                largest = std::max(largest, id->get<qint64>());
        }
    }
    return largest + 1;
}

// Linear search returning the first element whose integer id matches; a text id such as "5" never
// matches.
Json *StubStore::findById(const char *collection, qint64 id)
{
    const auto it = m_data.find(collection);
    if (it == m_data.end() || !it->is_array())
        return nullptr;
    for (Json &element : *it) {
        const auto value = element.find("id");
        if (value != element.end() && value->is_number_integer() && value->get<qint64>() == id)
            return &element;
    }
    return nullptr;
}

Json *StubStore::findCustomerByEmail(const QString &email)
{
    const QString wanted = email.trimmed();
    for (Json &customer : m_data["customers"]) {
        if (QString::fromStdString(customer["email"].get<std::string>())
                .compare(wanted, Qt::CaseInsensitive)
            == 0)
            return &customer;
    }
    return nullptr;
}

void StubStore::setPassword(Json &customer, const QString &password)
{
    // Each call draws a fresh 16-byte salt, stored as 32 hex characters, so setting the same
    // password twice gives different hashes. The store is not saved here.
    const QByteArray salt = randomBytes(16);
    customer["password_salt"] = toStd(salt.toHex());
    customer["password_hash"] = toStd(passwordHash(salt, password));
}

bool StubStore::checkPassword(const Json &customer, const QString &password)
{
    const QByteArray salt =
        QByteArray::fromHex(QByteArray::fromStdString(customer["password_salt"].get<std::string>()));
    const QByteArray expected = QByteArray::fromStdString(customer["password_hash"].get<std::string>());
    const QByteArray actual = passwordHash(salt, password);
    // Compare without an early exit.
    if (expected.size() != actual.size())
        return false;
    // Each differing byte sets bits that are OR-ed into difference, and the loop always runs the
    // full length, so the time taken does not depend on where the first difference lies.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return difference == 0;
}

Json StubStore::publicCustomer(const Json &customer)
{
    // Absent members come out as null instead of being left out, so the result always has all
    // eleven keys in the order of keys (ordered_json keeps insertion order).
    Json out = Json::object();
    static const char *const keys[] = {"id",   "name",    "email",         "phone",
                                       "country", "address", "city", "date_of_birth",
                                       "gender", "email_verified", "status"};
    for (const char *key : keys) {
        const auto it = customer.find(key);
        out[key] = it == customer.end() ? Json(nullptr) : *it;
    }
    // When absent or of another type, email_verified becomes false and status becomes "pending".
    if (!out["email_verified"].is_boolean())
        out["email_verified"] = false;
    if (!out["status"].is_string())
        out["status"] = "pending";
    return out;
}

QString StubStore::issueToken(qint64 customerId)
{
    // sizeof(alphabet) - 1 leaves out the terminating zero, so bounded picks among the 62 letters
    // and digits. The plain 48-character token is returned once; only its hash and issue time in
    // milliseconds go into the document.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    auto *generator = QRandomGenerator::system();
    QByteArray token(48, Qt::Uninitialized);
    for (char &c : token)
        c = alphabet[generator->bounded(int(sizeof(alphabet) - 1))];
    Json record = Json::object();
    record["hash"] = toStd(sha256Hex(token));
    record["customer_id"] = customerId;
    record["issued_at"] = QDateTime::currentMSecsSinceEpoch();
    m_data["tokens"].push_back(std::move(record));
    save();
    return QString::fromLatin1(token);
}

std::optional<qint64> StubStore::customerForToken(const QString &token,
                                                  std::chrono::seconds lifetime) const
{
    // An empty token is rejected before hashing.
    if (token.isEmpty())
        return std::nullopt;
    const std::string hash = toStd(sha256Hex(token.toUtf8()));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const Json &record : m_data["tokens"]) {
        if (record["hash"].get<std::string>() != hash)
            continue;
        const qint64 issued = record["issued_at"].get<qint64>();
        // The first record with the hash decides. With a lifetime of 3600 s, a token issued
        // exactly 3 600 000 ms ago is already expired because the test is >=.
        if (now - issued >= qint64(lifetime.count()) * 1000)
            return std::nullopt;
        return record["customer_id"].get<qint64>();
    }
    return std::nullopt;
}

bool StubStore::revokeToken(const QString &token)
{
    // Removes only the first record with this hash, then saves. An unknown token returns false
    // without saving, and an expired token can still be revoked.
    const std::string hash = toStd(sha256Hex(token.toUtf8()));
    Json &tokens = m_data["tokens"];
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        if ((*it)["hash"].get<std::string>() == hash) {
            tokens.erase(it);
            save();
            return true;
        }
    }
    return false;
}

} // namespace apistub
