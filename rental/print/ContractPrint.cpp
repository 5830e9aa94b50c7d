/*
 * Prints one rental contract by one of three routes: the dot-matrix dialog, a firm's own layout,
 * or a spreadsheet template filled here. On the template route readContract leaves the rental in
 * the shared gRs, and fillStandard copies it before it reads the renter into the same gRs. The
 * variant name and the ContractLayout flags together decide which cells are written. Cells that
 * are skipped keep what the template holds, so leaving out a write is a choice of layout too.
 */
#include "rental/print/ContractPrint.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "printing/ContractCharges.h"
#include "printing/ContractLayoutRules.h"
#include "printing/ContractLayouts.h"
#include "printing/ContractQueries.h"
#include "printing/DocumentPrint.h"
#include "printing/dlgPrintContractCarImg.h"
#include "rental/print/ContractPrintRules.h"

#include <QFile>

namespace {

const QString kContractRead = ContractRecordSql();
const QString kPartyRead = ContractPartySql();

QVariant col(const DbRecordset& rs, QStringView name) { return TemplateValue(rs, name); }

// Trimmed, so the comparisons in fillStandard, such as the customer code against "0", also hold
// for padded columns.
QString txt(const DbRecordset& rs, const char16_t* name) {
    return rs.text(QStringView(name)).trimmed();
}

// On Row, gRs stands on the rental's first row, which fillStandard relies on. NoRow is returned
// after the message has been shown here, while Failed adds no message of its own.
ReadOutcome readContract(const QString& orderId) {
    const int key = DocumentKey(orderId);
    if (!OpenRs(kContractRead, {key}))
        return ReadOutcome::Failed;
    if (gRs.recordCount() > 0) {
        gRs.moveFirst();
        return ReadOutcome::Row;
    }
    MsgBox(QStringLiteral("계약서 출력 : 대여 접수된 내역이 없습니다. 해당 대여건을 삭제하셨거나 접수된 내역이 "
                          "없는 사항입니다."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("대여내역 없음"));
    return ReadOutcome::NoRow;
}

// The parts are cut by position: "2024-05-01" gives "2024", "05" and "01". An empty date writes
// three empty parts.
void datePart(DocumentFill& f, const char* y, const char* m, const char* d, const QString& date) {
    f.value(QString::fromLatin1(y), TextPart(date, 1, 4));
    f.value(QString::fromLatin1(m), TextPart(date, 6, 2));
    f.value(QString::fromLatin1(d), TextPart(date, 9, 2));
}

// Every amount the total holds on a line above it, the last line right above the total.
void fillCharges(DocumentFill& f, const DbRecordset& rs) {
    // Rows 41 to 48 are free for charges, eight in all, and row 49 holds the total that
    // fillStandard writes to CB49.
    constexpr int firstRow = 41, totalRow = 49;
    const QList<ChargeLine> lines = FitChargeLines(PrintedChargeLines(rs), totalRow - firstRow);
    // Lines are set against the total from below: three lines start at 49 - 3 = 46 and fill rows
    // 46, 47 and 48. More than eight would start above row 41, so the limit given to
    // FitChargeLines must match the rows of the form.
    int row = totalRow - int(lines.size());
    for (const ChargeLine& line : lines) {
        f.text(QStringLiteral("BQ%1").arg(row), line.caption);
        f.number(QStringLiteral("CB%1").arg(row), double(line.amount));
        ++row;
    }
}

// Works in two halves: first all cells taken from the rental, then the renter's cells and the
// picture. Keys needed after the second read are taken from the copy at the top.
void fillStandard(DocumentFill& f, const QString& variant, const ContractLayout& layout) {
    const DbRecordset rs = gRs; // the party read replaces gRs
    const QString custCd = txt(rs, u"CustCd");
    const QString carId = txt(rs, u"CarID");
    const QString orderId = txt(rs, u"OrderID");
    const bool j = variant == u"VariantJ", k = variant == u"VariantK", e = variant == u"VariantE";

    // Both number boxes of the form carry the contract's number, whatever the variant.
    f.values(rs, {{"M3", u"OrderNo"}, {"BY5", u"OrderNo"}, {"CC9", u"InAdminNm"}, {"CC13", u"OutAdminNm"},
                  {"I17", u"CarSubIDNm"}});
    // VariantJ has its car number box at AX17; the other variants that come here use AQ17.
    f.value(j ? QStringLiteral("AX17") : QStringLiteral("AQ17"), col(rs, u"CarNo"));
    f.value(QStringLiteral("CC17"), col(rs, u"InArea"));
    // A car that went out before its planned start was let from that moment.
    const PrintedStart start =
        ContractPrintedStart(txt(rs, u"S_Dt"), txt(rs, u"S_Time"), txt(rs, u"S_Min"), txt(rs, u"InDt"));
    datePart(f, "W45", "AD45", "AI45", start.date);
    // An unchanged start is written from the stored columns themselves; only a start that
    // ContractPrintedStart moved is written from its computed parts.
    if (start.date == txt(rs, u"S_Dt") && start.hour == txt(rs, u"S_Time") && start.minute == txt(rs, u"S_Min")) {
        f.values(rs, {{"AN45", u"S_Time"}, {"AS45", u"S_Min"}});
    } else {
        f.text(QStringLiteral("AN45"), start.hour);
        f.text(QStringLiteral("AS45"), start.minute);
    }
    datePart(f, "W49", "AD49", "AI49", txt(rs, u"E_Dt"));
    f.values(rs, {{"AN49", u"E_Time"}, {"AS49", u"E_Min"}});
    // For "2024-05-03 18:00" the cells get 2024, 05, 03, 18 and 00. A rental without OutDt gets
    // empty values in all five.
    const QString outDt = txt(rs, u"OutDt");
    datePart(f, "W53", "AD53", "AI53", outDt);
    f.value(QStringLiteral("AN53"), TimeHour(outDt));
    f.value(QStringLiteral("AS53"), TimeMinute(outDt));

    if (j)
        f.value(QStringLiteral("S57"), col(rs, u"InSuCarCorp"));
    // ContractLayoutFor turns the shop block off for VariantE, yet its form has these three cells,
    // hence the separate test.
    if (e || layout.shopBlock) {
        f.values(rs, {{"I57", u"OutArea"}, {"AB57", u"Remark"}, {"AV69", u"InSuCarCorp"}});
    }
    // companyName counts only when shopBlock is off. VariantB thus gets name and address without
    // telephone, fax and homepage, while VariantD and VariantE leave all these cells to the
    // template.
    if (layout.shopBlock) {
        f.values(rs, {{"A9", u"C_CompanyNm"}, {"A13", u"C_Address1"}, {"A15", u"C_Address2"},
                      {"AA9", u"C_TelNo"}});
        f.text(QStringLiteral("AA13"), QStringLiteral("Fax.") + txt(rs, u"C_FaxNo"));
        f.value(QStringLiteral("AA15"), col(rs, u"C_Homepage"));
    } else if (layout.companyName) {
        f.values(rs, {{"A9", u"C_CompanyNm"}, {"A13", u"C_Address1"}, {"A15", u"C_Address2"}});
    }

    f.values(rs, {{"M61", u"InSuCorp"}, {"AV61", u"InSuNo"}, {"CB61", u"InSuStaff"}});
    fillCharges(f, rs);
    f.value(QStringLiteral("CB49"), col(rs, u"TotalAmt"));
    if (e) {
        f.values(rs, {{"CB53", u"DelayAmt"}, {"CB57", u"PaidAAmt"}});
    }
    f.values(rs, {{"CB65", u"InSuStaffTelNo"}, {"CB69", u"InSuStaffFaxNo"}, {"M65", u"InSuCarNm"},
                  {"AV65", u"PiCarNo"}, {"M69", u"OrderPeriod"}});
    if (k)
        f.text(QStringLiteral("A118"), ContractBankLine(rs));
    if (variant == u"VariantA")
        f.text(QStringLiteral("BG112"), ContractSignatureLine(txt(rs, u"OrderNm")));

    // The renter, when the rental names one that is still there.
    bool isKey = false;
    const int cust = custCd.toInt(&isKey);
    // The order of the tests matters: the query runs only for a numeric code other than "0", and
    // recordCount is asked only after a read that succeeded. Without a renter the block is skipped
    // and the contract still prints.
    if (isKey && custCd != u"0" && OpenRs(kPartyRead, {cust}) && gRs.recordCount() > 0) {
        gRs.moveFirst();
        // A reference, not a copy: another query inside this block would change the row under the
        // lines that follow.
        const DbRecordset& c = gRs;
        f.value(QStringLiteral("S21"), col(c, u"CustNm"));
        // Nine characters give way to the mask, so "010-1234-5678" prints as "010-****". A Null or
        // a number of fewer than nine characters leaves M6 untouched.
        if (const auto tel = MaskedTail(c.value(u"TelNo"), 9, QStringLiteral("****")))
            f.text(QStringLiteral("M6"), *tel);
        f.text(QStringLiteral("S29"), PartyAddress(c));
        // Read masked: the contract shows "YYMMDD-G******" in every variant.
        if (const auto jumin = LongEnough(c.value(u"JuminNo")))
            f.text(QStringLiteral("AX21"), *jumin);
        if (const auto hp = LongEnough(c.value(u"HPhoneNo")))
            f.text(QStringLiteral("CC21"), *hp);
        // The Null tests keep the template's own content in the licence cells instead of writing
        // over it.
        if (!c.isNull(u"LicenNo"))
            f.value(QStringLiteral("S25"), col(c, u"LicenNo"));
        if (!c.isNull(u"LicenTypeNm"))
            f.value(QStringLiteral("AX25"), col(c, u"LicenTypeNm"));
        if (!c.isNull(u"LicenLimitDt"))
            f.value(QStringLiteral("BF25"), col(c, u"LicenLimitDt"));
    }

    if (!layout.picture)
        return;
    bool carOk = false;
    const int car = carId.toInt(&carOk);
    const int order = orderId.toInt();
    // The same order key goes to SetCarImg and PicturePath, in this order, since the picture has
    // to be set up before its file is placed. A car key that is not a number is passed as 0.
    dlgPrintContractCarImg::SetCarImg(order, carOk ? car : 0);
    const QString picture = dlgPrintContractCarImg::PicturePath(order);
    // The picture is only a step of the print: it goes whether or not it could be placed.
    struct Remove {
        QString path;
        // Runs when fillStandard is left, also by an exception from f.picture, so the file does
        // not outlive the fill.
        ~Remove() { QFile::remove(path); }
    } remove{picture};
    f.picture(QStringLiteral("B83"), picture, 240, 220);
}

// A local static is built on first use, so the opener can be installed at any point of start-up,
// whatever the order in which other globals are built.
DotContractOpener& dotContractOpener() {
    static DotContractOpener opener;
    return opener;
}

} // namespace

void SetDotContractOpener(DotContractOpener opener) {
    dotContractOpener() = std::move(opener);
}

void PrintContract(const QString& orderId) {
    // An office that loads its pre-printed forms prints every contract there.
    if (gInstall.useDotContract) {
        // An empty std::function throws when called, so the opener is tested before the call.
        if (dotContractOpener())
            dotContractOpener()(orderId);
        return;
    }
    const QString variant = gInstall.printVariant.trimmed();
    // A true result means the firm's own layout has taken the print, and the standard template
    // must not follow it.
    if (PrintFirmContract(variant, orderId))
        return;
    const ContractLayout layout = ContractLayoutFor(variant);
    DocumentJob job;
    job.templateFile = layout.templateFile;
    // Both lambdas capture by value, so the job does not depend on the locals of this call. The
    // read has to run before the fill, which takes its row from gRs.
    job.read = [orderId] { return readContract(orderId); };
    job.fill = [variant, layout](DocumentFill& f) { fillStandard(f, variant, layout); };
    RunDocumentPrint(job);
}

void PrintRentalContract(int orderId) {
    PrintContract(QString::number(orderId));
}
