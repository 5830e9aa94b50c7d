/*
 * Checks how a workstation's IPv4 address is chosen: adapter texts are cut at their first zero
 * character, and the first one with something left is taken.
 */
#include "core/files/LocalAddress.h"

#include <QHostAddress>
#include <gtest/gtest.h>

namespace {

TEST(LocalAddress, StripNullCutsAtTheFirstZero) {
    EXPECT_EQ(StripNull(QStringLiteral("192.168.0.10")), QStringLiteral("192.168.0.10"));
    // The length is given because fromUtf16() would otherwise stop at the first zero itself: 8
    // characters of address and 3 zeros make 11.
    EXPECT_EQ(StripNull(QString::fromUtf16(u"10.0.0.1\0\0\0", 11)), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(StripNull(QString::fromUtf16(u"\0abc", 4)), QString());
    EXPECT_EQ(StripNull(QString()), QString());
}

TEST(LocalAddress, FirstAdapterWithAnAddressTextWins) {
    EXPECT_EQ(PickAdapterAddress({}), QString());
    // The text of eth0 is a lone zero, so nothing is left of it and eth1 is taken; wlan0 comes too
    // late.
    EXPECT_EQ(PickAdapterAddress({{QStringLiteral("eth0"), QString::fromUtf16(u"\0", 1)},
                                  {QStringLiteral("eth1"), QStringLiteral("192.168.0.10")},
                                  {QStringLiteral("wlan0"), QStringLiteral("10.1.1.5")}}),
              QStringLiteral("192.168.0.10"));
    // An adapter without an address reports 0.0.0.0, which is a text: it ends the walk.
    EXPECT_EQ(PickAdapterAddress({{QStringLiteral("eth0"), QStringLiteral("0.0.0.0")},
                                  {QStringLiteral("eth1"), QStringLiteral("192.168.0.10")}}),
              QStringLiteral("0.0.0.0"));
}

TEST(LocalAddress, WorkstationAddressIsDottedIPv4OrEmpty) {
    const QString ip = GetLocalIPAddress();
    // The result depends on the machine: an empty address is right only where no adapter is
    // listed.
    if (ip.isEmpty()) {
        EXPECT_TRUE(LocalAdapters().isEmpty());
        return;
    }
    QHostAddress parsed;
    ASSERT_TRUE(parsed.setAddress(ip)) << ip.toStdString();
    EXPECT_EQ(parsed.protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_FALSE(parsed.isLoopback());
    EXPECT_EQ(ip, PickAdapterAddress(LocalAdapters()));
}

} // namespace
