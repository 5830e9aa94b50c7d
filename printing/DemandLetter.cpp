#include "printing/DemandLetter.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/grid/PrintedText.h"
#include "printing/DocumentPrint.h"
#include "printing/LetterTexts.h"
#include "printing/LongTermBill.h"

namespace {

// The contract with its number and period, and the shop that sends the letter (Null columns
// without a Setup row).
const QString kContractRead = QStringLiteral(
    "SELECT R.OrderNm, R.CustCd, R.OrderNo, R.S_Dt, R.S_Time, R.S_Min, R.E_Dt, R.E_Time, R.E_Min, "
    "dbo.orv_order_owed(R.OrderID) AS Owed, Z.CompanyNm AS C_CompanyNm, Z.RepreNm AS C_RepreNm, "
    "Z.Zipcode AS C_ZipCode, Z.Address1 AS C_Address1, Z.Address2 AS C_Address2, Z.TelNo AS C_TelNo "
    "FROM RentOrder AS R LEFT JOIN Setup AS Z ON true WHERE R.OrderID = ?");
const QString kAddressRead =
    QStringLiteral("SELECT ZipCode, Address1, Address2 FROM Customer WHERE CustCd = ?");

// "(postcode) address detail", each part left out when empty.
QString customerAddress(const DbRecordset& rs) {
    const QString zip = rs.text(u"ZipCode").trimmed();
    return JoinWords(zip.isEmpty() ? QString() : QLatin1Char('(') + zip + QLatin1Char(')'),
                     JoinAddress(rs.text(u"Address1"), rs.text(u"Address2")));
}

void fillLetter(DocumentFill& f) {
    // As stored: the blanks of the name are the contract's.
    const QString name = gRs.text(u"OrderNm");
    const QString owed = gRs.text(u"Owed").trimmed();
    const QString custCd = gRs.text(u"CustCd").trimmed();
    const QString today = LetterDate(OfficeToday().toString(QStringLiteral("yyyy-MM-dd")));
    f.text(QStringLiteral("E4"), name);
    f.text(QStringLiteral("E14"), name);
    // Plain digits, which the template's won format groups.
    f.value(QStringLiteral("E5"), owed);
    f.value(QStringLiteral("E16"), owed);
    f.text(QStringLiteral("E6"), today);
    f.text(QStringLiteral("E17"), today);
    const QString orderNo = gRs.text(u"OrderNo").trimmed();
    const QString period = LetterPeriod(gRs.text(u"S_Dt"), gRs.text(u"S_Time"), gRs.text(u"S_Min"), gRs.text(u"E_Dt"),
                                        gRs.text(u"E_Time"), gRs.text(u"E_Min"));
    for (const char* ref : {"E7", "E18"})
        f.text(QString::fromLatin1(ref), orderNo);
    for (const char* ref : {"E8", "E19"})
        f.text(QString::fromLatin1(ref), period);
    f.text(QStringLiteral("E24"), SenderNameLine(gRs.text(u"C_CompanyNm"), gRs.text(u"C_RepreNm")));
    f.text(QStringLiteral("E25"), ShopAddress(gRs, true));
    f.text(QStringLiteral("E26"), gRs.text(u"C_TelNo").trimmed());
    f.picture(QStringLiteral("H24"), SealImagePath(), 45, 45);
    // The renter's address last: its read replaces the contract's row.
    if (custCd.isEmpty() || custCd == u"0")
        return;
    // A customer read that fails has been reported; the letter is still saved, without address.
    if (!OpenRs(kAddressRead, {custCd.toInt()}) || gRs.recordCount() == 0)
        return;
    const QString address = customerAddress(gRs);
    if (!address.isEmpty())
        f.text(QStringLiteral("E15"), address);
}

} // namespace

QString NothingOwedText() {
    return QStringLiteral("최고서 출력 : 미수금액이 없는 계약입니다. 최고서는 미수금이 남아 있는 계약만 출력됩니다.");
}

void PrintDemandLetter(const QString& orderId) {
    if (!gInstall.useDemandLetter)
        return;
    bool nothingOwed = false;
    DocumentJob job;
    job.templateFile = QStringLiteral("최고서및내용증명.xlsx");
    job.read = [orderId, &nothingOwed] {
        const ReadOutcome read = ReadDocumentRow(kContractRead, {DocumentKey(orderId)});
        if (read != ReadOutcome::Row)
            return read;
        if (gRs.value(u"Owed").toLongLong() <= 0) {
            nothingOwed = true;
            return ReadOutcome::NoRow;
        }
        return ReadOutcome::Row;
    };
    job.fill = fillLetter;
    RunDocumentPrint(job);
    // Told once the print has ended: the busy flag is clear and the connection closed.
    if (nothingOwed)
        MsgBox(NothingOwedText(), MsgIcon::Information, MsgButtons::Ok, QStringLiteral("최고서 출력"));
}
