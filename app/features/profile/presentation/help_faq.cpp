/*
 * Generates the FAQ translation key pairs from kCount and repackages them as maps for QML;
 * changing kCount alone adds or removes pairs.
 */
#include "features/profile/presentation/help_faq.h"

#include <QVariantMap>

QList<std::pair<QString, QString>> HelpFaq::keys()
{
    QList<std::pair<QString, QString>> keys;
    for (int n = 1; n <= kCount; ++n)
        keys.append({QStringLiteral("help.faq_q") + QString::number(n), QStringLiteral("help.faq_a") + QString::number(n)});
    return keys;
}

QVariantList HelpFaq::entries()
{
    QVariantList entries;
    // entries is built from keys, so the QML list and the C++ pairs always match.
    for (const auto &[question, answer] : keys())
        entries.append(QVariantMap{{QStringLiteral("questionKey"), question}, {QStringLiteral("answerKey"), answer}});
    return entries;
}
