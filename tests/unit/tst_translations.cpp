// Every translation key the screens use exists, with a text, in English, French and Arabic.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <nlohmann/json.hpp>

namespace {

// Flattens nested objects into dotted keys and keeps only members whose value is a non-empty
// string. For example, {"about_app": {"version": "v{}", "x": ""}} yields just "about_app.version".
// Numbers, arrays and empty texts never count as present.
QSet<QString> keysOf(const nlohmann::ordered_json &node, const QString &prefix = {})
{
    QSet<QString> keys;
    for (auto it = node.begin(); it != node.end(); ++it) {
        // Top-level members take no prefix, so no key starts with a dot.
        const QString key = prefix.isEmpty() ? QString::fromStdString(it.key())
                                             : prefix + "." + QString::fromStdString(it.key());
        if (it->is_object())
            keys.unite(keysOf(*it, key));
        else if (it->is_string() && !it->get<std::string>().empty())
            keys.insert(key);
    }
    return keys;
}

nlohmann::ordered_json load(const QString &code)
{
    QFile f(QStringLiteral(QUILLFEN_SOURCE_DIR "/app/assets/translations/%1.json").arg(code));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    return nlohmann::ordered_json::parse(f.readAll().toStdString(), nullptr, false);
}

// Keys the code looks up: qsTr in QML, Localization's text() in C++ and QML.
QSet<QString> keysUsedInCode()
{
    QSet<QString> used;
    // Catches qsTr( or a standalone text( followed by a string literal. The key must be
    // get_started or contain at least one dot. Other single-word keys and non-literal arguments
    // are not collected.
    static const QRegularExpression call(QStringLiteral(R"((?:qsTr|\btext)\(\s*"(get_started|[a-z_]+(?:\.[a-z0-9_]+)+)\")"));
    // Walks every QML, C++ and header file under app recursively. A file that cannot be opened is
    // skipped, not reported.
    QDirIterator it(QStringLiteral(QUILLFEN_SOURCE_DIR "/app"), {"*.qml", "*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();)
            used.insert(m.next().captured(1));
    }
    return used;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void everyKeyExistsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << "en";
        QTest::newRow("fr") << "fr";
        QTest::newRow("ar") << "ar";
    }
    void everyKeyExistsInEveryLanguage()
    {
        QFETCH(QString, code);
        const auto json = load(code);
        QVERIFY2(json.is_object(), qPrintable(code + ".json is missing or not a JSON object"));
        const QSet<QString> present = keysOf(json);

        // Adds the shared list to the keys found in code. Blank lines and lines starting with '#'
        // are skipped. A missing list file adds nothing and is not an error.
        QSet<QString> needed = keysUsedInCode();
        QFile list(QStringLiteral(QUILLFEN_SOURCE_DIR "/../shared/translation-keys.txt"));
        if (list.open(QIODevice::ReadOnly)) {
            while (!list.atEnd()) {
                const QString line = QString::fromUtf8(list.readLine()).trimmed();
                if (!line.isEmpty() && !line.startsWith('#'))
                    needed.insert(line);
            }
        }
        // Stops the test from passing without checking anything when no keys were found.
        QVERIFY(!needed.isEmpty());
        QStringList missing;
        for (const QString &key : std::as_const(needed))
            if (!present.contains(key))
                missing << key;
        // Sorted so the failure message lists keys in a stable order.
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(code + " lacks: " + missing.join(", ")));
    }

    void theVersionTextTakesItsArgument()
    {
        for (const QString code : {"en", "fr", "ar"}) {
            const auto json = load(code);
            // Each language's version text must keep the "{}" placeholder the version is put into.
            QVERIFY(QString::fromStdString(json["about_app"]["version"].get<std::string>()).contains("{}"));
        }
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
