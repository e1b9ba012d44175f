#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>

// Raised by a lookup of a type that was never registered.
class ServiceNotRegisteredError : public std::logic_error {
public:
    explicit ServiceNotRegisteredError(const char *typeName);
};

// Services by type: lazy singletons (created at the first lookup, then shared) and
// factories (a new instance at every lookup). Lookups are synchronous.
class ServiceLocator {
public:
    template<typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> create)
    {
        add(typeid(T), Entry{Lifetime::LazySingleton, [create = std::move(create)] { return std::shared_ptr<void>(create()); }, {}});
    }

    template<typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> create)
    {
        add(typeid(T), Entry{Lifetime::Factory, [create = std::move(create)] { return std::shared_ptr<void>(create()); }, {}});
    }

    template<typename T>
    std::shared_ptr<T> get()
    {
        return std::static_pointer_cast<T>(resolve(typeid(T)));
    }

    template<typename T>
    bool isRegistered() const { return m_entries.count(std::type_index(typeid(T))) != 0; }

    // Whether a lazy singleton of this type exists yet.
    template<typename T>
    bool isCreated() const
    {
        const auto it = m_entries.find(std::type_index(typeid(T)));
        return it != m_entries.end() && it->second.instance != nullptr;
    }

    std::size_t registrationCount() const { return m_entries.size(); }

    // Forgets every registration and instance (tests start from a clean locator).
    void reset() { m_entries.clear(); }

private:
    enum class Lifetime { LazySingleton, Factory };
    struct Entry {
        Lifetime lifetime;
        std::function<std::shared_ptr<void>()> create;
        std::shared_ptr<void> instance;
    };

    void add(const std::type_info &type, Entry entry);
    std::shared_ptr<void> resolve(const std::type_info &type);

    std::map<std::type_index, Entry> m_entries;
};
