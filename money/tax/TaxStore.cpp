/*
 * Reads tax invoices from TaxMst and TaxSub and saves them. The reads go through the shared
 * recordset gRs, which the next OpenRs replaces, so a reader copies what it needs before it
 * queries again. A save runs in one transaction: claim the number, write the header, replace the
 * lines, commit. Its INSERT and UPDATE are both built from kColumns and columnValues, two lists
 * that match by position.
 */
#include "money/tax/TaxStore.h"

#include "core/db/DBConnect.h"
#include "core/grid/PrintedText.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"

namespace {

// Blank text becomes a Null that still carries the string type; the two helpers below do the same
// for their types.
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// 0 stands for no agent or no user in the session.
QVariant intOrNull(int value) {
    return value == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value);
}

// Text that is not a whole number, the empty key of a party typed by hand included, becomes Null,
// not 0.
QVariant keyOrNull(const QString& key) {
    bool ok = false;
    const qint64 v = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// The header columns that an insert and an update both write, in this order.
const char* const kColumns[] = {
    "TMakeType",    "OwnRegNo",     "CorpCd",     "CustCd",       "Self_OwnRegNo", "Self_CorpNm",
    "Self_RePreNm", "Self_Address", "Self_UpTae", "Self_JongMok", "Tar_OwnRegNo",  "Tar_CorpNm",
    "Tar_RePreNm",  "Tar_Address",  "Tar_UpTae",  "Tar_JongMok",  "Tar_StraffNm",  "Tar_Email",
    "Tar_HTelNo",   "BookNo",       "IndexNo",    "TMakeDt",      "TVatType",      "TPutType",
    "TTaxType",     "PutAmt",       "PutVatAmt",  "PutTAmt",      "CashAmt1",      "CashAmt2",
    "CashAmt3",     "CashAmt4",     "ETaxNo",     "AgentCd",      "Remark"};

// Gives the values for kColumns, position by position: 4 for direction, registration number and
// keys, 6 for each party, then 3, 6, 3, 4 and 3, which makes 35. A column added there needs its
// value at the same place here, or the values after it land in the wrong columns.
QVariantList columnValues(const TaxInvoice& r) {
    const QVariant key = keyOrNull(r.partyKey);
    const QVariant noKey(QMetaType(QMetaType::LongLong));
    // CorpCd and CustCd exclude each other: partyIsCorp decides which gets the key, and the other
    // is written as Null.
    QVariantList v{r.purchase ? QStringLiteral("0") : QStringLiteral("1"), r.ownRegNo,
                   r.partyIsCorp ? key : noKey, r.partyIsCorp ? noKey : key};
    for (const QString& s : r.self)
        v << textOrNull(s);
    for (const QString& s : r.target)
        v << textOrNull(s);
    v << textOrNull(r.staffNm) << textOrNull(r.email) << textOrNull(r.telNo);
    // A blank book number becomes Null, but a blank serial stays an empty text.
    v << textOrNull(r.bookNo) << r.indexNo.trimmed() << r.makeDt << r.vatType << r.putType << r.taxType;
    v << r.putAmt << r.putVatAmt << r.putTAmt;
    for (qint64 c : r.cash)
        v << c;
    v << textOrNull(r.eTaxNo) << intOrNull(gAgentCd) << textOrNull(r.remark);
    return v;
}

QStringList columnNames() {
    QStringList names;
    for (const char* c : kColumns)
        names << QLatin1String(c);
    return names;
}

} // namespace

// Fills a local copy and assigns *out only at the end, so after Failed or Gone the caller's value
// is unchanged.
WriteResult ReadTaxInvoice(int taxCd, TaxStored* out) {
    if (!OpenRs(TaxHeaderSql(), {taxCd}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    // Both helpers read whatever row gRs stands on when they are called, so t serves the header
    // first and the lines after the second query.
    auto t = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    auto n = [](const char16_t* name) { return gRs.value(name).toLongLong(); };
    TaxStored r;
    r.taxCd = gRs.value(u"TaxCd").toInt();
    r.makeType = t(u"TMakeType");
    r.makeDt = t(u"TMakeDt");
    r.taxType = t(u"TTaxType");
    r.vatType = t(u"TVatType");
    r.putType = t(u"TPutType");
    r.bookNo = t(u"BookNo");
    r.indexNo = t(u"IndexNo");
    r.remark = t(u"Remark");
    r.cash[0] = n(u"CashAmt1");
    r.cash[1] = n(u"CashAmt2");
    r.cash[2] = n(u"CashAmt3");
    r.cash[3] = n(u"CashAmt4");
    r.putAmt = n(u"PutAmt");
    r.putVatAmt = n(u"PutVatAmt");
    r.putTAmt = n(u"PutTAmt");
    r.eTaxNo = t(u"ETaxNo");
    r.corpCd = t(u"CorpCd");
    r.custCd = t(u"CustCd");
    // The order within a TaxParty is fixed: number, name, representative, address, business type,
    // item.
    r.target = {t(u"TOwnRegNo"), t(u"TCustNm"), t(u"TRePreNm"), t(u"TAddress"), t(u"TUpTae"), t(u"TJongMok")};
    r.shop = {t(u"Z_OwnRegNo"), t(u"Z_CompanyNm"), t(u"Z_RepreNm"),
              JoinAddress(t(u"Z_Address1"), t(u"Z_Address2")), t(u"Z_Uptae"), t(u"Z_JongMok")};
    r.staffNm = t(u"TStraffNm");
    r.email = t(u"TEmail");
    r.telNo = t(u"TTelNo");
    // This replaces the header in gRs; any further header field has to be read above this point.
    if (!OpenRs(
            QStringLiteral("SELECT TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TStand, TUnit, TCnt, TDAmt, "
                           "TPAmt, TVAmt, AdminCd FROM TaxSub WHERE TaxCd = ? ORDER BY TaxSortIndex"),
            {taxCd}))
        return WriteResult::Failed;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext())
        r.lines << TaxLine{t(u"TaxSubDt"),
                           t(u"TaxSubDtNm"),
                           t(u"TUnit"),
                           gRs.value(u"TCnt").toInt(),
                           gRs.value(u"TDAmt").toInt(),
                           gRs.value(u"TPAmt").toInt(),
                           gRs.value(u"TVAmt").toInt()};
    *out = r;
    // An invoice without lines is also Done, with an empty list.
    return WriteResult::Done;
}

// The left join keeps the invoice when Setup has no row; the shop's address parts are then Null.
// LIMIT 1 keeps the header to one row per invoice.
QString TaxHeaderSql() {
    return QStringLiteral(
        "SELECT t.*, s.Address1 AS Z_Address1, s.Address2 AS Z_Address2, m.Tar_HTelNo AS TTelNo "
        "FROM sGet_TaxMst(?) AS t JOIN TaxMst AS m ON m.TaxCd = t.TaxCd "
        "LEFT JOIN LATERAL (SELECT Address1, Address2 FROM Setup LIMIT 1) AS s ON true");
}

WriteResult ReadTaxShopBlock(TaxParty* out) {
    if (!OpenRs(QStringLiteral(
            "SELECT OwnRegNo, CompanyNm, RepreNm, Address1, Address2, Uptae, JongMok FROM Setup "
            "LIMIT 1")))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    auto t = [](const char16_t* name) { return gRs.text(name).trimmed(); };
    *out = {t(u"OwnRegNo"), t(u"CompanyNm"), t(u"RepreNm"), JoinAddress(t(u"Address1"), t(u"Address2")),
            t(u"Uptae"),    t(u"JongMok")};
    return WriteResult::Done;
}

bool ReadTaxNextIndexNo(const QString& month, QString* out) {
    if (!OpenRs(QStringLiteral("SELECT TaxNextIndexNo(?) AS nIndexNo"), {month}))
        return false;
    // No row counts as a failed read here, and *out stays as it was.
    if (gRs.atEnd())
        return false;
    *out = gRs.text(u"nIndexNo");
    return true;
}

bool ReadTaxNumberTaken(const QString& month, const QString& bookNo, const QString& indexNo, bool* taken,
                        int taxCd) {
    // Arguments are prepared as in the claim of SaveTaxInvoice, so that both ask about the same
    // numbers: a blank book as Null, the serial trimmed, a new invoice as a Null key.
    if (!OpenRs(QStringLiteral("SELECT TaxNumberTaken(?, ?, ?, ?) AS Taken"),
                {month, textOrNull(bookNo), indexNo.trimmed(), taxCd > 0 ? QVariant(taxCd) : NullInt()}))
        return false;
    *taken = !gRs.atEnd() && gRs.value(u"Taken").toBool();
    return true;
}

bool ReadTaxETaxNo(int taxCd, QString* eTaxNo) {
    if (!OpenRs(QStringLiteral("SELECT ETaxNo FROM TaxMst WHERE TaxCd = ?"), {taxCd}))
        return false;
    *eTaxNo = gRs.atEnd() ? QString() : gRs.text(u"ETaxNo").trimmed();
    return true;
}

bool UpdateTaxETaxStatus(const QString& eTaxNo, const QString& stateCode) {
    DbError error;
    return ExecSQLQuiet(QStringLiteral("UPDATE TaxMst SET E_Tax_Status = ? WHERE ETaxNo = ?"), {stateCode, eTaxNo},
                        nullptr, &error);
}

namespace {

// 23505 is PostgreSQL's code for a unique violation. The index is named as well, so that a clash
// on another one is not told as a taken number.
bool isTaxNumberCollision(const DbError& error) {
    return RefusedByRule(error, "23505", "taxmst_month_book_serial");
}

} // namespace

TaxSaveResult SaveTaxInvoice(const TaxInvoice& inv, bool add, int* taxCd) {
    // Every early return below leaves before tx.commit(), so a header already written does not
    // stay without its lines.
    DbTransaction tx;
    if (!tx.started())
        return TaxSaveResult::Failed;
    // New or edited, the numbers are claimed under the month's lock; an edit that keeps its own
    // numbers passes.
    if (!OpenRs(QStringLiteral("SELECT TaxClaimNumber(?, ?, ?, ?) AS Free"),
                {inv.makeDt.left(7), textOrNull(inv.bookNo), inv.indexNo.trimmed(),
                 add ? NullInt() : QVariant(inv.taxCd)}))
        return TaxSaveResult::Failed;
    // The claim was made for the month in the first seven characters of makeDt: 2024-03-15 claims
    // within 2024-03.
    if (!gRs.value(u"Free").toBool())
        return TaxSaveResult::Duplicate;
    const QStringList names = columnNames();
    QString sql;
    QVariantList params = columnValues(inv);
    if (add) {
        // AdminCd is the one value bound beyond the shared columns, hence names.size() + 1
        // placeholders: 36 for 35 columns. RegDt is set by the server.
        params << intOrNull(gAdminCd);
        sql = QStringLiteral("INSERT INTO TaxMst (") + names.join(QStringLiteral(", ")) +
              QStringLiteral(", AdminCd, RegDt) VALUES (") +
              QStringList(names.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")) +
              QStringLiteral(", getdate()) RETURNING TaxCd");
    } else {
        // An edit keeps the invoice's branch: head office correcting a branch's invoice leaves it
        // in the branch's list.
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < names.size(); ++i) {
            // The column and its value are skipped together. If only the name were left out, the
            // values after it would shift by one and Remark would receive the agent code.
            if (names[i] == QLatin1String("AgentCd"))
                continue;
            sets << names[i] + QStringLiteral(" = ?");
            values << params[i];
        }
        params = values;
        // Bound in the order of the statement's tail: UpdateAdminCd, then the key in WHERE.
        params << intOrNull(gAdminCd) << inv.taxCd;
        sql = QStringLiteral("UPDATE TaxMst SET ") + sets.join(QStringLiteral(", ")) +
              QStringLiteral(", UpdateAdminCd = ?, UpdateDt = getdate() WHERE TaxCd = ? RETURNING TaxCd");
    }
    DbRecordset back;
    DbError failed;
    // The quiet call leaves the error to this code, so that a number collision can be told apart
    // before anything is shown.
    if (!ExecSQLQuiet(sql, params, &back, &failed)) {
        // A writer that passed by the claim stored the numbers first: the clerk hears it as the
        // claim's refusal, not as the server's words.
        if (isTaxNumberCollision(failed))
            return TaxSaveResult::Duplicate;
        ShowDBError(failed);
        return TaxSaveResult::Failed;
    }
    // RETURNING gives a row for each one written, so an empty answer means that the edit's key
    // matched no invoice.
    if (back.recordCount() == 0)
        return TaxSaveResult::Gone;
    const int key = back.cell(0, 0).toInt();
    // An edit deletes all stored lines and writes them anew, so removed or reordered lines need no
    // matching. Their AdminCd and RegDt are therefore those of the latest save.
    if (!ExecSQL(QStringLiteral("DELETE FROM TaxSub WHERE TaxCd = ?"), {key}))
        return TaxSaveResult::Failed;
    // TaxSortIndex follows the order of inv.lines from 1, and the readers sort by it.
    int index = 1;
    for (const TaxLine& l : inv.lines) {
        if (!ExecSQL(QStringLiteral(
                         "INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TStand, TUnit, "
                         "TCnt, TDAmt, TPAmt, TVAmt, AdminCd, RegDt) "
                         "VALUES (?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, getdate())"),
                     {key, index, l.date, textOrNull(l.item), textOrNull(l.unit), l.cnt, l.unitPrice,
                      l.supply, l.vat, intOrNull(gAdminCd)}))
            return TaxSaveResult::Failed;
        ++index;
    }
    if (!tx.commit())
        return TaxSaveResult::Failed;
    // The key is handed out only after the commit, so the caller does not get one for an invoice
    // that was not stored. The pointer may be null.
    if (taxCd)
        *taxCd = key;
    return TaxSaveResult::Done;
}
