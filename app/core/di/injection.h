#pragma once

#include <QCoroTask>

#include "core/di/service_locator.h"

#include <memory>

namespace engine { class ChannelMessenger; }
class PreferencesStore;

// The one service locator of the process.
extern ServiceLocator getIt;

// Registers every service: the core ones, then each feature's. Nothing but the preferences
// store exists afterwards; everything else is created at its first lookup.
// `preferences` is the store already loaded at start-up; when null, init loads it.
QCoro::Task<> init(engine::ChannelMessenger *messenger, std::shared_ptr<PreferencesStore> preferences = nullptr);

// Registers each feature's services (its `_initXxx()`), after the core services they use. A new
// feature adds its call here only: init() and the Qt Quick test setup both go through it.
void initFeatures();
