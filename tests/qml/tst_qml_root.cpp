// Qt Quick tests of the app's root: the shell, the first screen in each language, the error screen.
#include "core/localization/localization.h"
#include "core/platform/preferences_store.h"
#include "main.h"
#include "support/memory_preferences.h"

#include <QCoro/QCoroTask>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        app::ensureInitialized(engine, QUILLFEN_BUNDLE_DIR);
        app::installErrorHook(engine);
        m_prefs.install(m_messenger);
        auto prefs = QCoro::waitFor(PreferencesStore::getInstance(&m_messenger));
        QCoro::waitFor(Localization::instance()->initialize(QUILLFEN_BUNDLE_DIR, prefs, "en"));
    }

private:
    engine::ChannelMessenger m_messenger;
    MemoryPreferences m_prefs;
};

QUICK_TEST_MAIN_WITH_SETUP(qml_root, Setup)
#include "tst_qml_root.moc"
