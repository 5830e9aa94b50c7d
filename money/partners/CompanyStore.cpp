/*
 * Builds and runs the SQL on table Company: reads one partner for the card, looks for duplicates,
 * inserts, updates, deletes, and sums its trades. OpenRs leaves its result in the shared recordset
 * gRs, so a result must be used or copied before the next OpenRs. Insert and update pair
 * CompanyCardColumns with CompanyCardValues, which must agree in order and number. A delete first
 * counts what names the partner, and CompanyInUseText turns those counts into the refusal. The
 * list and the totals are returned as statements for the caller to run.
 */
#include "money/partners/CompanyStore.h"

#include "core/db/DBConnect.h"
#include "core/db/DbError.h"
#include "core/db/TypedNull.h"
#include "core/stores/KeyedWrite.h"

#include <QLocale>

namespace {

// What the duplicate checks compare, the same expressions as the indexes.
const QString kNameKey = QStringLiteral("lower(btrim(CorpNm))");
// Strips the hyphens, so the bound number must come without them too: a stored "123-45-67890"
// compares as "1234567890". PostgreSQL uses an expression index only while the query spells the
// same expression, so a change here needs the same change in the index.
const QString kRegNoKey = QStringLiteral("replace(OwnRegNo, '-', '')");

// Zero gives an empty text, and so does Null, which converts to 0. The locale is fixed so that the
// grouping does not follow the machine's settings: 1234567 gives "1,234,567".
QString amountText(const QVariant& v) {
    const qint64 n = v.toLongLong();
    return n == 0 ? QString() : QLocale(QLocale::English).toString(n);
}

} // namespace

// The column list comes from the card's boxes, so a box that gets a column is read here without a
// change to the SQL. The names behind the codes are subqueries: a code without a match gives a
// Null name and does not drop the row.
WriteResult ReadCompany(int corpCd, DbRecordset* row) {
    QStringList columns;
    for (const CorpBox& b : CorpBoxes()) {
        // A box without a column is skipped; it would leave a bare "P." in the SELECT list.
        if (b.column)
            columns << QStringLiteral("P.") + QLatin1String(b.column);
    }
    const QString sql =
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
        QStringLiteral(", P.CorpStatus, P.CorpType, "
                       "CASE WHEN P.CorpType IS NULL THEN '' ELSE (SELECT B.Value1 FROM BasicCode AS B "
                       "WHERE B.BasicCd = P.CorpType LIMIT 1) END AS CorpTypeNm, "
                       "P.AgentCd, CASE WHEN P.AgentCd IS NULL THEN '본사' ELSE (SELECT A.AgentNm FROM Agent AS A "
                       "WHERE A.AgentCd = P.AgentCd) END AS AgentNm, P.UserFiled4, "
                       "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.AdminCd) AS RegAdminNm, "
                       "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
                       "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, "
                       "to_char(P.UpdateDt, 'YYYY-MM-DD HH24:MI:SS') AS UpdateDt "
                       "FROM Company AS P WHERE P.CorpCd = ?");
    if (!OpenRs(sql, {corpCd}))
        return WriteResult::Failed;
    // The query itself worked, so no row means the key is not in the table: Gone, not Failed.
    if (gRs.atEnd())
        return WriteResult::Gone;
    *row = gRs;
    // Sets the caller's copy on its first row, so that it can be read at once, whatever the next
    // OpenRs does to gRs.
    row->moveFirst();
    return WriteResult::Done;
}

// The database folds case and trims blanks on both sides, so both go through the same lower(): "
// Acme " finds "ACME". When the query fails, `exists` stays as it was, so the return value has to
// be looked at first.
bool CompanyNameExists(const QString& name, bool* exists) {
    if (!OpenRs(QStringLiteral("SELECT 1 FROM Company WHERE ") + kNameKey +
                    QStringLiteral(" = lower(btrim(?)) LIMIT 1"),
                {name}))
        return false;
    *exists = gRs.recordCount() > 0;
    return true;
}

bool CompanyRegNoExists(const QString& regNo, bool* exists) {
    // The number is brought to the form of kRegNoKey before it is bound: " 123-45-67890 " becomes
    // "1234567890".
    QString digits = regNo.trimmed();
    digits.remove(QLatin1Char('-'));
    *exists = false;
    // An empty number, or one of hyphens alone, is answered without a query: not registered, and
    // no error.
    if (digits.isEmpty())
        return true;
    if (!OpenRs(QStringLiteral("SELECT 1 FROM Company WHERE ") + kRegNoKey + QStringLiteral(" = ? LIMIT 1"), {digits}))
        return false;
    *exists = gRs.recordCount() > 0;
    return true;
}

WriteResult InsertCompany(const CompanyInput& in, int adminCd, int* corpCd) {
    const QStringList columns = CompanyCardColumns();
    QVariantList params = CompanyCardValues(in);
    // AdminCd follows the card's columns in the statement, so its value goes last.
    params << adminCd;
    DbRecordset back;
    // One "?" per card column and one more for the user; RegDt takes the server's time and needs
    // none. Two columns A and B would give "(A, B, AdminCd, RegDt) VALUES (?, ?, ?, getdate())".
    if (!ExecSQL(QStringLiteral("INSERT INTO Company (") + columns.join(QStringLiteral(", ")) +
                     QStringLiteral(", AdminCd, RegDt) VALUES (") +
                     QStringList(columns.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")) +
                     QStringLiteral(", getdate()) RETURNING CorpCd"),
                 params, &back))
        return WriteResult::Failed;
    // RETURNING hands the new key back in the first cell; a caller without use for it may pass
    // null.
    if (corpCd)
        *corpCd = back.cell(0, 0).toInt();
    return WriteResult::Done;
}

WriteResult UpdateCompany(int corpCd, const CompanyInput& in, int adminCd) {
    QStringList sets;
    for (const QString& c : CompanyCardColumns())
        sets << c + QStringLiteral(" = ?");
    QVariantList params = CompanyCardValues(in);
    // The marks stand in this order: card columns, UpdateAdminCd, then the key in the WHERE.
    // Swapping the last two would change another partner's row.
    params << adminCd << corpCd;
    // RETURNING gives a row only when the key matched, which tells a written partner from one that
    // is no longer there.
    return RunKeyedWrite(
        QStringLiteral("UPDATE Company SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(", UpdateAdminCd = ?, UpdateDt = getdate() WHERE CorpCd = ? RETURNING CorpCd"),
        params);
}

QString CompanyInUseText(const CompanyUses& u) {
    // Trades alone keep the refusal the ledger's users know.
    const QString tradesText =
        QStringLiteral("삭제하실수 없습니다.!!! 해당 거래처의 거래내역이 등록되어 있습니다.\r\n\r\n"
                       "거래내역에서 해당 거래처의 거래내역을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!");
    // The trades are cleared in a copy so that any() answers for the other uses alone. With 3
    // trades and nothing else the fixed text is returned, without the number; with 2 garage
    // contracts besides, the list below is built and names both.
    CompanyUses others = u;
    others.trades = 0;
    if (!others.any())
        return tradesText;
    QStringList what;
    // Uses with a count of 0 are left out of the sentence. 2 garage contracts and 3 trades read
    // "정비공업사로 지정된 계약 2건, 거래내역 3건" before the closing words.
    auto count = [&](int n, const QString& text) {
        if (n > 0)
            what << text.arg(n);
    };
    count(u.insurerContracts, QStringLiteral("보험사로 지정된 계약 %1건"));
    count(u.garageContracts, QStringLiteral("정비공업사로 지정된 계약 %1건"));
    count(u.helperContracts, QStringLiteral("조력자로 지정된 계약 %1건"));
    // The rates are known only as present or not, so this item carries no number.
    if (u.rates)
        what << QStringLiteral("보험사별 할인율 설정");
    count(u.repairs, QStringLiteral("정비업체로 지정된 정비내역 %1건"));
    count(u.taxInvoices, QStringLiteral("세금계산서 %1건"));
    count(u.trades, QStringLiteral("거래내역 %1건"));
    // Every item ends on a closed syllable: one particle fits them all.
    return what.join(QStringLiteral(", ")) + QStringLiteral("이 있어 삭제할 수 없습니다.");
}

WriteResult DeleteCompany(int corpCd, CompanyUses* uses) {
    // The lock, the counts and the delete must share this transaction: the row lock lasts until it
    // ends, so nothing can slip in between counting and deleting. A return before the commit
    // leaves the partner in place.
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // The partner's row first: a desk saving a row that names it holds the row (the trade's foreign
    // key, the others' trigger) until it commits, and the counts below then see that row.
    if (!OpenRs(QStringLiteral("SELECT CorpCd FROM Company WHERE CorpCd = ? FOR UPDATE"), {corpCd}))
        return WriteResult::Failed;
    // Has to be asked before the next OpenRs, which replaces the locked row's result in gRs.
    if (gRs.atEnd())
        return WriteResult::Gone;
    // The seven marks all take the same key. The parentheses of QVariantList(7, corpCd) make seven
    // copies of it; braces would make a list of the two values 7 and corpCd.
    if (!OpenRs(QStringLiteral(
                    "SELECT (SELECT count(*) FROM CompanyTrade WHERE CorpCd = ?) AS Trades, "
                    "(SELECT count(*) FROM RentOrder WHERE InSuCorpCd = ?) AS Insurer, "
                    "(SELECT count(*) FROM RentOrder WHERE InSuCarCorpCd = ?) AS Garage, "
                    "(SELECT count(*) FROM RentOrder WHERE InSuJoCd = ?) AS Helper, "
                    "EXISTS (SELECT 1 FROM Insu_AMT WHERE InCorp = ?) AS Rates, "
                    "(SELECT count(*) FROM CarRepair3 WHERE CorpCd = ?) AS Repairs, "
                    "(SELECT count(*) FROM TaxMst WHERE CorpCd = ?) AS Invoices"),
                QVariantList(7, corpCd)))
        return WriteResult::Failed;
    CompanyUses u;
    u.trades = gRs.value(u"Trades").toInt();
    u.insurerContracts = gRs.value(u"Insurer").toInt();
    u.garageContracts = gRs.value(u"Garage").toInt();
    u.helperContracts = gRs.value(u"Helper").toInt();
    u.rates = gRs.value(u"Rates").toBool();
    u.repairs = gRs.value(u"Repairs").toInt();
    u.taxInvoices = gRs.value(u"Invoices").toInt();
    // Filled before the decision, so the caller gets the counts with InUse and zeros when nothing
    // names the partner. On Failed or Gone it is not written.
    if (uses)
        *uses = u;
    if (u.any())
        return WriteResult::InUse;
    if (!ExecSQL(QStringLiteral("DELETE FROM Company WHERE CorpCd = ?"), {corpCd}))
        return WriteResult::Failed;
    // The delete counts only once it is committed, so a failed commit is reported as Failed.
    return tx.commit() ? WriteResult::Done : WriteResult::Failed;
}

// An aggregate without GROUP BY returns one row even for a partner without trades, so no check for
// an empty result is needed; the zeros then show as empty texts. The inner coalesce keeps a trade
// whose VAT is Null: 100000 plus Null would be Null and drop out of the sum.
bool ReadCompanyTradeSums(int corpCd, CompanyTradeSums* out) {
    // Received and outstanding carry the VAT, so the total does too.
    if (!OpenRs(QStringLiteral("SELECT count(*) AS Cnt, coalesce(sum(coalesce(TAmt, 0) + coalesce(TVAmt, 0)), 0) AS TAmt, "
                               "coalesce(sum(InAmt), 0) AS InAmt, coalesce(sum(DelayAmt), 0) AS DelayAmt "
                               "FROM CompanyTrade WHERE CorpCd = ?"),
                {corpCd}))
        return false;
    *out = {amountText(gRs.value(u"Cnt")), amountText(gRs.value(u"TAmt")), amountText(gRs.value(u"InAmt")),
            amountText(gRs.value(u"DelayAmt"))};
    return true;
}

// sum() over no rows is Null, not 0, which is how an empty table comes to show empty texts. A
// CorpStatus other than '1' or '0' counts in neither figure.
SqlStatement CompanyTotalsStatement() {
    return {QStringLiteral("SELECT sum(CASE WHEN CorpStatus = '1' THEN 1 ELSE 0 END) AS Active, "
                           "sum(CASE WHEN CorpStatus = '0' THEN 1 ELSE 0 END) AS Stopped FROM Company"),
            {}};
}

bool CompanyTotalsFrom(DbRecordset rs, CompanyTotals* out) {
    rs.moveFirst();
    if (rs.atEnd())
        return false;
    *out = {rs.text(u"Active").trimmed(), rs.text(u"Stopped").trimmed()};
    return true;
}

// Puts together the SELECT and adds a condition for each filter that is set, with its values
// bound. The address parts are coalesced one by one because "||" with a Null gives Null: a partner
// without a zip code would otherwise show no address.
ListQuery CompanyListQuery(const CompanyFilter& f) {
    ListQuery q;
    q.select = QStringLiteral(
        "SELECT P.CorpCd, CASE P.CorpStatus WHEN '0' THEN '거래중지' WHEN '1' THEN '거래중' ELSE '코드에러' END "
        "AS StatusNm, "
        "CASE WHEN P.CorpType IS NULL THEN '' ELSE (SELECT B.Value1 FROM BasicCode AS B WHERE B.BasicCd = P.CorpType "
        "LIMIT 1) END AS CorpTypeNm, "
        "P.CorpNm, P.OwnRegNo, P.RepreNm, P.UpTae, P.JongMok, P.TelNo1, P.TelNo2, P.HPhoneNo, P.FaxNo, "
        "CASE WHEN P.ZipCode IS NULL THEN '' ELSE '(' || P.ZipCode || ')' END || coalesce(P.Address1, '') || "
        "coalesce(P.Address2, '') AS Address, "
        "P.HomePage, P.EMail, P.OpenDt, P.LeaveDt, P.staffNm, P.staffLevel, P.staffPart, P.staffTelNo, "
        "P.staffHPhoneNo, P.staffEMail, P.BankNm, P.AccountNo, dbo.orv_masked_jumin(P.DepJuminNo) AS DepJuminNo, "
        "P.Depositer, P.PayDay, P.PayRemark, "
        "P.UserFiled1, P.UserFiled2, P.UserFiled3, "
        "CASE WHEN P.UserFiled4 IS NULL THEN '' ELSE P.UserFiled4 || ' 등급' END AS Grade, P.Remark, "
        "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.AdminCd) AS RegAdminNm, "
        "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDtText, "
        "(SELECT M.AdminNm FROM Admin AS M WHERE M.AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
        "to_char(P.UpdateDt, 'YYYY-MM-DD HH24:MI:SS') AS UpdateDtText "
        "FROM Company AS P");
    if (!f.text.isEmpty()) {
        auto cols = [](std::initializer_list<const char*> names) {
            QStringList out;
            for (const char* n : names)
                out << QStringLiteral("P.") + QLatin1String(n);
            return out;
        };
        // The numbers are the positions in CbSerch and must move with them. Telephone,
        // registration and account numbers go through addContainsDigits, names and free text
        // through addContains. An unknown number adds no condition.
        switch (f.field) {
        case 0: q.addContains(cols({"CorpNm"}), f.text); break;
        case 1: q.addContainsDigits(cols({"OwnRegNo"}), f.text); break;
        case 2: q.addContains(cols({"RepreNm"}), f.text); break;
        case 3: q.addContains(cols({"UpTae"}), f.text); break;
        case 4: q.addContains(cols({"JongMok"}), f.text); break;
        case 5: q.addContainsDigits(cols({"TelNo1", "TelNo2", "HPhoneNo", "FaxNo"}), f.text); break;
        case 6: q.addContains(cols({"Address1", "Address2"}), f.text); break;
        case 7: q.addContains(cols({"staffNm"}), f.text); break;
        case 8: q.addContains(cols({"BankNm"}), f.text); break;
        case 9: q.addContainsDigits(cols({"AccountNo"}), f.text); break;
        case 10: q.addContainsDigits(cols({"DepJuminNo"}), f.text); break;
        case 11: q.addContains(cols({"Depositer"}), f.text); break;
        case 12: q.addContains(cols({"PayDay"}), f.text); break;
        case 13: q.addContains(cols({"PayRemark"}), f.text); break;
        case 14: q.addContains(cols({"UserFiled1", "UserFiled2", "UserFiled3", "UserFiled4"}), f.text); break;
        case 15: q.addContains(cols({"Remark"}), f.text); break;
        default: break;
        }
    }
    switch (f.days) {
    case 1: q.addDayRange(QStringLiteral("P.RegDt"), f.from, f.to); break;
    case 2: q.addDayRange(QStringLiteral("P.UpdateDt"), f.from, f.to); break;
    case 3:
    case 4: {
        // Stored as the "YYYY-MM-DD" the card writes: compared as the days they spell.
        const QString col = f.days == 3 ? QStringLiteral("P.OpenDt") : QStringLiteral("P.LeaveDt");
        // Text of the form "YYYY-MM-DD" sorts like the days it spells, so BETWEEN works without a
        // conversion: "2024-02-03" lies between "2024-01-31" and "2024-02-10". A Null date matches
        // no range.
        q.add(QStringLiteral("left(") + col + QStringLiteral(", 10) BETWEEN ? AND ?"),
              {f.from.toString(QStringLiteral("yyyy-MM-dd")), f.to.toString(QStringLiteral("yyyy-MM-dd"))});
        break;
    }
    default: break;
    }
    if (!f.typeCode.isEmpty())
        q.add(QStringLiteral("P.CorpType = ?"), {f.typeCode.toInt()});
    // The filter's numbers are not the stored codes: 1 asks for '1', 2 asks for '0', and 0 leaves
    // the status open.
    if (f.status == 1 || f.status == 2)
        q.add(QStringLiteral("P.CorpStatus = ?"), {f.status == 1 ? QStringLiteral("1") : QStringLiteral("0")});
    if (f.agentCd.isValid() && !f.agentCd.isNull())
        q.add(QStringLiteral("P.AgentCd = ?"), {f.agentCd.toInt()});
    // Added beside the picked branch and not in its place. A partner with a Null AgentCd, shown on
    // the card as '본사', does not equal any branch number.
    if (f.sessionAgentCd != 0)
        q.add(QStringLiteral("P.AgentCd = ?"), {f.sessionAgentCd});
    // The key settles the order of partners with equal names, so that it stays the same from one
    // run to the next.
    q.order = QStringLiteral("P.CorpNm, P.CorpCd");
    return q;
}
