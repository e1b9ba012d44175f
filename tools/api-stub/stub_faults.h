#pragma once

// The fault engine: the rules that make the stand-in misbehave (see FaultRule in
// api_stub_server.h), which rule applies to a request, and the replies the faults send.

#include "api_stub_server.h"
#include "stub_router.h"

#include <QList>
#include <QString>

#include <optional>

namespace apistub {

class FaultEngine
{
public:
    // Kept in the order added; a rule with "times" 0 is ignored.
    void add(const FaultRule &rule);
    void clear() { m_rules.clear(); }

    // The action of the first rule that matches the request, counted against that rule's
    // "times" (a rule used up is removed); nothing when no rule matches.
    std::optional<FaultRule::Action> take(QByteArrayView method, const QString &path);

    // A rule written as the body of POST /_stub/faults:
    //   {"method", "path", "times", "action": {"type": "delay" | "status" | "malformed_json" |
    //    "wrong_types" | "close_mid_reply" | "never_reply", ...}}
    // Nothing, and the reason in `problem`, when it is not a valid rule.
    static std::optional<FaultRule> fromJson(const Json &json, QString *problem);

private:
    QList<FaultRule> m_rules;
};

// Whether a rule's path ("/tours/7", "/auth/*", "*"; '*' also spans '/', '?' is one character)
// matches a request path.
bool faultPathMatches(const QString &pattern, const QString &path);

// What a fault that lets the request through does to its reply.
enum class ReplyEffect { None, WrongTypes, CloseMidReply };

// The reply a Status fault sends instead of processing the request.
StubReply statusFaultReply(const FaultRule::Status &status);
// The reply of a MalformedJson fault: 200 with a body cut off in the middle of the JSON.
StubReply malformedJsonReply();
// WrongTypes: every scalar under the reply's "data" gets a value of another JSON type.
void scrambleDataTypes(StubReply &reply);

} // namespace apistub
