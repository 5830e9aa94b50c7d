#include "printing/InsuranceClaim.h"

#include "core/settings/AppPaths.h"
#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/OfficeClock.h"
#include "core/grid/PrintedText.h"
#include "core/settings/SetupData.h"
#include "printing/ClaimLayoutRules.h"
#include "printing/ClaimRules.h"
#include "printing/DocumentPrint.h"

#include <map>

namespace {

// What the contract stores of its rent: the standard rent, the rent after the discount and the
// extra-charge slots that hold an item, summed.
QString moneyColumns() {
    QString extras;
    for (int i = 0; i < 8; ++i)
        extras += QStringLiteral("%1CASE WHEN coalesce(btrim(P.OrderAddChk%2), '0') IN ('', '0') THEN 0 "
                                 "ELSE coalesce(P.OrderAddAmt%2, 0) END")
                      .arg(i == 0 ? QString() : QStringLiteral(" + "))
                      .arg(i);
    return QStringLiteral("P.OrderDeMoney, P.OrderMoney, (") + extras + QStringLiteral(") AS ExtraAmt");
}

// The shop as the claimant: its name, representative, registration number, address, telephone and
// first bank account.
const QString kClaimantColumns = QStringLiteral(
    "Z.CompanyNm AS C_CompanyNm, Z.RepreNm AS C_RepreNm, Z.OwnRegNo AS C_OwnRegNo, Z.TelNo AS C_TelNo, "
    "Z.Address1 AS C_Address1, Z.Address2 AS C_Address2, Z.BankNm1 AS C_BankNm1, Z.AccountNo1 AS C_AccountNo1, "
    "Z.Despoiter1 AS C_Despoiter1");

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
    "Z.Address2 AS C_Address2, ") + moneyColumns() + QStringLiteral(" "
    "FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID "
    "LEFT JOIN CarCode AS D ON B.CarSubID = D.CarSubID "
    "LEFT JOIN (SELECT * FROM Setup LIMIT 1) AS Z ON 1 = 1 WHERE P.OrderID = ?");

const QString kTariffRead = QStringLiteral(
    "SELECT InsuRentAmtD1, InsuRentAmtD2, InsuRentAmtD3, InsuRentAmtD4, InsuRentAmtD5, InsuRentAmtD6, "
    "InsuRentAmtD7, InsuRentAmtT6, InsuRentAmtT10, InsuRentAmtT12 FROM CarCode WHERE CarSubID = ?");

const QString kInsurerRead = QStringLiteral(
    "SELECT Amt1, Amt2, Amt3, Amt4, Amt5, Amt6, Amt7, Amt8, Amt9, Amt10, Amt11, Amt12, Amt13, Amt14, Amt15 "
    "FROM Insu_AMT WHERE InCorp = ?");

// The renter; the resident number masked as every document that leaves the shop prints it.
const QString kRenterRead = QStringLiteral(
    "SELECT CustNm, dbo.orv_masked_jumin(JuminNo) AS JuminNo, ZipCode, Address1, Address2, OfficeNm, UpTae, JongMok "
    "FROM Customer WHERE CustCd = ?");

// The numbered layout's contract and the shop's row.
const QString kClaimReadB = QStringLiteral(
    "SELECT P.CustCd, P.S_Dt, P.E_Dt, P.InSuCorp, P.InSuStaff, P.InSuNo, P.InSuCarNm, P.InSuCarCorp, P.PiCarNo, "
    "P.OrderToTalAmt, P.UseTxt1, Z.CompanyNm AS C_CompanyNm, Z.OwnRegNo AS C_OwnRegNo, Z.TelNo AS C_TelNo, "
    "Z.RepreNm AS C_RepreNm, Z.Uptae AS C_Uptae, Z.JongMok AS C_JongMok, Z.BankNm1 AS C_BankNm1, "
    "Z.AccountNo1 AS C_AccountNo1, Z.ZipCode AS C_ZipCode, Z.Address1 AS C_Address1, Z.Address2 AS C_Address2 "
    "FROM RentOrder AS P LEFT JOIN (SELECT * FROM Setup LIMIT 1) AS Z ON 1 = 1 WHERE P.OrderID = ?");

// A planned date and time as Insu4 writes it, "10년03월05일 09시30분"; Null when a part is missing.
QString plannedWords(const char* d, const char* h, const char* m) {
    const QString date = QStringLiteral("NULLIF(btrim(P.%1), '')").arg(QLatin1String(d));
    const auto two = [](const char* c) {
        return QStringLiteral("lpad(NULLIF(btrim(P.%1), ''), 2, '0')").arg(QLatin1String(c));
    };
    return QStringLiteral("substr(%1, 3, 2) || '년' || substr(%1, 6, 2) || '월' || right(%1, 2) || '일 ' || "
                          "%2 || '시' || %3 || '분'")
        .arg(date, two(h), two(m));
}

// The one-row layout's contract, its car and the staff user named in SgInPayDt (a text that is no
// user code names nobody).
const QString kClaimRead4 =
    QStringLiteral("SELECT P.CustCd, P.SgArea, (CASE WHEN P.CarID IS NULL THEN '' ELSE B.CarNo END) AS CarNo, "
                   "P.OrderToTalAmt, P.InSuCorp, P.InSuStaff, P.InSuNo, P.InSuCarNm, P.InSuCarCorp, P.PiCarNo, ") +
    plannedWords("S_Dt", "S_Time", "S_Min") + QStringLiteral(" || '~' || ") + plannedWords("E_Dt", "E_Time", "E_Min") +
    QStringLiteral(" AS RentDt, A.AdminNm AS SgInPayNm, ") + kClaimantColumns +
    QStringLiteral(" FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID "
                   "LEFT JOIN Admin AS A ON A.AdminCd::text = btrim(P.SgInPayDt) "
                   "LEFT JOIN (SELECT * FROM Setup LIMIT 1) AS Z ON 1 = 1 WHERE P.OrderID = ?");

// "yy/mm/dd" of a stored date; Null for none.
QString shortDate(const char* d) {
    const QString date = QStringLiteral("NULLIF(btrim(P.%1), '')").arg(QLatin1String(d));
    return QStringLiteral("substr(%1, 3, 2) || '/' || substr(%1, 6, 2) || '/' || substr(%1, 9, 2)").arg(date);
}

// The tariff-line layout's contract with the total split to tens of won by the server and the
// shop's row.
const QString kClaimReadA =
    QStringLiteral("SELECT P.S_Dt, P.S_Time, P.S_Min, P.E_Dt, P.E_Time, P.E_Min, ") + shortDate("S_Dt") +
    QStringLiteral(" || '~' || ") + shortDate("E_Dt") +
    QStringLiteral(" AS RentDt, P.InSuCorp, P.InSuNo, P.InSuStaff, P.InSuCarCorp, P.InSuCarNm, P.PiCarNo, "
                   "P.InSuCGCarCd, P.InSuCorpCd, B.CarSubID, P.OrderRate, P.OrderToTalAmt, ") + moneyColumns() +
    QStringLiteral(", COALESCE(P.OrderToTalAmt, 0) AS TotalAmt, "
                   "ROUND(COALESCE(P.OrderToTalAmt, 0) / 1.1, -1) AS TotalAmt1, "
                   "ROUND(COALESCE(P.OrderToTalAmt, 0) - COALESCE(P.OrderToTalAmt, 0) / 1.1, -1) AS TotalAmt2, "
                   "Z.OwnRegNo AS C_OwnRegNo, Z.CompanyNm AS C_CompanyNm, Z.RepreNm AS C_RepreNm, "
                   "Z.Uptae AS C_Uptae, Z.JongMok AS C_JongMok, Z.Address1 AS C_Address1, Z.Address2 AS C_Address2, "
                   "Z.BankNm1 AS C_BankNm1, Z.AccountNo1 AS C_AccountNo1, Z.Despoiter1 AS C_Despoiter1 "
                   "FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID "
                   "LEFT JOIN (SELECT * FROM Setup LIMIT 1) AS Z ON 1 = 1 WHERE P.OrderID = ?");

// The two-model layout's contract with its car and the car's model.
const QString kClaimReadC = QStringLiteral(
    "SELECT P.InDt, P.OutDt, P.S_Dt, P.S_Time, P.S_Min, P.E_Dt, P.E_Time, P.E_Min, P.CustCd, B.CarSubID, "
    "(CASE WHEN P.CarID IS NULL THEN '' ELSE D.CarSubNm END) AS CarSubIDNm, P.InSuCorp, P.InSuCorpCd, "
    "P.InSuStaff, P.InSuStaffFaxNo, P.InSuNo, P.InSuCarCorp, P.InSuCarNm, P.PiCarNo, P.SgArea, P.InSuPHCarCd, "
    "P.InSuCGCarCd, P.SgRate, P.OrderToTalAmt, ") + kClaimantColumns + QStringLiteral(" "
    "FROM RentOrder AS P LEFT JOIN Car AS B ON P.CarID = B.CarID "
    "LEFT JOIN CarCode AS D ON B.CarSubID = D.CarSubID "
    "LEFT JOIN (SELECT * FROM Setup LIMIT 1) AS Z ON 1 = 1 WHERE P.OrderID = ?");

// A model's insurance-replacement tariff as the layouts of single installations print it.
const QString kModelRead = QStringLiteral(
    "SELECT CarSubNm, Remark, InsuRentAmtT6, InsuRentAmtT10, InsuRentAmtT12, InsuRentAmtD1, InsuRentAmtD2, "
    "InsuRentAmtD3, InsuRentAmtD4 FROM CarCode WHERE CarSubID = ?");

// The claim date, and the month's next claim number while the contract has none: one statement,
// so the number is drawn under the counter's lock inside the stamp's own transaction. The contract's
// row is locked before the number is weighed: a print that waited for another one of the same
// contract then sees the number stamped there and draws none (an update alone would have drawn one
// from the row as its statement began, and thrown it away on finding the row stamped).
const QString kStampB = QStringLiteral(
    "UPDATE RentOrder AS R SET SgAdminNm = ?, UseTxt1 = coalesce(L.UseTxt1, dbo.orv_next_claim_no(?::date)) "
    "FROM (SELECT OrderID, UseTxt1 FROM RentOrder WHERE OrderID = ? FOR UPDATE) AS L WHERE R.OrderID = L.OrderID");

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

// The insurance-replacement tariff of a model row: its first `days` day bands and the hour fees; an
// empty value counts as 0.
TariffRow tariffOf(const DbRecordset& rs, size_t days) {
    TariffRow t;
    for (size_t i = 0; i < days; ++i)
        t.day[i] = rs.text(QStringLiteral("InsuRentAmtD%1").arg(i + 1)).toLongLong();
    t.t6 = rs.text(u"InsuRentAmtT6").toLongLong();
    t.t10 = rs.text(u"InsuRentAmtT10").toLongLong();
    t.t12 = rs.text(u"InsuRentAmtT12").toLongLong();
    return t;
}

// The model's insurance-replacement tariff: the claimed model, else the rented car's; nullopt for a
// contract with neither, whose claim then shows no day or hour line.
std::optional<TariffRow> readTariff(const DbRecordset& rs) {
    std::optional<int> key = keyOf(col(rs, u"InSuCGCarCd"));
    bool found = key && OpenRs(kTariffRead, {*key}) && gRs.recordCount() > 0;
    if (!found) {
        key = keyOf(col(rs, u"CarSubID"));
        found = key && OpenRs(kTariffRead, {*key}) && gRs.recordCount() > 0;
    }
    if (!found)
        return std::nullopt;
    return tariffOf(gRs, 7);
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

// A stored amount to the won; nullopt for Null or a text that is no number.
std::optional<qint64> wonOf(const DbRecordset& rs, QStringView column) {
    const std::optional<Decimal> d = Decimal::fromText(col(rs, column));
    return d ? std::optional<qint64>(d->rounded()) : std::nullopt;
}

ClaimMoney moneyOf(const DbRecordset& rs) {
    ClaimMoney m;
    m.standardRent = wonOf(rs, u"OrderDeMoney");
    m.rent = wonOf(rs, u"OrderMoney");
    m.rate = col(rs, u"OrderRate");
    m.extras = wonOf(rs, u"ExtraAmt").value_or(0);
    m.total = wonOf(rs, u"OrderToTalAmt");
    return m;
}

// The shop's first bank account as a claim names it: "국민은행 123-45-6789 (예금주 : 오르베사렌터카)".
QString accountText(const DbRecordset& rs) {
    const QString owner = col(rs, u"C_Despoiter1");
    return JoinWords(JoinWords(col(rs, u"C_BankNm1"), col(rs, u"C_AccountNo1")),
                     owner.isEmpty() ? QString() : QStringLiteral("(예금주 : ") + owner + u')');
}

// The claimant block of the layouts that name the shop beside the insurer's particulars: name,
// representative, registration number, telephone, address and the account to pay into.
struct ClaimantCells {
    const char *name, *repre, *regNo, *tel, *address, *account;
};
void fillClaimant(DocumentFill& f, const DbRecordset& rs, const ClaimantCells& at) {
    f.value(QString::fromLatin1(at.name), col(rs, u"C_CompanyNm"));
    f.value(QString::fromLatin1(at.repre), col(rs, u"C_RepreNm"));
    f.value(QString::fromLatin1(at.regNo), col(rs, u"C_OwnRegNo"));
    f.value(QString::fromLatin1(at.tel), col(rs, u"C_TelNo"));
    f.text(QString::fromLatin1(at.address), JoinAddress(rs.text(u"C_Address1"), rs.text(u"C_Address2")));
    f.text(QString::fromLatin1(at.account), accountText(rs));
}

// The renter's name, address and masked resident number where the contract names a renter (gRs
// then holds the renter's row); false where it names none.
bool fillRenter(DocumentFill& f, const DbRecordset& rs, const char* name, const char* address, const char* jumin) {
    if (!readRenter(col(rs, u"CustCd")))
        return false;
    f.value(QString::fromLatin1(name), col(gRs, u"CustNm"));
    f.text(QString::fromLatin1(address), JoinAddress(gRs.text(u"Address1"), gRs.text(u"Address2")));
    if (!gRs.value(u"JuminNo").isNull())
        f.text(QString::fromLatin1(jumin), col(gRs, u"JuminNo"));
    return true;
}

void optionalCell(DocumentFill& f, const char* ref, const std::optional<QString>& text) {
    if (text)
        f.text(QString::fromLatin1(ref), *text);
}

void fillClaim(DocumentFill& f, const QString& templateName, ClaimRoute route) {
    const DbRecordset rs = gRs; // the further reads replace gRs
    const QDate today = OfficeToday();
    const bool standard = route == ClaimRoute::Standard;

    ClaimFigures in;
    in.templateName = templateName;
    in.lines = AmountLinesFrom(gInstall.claimAmountLines);
    in.scheme = GetStpType6();
    in.period = ClaimDaysHours(rs.text(u"S_Dt"), rs.text(u"S_Time"), rs.text(u"S_Min"), rs.text(u"E_Dt"),
                               rs.text(u"E_Time"), rs.text(u"E_Min"));
    in.rentMinutes = RentMinutes(rs.text(u"InDt"), rs.text(u"OutDt"));
    in.total = col(rs, u"OrderToTalAmt");
    in.orderRate = col(rs, u"OrderRate");
    in.faultRate = col(rs, u"SgRate");
    in.orderPeriod = col(rs, u"OrderPeriod");
    in.money = moneyOf(rs);
    in.templateF15 = f.book().cellText(QStringLiteral("F15"));
    in.templateF18 = f.book().cellText(QStringLiteral("F18"));
    const std::optional<TariffRow> tariff = readTariff(rs);
    in.tariff = tariff.value_or(TariffRow{});
    in.hasTariff = tariff.has_value();
    in.insurerPercent = readInsurerPercent(rs, in.period.days);
    const ClaimAmountCells lines = ClaimAmountLineTexts(in);

    // The first cells, every layout.
    f.values(rs, {{"Z3", u"InSuNo"}, {"F8", u"InSuCarNm"}, {"U8", u"PiCarNo"}, {"F9", u"InSuCarCorp"},
                  {"U9", u"SgRate"}});
    f.text(QStringLiteral("F10"), col(rs, u"InSuCorp") + QStringLiteral(" (") + col(rs, u"InSuStaff") +
                                      QStringLiteral(" )"));
    // The telephone and fax joined by "/" only where both are there.
    const QString tel = col(rs, u"InSuStaffTelNo"), fax = col(rs, u"InSuStaffFaxNo");
    f.text(QStringLiteral("U10"), tel.isEmpty() || fax.isEmpty() ? QString(tel + fax) : QString(tel + u'/' + fax));
    if (standard)
        f.text(QStringLiteral("H12"), u'(' + col(rs, u"C_BankNm1") + QStringLiteral(",  예금주 : ") +
                                          col(rs, u"C_Despoiter1") + QStringLiteral(",  입금계좌 : ") +
                                          col(rs, u"C_AccountNo1") + u')');
    f.values(rs, {{"F13", u"CarSubIDNm"}, {"U13", u"CarNo"}});
    f.text(QStringLiteral("F14"), col(rs, u"InDt"));
    f.text(QStringLiteral("U14"), col(rs, u"OutDt"));
    optionalCell(f, "F15", lines.f15);
    optionalCell(f, "F16", lines.f16);
    optionalCell(f, "F17", lines.f17);
    optionalCell(f, "F18", lines.f18);
    f.amount(QStringLiteral("Z18"), lines.claimed ? QString::number(*lines.claimed) : in.total);
    f.text(QStringLiteral("X20"), PrintedDay(today));

    // The company block, standard layout only.
    if (standard) {
        const QString company = col(rs, u"C_CompanyNm"), repre = col(rs, u"C_RepreNm");
        f.text(QStringLiteral("B19"),
               QStringLiteral("문 의 처 : ") + col(rs, u"C_TelNo") + gInstall.claimContactText);
        f.text(templateName == u"Insu7" ? QStringLiteral("Q22") : QStringLiteral("N22"), company + u' ');
        f.text(QStringLiteral("W22"), repre);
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
        f.picture(QStringLiteral("AA22"), SealImagePath(), 45, 45);
}

void fillClaimB(DocumentFill& f) {
    const DbRecordset rs = gRs;
    const QDate today = OfficeToday();
    f.values(rs, {{"D7", u"InSuCarCorp"}, {"Q7", u"InSuCorp"}, {"D9", u"PiCarNo"}, {"Q9", u"InSuNo"},
                  {"D11", u"InSuCarNm"}, {"Q11", u"InSuStaff"}});
    f.text(QStringLiteral("D13"), col(rs, u"S_Dt"));
    f.text(QStringLiteral("I13"), col(rs, u"E_Dt"));
    const QString total = col(rs, u"OrderToTalAmt");
    f.amount(QStringLiteral("S13"), total);
    f.text(QStringLiteral("A22"), ClaimDayWords(today));
    f.text(QStringLiteral("A25"), QStringLiteral("*입금계좌번호 : ") + col(rs, u"C_BankNm1") + u' ' +
                                      col(rs, u"C_AccountNo1") + u' ');
    f.text(QStringLiteral("A27"), QStringLiteral("*사업자번호 : ") + col(rs, u"C_OwnRegNo"));
    f.text(QStringLiteral("N27"), col(rs, u"C_TelNo"));
    f.values(rs, {{"D32", u"C_OwnRegNo"}, {"D33", u"C_CompanyNm"}, {"J33", u"C_RepreNm"}});
    // The shop's address only where its postcode is stored.
    f.text(QStringLiteral("D35"), col(rs, u"C_ZipCode").isEmpty()
                                      ? QString()
                                      : JoinAddress(rs.text(u"C_Address1"), rs.text(u"C_Address2")));
    f.values(rs, {{"D37", u"C_Uptae"}, {"I37", u"C_JongMok"}});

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

    if (fillRenter(f, rs, "X33", "R35", "R32"))
        f.values(gRs, {{"R33", u"OfficeNm"}, {"R37", u"UpTae"}, {"X37", u"JongMok"}});
}

// The model row into gRs; false for no key, no row or a failed read.
bool readModel(const std::optional<int>& key) {
    return key && OpenRs(kModelRead, {*key}) && gRs.recordCount() > 0;
}

// One model's row of the tariff table: its name (or remark) in C, the hour fees and the four day
// bands in S to AC.
void modelRow(DocumentFill& f, const DbRecordset& model, int row, QStringView nameColumn) {
    const auto put = [&](const char* column, QStringView field) {
        f.value(QString::fromLatin1(column) + QString::number(row), col(model, field));
    };
    put("C", nameColumn);
    put("S", u"InsuRentAmtT6");
    put("U", u"InsuRentAmtT10");
    put("W", u"InsuRentAmtD1");
    put("Y", u"InsuRentAmtD2");
    put("AA", u"InsuRentAmtD3");
    put("AC", u"InsuRentAmtD4");
}

void fillClaim4(DocumentFill& f) {
    const DbRecordset rs = gRs;
    const QDate today = OfficeToday();
    f.text(QStringLiteral("T54"), today.toString(QStringLiteral("yyyy")));
    f.text(QStringLiteral("A54"), today.toString(QStringLiteral("MM")));
    f.text(QStringLiteral("B54"), today.toString(QStringLiteral("dd")));
    f.values(rs, {{"C54", u"SgArea"}, {"D54", u"CarNo"}});
    f.amount(QStringLiteral("H54"), col(rs, u"OrderToTalAmt"));
    f.values(rs, {{"I54", u"InSuStaff"}, {"J54", u"InSuCorp"}, {"K54", u"InSuNo"},
                  {"L54", u"InSuCarNm"}, {"M54", u"PiCarNo"}, {"R54", u"InSuCarCorp"}});
    f.text(QStringLiteral("O54"), col(rs, u"RentDt"));
    f.text(QStringLiteral("S54"), col(rs, u"SgInPayNm"));
    fillClaimant(f, rs, {"C27", "F27", "C28", "F28", "C29", "C30"});
    fillRenter(f, rs, "N54", "P54", "Q54");
}

void fillClaimA(DocumentFill& f) {
    const DbRecordset rs = gRs;
    const QDate today = OfficeToday();
    DaysHours period;
    if (!col(rs, u"S_Dt").isEmpty() && !col(rs, u"E_Dt").isEmpty())
        period = InsuADaysHours(PlannedMinutes(rs.text(u"S_Dt"), rs.text(u"S_Time"), rs.text(u"S_Min"),
                                               rs.text(u"E_Dt"), rs.text(u"E_Time"), rs.text(u"E_Min")));
    const QString share = InsuAShare(col(rs, u"OrderRate"));

    f.values(rs, {{"F5", u"InSuCorp"}});
    f.text(QStringLiteral("V5"), col(rs, u"PiCarNo") + u'(' + col(rs, u"InSuCarNm") + u')');
    f.values(rs, {{"F6", u"InSuStaff"}, {"V6", u"InSuCarCorp"}, {"F7", u"InSuNo"}});
    f.text(QStringLiteral("V7"), InsuALengthText(col(rs, u"RentDt"), period));
    f.text(QStringLiteral("CB4"), col(rs, u"C_OwnRegNo"));
    f.values(rs, {{"F17", u"C_CompanyNm"}, {"M17", u"C_RepreNm"}});
    f.text(QStringLiteral("F19"), JoinAddress(rs.text(u"C_Address1"), rs.text(u"C_Address2")));
    f.values(rs, {{"F21", u"C_Uptae"}, {"M21", u"C_JongMok"}});
    const QString supply = col(rs, u"TotalAmt1"), vat = col(rs, u"TotalAmt2");
    f.amount(QStringLiteral("P27"), supply);
    f.amount(QStringLiteral("U27"), supply);
    f.amount(QStringLiteral("AA27"), vat);
    f.amount(QStringLiteral("CB14"), supply);
    f.amount(QStringLiteral("CB15"), vat);
    f.text(QStringLiteral("B25"), today.toString(QStringLiteral("yyyy")));
    f.text(QStringLiteral("D25"), today.toString(QStringLiteral("MM")));
    f.text(QStringLiteral("E25"), today.toString(QStringLiteral("dd")));
    f.text(QStringLiteral("B27"), today.toString(QStringLiteral("MM")));
    f.text(QStringLiteral("C27"), today.toString(QStringLiteral("dd")));

    f.text(QStringLiteral("F29"), accountText(rs));

    // The claimed model's tariff, the rented car's where none is claimed; without one the line
    // shows the contract's own rent.
    qint64 dayRate = 0, hourFee = 0;
    std::optional<qint64> tariffAmount;
    if (readModel(keyOf(col(rs, u"InSuCGCarCd"))) || readModel(keyOf(col(rs, u"CarSubID")))) {
        const DbRecordset model = gRs;
        modelRow(f, model, 22, u"Remark");
        const TariffRow t = tariffOf(model, 4); // the model read holds the first four bands
        dayRate = InsuADayRate(period.days, t);
        hourFee = InsuAHourFee(period.hours, t);
        if (period.days > 0 || period.hours > 0)
            tariffAmount = period.days * dayRate + hourFee;
    }
    const ClaimCharge charge = ClaimChargeOf(tariffAmount, readInsurerPercent(rs, period.days), moneyOf(rs));
    f.text(QStringLiteral("I39"), InsuABreakdown(period, dayRate, hourFee, share, charge));
    f.text(QStringLiteral("I40"), QStringLiteral("빠른 입금 부탁드립니다.!"));
}

void fillClaimC(DocumentFill& f) {
    const DbRecordset rs = gRs;
    const QDate today = OfficeToday();
    const qint64 minutes = RentMinutes(rs.text(u"InDt"), rs.text(u"OutDt"));
    // A rental not yet returned is claimed for its planned period, and says so.
    const bool planned = col(rs, u"OutDt").isEmpty();
    const qint64 days = InsuCDays(planned ? PlannedMinutes(rs.text(u"S_Dt"), rs.text(u"S_Time"), rs.text(u"S_Min"),
                                                           rs.text(u"E_Dt"), rs.text(u"E_Time"), rs.text(u"E_Min"))
                                          : minutes);
    const StampParts out = DateTimeParts(rs.text(u"OutDt"));
    const StampParts in = DateTimeParts(rs.text(u"InDt"));

    if (days > 0)
        f.text(QStringLiteral("D14"), QString::number(days) + (planned ? QStringLiteral("일 (예정)") : QStringLiteral("일")));
    f.text(QStringLiteral("D5"), DateText(today));
    f.values(rs, {{"D6", u"InSuCorp"}});
    f.text(QStringLiteral("H6"), col(rs, u"InSuStaff") + QStringLiteral("님"));
    f.values(rs, {{"R6", u"InSuStaffFaxNo"}, {"D9", u"InSuNo"}, {"N9", u"InSuCarCorp"},
                  {"D10", u"InSuCarNm"}, {"D19", u"CarSubIDNm"}, {"D11", u"CarSubIDNm"},
                  {"D22", u"SgArea"}, {"N10", u"PiCarNo"}});
    // The period's parts: from the year at the start, from the month at the end.
    const std::pair<const char*, QString> parts[] = {
        {"I13", in.year},   {"K13", in.month}, {"L13", in.day},  {"N13", in.hour},  {"O13", in.minute},
        {"Q13", out.month}, {"R13", out.day},  {"T13", out.hour}, {"U13", out.minute}};
    for (const auto& [ref, text] : parts)
        f.text(QString::fromLatin1(ref), text);
    if (minutes != 0)
        f.text(QStringLiteral("Z13"), GetTimeTextSec(minutes * 60));
    f.values(rs, {{"D13", u"SgRate"}});
    f.amount(QStringLiteral("W14"), col(rs, u"OrderToTalAmt"));
    fillClaimant(f, rs, {"D28", "P28", "D29", "Y28", "P29", "D30"});

    fillRenter(f, rs, "W9", "N11", "W10");

    // The damaged car's model in row 19; the supplied model, the one InSuCGCarCd names or else the
    // rented car's, in row 22.
    const bool damaged = readModel(keyOf(col(rs, u"InSuPHCarCd")));
    if (damaged)
        modelRow(f, gRs, 19, u"CarSubNm");
    bool supplied = readModel(keyOf(col(rs, u"InSuCGCarCd")));
    if (!supplied)
        supplied = readModel(keyOf(col(rs, u"CarSubID")));
    if (supplied)
        modelRow(f, gRs, 22, u"CarSubNm");

    // The lower of the band's rates as the sheet now holds them; a model without a rate there
    // leaves the other's.
    if (damaged || supplied) {
        const QString band = InsuCBandColumn(days);
        std::optional<qint64> rate = 0;
        if (!band.isEmpty()) {
            const auto rateIn = [&f, &band](bool found, int row) -> std::optional<qint64> {
                return found ? SheetRate(f.book().cellText(band + QString::number(row))) : std::nullopt;
            };
            rate = LowerRate(rateIn(damaged, 19), rateIn(supplied, 22));
        }
        if (rate)
            f.number(QStringLiteral("I14"), double(*rate));
        else
            f.value(QStringLiteral("I14"), QVariant());
    }

    const std::optional<int> insurer = keyOf(col(rs, u"InSuCorpCd"));
    if (insurer && days > 0 && OpenRs(kInsurerRead, {*insurer}) && gRs.recordCount() > 0) {
        std::array<QString, 15> amt;
        for (int i = 0; i < 15; ++i)
            amt[size_t(i)] = gRs.text(QStringLiteral("Amt%1").arg(i + 1));
        f.value(QStringLiteral("N14"), InsurerPercent(amt, days));
    }
}

using ClaimLayoutPrint = void (*)(const QString& orderId);

// The layouts that make the whole claim themselves, by their ClaimTemplate value.
const std::map<QString, ClaimLayoutPrint>& ownLayouts() {
    static const std::map<QString, ClaimLayoutPrint> layouts = {
        {QStringLiteral("InsuB"), &PrintClaimInsuB},
        {QStringLiteral("Insu4"), &PrintClaimInsu4},
        {QStringLiteral("InsuA"), &PrintClaimInsuA},
        {QStringLiteral("InsuC"), &PrintClaimInsuC},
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

namespace {

// A layout that stamps only the claim date before its read.
void printDatedClaim(const QString& orderId, const QString& templateFile, const QString& sheet,
                     const QString& read, void (*fill)(DocumentFill&)) {
    DocumentJob job;
    job.templateFile = templateFile;
    job.sheet = sheet;
    job.read = [orderId, read] {
        return stampAndRead(orderId, QStringLiteral("UPDATE RentOrder SET SgAdminNm = ? WHERE OrderID = ?"),
                            {DateText(OfficeToday())}, read);
    };
    job.fill = fill;
    RunDocumentPrint(job);
}

} // namespace

QString ClaimReadSql4() { return kClaimRead4; }
QString ClaimReadSqlA() { return kClaimReadA; }
QString ClaimReadSqlC() { return kClaimReadC; }

void PrintClaimInsu4(const QString& orderId) {
    printDatedClaim(orderId, QStringLiteral("Insu4.xlsx"), QStringLiteral("렌트입력"), kClaimRead4, &fillClaim4);
}

void PrintClaimInsuA(const QString& orderId) {
    printDatedClaim(orderId, QStringLiteral("InsuA.xlsx"), QStringLiteral("Quillon"), kClaimReadA, &fillClaimA);
}

void PrintClaimInsuC(const QString& orderId) {
    printDatedClaim(orderId, QStringLiteral("InsuC.xlsx"), QStringLiteral("Quillon"), kClaimReadC, &fillClaimC);
}
