#pragma once

#include <QCoroTask>

#include "core/di/service_locator.h"

namespace engine { class BinaryMessenger; }

// The one service locator of the process.
extern ServiceLocator getIt;

// Registers every service: the core ones, then each feature's. Nothing but the preferences
// store exists afterwards; everything else is created at its first lookup.
QCoro::Task<> init(engine::BinaryMessenger *messenger);
