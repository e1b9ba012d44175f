/*
 * Answers the URL opener channel on a test messenger: each call is recorded in shared state,
 * changed is emitted, and the reply comes from flags the test sets. The handler holds the state by
 * shared pointer and the object by QPointer, so it outlives the object.
 */
#include "recording_url_channel.h"

#include "core/platform/channels.h"

#include <QPointer>
#include <QVariantMap>

void RecordingUrlChannel::install(engine::ChannelMessenger &messenger)
{
    std::shared_ptr<State> state = m_state;
    QPointer<RecordingUrlChannel> self(this);
    messenger.setMethodHandler(channels::kUrlOpener,
                               [state, self](QString method, QVariant arguments) -> QCoro::Task<engine::MethodResult> {
        const QVariantMap args = arguments.toMap();
        state->calls.append({method, args.value(QStringLiteral("url")).toString(), args.value(QStringLiteral("mode")).toString()});
        // After the object is destroyed the QPointer is null, so later calls are still recorded
        // but emit nothing.
        if (self)
            emit self->changed();
        // Checked after recording, so refused calls still appear in calls.
        if (state->failing)
            co_return engine::MethodResult::failure(QStringLiteral("unavailable"), QStringLiteral("No URL handler"));
        // Any method other than "canOpen" gets the opens answer.
        co_return engine::MethodResult::success(method == QLatin1String("canOpen") ? state->canOpen : state->opens);
    });
}

QVariantList RecordingUrlChannel::callList() const
{
    QVariantList list;
    for (const Call &call : m_state->calls)
        list.append(QVariantMap{{QStringLiteral("method"), call.method},
                                {QStringLiteral("url"), call.url},
                                {QStringLiteral("mode"), call.mode}});
    return list;
}

void RecordingUrlChannel::reset()
{
    m_state->calls.clear();
    m_state->canOpen = true;
    m_state->opens = true;
    m_state->failing = false;
    emit changed();
}
