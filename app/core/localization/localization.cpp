/*
 * Loads one JSON file of texts per language into flat maps keyed by dotted paths, and keeps
 * English in a separate map as the fallback. initialize must run first. It reads the saved or
 * system language, loads English and then the chosen language, and installs a QTranslator once, so
 * that every qsTr call in QML resolves through lookup. setLanguage resolves the code, saves it in
 * the background, reloads the maps and switches the layout direction. It then retranslates every
 * attached engine and emits languageChanged.
 */
#include "core/localization/localization.h"

#include "core/platform/preferences_store.h"
#include "core/runtime/guarded_zone.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

// Recurses into nested objects and joins keys with '.', so {"login":{"title":"Sign in"}} gives
// "login.title" → "Sign in". Numbers, lists and nulls are dropped. If two paths flatten to the
// same key, the later insert replaces the earlier value.
void flatten(const nlohmann::ordered_json &node, const QString &prefix, QHash<QString, QString> &out)
{
    for (auto it = node.begin(); it != node.end(); ++it) {
        const QString key = prefix.isEmpty() ? QString::fromStdString(it.key())
                                             : prefix + QLatin1Char('.') + QString::fromStdString(it.key());
        if (it->is_object())
            flatten(*it, key, out);
        else if (it->is_string())
            out.insert(key, QString::fromStdString(it->get<std::string>()));
    }
}

// "{}" placeholders as Qt's numbered ones, so QML can pass arguments with .arg(value).
QString numberedPlaceholders(QString text)
{
    int n = 1;
    // Each search resumes at the position just replaced, because "%n" never contains "{}". For
    // example, "Hi {} of {}" becomes "Hi %1 of %2".
    for (qsizetype at = text.indexOf(QLatin1String("{}")); at >= 0; at = text.indexOf(QLatin1String("{}"), at))
        text.replace(at, 2, QLatin1Char('%') + QString::number(n++));
    return text;
}

} // namespace

class Localization::Translator : public QTranslator {
public:
    explicit Translator(const Localization *owner) : m_owner(owner) {}
    // This translator has no loaded data of its own, so it reports itself as non-empty to stay in
    // use.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored, because the source text is the dotted
    // key. A null result tells Qt's translate to fall back to the source text, so an unknown key
    // is shown as the key itself.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        const QString key = QString::fromUtf8(sourceText);
        const QString text = m_owner->lookup(key);
        return text.isNull() ? QString() : numberedPlaceholders(text);
    }

private:
    // The owning Localization, which is not owned here.
    const Localization *m_owner;
};

Localization::Localization(QObject *parent) : QObject(parent) {}

// Created once, on first use, and parented to the application object. C++ ownership stops a QML
// engine from deleting the singleton it was handed.
Localization *Localization::instance()
{
    static Localization *self = [] {
        auto *l = new Localization(QCoreApplication::instance());
        QJSEngine::setObjectOwnership(l, QJSEngine::CppOwnership);
        return l;
    }();
    return self;
}

// QML receives the same object as C++, so both share one language state.
Localization *Localization::create(QQmlEngine *, QJSEngine *)
{
    return instance();
}

const QList<AppLanguage> &Localization::languages()
{
    static const QList<AppLanguage> table = {
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("English")},
        {QStringLiteral("fr"), QStringLiteral("French"), QStringLiteral("Français")},
        {QStringLiteral("ar"), QStringLiteral("Arabic"), QStringLiteral("العربية")},
    };
    return table;
}

QStringList Localization::supportedLanguages() const
{
    QStringList codes;
    for (const AppLanguage &language : languages())
        codes << language.code;
    return codes;
}

QString Localization::systemLanguageCode()
{
    return QLocale::languageToCode(QLocale::system().language());
}

QString Localization::resolveLanguage(const QString &code)
{
    // Takes the part before the first '_' or '-' and lowercases it. "fr_CA" gives "fr" and "EN-us"
    // gives "en". "de" and "" are unsupported, so both give "en".
    const QString language = code.section(QRegularExpression(QStringLiteral("[_-]")), 0, 0).toLower();
    for (const AppLanguage &supported : languages())
        if (language == supported.code)
            return supported.code;
    return kFallbackLanguage;
}

QCoro::Task<> Localization::initialize(QString assetsRoot, std::shared_ptr<PreferencesStore> preferences,
                                       QString systemLanguage)
{
    m_assetsRoot = std::move(assetsRoot);
    m_preferences = std::move(preferences);
    // Without a store there is no saved choice. An empty saved string counts as no choice as well.
    const std::optional<QString> saved = m_preferences ? m_preferences->getString(kPreferenceKey) : std::nullopt;
    // The fallback must be read before load, because load copies it when the language is English.
    m_fallback = readFile(kFallbackLanguage);
    load(resolveLanguage(saved && !saved->isEmpty() ? *saved : systemLanguage));
    // On a repeated initialize the texts are reloaded, but no second translator is installed.
    if (!m_translator) {
        m_translator = std::make_unique<Translator>(this);
        QCoreApplication::installTranslator(m_translator.get());
    }
    co_return;
}

QHash<QString, QString> Localization::readFile(const QString &code) const
{
    QHash<QString, QString> texts;
    const QString path = QDir(m_assetsRoot).filePath(kTranslationsPath + QLatin1Char('/') + code + QStringLiteral(".json"));
    QFile file(path);
    // A missing or invalid file gives an empty map, so every lookup goes to the English map.
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Translations for \"%s\" are missing (%s): texts fall back to English.\n",
                     qPrintable(code), qPrintable(path));
        return texts;
    }
    // Parsing does not throw. Malformed JSON yields a discarded value, which fails the object
    // check below.
    const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_object()) {
        std::fprintf(stderr, "Translations for \"%s\" are not a JSON object (%s): texts fall back to English.\n",
                     qPrintable(code), qPrintable(path));
        return texts;
    }
    flatten(json, {}, texts);
    return texts;
}

void Localization::load(const QString &code)
{
    m_language = code;
    // English reuses the map already read instead of reading the file a second time.
    m_texts = code == kFallbackLanguage ? m_fallback : readFile(code);
    // The layout direction is only set when an application object exists.
    if (QGuiApplication::instance())
        QGuiApplication::setLayoutDirection(isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

// Tries the current language, then English, then returns a null string. An empty string present in
// a file counts as found.
QString Localization::lookup(const QString &key) const
{
    if (const auto it = m_texts.constFind(key); it != m_texts.constEnd())
        return it.value();
    if (const auto it = m_fallback.constFind(key); it != m_fallback.constEnd())
        return it.value();
    return {};
}

QString Localization::text(const QString &key, const QStringList &args) const
{
    QString text = lookup(key);
    if (text.isNull())
        return key;
    // Arguments fill the "{}" markers from left to right. For example, "{} of {}" with ["2","5"]
    // gives "2 of 5". Extra arguments are ignored, and unfilled markers stay as "{}".
    for (const QString &arg : args) {
        const qsizetype at = text.indexOf(QLatin1String("{}"));
        if (at < 0)
            break;
        text.replace(at, 2, arg);
    }
    return text;
}

void Localization::setLanguage(const QString &code)
{
    const QString language = resolveLanguage(code);
    // The choice is saved even when it is unchanged. The detached coroutine holds its own copies
    // of the store and the value, so it does not depend on this object.
    if (m_preferences)
        guarded_zone::spawn([](std::shared_ptr<PreferencesStore> prefs, QString value) -> QCoro::Task<> {
            co_await prefs->setString(kPreferenceKey, value);
        }(m_preferences, language));
    // An unchanged language skips the reload, the retranslation and the signal.
    if (language == m_language)
        return;
    load(language);
    // Engines already destroyed show up as null QPointers and are skipped.
    for (const auto &engine : std::as_const(m_engines))
        if (engine)
            engine->retranslate();
    emit languageChanged();
}

void Localization::attachEngine(QQmlEngine *engine)
{
    // There is no duplicate check, so attaching an engine twice retranslates it twice.
    m_engines.append(engine);
}
