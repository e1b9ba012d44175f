#include "features/auth/auth_injection.h"

#include "core/di/injection.h"
#include "core/network/dio_client.h"
#include "core/network/network_info.h"
#include "core/platform/secure_key_store.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/domain/usecases/check_auth_status_usecase.h"
#include "features/auth/domain/usecases/get_current_user_usecase.h"
#include "features/auth/domain/usecases/login_usecase.h"
#include "features/auth/domain/usecases/logout_usecase.h"
#include "features/auth/domain/usecases/register_usecase.h"
#include "features/auth/presentation/bloc/auth_bloc.h"

// Registers the sign-in layer with getIt. Two data sources, the repository built from them and
// NetworkInfo, and five use cases are registered as lazy singletons; each use case takes the
// AuthRepository from getIt. AuthBloc is registered as a factory. Every dependency is looked up
// inside a lambda, so DioClient, SecureKeyStore and NetworkInfo are needed only by the time a
// lambda runs, not when this function is called.
void _initAuth()
{
    // The remote source talks to the server through the shared DioClient.
    getIt.registerLazySingleton<AuthRemoteDataSource>(
        [] { return std::make_shared<AuthRemoteDataSourceImpl>(getIt.get<DioClient>()); });
    // The local source keeps the session in the SecureKeyStore.
    getIt.registerLazySingleton<AuthLocalDataSource>(
        [] { return std::make_shared<AuthLocalDataSourceImpl>(getIt.get<SecureKeyStore>()); });
    getIt.registerLazySingleton<AuthRepository>([] {
        auto remoteDataSource = getIt.get<AuthRemoteDataSource>();
        auto localDataSource = getIt.get<AuthLocalDataSource>();
        auto networkInfo = getIt.get<NetworkInfo>();
        // The three handles are moved in, so the repository holds the only copies this lambda
        // made.
        return std::make_shared<AuthRepositoryImpl>(std::move(remoteDataSource), std::move(localDataSource),
                                                    std::move(networkInfo));
    });
    getIt.registerLazySingleton<LoginUseCase>(
        [] { return std::make_shared<LoginUseCase>(getIt.get<AuthRepository>()); });
    getIt.registerLazySingleton<RegisterUseCase>(
        [] { return std::make_shared<RegisterUseCase>(getIt.get<AuthRepository>()); });
    getIt.registerLazySingleton<LogoutUseCase>(
        [] { return std::make_shared<LogoutUseCase>(getIt.get<AuthRepository>()); });
    getIt.registerLazySingleton<GetCurrentUserUseCase>(
        [] { return std::make_shared<GetCurrentUserUseCase>(getIt.get<AuthRepository>()); });
    getIt.registerLazySingleton<CheckAuthStatusUseCase>(
        [] { return std::make_shared<CheckAuthStatusUseCase>(getIt.get<AuthRepository>()); });
    // This lambda builds a new AuthBloc from the five use cases each time it runs.
    getIt.registerFactory<AuthBloc>([] {
        auto login = getIt.get<LoginUseCase>();
        auto registerUser = getIt.get<RegisterUseCase>();
        auto logout = getIt.get<LogoutUseCase>();
        auto getCurrentUser = getIt.get<GetCurrentUserUseCase>();
        auto checkAuthStatus = getIt.get<CheckAuthStatusUseCase>();
        auto bloc = std::make_shared<AuthBloc>(std::move(login), std::move(registerUser), std::move(logout),
                                               std::move(getCurrentUser), std::move(checkAuthStatus));
        // A 401 that ends the stored session ends the session state too.
        bloc->followSessionEnds(getIt.get<DioClient>()->sessionEndNotice());
        return bloc;
    });
}
