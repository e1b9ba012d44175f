// Qt Quick tests of the tours tab (the list page, its cards and the filter sheet) against the
// stand-in API on loopback, with the app's real services behind them.
#include "stub_store.h"
#include "support/quick_test_setup.h"

#include <QJSValue>
#include <QtQuickTest>

#include <nlohmann/json.hpp>

class ToursTestSupport : public QuickTestSupport {
    Q_OBJECT
public:
    using QuickTestSupport::QuickTestSupport;

    // The address of one of the stand-in's tour pictures ("3.png").
    Q_INVOKABLE QString tourPicture(const QString &name) const
    {
        return stub().baseUrl().toString() + QStringLiteral("/media/tours/") + name;
    }

    // The next list request is answered with the first `count` tours of the catalogue (and no
    // paging facts), whatever it asks for; with `picture` given, every tour has that
    // "featured_image" text.
    Q_INVOKABLE void serveNextToursPage(int count, const QJSValue &picture = QJSValue())
    {
        using Json = nlohmann::ordered_json;
        const Json seed = Json::parse(apistub::StubStore::seedText().toStdString());
        const std::string media = stub().baseUrl().toString().toStdString() + "/media/";
        Json tours = Json::array();
        for (const Json &tour : seed["tours"]) {
            if (int(tours.size()) == count)
                break;
            Json copy = tour;
            if (picture.isString()) {
                copy["featured_image"] = picture.toString().toStdString();
            } else if (copy.contains("featured_image") && copy["featured_image"].is_string()) {
                const std::string path = copy["featured_image"].get<std::string>();
                if (path.rfind("/media/", 0) == 0)
                    copy["featured_image"] = media + path.substr(7);
            }
            tours.push_back(std::move(copy));
        }
        const Json body = {{"success", true}, {"data", {{"tours", std::move(tours)}}}};
        stub().addFault(FaultRule{QStringLiteral("GET"), QStringLiteral("/tours"), 1,
                                  FaultRule::Status{200, QByteArray::fromStdString(body.dump())}});
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml_tours, QuickTestSetupWith<ToursTestSupport>)
#include "tst_qml_tours.moc"
