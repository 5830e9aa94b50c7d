// The shared bad-customer list asked for one registration number: the listings it returns and the
// message the contract window shows for them.
#pragma once

#include <QList>
#include <QString>
#include <optional>

struct BlacklistListing {
    QString name, regNo, reason, shopName;
};

// Asks the central customer database (the main connection points at it for this read and is
// closed after it). Nothing when it could not be opened or the call failed (already reported).
std::optional<QList<BlacklistListing>> ReadBlacklist(const QString& regNo);

// The numbered blocks of the listings; empty for none.
QString BlacklistMessage(const QList<BlacklistListing>& listings);
