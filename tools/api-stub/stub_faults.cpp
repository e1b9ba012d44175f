/*
 * Keeps the fault rules and builds the replies they cause. fromJson checks a rule body and turns
 * it into a FaultRule, and add stores rules in order. take, called for each recorded request,
 * returns the first matching rule's action and counts down its uses. faultPathMatches turns '*'
 * and '?' patterns into an anchored regular expression. The reply helpers build a Status fault's
 * reply or a truncated JSON body, or rewrite a real reply's "data" with other JSON types.
 */
#include "stub_faults.h"

#include "stub_http_writer.h"

#include <QRegularExpression>

namespace apistub {

namespace {

// Recurses into objects and arrays, keeping their keys and sizes, and changes each scalar: 3
// becomes [3], "abc" becomes 3, true becomes "true" and null becomes false.
void scrambleTypes(Json &value)
{
    if (value.is_object() || value.is_array()) {
        for (Json &element : value)
            scrambleTypes(element);
    } else if (value.is_number()) {
        value = Json::array({value});
    } else if (value.is_string()) {
        value = Json(qint64(value.get<std::string>().size()));
    } else if (value.is_boolean()) {
        value = Json(value.get<bool>() ? "true" : "false");
    } else if (value.is_null()) {
        value = Json(false);
    }
}

} // namespace

void FaultEngine::add(const FaultRule &rule)
{
    // A negative count never reaches zero in take, so such a rule stays in place.
    if (rule.times == 0)
        return;
    m_rules.append(rule);
}

std::optional<FaultRule::Action> FaultEngine::take(QByteArrayView method, const QString &path)
{
    // The first match in insertion order wins, so an earlier rule shadows later ones on the same
    // path until it is used up.
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        FaultRule &rule = m_rules[i];
        // An empty method matches any method, and the comparison ignores case.
        if (!rule.method.isEmpty() && rule.method.compare(QString::fromLatin1(method), Qt::CaseInsensitive) != 0)
            continue;
        if (!faultPathMatches(rule.path, path))
            continue;
        // The action is copied before removeAt destroys the rule.
        FaultRule::Action action = rule.action;
        // With times 2, the first take leaves 1 and the second removes the rule; a count of -1 is
        // never decremented.
        if (rule.times > 0 && --rule.times == 0)
            m_rules.removeAt(i);
        return action;
    }
    return std::nullopt;
}

std::optional<FaultRule> FaultEngine::fromJson(const Json &json, QString *problem)
{
    // problem must not be null, because it is written on every failure.
    auto fail = [problem](const char *text) {
        *problem = QString::fromLatin1(text);
        return std::nullopt;
    };
    if (!json.is_object())
        return fail("the rule must be an object");
    FaultRule rule;
    // A missing or null method leaves the rule's method empty, which matches all methods.
    if (json.contains("method") && !json["method"].is_null()) {
        if (!json["method"].is_string())
            return fail("\"method\" must be text");
        rule.method = QString::fromStdString(json["method"].get<std::string>());
    }
    if (!json.contains("path") || !json["path"].is_string())
        return fail("\"path\" is required");
    rule.path = QString::fromStdString(json["path"].get<std::string>());
    // A missing or null "times" keeps the count FaultRule starts with.
    if (json.contains("times") && !json["times"].is_null()) {
        if (!json["times"].is_number_integer())
            return fail("\"times\" must be an integer");
        rule.times = json["times"].get<int>();
        if (rule.times == 0 || rule.times < -1)
            return fail("\"times\" must be positive or -1");
    }
    if (!json.contains("action") || !json["action"].is_object())
        return fail("\"action\" is required");
    const Json &action = json["action"];
    if (!action.contains("type") || !action["type"].is_string())
        return fail("\"action\".\"type\" is required");
    const std::string type = action["type"].get<std::string>();
    if (type == "delay") {
        // ms must be a non-negative integer, so a value like 1.5 is refused.
        if (!action.contains("ms") || !action["ms"].is_number_integer() || action["ms"].get<int>() < 0)
            return fail("a delay needs \"ms\" (0 or more)");
        rule.action = FaultRule::Delay{action["ms"].get<int>()};
    } else if (type == "status") {
        FaultRule::Status status;
        // Without "status", the code FaultRule::Status starts with is kept.
        if (action.contains("status")) {
            if (!action["status"].is_number_integer() || action["status"].get<int>() < 100
                || action["status"].get<int>() > 599)
                return fail("\"status\" must be an HTTP status code");
            status.code = action["status"].get<int>();
        }
        if (action.contains("body")) {
            const Json &body = action["body"];
            // A text body is sent as it is; any other JSON value is sent as its serialized text.
            status.body = body.is_string() ? QByteArray::fromStdString(body.get<std::string>())
                                           : QByteArray::fromStdString(body.dump());
        }
        if (action.contains("content_type")) {
            if (!action["content_type"].is_string())
                return fail("\"content_type\" must be text");
            status.contentType = QByteArray::fromStdString(action["content_type"].get<std::string>());
        }
        if (action.contains("headers")) {
            const Json &headers = action["headers"];
            if (!headers.is_object())
                return fail("\"headers\" must be an object of texts");
            for (const auto &[name, value] : headers.items()) {
                const QByteArray key = QByteArray::fromStdString(name);
                // Names with ':' or line breaks, and values with line breaks, are refused because
                // they are written raw into the reply head and would split it into extra lines.
                if (!value.is_string() || key.isEmpty() || key.contains(':') || key.contains('\r')
                    || key.contains('\n'))
                    return fail("\"headers\" must be an object of texts");
                const QByteArray text = QByteArray::fromStdString(value.get<std::string>());
                if (text.contains('\r') || text.contains('\n'))
                    return fail("a header value cannot hold a line break");
                status.headers.append(qMakePair(key, text));
            }
        }
        rule.action = status;
    } else if (type == "malformed_json") {
        rule.action = FaultRule::MalformedJson{};
    } else if (type == "wrong_types") {
        rule.action = FaultRule::WrongTypes{};
    } else if (type == "close_mid_reply") {
        rule.action = FaultRule::CloseMidReply{};
    } else if (type == "never_reply") {
        rule.action = FaultRule::NeverReply{};
    } else {
        return fail("unknown action type");
    }
    return rule;
}

bool faultPathMatches(const QString &pattern, const QString &path)
{
    // Without wildcards the match is exact, so "/tours" does not match "/tours/7".
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')))
        return pattern == path;
    QString expression;
    // Every other character is escaped so that '.', '+' and the like match only themselves.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(path).hasMatch();
}

StubReply statusFaultReply(const FaultRule::Status &status)
{
    StubReply reply;
    reply.status = status.code;
    reply.contentType = status.contentType;
    reply.extraHeaders = status.headers;
    // Without a given body the reply is {"message": phrase}; for example, 503 gives {"message":
    // "Service Unavailable"}.
    if (status.body)
        reply.rawBody = *status.body;
    else
        reply.body = Json::object({{"message", reasonPhrase(status.code).toStdString()}});
    return reply;
}

StubReply malformedJsonReply()
{
    StubReply reply;
    // The body stops right after "token": so no JSON parser can accept it; status and content type
    // are left at StubReply's defaults.
    reply.rawBody = QByteArray(R"({"success": true, "message": "OK", "data": {"id": 1, "token": )");
    return reply;
}

void scrambleDataTypes(StubReply &reply)
{
    // A raw body offers no JSON to work on, so it is left alone.
    if (!reply.rawBody && reply.body.is_object() && reply.body.contains("data"))
        scrambleTypes(reply.body["data"]);
}

} // namespace apistub
