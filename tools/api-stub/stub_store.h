#pragma once

// The stand-in API's data: one JSON document (customers, tokens, and whatever collections the
// route files add), seeded from seed/seed.json and kept in one data file that is rewritten
// atomically after every change.

#include "stub_router.h"

#include <QString>

#include <chrono>
#include <optional>

namespace apistub {

class StubStore
{
public:
    StubStore();

    // The whole document. Collections are arrays of objects with an integer "id".
    Json &data() { return m_data; }
    const Json &data() const { return m_data; }

    // Uses this file from now on: loads it when it exists and is readable, otherwise starts
    // from the seed (a corrupt file is kept aside as "<file>.corrupt" and one line is printed).
    void setDataFile(const QString &path);
    QString dataFile() const { return m_path; }

    // Writes the document to the data file (atomically). Does nothing without a data file.
    bool save();
    void resetToSeed();

    // The next free id of a collection (largest id + 1).
    qint64 nextId(const char *collection) const;
    // An element of a collection by id, or null.
    Json *findById(const char *collection, qint64 id);

    // Customers ------------------------------------------------------------------------------
    Json *findCustomerByEmail(const QString &email); // case-insensitive
    Json *findCustomerById(qint64 id) { return findById("customers", id); }
    static void setPassword(Json &customer, const QString &password);
    static bool checkPassword(const Json &customer, const QString &password);
    // The customer as the API shows it: the eleven public members, in their order.
    static Json publicCustomer(const Json &customer);

    // Tokens (only their SHA-256 is kept) -----------------------------------------------------
    QString issueToken(qint64 customerId);
    // The customer of a token that exists and was issued less than `lifetime` ago.
    std::optional<qint64> customerForToken(const QString &token, std::chrono::seconds lifetime) const;
    bool revokeToken(const QString &token);

    static QString seedText();

private:
    static Json loadSeed();
    static bool looksValid(const Json &doc);

    Json m_data;
    QString m_path;
};

} // namespace apistub
