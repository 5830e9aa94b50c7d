/*
 * Builds the statements and values for reading the call log in windows, and converts what goes to
 * and comes from the caller-ID server's settings. CidCallListArgs makes the four filter values,
 * CidCallListQuery adds four window places behind them, and CidCallWindowParams later fills those
 * places for one window. List, count and anchors start with the same four values, so they all see
 * the same calls.
 */
#include "comms/CidCallList.h"

#include "comms/CidWire.h"
#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"

namespace {

// Shared by the three statements, so its four placeholders must keep the order of CidCallListArgs.
// The casts give a Null a type as well.
const QString kArgs = QStringLiteral("CAST(? AS varchar), CAST(? AS varchar), CAST(? AS varchar), CAST(? AS integer)");

} // namespace

// An unset taker means no filter, so a user code of 0 still filters; for the branch it is 0 itself
// that becomes Null.
QVariantList CidCallListArgs(const CidCallFilter& f) {
    const QString day = QStringLiteral("yyyyMMdd");
    return {f.from.toString(day), f.to.toString(day),
            f.staff ? QVariant(QString::number(*f.staff)) : NullText(),
            f.agentCd != 0 ? QVariant(f.agentCd) : NullInt()};
}

ListQuery CidCallListQuery(const QVariantList& args) {
    ListQuery q;
    q.select = QStringLiteral("SELECT R.CidSeq, R.rPort, R.rDate, R.rTime, R.rTelNo, R.rStatus, R.CustCd, R.CustNm, "
                              "R.AdminNm, R.TakenDt FROM sR_CID(") +
               kArgs +
               QStringLiteral(", CAST(? AS varchar), CAST(? AS varchar), CAST(? AS integer), CAST(? AS integer)) AS R");
    q.params = args;
    // Places for the row to seek from (day, time, call number) and for the row count. They are
    // Null until CidCallWindowParams fills them.
    q.params << NullText() << NullText() << NullInt() << NullInt();
    // The shown day and time order as the stored ones do.
    q.order = QStringLiteral("R.rDate DESC, R.rTime DESC, R.CidSeq DESC");
    // Holds its own copy of the arguments, because it is called after this function has returned.
    // `before` is either empty or the three order values of a row; other sizes give false with the
    // outputs untouched.
    q.counter = [args](const QVariantList& before, QString* sql, QVariantList* params) {
        if (args.size() != kCidCallListArgs || (!before.isEmpty() && before.size() != 3))
            return false;
        *sql = QStringLiteral("SELECT Cnt FROM sR_CID_Count(") + kArgs +
               QStringLiteral(", CAST(? AS varchar), CAST(? AS varchar), CAST(? AS integer))");
        *params = args;
        if (before.isEmpty())
            *params << NullText() << NullText() << NullInt();
        else
            *params << before[0].toString() << before[1].toString() << before[2].toInt();
        return true;
    };
    // The step goes behind the four filter values; zero or a negative step is turned down before
    // anything is written.
    q.anchors = [args](int every, QString* sql, QVariantList* params) {
        if (args.size() != kCidCallListArgs || every <= 0)
            return false;
        *sql = QStringLiteral("SELECT rDate, rTime, CidSeq FROM sR_CID_Anchors(") + kArgs +
               QStringLiteral(", CAST(? AS integer))");
        *params = args;
        *params << every;
        return true;
    };
    return q;
}

// With four filter values the list must hold eight: places 4 to 6 take the key and place 7 the row
// count, whose sign gives the direction. So 50 rows before a row are sent as -50. An empty `from`
// leaves the key places as they came in.
bool CidCallWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                         QVariantList* out) {
    if (params.size() != kCidCallListArgs + 4 || rows <= 0 || (!from.isEmpty() && from.size() != 3))
        return false;
    *out = params;
    if (!from.isEmpty()) {
        (*out)[kCidCallListArgs] = from[0].toString();
        (*out)[kCidCallListArgs + 1] = from[1].toString();
        (*out)[kCidCallListArgs + 2] = from[2].toInt();
    }
    (*out)[kCidCallListArgs + 3] = forward ? rows : -rows;
    return true;
}

// A shop without a settings row is a success with `found` false; only a failed read returns false.
// The result is cleared first, so no older values survive either way.
bool ReadCidServerSetting(CidServerSetting* out) {
    *out = CidServerSetting();
    if (!OpenRs(QStringLiteral("SELECT MorrabIP, MorrabPort FROM sGet_CIDSetup()")))
        return false;
    if (gRs.recordCount() == 0)
        return true;
    out->found = true;
    const QVariant host = gRs.cell(0, 0);
    const QVariant port = gRs.cell(0, 1);
    // A Null stays unset, while a blank text becomes a set but empty one, so callers can tell the
    // two apart.
    if (!host.isNull())
        out->host = host.toString().trimmed();
    if (!port.isNull())
        out->port = port.toString().trimmed();
    return true;
}

bool CidServerHostOk(const QString& host) {
    // 253 is the longest name the resolver takes.
    if (host.isEmpty() || host.size() > 253)
        return false;
    // Nothing is trimmed here, so a blank at either end fails just as one in the middle does.
    for (QChar c : host)
        if (c.category() == QChar::Other_Control || c.isSpace())
            return false;
    return true;
}

std::optional<CidCallHandled> CidCallTaken(const QString& cidSeqText, const QString& custCd, int adminCd,
                                           const QString& adminNm) {
    const QString seq = cidSeqText.trimmed();
    bool ok = false;
    const qint32 n = seq.toInt(&ok);
    // Both tests are needed: toInt alone would take "-5", and digits alone may exceed 32 bits, as
    // 3000000000 does.
    if (!CidIsDigits(seq) || !ok)
        return std::nullopt;
    return CidCallHandled{n, custCd.trimmed(), QString::number(adminCd), adminNm};
}
