/*
 * Backs the QML booking page: it holds the chosen tour, date, contact texts and a price
 * calculator, and turns them into maps, lists and texts for the view. Changes are announced by
 * grouped signals instead of one per property. confirm() checks the fields, builds the request,
 * keeps or renews the attempt key and queues a create event on the page's own booking holder;
 * onBookingState() turns that holder's created or error state into the success texts or a failure
 * signal, ending the submitting flag either way.
 */
#include "features/tours/presentation/booking/tour_booking_form.h"

#include "core/di/injection.h"
#include "core/format/date_text.h"
#include "core/format/money.h"
#include "features/auth/presentation/bloc/auth_session.h"
#include "features/bookings/presentation/bloc/booking_bloc.h"
#include "features/tours/presentation/booking/booking_form_rules.h"

#include <QUuid>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace {

// The signed-in customer could not be read because the session itself is not there.
class SessionUnavailableError : public std::runtime_error {
public:
    SessionUnavailableError() : std::runtime_error("the session is not available") {}
};

// The kind of an error (its type), never its text: messages may carry personal data.
QByteArray errorKind(std::exception_ptr error)
{
    const std::type_info *type = nullptr;
    try {
        // Rethrowing is how an exception_ptr's dynamic type is reached; anything not derived from
        // std::exception has no type to report.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        type = &typeid(e);
    } catch (...) {
        return QByteArrayLiteral("unknown error");
    }
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free; when it fails (status not 0) the
    // mangled name is returned as it is.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? QByteArray(name.get()) : QByteArray(type->name());
}

struct PackageOption {
    const char *type;
    const char *title;
    const char *description;
    const char *icon;
};

// packageTypes() and packageOptions() list packages in this order, and selectPackage() accepts
// only these type strings.
const PackageOption kPackages[] = {
    {"standard", "Standard", "Classic tour experience", "check_circle_outline"},
    {"premium", "Premium", "Enhanced service & amenities", "star_outline"},
    // The icon font has no outlined diamond: the row draws this one.
    {"vip", "VIP", "Luxury experience with extras", "diamond_outline"},
};

QString toneName(PriceSummaryRow::Tone tone)
{
    switch (tone) {
    case PriceSummaryRow::Tone::Savings: return QStringLiteral("savings");
    case PriceSummaryRow::Tone::Brand: return QStringLiteral("brand");
    // Plain breaks out to the return below, which also covers any value outside the enum.
    case PriceSummaryRow::Tone::Plain: break;
    }
    return QStringLiteral("plain");
}

} // namespace

TourBookingForm::TourBookingForm(QObject *parent)
    : QObject(parent)
    , m_prices(0.0, std::nullopt)
    , m_session(AuthSession::instance())
{
    // The page's own holder, made with the page and closed with it.
    try {
        // If the holder cannot be resolved, m_bloc stays empty and the form still opens; confirm()
        // then reports a failure instead.
        m_bloc = getIt.get<BookingBloc>();
    } catch (const std::exception &) {
        std::fprintf(stderr, "The booking service is not available: %s\n", errorKind(std::current_exception()).constData());
    }
    // Only a resolved holder is connected, so onBookingState() runs only while m_bloc is set.
    if (m_bloc)
        connect(m_bloc.get(), &BlocBase::stateChanged, this, &TourBookingForm::onBookingState);
}

TourBookingForm::~TourBookingForm()
{
    if (m_bloc)
        m_bloc->close();
}

QVariant TourBookingForm::tour() const
{
    return QVariant::fromValue(m_tour);
}

void TourBookingForm::setTour(const QVariant &tour)
{
    // A QVariant that cannot become a TourDetailEntity is ignored and the current tour stays.
    if (tour.canConvert<TourDetailEntity>())
        setTour(tour.value<TourDetailEntity>());
}

void TourBookingForm::setTour(const TourDetailEntity &tour)
{
    m_tour = tour;
    // A new tour restarts at one participant but keeps the chosen package, repricing from the new
    // tour.
    m_prices = BookingPriceCalculator(m_tour, 1, m_prices.packageType());
    emit tourChanged();
    // The prices changed with the tour, so the selection-bound texts are announced too.
    emit selectionChanged();
}

QString TourBookingForm::dateText() const
{
    return m_date.isValid() ? date_text::longDate(m_date) : QStringLiteral("Choose a date");
}

QString TourBookingForm::maximumText() const
{
    // A zero or negative maximum gives an empty text.
    if (m_tour.maxParticipants <= 0)
        return QString();
    return QStringLiteral("Maximum %1 participants").arg(m_tour.maxParticipants);
}

QStringList TourBookingForm::packageTypes()
{
    QStringList types;
    for (const PackageOption &option : kPackages)
        types << QString::fromLatin1(option.type);
    return types;
}

QVariantList TourBookingForm::packageOptions() const
{
    QVariantList options;
    for (const PackageOption &option : kPackages) {
        const QString type = QString::fromLatin1(option.type);
        const double multiplier = BookingPriceCalculator::packageMultiplierFor(type);
        QString badge;
        // A multiplier above 1 becomes a surcharge badge: 1.5 gives (1.5 − 1) × 100 = 50,
        // formatted by money::wholeAmount between "+" and "%"; at 1.0 or below the badge stays
        // empty.
        if (multiplier > 1.0)
            badge = QLatin1Char('+') + money::wholeAmount((multiplier - 1.0) * 100.0) + QLatin1Char('%');
        options << QVariantMap{
            {QStringLiteral("type"), type},
            {QStringLiteral("title"), QString::fromLatin1(option.title)},
            {QStringLiteral("description"), QString::fromLatin1(option.description)},
            {QStringLiteral("icon"), QString::fromLatin1(option.icon)},
            {QStringLiteral("badge"), badge},
            {QStringLiteral("selected"), type == packageType()},
        };
    }
    return options;
}

QVariantList TourBookingForm::tierRows() const
{
    QVariantList rows;
    for (const PricingTierInfoRow &row : m_prices.pricingTierInfo()) {
        rows << QVariantMap{
            {QStringLiteral("label"), row.label},
            {QStringLiteral("price"), row.priceText},
            {QStringLiteral("badge"), row.badgeText},
            {QStringLiteral("active"), row.active},
        };
    }
    return rows;
}

QVariantList TourBookingForm::priceRows() const
{
    QVariantList rows;
    // The calculator supplies formatted texts; here they are only renamed for QML, with "total"
    // true just for the Total row.
    for (const PriceSummaryRow &row : m_prices.priceSummary()) {
        rows << QVariantMap{
            {QStringLiteral("label"), row.label},
            {QStringLiteral("value"), row.value},
            {QStringLiteral("struck"), row.struckThrough},
            {QStringLiteral("tone"), toneName(row.tone)},
            {QStringLiteral("total"), row.kind == PriceSummaryRow::Kind::Total},
        };
    }
    return rows;
}

QVariantMap TourBookingForm::texts()
{
    return {
        {QStringLiteral("title"), QStringLiteral("Book Your Tour")},
        {QStringLiteral("selectDate"), QStringLiteral("Select Date")},
        {QStringLiteral("participants"), QStringLiteral("Number of Participants")},
        {QStringLiteral("adults"), QStringLiteral("Adults")},
        {QStringLiteral("groupPricing"), BookingPriceCalculator::pricingTierInfoTitle()},
        {QStringLiteral("groupFootnote"), BookingPriceCalculator::pricingTierInfoFootnote()},
        {QStringLiteral("packageType"), QStringLiteral("Package Type")},
        {QStringLiteral("contact"), QStringLiteral("Contact Information")},
        {QStringLiteral("nameLabel"), QStringLiteral("Full Name *")},
        {QStringLiteral("emailLabel"), QStringLiteral("Email Address *")},
        {QStringLiteral("phoneLabel"), QStringLiteral("Phone Number *")},
        {QStringLiteral("requestsLabel"), QStringLiteral("Special Requests (Optional)")},
        {QStringLiteral("progress"), QStringLiteral("Creating your booking...")},
        {QStringLiteral("dateRequiredTitle"), QStringLiteral("Date Required")},
        {QStringLiteral("dateRequiredMessage"), QStringLiteral("Please select a date for your tour.")},
        {QStringLiteral("failedTitle"), QStringLiteral("Booking Failed")},
        {QStringLiteral("successTitle"), QStringLiteral("Booking Confirmed!")},
        {QStringLiteral("successMessage"), QStringLiteral("Your booking has been successfully created!")},
        {QStringLiteral("referenceCaption"), QStringLiteral("Reference Number")},
        {QStringLiteral("details"), QStringLiteral("Details:")},
        {QStringLiteral("viewBookings"), QStringLiteral("View My Bookings")},
    };
}

void TourBookingForm::setName(const QString &text)
{
    // Each contact setter returns early on unchanged text, so a write of the same value emits
    // nothing.
    if (text == m_name)
        return;
    m_name = text;
    emit contactChanged();
}

void TourBookingForm::setEmail(const QString &text)
{
    if (text == m_email)
        return;
    m_email = text;
    emit contactChanged();
}

void TourBookingForm::setPhone(const QString &text)
{
    if (text == m_phone)
        return;
    m_phone = text;
    emit contactChanged();
}

void TourBookingForm::setSpecialRequests(const QString &text)
{
    if (text == m_specialRequests)
        return;
    m_specialRequests = text;
    emit contactChanged();
}

void TourBookingForm::increase()
{
    // At the limit the press is ignored silently; otherwise the calculator takes the new count and
    // reprices.
    if (!canIncrease())
        return;
    m_prices.setParticipants(participants() + 1);
    emit selectionChanged();
}

void TourBookingForm::decrease()
{
    if (!canDecrease())
        return;
    m_prices.setParticipants(participants() - 1);
    emit selectionChanged();
}

void TourBookingForm::selectPackage(const QString &type)
{
    bool known = false;
    for (const PackageOption &option : kPackages)
        known |= type == QLatin1String(option.type);
    // Unknown types and the current one return without a signal, so selectionChanged fires only on
    // a real change to a listed package.
    if (!known || type == packageType())
        return;
    m_prices.setPackageType(type);
    emit selectionChanged();
}

bool TourBookingForm::chooseDate(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    // Only a valid ISO date that differs from the current one is taken; the result tells the page
    // whether anything changed. The bounds are not checked here.
    if (!date.isValid() || date == m_date)
        return false;
    m_date = date;
    emit selectionChanged();
    return true;
}

void TourBookingForm::loadUserData()
{
    // The flag is set before trying, so this runs at most once per form, even after a failure, and
    // later calls never overwrite the user's edits.
    if (m_prefilled)
        return;
    m_prefilled = true;
    try {
        AuthSession *session = m_session.data();
        const std::shared_ptr<AuthBloc> bloc = session ? session->authBloc() : nullptr;
        if (!bloc)
            throw SessionUnavailableError();
        const auto *signedIn = std::get_if<Authenticated>(&bloc->state());
        // Not being signed in is not an error: the fields stay as they are and nothing is logged.
        if (!signedIn)
            return;
        // One change for the three fields.
        m_name = signedIn->customer.name;
        m_email = signedIn->customer.email;
        // A customer without a phone gets an empty field.
        m_phone = signedIn->customer.phone.value_or(QString());
        emit contactChanged();
    } catch (...) {
        std::fprintf(stderr, "Could not load user data: %s\n", errorKind(std::current_exception()).constData());
    }
}

TourBookingForm::ConfirmResult TourBookingForm::confirm()
{
    // A second confirm while one is running is turned away before any check.
    if (m_submitting)
        return AlreadySubmitting;
    m_nameError = booking_form::nameError(m_name);
    m_emailError = booking_form::emailError(m_email);
    m_phoneError = booking_form::phoneError(m_phone);
    // Every confirm resets all three messages, so corrected fields lose theirs and empty ones gain
    // one.
    emit checksChanged();
    if (!m_nameError.isEmpty() || !m_emailError.isEmpty() || !m_phoneError.isEmpty())
        return Invalid;
    // The date is checked only once the contact fields pass.
    if (!m_date.isValid())
        return DateRequired;

    // The same request again is the same attempt, under the same key.
    nlohmann::ordered_json request = bookingRequest();
    // Confirming, failing, then confirming again unchanged keeps the key; changing, say, the
    // participant count changes the request and draws a new key.
    if (m_attemptKey.isEmpty() || request != m_attemptRequest) {
        m_attemptKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_attemptRequest = request;
    }

    // Submitting is set before the event is queued, so a confirm in between is turned away; the
    // request and the current key are captured now, so later edits do not alter this attempt.
    setSubmitting(true);
    // The page opens its progress dialog when this returns; the booking starts after that, so
    // that an outcome known at once (no booking service, a failure before the first wait) finds
    // the dialog open and closes it.
    QMetaObject::invokeMethod(this, [this, event = CreateBookingEvent{std::move(request), m_attemptKey}]() mutable {
        // With no holder, the queued step ends the attempt itself with a generic failure, after
        // the dialog has opened.
        if (!m_bloc) {
            setSubmitting(false);
            emit bookingFailed(QStringLiteral("An unexpected error occurred."));
            return;
        }
        m_bloc->add(std::move(event));
    }, Qt::QueuedConnection);
    return Submitted;
}

nlohmann::ordered_json TourBookingForm::bookingRequest() const
{
    booking_form::RequestInput input;
    input.tourId = m_tour.id;
    input.date = m_date;
    input.name = m_name;
    input.email = m_email;
    input.phone = m_phone;
    input.specialRequests = m_specialRequests;
    return booking_form::bookingRequest(input, m_prices);
}

void TourBookingForm::setSubmitting(bool submitting)
{
    if (submitting == m_submitting)
        return;
    m_submitting = submitting;
    emit submittingChanged();
}

void TourBookingForm::onBookingState()
{
    // Only the created and error states matter here; any other state leaves the form untouched.
    const BookingState &state = m_bloc->state();
    if (const auto *created = std::get_if<BookingCreated>(&state)) {
        // Booked: the next confirmation is a new booking.
        m_attemptKey.clear();
        m_attemptRequest = nullptr;
        m_reference = display_text::shortened(created->booking.bookingReference);
        m_successLines = {
            QStringLiteral("Tour: ") + tourTitle(),
            QStringLiteral("Date: ") + date_text::mediumDate(m_date),
            QStringLiteral("Participants: ") + QString::number(participants()),
            QStringLiteral("Total: $") + m_prices.totalTwoDecimals(),
        };
        // The contact line shows the email as typed, while the request carried it trimmed.
        m_contactLine = QStringLiteral("We'll contact you at ") + m_email + QStringLiteral(" to confirm payment details.");
        emit outcomeChanged();
        // The outcome texts are announced before submitting ends and success is signalled, so they
        // are ready when the page reacts.
        setSubmitting(false);
        emit bookingSucceeded();
    } else if (const auto *error = std::get_if<BookingError>(&state)) {
        setSubmitting(false);
        emit bookingFailed(error->message);
    }
}
