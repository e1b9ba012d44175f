// Qt Quick tests of the session screens (splash, onboarding, sign-in, registration, main page,
// error dialog) against the stand-in API on loopback, with the app's real services behind them.
#include "support/quick_test_setup.h"

#include <QtQuickTest>

// The session suite's own controls, over the shared ones.
class SessionTestSupport : public QuickTestSupport {
    Q_OBJECT
public:
    using QuickTestSupport::QuickTestSupport;

    // Every resend request answers 500 (true) or is handled (false).
    Q_INVOKABLE void failResend(bool fail)
    {
        stub().clearFaults();
        if (fail)
            stub().addFault(FaultRule{QStringLiteral("POST"), QStringLiteral("/auth/resend-verification-email"), -1,
                                      FaultRule::Status{500}});
    }

    // Every API request the stand-in received (pictures left out), oldest first, as "METHOD path".
    Q_INVOKABLE QStringList apiRequests() const
    {
        QStringList lines;
        for (const RecordedRequest &request : stub().requests())
            if (!request.path.startsWith(QLatin1String("/media/")))
                lines << QString::fromLatin1(request.method) + u' ' + request.path;
        return lines;
    }

    // The bodies of the requests sent to a path, in order.
    Q_INVOKABLE QStringList bodiesSentTo(const QString &path) const
    {
        QStringList bodies;
        for (const QVariant &request : requests(QString(), path))
            bodies << request.toMap().value(QStringLiteral("bodyText")).toString();
        return bodies;
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_session, QuickTestSetupWith<SessionTestSupport>)
#include "tst_qml_session.moc"
