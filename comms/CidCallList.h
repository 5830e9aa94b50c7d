// The received-calls list's data: the call log's list statement (sR_CID) read in windows by key,
// its count and anchors on the log alone, the caller-ID server's address as the settings row holds
// it, and the taken call that goes back to the server.
#pragma once

#include "comms/CidWire.h"
#include "core/lists/ListQuery.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The list's filters: the period, the taker (a user code; none for every user) and the user's
// branch (0 for every branch).
struct CidCallFilter {
    QDate from, to;
    std::optional<int> staff;
    int agentCd = 0;
};

inline constexpr int kCidCallListArgs = 4;

// The four positional arguments of sR_CID: both days as "YYYYMMDD", the taker as text or Null, the
// branch or Null.
QVariantList CidCallListArgs(const CidCallFilter& filter);
// The list in its order (newest first: day, time, call number), ten columns by position; a window
// seeks by key inside the function.
ListQuery CidCallListQuery(const QVariantList& args);
// The statement's values of the `rows` rows after (forward) or before the row whose order values
// are `from` (empty: the first rows); false when they cannot be given.
bool CidCallWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                         QVariantList* out);

// The caller-ID server as the settings row publishes it. `found` false when the shop has no
// settings row; a Null address or port stays unset.
struct CidServerSetting {
    bool found = false;
    std::optional<QString> host;
    std::optional<QString> port;
};
// Reads it on the open action connection; false (reported by the layer) when the read failed.
bool ReadCidServerSetting(CidServerSetting* out);

// A server address that may reach the socket: not empty, no control character or blank inside,
// at most a host name's length.
bool CidServerHostOk(const QString& host);

// The taken call of a list row: its call number (column 1's text, digits only) and the caller's
// code, with the user. Null when the call number is empty or no number.
std::optional<CidCallHandled> CidCallTaken(const QString& cidSeqText, const QString& custCd, int adminCd,
                                           const QString& adminNm);
