/*
 * Picks the splash's next page from the stored onboarding flag, then the auth session's status.
 */
#include "features/auth/presentation/splash_route.h"

#include "core/di/injection.h"
#include "core/platform/preference_keys.h"
#include "core/platform/preferences_store.h"
#include "features/auth/presentation/bloc/auth_session.h"

QString SplashRoute::target()
{
    const std::shared_ptr<PreferencesStore> preferences = getIt.get<PreferencesStore>();
    if (!preferences->getBool(preference_keys::kOnboardingCompleted).value_or(false))
        return QStringLiteral("OnboardingPage");
    // A holder first created by this read still reports Initial, because its check runs on a later
    // event-loop turn, so that case gives LoginPage.
    return AuthSession::instance()->status() == AuthSession::Authenticated ? QStringLiteral("MainPage")
                                                                           : QStringLiteral("LoginPage");
}
