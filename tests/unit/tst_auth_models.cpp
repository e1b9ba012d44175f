// The customer and sign-in reply as JSON: defaults for absent members, the written form of the
// stored customer (all eleven keys, in order, nulls included), and refusal of every wrong type.
#include "core/errors/exceptions.h"
#include "features/auth/data/models/auth_response.h"
#include "features/auth/data/models/customer_model.h"

#include <QTest>

using nlohmann::ordered_json;

class TestAuthModels : public QObject {
    Q_OBJECT

private slots:
    void minimalCustomerGetsTheDefaults()
    {
        // The members arrive in a different order from the written form, and ordered_json keeps
        // insertion order. So the dump below shows the order toJson writes in, not the order that
        // was read.
        const CustomerModel model = CustomerModel::fromJson(ordered_json::parse(R"({"email":"a@b.c","name":"Ann","id":9})"));
        QCOMPARE(model.id, qint64(9));
        // Absent members take their defaults: email_verified false, status "pending" and phone an
        // empty optional.
        QCOMPARE(model.emailVerified, false);
        QCOMPARE(model.status, QStringLiteral("pending"));
        QCOMPARE(model.phone, std::nullopt);
        // The check compares dumped text, so it fixes the order of all eleven keys and requires an
        // explicit null for each absent optional member.
        QCOMPARE(QString::fromStdString(model.toJson().dump()),
                 QStringLiteral(R"({"id":9,"name":"Ann","email":"a@b.c","phone":null,"country":null,"address":null,)"
                                R"("city":null,"date_of_birth":null,"gender":null,"email_verified":false,"status":"pending"})"));
        // Nulls read like absent members.
        const CustomerModel withNulls = CustomerModel::fromJson(ordered_json::parse(
            R"({"id":9,"name":"Ann","email":"a@b.c","phone":null,"email_verified":null,"status":null})"));
        // The models are compared through toEntity. A null email_verified or status must therefore
        // give the same false and "pending" as a missing member.
        QVERIFY(withNulls.toEntity() == model.toEntity());
    }

    void fullCustomerSurvivesTheRoundTrip()
    {
        // The j delimiter lets the raw strings hold quotes and parentheses. The non-ASCII name
        // checks the UTF-8 conversion both ways, and date_of_birth is free text that is never read
        // as a date.
        const ordered_json json = ordered_json::parse(
            R"j({"id":1,"name":"Zoë «Z» Ødegaard","email":"z@q.test","phone":"+1","country":"NO","address":"1 Way","city":"Oslo",)j"
            R"j("date_of_birth":"31/12/1990 (approx.)","gender":"female","email_verified":true,"status":"active"})j");
        const CustomerModel model = CustomerModel::fromJson(json);
        QCOMPARE(model.dateOfBirth, std::optional<QString>(QStringLiteral("31/12/1990 (approx.)")));
        QCOMPARE(model.name, QStringLiteral("Zoë «Z» Ødegaard"));
        // The input already lists its keys in the order toJson writes them, so the written object
        // can equal it member for member.
        QVERIFY(model.toJson() == json);
        // Reading back what was written must give the same entity, so toJson and fromJson stay
        // inverse.
        QVERIFY(CustomerModel::fromJson(model.toJson()).toEntity() == model.toEntity());
    }

    // Each row is a document that fromJson must refuse. The rows cover a non-object, missing
    // required members, nulls in required members and wrong JSON types in optional ones.
    void wrongTypesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not an object") << QByteArray(R"([1])");
        QTest::newRow("no id") << QByteArray(R"({"name":"A","email":"a@b.c"})");
        QTest::newRow("id as text") << QByteArray(R"({"id":"1","name":"A","email":"a@b.c"})");
        // 1.0 parses as a floating-point number, so the id is refused by its type even though its
        // value is whole.
        QTest::newRow("id as a real") << QByteArray(R"({"id":1.0,"name":"A","email":"a@b.c"})");
        // This is 2^64-1, which parses as an unsigned integer above the largest qint64.
        QTest::newRow("id too large") << QByteArray(R"({"id":18446744073709551615,"name":"A","email":"a@b.c"})");
        // A null id is refused, unlike nulls in optional members, which read as absent.
        QTest::newRow("id null") << QByteArray(R"({"id":null,"name":"A","email":"a@b.c"})");
        QTest::newRow("name a number") << QByteArray(R"({"id":1,"name":5,"email":"a@b.c"})");
        QTest::newRow("name null") << QByteArray(R"({"id":1,"name":null,"email":"a@b.c"})");
        QTest::newRow("no email") << QByteArray(R"({"id":1,"name":"A"})");
        QTest::newRow("phone a number") << QByteArray(R"({"id":1,"name":"A","email":"a@b.c","phone":5})");
        QTest::newRow("city a list") << QByteArray(R"({"id":1,"name":"A","email":"a@b.c","city":["x"]})");
        QTest::newRow("date of birth an object") << QByteArray(R"({"id":1,"name":"A","email":"a@b.c","date_of_birth":{}})");
        QTest::newRow("email_verified as text") << QByteArray(R"({"id":1,"name":"A","email":"a@b.c","email_verified":"true"})");
        // 1 is not taken as true: email_verified must be a JSON boolean.
        QTest::newRow("email_verified as 1") << QByteArray(R"({"id":1,"name":"A","email":"a@b.c","email_verified":1})");
        QTest::newRow("status a boolean") << QByteArray(R"({"id":1,"name":"A","email":"a@b.c","status":true})");
    }

    void wrongTypesAreRefused()
    {
        QFETCH(QByteArray, json);
        // Parsing succeeds for every row. The TypeConversionError must come from fromJson, and any
        // other exception or none fails the row.
        QVERIFY_THROWS_EXCEPTION(TypeConversionError, CustomerModel::fromJson(ordered_json::parse(json.toStdString())));
    }

    void authResponse_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Rows whose document must be refused carry an empty expected tokenType.
        QTest::addColumn<QString>("tokenType"); // empty: reading fails
        const QByteArray customer = R"("customer":{"id":1,"name":"A","email":"a@b.c"})";
        // The same three-member customer is spliced into each document. A missing token_type is
        // expected to read as Bearer.
        QTest::newRow("no token type: Bearer") << ("{" + customer + R"(,"token":"t"})") << "Bearer";
        QTest::newRow("null token type: Bearer") << ("{" + customer + R"(,"token":"t","token_type":null})") << "Bearer";
        QTest::newRow("token type kept") << ("{" + customer + R"(,"token":"t","token_type":"JWT"})") << "JWT";
        // A token_type of the wrong type is refused rather than replaced by the default.
        QTest::newRow("token type a number") << ("{" + customer + R"(,"token":"t","token_type":1})") << QString();
        QTest::newRow("no token") << ("{" + customer + "}") << QString();
        QTest::newRow("token a number") << ("{" + customer + R"(,"token":12})") << QString();
        QTest::newRow("no customer") << QByteArray(R"({"token":"t"})") << QString();
        QTest::newRow("customer a list") << QByteArray(R"({"customer":[],"token":"t"})") << QString();
        // A customer that CustomerModel cannot read makes the whole reply fail.
        QTest::newRow("customer unreadable") << QByteArray(R"({"customer":{"id":"1"},"token":"t"})") << QString();
        QTest::newRow("not an object") << QByteArray(R"("t")") << QString();
    }

    void authResponse()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, tokenType);
        const ordered_json value = ordered_json::parse(json.toStdString());
        // An empty expectation means fromJson must throw. The return skips the checks that need a
        // response.
        if (tokenType.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(TypeConversionError, AuthResponse::fromJson(value));
            return;
        }
        const AuthResponse response = AuthResponse::fromJson(value);
        QCOMPARE(response.token, QStringLiteral("t"));
        QCOMPARE(response.tokenType, tokenType);
        QCOMPARE(response.customer.email, QStringLiteral("a@b.c"));
        const ordered_json written = response.toJson();
        QStringList keys;
        for (const auto &[key, member] : written.items())
            keys << QString::fromStdString(key);
        // token_type is written even when it came from the default, and the keys follow this fixed
        // order.
        QCOMPARE(keys, (QStringList{"customer", "token", "token_type"}));
        // The customer is written in its full form of eleven keys, although the input gave only
        // three.
        QCOMPARE(written["customer"].size(), std::size_t(11));
    }
};

QTEST_GUILESS_MAIN(TestAuthModels)
#include "tst_auth_models.moc"
