/*
 * Finds the workstation's IPv4 address by turning the network interfaces into name and address
 * pairs and taking the first pair with text in it. The interfaces are read afresh at each call and
 * nothing is kept between calls. Choosing is apart from reading, so it works on a list from
 * elsewhere too.
 */
#include "core/files/LocalAddress.h"

#include <QNetworkInterface>

QString StripNull(const QString& text) {
    // Without a zero character indexOf gives -1 and the text passes whole; a zero in front leaves
    // empty text, which PickAdapterAddress skips.
    const int nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QString PickAdapterAddress(const QList<AdapterAddress>& adapters) {
    for (const AdapterAddress& a : adapters) {
        const QString ip = StripNull(a.ipv4);
        if (!ip.isEmpty())
            return ip;
    }
    return QString();
}

QList<AdapterAddress> LocalAdapters() {
    QList<AdapterAddress> out;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nif : all) {
        // Loopback and adapters that are down are no place to be reached at.
        if (nif.flags().testFlag(QNetworkInterface::IsLoopBack) || !nif.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        AdapterAddress a{nif.name(), QStringLiteral("0.0.0.0")};
        const QList<QNetworkAddressEntry> entries = nif.addressEntries();
        for (const QNetworkAddressEntry& e : entries) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                a.ipv4 = e.ip().toString();
                break;
            }
        }
        out << a;
    }
    return out;
}

QString GetLocalIPAddress() { return PickAdapterAddress(LocalAdapters()); }
