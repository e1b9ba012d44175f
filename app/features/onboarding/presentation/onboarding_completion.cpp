/*
 * complete sets the running flag and spawns run. run writes the onboarding preference through the
 * injected PreferencesStore, then emits completed if the object still exists.
 */
#include "features/onboarding/presentation/onboarding_completion.h"

#include "core/di/injection.h"
#include "core/platform/preferences_store.h"
#include "core/runtime/guarded_zone.h"

#include <QPointer>

void OnboardingCompletion::complete()
{
    if (m_running)
        return;
    m_running = true;
    emit runningChanged();
    // The QPointer lets run notice that the object was destroyed during the await.
    guarded_zone::spawn(run(QPointer<OnboardingCompletion>(this)));
}

QCoro::Task<> OnboardingCompletion::run(QPointer<OnboardingCompletion> self)
{
    const std::shared_ptr<PreferencesStore> preferences = getIt.get<PreferencesStore>();
    co_await preferences->setBool(kPreferenceKey, true);
    if (!self)
        co_return;
    emit self->completed();
}
