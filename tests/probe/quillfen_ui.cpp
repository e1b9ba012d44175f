// quillfen-ui: the UI probe from a shell. Talks to the program started with
// LD_PRELOAD=$(quillfen-ui library) QUILLFEN_UI_PROBE=<socket>, reading the socket from the same
// variable. Exit status 0 when the step holds, 1 when it fails (the reason and what the screen
// showed on standard error), 2 for a wrong command line.
#include "ui_probe.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// usage prints this for an unknown verb or too few arguments.
constexpr char kUsage[] = R"(usage: quillfen-ui VERB [ARGUMENTS]
  library                         the probe library's path (for LD_PRELOAD)
  connect [SECONDS]               until the program's probe answers and its window shows
  wait NAME [SECONDS]             until NAME shows, uncovered and still
  gone NAME [SECONDS]             until nothing called NAME shows
  wait-prop NAME PROP VALUE [SECONDS]
                                  until NAME's PROP equals VALUE (JSON if it reads as JSON, else text)
  click NAME                      clicks the middle of NAME (scrolling it into view first)
  fill NAME TEXT                  clicks NAME, selects all, types TEXT, checks NAME holds it
  wheel NAME STEPS                turns the wheel over NAME, STEPS notches down (negative: up)
  type TEXT                       types TEXT where the focus is
  key KEY...                      presses keys (xdotool names: Escape, Return, ctrl+a)
  scroll NAME                     brings NAME into view inside its scrolling views
  scroll VIEW INDEX               positions row INDEX of list VIEW inside it
  text NAME                       prints NAME's text
  prop NAME PROP                  prints NAME's property PROP (text as is, anything else as JSON)
  find NAME                       prints what the probe knows of NAME (JSON)
  stack                           prints the screens on the stack, bottom first
  popups                          prints the open popups
  names                           prints the objectNames that show
  park                            takes the pointer off the window
  shot FILE                       saves what the window shows as a PNG
NAME is an objectName, or ancestor/name. SECONDS defaults to 20.
)";

int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

void print(const QString &text) { std::printf("%s\n", qPrintable(text)); }

// Strings print bare and anything else prints as compact JSON. The value is wrapped in a
// one-element array because a document cannot hold a scalar, then the brackets are cut off: true
// prints as true, and {"x":1} as {"x":1}.
QString jsonText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// Example: the text 3 becomes [3] and parses as a number; hello becomes [hello], which fails, so
// it is compared as the string hello. "a","b" gives two elements and also stays text.
QJsonValue parseValue(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + ']');
    return doc.isArray() && doc.array().size() == 1 ? doc.array().first() : QJsonValue(text);
}

// Seconds may be fractional, so 1.5 becomes 1500 ms; an argument that is not a number reads as 0
// ms.
int seconds(const QStringList &args, qsizetype at)
{
    return args.size() > at ? int(args[at].toDouble() * 1000) : UiProbe::kWaitMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString verb = args.takeFirst();
    if (verb == QLatin1String("library")) {
        print(UiProbe::libraryPath());
        return 0;
    }
    // Every verb except library needs this socket.
    const QString socket = qEnvironmentVariable("QUILLFEN_UI_PROBE");
    if (socket.isEmpty()) {
        std::fputs("quillfen-ui: QUILLFEN_UI_PROBE does not name the program's probe socket\n", stderr);
        return 2;
    }
    UiProbe probe(socket);
    const bool connecting = verb == QLatin1String("connect");
    // connect waits as long as its SECONDS argument; every other verb gives the connection 5000
    // ms.
    if (!probe.connectToApp(connecting ? seconds(args, 0) : 5000)) {
        std::fprintf(stderr, "quillfen-ui %s: %s\n", qPrintable(verb), qPrintable(probe.lastError()));
        return 1;
    }

    using Step = std::function<bool()>;
    // Checks only the minimum count; extra arguments are ignored, except by type and key, which
    // join all of them with spaces.
    const auto need = [&](qsizetype n) { return args.size() >= n; };
    // Maps each verb to its minimum argument count and a step that returns whether it held. The
    // lambdas capture args and probe by reference and run only after the count check.
    const std::map<QString, std::pair<qsizetype, Step>> steps{
        {"connect", {0, [] { return true; }}},
        {"wait", {1, [&] { return probe.waitForObject(args[0], seconds(args, 1)); }}},
        {"gone", {1, [&] { return probe.waitForGone(args[0], seconds(args, 1)); }}},
        {"wait-prop", {3, [&] { return probe.waitForProperty(args[0], args[1], parseValue(args[2]), seconds(args, 3)); }}},
        {"click", {1, [&] { return probe.click(args[0]); }}},
        {"fill", {2, [&] { return probe.fill(args[0], args[1]); }}},
        {"wheel", {2, [&] { return probe.wheel(args[0], args[1].toInt()); }}},
        {"type", {1, [&] { return probe.type(args.join(u' ')); }}},
        {"key", {1, [&] { return probe.key(args.join(u' ')); }}},
        {"scroll", {1, [&] { return args.size() > 1 ? probe.scrollToIndex(args[0], args[1].toInt()) : probe.scrollTo(args[0]); }}},
        {"text", {1, [&] {
             const QJsonValue v = probe.property(args[0], QStringLiteral("text"));
             if (!v.isNull())
                 print(jsonText(v));
             // A null text fails, so a missing object and a text that reads as null both exit with
             // 1.
             return !v.isNull();
         }}},
        {"prop", {2, [&] {
             const QJsonValue v = probe.property(args[0], args[1]);
             // prop fails only when the probe reports an error; a property that really is null
             // prints as null and succeeds.
             if (v.isNull() && !probe.lastError().isEmpty())
                 return false;
             print(jsonText(v));
             return true;
         }}},
        {"find", {1, [&] {
             const QJsonObject d = probe.find(args[0]);
             print(QString::fromUtf8(QJsonDocument(d).toJson(QJsonDocument::Indented)).trimmed());
             // The description prints even when nothing was found, while the exit status follows
             // its ok field.
             return d.value("ok").toBool();
         }}},
        {"stack", {0, [&] {
             const QJsonObject s = probe.stack();
             for (const QJsonValue &item : s.value("items").toArray())
                 print(item.toString());
             return s.value("found").toBool();
         }}},
        {"popups", {0, [&] {
             for (const QString &p : probe.popups())
                 print(p);
             return true;
         }}},
        {"names", {0, [&] {
             for (const QString &n : probe.visibleNames())
                 print(n);
             return true;
         }}},
        {"park", {0, [&] { return probe.parkPointer(); }}},
        {"shot", {1, [&] {
             const QImage image = probe.grab();
             // The immediately called lambda prints a write failure and yields false, so a file
             // that cannot be saved fails the step with its own message.
             return !image.isNull() && (image.save(args[0], "PNG") || [&] {
                 std::fprintf(stderr, "quillfen-ui shot: cannot write %s\n", qPrintable(args[0]));
                 return false;
             }());
         }}},
    };
    const auto step = steps.find(verb);
    if (step == steps.end() || !need(step->second.first))
        return usage();
    if (step->second.second())
        return 0;
    // A failed step prints the probe's error, if it has one, after the verb and its first
    // argument, as in "quillfen-ui wait NAME: …".
    if (!probe.lastError().isEmpty())
        std::fprintf(stderr, "quillfen-ui %s: %s\n", qPrintable(args.isEmpty() ? verb : verb + u' ' + args[0]),
                     qPrintable(probe.lastError()));
    return 1;
}
