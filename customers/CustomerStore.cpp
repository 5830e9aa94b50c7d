/*
 * Reads and writes the customer's row and lists the contracts and payments that hang on it. Reads
 * go through OpenRs into the shared gRs and are handed to the caller before the next read refills
 * it. Insert and update build their SQL from CustomerColumns, so the caller's values must follow
 * that order. Balance changes after the insert are additions made by the database, not overwrites.
 * The phone update alone compares row versions, inside its own transaction.
 */
#include "customers/CustomerStore.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/stores/KeyedWrite.h"
#include "customers/CustomerFields.h"
#include "customers/CustomerListStore.h"

namespace {

// Staff, level and similar names come from subqueries and functions, not joins, so a missing staff
// row leaves a Null name and the customer is still found.
const QString kCustomerSelect = QStringLiteral(
    "SELECT P.CustCd, CAST(P.UsePoint AS text) AS UsePoint, P.CustNm, P.JuminNo, P.TelNo, P.HPhoneNo, "
    "P.OfficeNm, P.OwnRegNo, P.CustLevel, dbo.func_GetCustLevelNm(P.CustLevel) AS CustLevelNm, P.AgentCd, "
    "P.EMail, P.LicenissueDt, P.AptTestEndDt, P.OK_SMS, P.OK_Mail, P.ZipCode, P.Address1, P.Address2, "
    "P.LicenType, P.LicenNo, P.LicenLimitDt, P.UpTae, P.JongMok, P.ImgPath, P.Remark, P.AdminCd, "
    "dbo.func_GetCustUseCnt(P.CustCd) AS UseCnt, P.LPayDt, P.LVat, "
    "(SELECT AdminNm FROM Admin WHERE AdminCd = P.AdminCd) AS RegAdminNm, "
    "to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, "
    "(SELECT AdminNm FROM Admin WHERE AdminCd = P.UpdateAdminCd) AS UpdateAdminNm, "
    "to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt "
    "FROM Customer AS P WHERE P.CustCd = ?");

QString placeholders(int n) {
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

} // namespace

WriteResult ReadCustomer(int custCd, DbRecordset* row) {
    if (!OpenRs(kCustomerSelect, {custCd}))
        return WriteResult::Failed;
    if (gRs.recordCount() == 0)
        return WriteResult::Gone;
    *row = gRs;
    row->moveFirst();
    return WriteResult::Done;
}

bool JuminTaken(const QString& juminNo, bool* taken) {
    // Compares the whole text, so the same digits without the dash do not match. No customer is
    // left out: one being edited finds its own stored number as taken.
    if (!OpenRs(QStringLiteral("SELECT CustCd FROM Customer WHERE JuminNo = ? LIMIT 1"), {juminNo.trimmed()}))
        return false;
    *taken = gRs.recordCount() > 0;
    return true;
}

bool ReadLevelName(const QString& code, QString* name) {
    name->clear();
    bool ok = false;
    const int cd = code.trimmed().toInt(&ok);
    // A code that is no number is not an error: the name stays empty, no query runs and the answer
    // is true. False means the query failed.
    if (!ok)
        return true;
    if (!OpenRs(QStringLiteral("SELECT Value1 FROM BasicCode WHERE BasicCd = ?"), {cd}))
        return false;
    if (gRs.recordCount() > 0)
        *name = gRs.text(u"Value1").trimmed();
    return true;
}

WriteResult InsertCustomer(const QVariantList& values, const QVariant& usePoint, int* custCd) {
    const QStringList columns = CustomerColumns();
    QVariantList params = values;
    // Must follow the order of the placeholders: the column values, then the points, then the
    // user. RegDt takes no value, since the server fills it with getdate().
    params << usePoint << gAdminCd;
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("INSERT INTO Customer (") + columns.join(QStringLiteral(", ")) +
                     QStringLiteral(", UsePoint, AdminCd, RegDt) VALUES (") + placeholders(int(columns.size())) +
                     QStringLiteral(", CAST(? AS numeric), ?, getdate()) RETURNING CustCd"),
                 params, &back))
        return WriteResult::Failed;
    if (custCd)
        *custCd = back.cell(0, 0).toInt();
    return WriteResult::Done;
}

WriteResult UpdateCustomer(int custCd, const QVariantList& values, const std::optional<Decimal>& pointsChange) {
    QStringList sets;
    for (const QString& c : CustomerColumns())
        sets << c + QStringLiteral(" = ?");
    QVariantList params = values;
    // The SET part and its value are added together, after the columns and before the user and
    // key, or the later placeholders would shift. Loaded at 1,000 and edited to 1,200 while 50
    // were credited, the balance becomes 1,050 + 200 = 1,250; writing 1,200 would lose the 50.
    if (pointsChange) {
        sets << QStringLiteral("UsePoint = COALESCE(UsePoint, 0) + CAST(? AS numeric)");
        params << pointsChange->toPlainText();
    }
    params << gAdminCd << custCd;
    return RunKeyedWrite(
        QStringLiteral("UPDATE Customer SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(", UpdateAdminCd = ?, EditDt = getdate() WHERE CustCd = ? RETURNING CustCd"),
        params);
}

StoredRow CustomerRow(int custCd) {
    return {"Customer", "CustCd", custCd};
}

WriteResult UpdateCustomerPhones(int custCd, const QVariant& tel, const QVariant& hphone, const QVariant& adminCd,
                                 const QString& version, QString* newVersion) {
    // Every early return below leaves before the commit, so the new numbers are kept only when
    // each step succeeded.
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // Lock and comparison come before the write; compared without the lock, another desk could
    // save between the check and the UPDATE.
    if (const WriteResult r = LockRowVersion(CustomerRow(custCd), version); r != WriteResult::Done)
        return r;
    if (!ExecSQL(QStringLiteral("UPDATE Customer SET TelNo = ?, HPhoneNo = ?, UpdateAdminCd = ?, EditDt = getdate() "
                                "WHERE CustCd = ?"),
                 {tel, hphone, adminCd, custCd}))
        return WriteResult::Failed;
    QString now;
    // Read after the UPDATE but before the commit, while the row is still locked, so this is the
    // version of this write and not of a later one.
    if (const WriteResult r = ReadRowVersion(CustomerRow(custCd), &now); r != WriteResult::Done)
        return r;
    if (!tx.commit())
        return WriteResult::Failed;
    // Handed out only after the commit; on any failure the caller's version stays as it was.
    if (newVersion)
        *newVersion = now;
    return WriteResult::Done;
}

bool AddCustomerPoints(int custCd, const Decimal& change) {
    // COALESCE is needed because Null plus a number is Null: a Null balance with a change of 30
    // becomes 30.
    return ExecSQL(QStringLiteral("UPDATE Customer SET UsePoint = COALESCE(UsePoint, 0) + CAST(? AS numeric) "
                                  "WHERE CustCd = ?"),
                   {change.toPlainText(), custCd});
}

namespace {

// The customer's contracts whose car is still there, in start order: the period as `period` forms
// it, then the class, model, car, transmission, fuel, branch, rate, fee and `more`.
bool readContracts(int custCd, const char* period, const char* more, DbRecordset* rows) {
    // `period` and `more` are spliced in as SQL, so pass only constant fragments, never input.
    // They may use the aliases P, B and C; `more` follows OrderMoney directly and must start with
    // a comma. The inner join drops contracts without a car, while the left join keeps cars
    // without a model row.
    const QString sql =
        QStringLiteral("SELECT P.OrderID, dbo.func_GetSysCodeName('13', P.OrderStatus) AS OrderStatusNm, %1 AS RentDt, "
                       "(SELECT Value1 FROM BasicCode WHERE BasicCd = C.CarType) AS CarTypeNm, C.CarSubNm, B.CarNo, "
                       "dbo.func_GetSysCodeName('11', B.ChangeType) AS ChangeTypeNm, "
                       "dbo.func_GetSysCodeName('12', B.FuelType) AS FuelTypeNm, "
                       "(CASE WHEN B.AgentCd IS NULL THEN '본사' ELSE (SELECT AgentNm FROM Agent WHERE AgentCd = "
                       "B.AgentCd) END) AS AgentNm, P.OrderRate, P.OrderMoney%2 "
                       "FROM RentOrder AS P JOIN Car AS B ON P.CarID = B.CarID "
                       "LEFT JOIN CarCode AS C ON B.CarSubID = C.CarSubID WHERE P.CustCd = ? "
                       "ORDER BY P.S_Dt NULLS FIRST, P.S_Time NULLS FIRST, P.S_Min NULLS FIRST, P.OrderID")
            .arg(QString::fromUtf8(period), QString::fromUtf8(more));
    if (!OpenRs(sql, {custCd}))
        return false;
    *rows = gRs;
    return true;
}

} // namespace

bool ReadCustomerRentals(int custCd, DbRecordset* rows) {
    // Joining text with Null gives Null, so coalesce keeps the start of a contract without an end
    // day: '2024-05-01' shows as '2024-05-01일 ~'.
    return readContracts(custCd, "(P.S_Dt || '일 ~' || coalesce(P.E_Dt || '일', ''))", ", P.OrderToTalAmt", rows);
}

bool ReadCustomerRentHistory(int custCd, DbRecordset* rows) {
    // Declared in CustomerListStore.h but kept here to share readContracts. Without `more` it
    // gives 11 columns, one fewer than ReadCustomerRentals.
    return readContracts(custCd, "(P.S_Dt || '~' || P.E_Dt)", "", rows);
}

bool ReadCustomerPayments(int custCd, DbRecordset* rows) {
    // Car is not joined, so payments of contracts that readContracts leaves out still appear.
    // Payments of the same day are ordered by key, the highest first.
    if (!OpenRs(QStringLiteral(
                    "SELECT A.OrderPayID, A.PaidDt, dbo.func_GetSysCodeName('16', A.PayType) AS PayTypeNm, "
                    "(CASE WHEN A.PaidType IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE BasicCd = "
                    "A.PaidType) END) AS PaidTypeNm, A.PaidAmt, A.Remark, "
                    "(SELECT AdminNm FROM Admin WHERE AdminCd = A.AdminCd) AS AdminNm, "
                    "to_char(A.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt, A.CashCd "
                    "FROM OrderPayment AS A JOIN RentOrder AS B ON A.OrderID = B.OrderID WHERE B.CustCd = ? "
                    "ORDER BY A.PaidDt DESC NULLS LAST, A.OrderPayID DESC"),
                {custCd}))
        return false;
    *rows = gRs;
    return true;
}
