#pragma once

// Registers the tour catalogue's services in getIt: the data source, the repository and the
// three use cases as lazy singletons, TourBloc as a factory.
void _initTours();
