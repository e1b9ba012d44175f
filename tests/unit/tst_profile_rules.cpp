// What the account pages show for the session: the avatar letter (never a crash on an empty name,
// the real first letter of accented and Arabic names), the customer card per session state, the
// language names, when the session's end leads to the sign-in page, and the edit page's check and
// initial values.
#include "features/auth/presentation/bloc/auth_session.h"
#include "features/profile/presentation/help_faq.h"
#include "features/profile/presentation/profile_rules.h"

#include <QTest>

class TestProfileRules : public QObject {
    Q_OBJECT

private slots:
    // Expects the first letter after any leading blanks, upper-cased, or the caller's fallback
    // ("U" here) when the name is empty or blank.
    void avatarLetter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");

        QTest::newRow("lower-case first letter") << "alex rider" << "A";
        QTest::newRow("capital first letter") << "Robin Hale" << "R";
        QTest::newRow("empty") << "" << "U";
        QTest::newRow("blanks only") << "   " << "U";
        QTest::newRow("leading blanks") << "  bob" << "B";
        QTest::newRow("accented, one code point") << QString::fromUtf8("émile") << QString::fromUtf8("É");
        // An e followed by a combining accent gives a capital E still followed by its mark, so the
        // letter is taken as the whole character and not as one UTF-16 unit.
        QTest::newRow("accent typed as a mark") << QString::fromUtf8("e\u0301mile") << QString::fromUtf8("E\u0301");
        QTest::newRow("Arabic") << QString::fromUtf8("سارة") << QString::fromUtf8("س");
        // ß comes back unchanged, as one character, and is not expanded to two upper-case letters.
        QTest::newRow("sharp s stays one letter") << QString::fromUtf8("ßara") << QString::fromUtf8("ß");
        // This letter is two UTF-16 units, and the result keeps both, so the pair is never cut in
        // half.
        QTest::newRow("outside the basic plane") << QString::fromUtf8("\U0001D49Clice") << QString::fromUtf8("\U0001D49C");
        // A digit is kept as it is.
        QTest::newRow("digit") << "7even" << "7";
    }

    void avatarLetter()
    {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QCOMPARE(ProfileRules::avatarLetter(name, QStringLiteral("U")), letter);
    }

    // The status is carried as an int, the type cardFor and the map-returning card take.
    void card_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("badge");

        const QString email = QStringLiteral("alex@quillfen.test");
        // Only Authenticated shows the customer: the avatar comes from the name, the title is the
        // name as given (here lower case), the subtitle is the email, and the badge follows
        // verified.
        QTest::newRow("signed in, verified") << int(AuthSession::Authenticated) << "alex" << true << "A" << "alex" << email << true;
        QTest::newRow("signed in, not verified") << int(AuthSession::Authenticated) << "Alex" << false << "A" << "Alex" << email << false;
        // An empty name while signed in gives the fallback avatar letter and an empty title.
        QTest::newRow("signed in, empty name") << int(AuthSession::Authenticated) << "" << true << "U" << "" << email << true;
        const QString guest = QStringLiteral("Guest User"), complete = QStringLiteral("Complete your profile");
        // Every other state shows the guest card with G, the guest texts and no badge, whatever
        // the name or verified flag. This includes Loading and EmailNotVerified.
        QTest::newRow("initial") << int(AuthSession::Initial) << "alex" << true << "G" << guest << complete << false;
        QTest::newRow("logging out") << int(AuthSession::Loading) << "alex" << true << "G" << guest << complete << false;
        QTest::newRow("signed out") << int(AuthSession::Unauthenticated) << "alex" << true << "G" << guest << complete << false;
        QTest::newRow("error") << int(AuthSession::Error) << "alex" << true << "G" << guest << complete << false;
        QTest::newRow("just registered") << int(AuthSession::RegistrationSuccess) << "alex" << true << "G" << guest << complete << false;
        QTest::newRow("not verified yet") << int(AuthSession::EmailNotVerified) << "alex" << false << "G" << guest << complete << false;
    }

    void card()
    {
        QFETCH(int, status);
        QFETCH(QString, name);
        QFETCH(bool, verified);
        QFETCH(QString, avatar);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(bool, badge);
        const ProfileRules::Card card = ProfileRules::cardFor(status, name, QStringLiteral("alex@quillfen.test"), verified);
        // The whole Card is compared at once.
        QCOMPARE(card, (ProfileRules::Card{avatar, title, subtitle, badge}));
        // QML reads the same values.
        const QVariantMap map = ProfileRules::card(status, name, QStringLiteral("alex@quillfen.test"), verified);
        QCOMPARE(map.value("avatar").toString(), avatar);
        QCOMPARE(map.value("verified").toBool(), badge);
    }

    void editAvatarLetter_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        // The name is used only when Authenticated. Every other state, busy included, gives the
        // fallback U.
        QTest::newRow("signed in") << int(AuthSession::Authenticated) << "robin" << "R";
        QTest::newRow("signed in, empty name") << int(AuthSession::Authenticated) << "" << "U";
        QTest::newRow("signed out") << int(AuthSession::Unauthenticated) << "robin" << "U";
        QTest::newRow("busy") << int(AuthSession::Loading) << "robin" << "U";
    }

    void editAvatarLetter()
    {
        QFETCH(int, status);
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QCOMPARE(ProfileRules::editAvatarLetter(status, name), letter);
    }

    void languageName_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("en") << "en" << "English";
        QTest::newRow("fr") << "fr" << QString::fromUtf8("Français");
        QTest::newRow("ar") << "ar" << QString::fromUtf8("العربية");
        // An unknown code and an empty code both fall back to English.
        QTest::newRow("other") << "de" << "English";
        QTest::newRow("empty") << "" << "English";
    }

    void languageName()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(ProfileRules::languageName(code), name);
    }

    // Expects three rows in this fixed order, each with a code, an English name and a native name.
    void languageRowsInOrder()
    {
        QStringList rows;
        for (const QVariant &row : ProfileRules::languages()) {
            const QVariantMap map = row.toMap();
            rows << map.value("code").toString() + "|" + map.value("name").toString() + "|" + map.value("nativeName").toString();
        }
        QCOMPARE(rows, QStringList({"en|English|English", QString::fromUtf8("fr|French|Français"),
                                    QString::fromUtf8("ar|Arabic|العربية")}));
        // Every row's native name is the one the language entry shows for that code.
        for (const QVariant &row : ProfileRules::languages())
            QCOMPARE(ProfileRules::languageName(row.toMap().value("code").toString()), row.toMap().value("nativeName").toString());
    }

    // Only Unauthenticated sends the user to sign-in. Error, Loading and the registration states
    // do not.
    void onlySigningOutLeadsToTheSignInPage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("leads");
        QTest::newRow("initial") << int(AuthSession::Initial) << false;
        QTest::newRow("loading") << int(AuthSession::Loading) << false;
        QTest::newRow("authenticated") << int(AuthSession::Authenticated) << false;
        QTest::newRow("unauthenticated") << int(AuthSession::Unauthenticated) << true;
        QTest::newRow("error") << int(AuthSession::Error) << false;
        QTest::newRow("registration success") << int(AuthSession::RegistrationSuccess) << false;
        QTest::newRow("email not verified") << int(AuthSession::EmailNotVerified) << false;
    }

    void onlySigningOutLeadsToTheSignInPage()
    {
        QFETCH(int, status);
        QFETCH(bool, leads);
        QCOMPARE(ProfileRules::leadsToSignIn(status), leads);
    }

    void privacyTextIsTwentyTwoLinesWithParagraphBreaks()
    {
        // The text must split into exactly 22 lines. A trailing line break would add an empty 23rd
        // line and change the last one, so the text must end with the closing sentence.
        const QStringList lines = ProfileRules::privacyPolicyText().split('\n');
        QCOMPARE(lines.size(), 22);
        QList<int> empty;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].isEmpty())
                empty << i + 1;
        QCOMPARE(empty, QList<int>({2, 7, 13, 16, 21}));
        QCOMPARE(lines.last(), QStringLiteral("For full details, visit our website or contact us."));
    }

    void nameCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // A name that is empty once all whitespace, tab and line break included, is removed gives
        // the message. Anything else gives an empty string.
        QTest::newRow("empty") << "" << "Name is required";
        QTest::newRow("blanks only") << "   " << "Name is required";
        QTest::newRow("tab and line break") << "\t\n" << "Name is required";
        // Blanks around a name are accepted when something remains.
        QTest::newRow("blanks around a name") << "  Ana " << "";
        QTest::newRow("one letter") << "A" << "";
    }

    void nameCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QCOMPARE(AccountEditRules::nameError(name), message);
    }

    void editFieldsComeFromTheSignedInCustomerOnly()
    {
        // The customer's phone is an empty string and it has no address.
        const QVariantMap customer{{"name", "Robin Hale"}, {"email", "robin@quillfen.test"}, {"phone", ""},
                                   {"country", "Switzerland"}, {"city", "Chur"}};
        const QVariantMap signedIn = AccountEditRules::initialValues(AuthSession::Authenticated, customer);
        QCOMPARE(signedIn.value("name").toString(), QStringLiteral("Robin Hale"));
        QCOMPARE(signedIn.value("email").toString(), QStringLiteral("robin@quillfen.test"));
        QCOMPARE(signedIn.value("country").toString(), QStringLiteral("Switzerland"));
        QCOMPARE(signedIn.value("city").toString(), QStringLiteral("Chur"));
        // Absent values are empty texts, never "undefined".
        QCOMPARE(signedIn.value("phone").typeId(), QMetaType::QString);
        QCOMPARE(signedIn.value("address").typeId(), QMetaType::QString);
        QVERIFY(signedIn.value("address").toString().isEmpty());

        // For these states nothing is taken from the customer. Each map has six entries, all
        // empty.
        for (const int status : {int(AuthSession::Initial), int(AuthSession::Loading), int(AuthSession::Unauthenticated),
                                 int(AuthSession::RegistrationSuccess)}) {
            const QVariantMap values = AccountEditRules::initialValues(status, customer);
            QCOMPARE(values.size(), 6);
            for (const QVariant &value : values)
                QVERIFY2(value.toString().isEmpty(), qPrintable(QString::number(status)));
        }
    }

    void unavailableChangesDoNotClaimSuccess()
    {
        // Both messages must say the change is not available and must never mention success, in
        // any letter case.
        for (const QString &message : {AccountEditRules::profileChangeUnavailable(), AccountEditRules::passwordChangeUnavailable()}) {
            QVERIFY(message.contains(QStringLiteral("not available")));
            QVERIFY(!message.contains(QStringLiteral("success"), Qt::CaseInsensitive));
        }
    }

    void helpAsksForQuestionsOneToEight()
    {
        QStringList questions, answers;
        // keys pairs each question key with its answer key, in order 1 to 8.
        for (const auto &[question, answer] : HelpFaq::keys()) {
            questions << question;
            answers << answer;
        }
        QCOMPARE(questions, QStringList({"help.faq_q1", "help.faq_q2", "help.faq_q3", "help.faq_q4", "help.faq_q5",
                                         "help.faq_q6", "help.faq_q7", "help.faq_q8"}));
        QCOMPARE(answers, QStringList({"help.faq_a1", "help.faq_a2", "help.faq_a3", "help.faq_a4", "help.faq_a5",
                                       "help.faq_a6", "help.faq_a7", "help.faq_a8"}));
        // entries exposes the same eight pairs to QML, with the answer under answerKey. The last
        // one is checked.
        QCOMPARE(HelpFaq::entries().size(), 8);
        QCOMPARE(HelpFaq::entries().at(7).toMap().value("answerKey").toString(), QStringLiteral("help.faq_a8"));
    }
};

QTEST_GUILESS_MAIN(TestProfileRules)
#include "tst_profile_rules.moc"
