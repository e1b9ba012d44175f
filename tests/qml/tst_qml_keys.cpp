// Qt Quick tests of keyboard use across the screens: Tab and Shift+Tab through each screen in
// English and Arabic, the ring of every control that takes the focus, the focused control kept in
// view, Enter on every kind of control, and where the focus goes when its control goes away.
#include "features/tours/domain/entities/tour_entity.h"
#include "support/quick_test_setup.h"

#include <QtQuickTest>

class KeysTestSupport : public QuickTestSupport {
    Q_OBJECT
public:
    using QuickTestSupport::QuickTestSupport;

    // A tour as the details page passes it to the booking form: tour 10 of the stand-in's
    // catalogue, up to 12 riders.
    Q_INVOKABLE QVariant tour() const
    {
        TourDetailEntity tour;
        tour.id = 10;
        tour.title = QStringLiteral("Valtellina Wine Roads");
        tour.price = 100;
        tour.maxParticipants = 12;
        tour.durationDays = 1;
        tour.durationHours = 4;
        tour.featuredImage = stub().baseUrl().toString() + QStringLiteral("/media/tours/10.png");
        return QVariant::fromValue(tour);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_keys, QuickTestSetupWith<KeysTestSupport>)
#include "tst_qml_keys.moc"
