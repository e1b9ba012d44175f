// Qt Quick tests of the booking page over the shared setup: the stand-in API on loopback behind
// the app's real services, and a tour handed over as the details page does.
#include "core/di/injection.h"
#include "core/network/dio_client.h"
#include "features/tours/domain/entities/tour_entity.h"
#include "support/quick_test_setup.h"

#include <QJsonDocument>
#include <QtQuickTest>

class BookingTestSupport : public QuickTestSupport {
    Q_OBJECT
public:
    using QuickTestSupport::QuickTestSupport;

    // A tour as the details page passes it on: tour 10 of the stand-in's catalogue with the given
    // price, maximum and pricing tiers (JSON text; "" for none).
    Q_INVOKABLE QVariant tour(double price, int maxParticipants, const QString &tiers = QString()) const
    {
        TourDetailEntity tour;
        tour.id = 10;
        tour.title = QStringLiteral("Valtellina Wine Roads");
        tour.price = price;
        tour.maxParticipants = maxParticipants;
        tour.durationDays = 1;
        tour.durationHours = 4;
        tour.featuredImage = stub().baseUrl().toString() + QStringLiteral("/media/tours/10.png");
        if (!tiers.isEmpty())
            tour.pricingTiers = nlohmann::ordered_json::parse(tiers.toStdString());
        return QVariant::fromValue(tour);
    }

    // The client's time-outs back to the app's (30 s each), besides the shared reset.
    Q_INVOKABLE void reset() override
    {
        QuickTestSupport::reset();
        getIt.get<DioClient>()->setTimeouts(DioClient::kDefaultTimeout, DioClient::kDefaultTimeout, DioClient::kDefaultTimeout);
    }

    // How long the client waits for reply data, in ms (the other waits stay the app's).
    Q_INVOKABLE void setReceiveTimeout(int ms)
    {
        getIt.get<DioClient>()->setTimeouts(DioClient::kDefaultTimeout, DioClient::kDefaultTimeout, std::chrono::milliseconds(ms));
    }

    // Puts this text in the key store as the bearer token.
    Q_INVOKABLE void storeToken(const QString &token) { environment().keys->entries.insert(QStringLiteral("auth_token"), token); }

    // The bookings the stand-in holds, each as stored (its "request" is the body as sent).
    Q_INVOKABLE QVariantList storedBookings() const
    {
        return QJsonDocument::fromJson(stub().storedBookings()).toVariant().toList();
    }
    // The request body of the newest stored booking, as JSON text (member order kept).
    Q_INVOKABLE QString newestStoredRequest() const
    {
        const auto bookings = nlohmann::ordered_json::parse(stub().storedBookings().toStdString());
        return bookings.empty() ? QString() : QString::fromStdString(bookings.back()["request"].dump());
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_booking, QuickTestSetupWith<BookingTestSupport>)
#include "tst_qml_booking.moc"
