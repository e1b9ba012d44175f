#pragma once

// Registers the session's services in getIt: the two data sources, the repository and the five
// use cases as lazy singletons, AuthBloc as a factory.
void _initAuth();
