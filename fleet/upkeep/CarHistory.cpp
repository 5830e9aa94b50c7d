/*
 * Builds the statements that read one car's history and the column layouts that show it, and works
 * out its dispatch, instalment and premium figures. A caller takes the layout and the statement of
 * one HistoryKind and runs the statement through ReadHistoryRows; rows and columns meet by
 * position only, so a select list and its column list have to change together. The reads go
 * through the shared gRs, which each OpenRs fills anew. In the switches over the kind, field
 * dispatches are the case that breaks out and is handled after the switch.
 */
#include "fleet/upkeep/CarHistory.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/lists/ListQuery.h"
#include "fleet/cars/CarFields.h"
#include "fleet/incidents/AccidentStore.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/DispatchStore.h"
#include "fleet/upkeep/ExchangeStore.h"
#include "fleet/upkeep/RepairStore.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <QRegularExpression>

namespace {

constexpr ColorRef kColourA = RGB(255, 255, 214);
constexpr ColorRef kColourB = RGB(228, 234, 244);

// These four columns stand for what UpkeepAudit() adds at the end of a select. A kind whose select
// lacks it, as the accident tab's does, must not be wrapped here.
QList<HistoryColumn> withAudit(QList<HistoryColumn> columns) {
    columns << HistoryColumn{u"등록자", 9, 0, true} << HistoryColumn{u"등록일시", 18}
            << HistoryColumn{u"수정자", 9, 0, true} << HistoryColumn{u"수정일시", 18};
    return columns;
}

// The tabs' and the view's column lists (after the key) over their table P.
QString selectOf(HistoryKind kind) {
    // The key comes first and has no entry in HistoryColumns; the second selected column belongs
    // to the first entry there, and so on.
    switch (kind) {
    case HistoryKind::Inspections:
        return QStringLiteral("SELECT P.CarRpID, dbo.func_GetSysCodeName('14', P.RpType) AS RpTypeNm, "
                              "dbo.func_GetSysCodeName('15', P.RpCycle) AS RpCycleNm, P.RpSDt, P.RpEDt, P.RpAmt, "
                              "P.Remark, ") +
               UpkeepAudit() + QStringLiteral("FROM CarRepair1 AS P");
    case HistoryKind::Exchanges:
        return QStringLiteral("SELECT P.CarRpID, (SELECT Value1 FROM BasicCode WHERE BasicCd = P.RpTypeCd) AS "
                              "RpTypeCdNm, P.RpCycleDt, P.RpSCnt, P.RpECnt, P.RpAmt, P.Remark, ") +
               UpkeepAudit() + QStringLiteral("FROM CarRepair2 AS P");
    case HistoryKind::Accidents:
        // The time loses the colon after the hour: "10시:30분" is shown as "10시 30분".
        return QStringLiteral("SELECT P.CarAcKey, P.AccDt, replace(P.AccTime, '시:', '시 ') AS AccTime, P.AccArea, P.Remark "
                              "FROM CarAccident AS P");
    case HistoryKind::Repairs:
        // Joining text to NULL gives NULL in SQL, so each end of the period is coalesced: a repair
        // with no end day still shows "2024-03-05~".
        return QStringLiteral(
                   "SELECT P.CarRpID, dbo.func_GetSysCodeName('23', P.RpType) AS RpTypeNm, "
                   "(coalesce(P.RpSDt, '') || '~' || coalesce(P.RpEDt, '')) AS RpDt, "
                   "(CASE WHEN P.CorpCd IS NULL THEN '' ELSE (SELECT CorpNm FROM Company WHERE CorpCd = P.CorpCd) "
                   "END) AS CorpNm, P.RpRemark, P.TotalRpAmt, "
                   "(CASE WHEN P.CustCd IS NULL THEN '' ELSE (SELECT CustNm FROM Customer WHERE CustCd = P.CustCd) "
                   "END) AS CustNm, P.TotalCustAmt, P.Remark, ") +
               UpkeepAudit() + QStringLiteral("FROM CarRepair3 AS P");
    case HistoryKind::Dispatches:
        return QStringLiteral("SELECT P.CarRpID, (coalesce(P.MoveDt, '') || ' ' || coalesce(P.MoveTime, '')) AS "
                              "RpDt, P.MoveArea, P.Remark, ") +
               UpkeepAudit() + QStringLiteral("FROM CarRepair4 AS P");
    }
    return {};
}

SqlStatement statementOf(const ListQuery& q) {
    return {q.sql(), q.params};
}

// The car condition is added first, so its value is the first parameter; callers add their own
// conditions to the returned query before statementOf takes its text and values.
ListQuery carQuery(HistoryKind kind, int carId, const QString& order) {
    ListQuery q;
    q.select = selectOf(kind);
    q.add(QStringLiteral("P.CarID = ?"), {carId});
    q.order = order;
    return q;
}

// Only a full ten-character date counts: "2024-1-5" and "2024-02-30" both give an invalid QDate,
// which DispatchTabSql takes as no period.
QDate dayOf(const QString& text) {
    const QString t = text.trimmed();
    return t.size() == 10 ? QDate::fromString(t, QStringLiteral("yyyy-MM-dd")) : QDate();
}

// A text day column (its first ten characters) from `from` to `to`, both whole.
void addDays(ListQuery* q, const QString& column, const QDate& from, const QDate& to) {
    // ISO days sort as text in date order, so no cast is needed. The end is the day after `to`,
    // exclusive: up to 2024-12-31 becomes < '2025-01-01'. Rows whose column is NULL drop out.
    q->add(QStringLiteral("left(") + column + QStringLiteral(", 10) >= ? AND left(") + column +
               QStringLiteral(", 10) < ?"),
           {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)});
}

// Days ascend but times within a day descend; the key settles ties so that the order stays the
// same between reads. The tab and the view share it.
const QString kDispatchOrder = QStringLiteral("P.MoveDt, P.MoveTime DESC, P.CarRpID");

} // namespace

// The lists are built once and handed out by reference. Their order is that of the select lists in
// selectOf, without the key.
const QList<HistoryColumn>& HistoryColumns(HistoryKind kind) {
    static const QList<HistoryColumn> inspections = withAudit({
        {u"점검종류", 8, kColourA, true},
        {u"주기", 8, 0, true},
        {u"검사일시", 9, kColourB, true},
        {u"다음검사일", 9, 0, true},
        {u"검사비용", 8, 0, false, true},
        {u"검사결과", 19.5},
    });
    static const QList<HistoryColumn> exchanges = withAudit({
        {u"소모품", 14.5, kColourA},
        {u"교환일시", 10, kColourB, true},
        {u"최종교환", 8, 0, false, true},
        {u"다음교환", 8, 0, false, true},
        {u"교환비용", 8, 0, false, true},
        {u"메모사항", 19.5},
    });
    static const QList<HistoryColumn> accidents = {
        {u"사고일시", 10, kColourA, true},
        {u"시간", 8, kColourB, true},
        {u"사고장소", 20},
        {u"사고내용", 45},
    };
    static const QList<HistoryColumn> repairs = withAudit({
        {u"구분", 8, kColourA, true},
        {u"정비기간", 17, kColourB, true},
        {u"공업사", 9},
        {u"정비내용", 25},
        {u"총비용", 9, 0, false, true},
        {u"고객성명", 10},
        {u"총청구액", 9, 0, false, true},
        {u"메모사항", 19.5},
    });
    static const QList<HistoryColumn> dispatches = withAudit({
        {u"출동일시", 13, kColourA, true},
        {u"장소", 15},
        {u"내용", 25},
    });
    switch (kind) {
    case HistoryKind::Inspections:
        return inspections;
    case HistoryKind::Exchanges:
        return exchanges;
    case HistoryKind::Accidents:
        return accidents;
    case HistoryKind::Repairs:
        return repairs;
    case HistoryKind::Dispatches:
        break;
    }
    return dispatches;
}

const QList<HistoryColumn>& AccidentViewColumns() {
    // Seven columns stand before the two car blocks. As the grid's first column is the key, the
    // blocks start at 2 + 7 = 9 and 9 + 16 = 25, the numbers that AccidentViewBands holds; a
    // column added before or within a block moves them.
    static const QList<HistoryColumn> columns = [] {
        QList<HistoryColumn> out = {
            {u"", 0}, {u"", 0}, {u"", 0}, // OrderID, CustCd, AgentCd: hidden
            {u"상태", 6, kColourA, true},
            {u"사고일시", 10, kColourB, true},
            {u"시간", 8, kColourB, true},
            {u"사고장소", 20},
        };
        const char16_t* captions[16] = {u"차량번호", u"차량모델", u"고객성명", u"영업소명", u"전화번호", u"휴대번호",
                                        u"인적피해", u"피해정도", u"과실비율", u"면책금액", u"보험회사", u"접수번호",
                                        u"담당자",   u"전화번호", u"팩스번호", u"정비공업사"};
        const double widths[16] = {10, 10, 10, 10, 10.5, 10.5, 10, 10, 8, 8, 10, 10, 10, 10, 10, 10};
        // The same sixteen columns are laid out twice, once for each car, told apart by
        // background. Captions and widths go by the same index, and 8 and 9, the fault ratio and
        // the deductible, are the number columns.
        for (ColorRef side : {RGB(241, 243, 250), RGB(252, 250, 243)}) {
            for (int i = 0; i < 16; ++i)
                out << HistoryColumn{captions[i], widths[i], side, i == 0, i == 8 || i == 9};
        }
        out << HistoryColumn{u"사고내용", 45};
        return withAudit(out);
    }();
    return columns;
}

const QList<HeaderBand>& AccidentViewBands() {
    static const QList<HeaderBand> bands = {{9, 16, u"당사 차량정보"}, {25, 16, u"상대 차량정보"}};
    return bands;
}

QString HistoryCountPrefix(HistoryKind kind) {
    switch (kind) {
    case HistoryKind::Inspections:
        return QStringLiteral("※ 점검내역 : ");
    case HistoryKind::Exchanges:
        return QStringLiteral("※ 소모품교환 : ");
    case HistoryKind::Accidents:
        return QStringLiteral("※ 사고내역 : ");
    case HistoryKind::Repairs:
        return QStringLiteral("※ 정비내역 : ");
    case HistoryKind::Dispatches:
        break;
    }
    return {};
}

QString HistoryCountText(HistoryKind kind, int n) {
    // 1234 inspections give "※ 점검내역 : 1,234회"; dispatches have no prefix, so only "1,234회" would
    // come out.
    return HistoryCountPrefix(kind) + GroupThousands(n) + QStringLiteral("회");
}

SqlStatement InspectionTabSql(int carId) {
    // SaveInspection writes the kind into RpSeq as well as RpType, so this order groups the
    // inspections by kind, and by start day within a kind.
    return statementOf(carQuery(HistoryKind::Inspections, carId, QStringLiteral("P.RpSeq, P.RpSDt, P.CarRpID")));
}

SqlStatement ExchangeTabSql(int carId) {
    return statementOf(carQuery(HistoryKind::Exchanges, carId, QStringLiteral("P.RpCycleDt, P.CarRpID")));
}

SqlStatement RepairTabSql(int carId) {
    return statementOf(carQuery(HistoryKind::Repairs, carId, QStringLiteral("P.RpEDt, P.CarRpID")));
}

SqlStatement AccidentTabSql(const QString& plate) {
    const QString p = ListQuery::withoutNul(plate).trimmed();
    // A blank plate would leave the search without a restriction and list the accidents of other
    // cars. This tab goes by plate text, not by CarID.
    if (p.isEmpty())
        return {};
    ListQuery q;
    q.select = selectOf(HistoryKind::Accidents);
    q.addContains({QStringLiteral("P.CarNo")}, p);
    q.order = QStringLiteral("P.AccDt, P.AccTime DESC, P.CarAcKey");
    return statementOf(q);
}

SqlStatement DispatchTabSql(int carId, const QString& insuranceStart, const QString& insuranceEnd) {
    ListQuery q = carQuery(HistoryKind::Dispatches, carId, kDispatchOrder);
    const QDate from = dayOf(insuranceStart), to = dayOf(insuranceEnd);
    // One missing or unreadable date drops the period altogether and the car's whole dispatch
    // history is read. A start after the end matches nothing.
    if (from.isValid() && to.isValid())
        q.add(QStringLiteral("P.MoveDt BETWEEN ? AND ?"), {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    return statementOf(q);
}

DispatchCounter CountDispatches(const QString& allowanceText, int counted) {
    DispatchCounter out;
    // Only a blank text is replaced; other text goes back to the box as it was typed, even when it
    // allows none.
    out.allowanceText = allowanceText.trimmed().isEmpty() ? QStringLiteral("5") : allowanceText;
    out.counted = counted;
    // The allowance is read as far as it is a whole number ("-", "/" or "." alone allow none).
    static const QRegularExpression leading(QStringLiteral("^\\s*(-?\\d{1,9})"));
    // Leading digits are enough: "12회" allows 12. At most nine digits are taken, so toInt cannot
    // overflow. A blank allowance with 7 dispatches counted leaves 5 - 7 = -2.
    const QRegularExpressionMatch m = leading.match(out.allowanceText);
    const int allowed = m.hasMatch() ? m.captured(1).toInt() : 0;
    out.remaining = allowed - counted;
    return out;
}

SqlStatement HistoryViewSql(HistoryKind kind, const HistoryViewFilter& f) {
    switch (kind) {
    case HistoryKind::Inspections: {
        // Newest first, where the tab sorts by kind and ascending day.
        ListQuery q = carQuery(kind, f.carId, QStringLiteral("P.RpSDt DESC, P.CarRpID DESC"));
        addDays(&q, QStringLiteral("P.RpSDt"), f.from, f.to);
        if (f.entry > 0)
            q.add(QStringLiteral("P.RpType = ?"), {f.entry - 1});
        return statementOf(q);
    }
    case HistoryKind::Exchanges: {
        ListQuery q = carQuery(kind, f.carId, QStringLiteral("P.RpCycleDt DESC, P.CarRpID DESC"));
        addDays(&q, QStringLiteral("P.RpCycleDt"), f.from, f.to);
        // An entry without a code does not filter, so the exchanges of every consumable are
        // listed.
        if (f.entry > 0 && f.consumable.isValid())
            q.add(QStringLiteral("P.RpTypeCd = ?"), {f.consumable.toInt()});
        return statementOf(q);
    }
    case HistoryKind::Accidents: {
        // The accident list's columns, the whole record, with the view's own conditions.
        ListQuery q;
        // Only the select list is borrowed from the accident list. It names the accident table A,
        // so the conditions and the order below use A where the other kinds use P.
        q.select = AccidentListQuery(AccidentFilter{}).select;
        // The plate has to match exactly here, while AccidentTabSql finds it anywhere within the
        // stored text.
        q.add(QStringLiteral("A.CarNo = ?"), {f.carNo});
        addDays(&q, QStringLiteral("A.AccDt"), f.from, f.to);
        if (f.userAgentCd != 0)
            q.add(QStringLiteral("A.AgentCd = ?"), {f.userAgentCd});
        q.order = QStringLiteral("A.AccDt, A.AccTime DESC, A.CarAcKey");
        return statementOf(q);
    }
    case HistoryKind::Repairs:
        // Repairs are read as in the tab: the period and the entry have no effect on them.
        return RepairTabSql(f.carId);
    case HistoryKind::Dispatches:
        break;
    }
    ListQuery q = carQuery(HistoryKind::Dispatches, f.carId, kDispatchOrder);
    // The period is applied without the check that DispatchTabSql makes, so both dates must be
    // valid.
    q.add(QStringLiteral("P.MoveDt BETWEEN ? AND ?"), {f.from.toString(Qt::ISODate), f.to.toString(Qt::ISODate)});
    return statementOf(q);
}

QStringList InspectionFilterEntries() {
    // HistoryViewSql turns the position in this list into RpType: "정기" at position 2 filters on 1.
    // Moving or inserting an entry changes what the others filter.
    return {QStringLiteral("     ---  검사항목  ---"), QStringLiteral("연장"), QStringLiteral("정기"),
            QStringLiteral("정밀"), QStringLiteral("점검"), QStringLiteral("기타")};
}

bool ReadExchangeFilterEntries(QList<ComboItem>* out) {
    // Cleared before the read, so that a failure leaves an empty list and no stale entries.
    out->clear();
    if (!OpenRs(QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = '20' ORDER BY Value1, "
                               "BasicCd")))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        *out << ComboItem{gRs.text(u"Value1").trimmed(), gRs.value(u"BasicCd").toInt()};
    return true;
}

QDate HistoryViewStart(const QDate& today) {
    // Any day in 2024 gives 2022-01-01.
    return QDate(today.year() - 2, 1, 1);
}

QDate HistoryViewEnd(HistoryKind kind, const QDate& today) {
    // In 2024 the period ends on 2034-12-31 for inspections and on 2024-12-31 for the other kinds.
    return QDate(today.year() + (kind == HistoryKind::Inspections ? 10 : 0), 12, 31);
}

WriteResult ReadInstalmentStatus(int carId, InstalmentStatus* out) {
    // The car is the left side of the join, so no row at all means no car. The inner GROUP BY
    // yields no row for a car without instalments, which leaves TCnt NULL; a plain count would
    // give 0 and the two cases could not be told apart.
    if (!OpenRs(QStringLiteral(
                    "SELECT P.HarBuMonth, coalesce(P.HarBuDeAmt, 0) AS HarBuDeAmt, H.TCnt, H.TAmt FROM Car AS P "
                    "LEFT JOIN (SELECT CarID, count(*) AS TCnt, coalesce(sum(PaidAmt), 0) AS TAmt FROM CarHarbu "
                    "WHERE CarID = ? GROUP BY CarID) AS H ON H.CarID = P.CarID WHERE P.CarID = ?"),
                {carId, carId}))
        return WriteResult::Failed;
    if (gRs.recordCount() == 0)
        return WriteResult::Gone;
    gRs.moveFirst();
    *out = {};
    // With TCnt NULL the four values stay unset and the panels blank.
    if (!gRs.isNull(u"TCnt")) {
        const qint64 count = gRs.value(u"TCnt").toLongLong();
        const qint64 sum = gRs.value(u"TAmt").toLongLong();
        out->paidCount = count;
        out->paidAmount = sum;
        // A 36-month term with 10 rows leaves 26. Nothing stops at zero: more rows than months
        // give a negative count.
        out->remainCount = HarBuMonths(gRs.value(u"HarBuMonth")) - count;
        out->remainAmount = gRs.value(u"HarBuDeAmt").toLongLong() - sum;
    }
    return WriteResult::Done;
}

// Tests only that the boxes are filled, not that they hold a number or dates. ReadPremiumStatus
// does not ask this itself, so the caller does so first.
bool PremiumInput::applies() const {
    return !premium.trimmed().isEmpty() && !start.trimmed().isEmpty() && !end.trimmed().isEmpty() &&
           instalments != 0;
}

bool ReadPremiumStatus(int carId, const PremiumInput& in, PremiumStatus* out) {
    if (!OpenRs(QStringLiteral("SELECT count(*) AS nCnt, coalesce(sum(PaidAmt), 0) AS PAmt FROM CarInSu "
                               "WHERE CarID = ? AND PaidDt BETWEEN ? AND ?"),
                {carId, in.start.trimmed(), in.end.trimmed()}))
        return false;
    // An aggregate without GROUP BY returns exactly one row, even with no payments, so there is no
    // check for an empty result.
    gRs.moveFirst();
    const std::optional<Decimal> premium = ReadNumber(in.premium);
    out->remainCount = in.instalments - gRs.value(u"nCnt").toLongLong();
    // A premium that cannot be read as a number counts as 0. With 1,200,000 in 6 instalments and
    // two payments of 200,000, 4 instalments and 800,000 remain.
    out->remainAmount = (premium ? premium->rounded() : 0) - gRs.value(u"PAmt").toLongLong();
    return true;
}

QString StatusPanelText(const std::optional<qint64>& value) {
    return value ? ShownAmount(*value) : QString();
}

bool ReadHistoryRows(const SqlStatement& statement, DbRecordset* rows) {
    // On failure `rows` keeps what it held. The empty statement that AccidentTabSql returns for a
    // blank plate is not meant to come here.
    if (!OpenRs(statement.sql, statement.params))
        return false;
    *rows = gRs;
    return true;
}

WriteResult DeleteHistoryRow(HistoryKind kind, int key) {
    // The key means something only together with its kind, since each kind has its own table: the
    // same number under another kind names a different record. Deleting an inspection also settles
    // the others of its type again, so their status can change too.
    switch (kind) {
    case HistoryKind::Inspections:
        return DeleteInspection(key);
    case HistoryKind::Exchanges:
        return DeleteExchange(key);
    case HistoryKind::Accidents:
        return DeleteAccident(key);
    case HistoryKind::Repairs:
        return DeleteRepair(key);
    case HistoryKind::Dispatches:
        break;
    }
    return DeleteDispatch(key);
}
