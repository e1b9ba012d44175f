#pragma once

#include "support/quick_test_support.h"

#include <QObject>

class QQmlEngine;

// The setup of a Qt Quick test program (tests/qml/tst_qml_<name>.cpp runs tests/qml/<name>/):
// the app's real QML module, languages and error reporters; the stand-in API on loopback; the
// app's services as init() registers them, but with preferences and a key store in memory, a
// link the tests switch, pictures cached in a throwaway folder and a URL opener channel that
// records what it is asked to open, and every feature's services (initFeatures()); and a
// `testSupport` object in the QML context (QuickTestSupport).
//
// A suite is then one line:
//     QUICK_TEST_MAIN_WITH_SETUP(qml_tours, QuickTestSetup)
// or, with controls of its own:
//     class ToursTestSupport : public QuickTestSupport {
//         Q_OBJECT
//     public:
//         using QuickTestSupport::QuickTestSupport;
//         Q_INVOKABLE int tourCount() const;
//     };
//     QUICK_TEST_MAIN_WITH_SETUP(qml_tours, QuickTestSetupWith<ToursTestSupport>)
//     #include "tst_qml_tours.moc"
class QuickTestSetup : public QObject {
    Q_OBJECT
public:
    QuickTestSetup();
    // The services go before the stand-in API and the channels they hold.
    ~QuickTestSetup() override;

    QuickTestEnvironment &environment() { return m_environment; }

public slots:
    // Called by Qt Quick Test for each engine it creates (one per QML test file).
    void qmlEngineAvailable(QQmlEngine *engine);

protected:
    // The object that the QML tests reach as `testSupport`.
    virtual QuickTestSupport *createSupport(QuickTestEnvironment &environment, QObject *parent);

private:
    QuickTestEnvironment m_environment;
};

// The same setup with a suite's own `testSupport` type (derived from QuickTestSupport).
template<typename Support>
class QuickTestSetupWith : public QuickTestSetup {
protected:
    QuickTestSupport *createSupport(QuickTestEnvironment &environment, QObject *parent) override
    {
        return new Support(environment, parent);
    }
};
