// The licences page's catalogue: every component the app ships, with the licence text the build
// gathered from the installed packages and the fetched fonts.
#include "features/profile/presentation/licence_catalogue.h"

#include <QTest>

class TestLicenceCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Reads every row of the catalogue as a map and checks that its "name" and "licence" are
    // filled, that the expected component ids are present, and that no id appears twice.
    void everyShippedComponentIsListed()
    {
        QStringList ids;
        // A row that does not convert to a map gives an empty map, so it fails the name check
        // below rather than being skipped.
        for (const QVariant &row : LicenceCatalogue::components()) {
            const QVariantMap map = row.toMap();
            ids << map.value("id").toString();
            QVERIFY(!map.value("name").toString().isEmpty());
            QVERIFY(!map.value("licence").toString().isEmpty());
        }
        // Linked (Qt, QCoro, QtKeychain, nlohmann/json), imported in QML (the Qt 5 compatibility
        // module's graphical effects), opened at run time (libsecret) and bundled (the fonts).
        for (const char *id : {"qt-base", "qt-declarative", "qt-5compat", "qcoro", "qtkeychain", "libsecret",
                               "nlohmann-json", "poppins", "material-icons"})
            QVERIFY2(ids.contains(QString::fromLatin1(id)), qPrintable(QStringLiteral("%1 in %2").arg(id, ids.join(", "))));
        // removeDuplicates returns how many entries it dropped, so a result of zero means each id
        // occurs exactly once.
        QCOMPARE(ids.removeDuplicates(), qsizetype(0));
    }

    // Each row pairs a catalogue id with a phrase that its licence text must contain, which shows
    // the stored text is the licence file itself rather than a short label.
    void textsAreTheLicenceFiles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("Qt") << "qt-base" << "GNU LESSER GENERAL PUBLIC LICENSE";
        QTest::newRow("Qt 5 compatibility") << "qt-5compat" << "GNU LESSER GENERAL PUBLIC LICENSE";
        QTest::newRow("QCoro") << "qcoro" << "Permission is hereby granted";
        QTest::newRow("QtKeychain") << "qtkeychain" << "Redistribution and use in source and binary forms";
        QTest::newRow("nlohmann/json") << "nlohmann-json" << "Niels Lohmann";
        QTest::newRow("Poppins") << "poppins" << "SIL OPEN FONT LICENSE Version 1.1";
        QTest::newRow("Material Icons") << "material-icons" << "Apache License";
    }

    void textsAreTheLicenceFiles()
    {
        QFETCH(QString, id);
        QFETCH(QString, phrase);
        // The id is the failure message, so a failing row names the component whose text lacks the
        // phrase.
        QVERIFY2(LicenceCatalogue::text(id).contains(phrase), qPrintable(id));
    }

    // Splitting into paragraphs may only change whitespace. With every whitespace character
    // removed, the joined paragraphs must equal the whole text. No paragraph may keep a blank line
    // or end in a newline.
    void paragraphsKeepTheWholeText()
    {
        for (const QVariant &row : LicenceCatalogue::components()) {
            const QString id = row.toMap().value("id").toString();
            const QStringList paragraphs = LicenceCatalogue::paragraphs(id);
            QVERIFY2(!paragraphs.isEmpty(), qPrintable(id));
            QString joined = paragraphs.join(QString());
            QString all = LicenceCatalogue::text(id);
            // Both sides drop all whitespace, so the rewrapping of lines inside a paragraph does
            // not count as a difference.
            joined.remove(QRegularExpression("\\s"));
            all.remove(QRegularExpression("\\s"));
            QCOMPARE(joined, all);
            for (const QString &paragraph : paragraphs)
                QVERIFY(!paragraph.contains(QRegularExpression("\\n[ \\t]*\\n")) && !paragraph.endsWith('\n'));
        }
    }

    // Ids outside the catalogue give empty results, including ones shaped like relative paths such
    // as "../qcoro" or the index file's own name.
    void onlyCatalogueIdsAreRead()
    {
        QVERIFY(LicenceCatalogue::text("no-such-component").isEmpty());
        QVERIFY(LicenceCatalogue::text("../licences/index.json").isEmpty());
        QVERIFY(LicenceCatalogue::text("index.json").isEmpty());
        QVERIFY(LicenceCatalogue::paragraphs("../qcoro").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLicenceCatalogue)
#include "tst_licence_catalogue.moc"
