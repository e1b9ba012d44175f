// Qt Quick tests of the bookings tab and the private content page against the stand-in API on
// loopback, with the app's real services behind them.
#include "core/account/known_bookings.h"
#include "core/di/injection.h"
#include "features/bookings/data/repositories/booking_repository.h"
#include "support/quick_test_setup.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QtQuickTest>

// The bookings suite's own controls, over the shared ones.
class BookingsTestSupport : public QuickTestSupport {
    Q_OBJECT
public:
    using QuickTestSupport::QuickTestSupport;

    // Every case starts with the profile figures unknown, as after a fresh sign-in.
    void reset() override
    {
        QuickTestSupport::reset();
        KnownBookings::instance()->forget();
    }

    // How the stand-in wraps GET /bookings: "bookings", "paged" or "data", and with a page size
    // above 0 only that first page of the paged shapes.
    Q_INVOKABLE void setBookingListShape(const QString &shape, int perPage)
    {
        const auto kind = shape == QLatin1String("paged") ? ApiStubServer::BookingListShape::Paged
            : shape == QLatin1String("data")              ? ApiStubServer::BookingListShape::Data
                                                          : ApiStubServer::BookingListShape::Bookings;
        stub().setBookingListShape(kind, perPage);
    }

    // The stand-in's API address, "http://127.0.0.1:<port>/api/v1".
    Q_INVOKABLE QString apiBase() const { return stub().baseUrl().toString(); }

    // A booking of the signed-in customer made through POST /bookings, as the booking form sends
    // it; its reference, or "" when the stand-in refused it.
    Q_INVOKABLE QString createBooking(int tourId, int people)
    {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["tour_id"] = tourId;
        body["preferred_date"] = QDate::currentDate().addDays(30).toString(Qt::ISODate).toStdString();
        body["adults"] = people;
        body["children"] = 0;
        body["number_of_participants"] = people;
        body["customer_name"] = "Alex Rider";
        body["customer_email"] = kDemoEmail;
        body["customer_phone"] = "+44 20 7946 0958";
        body["package_type"] = "standard";
        body["base_price"] = 129.0;
        body["total_amount"] = 129.0 * people;
        body["discount_percentage"] = 0.0;
        body["discount_amount"] = 0.0;
        body["special_requirements"] = nullptr;
        return QCoro::waitFor(referenceOf(getIt.get<BookingRepository>(), std::move(body)));
    }

private:
    static QCoro::Task<QString> referenceOf(std::shared_ptr<BookingRepository> repository, nlohmann::ordered_json body)
    {
        const BookingResult result = co_await repository->createBooking(std::move(body));
        co_return result.isRight() ? result.rightValue().bookingReference : QString();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_bookings, QuickTestSetupWith<BookingsTestSupport>)
#include "tst_qml_bookings.moc"
