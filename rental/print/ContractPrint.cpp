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

// The template value rule: the trimmed text, Null stays Null.
QVariant col(const DbRecordset& rs, const char16_t* name) {
    const QVariant v = rs.value(QStringView(name));
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

QString txt(const DbRecordset& rs, const char16_t* name) {
    return rs.text(QStringView(name)).trimmed();
}

int orderKey(const QString& orderId) {
    bool ok = false;
    const int key = orderId.trimmed().toInt(&ok);
    if (!ok)
        throw PrintFailure::notANumber(orderId);
    return key;
}

ReadOutcome readContract(const QString& orderId) {
    const int key = orderKey(orderId);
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

void datePart(DocumentFill& f, const char* y, const char* m, const char* d, const QString& date) {
    f.value(QString::fromLatin1(y), TextPart(date, 1, 4));
    f.value(QString::fromLatin1(m), TextPart(date, 6, 2));
    f.value(QString::fromLatin1(d), TextPart(date, 9, 2));
}

// Every amount the total holds on a line above it, the last line right above the total.
void fillCharges(DocumentFill& f, const DbRecordset& rs) {
    constexpr int firstRow = 41, totalRow = 49;
    const QList<ChargeLine> lines = FitChargeLines(PrintedChargeLines(rs), totalRow - firstRow);
    int row = totalRow - int(lines.size());
    for (const ChargeLine& line : lines) {
        f.text(QStringLiteral("BQ%1").arg(row), line.caption);
        f.number(QStringLiteral("CB%1").arg(row), double(line.amount));
        ++row;
    }
}

void fillStandard(DocumentFill& f, const QString& variant, const ContractLayout& layout) {
    const DbRecordset rs = gRs; // the party read replaces gRs
    const QString custCd = txt(rs, u"CustCd");
    const QString carId = txt(rs, u"CarID");
    const QString orderId = txt(rs, u"OrderID");
    const bool j = variant == u"VariantJ", k = variant == u"VariantK", e = variant == u"VariantE";

    // Both number boxes of the form carry the contract's number, whatever the variant.
    f.value(QStringLiteral("M3"), col(rs, u"OrderNo"));
    f.value(QStringLiteral("BY5"), col(rs, u"OrderNo"));
    f.value(QStringLiteral("CC9"), col(rs, u"InAdminNm"));
    f.value(QStringLiteral("CC13"), col(rs, u"OutAdminNm"));
    f.value(QStringLiteral("I17"), col(rs, u"CarSubIDNm"));
    f.value(j ? QStringLiteral("AX17") : QStringLiteral("AQ17"), col(rs, u"CarNo"));
    f.value(QStringLiteral("CC17"), col(rs, u"InArea"));
    // A car that went out before its planned start was let from that moment.
    const PrintedStart start =
        ContractPrintedStart(txt(rs, u"S_Dt"), txt(rs, u"S_Time"), txt(rs, u"S_Min"), txt(rs, u"InDt"));
    datePart(f, "W45", "AD45", "AI45", start.date);
    if (start.date == txt(rs, u"S_Dt") && start.hour == txt(rs, u"S_Time") && start.minute == txt(rs, u"S_Min")) {
        f.value(QStringLiteral("AN45"), col(rs, u"S_Time"));
        f.value(QStringLiteral("AS45"), col(rs, u"S_Min"));
    } else {
        f.text(QStringLiteral("AN45"), start.hour);
        f.text(QStringLiteral("AS45"), start.minute);
    }
    datePart(f, "W49", "AD49", "AI49", txt(rs, u"E_Dt"));
    f.value(QStringLiteral("AN49"), col(rs, u"E_Time"));
    f.value(QStringLiteral("AS49"), col(rs, u"E_Min"));
    const QString outDt = txt(rs, u"OutDt");
    datePart(f, "W53", "AD53", "AI53", outDt);
    f.value(QStringLiteral("AN53"), TimeHour(outDt));
    f.value(QStringLiteral("AS53"), TimeMinute(outDt));

    if (j)
        f.value(QStringLiteral("S57"), col(rs, u"InSuCarCorp"));
    if (e || layout.shopBlock) {
        f.value(QStringLiteral("I57"), col(rs, u"OutArea"));
        f.value(QStringLiteral("AB57"), col(rs, u"Remark"));
        f.value(QStringLiteral("AV69"), col(rs, u"InSuCarCorp"));
    }
    if (layout.shopBlock) {
        f.value(QStringLiteral("A9"), col(rs, u"C_CompanyNm"));
        f.value(QStringLiteral("A13"), col(rs, u"C_Address1"));
        f.value(QStringLiteral("A15"), col(rs, u"C_Address2"));
        f.value(QStringLiteral("AA9"), col(rs, u"C_TelNo"));
        f.text(QStringLiteral("AA13"), QStringLiteral("Fax.") + txt(rs, u"C_FaxNo"));
        f.value(QStringLiteral("AA15"), col(rs, u"C_Homepage"));
    } else if (layout.companyName) {
        f.value(QStringLiteral("A9"), col(rs, u"C_CompanyNm"));
        f.value(QStringLiteral("A13"), col(rs, u"C_Address1"));
        f.value(QStringLiteral("A15"), col(rs, u"C_Address2"));
    }

    f.value(QStringLiteral("M61"), col(rs, u"InSuCorp"));
    f.value(QStringLiteral("AV61"), col(rs, u"InSuNo"));
    f.value(QStringLiteral("CB61"), col(rs, u"InSuStaff"));
    fillCharges(f, rs);
    f.value(QStringLiteral("CB49"), col(rs, u"TotalAmt"));
    if (e) {
        f.value(QStringLiteral("CB53"), col(rs, u"DelayAmt"));
        f.value(QStringLiteral("CB57"), col(rs, u"PaidAAmt"));
    }
    f.value(QStringLiteral("CB65"), col(rs, u"InSuStaffTelNo"));
    f.value(QStringLiteral("CB69"), col(rs, u"InSuStaffFaxNo"));
    f.value(QStringLiteral("M65"), col(rs, u"InSuCarNm"));
    f.value(QStringLiteral("AV65"), col(rs, u"PiCarNo"));
    f.value(QStringLiteral("M69"), col(rs, u"OrderPeriod"));
    if (k)
        f.text(QStringLiteral("A118"), ContractBankLine(rs));
    if (variant == u"VariantA")
        f.text(QStringLiteral("BG112"), ContractSignatureLine(txt(rs, u"OrderNm")));

    // The renter, when the rental names one that is still there.
    bool isKey = false;
    const int cust = custCd.toInt(&isKey);
    if (isKey && custCd != u"0" && OpenRs(kPartyRead, {cust}) && gRs.recordCount() > 0) {
        gRs.moveFirst();
        const DbRecordset& c = gRs;
        f.value(QStringLiteral("S21"), col(c, u"CustNm"));
        if (const auto tel = MaskedTail(c.value(u"TelNo"), 9, QStringLiteral("****")))
            f.text(QStringLiteral("M6"), *tel);
        f.text(QStringLiteral("S29"), PartyAddress(c));
        // Read masked: the contract shows "YYMMDD-G******" in every variant.
        if (const auto jumin = LongEnough(c.value(u"JuminNo")))
            f.text(QStringLiteral("AX21"), *jumin);
        if (const auto hp = LongEnough(c.value(u"HPhoneNo")))
            f.text(QStringLiteral("CC21"), *hp);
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
    dlgPrintContractCarImg::SetCarImg(order, carOk ? car : 0);
    const QString picture = dlgPrintContractCarImg::PicturePath(order);
    // The picture is only a step of the print: it goes whether or not it could be placed.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{picture};
    f.picture(QStringLiteral("B83"), picture, 240, 220);
}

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
        if (dotContractOpener())
            dotContractOpener()(orderId);
        return;
    }
    const QString variant = gInstall.printVariant.trimmed();
    if (PrintFirmContract(variant, orderId))
        return;
    const ContractLayout layout = ContractLayoutFor(variant);
    DocumentJob job;
    job.templateFile = layout.templateFile;
    job.read = [orderId] { return readContract(orderId); };
    job.fill = [variant, layout](DocumentFill& f) { fillStandard(f, variant, layout); };
    RunDocumentPrint(job);
}

void PrintRentalContract(int orderId) {
    PrintContract(QString::number(orderId));
}
