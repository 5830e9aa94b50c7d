// The workstation's IPv4 address, for records that note where something was done.
#pragma once

#include <QList>
#include <QString>

struct AdapterAddress {
    QString name;
    QString ipv4; // first IPv4 address; "0.0.0.0" for an adapter without one
};

// The text up to its first zero character.
QString StripNull(const QString& text);
// The first adapter, in the system's order, whose address text is not empty.
QString PickAdapterAddress(const QList<AdapterAddress>& adapters);
// The workstation's adapters (loopback left out), in the system's order.
QList<AdapterAddress> LocalAdapters();
// The address as dotted decimal text, or the empty text when no adapter gives one.
QString GetLocalIPAddress();
