// Lazy singletons, factories, and the error for a type that was never registered.
#include "core/di/service_locator.h"

#include <QTest>

namespace {
// Store, Client and Holder form a chain of dependencies, with each one holding the previous one
// through a shared_ptr.
struct Store { int id; };
struct Client {
    explicit Client(std::shared_ptr<Store> s) : store(std::move(s)) {}
    std::shared_ptr<Store> store;
};
struct Holder {
    explicit Holder(std::shared_ptr<Client> c) : client(std::move(c)) {}
    std::shared_ptr<Client> client;
};
// Unregistered is never registered, so a lookup for it has to fail.
struct Unregistered {};
} // namespace

class TestServiceLocator : public QObject {
    Q_OBJECT

private slots:
    // The counter shows that registering does not call the creator and that two lookups call it
    // only once.
    void lazySingletonsAreCreatedOnceAtFirstLookup()
    {
        ServiceLocator locator;
        int created = 0;
        // The lambda captures created by reference, so each call is counted, and the count becomes
        // the Store's id.
        locator.registerLazySingleton<Store>([&] { ++created; return std::make_shared<Store>(Store{created}); });
        QCOMPARE(created, 0);
        QVERIFY(!locator.isCreated<Store>());
        const auto a = locator.get<Store>();
        const auto b = locator.get<Store>();
        QCOMPARE(created, 1);
        // Both lookups return the same pointer, so they share one instance.
        QCOMPARE(a.get(), b.get());
        QVERIFY(locator.isCreated<Store>());
    }

    void factoriesMakeANewInstanceSharingTheSingletonsBelow()
    {
        ServiceLocator locator;
        locator.registerLazySingleton<Store>([] { return std::make_shared<Store>(Store{1}); });
        // The creators capture the locator by reference and call get inside themselves, so the
        // lookups nest.
        locator.registerLazySingleton<Client>([&] { return std::make_shared<Client>(locator.get<Store>()); });
        locator.registerFactory<Holder>([&] { return std::make_shared<Holder>(locator.get<Client>()); });
        // The factory runs on every get, so each Holder is new, while the Client inside both is
        // the one singleton.
        const auto first = locator.get<Holder>();
        const auto second = locator.get<Holder>();
        QVERIFY(first.get() != second.get());
        QCOMPARE(first->client.get(), second->client.get());
    }

    // Each creator calls get before it records its own name, so the innermost type is recorded
    // first.
    void theFirstLookupCreatesTheChainDepthFirst()
    {
        ServiceLocator locator;
        QStringList order;
        locator.registerLazySingleton<Store>([&] { order << "Store"; return std::make_shared<Store>(Store{1}); });
        locator.registerLazySingleton<Client>([&] {
            auto store = locator.get<Store>();
            order << "Client";
            return std::make_shared<Client>(store);
        });
        locator.registerFactory<Holder>([&] {
            auto client = locator.get<Client>();
            order << "Holder";
            return std::make_shared<Holder>(client);
        });
        // Only Holder is asked for, and that one lookup builds the whole chain.
        locator.get<Holder>();
        QCOMPARE(order, (QStringList{"Store", "Client", "Holder"}));
    }

    void aTypeNeverRegisteredFailsWithAClearError()
    {
        ServiceLocator locator;
        try {
            locator.get<Unregistered>();
            // This line is reached only if get returns instead of throwing.
            QFAIL("the lookup should have failed");
        } catch (const ServiceNotRegisteredError &e) {
            // The message has to name the missing type; QVERIFY2 prints it if the check fails.
            QVERIFY2(QString::fromUtf8(e.what()).contains("Unregistered"), e.what());
        }
    }

    void registeringATypeTwiceIsRefused()
    {
        ServiceLocator locator;
        locator.registerLazySingleton<Store>([] { return std::make_shared<Store>(Store{1}); });
        // A second registration for Store is refused even as a factory, and the count of 1 shows
        // the first registration is kept.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 locator.registerFactory<Store>([] { return std::make_shared<Store>(Store{2}); }));
        QCOMPARE(locator.registrationCount(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestServiceLocator)
#include "tst_service_locator.moc"
