# A first start: the splash, the onboarding, "Skip" to the sign-in page.
wait_for splashPage
settle 1.2 # the brand fades in and grows (900 ms)
shot 01-splash
wait_for onboardingPage 30
shot 02-onboarding
to_sign_in
shot 03-sign-in
