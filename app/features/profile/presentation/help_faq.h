#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

#include <utility>

// The help page's frequently asked questions: eight pairs of translation keys, "help.faq_q1" with
// "help.faq_a1" up to "help.faq_q8" with "help.faq_a8", in that order.
class HelpFaq : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kCount = 8;

    using QObject::QObject;

    // (question key, answer key) for n = 1 .. 8.
    static QList<std::pair<QString, QString>> keys();
    // The same as QML reads them: [{questionKey, answerKey}].
    Q_INVOKABLE static QVariantList entries();
};
