// Language choice at start, lookup with fallback and arguments, saving the choice, right to left.
#include "core/localization/localization.h"
#include "core/platform/preferences_store.h"
#include "support/memory_preferences.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

// Localization is one instance for the whole process, so each test calls initialize again with its
// own bundle directory, preferences and system language before checking anything.
class TestLocalization : public QObject {
    Q_OBJECT

    std::shared_ptr<PreferencesStore> preferencesWith(QVariantMap values)
    {
        // The shared in-memory preferences are refilled and installed on the messenger each time,
        // so the store that getInstance returns reads exactly these values; waitFor runs the
        // coroutine to completion here.
        m_prefs.values = std::move(values);
        m_prefs.install(m_messenger);
        return QCoro::waitFor(PreferencesStore::getInstance(&m_messenger));
    }

    // One messenger for every test; m_prefs answers the preference channel on it, and its values
    // map is what a test inspects after a save.
    engine::ChannelMessenger m_messenger;
    MemoryPreferences m_prefs;

private slots:
    // Rows give the saved choice, the system locale name and the language expected. The region
    // part is dropped, so fr_CA gives fr. A saved supported choice beats the system language. An
    // unsupported language, whether saved or from the system, falls back to en.
    void theStartLanguage_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first start, French system") << "" << "fr" << "fr";
        QTest::newRow("first start, Arabic system") << "" << "ar" << "ar";
        QTest::newRow("first start, German system") << "" << "de" << "en";
        QTest::newRow("region ignored") << "" << "fr_CA" << "fr";
        QTest::newRow("saved choice wins") << "ar" << "fr" << "ar";
        QTest::newRow("saved unsupported") << "es" << "fr" << "en";
    }
    void theStartLanguage()
    {
        QFETCH(QString, saved);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        QVariantMap values;
        // Only a non-empty saved value is stored, so the first-start rows have no preference key
        // at all.
        if (!saved.isEmpty())
            values.insert(Localization::kPreferenceKey, saved);
        auto prefs = preferencesWith(values);
        auto *l10n = Localization::instance();
        QCoro::waitFor(l10n->initialize(QUILLFEN_BUNDLE_DIR, prefs, system));
        QCOMPARE(l10n->language(), expected);
        // Right to left is expected only when the chosen language is Arabic.
        QCOMPARE(l10n->isRightToLeft(), expected == "ar");
    }

    void lookupFallsBackToEnglishThenToTheKey()
    {
        // A temporary bundle laid out as assets/translations/<code>.json, so initialize reads it
        // the same way as the real one.
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("assets/translations");
        auto write = [&](const char *code, const char *json) {
            QFile f(dir.filePath(QStringLiteral("assets/translations/%1.json").arg(code)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(json);
        };
        // English has both keys and a "{}" placeholder, while French has only nav.tours. So
        // nav.blog must come from English, and nav.missing from neither, which gives back the key
        // itself.
        write("en", R"({"nav": {"tours": "Tours", "blog": "Blog"}, "about_app": {"version": "Version {}"}})");
        write("fr", R"({"nav": {"tours": "Circuits"}})");
        auto *l10n = Localization::instance();
        // The saved "locale" of fr wins over the system's en, so lookups start in French.
        QCoro::waitFor(l10n->initialize(dir.path(), preferencesWith({{"locale", "fr"}}), "en"));
        QCOMPARE(l10n->text("nav.tours"), QString("Circuits"));
        QCOMPARE(l10n->text("nav.blog"), QString("Blog"));
        QCOMPARE(l10n->text("nav.missing"), QString("nav.missing"));
        // Arguments fill "{}" in order: "Version {}" with "1.1.0" gives "Version 1.1.0".
        QCOMPARE(l10n->text("about_app.version", {"1.1.0"}), QString("Version 1.1.0"));
        // The translator that QML's qsTr goes through gives numbered placeholders.
        QCOMPARE(QCoreApplication::translate("Any", "about_app.version"), QString("Version %1"));
    }

    void aBrokenOrMissingFileStillStarts()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("assets/translations");
        QFile f(dir.filePath("assets/translations/en.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An English file that does not parse, and no French file at all. initialize must still
        // finish, keep the chosen language, and answer each lookup with its key.
        f.write("{ not json");
        f.close();
        auto *l10n = Localization::instance();
        QCoro::waitFor(l10n->initialize(dir.path(), preferencesWith({}), "fr")); // fr.json is missing
        QCOMPARE(l10n->language(), QString("fr"));
        QCOMPARE(l10n->text("nav.tours"), QString("nav.tours"));
    }

    void aNewChoiceIsSavedAndAppliedAtOnce()
    {
        auto prefs = preferencesWith({});
        auto *l10n = Localization::instance();
        QCoro::waitFor(l10n->initialize(QUILLFEN_BUNDLE_DIR, prefs, "en"));
        // setLanguage must emit languageChanged once, switch the application's layout direction at
        // once, and write the choice to the preferences.
        QSignalSpy changed(l10n, &Localization::languageChanged);
        l10n->setLanguage("ar");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(l10n->language(), QString("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        // The write reaches the in-memory values asynchronously, so QTRY_COMPARE polls until it
        // lands; after that, the store instance returns the same choice.
        QTRY_COMPARE(m_prefs.values.value("locale").toString(), QString("ar"));
        QCOMPARE(prefs->getString("locale").value_or(""), QString("ar"));
        l10n->setLanguage("en");
        // Going back to a left-to-right language restores the direction, so the switch works both
        // ways.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
};

// QTEST_MAIN creates a GUI application, which this test needs because it reads
// QGuiApplication::layoutDirection.
QTEST_MAIN(TestLocalization)
#include "tst_localization.moc"
