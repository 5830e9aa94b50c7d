/*
 * Turns the shop database's answers into plain structs and decides what a row's click, a call's
 * state and a typed number mean. The settings, the customer card and the search go through
 * CidOpenRs and are read from the shared gRs, while the day's calls come through a CidCallDb under
 * its deadline. CidPopRows holds those calls newest first: its lastSeq is the starting point for
 * ReadPopListAfter, whose rows then go to addNewer. The version in a card from ReadCidCustomer
 * goes back into SaveCustomPhones, which can then tell that the row was written in between.
 */
#include "callerid/client/CidClientData.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"
#include "comms/CidWire.h"
#include "core/app/MsgBox.h"
#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "core/settings/Session.h"
#include "core/text/Cp949.h"
#include "customers/CustomerStore.h"

namespace {

QString text(QStringView column) {
    // Reads the row gRs stands on, so the values must be taken before another statement reuses
    // gRs.
    return gRs.text(column).trimmed();
}

QVariant textOrNull(const QString& value) {
    const QString t = value.trimmed();
    // Blank text becomes a typed Null, so clearing a number box clears the column and an empty
    // search field is passed as no value.
    return t.isEmpty() ? NullText() : QVariant(t);
}

QVariant branchOrNull() {
    bool ok = false;
    const int branch = gCidArgs.agentCd.trimmed().toInt(&ok);
    // A blank or non-numeric agentCd gives a typed Null rather than branch 0.
    return ok ? QVariant(branch) : NullInt();
}

bool isKey(const QString& value) {
    return value.size() <= 10 && CidIsDigits(value);
}

} // namespace

std::optional<CidClientSetup> ReadClientSetup() {
    CidClientSetup s;
    // A failed statement answers nothing, whereas a missing row answers the defaults, so callers
    // can tell the two apart.
    if (!CidOpenRs(QStringLiteral("SELECT CIDType, CIDLineCnt, MorrabIP, MorrabPort FROM sGet_CIDSetup()")))
        return std::nullopt;
    if (gRs.recordCount() == 0)
        return s;
    gRs.moveFirst();
    if (!gRs.isNull(u"CIDType"))
        s.cidType = text(u"CIDType");
    s.lineCnt = qint16(gRs.value(u"CIDLineCnt").toInt());
    // Only a Null column counts as missing; a blank one gives an empty host with hostMissing still
    // false.
    s.hostMissing = gRs.isNull(u"MorrabIP");
    s.portMissing = gRs.isNull(u"MorrabPort");
    s.host = text(u"MorrabIP");
    s.port = text(u"MorrabPort");
    return s;
}

void ShowSetupMissing() {
    MsgBox(QStringLiteral("발신자번호 표시 서비스의 서버셋팅이 되지 않았습니다. \r\n\r\n"
                          "장비가 있는 PC를 서버로 지정 하시길 바랍니다."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("발신자번호 표시"));
}

bool CidLinesNumbered(const CidClientSetup& setup) {
    return setup.cidType != QLatin1String("0") && setup.lineCnt != 0;
}

namespace {

std::optional<QList<CidPopRow>> readRows(CidCallDb& db, const QString& sql, const QVariantList& params,
                                         QString* error) {
    // Runs on the caller's CidCallDb and leaves gRs untouched, so a list read can't disturb a
    // recordset in use.
    const CidCallDb::Answer a = db.run(sql, params);
    if (a.outcome != CidCallDb::Outcome::Done) {
        if (error)
            *error = a.outcome == CidCallDb::Outcome::NoAnswer
                         ? QStringLiteral("데이터베이스가 %1ms 안에 응답하지 않습니다.").arg(db.deadline())
                         : a.error;
        return std::nullopt;
    }
    QList<CidPopRow> rows;
    rows.reserve(a.rows.size());
    // Columns are matched to the fields of CidPopRow by position: the SELECT lists of both callers
    // and the struct must keep the same order. A row that is too short gives empty texts.
    for (const QStringList& r : a.rows)
        rows.push_back({r.value(0).trimmed(), r.value(1).trimmed(), r.value(2).trimmed(), r.value(3).trimmed(),
                        r.value(4).trimmed(), r.value(5).trimmed(), r.value(6).trimmed()});
    return rows;
}

} // namespace

std::optional<QList<CidPopRow>> ReadPopList(CidCallDb& db, const QDate& day, QString* error) {
    const QString d = day.toString(QStringLiteral("yyyyMMdd"));
    return readRows(db,
                    QStringLiteral("SELECT CustNm, rTelNo, rStatus, AdminNM, rTime, CustCd, CidSeq "
                                   "FROM sR_CIDPopList(?, ?, 8, ?)"),
                    {d, d, branchOrNull()}, error);
}

std::optional<QList<CidPopRow>> ReadPopListAfter(CidCallDb& db, const QDate& day, int afterSeq, QString* error) {
    return readRows(db,
                    QStringLiteral("SELECT CustNm, rTelNo, rStatus, AdminNM, rTime, CustCd, CidSeq "
                                   "FROM sR_CIDPopListAfter(?, ?, ?)"),
                    {day.toString(QStringLiteral("yyyyMMdd")), afterSeq, branchOrNull()}, error);
}

void CidPopRows::reset(const QList<CidPopRow>& rows) {
    m_rows.assign(rows.begin(), rows.end());
    // Starts again from 0, so a key from the earlier list can't outlive it and hide calls from the
    // next ReadPopListAfter.
    m_lastSeq = 0;
    for (const CidPopRow& r : m_rows)
        m_lastSeq = qMax(m_lastSeq, r.cidSeq.toInt());
}

void CidPopRows::addNewer(const QList<CidPopRow>& rows) {
    // Walks from the oldest new call to the newest, because each push_front goes before the last.
    // With 7, 6 held and 9, 8 arriving, 8 goes in first and then 9, giving 9, 8, 7, 6.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        m_rows.push_front(*it);
        m_lastSeq = qMax(m_lastSeq, it->cidSeq.toInt());
    }
}

SpreadRow CidPopRows::row(int index) {
    if (index < 0 || index >= count())
        return {};
    const CidPopRow& r = m_rows[size_t(index)];
    // The number is the position and not stored, so older calls move down by themselves when a new
    // one goes in front. The eight cells are shared by all calls of row(), and the next call
    // overwrites them.
    m_values[0] = QString::number(index + 1);
    m_values[1] = r.custNm;
    m_values[2] = r.telNo;
    m_values[3] = r.status;
    m_values[4] = r.adminNm;
    m_values[5] = r.time;
    m_values[6] = r.custCd;
    m_values[7] = r.cidSeq;
    return {m_values, 8};
}

bool CidPopRows::stream(const SpreadRowSink& each) {
    // Stops at the first row the sink turns down and answers false; an empty list answers true.
    for (int i = 0; i < count(); ++i)
        if (!each(row(i), i, count()))
            return false;
    return true;
}

CidRowAction ActionForClick(int col, const QString& cidSeq, const QString& custCd) {
    // Checked before the column, so a row without a usable call key offers no action at all.
    if (!isKey(cidSeq.trimmed()))
        return CidRowAction::None;
    const QString code = custCd.trimmed();
    switch (col) {
    case 2:
    case 3:
        if (code.isEmpty())
            return CidRowAction::RegisterNumber;
        // In the name and number columns the code decides: empty registers the number, "CID12"
        // edits a caller who is no customer, "1234" opens the customer. Columns 4 to 6 take the
        // call whatever the code is.
        return code.startsWith(QLatin1String("CID")) ? CidRowAction::EditNotCustom : CidRowAction::OpenCustomer;
    case 4:
    case 5:
    case 6:
        return CidRowAction::TakeCall;
    default:
        return CidRowAction::None;
    }
}

std::optional<CidCustomerCard> ReadCidCustomer(const QString& code) {
    const QString c = code.trimmed();
    // A malformed code is reported here and never reaches the database. The length limit of ten
    // digits also keeps the number within the 64-bit parameter below.
    if (!isKey(c)) {
        CidShowDBError(DbError{DbErr::Raised, QStringLiteral("고객번호(%1)가 올바르지 않습니다.").arg(c)});
        return std::nullopt;
    }
    // The version in the same statement as the numbers: one snapshot holds both.
    if (!CidOpenRs(QStringLiteral("SELECT xmin::text AS RowVer, CustCd, CustNm, JuminNo, OfficeNm, TelNo, HPhoneNo "
                                  "FROM Customer WHERE CustCd = ?"),
                   {c.toLongLong()}))
        return std::nullopt;
    if (gRs.recordCount() == 0) {
        CidShowDBError(DbError{DbErr::Raised, QStringLiteral("고객번호 %1의 고객을 찾을 수 없습니다.").arg(c)});
        return std::nullopt;
    }
    gRs.moveFirst();
    return CidCustomerCard{text(u"CustCd"),   text(u"CustNm"), text(u"JuminNo"), text(u"OfficeNm"),
                           text(u"TelNo"),    text(u"HPhoneNo"), text(u"RowVer")};
}

bool CidPhoneTextValid(const QString& value) {
    const QString t = value.trimmed();
    // Counted in CP949 bytes, where a Hangul syllable takes two; the characters allowed below take
    // one each, so an accepted text has at most 15 characters. "010-1234-5678" passes with 13,
    // while "010 1234 5678" fails on its inner spaces.
    if (Cp949ByteLen(t) > 15)
        return false;
    for (QChar c : t)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.') ||
              c == QLatin1Char('/')))
            return false;
    return true;
}

CidPhonesSave SaveCustomPhones(const QString& code, const QString& tel, const QString& hphone, const QString& version,
                               QString* newVersion) {
    if (!isKey(code.trimmed()))
        return CidPhonesSave::NoCustomer;
    // Both numbers must pass before either is sent, so one bad box leaves the whole row as it was.
    if (!CidPhoneTextValid(tel) || !CidPhoneTextValid(hphone))
        return CidPhonesSave::BadNumber;
    bool ok = false;
    const int admin = CidAdminCd().trimmed().toInt(&ok);
    // A user code that is not numeric is sent as Null and does not stop the save. The version lets
    // the store answer Changed instead of overwriting another desk's edit.
    switch (UpdateCustomerPhones(code.trimmed().toInt(), textOrNull(tel), textOrNull(hphone),
                                 ok ? QVariant(admin) : NullInt(), version, newVersion)) {
    case WriteResult::Done:
        return CidPhonesSave::Saved;
    case WriteResult::Gone:
        return CidPhonesSave::Gone;
    case WriteResult::Changed:
        return CidPhonesSave::Changed;
    default:
        return CidPhonesSave::Failed;
    }
}

std::optional<QList<CidCustomerHit>> SearchCidCustomers(const QString& name, const QString& number) {
    // A list of customers: the resident number as every list shows it.
    if (!CidOpenRs(QStringLiteral("SELECT CustCd, CustNm, dbo.orv_masked_jumin(JuminNo) AS JuminNo, Address1, Address2 "
                                  "FROM sGet_CIDCheckCustomList(?, ?)"),
                   {textOrNull(name), textOrNull(number)}))
        return std::nullopt;
    QList<CidCustomerHit> hits;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        hits.push_back({text(u"CustCd"), text(u"CustNm"), text(u"JuminNo"), text(u"Address1"), text(u"Address2")});
    return hits;
}

std::optional<CidCallPicture> CallPictureOf(const QString& status) {
    const QString s = status.trimmed();
    if (s == QLatin1String("0"))
        return CidCallPicture::Calling;
    if (s == QLatin1String("1") || s == QLatin1String("3"))
        return CidCallPicture::Busy;
    if (s == QLatin1String("2"))
        return CidCallPicture::Unanswered;
    if (s == QLatin1String("4"))
        return CidCallPicture::Done;
    // The match is on the exact text, so an empty state or "01" has no picture.
    return std::nullopt;
}
