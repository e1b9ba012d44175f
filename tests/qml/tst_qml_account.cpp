// Qt Quick tests of the account pages (profile tab, edit profile, settings, about, help and
// support, licences, blog tab) with the app's real services over the stand-in API, and the links
// they hand to the URL opener recorded.
#include "core/account/known_bookings.h"
#include "core/di/injection.h"
#include "core/localization/localization.h"
#include "core/platform/preferences_store.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/models/customer_model.h"
#include "features/auth/presentation/bloc/auth_session.h"
#include "support/quick_test_setup.h"

#include <QCoroTask>
#include <QtQuickTest>

#include <nlohmann/json.hpp>

// The account suite's own controls, over the shared ones.
class AccountTestSupport : public QuickTestSupport {
    Q_OBJECT
public:
    using QuickTestSupport::QuickTestSupport;

    // Signs a stand-in account in (as signIn does) under another name, e.g. an empty one.
    Q_INVOKABLE bool signInNamed(const QString &email, const QString &name)
    {
        const QByteArray record = stub().customerRecord(email);
        if (record.isEmpty() || !signIn(email))
            return false;
        auto json = nlohmann::ordered_json::parse(record.toStdString());
        json["name"] = name.toStdString();
        QCoro::waitFor(getIt.get<AuthLocalDataSource>()->cacheUser(CustomerModel::fromJson(json)));
        return true;
    }

    // Sends the session its status check, as a new start of the app does.
    Q_INVOKABLE void checkSession()
    {
        if (const auto bloc = AuthSession::instance()->authBloc())
            bloc->add(CheckAuthStatusEvent{});
    }

    // What the bookings tab publishes after loading every booking of the customer: their statuses.
    Q_INVOKABLE void recordBookings(const QStringList &statuses)
    {
        KnownBookings::instance()->publish({statuses, true, statuses.size()});
    }
    Q_INVOKABLE void forgetBookings() { KnownBookings::instance()->forget(); }

    // The languages as a new start of the app sets them up: the preferences read again from the
    // store, then the saved language, else the system's (English here). Returns the language.
    Q_INVOKABLE QString restartLanguages()
    {
        const auto preferences = QCoro::waitFor(PreferencesStore::getInstance(&environment().messenger));
        QCoro::waitFor(Localization::instance()->initialize(QStringLiteral(QUILLFEN_BUNDLE_DIR), preferences, QStringLiteral("en")));
        return Localization::instance()->language();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_account, QuickTestSetupWith<AccountTestSupport>)
#include "tst_qml_account.moc"
