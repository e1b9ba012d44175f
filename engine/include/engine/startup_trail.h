#pragma once

#include "engine/engine_export.h"

class QQuickWindow;

namespace engine::startup_trail {

// The environment variable that turns the trail on.
inline constexpr const char *kEnvironmentVariable = "QUILLFEN_STARTUP_TRAIL";

// Writes one line "startup-trail: <monotonic ns> <stage>" to stderr when QUILLFEN_STARTUP_TRAIL is
// set, and nothing otherwise. The stamp is the system's monotonic clock (the clock behind
// QElapsedTimer and std::chrono::steady_clock), so that a program that started this one can place
// each stage on its own clock.
ENGINE_EXPORT void mark(const char *stage);

// Whether the trail is on.
ENGINE_EXPORT bool enabled();

// Marks `stage` once, when the first frame that the window synchronises after this call has been
// shown on screen.
ENGINE_EXPORT void markNextFrame(QQuickWindow *window, const char *stage);

} // namespace engine::startup_trail
