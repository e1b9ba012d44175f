// The account endpoints: sign-in, registration, current customer, sign-out and the
// verification e-mail.

#include "stub_context.h"

#include <QDateTime>
#include <QRegularExpression>

namespace apistub {

namespace {

// One input member after the server's usual clean-up: text is trimmed (passwords excepted) and
// an empty text counts as absent.
struct Input
{
    // Absent covers a missing member, JSON null and a text that is empty after trimming.
    enum Kind { Absent, Text, WrongType } kind = Absent;
    QString text;
};

// A body that is not a JSON object makes every member Absent. For example, "  " trims to Absent
// and 5 is WrongType. With trim off, as for passwords, "  " stays Text.
Input input(const StubRequest &request, const char *key, bool trim = true)
{
    Input result;
    if (!request.json || !request.json->is_object())
        return result;
    const auto it = request.json->find(key);
    if (it == request.json->end() || it->is_null())
        return result;
    if (!it->is_string()) {
        result.kind = Input::WrongType;
        return result;
    }
    result.text = QString::fromStdString(it->get<std::string>());
    if (trim)
        result.text = result.text.trimmed();
    result.kind = result.text.isEmpty() ? Input::Absent : Input::Text;
    return result;
}

// Field errors in the order the fields are checked.
class FieldErrors
{
public:
    // Messages are grouped per field. One field can gather several, as password can with min and
    // confirmed.
    void add(const char *field, const QString &error)
    {
        m_errors[field].push_back(error.toStdString());
    }
    bool isEmpty() const { return m_errors.empty(); }
    StubReply reply() const { return StubReply::validation(m_errors); }

    // required|string, plus max length; returns the text when it passes.
    std::optional<QString> requiredText(const StubRequest &request, const char *field,
                                        int maxLength, bool trim = true)
    {
        // Checks run in the order absence, type, length, and the first failure is the only error
        // recorded for the field.
        const Input value = input(request, field, trim);
        if (value.kind == Input::Absent) {
            add(field, QStringLiteral("validation.required"));
            return std::nullopt;
        }
        if (value.kind == Input::WrongType) {
            add(field, QStringLiteral("validation.string"));
            return std::nullopt;
        }
        // Length counts UTF-16 code units of the trimmed text.
        if (value.text.size() > maxLength) {
            add(field, QStringLiteral("validation.max"));
            return std::nullopt;
        }
        return value.text;
    }

    // nullable|string, plus max length.
    std::optional<QString> optionalText(const StubRequest &request, const char *field, int maxLength)
    {
        const Input value = input(request, field);
        if (value.kind == Input::WrongType) {
            add(field, QStringLiteral("validation.string"));
            return std::nullopt;
        }
        if (value.text.size() > maxLength) {
            add(field, QStringLiteral("validation.max"));
            return std::nullopt;
        }
        // An absent member gives nullopt with no error. So nullopt means either absent or an error
        // already recorded.
        return value.kind == Input::Text ? std::optional<QString>(value.text) : std::nullopt;
    }

    // required|string|email
    std::optional<QString> email(const StubRequest &request)
    {
        const auto text = requiredText(request, "email", 255);
        if (!text)
            return std::nullopt;
        static const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QStringLiteral(R"([^\s@]+@[^\s@]+\.[^\s@]+)")));
        if (!pattern.match(*text).hasMatch()) {
            add("email", QStringLiteral("validation.email"));
            return std::nullopt;
        }
        return text;
    }

private:
    Json m_errors = Json::object();
};

// Absent optional text is stored as JSON null.
Json optionalJson(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

StubReply authSuccess(int status, const char *message, const Json &customer, const QString &token)
{
    // Sign-in and registration share this envelope: customer as the API shows it, token and
    // "Bearer" type.
    Json data = Json::object();
    data["customer"] = StubStore::publicCustomer(customer);
    data["token"] = token.toStdString();
    data["token_type"] = "Bearer";
    Json body = Json::object();
    body["success"] = true;
    body["message"] = message;
    body["data"] = std::move(data);
    return StubReply::json(status, std::move(body));
}

StubReply login(StubContext &context, StubRequest &request)
{
    FieldErrors errors;
    const auto email = errors.email(request);
    const auto password = errors.requiredText(request, "password", 255, false);
    // Any validation error answers before the store is consulted.
    if (!errors.isEmpty())
        return errors.reply();

    Json *customer = context.store.findCustomerByEmail(*email);
    // An unknown email and a wrong password give the same 200 reply with success false.
    if (!customer || !StubStore::checkPassword(*customer, *password)) {
        Json body = Json::object();
        body["success"] = false;
        body["message"] = "Invalid email or password.";
        return StubReply::json(200, std::move(body));
    }
    // A missing or non-boolean email_verified counts as unverified and gets 403 with error_code
    // email_not_verified.
    if (!(*customer)["email_verified"].is_boolean() || !(*customer)["email_verified"].get<bool>()) {
        Json body = Json::object();
        body["success"] = false;
        body["message"] = "Please verify your email address before signing in.";
        body["error_code"] = "email_not_verified";
        body["data"] = Json::object({{"email", (*customer)["email"]}});
        return StubReply::json(403, std::move(body));
    }
    // A token is issued only after both checks pass.
    const QString token = context.store.issueToken((*customer)["id"].get<qint64>());
    return authSuccess(200, "Login successful.", *customer, token);
}

StubReply registerCustomer(StubContext &context, StubRequest &request)
{
    FieldErrors errors;
    const auto name = errors.requiredText(request, "name", 255);
    auto email = errors.email(request);
    // The duplicate check runs only for a valid email. The returned error set ensures the reset
    // email is never dereferenced below.
    if (email && context.store.findCustomerByEmail(*email)) {
        errors.add("email", QStringLiteral("The email has already been taken."));
        email.reset();
    }
    const Input password = input(request, "password", false);
    const Input confirmation = input(request, "password_confirmation", false);
    // Absent and wrong-type passwords record one error. Otherwise length and confirmation are both
    // checked: "abc" confirmed as "abd" gets min and confirmed.
    if (password.kind == Input::Absent) {
        errors.add("password", QStringLiteral("validation.required"));
    } else if (password.kind == Input::WrongType) {
        errors.add("password", QStringLiteral("validation.string"));
    } else {
        if (password.text.size() < 8)
            errors.add("password", QStringLiteral("validation.min"));
        // Confirmation must match exactly, untrimmed.
        if (confirmation.kind != Input::Text || confirmation.text != password.text)
            errors.add("password", QStringLiteral("validation.confirmed"));
    }
    const auto phone = errors.requiredText(request, "phone", 30);
    const auto country = errors.requiredText(request, "country", 100);
    const auto city = errors.requiredText(request, "city", 100);
    const auto address = errors.optionalText(request, "address", 500);
    const auto gender = errors.optionalText(request, "gender", 20);
    // A given gender must be male or female; an absent one passes.
    if (gender && *gender != QLatin1String("male") && *gender != QLatin1String("female"))
        errors.add("gender", QStringLiteral("validation.in"));
    // Every field is checked before this return, so the reply lists all failing fields at once.
    if (!errors.isEmpty())
        return errors.reply();

    Json customer = Json::object();
    customer["id"] = context.store.nextId("customers");
    customer["name"] = name->toStdString();
    customer["email"] = email->toStdString();
    customer["phone"] = phone->toStdString();
    customer["country"] = country->toStdString();
    customer["address"] = optionalJson(address);
    customer["city"] = city->toStdString();
    customer["date_of_birth"] = nullptr;
    customer["gender"] = optionalJson(gender);
    // New accounts start unverified and pending, so login answers 403 until the email is marked
    // verified.
    customer["email_verified"] = false;
    customer["status"] = "pending";
    StubStore::setPassword(customer, password.text);
    customer["created_at"] =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    // The id is read before the record is moved into the customers list.
    const qint64 id = customer["id"].get<qint64>();
    context.store.data()["customers"].push_back(std::move(customer));
    // The new account is saved before a token is issued for it.
    context.store.save();

    const QString token = context.store.issueToken(id);
    // The stored record is looked up again because the local one was moved from. Registration
    // answers 201 with a token even though login still refuses.
    return authSuccess(201, "Registration successful. Please check your email to verify your account.",
                       *context.store.findCustomerById(id), token);
}

StubReply resendVerification(StubContext &context, StubRequest &request)
{
    FieldErrors errors;
    const auto email = errors.email(request);
    if (!errors.isEmpty())
        return errors.reply();
    const Json *customer = context.store.findCustomerByEmail(*email);
    // Answers success for unknown emails too. Only an account already verified changes the
    // message.
    const bool verified = customer && (*customer)["email_verified"].is_boolean()
        && (*customer)["email_verified"].get<bool>();
    Json body = Json::object();
    body["success"] = true;
    body["message"] = verified ? "Your email address is already verified."
                               : "Verification email sent.";
    return StubReply::json(200, std::move(body));
}

} // namespace

// Every handler captures the context by reference, so the context must outlive the router's use of
// them.
void registerAuthRoutes(StubContext &context)
{
    Router &router = context.router;
    router.add("POST", QStringLiteral("/auth/login"),
               [&context](StubRequest &request) { return login(context, request); });
    router.add("POST", QStringLiteral("/auth/register"),
               [&context](StubRequest &request) { return registerCustomer(context, request); });
    router.add("POST", QStringLiteral("/auth/resend-verification-email"),
               [&context](StubRequest &request) { return resendVerification(context, request); });
    router.add("GET", QStringLiteral("/auth/user"),
               context.authenticated([](StubRequest &, Json &customer) {
                   Json body = Json::object();
                   body["success"] = true;
                   body["message"] = "User retrieved successfully.";
                   body["data"] = StubStore::publicCustomer(customer);
                   return StubReply::json(200, std::move(body));
               }));
    router.add("POST", QStringLiteral("/auth/logout"),
               context.authenticated([&context](StubRequest &request, Json &) {
                   // Revokes only the token this request carried; other tokens of the same
                   // customer stay valid.
                   context.store.revokeToken(request.bearerToken());
                   Json body = Json::object();
                   body["success"] = true;
                   body["message"] = "Logged out successfully.";
                   return StubReply::json(200, std::move(body));
               }));
}

} // namespace apistub
