#pragma once

#include <QString>

// Keys of the preferences store that more than one feature uses.
namespace preference_keys {

// true once the onboarding sequence was completed: written by the onboarding page, read by the
// splash to choose where to go.
inline const QString kOnboardingCompleted = QStringLiteral("onboarding_completed");

} // namespace preference_keys
