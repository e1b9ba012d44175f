#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <QCoroTask>

#include <memory>

class PreferencesStore;

// One interface language: its code, its name in English and its name in its own language.
struct AppLanguage {
    QString code;
    QString name;
    QString nativeName;
};

// The app's languages: one JSON file per language code under assets/translations, looked up by
// dotted key, with English as the fallback. The chosen language is saved under the preference
// "locale" and restored at the next start; at the first start the system's language is used when
// it is supported. QML looks texts up with qsTr and the dotted key; a change of language retranslates
// every screen at once and lays them out right to left for Arabic.
class Localization : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(bool rtl READ isRightToLeft NOTIFY languageChanged)
    Q_PROPERTY(QStringList supportedLanguages READ supportedLanguages CONSTANT)

public:
    static inline const QString kPreferenceKey = QStringLiteral("locale");
    static inline const QString kFallbackLanguage = QStringLiteral("en");
    static inline const QString kTranslationsPath = QStringLiteral("assets/translations");

    static Localization *instance();
    static Localization *create(QQmlEngine *, QJSEngine *);

    // Reads the saved language (else the system's) and loads its texts and the fallback's.
    QCoro::Task<> initialize(QString assetsRoot, std::shared_ptr<PreferencesStore> preferences,
                             QString systemLanguage = systemLanguageCode());

    QString language() const { return m_language; }
    bool isRightToLeft() const { return m_language == QLatin1String("ar"); }
    QStringList supportedLanguages() const;
    // The interface languages, in the order the language dialog lists them; English first.
    static const QList<AppLanguage> &languages();

    // The text of a dotted key in the current language, else in English, else the key itself.
    // Each "{}" in the text takes the next argument.
    Q_INVOKABLE QString text(const QString &key, const QStringList &args = {}) const;

    // Switches the language, saves the choice and retranslates the screens.
    Q_INVOKABLE void setLanguage(const QString &code);

    // The supported language for a code such as "fr_CA" or "de", else "en".
    static QString resolveLanguage(const QString &code);
    static QString systemLanguageCode();

    // Screens built by this engine are retranslated when the language changes.
    void attachEngine(QQmlEngine *engine);

signals:
    void languageChanged();

private:
    class Translator;
    explicit Localization(QObject *parent = nullptr);
    void load(const QString &code);
    QHash<QString, QString> readFile(const QString &code) const;
    QString lookup(const QString &key) const;

    QString m_assetsRoot;
    QString m_language = kFallbackLanguage;
    QHash<QString, QString> m_texts;
    QHash<QString, QString> m_fallback;
    std::shared_ptr<PreferencesStore> m_preferences;
    std::unique_ptr<QTranslator> m_translator;
    QList<QPointer<QQmlEngine>> m_engines;
};
