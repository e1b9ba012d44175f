#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QStringList>

// How the connectivity plug-in turns the machine's interfaces into the kinds of link that are up.
namespace connectivity {

// What the check needs to know of one interface.
struct InterfaceSnapshot {
    QNetworkInterface::InterfaceType type = QNetworkInterface::Unknown;
    QNetworkInterface::InterfaceFlags flags;
    int addressCount = 0;
    bool wireless = false; // the system says the interface is a wireless one

    static InterfaceSnapshot of(const QNetworkInterface &interface);
};

// The channel's answer for these interfaces.
QStringList linkKinds(const QList<InterfaceSnapshot> &interfaces);

} // namespace connectivity
