// The UI probe against a small scene in this process (offscreen, at scale factor 2): which of two
// objects of one name it picks, names scoped by an ancestor, the screen stack, a modal dialog
// covering the page, bringing a hidden item or a list's row into view, reading properties, waits
// that time out, and click points in device pixels.
#include "probe_server.h"
#include "ui_probe.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>

namespace {

// The second page is pushed immediately on top of the first. Both pages hold an object named
// "field". "far" starts outside the clipped Flickable, the list has 50 rows, and a modal dialog
// sits on the second page.
constexpr char kScene[] = R"(
import QtQuick
import QtQuick.Controls
Item {
    width: 400; height: 300
    StackView {
        id: stack
        objectName: "screenStack"
        anchors.fill: parent
        Component.onCompleted: {
            push(firstPage, {}, StackView.Immediate)
            push(secondPage, {}, StackView.Immediate)
        }
    }
    Component {
        id: firstPage
        Item {
            objectName: "firstPage"
            TextField { objectName: "field"; text: "first" }
        }
    }
    Component {
        id: secondPage
        Item {
            objectName: "secondPage"
            Flickable {
                objectName: "flick"
                width: 200; height: 200
                contentHeight: 1000
                clip: true
                TextField { objectName: "field"; y: 10; text: "second"; font.pixelSize: 17 }
                Button { objectName: "far"; y: 800; text: "Far" }
            }
            ListView {
                objectName: "list"
                x: 200; width: 200; height: 200
                clip: true
                model: 50
                delegate: Rectangle { objectName: "row" + index; width: 200; height: 40 }
            }
            Button { objectName: "open"; x: 20; y: 240; width: 100; height: 40; text: "Open" }
            Dialog {
                objectName: "dialog"
                modal: true
                Button { objectName: "dialogButton"; text: "OK" }
            }
        }
    }
}
)";

} // namespace

class TestUiProbe : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    // Declared before m_root, so the window is destroyed after the root item; the items are
    // deleted while the window still exists.
    QQuickWindow m_window;
    // Destroyed before the window and the engine, since members are destroyed in reverse order.
    std::unique_ptr<QQuickItem> m_root;
    // The server runs in this same process, so it can answer only while UiProbe spins an event
    // loop during its waits.
    probe::ProbeServer m_server;
    UiProbe m_probe;

    QObject *dialog() const
    {
        // Returns from the first second page found; null if that page is gone.
        for (QObject *page : m_root->findChildren<QQuickItem *>(QStringLiteral("secondPage")))
            return page->findChild<QObject *>(QStringLiteral("dialog"));
        return nullptr;
    }

    QStringList stackItems()
    {
        QStringList names;
        // An empty or failed stack reply gives an empty list.
        for (const QJsonValue &v : m_probe.stack().value("items").toArray())
            names.append(v.toString());
        return names;
    }

private slots:
    void initTestCase()
    {
        QQmlComponent component(&m_engine);
        // The QML is compiled from the string; the URL only names it.
        component.setData(kScene, QUrl::fromLocalFile(QStringLiteral("scene.qml")));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        // The created root has no visual parent until it is put into the window's content item.
        m_root->setParentItem(m_window.contentItem());
        m_window.resize(400, 300);
        m_window.show();
        // connectToApp succeeds only once a window is visible and exposed, so the test waits for
        // exposure first.
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        // The server listens on the same path that the probe connects to.
        QVERIFY(m_server.listen(m_probe.socketPath()));
        QVERIFY2(m_probe.connectToApp(), qPrintable(m_probe.lastError()));
    }

    void thePageOnTopAnswersForASharedName()
    {
        QVERIFY2(m_probe.waitForObject("field"), qPrintable(m_probe.lastError()));
        // The field on the page on top answers for the plain name, even though two objects share
        // it.
        QCOMPARE(m_probe.text("field"), QString("second"));
        // matches counts both "field" objects, covered or not.
        QCOMPARE(m_probe.find("field").value("matches").toInt(), 2);
        // The page underneath still answers when named through its page.
        const QJsonObject hidden = m_probe.find("firstPage/field");
        QVERIFY(hidden.value("found").toBool());
        QVERIFY(!hidden.value("visible").toBool());
        QCOMPARE(m_probe.text("firstPage/field"), QString("first"));
        // "far" exists only on the second page, so scoping it by the first page finds nothing.
        QVERIFY(!m_probe.find("firstPage/far").value("found").toBool());
        QCOMPARE(stackItems(), (QStringList{"firstPage", "secondPage"}));
        QCOMPARE(m_probe.stack().value("top").toString(), QString("secondPage"));
    }

    void propertiesReadAsJson()
    {
        QCOMPARE(m_probe.property("field", "font.pixelSize").toInt(), 17);
        QCOMPARE(m_probe.property("open", "enabled").toBool(), true);
        // A dotted path follows properties one step at a time, here from the button to its
        // enclosing Flickable.
        QCOMPARE(m_probe.property("far", "parent.parent.objectName").toString(), QString("flick"));
        // A path through a property that does not exist reads as a null JSON value.
        QCOMPARE(m_probe.property("far", "parent.nothing.objectName"), QJsonValue());
        QVERIFY(m_probe.property("field", "noSuchProperty").isNull());
        QVERIFY2(m_probe.lastError().contains("noSuchProperty"), qPrintable(m_probe.lastError()));
        QVERIFY(m_probe.waitForProperty("field", "text", QString("second"), 2000));
        // The wait runs for 300 ms, and the error names the object, the property, the value and
        // the time.
        QVERIFY(!m_probe.waitForProperty("field", "text", QString("other"), 300));
        QVERIFY2(m_probe.lastError().contains("'field' did not reach text = \"other\" within 300 ms"), qPrintable(m_probe.lastError()));
    }

    void clickPointsAreDevicePixels()
    {
        const QJsonObject open = m_probe.find("open");
        const double dpr = open.value("dpr").toDouble();
        QCOMPARE(dpr, m_window.effectiveDevicePixelRatio());
        // The device pixel ratio follows QT_SCALE_FACTOR, which is 1 when unset.
        QCOMPARE(dpr, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        const QJsonObject rect = open.value("rect").toObject();
        QCOMPARE(rect.value("x").toDouble(), 20.0);
        QCOMPARE(rect.value("y").toDouble(), 240.0);
        // The click is the centre 70,260 of the button at 20,240 that is 100 by 40, scaled by dpr.
        QCOMPARE(open.value("click").toObject().value("x").toInt(), qRound(70 * dpr));
        QCOMPARE(open.value("click").toObject().value("y").toInt(), qRound(260 * dpr));
        QCOMPARE(open.value("window").toString().toULongLong(), quint64(m_window.winId()));
    }

    void aHiddenItemIsBroughtIntoView()
    {
        const QJsonObject before = m_probe.find("far");
        // "far" is visible yet clipped away by the Flickable, so it has no click point.
        QVERIFY(before.value("visible").toBool());
        QVERIFY(!before.value("inView").toBool());
        QVERIFY(!before.contains("click"));
        QVERIFY2(m_probe.scrollTo("far"), qPrintable(m_probe.lastError()));
        const QJsonObject after = m_probe.find("far");
        QVERIFY(after.value("inView").toBool());
        const QJsonObject rect = after.value("rect").toObject();
        QVERIFY(rect.value("y").toDouble() >= 0);
        // After the scroll, the button lies within the Flickable's height of 200.
        QVERIFY(rect.value("y").toDouble() + rect.value("height").toDouble() <= 200);
        QVERIFY(m_probe.property("flick", "contentY").toDouble() > 500);
        // A list builds the row it is asked to show.
        QVERIFY(!m_probe.find("row30").value("found").toBool());
        QVERIFY2(m_probe.scrollToIndex("list", 30), qPrintable(m_probe.lastError()));
        QVERIFY2(m_probe.waitForObject("row30", 5000), qPrintable(m_probe.lastError()));
        QVERIFY(m_probe.find("row30").value("inView").toBool());
        // An item outside any scrolling view cannot be scrolled to.
        QVERIFY(!m_probe.scrollTo("open"));
        // "field" is not a list, so a scroll by index fails.
        QVERIFY(!m_probe.scrollToIndex("field", 0));
    }

    void aModalDialogCoversThePage()
    {
        QObject *popup = dialog();
        QVERIFY(popup);
        // With the dialog closed, no modal popup covers the button.
        QVERIFY(!m_probe.find("open").value("blocked").toBool());
        QMetaObject::invokeMethod(popup, "open");
        QVERIFY2(m_probe.waitForObject("dialogButton"), qPrintable(m_probe.lastError()));
        QVERIFY(m_probe.waitForObject("dialog"));
        QCOMPARE(m_probe.popups(), QStringList{"dialog"});
        // Both scopes match: the climb passes from the dialog's item to the dialog, and on to the
        // page that declares it.
        QVERIFY(m_probe.find("dialog/dialogButton").value("found").toBool());
        QVERIFY(m_probe.find("secondPage/dialogButton").value("found").toBool());
        // The button lies outside every popup, so any visible modal popup blocks it.
        QVERIFY(m_probe.find("open").value("blocked").toBool());
        // A wait for what the dialog covers times out and says what was on screen.
        QVERIFY(!m_probe.waitForObject("open", 300));
        // The error appends the screen: the popups, the stack pages and the visible names.
        QVERIFY2(m_probe.lastError().contains("popups [dialog]"), qPrintable(m_probe.lastError()));
        QVERIFY2(m_probe.lastError().contains("secondPage"), qPrintable(m_probe.lastError()));

        QMetaObject::invokeMethod(popup, "close");
        QVERIFY2(m_probe.waitForGone("dialog"), qPrintable(m_probe.lastError()));
        // Once the dialog is closed, it no longer counts as an open popup.
        QCOMPARE(m_probe.popups(), QStringList());
        QVERIFY(m_probe.waitForObject("open"));
    }

    void aNameNobodyHas()
    {
        QVERIFY(!m_probe.find("nobody").value("found").toBool());
        // A name that no object has already counts as gone.
        QVERIFY(m_probe.waitForGone("nobody", 300));
        QVERIFY(!m_probe.waitForObject("nobody", 300));
        QVERIFY(m_probe.property("nobody", "text").isNull());
        QVERIFY2(m_probe.lastError().contains("no object called 'nobody'"), qPrintable(m_probe.lastError()));
    }

    void theNextFrameReachesTheScreen() { QVERIFY2(m_probe.waitForFrame(), qPrintable(m_probe.lastError())); }

    // What a program started with the probe gets: the sanitizer options and preloads it would
    // inherit (or that the test sets for it) are kept, the probe's own added.
    void theProgramKeepsItsSanitizerOptions_data()
    {
        // "inherited" is this process's ASAN_OPTIONS (a null value means unset); "given" is put
        // into the extra environment before addTo.
        QTest::addColumn<QByteArray>("inherited");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QByteArray() << QString() << QStringLiteral("verify_asan_link_order=0");
        QTest::newRow("inherited") << QByteArrayLiteral("detect_leaks=1:suppressions=/tmp/lsan.supp") << QString()
                                   << QStringLiteral("detect_leaks=1:suppressions=/tmp/lsan.supp:verify_asan_link_order=0");
        // A given value replaces the inherited one instead of joining it.
        QTest::newRow("given wins") << QByteArrayLiteral("detect_leaks=1") << QStringLiteral("detect_leaks=0")
                                    << QStringLiteral("detect_leaks=0:verify_asan_link_order=0");
    }

    void theProgramKeepsItsSanitizerOptions()
    {
        QFETCH(QByteArray, inherited);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        // Whether each variable was set is saved apart from its value, so the guard can unset it
        // again rather than leave it empty.
        const QByteArray saved = qgetenv("ASAN_OPTIONS");
        const bool hadSaved = qEnvironmentVariableIsSet("ASAN_OPTIONS");
        const QByteArray savedPreload = qgetenv("LD_PRELOAD");
        const bool hadPreload = qEnvironmentVariableIsSet("LD_PRELOAD");
        auto restore = qScopeGuard([&] {
            hadSaved ? qputenv("ASAN_OPTIONS", saved) : qunsetenv("ASAN_OPTIONS");
            hadPreload ? qputenv("LD_PRELOAD", savedPreload) : qunsetenv("LD_PRELOAD");
        });
        inherited.isNull() ? qunsetenv("ASAN_OPTIONS") : qputenv("ASAN_OPTIONS", inherited);
        // LD_PRELOAD is always set here, so the probe library must land in front of the inherited
        // entry.
        qputenv("LD_PRELOAD", "libinherited.so");

        QProcessEnvironment extra;
        if (!given.isNull())
            extra.insert(QStringLiteral("ASAN_OPTIONS"), given);
        m_probe.addTo(extra);
        QCOMPARE(extra.value(QStringLiteral("ASAN_OPTIONS")), expected);
        QCOMPARE(extra.value(QStringLiteral("LD_PRELOAD")), UiProbe::libraryPath() + QStringLiteral(":libinherited.so"));
        QCOMPARE(extra.value(QStringLiteral("QUILLFEN_UI_PROBE")), m_probe.socketPath());
    }
};

QTEST_MAIN(TestUiProbe)
#include "tst_ui_probe.moc"
