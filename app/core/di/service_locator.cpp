/*
 * Keeps registrations in a map keyed by type. add() refuses a second registration of the same
 * type. resolve() runs a factory entry's creator on every lookup, but a lazy singleton's creator
 * only on its first lookup, and then keeps the result in the entry.
 */
#include "core/di/service_locator.h"

#include <cxxabi.h>
#include <cstdlib>
#include <string>

namespace {
std::string readableName(const char *mangled)
{
    int status = 0;
    // On success status is 0 and the buffer is malloc'd, hence free() below; otherwise the mangled
    // name is kept.
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}
} // namespace

ServiceNotRegisteredError::ServiceNotRegisteredError(const char *typeName)
    : std::logic_error("No service is registered for type " + readableName(typeName)
                       + ". Register it in init() before looking it up.")
{
}

void ServiceLocator::add(const std::type_info &type, Entry entry)
{
    const auto [it, inserted] = m_entries.emplace(std::type_index(type), std::move(entry));
    if (!inserted)
        throw std::logic_error("Type " + readableName(type.name()) + " is already registered");
}

std::shared_ptr<void> ServiceLocator::resolve(const std::type_info &type)
{
    const auto it = m_entries.find(std::type_index(type));
    if (it == m_entries.end())
        throw ServiceNotRegisteredError(type.name());
    if (it->second.lifetime == Lifetime::Factory)
        return it->second.create();
    // If create() throws, nothing is stored, so the next lookup tries creating it again.
    if (!it->second.instance) {
        // Creating may look up other services; the map does not move entries on insertion.
        auto instance = it->second.create();
        it->second.instance = std::move(instance);
    }
    return it->second.instance;
}
