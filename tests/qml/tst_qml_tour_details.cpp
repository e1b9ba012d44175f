// Qt Quick tests of the tour details page against the stand-in API on loopback, with the app's
// real services behind it (the shared setup). Every warning of the QML engine also reaches the
// test log, so that a test can fail on it.
#include "support/quick_test_setup.h"

#include "core/theme/design_scale.h"

#include <QQmlEngine>
#include <QtQuickTest>

class DetailsTestSupport : public QuickTestSupport {
    Q_OBJECT
public:
    using QuickTestSupport::QuickTestSupport;

    // "http://127.0.0.1:PORT/api/v1".
    Q_INVOKABLE QString baseUrl() const { return stub().baseUrl().toString(); }

    // Sizes follow a window of this size, as in the program (where they follow its window); the
    // design's own size again at the next reset().
    Q_INVOKABLE void scaleForWindow(qreal width, qreal height)
    {
        DesignScale::instance()->setScreenSize(QSizeF(width, height));
    }

    void reset() override
    {
        QuickTestSupport::reset();
        DesignScale::instance()->setScreenSize(DesignScale::kDesignSize);
    }
};

class DetailsTestSetup : public QuickTestSetupWith<DetailsTestSupport> {
protected:
    QuickTestSupport *createSupport(QuickTestEnvironment &environment, QObject *parent) override
    {
        if (auto *engine = qobject_cast<QQmlEngine *>(parent)) {
            QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &errors) {
                for (const QQmlError &error : errors)
                    qWarning().noquote() << error.toString();
            });
        }
        return QuickTestSetupWith<DetailsTestSupport>::createSupport(environment, parent);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_tour_details, DetailsTestSetup)
#include "tst_qml_tour_details.moc"
