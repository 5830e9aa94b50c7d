/*
 * Moves a statement between the editor's texts and its two tables, and builds the queries of the
 * list and the month panels. A save takes two calls: FormRentPrint checks and orders the values
 * without touching the database, then SaveRentPrint writes them by position. The column orders
 * here thus depend on each other, and a change in one must be made in all. Reads go through the
 * shared gRs, so a result must be copied out before the next OpenRs; writes that return rows use a
 * recordset of their own.
 */
#include "money/partners/RentPrintStore.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/db/TypedNull.h"
#include "money/partners/RentPrintRules.h"

namespace {

// The order in which FormRentPrint fills `header`, and that of the UPDATE's first ten assignments.
// SaveRentPrint also relies on EstNo standing at index 1.
const QString kHeaderColumns = QStringLiteral(
    "EstDt, EstNo, EstTaxNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt, BankType");

QString timeText(const char* column) {
    return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(QLatin1String(column));
}

// The number of the year drawn under the year's lock, so that two desks never store one number.
bool drawNumber(const QString& year, QString* number) {
    bool isYear = false;
    const int y = year.toInt(&isYear);
    // A year that is empty because the issue date was no date ends here, so no number is drawn for
    // it.
    if (!isYear || year.size() != 4)
        return false;
    // The lock belongs to the transaction and lasts until it ends, so this must run inside the one
    // that stores the number. It also has to precede the query for the next number: a second desk
    // saving in the same year waits here and asks only after the first has finished.
    if (!ExecSQL(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('EstimateMst.EstNo'), ?)"), {y}))
        return false;
    if (!OpenRs(QStringLiteral("SELECT dbo.EstNextNo(?) AS EstNo"), {year}) || gRs.atEnd())
        return false;
    *number = gRs.text(u"EstNo");
    return true;
}

} // namespace

// Nothing reaches `out` until every value has passed; the first bad one stops the work and is
// named in `fault`. The totals are stored as the panels show them and are not recomputed from the
// lines.
bool FormRentPrint(const RentPrintInput& in, RentPrintValues* out, RentPrintFault* fault) {
    RentPrintValues v;
    v.year = StatementYear(in.estDt);
    v.header << StatementText(in.estDt) << StatementText(in.estNo) << StatementText(in.estTaxNo)
             << StatementText(in.remark);
    const std::pair<const QString*, const char16_t*> numbers[] = {
        {&in.custCd, u"고객성명"}, {&in.cnt, u"총 건수"}, {&in.amt, u"공급가액"},
        {&in.vat, u"부가세"},      {&in.total, u"총 합계"}};
    for (const auto& [text, caption] : numbers) {
        QVariant n;
        // The header's figures are checked as numbers only. The limit of an amount cell does not
        // apply, since a sum over many lines may exceed it.
        if (!StatementNumber(*text, &n)) {
            *fault = {0, 0, QString::fromUtf16(caption)};
            return false;
        }
        v.header << n;
    }
    v.header << StatementBankType(in.bankAccount);
    for (int r = 0; r < in.lines.size(); ++r) {
        const QStringList& cells = in.lines[r];
        // Columns count from 1 and the list from 0. A row with too few cells yields empty texts,
        // which are then stored as Null.
        auto cell = [&](int col) { return cells.value(col - 1); };
        QVariantList line;
        QVariant orderId;
        // Column 12 holds the order's key and goes first, as in the INSERT of SaveRentPrint.
        // Column 1, the line number, is not read: the save numbers the lines anew.
        if (!StatementNumber(cell(12), &orderId)) {
            *fault = {r + 1, 12, {}};
            return false;
        }
        line << orderId;
        for (int col : {2, 3, 4, 5})
            line << StatementText(cell(col));
        for (int col : {6, 7, 8, 9, 10}) {
            QVariant amount;
            if (!StatementAmount(cell(col), &amount)) {
                *fault = {r + 1, col, {}};
                return false;
            }
            line << amount;
        }
        // The order type (column 13) goes before the remark (column 11), as the INSERT names them;
        // swapped, each would land in the other's field.
        line << StatementText(cell(13)) << StatementText(cell(11));
        v.lines << line;
    }
    *out = v;
    return true;
}

// Header first, then lines, all before the single commit; each earlier return leaves without
// committing. The header's RETURNING gives the key for the lines and the number as stored, for a
// new statement and an edit alike.
WriteResult SaveRentPrint(const RentPrintValues& v, bool add, int estCd, bool drawNo, int adminCd, int agentCd,
                          RentPrintSaved* out) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    QVariantList header = v.header;
    // Only a new statement draws a number; an edit stores the one in its box. The drawn number
    // replaces the proposal in the local copy, so `v` stays unchanged.
    if (add && drawNo) {
        QString number;
        if (!drawNumber(v.year, &number))
            return WriteResult::Failed;
        header[1] = number;
    }
    DbRecordset back;
    QVariantList params = header;
    if (add) {
        params << StatementBranch(agentCd) << adminCd;
        if (!ExecSQL(QStringLiteral("INSERT INTO EstimateMst (") + kHeaderColumns +
                         QStringLiteral(", AgentCd, AdminCd, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "getdate()) RETURNING EstCd, EstNo"),
                     params, &back))
            return WriteResult::Failed;
    } else {
        // An edit keeps the statement's branch and writer, so that it stays in its branch's list;
        // the editor is stored apart.
        params << adminCd << estCd;
        // The parameters are bound by position: the ten header values, then the editor, then the
        // key.
        if (!ExecSQL(QStringLiteral("UPDATE EstimateMst SET EstDt = ?, EstNo = ?, EstTaxNo = ?, Remark = ?, "
                                    "CustCd = ?, EstCnt = ?, EstAmt = ?, EstVat = ?, EstToTalAmt = ?, BankType = ?, "
                                    "UpdateAdminCd = ?, EditDt = getdate() "
                                    "WHERE EstCd = ? RETURNING EstCd, EstNo"),
                     params, &back))
            return WriteResult::Failed;
    }
    // An UPDATE that finds no header is no database error but returns no row. Without this test
    // the lines would be written under key 0.
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    const int key = back.cell(0, 0).toInt();
    // The lines are replaced as a whole, so rows removed or reordered in the grid need no matching
    // with the stored ones.
    if (!ExecSQL(QStringLiteral("DELETE FROM EstimateSub WHERE EstCd = ?"), {key}))
        return WriteResult::Failed;
    int seq = 1;
    for (const QVariantList& line : v.lines) {
        // Key and sequence precede the twelve values of FormRentPrint, which makes the fourteen
        // placeholders. EstSeq runs 1, 2, 3 without gaps in grid order.
        QVariantList p{key, seq};
        p << line;
        if (!ExecSQL(QStringLiteral("INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, "
                                    "OUnit, OEtcAmt, OAmt, OVat, OTAmt, OrderType, Remark) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     p))
            return WriteResult::Failed;
        ++seq;
    }
    if (!tx.commit())
        return WriteResult::Failed;
    // Filled only after the commit, so the caller never gets a key or number that was not stored.
    if (out)
        *out = {key, back.cell(0, 1).toString()};
    return WriteResult::Done;
}

// Takes no lock and reserves nothing, so two desks may be shown the same number. SaveRentPrint
// settles this by drawing again when `drawNo` is set.
bool ReadRentPrintNextNo(const QString& issueDate, QString* out) {
    const QString year = StatementYear(issueDate);
    if (year.isEmpty())
        return false;
    if (!OpenRs(QStringLiteral("SELECT dbo.EstNextNo(?) AS EstNo"), {year}) || gRs.atEnd())
        return false;
    *out = gRs.text(u"EstNo");
    return true;
}

// Two queries in turn on gRs. All header fields are copied into `r` before the second one replaces
// the rows, and `out` is set only when both have succeeded.
WriteResult ReadRentPrint(int estCd, RentPrintStored* out) {
    if (!OpenRs(QStringLiteral("SELECT M.EstCd, M.EstDt, M.EstNo, M.EstTaxNo, M.CustCd, C.CustNm, C.TelNo, "
                               "C.HPhoneNo, M.BankType, M.EstCnt, M.EstAmt, M.EstVat, M.EstToTalAmt, M.Remark, "
                               "(SELECT A.AdminNm FROM Admin A WHERE A.AdminCd = M.AdminCd) AS RegAdminNm, ") +
                    timeText("M.RegDt") +
                    QStringLiteral(" AS RegDtText, "
                                   "(SELECT A.AdminNm FROM Admin A WHERE A.AdminCd = M.UpdateAdminCd) AS "
                                   "UpdateAdminNm, ") +
                    timeText("M.EditDt") +
                    QStringLiteral(" AS EditDtText FROM EstimateMst AS M INNER JOIN Customer AS C ON C.CustCd = "
                                   "M.CustCd WHERE M.EstCd = ?"),
                {estCd}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    auto t = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    auto n = [](const char16_t* name) { return gRs.value(name).toLongLong(); };
    RentPrintStored r;
    r.estCd = t(u"EstCd");
    r.estDt = t(u"EstDt");
    r.estNo = t(u"EstNo");
    r.estTaxNo = t(u"EstTaxNo");
    r.remark = t(u"Remark");
    r.custCd = t(u"CustCd");
    r.custNm = t(u"CustNm");
    r.telNo = t(u"TelNo");
    r.hPhoneNo = t(u"HPhoneNo");
    r.bankType = gRs.value(u"BankType");
    r.cnt = n(u"EstCnt");
    r.amt = n(u"EstAmt");
    r.vat = n(u"EstVat");
    r.total = n(u"EstToTalAmt");
    r.regAdminNm = t(u"RegAdminNm");
    r.regDt = t(u"RegDtText");
    r.updateAdminNm = t(u"UpdateAdminNm");
    r.editDt = t(u"EditDtText");
    // These 13 columns are the grid's columns 1 to 13 and the ones FormRentPrint reads back by
    // number: 11 the remark, 12 the order's key, 13 the order type. A column moved here must move
    // there too.
    if (!OpenRs(QStringLiteral("SELECT EstSeq, CarNo, CarNm, EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat, OTAmt, "
                               "Remark, OrderID, OrderType FROM EstimateSub WHERE EstCd = ? ORDER BY EstSeq"),
                {estCd}))
        return WriteResult::Failed;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        QStringList cells;
        // Null as an empty cell, never "0".
        for (int c = 0; c < 13; ++c) {
            const QVariant v = gRs.value(c);
            cells << (v.isNull() ? QString() : v.toString());
        }
        r.lines << cells;
    }
    *out = r;
    return WriteResult::Done;
}

// Takes the header's row before the lines, the same order as an edit in SaveRentPrint, so that a
// delete and an edit of one statement wait for each other instead of each holding what the other
// needs.
WriteResult DeleteRentPrint(int estCd) {
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // The header first, so that a save under way at another desk ends before its lines are read.
    if (!OpenRs(QStringLiteral("SELECT EstCd FROM EstimateMst WHERE EstCd = ? FOR UPDATE"), {estCd}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    // Lines before their header, so that no line is left pointing to a statement that is gone.
    if (!ExecSQL(QStringLiteral("DELETE FROM EstimateSub WHERE EstCd = ?"), {estCd}))
        return WriteResult::Failed;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("DELETE FROM EstimateMst WHERE EstCd = ? RETURNING EstCd"), {estCd}, &back))
        return WriteResult::Failed;
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

// Both tabs share the filters, but their aliases differ: B is the customer on the statements tab
// and the line on the lines tab, where the customer is C. `cust` carries that difference into the
// search. The statements tab leaves out a statement without a customer; the lines tab keeps its
// lines, with empty customer columns.
ListQuery RentPrintListQuery(const RentPrintFilter& f) {
    ListQuery q;
    const bool lines = f.tab == 1;
    const QString cust = lines ? QStringLiteral("C") : QStringLiteral("B");
    if (!lines) {
        q.select = QStringLiteral(
                       "SELECT P.EstCd, P.EstDt, P.EstNo, P.EstTaxNo, B.CustNm, B.TelNo, B.HPhoneNo, P.EstCnt, "
                       "P.EstAmt, P.EstVat, P.EstToTalAmt, P.Remark, "
                       "(SELECT A.AdminNm FROM Admin A WHERE A.AdminCd = P.AdminCd) AS RegAdminNm, ") +
                   timeText("P.RegDt") +
                   QStringLiteral(" AS RegDtText, (SELECT A.AdminNm FROM Admin A WHERE A.AdminCd = P.UpdateAdminCd) "
                                  "AS UpdateAdminNm, ") +
                   timeText("P.EditDt") +
                   QStringLiteral(" AS EditDtText FROM EstimateMst AS P INNER JOIN Customer AS B ON P.CustCd = "
                                  "B.CustCd");
        q.order = QStringLiteral("P.EstDt DESC, P.AgentCd, P.EstCd");
    } else {
        q.select = QStringLiteral(
            "SELECT P.EstCd, B.OrderID, P.EstDt, P.EstNo, B.CarNo, B.CarNm, C.CustNm, C.TelNo, C.HPhoneNo, "
            "dbo.func_GetSysCodeName('10', B.OrderType) AS OrderTypeNm, "
            "coalesce(B.EstSDT, '') || '~' || coalesce(B.EstEDT, '') AS EstPeriod, "
            "B.OUnit, B.OEtcAmt, B.OAmt, B.OVat, B.OTAmt, B.Remark "
            "FROM EstimateMst AS P INNER JOIN EstimateSub AS B ON P.EstCd = B.EstCd "
            "LEFT JOIN Customer AS C ON P.CustCd = C.CustCd");
        // The order ends in the line's own key, so that lines of one day and branch keep a fixed
        // place.
        q.order = QStringLiteral("P.EstDt DESC, P.AgentCd, P.EstCd, B.EstSeq");
    }
    if (!f.text.trimmed().isEmpty()) {
        const QString text = f.text.trimmed();
        switch (f.field) {
        case 0: q.addContains({cust + QStringLiteral(".CustNm")}, text); break;
        case 1:
            // Searched through a subquery, because the statements tab has no line in its FROM. On
            // the lines tab this shows all lines of a statement in which one car matches, not just
            // the matching line.
            q.add(QStringLiteral("P.EstCd IN (SELECT S.EstCd FROM EstimateSub S WHERE S.CarNo ILIKE ?)"),
                  {ListQuery::containsPattern(text)});
            break;
        case 2: q.addContainsDigits({cust + QStringLiteral(".TelNo"), cust + QStringLiteral(".HPhoneNo")}, text); break;
        case 3: q.addContains({QStringLiteral("P.EstNo")}, text); break;
        case 4: q.addContains({QStringLiteral("P.EstTaxNo")}, text); break;
        case 5: q.addContains({QStringLiteral("P.Remark")}, text); break;
        default: break;
        }
    }
    // EstDt is a day stored as text, the other two are times, hence the two kinds of range. Any
    // other value of `days` sets no limit.
    if (f.days == 1)
        q.addTextDayRange(QStringLiteral("P.EstDt"), f.from, f.to);
    else if (f.days == 2)
        q.addDayRange(QStringLiteral("P.RegDt"), f.from, f.to);
    else if (f.days == 3)
        q.addDayRange(QStringLiteral("P.EditDt"), f.from, f.to);
    // With 0 there is no branch condition. A branch's user does not get the head office's
    // statements, because their AgentCd is Null and equals nothing.
    if (f.userAgentCd != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.userAgentCd});
    // Only the lines tab has an order type; on the other tab B is the customer.
    if (lines && !f.orderType.isEmpty() && f.orderType != u"999")
        q.add(QStringLiteral("B.OrderType = ?"), {f.orderType});
    return q;
}

// EstDt is compared as text. For a day in December 2024 the bounds are "2024-12" and "2025-01",
// and "2024-12-05" lies between them. The comparison of the first seven characters keeps out texts
// such as "2024-13-01", which the range alone would admit.
SqlStatement RentPrintMonthStatement(const QDate& today, int agentCd) {
    const QDate first(today.year(), today.month(), 1);
    const QString month = first.toString(QStringLiteral("yyyy-MM"));
    SqlStatement s;
    s.sql = QStringLiteral("SELECT count(*) AS TotalCnt, coalesce(sum(P.EstToTalAmt), 0) AS nEstToTalAmt, "
                           "coalesce(sum(P.EstAmt), 0) AS nEstAmt, coalesce(sum(P.EstVat), 0) AS nEstVat "
                           "FROM EstimateMst AS P WHERE P.EstDt >= ? AND P.EstDt < ? AND left(P.EstDt, 7) = ?");
    s.params = {month, first.addMonths(1).toString(QStringLiteral("yyyy-MM")), month};
    if (agentCd != 0) {
        s.sql += QStringLiteral(" AND P.AgentCd = ?");
        s.params << agentCd;
    }
    return s;
}

// `today` must be the day given to RentPrintMonthStatement, as the captions take their month from
// it and not from the row. A month without statements still has a row and shows zeros.
QStringList RentPrintMonthPanels(const DbRecordset& rows, const QDate& today) {
    if (rows.recordCount() == 0)
        return {};
    const QString mm = today.toString(QStringLiteral("MM"));
    auto n = [&](const char16_t* name) { return GroupThousands(rows.cell(0, rows.fieldIndex(name)).toLongLong()); };
    return {mm + QStringLiteral("월 발행건수 : ") + n(u"TotalCnt") + QStringLiteral("건"),
            mm + QStringLiteral("월 발행금액 : ") + n(u"nEstToTalAmt") + QStringLiteral("원"),
            mm + QStringLiteral("월 공급가액 : ") + n(u"nEstAmt") + QStringLiteral("원"),
            mm + QStringLiteral("월 부가세액 : ") + n(u"nEstVat") + QStringLiteral("원")};
}
