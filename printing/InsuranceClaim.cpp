#include "printing/InsuranceClaim.h"

#include "core/AppPaths.h"
#include "core/CodeText.h"
#include "core/DBConnect.h"
#include "core/InstallSettings.h"
#include "core/OfficeClock.h"
#include "core/PrintedText.h"
#include "core/SetupData.h"
#include "printing/ClaimRules.h"
#include "printing/DocumentPrint.h"

#include <map>

namespace {

// The contract with its car, the car's model and the shop's row.
const QString kClaimRead = QStringLiteral(
    "SELECT P.S_Dt, P.S_Time, P.S_Min, P.E_Dt, P.E_Time, P.E_Min, P.InDt, P.OutDt, B.CarSubID, "
    "(CASE WHEN P.CarID IS NULL THEN '' ELSE D.CarSubNm END) AS CarSubIDNm, "
    "(CASE WHEN P.CarID IS NULL THEN '' ELSE B.CarNo END) AS CarNo, "
    "P.CustCd, P.InSuCGCarCd, P.InSuCorpCd, P.InSuCorp, P.InSuStaff, P.InSuStaffTelNo, P.InSuStaffFaxNo, "
    "P.InSuNo, P.InSuCarNm, P.InSuCarCorp, P.PiCarNo, P.SgRate, P.OrderRate, P.OrderRateAmt, P.OrderToTalAmt, "
    "P.OrderPeriod, Z.CompanyNm AS C_CompanyNm, Z.OwnRegNo AS C_OwnRegNo, Z.TelNo AS C_TelNo, "
    "Z.Uptae AS C_Uptae, Z.JongMok AS C_JongMok, Z.RepreNm AS C_RepreNm, Z.BankNm1 AS C_BankNm1, "
    "Z.AccountNo1 AS C_AccountNo1, Z.Despoiter1 AS C_Despoiter1, Z.Address1 AS C_Address1, "
    "Z.Address2 AS C_Address2 "
    "FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID "
    "LEFT JOIN CarCode AS D ON B.CarSubID = D.CarSubID "
    "LEFT JOIN (SELECT * FROM Setup LIMIT 1) AS Z ON 1 = 1 WHERE P.OrderID = ?");

const QString kTariffRead = QStringLiteral(
    "SELECT InsuRentAmtD1, InsuRentAmtD2, InsuRentAmtD3, InsuRentAmtD4, InsuRentAmtD5, InsuRentAmtD6, "
    "InsuRentAmtD7, InsuRentAmtT6, InsuRentAmtT10, InsuRentAmtT12 FROM CarCode WHERE CarSubID = ?");

const QString kInsurerRead = QStringLiteral(
    "SELECT Amt1, Amt2, Amt3, Amt4, Amt5, Amt6, Amt7, Amt8, Amt9, Amt10, Amt11, Amt12, Amt13, Amt14, Amt15 "
    "FROM Insu_AMT WHERE InCorp = ?");

const QString kRenterRead = QStringLiteral(
    "SELECT CustNm, JuminNo, ZipCode, Address1, Address2, OfficeNm, UpTae, JongMok FROM Customer WHERE CustCd = ?");

// The numbered layout's contract and the shop's row.
const QString kClaimReadB = QStringLiteral(
    "SELECT P.CustCd, P.S_Dt, P.E_Dt, P.InSuCorp, P.InSuStaff, P.InSuNo, P.InSuCarNm, P.InSuCarCorp, P.PiCarNo, "
    "P.OrderToTalAmt, P.UseTxt1, Z.CompanyNm AS C_CompanyNm, Z.OwnRegNo AS C_OwnRegNo, Z.TelNo AS C_TelNo, "
    "Z.RepreNm AS C_RepreNm, Z.Uptae AS C_Uptae, Z.JongMok AS C_JongMok, Z.BankNm1 AS C_BankNm1, "
    "Z.AccountNo1 AS C_AccountNo1, Z.ZipCode AS C_ZipCode, Z.Address1 AS C_Address1, Z.Address2 AS C_Address2 "
    "FROM RentOrder AS P LEFT JOIN (SELECT * FROM Setup LIMIT 1) AS Z ON 1 = 1 WHERE P.OrderID = ?");

// The claim date, and the month's next claim number while the contract has none: one statement,
// so the number is drawn under the counter's lock inside the stamp's own transaction.
const QString kStampB = QStringLiteral(
    "UPDATE RentOrder SET SgAdminNm = ?, "
    "UseTxt1 = CASE WHEN UseTxt1 IS NULL THEN dbo.orv_next_claim_no(?::date) ELSE UseTxt1 END "
    "WHERE OrderID = ?");

QString col(const DbRecordset& rs, QStringView name) { return rs.text(name).trimmed(); }

// A key read off a column; nullopt for an empty or unreadable one.
std::optional<int> keyOf(const QString& text) {
    bool ok = false;
    const int key = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(key) : std::nullopt;
}

// The stamp and the read, on the runner's connection. A key that is no number has no contract; a
// stamp that fails has been reported and ends the print.
ReadOutcome stampAndRead(const QString& orderId, const QString& stamp, const QVariantList& stampParams,
                         const QString& read) {
    const std::optional<int> key = keyOf(orderId);
    if (!key)
        return ReadOutcome::NoRow;
    QVariantList params = stampParams;
    params << *key;
    if (!ExecSQL(stamp, params))
        return ReadOutcome::Failed;
    if (!OpenRs(read, {*key}))
        return ReadOutcome::Failed;
    return gRs.recordCount() > 0 ? ReadOutcome::Row : ReadOutcome::NoRow;
}

// The model's insurance-replacement tariff: the claimed model, else the rented car's; nullopt for a
// contract with neither, whose claim then shows no day or hour line.
std::optional<TariffRow> readTariff(const DbRecordset& rs) {
    TariffRow t;
    std::optional<int> key = keyOf(col(rs, u"InSuCGCarCd"));
    bool found = key && OpenRs(kTariffRead, {*key}) && gRs.recordCount() > 0;
    if (!found) {
        key = keyOf(col(rs, u"CarSubID"));
        found = key && OpenRs(kTariffRead, {*key}) && gRs.recordCount() > 0;
    }
    if (!found)
        return std::nullopt;
    static const char* const days[] = {"InsuRentAmtD1", "InsuRentAmtD2", "InsuRentAmtD3", "InsuRentAmtD4",
                                       "InsuRentAmtD5", "InsuRentAmtD6", "InsuRentAmtD7"};
    for (size_t i = 0; i < 7; ++i)
        t.day[i] = gRs.text(QString::fromLatin1(days[i])).toLongLong();
    t.t6 = gRs.text(u"InsuRentAmtT6").toLongLong();
    t.t10 = gRs.text(u"InsuRentAmtT10").toLongLong();
    t.t12 = gRs.text(u"InsuRentAmtT12").toLongLong();
    return t;
}

QString readInsurerPercent(const DbRecordset& rs, qint64 days) {
    const std::optional<int> key = keyOf(col(rs, u"InSuCorpCd"));
    if (!key || days <= 0 || !OpenRs(kInsurerRead, {*key}) || gRs.recordCount() == 0)
        return {};
    std::array<QString, 15> amt;
    for (int i = 0; i < 15; ++i)
        amt[size_t(i)] = gRs.text(QStringLiteral("Amt%1").arg(i + 1));
    return InsurerPercent(amt, days);
}

// The renter's row into gRs; false for no renter, no row or a failed read.
bool readRenter(const QString& custCd) {
    const std::optional<int> key = keyOf(custCd);
    if (custCd.isEmpty() || custCd == u"0" || !key)
        return false;
    return OpenRs(kRenterRead, {*key}) && gRs.recordCount() > 0;
}

void optionalCell(DocumentFill& f, const char* ref, const std::optional<QString>& text) {
    if (text)
        f.text(QString::fromLatin1(ref), *text);
}

void fillClaim(DocumentFill& f, const QString& templateName, ClaimRoute route) {
    const DbRecordset rs = gRs; // the further reads replace gRs
    const QDate today = OfficeToday();
    const bool standard = route == ClaimRoute::Standard;
    const auto cell = [&f, &rs](const char* ref, QStringView column) {
        f.value(QString::fromLatin1(ref), col(rs, column));
    };

    ClaimFigures in;
    in.templateName = templateName;
    in.lines = AmountLinesFrom(gInstall.claimAmountLines);
    in.scheme = GetStpType6();
    in.period = ClaimDaysHours(rs.text(u"S_Dt"), rs.text(u"S_Time"), rs.text(u"S_Min"), rs.text(u"E_Dt"),
                               rs.text(u"E_Time"), rs.text(u"E_Min"));
    in.rentMinutes = RentMinutes(rs.text(u"InDt"), rs.text(u"OutDt"));
    in.total = col(rs, u"OrderToTalAmt");
    in.orderRate = col(rs, u"OrderRate");
    in.orderRateAmt = col(rs, u"OrderRateAmt");
    in.faultRate = col(rs, u"SgRate");
    in.orderPeriod = col(rs, u"OrderPeriod");
    in.templateF15 = f.book().cellText(QStringLiteral("F15"));
    in.templateF18 = f.book().cellText(QStringLiteral("F18"));
    const std::optional<TariffRow> tariff = readTariff(rs);
    in.tariff = tariff.value_or(TariffRow{});
    in.hasTariff = tariff.has_value();
    in.insurerPercent = readInsurerPercent(rs, in.period.days);
    const ClaimAmountCells lines = ClaimAmountLineTexts(in);

    // The first cells, every layout.
    cell("Z3", u"InSuNo");
    cell("F8", u"InSuCarNm");
    cell("U8", u"PiCarNo");
    cell("F9", u"InSuCarCorp");
    cell("U9", u"SgRate");
    f.text(QStringLiteral("F10"), col(rs, u"InSuCorp") + QStringLiteral(" (") + col(rs, u"InSuStaff") +
                                      QStringLiteral(" )"));
    f.text(QStringLiteral("U10"), col(rs, u"InSuStaffTelNo") + u'/' + col(rs, u"InSuStaffFaxNo"));
    if (standard)
        f.text(QStringLiteral("H12"), u'(' + col(rs, u"C_BankNm1") + QStringLiteral(",  예금주 : ") +
                                          col(rs, u"C_Despoiter1") + QStringLiteral(",  입금계좌 : ") +
                                          col(rs, u"C_AccountNo1") + u')');
    cell("F13", u"CarSubIDNm");
    cell("U13", u"CarNo");
    f.text(QStringLiteral("F14"), col(rs, u"InDt"));
    f.text(QStringLiteral("U14"), col(rs, u"OutDt"));
    optionalCell(f, "F15", lines.f15);
    optionalCell(f, "F16", lines.f16);
    optionalCell(f, "F17", lines.f17);
    optionalCell(f, "F18", lines.f18);
    f.amount(QStringLiteral("Z18"), in.total);
    f.text(QStringLiteral("X20"), PrintedDay(today));

    // The company block, standard layout only.
    if (standard) {
        const QString company = col(rs, u"C_CompanyNm"), repre = col(rs, u"C_RepreNm");
        f.text(QStringLiteral("B19"),
               QStringLiteral("문 의 처 : ") + col(rs, u"C_TelNo") + gInstall.claimContactText);
        f.text(templateName == u"Insu7" ? QStringLiteral("Q22") : QStringLiteral("N22"), company + u' ');
        f.text(QStringLiteral("AA22"), repre);
        const std::array<QString, 10> digits = RegNoDigitCells(col(rs, u"C_OwnRegNo"));
        for (size_t i = 0; i < digits.size(); ++i)
            f.text(QString::fromLatin1(kRegNoDigitRefs[i]), digits[i]);
        f.text(QStringLiteral("D30"), company + u' ');
        f.text(QStringLiteral("K30"), repre + u' ');
        f.text(QStringLiteral("D32"), JoinAddress(rs.text(u"C_Address1"), rs.text(u"C_Address2")) + u' ');
        f.text(QStringLiteral("D34"), col(rs, u"C_Uptae") + u' ');
        f.text(QStringLiteral("K34"), col(rs, u"C_JongMok") + u' ');
    }

    f.text(QStringLiteral("A37"), DateText(today));
    f.text(QStringLiteral("A40"), today.toString(QStringLiteral("MM")));
    f.text(QStringLiteral("B40"), today.toString(QStringLiteral("dd")));

    if (readRenter(col(rs, u"CustCd"))) {
        f.value(QStringLiteral("F5"), col(gRs, u"CustNm"));
        const QString zip = col(gRs, u"ZipCode");
        const QString address = JoinAddress(gRs.text(u"Address1"), gRs.text(u"Address2"));
        f.text(QStringLiteral("T32"), zip.isEmpty() ? address : JoinWords(u'(' + zip + u')', address));
        if (!gRs.value(u"JuminNo").isNull())
            f.text(QStringLiteral("U5"), col(gRs, u"JuminNo"));
    }

    if (ClaimTemplateHasSeal(templateName) && gInstall.claimSeal.trimmed() != u"0")
        f.picture(QStringLiteral("AA21"), SealImagePath(), 45, 45);
}

void fillClaimB(DocumentFill& f) {
    const DbRecordset rs = gRs;
    const QDate today = OfficeToday();
    const auto cell = [&f, &rs](const char* ref, QStringView column) {
        f.value(QString::fromLatin1(ref), col(rs, column));
    };
    cell("D7", u"InSuCarCorp");
    cell("Q7", u"InSuCorp");
    cell("D9", u"PiCarNo");
    cell("Q9", u"InSuNo");
    cell("D11", u"InSuCarNm");
    cell("Q11", u"InSuStaff");
    f.text(QStringLiteral("D13"), col(rs, u"S_Dt"));
    f.text(QStringLiteral("I13"), col(rs, u"E_Dt"));
    const QString total = col(rs, u"OrderToTalAmt");
    f.amount(QStringLiteral("S13"), total);
    f.text(QStringLiteral("A22"), ClaimDayWords(today));
    f.text(QStringLiteral("A25"), QStringLiteral("*입금계좌번호 : ") + col(rs, u"C_BankNm1") + u' ' +
                                      col(rs, u"C_AccountNo1") + u' ');
    f.text(QStringLiteral("A27"), QStringLiteral("*사업자번호 : ") + col(rs, u"C_OwnRegNo"));
    f.text(QStringLiteral("N27"), col(rs, u"C_TelNo"));
    cell("D32", u"C_OwnRegNo");
    cell("D33", u"C_CompanyNm");
    cell("J33", u"C_RepreNm");
    // The shop's address only where its postcode is stored.
    f.text(QStringLiteral("D35"), col(rs, u"C_ZipCode").isEmpty()
                                      ? QString()
                                      : JoinAddress(rs.text(u"C_Address1"), rs.text(u"C_Address2")));
    cell("D37", u"C_Uptae");
    cell("I37", u"C_JongMok");

    if (const std::optional<SupplyAndVat> split = SplitClaimTotal(total)) {
        f.number(QStringLiteral("Q43"), double(split->supply));
        f.number(QStringLiteral("W43"), double(split->vat));
    }
    const QString number = col(rs, u"UseTxt1");
    if (number.size() == 6) {
        static const char* const refs[] = {"W31", "X31", "Z31", "AA31", "AB31", "AC31"};
        for (int i = 0; i < 6; ++i)
            f.text(QString::fromLatin1(refs[i]), number.mid(i, 1));
    }
    f.text(QStringLiteral("A41"), DateText(today));

    if (readRenter(col(rs, u"CustCd"))) {
        f.value(QStringLiteral("R33"), col(gRs, u"OfficeNm"));
        f.value(QStringLiteral("X33"), col(gRs, u"CustNm"));
        f.value(QStringLiteral("R37"), col(gRs, u"UpTae"));
        f.value(QStringLiteral("X37"), col(gRs, u"JongMok"));
        f.text(QStringLiteral("R35"), JoinAddress(gRs.text(u"Address1"), gRs.text(u"Address2")));
        if (!gRs.value(u"JuminNo").isNull())
            f.text(QStringLiteral("R32"), col(gRs, u"JuminNo"));
    }
}

using ClaimLayoutPrint = void (*)(const QString& orderId);

// The layouts that make the whole claim themselves, by their ClaimTemplate value. Insu4, InsuA and
// InsuC join here when they exist; until then they answer as a missing template.
const std::map<QString, ClaimLayoutPrint>& ownLayouts() {
    static const std::map<QString, ClaimLayoutPrint> layouts = {
        {QStringLiteral("InsuB"), &PrintClaimInsuB},
    };
    return layouts;
}

} // namespace

void PrintInsuranceClaim(const QString& orderId) {
    const QString name = gInstall.claimTemplate.trimmed();
    const std::optional<ClaimRoute> route = ClaimRouteFor(name);
    if (!route) {
        ShowTemplateMissing();
        return;
    }
    if (*route == ClaimRoute::OwnLayout) {
        const auto it = ownLayouts().find(name);
        if (it == ownLayouts().end())
            ShowTemplateMissing();
        else
            it->second(orderId);
        return;
    }
    DocumentJob job;
    job.templateFile = name + QStringLiteral(".xlsx");
    job.read = [orderId] {
        return stampAndRead(orderId, QStringLiteral("UPDATE RentOrder SET SgAdminNm = ? WHERE OrderID = ?"),
                            {DateText(OfficeToday())}, kClaimRead);
    };
    job.fill = [name, r = *route](DocumentFill& f) { fillClaim(f, name, r); };
    RunDocumentPrint(job);
}

QString ClaimStampSqlB() { return kStampB; }
QString ClaimReadSql() { return kClaimRead; }
QString ClaimReadSqlB() { return kClaimReadB; }

void PrintClaimInsuB(const QString& orderId) {
    DocumentJob job;
    job.templateFile = QStringLiteral("InsuB.xlsx");
    job.read = [orderId] {
        const QString today = DateText(OfficeToday());
        return stampAndRead(orderId, kStampB, {today, today}, kClaimReadB);
    };
    job.fill = &fillClaimB;
    RunDocumentPrint(job);
}
