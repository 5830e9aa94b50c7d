/*
 * Fills the order sheet in one of two layouts from the same rental query. The job's read leaves
 * the rental in the shared gRs; the fill copies it, writes the rental's cells and then calls
 * readRenter, which puts the renter into gRs. Rental values must therefore come from the copy and
 * renter values from gRs. An amount that cannot be read as a number ends the fill with a
 * PrintFailure, while a missing renter just leaves the renter's cells as the template has them.
 */
#include "rental/print/OrderSheet.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/grid/PrintedText.h"
#include "printing/DocumentPrint.h"
#include "rental/print/OrderSheetRules.h"

namespace {

// The LEFT JOINs keep a rental that has no car yet, and the CASE columns then give '' for its
// type, model and number. SETUP is joined on 1=1 to bring the shop's name and numbers along in the
// same row.
const QString kRentalRead =
    QStringLiteral("SELECT P.OrderNo, P.RegDt, P.CustCd, P.S_Dt, P.S_Time, P.S_Min, P.E_Dt, P.E_Time, "
                   "P.E_Min, P.OrderPeriod, "
                   "P.InArea, P.OutArea, P.OrderDeMoney, P.OrderRate, P.OrderMoney, P.OrderToTalAmt, "
                   "P.OrderAddChk0, P.OrderAddChk1, P.OrderAddChk2, P.OrderAddChk3, P.OrderAddChk4, "
                   "P.OrderAddChk5, P.OrderAddChk6, P.OrderAddChk7, "
                   "P.OrderAddAmt0, P.OrderAddAmt1, P.OrderAddAmt2, P.OrderAddAmt3, P.OrderAddAmt4, "
                   "P.OrderAddAmt5, P.OrderAddAmt6, P.OrderAddAmt7, "
                   "(CASE WHEN P.CarID IS NULL THEN '' ELSE (SELECT Value1 FROM BasicCode WHERE "
                   "BasicCd=D.CarType) END) AS CarTypeNm, "
                   "(CASE WHEN P.CarID IS NULL THEN '' ELSE CarSubNm END) AS CarSubIDNm, "
                   "(CASE WHEN P.CarID IS NULL THEN '' ELSE B.CarNo END) AS CarNo, "
                   "dbo.func_GetSysCodeName('11', ChangeType) AS ChangeTypeNm, "
                   "dbo.func_GetSysCodeName('12', FuelType) AS FuelTypeNm, "
                   "(SELECT AdminNm FROM Admin WHERE AdminCd=P.AdminCd) AS AdminNm, "
                   "Z.CompanyNm AS C_CompanyNm, Z.TelNo AS C_TelNo, Z.FaxNo AS C_FaxNo "
                   "FROM RentOrder AS P LEFT JOIN Car AS B ON (P.CarID = B.CarID) LEFT JOIN CarCode AS D ON "
                   "B.CarSubID=D.CarSubID "
                   "LEFT JOIN SETUP AS Z ON  1=1 WHERE P.OrderID = ?");

// The registration number is masked inside the query, so the program does not receive the plain
// number and E7 can be written as read.
const QString kRenterRead = QStringLiteral(
    "SELECT CustNm, dbo.orv_masked_jumin(JuminNo) AS JuminNo, TelNo, HPhoneNo, Address1, Address2 FROM Customer "
    "WHERE CustCd = ?");


// "#,###,###": no digit for zero.
QString thousands(const QString& amount) {
    // A text that is no number is printed as stored rather than dropped. Otherwise 1234567 becomes
    // "1,234,567" and anything that rounds to zero becomes an empty text.
    const std::optional<Decimal> d = Decimal::fromText(amount);
    if (!d)
        return amount;
    const qint64 whole = d->rounded();
    return whole == 0 ? QString() : GroupThousands(whole);
}

// Shows no message of its own for a missing rental, unlike readContract; the outcome alone tells
// the caller.
ReadOutcome readRental(const QString& orderId) {
    const int key = DocumentKey(orderId);
    if (!OpenRs(kRentalRead, {key}))
        return ReadOutcome::Failed;
    return gRs.recordCount() > 0 ? ReadOutcome::Row : ReadOutcome::NoRow;
}

// The renter's row into gRs; false without one (a failed read has been reported).
bool readRenter(const QString& custCd) {
    // A rental without a renter ("0", or none stored) has no row to read.
    bool ok = false;
    const int key = custCd.toInt(&ok);
    if (!ok || key == 0)
        return false;
    // After this call gRs can no longer be counted on to hold the rental, even when false is
    // returned.
    return OpenRs(kRenterRead, {key}) && gRs.recordCount() > 0;
}

// The charged slots from `first` to `last` summed into one box, and the overtime or refund of slot
// 7 with the caption that names which.
void othersAndOver(DocumentFill& f, const DbRecordset& rs, int first, int last, const char* sumCell,
                   const char* captionCell, const char* overCell) {
    QString bad;
    const Decimal others = ChargedSlotSum(rs, first, last, &bad);
    // ChargedSlotSum returns a plain Decimal in either case, so `bad` is the one sign that a slot
    // could not be read. Without this test a wrong sum of zero would be printed.
    if (!bad.isEmpty())
        throw PrintFailure::notANumber(bad);
    // The sum is written even when no slot in the range is charged, and the box then gets 0.
    f.number(QString::fromLatin1(sumCell), CellNumber(others));
    // Caption and amount belong together: with slot 7 not charged, both cells stay as the template
    // has them.
    if (const auto a = ChargedSlotAmount(rs, 7)) {
        f.text(QString::fromLatin1(captionCell), OverSlotCaption(rs));
        f.value(QString::fromLatin1(overCell), *a);
    }
}

void fillOrder0(DocumentFill& f) {
    const DbRecordset rs = gRs; // the renter read replaces gRs
    const QString custCd = rs.text(u"CustCd").trimmed();
    const QVariant regDt = rs.value(u"RegDt");

    f.text(QStringLiteral("E2"), OfficeToday().toString(QStringLiteral("yyyy년 MM월 dd일")));
    // A missing registration date is passed on as an empty value, so no date is formatted from
    // Null.
    f.value(QStringLiteral("B4"), regDt.isNull() ? QVariant() : QVariant(SheetDateTime(regDt.toDateTime())));
    f.values(rs, {{"E4", u"OrderNo"}, {"B12", u"CarTypeNm"}, {"E12", u"CarSubIDNm"}, {"B13", u"CarNo"}});
    f.text(QStringLiteral("E13"),
           rs.text(u"ChangeTypeNm").trimmed() + QLatin1Char('/') + rs.text(u"FuelTypeNm").trimmed());
    f.text(QStringLiteral("B14"), OrderSheetPeriod(rs));
    f.values(rs, {{"B15", u"InArea"}, {"B16", u"OutArea"}});
    // Every amount the total holds stands on a line: the rent less what the total took off it,
    // each charged slot, and the overtime or refund of slot 7 on its own.
    f.value(QStringLiteral("B19"), OrderSheetRent(rs));
    // Slot 0 is grouped by thousands before it is written; slots 1 and 2 go in as their stored
    // text. A slot that is not charged leaves its cell alone.
    if (const auto a = ChargedSlotAmount(rs, 0))
        f.value(QStringLiteral("E19"), thousands(*a));
    if (const auto a = ChargedSlotAmount(rs, 1))
        f.value(QStringLiteral("B20"), *a);
    if (const auto a = ChargedSlotAmount(rs, 2))
        f.value(QStringLiteral("E20"), *a);
    f.value(QStringLiteral("B21"), TemplateValue(rs, u"OrderRate"));
    QString bad;
    const std::optional<qint64> discount =
        OrderSheetDiscount(rs.value(u"OrderRate"), rs.value(u"OrderDeMoney"), rs.value(u"OrderMoney"), &bad);
    // No discount and an unreadable amount both come back as nullopt, so `bad` has to be looked at
    // first; only then does an empty result mean that C21 is to be left alone.
    if (!bad.isEmpty())
        throw PrintFailure::notANumber(bad);
    if (discount)
        f.number(QStringLiteral("C21"), double(*discount));
    // Slots 0, 1 and 2 have cells of their own above, so the sum covers 3 to 6 and slot 7 stands
    // apart. The ranges must not overlap, or a charge would appear twice on the sheet.
    othersAndOver(f, rs, 3, 6, "E21", "D22", "E22");
    f.values(rs, {{"B22", u"OrderToTalAmt"}, {"A24", u"C_CompanyNm"}});
    f.text(QStringLiteral("A25"), TelFaxLine(rs));

    if (!readRenter(custCd))
        return; // the renter cells keep the template's content
    // From here on gRs is the renter's row, while `rs` is still the rental.
    f.value(QStringLiteral("B7"), TemplateValue(gRs, u"CustNm"));
    if (!gRs.isNull(u"TelNo"))
        f.value(QStringLiteral("B8"), TemplateValue(gRs, u"TelNo"));
    f.text(QStringLiteral("B9"), JoinAddress(gRs.text(u"Address1"), gRs.text(u"Address2")));
    if (!gRs.isNull(u"JuminNo"))
        f.value(QStringLiteral("E7"), TemplateValue(gRs, u"JuminNo"));
    if (!gRs.isNull(u"HPhoneNo"))
        f.value(QStringLiteral("E8"), TemplateValue(gRs, u"HPhoneNo"));
}

// Follows the same order as fillOrder0, rental first and renter last, but shows less of the
// renter: just the name and the masked telephone.
void fillOrder1(DocumentFill& f) {
    const DbRecordset rs = gRs;
    const QString custCd = rs.text(u"CustCd").trimmed();
    const QVariant regDt = rs.value(u"RegDt");

    // One fixed form, whatever language the workstation runs in.
    f.text(QStringLiteral("D4"), regDt.isNull() ? QString() : SheetDateTime(regDt.toDateTime()));
    f.value(QStringLiteral("M4"), TemplateValue(rs, u"OrderNo"));
    f.text(QStringLiteral("D9"),
           rs.text(u"CarSubIDNm").trimmed() + QStringLiteral("   -   ") + rs.text(u"CarTypeNm").trimmed());
    f.text(QStringLiteral("D10"), OrderSheetPeriodLayout1(rs));
    // D14 takes OrderMoney, the rent after discount, because this layout has no discount line.
    // Order0.xlsx shows the rent before discount and the discount apart.
    f.values(rs, {{"D11", u"InArea"}, {"M11", u"OutArea"}, {"D14", u"OrderMoney"}});
    if (const auto a = ChargedSlotAmount(rs, 0))
        f.value(QStringLiteral("D15"), thousands(*a));
    if (const auto a = ChargedSlotAmount(rs, 6))
        f.value(QStringLiteral("D16"), *a);
    // Here slots 0 and 6 have their own cells, so the sum runs from 1 to 5. Together with slot 7
    // this again covers the eight slots once.
    othersAndOver(f, rs, 1, 5, "D17", "K17", "M17");
    f.value(QStringLiteral("D18"), TemplateValue(rs, u"OrderToTalAmt"));
    f.text(QStringLiteral("D20"), QStringLiteral("본점"));
    f.value(QStringLiteral("M20"), TemplateValue(rs, u"AdminNm"));
    f.text(QStringLiteral("A23"), FirmNameOr(gInstall.printFirmName, rs.text(u"C_CompanyNm")));
    f.text(QStringLiteral("D21"), TelFaxLine(rs));

    if (!readRenter(custCd))
        return;
    f.value(QStringLiteral("D6"), TemplateValue(gRs, u"CustNm"));
    // "010-1234-5678" prints as "010-****"; a number that is Null or too short leaves M6
    // untouched.
    if (const auto masked = MaskedTelNo(gRs.value(u"TelNo")))
        f.text(QStringLiteral("M6"), *masked);
}

} // namespace

// Just VariantB is sent to the second layout; any other value, an empty one included, prints
// Order0.xlsx.
void PrintOrderSheet(const QString& orderId) {
    if (gInstall.printVariant == u"VariantB") {
        PrintOrderSheetLayout1(orderId);
        return;
    }
    DocumentJob job;
    job.templateFile = QStringLiteral("Order0.xlsx");
    job.read = [orderId] { return readRental(orderId); };
    job.fill = fillOrder0;
    RunDocumentPrint(job);
}

// Does not look at the print variant, so a direct call gives this layout on any installation.
void PrintOrderSheetLayout1(const QString& orderId) {
    DocumentJob job;
    job.templateFile = QStringLiteral("Order1.xlsx");
    job.read = [orderId] { return readRental(orderId); };
    job.fill = fillOrder1;
    RunDocumentPrint(job);
}
