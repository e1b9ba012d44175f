#pragma once

#include "features/tours/presentation/details/tour_details_content.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class TourBloc;

// The details page's own state holder, as the page sees it. When the page is first built (its
// tourId set) it takes a new TourBloc from getIt and sends it LoadTourDetailsEvent; when the page
// goes (this object is destroyed, or close() is called) the holder is closed. The loaded tour's
// sections come out as properties that the page's widgets bind to.
//
// QML gives the id as its decimal text (record_id.h), so that ids past 2^53 arrive whole; a text
// that names no id loads nothing and shows the error view.
class TourDetailsScreen : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QString tourId READ tourIdText WRITE setTourIdText NOTIFY tourIdChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY statusChanged)

    // The loaded TourDetailEntity in a QVariant (for the booking page); invalid until loaded.
    Q_PROPERTY(QVariant tour READ tour NOTIFY statusChanged)

    Q_PROPERTY(QString title READ title NOTIFY statusChanged)
    Q_PROPERTY(QVariantMap prices READ prices NOTIFY statusChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY statusChanged)
    Q_PROPERTY(QStringList galleryImages READ galleryImages NOTIFY statusChanged)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY statusChanged)
    Q_PROPERTY(QString description READ description NOTIFY statusChanged)
    Q_PROPERTY(bool hasShortDescription READ hasShortDescription NOTIFY statusChanged)
    Q_PROPERTY(QString shortDescription READ shortDescription NOTIFY statusChanged)
    Q_PROPERTY(QString highlights READ highlights NOTIFY statusChanged)
    Q_PROPERTY(QStringList includedLines READ includedLines NOTIFY statusChanged)
    Q_PROPERTY(QStringList excludedLines READ excludedLines NOTIFY statusChanged)
    Q_PROPERTY(bool showsExcluded READ showsExcluded NOTIFY statusChanged)
    Q_PROPERTY(QVariantList itinerary READ itinerary NOTIFY statusChanged)
    Q_PROPERTY(QVariantList whatToBring READ whatToBring NOTIFY statusChanged)
    Q_PROPERTY(QVariantList requirements READ requirements NOTIFY statusChanged)
    Q_PROPERTY(QVariantList equipment READ equipment NOTIFY statusChanged)
    Q_PROPERTY(QVariantList accommodation READ accommodation NOTIFY statusChanged)
    Q_PROPERTY(QVariantList logistics READ logistics NOTIFY statusChanged)
    Q_PROPERTY(QVariantList pricingRows READ pricingRows NOTIFY statusChanged)
    Q_PROPERTY(QVariantList locations READ locations NOTIFY statusChanged)
    Q_PROPERTY(QVariantList reviews READ reviews NOTIFY statusChanged)

public:
    // What the page's body shows: nothing, a spinner, the tour, or the error view.
    enum Status { Initial, Loading, Loaded, Error };
    Q_ENUM(Status)

    using BlocFactory = std::function<std::shared_ptr<TourBloc>()>;

    // A screen whose holder comes from getIt.
    explicit TourDetailsScreen(QObject *parent = nullptr);
    // A screen whose holder comes from the factory (tests).
    explicit TourDetailsScreen(BlocFactory factory, QObject *parent = nullptr);
    ~TourDetailsScreen() override;

    QString tourIdText() const { return m_tourId; }
    void setTourIdText(const QString &tourId);
    // The same from C++.
    void setTourId(qint64 tourId);

    // Starts the load once: takes the holder and sends it LoadTourDetailsEvent. QML calls it when
    // the component is complete; C++ users call it themselves.
    void start();
    // Closes the holder; nothing changes on screen after this.
    Q_INVOKABLE void close();
    bool isClosed() const { return m_closed; }

    Status status() const { return m_status; }
    QString errorMessage() const { return m_errorMessage; }
    QVariant tour() const { return m_tour; }

    QString title() const { return m_content.title; }
    QVariantMap prices() const { return m_content.prices; }
    QVariantList chips() const { return m_content.chips; }
    QStringList galleryImages() const { return m_content.galleryImages; }
    QVariantList sections() const { return m_content.sections; }
    QString description() const { return m_content.description; }
    bool hasShortDescription() const { return m_content.hasShortDescription; }
    QString shortDescription() const { return m_content.shortDescription; }
    QString highlights() const { return m_content.highlights; }
    QStringList includedLines() const { return m_content.includedLines; }
    QStringList excludedLines() const { return m_content.excludedLines; }
    bool showsExcluded() const { return m_content.showsExcluded; }
    QVariantList itinerary() const { return m_content.itinerary; }
    QVariantList whatToBring() const { return m_content.whatToBring; }
    QVariantList requirements() const { return m_content.requirements; }
    QVariantList equipment() const { return m_content.equipment; }
    QVariantList accommodation() const { return m_content.accommodation; }
    QVariantList logistics() const { return m_content.logistics; }
    QVariantList pricingRows() const { return m_content.pricingRows; }
    QVariantList locations() const { return m_content.locations; }
    QVariantList reviews() const { return m_content.reviews; }

    // The gallery counter for the image at this 0-based index: "2/5".
    Q_INVOKABLE QString counterText(int index) const;

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void tourIdChanged();
    void statusChanged();

private:
    // The page's error view, for a fault of the app's own (no readable id, no state holder).
    void failUnexpectedly();
    void onStateChanged();

    BlocFactory m_factory;
    std::shared_ptr<TourBloc> m_bloc;
    QString m_tourId;
    bool m_started = false;
    bool m_closed = false;
    Status m_status = Initial;
    QString m_errorMessage;
    QVariant m_tour;
    TourDetailsContent m_content;
};
