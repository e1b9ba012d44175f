/*
 * Answers the secure-storage channel by running a QtKeychain job for each valid call, under a
 * service name fixed at registration. handle checks the method and key. readEntry, writeEntry or
 * deleteEntry then builds a job with makeJob, runs it through runJob and turns the job's error
 * into the answer. Each job is held in a JobPtr, which releases it with deleteLater when the
 * coroutine finishes with it.
 */
#include "plugins/secure_storage_plugin.h"

#include <QVariantMap>

#include <QCoroSignal>
#include <QCoroTask>

#include <qt6keychain/keychain.h>

#include <memory>

#include "engine/method_channel.h"
#include "engine/plugin_registry.h"

namespace {

using engine::MethodResult;

const QString kChannel = QStringLiteral("quillfen/secure_storage");
const QString kDefaultService = QStringLiteral("Quillfen");

// Jobs are owned here, not auto-deleted: the finished signal reaches the awaiting coroutine through a
// queued connection, and a job that deleted itself in between would never resume it. deleteLater keeps
// the job alive until its own signal emission has unwound.
struct DeleteLater {
    // A null pointer is ignored; otherwise deletion is posted to the event loop rather than done
    // at once.
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};
template<typename Job>
using JobPtr = std::unique_ptr<Job, DeleteLater>;

template<typename Job>
JobPtr<Job> makeJob(const QString &service, const QString &key)
{
    JobPtr<Job> job(new Job(service));
    job->setAutoDelete(false);
    // Never store secrets in a plain file when the keychain is missing.
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job and resumes when it has finished, on the event loop.
QCoro::Task<> runJob(QKeychain::Job *job)
{
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
}

MethodResult keychainFailure(const QKeychain::Job &job)
{
    return MethodResult::failure(QStringLiteral("keychain-error-%1").arg(static_cast<int>(job.error())),
                                 job.errorString());
}

MethodResult invalidArguments(const QString &what)
{
    return MethodResult::failure(QStringLiteral("invalid-arguments"), what);
}

QCoro::Task<MethodResult> readEntry(QString service, QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(service, key);
    co_await runJob(job.get());
    // A found entry, empty or not, answers its text. A missing entry answers success with no
    // value, which the channel presents as null. Any other error is a failure.
    switch (job->error()) {
    case QKeychain::NoError: {
        QString text = job->textData();
        if (text.isNull())
            text = QLatin1String(""); // stored, though empty: not the same as "nothing stored"
        co_return MethodResult::success(text);
    }
    case QKeychain::EntryNotFound:
        co_return MethodResult::success();
    default:
        co_return keychainFailure(*job);
    }
}

QCoro::Task<MethodResult> writeEntry(QString service, QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(service, key);
    // setTextData only sets the value on the job; nothing reaches the keychain until runJob starts
    // it.
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        co_return keychainFailure(*job);
    co_return MethodResult::success();
}

QCoro::Task<MethodResult> deleteEntry(QString service, QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(service, key);
    co_await runJob(job.get());
    // A missing entry is not a failure, so deleting the same key twice answers null both times.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        co_return keychainFailure(*job);
    co_return MethodResult::success();
}

// The service is taken by value, so each call's coroutine keeps its own copy across its awaits.
QCoro::Task<MethodResult> handle(QString service, QString method, QVariant arguments)
{
    const bool known = method == QLatin1String("read") || method == QLatin1String("write")
                       || method == QLatin1String("delete");
    if (!known) {
        co_return MethodResult::failure(QStringLiteral("not-implemented"),
                                        QStringLiteral("Unknown method %1").arg(method));
    }
    const QVariantMap args = arguments.toMap();
    const QVariant keyArg = args.value(QStringLiteral("key"));
    // A key that is not a string, or that is empty, is refused before any keychain job is made.
    if (keyArg.typeId() != QMetaType::QString || keyArg.toString().isEmpty())
        co_return invalidArguments(QStringLiteral("A non-empty text \"key\" is required"));
    const QString key = keyArg.toString();

    if (method == QLatin1String("read"))
        co_return co_await readEntry(service, key);
    if (method == QLatin1String("write")) {
        const QVariant value = args.value(QStringLiteral("value"));
        // Only a string value is written; a number or null is refused rather than converted.
        if (value.typeId() != QMetaType::QString)
            co_return invalidArguments(QStringLiteral("A text \"value\" is required"));
        co_return co_await writeEntry(service, key, value.toString());
    }
    co_return co_await deleteEntry(service, key);
}

} // namespace

void SecureStoragePluginRegisterWithService(engine::PluginRegistrar *registrar, const QString &serviceName)
{
    // The service name is captured by value, so each call uses the name given at registration.
    registrar->messenger()->setMethodHandler(kChannel, [serviceName](QString method, QVariant arguments) {
        return handle(serviceName, std::move(method), std::move(arguments));
    });
}

void SecureStoragePluginRegisterWithRegistrar(engine::PluginRegistrar *registrar)
{
    SecureStoragePluginRegisterWithService(registrar, kDefaultService);
}
