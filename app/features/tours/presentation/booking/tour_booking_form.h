#pragma once

#include "core/format/display_text.h"
#include "features/bookings/presentation/bloc/booking_state.h"
#include "features/tours/domain/entities/tour_entity.h"
#include "features/tours/domain/pricing/booking_price_calculator.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class AuthSession;
class BookingBloc;

// The booking form of one tour, as the booking page shows it: the chosen date, number of
// participants and package, the contact fields and their checks, every price, and the booking
// sent through the page's own BookingBloc (taken from getIt when the form is made, closed with it).
//
// The page's QML only lays this out: every text, rule and amount comes from here.
class TourBookingForm : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The TourDetailEntity the details page passed on (in a QVariant).
    Q_PROPERTY(QVariant tour READ tour WRITE setTour NOTIFY tourChanged)
    Q_PROPERTY(QString tourTitle READ tourTitle NOTIFY tourChanged)
    Q_PROPERTY(QString tourImage READ tourImage NOTIFY tourChanged) // "" without a picture
    Q_PROPERTY(QString durationText READ durationText NOTIFY tourChanged)

    Q_PROPERTY(bool hasDate READ hasDate NOTIFY selectionChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY selectionChanged) // "Choose a date" until one is chosen
    Q_PROPERTY(QString dateIso READ dateIso NOTIFY selectionChanged)
    Q_PROPERTY(int participants READ participants NOTIFY selectionChanged)
    Q_PROPERTY(bool canDecrease READ canDecrease NOTIFY selectionChanged)
    Q_PROPERTY(bool canIncrease READ canIncrease NOTIFY selectionChanged)
    Q_PROPERTY(QString maximumText READ maximumText NOTIFY tourChanged) // "" when there is no maximum
    Q_PROPERTY(QString packageType READ packageType NOTIFY selectionChanged)
    // "standard", "premium", "vip": the package rows, which stay while the choice changes.
    Q_PROPERTY(QStringList packageTypes READ packageTypes CONSTANT)
    // [{type, title, description, icon, badge, selected}] in the same order.
    Q_PROPERTY(QVariantList packageOptions READ packageOptions NOTIFY selectionChanged)
    // [{label, price, badge, active}]: the "Group Discount Pricing" panel.
    Q_PROPERTY(QVariantList tierRows READ tierRows NOTIFY selectionChanged)
    // [{label, value, struck, tone ("plain" | "savings" | "brand"), total}]: the price summary.
    Q_PROPERTY(QVariantList priceRows READ priceRows NOTIFY selectionChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY selectionChanged)

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY contactChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY contactChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY contactChanged)
    Q_PROPERTY(QString specialRequests READ specialRequests WRITE setSpecialRequests NOTIFY contactChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY checksChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY checksChanged)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY checksChanged)

    // A booking is on its way (the progress dialog is open).
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)

    // The success dialog, as of the last "Booking Confirmed!".
    Q_PROPERTY(QString reference READ reference NOTIFY outcomeChanged)
    Q_PROPERTY(QVariantList successLines READ successLines NOTIFY outcomeChanged) // "Tour: ...", "Date: ...", ...
    Q_PROPERTY(QString contactLine READ contactLine NOTIFY outcomeChanged)        // "We'll contact you at ..."

    // The fixed texts of the page, by name.
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

public:
    enum ConfirmResult { Invalid, DateRequired, Submitted, AlreadySubmitting };
    Q_ENUM(ConfirmResult)

    explicit TourBookingForm(QObject *parent = nullptr);
    ~TourBookingForm() override;

    QVariant tour() const;
    void setTour(const QVariant &tour);
    void setTour(const TourDetailEntity &tour);
    QString tourTitle() const { return display_text::shortened(m_tour.title); }
    QString tourImage() const { return m_tour.featuredImage.value_or(QString()); }
    QString durationText() const { return m_tour.durationText(); }

    bool hasDate() const { return m_date.isValid(); }
    QDate date() const { return m_date; }
    QString dateText() const;
    QString dateIso() const { return m_date.isValid() ? m_date.toString(Qt::ISODate) : QString(); }
    int participants() const { return m_prices.participants(); }
    bool canDecrease() const { return participants() > 1; }
    bool canIncrease() const { return participants() < m_tour.maxParticipants; }
    QString maximumText() const;
    QString packageType() const { return m_prices.packageType(); }
    static QStringList packageTypes();
    QVariantList packageOptions() const;
    QVariantList tierRows() const;
    QVariantList priceRows() const;
    QString confirmText() const { return m_prices.confirmButtonText(); }
    const BookingPriceCalculator &prices() const { return m_prices; }

    QString name() const { return m_name; }
    QString email() const { return m_email; }
    QString phone() const { return m_phone; }
    QString specialRequests() const { return m_specialRequests; }
    void setName(const QString &text);
    void setEmail(const QString &text);
    void setPhone(const QString &text);
    void setSpecialRequests(const QString &text);
    QString nameError() const { return m_nameError; }
    QString emailError() const { return m_emailError; }
    QString phoneError() const { return m_phoneError; }

    bool submitting() const { return m_submitting; }
    QString reference() const { return m_reference; }
    QVariantList successLines() const { return m_successLines; }
    QString contactLine() const { return m_contactLine; }
    static QVariantMap texts();

    // The stepper: one more or one fewer participant, within 1 and the tour's maximum.
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();
    // "standard", "premium" or "vip".
    Q_INVOKABLE void selectPackage(const QString &type);
    // A date from the picker ("yyyy-MM-dd"); returns whether it changed the chosen date.
    Q_INVOKABLE bool chooseDate(const QString &iso);

    // Fills the contact fields from the signed-in customer, once (later calls do nothing). When
    // the customer cannot be read, one console line says so (the kind of error only).
    Q_INVOKABLE void loadUserData();

    // Checks the contact fields; then wants a date; then sends the booking. The booking starts on
    // the next turn of the event loop, after the caller has shown that it is waiting, so that an
    // outcome known at once still finds the wait to end.
    //
    // Every send belongs to a booking attempt, named by its Idempotency-Key: confirming again
    // with nothing changed on the form repeats the same attempt (the server answers with the
    // booking it made for it, if any); a changed form, or a booking that succeeded, starts a new
    // attempt.
    Q_INVOKABLE ConfirmResult confirm();

    // The key of the current booking attempt ("" before the first send and after a success).
    QString attemptKey() const { return m_attemptKey; }

    // The request confirm() sends now.
    nlohmann::ordered_json bookingRequest() const;

    // For tests: the session to prefill from (AuthSession::instance() otherwise).
    void setSession(AuthSession *session) { m_session = session; }

signals:
    void tourChanged();
    void selectionChanged();
    void contactChanged();
    void checksChanged();
    void submittingChanged();
    void outcomeChanged();
    // The outcome of the booking sent last (the page closes its progress dialog first).
    void bookingSucceeded();
    void bookingFailed(const QString &message);

private:
    void onBookingState();
    void setSubmitting(bool submitting);

    TourDetailEntity m_tour;
    BookingPriceCalculator m_prices;
    QDate m_date;
    QString m_name;
    QString m_email;
    QString m_phone;
    QString m_specialRequests;
    QString m_nameError;
    QString m_emailError;
    QString m_phoneError;
    bool m_prefilled = false;
    bool m_submitting = false;
    QString m_reference;
    QVariantList m_successLines;
    QString m_contactLine;
    // The current booking attempt: its key and the request it was made for.
    QString m_attemptKey;
    nlohmann::ordered_json m_attemptRequest;
    std::shared_ptr<BookingBloc> m_bloc;
    QPointer<AuthSession> m_session;
};
