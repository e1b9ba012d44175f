#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <memory>

#include "features/bookings/presentation/bloc/booking_state.h"
#include "features/bookings/presentation/models/booking_list_model.h"

class BookingBloc;
class BookingRepository;

// The bookings tab behind BookingsPage.qml: it owns the tab's BookingBloc (a new one from getIt
// when the tab is built, which starts the first load; closed when the tab goes), turns the
// holder's states into what the tab shows, and fetches a booking's private content through the
// BookingRepository singleton.
//
// The list always shows the newest load's outcome; each successful load is also published as the
// app's KnownBookings (the statuses it returned, whether that is every booking, how many there
// are in all), for screens that show figures about them. A private-content load runs one at a time;
// its outcome arrives as privateContentLoaded or privateContentFailed, and not at all when the
// tab has gone meanwhile.
class BookingsViewState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    Q_PROPERTY(BookingListModel *bookings READ bookings CONSTANT)
    // "Loading private content..." is up.
    Q_PROPERTY(bool loadingPrivateContent READ loadingPrivateContent NOTIFY loadingPrivateContentChanged)

public:
    enum Status {
        Idle,    // nothing (a new holder, or a booking being created through it)
        Loading, // the progress indicator
        Error,   // errorMessage and "Try Again"
        Empty,   // "No Bookings Yet"
        Loaded   // the cards
    };
    Q_ENUM(Status)

    // Any error on the private-content road other than a failed request.
    static inline const QString kPrivateContentError = QStringLiteral("Failed to load private content. Please try again.");

    explicit BookingsViewState(QObject *parent = nullptr);
    ~BookingsViewState() override;

    void classBegin() override {}
    void componentComplete() override;

    Status status() const { return m_status; }
    QString errorMessage() const { return m_errorMessage; }
    BookingListModel *bookings() { return &m_bookings; }
    bool loadingPrivateContent() const { return m_loadingPrivateContent; }

    // "Try Again", pull-to-refresh and F5: the list afresh.
    Q_INVOKABLE void refresh();
    // "View Private Content" on a card: fetches that booking's private content (ignored while
    // another one is loading). The id comes as the card's decimal text (the list's bookingId
    // role), so that ids past 2^53 arrive whole; a text that names no id fails at once with
    // kPrivateContentError.
    Q_INVOKABLE void openPrivateContent(const QString &bookingId);

    // For tests: the holder this tab uses (null before the tab is built).
    std::shared_ptr<BookingBloc> bloc() const { return m_bloc; }

signals:
    void statusChanged();
    void loadingPrivateContentChanged();
    // The content, a PrivateTourContentModel in a QVariant, for PrivateTourContentPage.
    void privateContentLoaded(const QVariant &content);
    // The message for the "Server Error" dialog.
    void privateContentFailed(const QString &message);

private:
    void onStateChanged();
    void setStatus(Status status, const QString &errorMessage = {});
    void setLoadingPrivateContent(bool loading);
    QCoro::Task<> loadPrivateContent(qint64 bookingId);
    // Publishes what a successful load tells of the customer's bookings.
    static void publishKnownBookings(const BookingsLoaded &loaded);

    BookingListModel m_bookings;
    std::shared_ptr<BookingBloc> m_bloc;
    Status m_status = Idle;
    QString m_errorMessage;
    bool m_loadingPrivateContent = false;
};
