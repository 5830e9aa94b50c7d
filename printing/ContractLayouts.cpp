/*
 * Fills four firm-specific contract workbooks from one rental record. The chosen layout's read
 * step runs the rental query into the shared recordset gRs, and its fill step copies that record
 * before doing anything else, because customer and tariff lookups reuse gRs. Each fill then writes
 * rental cells, charge lines and customer blocks at fixed addresses that have to match its
 * template. Stored amounts are broken down by the contract charge rules, while dates, periods and
 * tariff charges come from the layout rules. Failures that must end the print are thrown as
 * PrintFailure.
 */
#include "printing/ContractLayouts.h"

#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/app/HelperError.h"
#include "core/settings/OfficeClock.h"
#include "core/grid/PrintedText.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/SetupData.h"
#include "printing/ContractCharges.h"
#include "printing/ContractLayoutRules.h"
#include "printing/ContractQueries.h"
#include "printing/DocumentPrint.h"

#include <limits>

namespace {

// Ends the print after a read that the database layer has already reported: no second message.
PrintFailure reported() {
    return PrintFailure::other(DbError{DbErr::None, QString(), {}});
}

// Trimming lets callers test a column of blanks with isEmpty() and compare codes such as "0"
// directly.
QString txt(const DbRecordset& rs, const char16_t* name) {
    return rs.text(QStringView(name)).trimmed();
}

QVariant col(const DbRecordset& rs, QStringView name) { return TemplateValue(rs, name); }

// Leaves gRs on the rental's first row, where the fill functions pick it up. A key that is no
// integer is answered as a missing row without running a query, whereas a failed query is reported
// as its own outcome.
ReadOutcome readRecord(const QString& orderId, const QString& extra) {
    bool ok = false;
    const int key = orderId.trimmed().toInt(&ok);
    if (!ok)
        return ReadOutcome::NoRow; // no rental has such a key
    if (!OpenRs(ContractRecordSql(extra), {key}))
        return ReadOutcome::Failed;
    if (gRs.recordCount() == 0)
        return ReadOutcome::NoRow;
    gRs.moveFirst();
    return ReadOutcome::Row;
}

enum class PartyFailure { Stop, Skip };

// One customer by a stored key; false when the key is no number or finds nobody. A failed read
// has been reported by the layer; it either ends the print or leaves the block unwritten.
bool readParty(const QString& custCd, PartyFailure onFailure = PartyFailure::Stop) {
    bool ok = false;
    const int key = custCd.toInt(&ok);
    if (!ok)
        return false;
    if (!OpenRs(ContractPartySql(), {key})) {
        // With Skip, a failed read looks to the caller just like a customer who was not found.
        if (onFailure == PartyFailure::Skip)
            return false;
        throw reported();
    }
    if (gRs.recordCount() == 0)
        return false;
    // From here gRs is the customer and no longer the rental, so callers must have copied the
    // rental first and must finish with this row before the next read.
    gRs.moveFirst();
    return true;
}

// The total's lines into `rows` rows from `first`, `step` apart: the caption in one column, the
// amount as a number in the other.
void chargeRows(DocumentFill& f, const QList<ChargeLine>& lines, const char* captionCol,
                const char* amountCol, int first, int step, int rows) {
    int row = first;
    // Folding to the row count first keeps the loop inside the form's area: with first 97, step 2
    // and 8 rows, the last row used is 111. If there are fewer lines, the remaining rows are not
    // written.
    for (const ChargeLine& line : FitChargeLines(lines, rows)) {
        f.text(QString::fromLatin1(captionCol) + QString::number(row), line.caption);
        f.number(QString::fromLatin1(amountCol) + QString::number(row), double(line.amount));
        row += step;
    }
}

// Blank or unreadable text counts as 0 here, unlike PrintedChargeLines, which fails the print on
// unreadable text. The rounding is the same, so results of the two can be compared.
qint64 wonOf(const QString& text) {
    const std::optional<Decimal> d = Decimal::fromText(text.trimmed());
    return d ? d->rounded() : 0;
}

// ---- layout 10 ----

const QString kLayout10Items = QStringLiteral(
    "(CASE WHEN P.CurMile IS NULL THEN NULL ELSE P.CurMile - COALESCE(P.PreMile, 0) END) AS RunMile, "
    "P.OrderRateAmt, P.InSuCGCarCd");

// Gives nullopt when the key is no integer or the model has no row, which lets the caller try
// another model. A failed read throws instead. Like the other lookups it replaces the contents of
// gRs.
std::optional<TariffRow> readTariff(const QString& modelKey, bool insurance) {
    bool ok = false;
    const int key = modelKey.toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The two price sets differ in their column prefix. Aliasing both to the same AmtD and AmtT
    // names lets one block of code below read either.
    const QString p = insurance ? QStringLiteral("InsuRentAmt") : QStringLiteral("RentAmt");
    QString sql = QStringLiteral("SELECT ");
    for (int i = 1; i <= 7; ++i)
        sql += p + QStringLiteral("D%1 AS AmtD%1, ").arg(i);
    sql += p + QStringLiteral("T6 AS AmtT6, ") + p + QStringLiteral("T10 AS AmtT10, ") + p +
           QStringLiteral("T12 AS AmtT12 FROM CarCode WHERE CarSubID = ?");
    if (!OpenRs(sql, {key}))
        throw reported();
    if (gRs.recordCount() == 0)
        return std::nullopt;
    gRs.moveFirst();
    // A null amount becomes 0, which HourCharge relies on to fall back from the 10-hour to the
    // 12-hour amount.
    const auto amount = [](const char16_t* name) {
        return gRs.isNull(QStringView(name)) ? qint64(0) : gRs.value(QStringView(name)).toLongLong();
    };
    TariffRow t;
    const char16_t* days[] = {u"AmtD1", u"AmtD2", u"AmtD3", u"AmtD4", u"AmtD5", u"AmtD6", u"AmtD7"};
    for (int i = 0; i < 7; ++i)
        t.day[i] = amount(days[i]);
    t.t6 = amount(u"AmtT6");
    t.t10 = amount(u"AmtT10");
    t.t12 = amount(u"AmtT12");
    return t;
}

QString chargeText(qint64 charge) {
    // A charge beyond the 32-bit range is an overflow, not an amount to print.
    if (charge > std::numeric_limits<qint32>::max() || charge < std::numeric_limits<qint32>::min())
        throw PrintFailure::other(DbError{HelperErr::Overflow, QStringLiteral("오버플로"), {}});
    // A charge of 0 comes out as empty text, not as "0".
    return GroupedAmount(QString::number(charge));
}

void fillLayout10(DocumentFill& f) {
    const DbRecordset rs = gRs; // every later read replaces gRs
    const auto period = ContractDaysHours(txt(rs, u"S_Dt"), txt(rs, u"S_Time"), txt(rs, u"S_Min"),
                                          txt(rs, u"E_Dt"), txt(rs, u"E_Time"), txt(rs, u"E_Min"));
    // Checked before the first cell is written. The message shows the start even when it was the
    // end that could not be read.
    if (!period)
        throw PrintFailure::notANumber(txt(rs, u"S_Dt") + u' ' + txt(rs, u"S_Time") + u':' +
                                       txt(rs, u"S_Min"));

    f.values(rs, {{"AP6", u"OrderNo"}, {"A13", u"CarSubIDNm"}, {"M13", u"CarNo"}, {"AB13", u"InArea"},
                  {"AP13", u"InDt"}, {"AB19", u"OutArea"}, {"AP19", u"OutDt"}});
    // A missing or zero reading leaves just the unit in the cell.
    f.text(QStringLiteral("AB25"), KmText(txt(rs, u"PreMile")));
    f.text(QStringLiteral("AL25"), KmText(txt(rs, u"CurMile")));
    // Before the return there is no distance yet: the unit alone, not minus the dispatch reading.
    f.text(QStringLiteral("AU25"), KmText(txt(rs, u"RunMile")));
    f.values(rs, {{"AF28", u"PiCarNo"}, {"AT28", u"InSuCorp"}, {"AF32", u"InSuCarNm"}, {"AT32", u"InSuNo"},
                  {"AF35", u"InSuCarCorp"}});
    f.text(QStringLiteral("AT35"), txt(rs, u"InSuStaff") + QStringLiteral("님"));
    f.values(rs, {{"AT38", u"InSuStaffTelNo"}, {"AT41", u"InSuStaffFaxNo"}});
    // Without an end date both numbers are 0, and the charge cells AP64 and AP69 further down are
    // then not written.
    f.number(QStringLiteral("AB64"), double(period->days));
    f.number(QStringLiteral("AB69"), double(period->hours));
    f.number(QStringLiteral("AC74"), double(period->days));
    f.number(QStringLiteral("AG74"), double(period->hours));
    f.value(QStringLiteral("AB80"), col(rs, u"OrderRate"));
    f.text(QStringLiteral("AP80"), GroupedAmount(txt(rs, u"OrderRateAmt"))); // grouped as the other amounts
    f.value(QStringLiteral("AF85"), col(rs, u"SgRate"));
    f.text(QStringLiteral("AP90"), GroupedAmount(txt(rs, u"TotalAmt")));
    // The tariff's day and hour charges above price the period; what the stored total holds is
    // listed under it.
    chargeRows(f, PrintedChargeLines(rs), "A", "AP", 97, 2, 8);

    const QString driver = txt(rs, u"DriCustCd");
    // An empty code or "0" names no driver. The default failure mode applies, so a failed read
    // ends the print here, unlike in the other layouts, which skip the block.
    if (!driver.isEmpty() && driver != u"0" && readParty(driver)) {
        // A reference to gRs, not a copy: it shows this customer only until the next read.
        const DbRecordset& c = gRs;
        f.values(c, {{"A19", u"CustNm"}, {"O19", u"CustCd"}});
        if (!c.isNull(u"JuminNo"))
            f.value(QStringLiteral("A25"), col(c, u"JuminNo"));
        const QString cls = txt(c, u"LicenTypeNm");
        // When the issue date is missing, 22 blanks take the place of the date and its gap, so the
        // licence type still stands to the right.
        f.text(QStringLiteral("O25"), c.isNull(u"LicenissueDt")
                                          ? QString(QString(22, u' ') + cls)
                                          : QString(txt(c, u"LicenissueDt") + QString(7, u' ') + cls));
        if (!c.isNull(u"LicenNo"))
            f.value(QStringLiteral("A31"), col(c, u"LicenNo"));
        f.value(QStringLiteral("O31"), col(c, u"HPhoneNo"));
        f.text(QStringLiteral("A37"), PartyAddress(c));
        f.value(QStringLiteral("O37"), col(c, u"LicenLimitDt"));
    }
    const QString second = txt(rs, u"DriCustCdSub");
    if (!second.isEmpty() && second != u"0" && readParty(second)) {
        const DbRecordset& c = gRs;
        f.values(c, {{"A43", u"CustNm"}, {"O43", u"JuminNo"}});
        if (!c.isNull(u"LicenNo"))
            f.value(QStringLiteral("A48"), col(c, u"LicenNo"));
        f.value(QStringLiteral("O48"), col(c, u"HPhoneNo"));
        f.text(QStringLiteral("A54"), PartyAddress(c));
        if (!c.isNull(u"LicenLimitDt"))
            f.value(QStringLiteral("O54"), col(c, u"LicenLimitDt"));
    }

    // Both keys come from the copied rental, since gRs may hold a customer by now.
    const QString insuranceModel = txt(rs, u"InSuCGCarCd");
    const QString carModel = txt(rs, u"CarSubID");
    std::optional<TariffRow> tariff;
    // An insurance model is priced with the insurance amounts. If it has no tariff row, the rental
    // car's own model is tried, still with insurance amounts. The ordinary amounts are used only
    // when no insurance model is stored.
    if (!insuranceModel.isEmpty()) {
        tariff = readTariff(insuranceModel, true);
        if (!tariff && !carModel.isEmpty())
            tariff = readTariff(carModel, true);
    } else if (!carModel.isEmpty()) {
        tariff = readTariff(carModel, false);
    }
    // Without a tariff the day and hour charges stay unwritten. Everything else is already on the
    // form, so this has to remain the last part of the fill.
    if (!tariff)
        return;
    if (period->days > 0) {
        // An unknown scheme in the settings writes an empty text rather than a wrong price.
        const auto charge = DayCharge(GetStpType6().trimmed(), period->days, *tariff);
        f.text(QStringLiteral("AP64"), charge ? chargeText(*charge) : QString());
    }
    // The remaining hours are charged on top of the days: 1 day and 9 hours fill both cells, the
    // second with the 10-hour amount or, if that is 0, the 12-hour one.
    if (period->hours > 0)
        f.text(QStringLiteral("AP69"), chargeText(HourCharge(period->hours, *tariff)));
}

// ---- layout 03 ----

void fillLayout03(DocumentFill& f) {
    // A copy, because the customer reads at the end of this function replace gRs while the code
    // still needs the rental.
    const DbRecordset rs = gRs;
    const QString renter = txt(rs, u"CustCd");
    const QString driver = txt(rs, u"DriCustCd");

    f.values(rs, {{"V4", u"OrderNo"}, {"B10", u"CarSubIDNm"}, {"L10", u"CarNo"}});
    // Spreads one date and time over five cells of a row, each with its unit word. Empty parts
    // leave the unit word alone, so an open date still prints as a form to fill in by hand.
    const auto dateRow = [&](int row, const QString& date, const QString& hour, const QString& minute) {
        const QString r = QString::number(row);
        f.text(u"Q" + r, DatePartUnit(date, 0));
        f.text(u"R" + r, DatePartUnit(date, 1));
        f.text(u"T" + r, DatePartUnit(date, 2));
        f.text(u"W" + r, hour + QStringLiteral(" 시"));
        f.text(u"X" + r, minute + QStringLiteral(" 분"));
    };
    const PrintedStart start =
        ContractPrintedStart(txt(rs, u"S_Dt"), txt(rs, u"S_Time"), txt(rs, u"S_Min"), txt(rs, u"InDt"));
    dateRow(9, start.date, start.hour, start.minute);
    dateRow(13, txt(rs, u"E_Dt"), txt(rs, u"E_Time"), txt(rs, u"E_Min"));
    const QString out = txt(rs, u"OutDt");
    // Hour and minute are taken from the end of the text: "2024-05-01 09:30" gives "09" from its
    // last five characters and "30" from its last two. The length tests keep a shorter text from
    // being printed as a time.
    dateRow(17, out, out.size() < 5 ? QString() : out.right(5).left(2),
            out.size() < 2 ? QString() : out.right(2));
    f.text(QStringLiteral("P22"), KmText(txt(rs, u"PreMile")));
    f.text(QStringLiteral("Q22"), KmText(txt(rs, u"CurMile")));
    f.text(QStringLiteral("Q24"), txt(rs, u"OrderRate") + u'%');
    f.values(rs, {{"S21", u"OrderPeriod"}, {"B63", u"PiCarNo"}, {"J63", u"InSuCorp"}, {"B65", u"InSuStaff"},
                  {"J65", u"InSuStaffTelNo"}, {"B67", u"InSuCarCorp"}, {"J67", u"InSuNo"}});
    f.amount(QStringLiteral("W22"), txt(rs, u"OrderDeMoney"));
    f.amount(QStringLiteral("W24"), txt(rs, u"OrderMoney"));
    f.amount(QStringLiteral("W38"), txt(rs, u"TotalAmt"));

    std::array<QString, 8> checks, amounts;
    for (int i = 0; i < 8; ++i) {
        // The slot's choice is compared as stored, blanks and all.
        const QString chk = QStringLiteral("OrderAddChk%1").arg(i),
                      amt = QStringLiteral("OrderAddAmt%1").arg(i);
        // Not trimmed, unlike the amounts, because ExtraChargeCells compares the checks exactly.
        checks[i] = rs.text(chk);
        amounts[i] = rs.text(amt).trimmed();
    }
    // The rent after discount and the slots' boxes are the total's parts; a charged slot without a
    // box of its own, and what the total holds beyond them, go on the lines below.
    qint64 printed = wonOf(txt(rs, u"OrderMoney"));
    // Marks slots that already have a cell, so that the loop below neither lists nor counts them
    // again.
    std::array<bool, 8> boxed{};
    for (const ExtraChargeCell& c : ExtraChargeCells(checks, amounts)) {
        f.amount(c.cell, c.amount);
        // Counted because it is printed, whether or not ChargedSlot agrees. A slot 1 with an empty
        // check still gets its box, and leaving its amount out would make the closing difference
        // wrong.
        printed += wonOf(amounts[size_t(c.slot)]);
        boxed[size_t(c.slot)] = true;
    }
    QList<ChargeLine> unboxed;
    for (int slot = 0; slot < 8; ++slot) {
        // Leaves the charged slots that found no box, such as slot 2 or slot 3 with an item other
        // than 1. Amounts of 0 are dropped, as in the general charge list.
        if (boxed[size_t(slot)] || !ChargedSlot(rs, slot) || wonOf(amounts[size_t(slot)]) == 0)
            continue;
        unboxed.append({ChargeSlotCaption(rs, slot), wonOf(amounts[size_t(slot)])});
        printed += unboxed.last().amount;
    }
    // The test is on the stored column, so a rental without a stored total gets no difference
    // line. With rent 90000, a box of 10000, an unboxed 5000 and a total of 110000, the line shows
    // 5000.
    if (!rs.isNull(u"OrderToTalAmt"))
        if (const auto rest = RestOfTotal(wonOf(txt(rs, u"TotalAmt")), printed))
            unboxed.append(*rest);
    // Five rows, 47 to 55 in steps of two. With more lines, the last row merges the surplus, the
    // difference line included.
    chargeRows(f, unboxed, "S", "W", 47, 2, 5);
    f.text(QStringLiteral("P57"), PrintedDay(OfficeToday()));

    // Cell addresses of the two customer blocks. The initializers follow the member order, so a
    // new member must be added at the same position in both.
    const struct {
        const char* name;
        const char* code;
        const char* jumin;
        const char* address;
        const char* tel;
        const char* mobile;
        const char* licence;
        const char* limit;
    } renterCells{"C16", "K16", "C19", "C21", "L21", "L22", "C24", "K24"},
        driverCells{"C28", "K27", "C30", "C32", "L31", "L32", "C35", "K35"};
    // Reads gRs at the moment of the call, so it must directly follow a successful readParty. The
    // parameter is auto because the cell struct has no name.
    const auto party = [&](const auto& m) {
        const DbRecordset& c = gRs;
        const auto cell = [](const char* ref) { return QString::fromLatin1(ref); };
        f.text(cell(m.name), txt(c, u"CustNm"));
        f.value(cell(m.code), col(c, u"CustCd"));
        // The optional columns write their cell only when a value is stored.
        if (!c.isNull(u"JuminNo"))
            f.value(cell(m.jumin), col(c, u"JuminNo"));
        f.text(cell(m.address), PartyAddress(c));
        if (!c.isNull(u"TelNo")) { // only the leading blanks go
            QString tel = c.text(u"TelNo");
            while (tel.startsWith(u' '))
                tel.remove(0, 1);
            f.text(cell(m.tel), tel);
        }
        if (!c.isNull(u"HPhoneNo"))
            f.value(cell(m.mobile), col(c, u"HPhoneNo"));
        if (!c.isNull(u"LicenNo"))
            f.value(cell(m.licence), col(c, u"LicenNo"));
        if (!c.isNull(u"LicenLimitDt"))
            f.value(cell(m.limit), col(c, u"LicenLimitDt"));
    };
    // A failed or empty lookup skips this block and the print goes on. An empty renter code needs
    // no test of its own, because readParty refuses text that is no integer.
    if (renter != u"0" && readParty(renter, PartyFailure::Skip))
        party(renterCells);
    if (!driver.isEmpty() && readParty(driver, PartyFailure::Skip))
        party(driverCells);
}

// ---- layouts 09 and 07 ----

// A party's block from `row` in columns A and C: name, resident number, address and telephones, and
// for a driver the licence and its end two rows further down. A renter code "0" and an empty driver
// code name nobody.
void partyBlock(DocumentFill& f, const QString& code, int row, bool isRenter) {
    // Tests the code before the lookup, so a code that names nobody costs no query. After a
    // successful lookup gRs holds this party until the next block is written.
    if ((isRenter ? code == u"0" : code.isEmpty()) || !readParty(code, PartyFailure::Skip))
        return;
    const DbRecordset& c = gRs;
    // Offsets count from the block's first row. A driver at row 10 uses rows 10, 12 and 14, so a
    // second driver at 16 does not touch them.
    const auto at = [row](char column, int offset) -> QString {
        return QLatin1Char(column) + QString::number(row + offset);
    };
    f.text(at('A', 0), txt(c, u"CustNm"));
    // A driver's number cell is written even when the column is null, then as empty text; a
    // renter's is left alone.
    if (!isRenter || !c.isNull(u"JuminNo"))
        f.text(at('A', 2), txt(c, u"JuminNo"));
    f.text(at('C', 0), PartyAddress(c));
    f.text(at('C', 2), JoinPhones(c.text(u"TelNo"), c.text(u"HPhoneNo")));
    // A renter's block ends after its second row. In layout 07 it starts at 6, and the driver's
    // block follows at 10.
    if (isRenter)
        return;
    if (!c.isNull(u"LicenNo"))
        f.value(at('A', 4), col(c, u"LicenNo"));
    if (!c.isNull(u"LicenLimitDt"))
        f.value(at('C', 4), col(c, u"LicenLimitDt"));
}

void splitInto(DocumentFill& f, const char* first, const char* rest, const QString& name) {
    if (name.isEmpty())
        return;
    // The rest keeps its leading blank: "A B C" puts "A" in the first cell and " B C" in the
    // second. A name of one word leaves the second cell unwritten.
    const auto [head, tail] = SplitAtFirstBlank(name);
    f.text(QString::fromLatin1(first), head);
    if (!tail.isEmpty())
        f.text(QString::fromLatin1(rest), tail);
}

// Puts the rental and its renter into row 2 as one wide record, then the charge lines, the shop
// and the driver blocks below. The renter has no block of its own in this layout.
void fillLayout09(DocumentFill& f) {
    const DbRecordset rs = gRs;
    const QString renter = txt(rs, u"CustCd"), driver = txt(rs, u"DriCustCd"),
                  second = txt(rs, u"DriCustCdSub");

    f.values(rs, {{"C2", u"SgAdminNm"}, {"D2", u"InSuCorp"}, {"E2", u"InSuNo"}});
    f.text(QStringLiteral("F2"), txt(rs, u"InSuStaff") + QStringLiteral("님"));
    f.values(rs, {{"G2", u"InSuStaffTelNo"}, {"I2", u"InSuStaffFaxNo"}});
    splitInto(f, "M2", "N2", txt(rs, u"InSuCarNm"));
    // The damaged car's number keeps its own cell; the dispatching user goes to R2.
    f.values(rs, {{"O2", u"PiCarNo"}, {"R2", u"InAdminNm"}, {"T2", u"SgRate"}});
    splitInto(f, "Y2", "Z2", txt(rs, u"CarSubIDNm"));
    f.values(rs, {{"AA2", u"CarYear"}, {"AB2", u"CarNo"}, {"AC2", u"FuelTypeNm"}, {"AD2", u"InSuCarCorp"}});
    const PrintedStart start =
        ContractPrintedStart(txt(rs, u"S_Dt"), txt(rs, u"S_Time"), txt(rs, u"S_Min"), txt(rs, u"InDt"));
    // When the planned start stands, the stored columns are written as values; an earlier
    // departure goes in as text. The minute is not compared because no cell shows it: planned
    // 10:30 and out at 10:05 both print hour 10.
    if (start.date == txt(rs, u"S_Dt") && start.hour == txt(rs, u"S_Time")) {
        f.values(rs, {{"AG2", u"S_Dt"}, {"AH2", u"S_Time"}});
    } else {
        f.text(QStringLiteral("AG2"), start.date);
        f.text(QStringLiteral("AH2"), start.hour);
    }
    f.values(rs, {{"AI2", u"PreMile"}, {"AK2", u"E_Dt"}, {"AL2", u"E_Time"}, {"AM2", u"CurMile"},
                  {"AO2", u"OrderPeriod"}});
    f.text(QStringLiteral("AQ2"), GroupedAmount(txt(rs, u"OrderMoney")));
    f.value(QStringLiteral("AS2"), col(rs, u"SgAdminNm"));
    f.text(QStringLiteral("AU2"), GroupedAmount(txt(rs, u"TotalAmt")));
    f.value(QStringLiteral("BA2"), col(rs, u"Remark"));
    chargeRows(f, PrintedChargeLines(rs), "A", "D", 31, 1, 8);
    // The printed form under the claim row names the shop, as every contract does.
    f.value(QStringLiteral("A4"), col(rs, u"C_CompanyNm"));
    f.text(QStringLiteral("A5"), JoinAddress(txt(rs, u"C_Address1"), txt(rs, u"C_Address2")));
    if (!txt(rs, u"C_TelNo").isEmpty())
        f.text(QStringLiteral("D5"), QStringLiteral("TEL ") + txt(rs, u"C_TelNo"));

    // The renter's cells come from gRs right after this read, so they must be written before
    // partyBlock looks up the drivers.
    if (renter != u"0" && readParty(renter, PartyFailure::Skip)) {
        const DbRecordset& c = gRs;
        f.value(QStringLiteral("U2"), col(c, u"CustNm"));
        if (!c.isNull(u"JuminNo"))
            f.value(QStringLiteral("V2"), col(c, u"JuminNo"));
        f.value(QStringLiteral("W2"), col(c, u"HPhoneNo"));
        f.text(QStringLiteral("X2"), PartyAddress(c));
    }
    // The driver takes rows 10 to 14 and the second driver rows 16 to 20, clear of the charge
    // lines that start at 31.
    partyBlock(f, driver, 10, false);
    partyBlock(f, second, 16, false);
}

// ---- layout 07 ----

QString wonText(const QString& amount) {
    // An amount of 0 or blank leaves only the unit, because GroupedAmount gives nothing for it.
    return GroupedAmount(amount) + QStringLiteral(" 원");
}

void fillLayout07(DocumentFill& f) {
    const DbRecordset rs = gRs;
    const QString renter = txt(rs, u"CustCd"), driver = txt(rs, u"DriCustCd"),
                  second = txt(rs, u"DriCustCdSub");

    f.value(QStringLiteral("G3"), col(rs, u"OrderNo"));
    // A code without a label leaves the cell unwritten.
    if (const auto label = RentTypeLabel(txt(rs, u"SgCheck")))
        f.text(QStringLiteral("E6"), *label);
    f.values(rs, {{"F6", u"CarSubIDNm"}, {"H6", u"CarNo"}, {"F8", u"OrderPeriod"}});
    if (!txt(rs, u"S_Dt").isEmpty()) {
        const PrintedStart start =
            ContractPrintedStart(txt(rs, u"S_Dt"), txt(rs, u"S_Time"), txt(rs, u"S_Min"), txt(rs, u"InDt"));
        f.text(QStringLiteral("E10"), WrittenDateTime(start.date, start.hour, start.minute));
    }
    // The actual return is preferred, and the planned end is printed only while none is stored.
    // With neither, the cell is not written.
    const QString out = txt(rs, u"OutDt");
    if (!out.isEmpty())
        f.text(QStringLiteral("E12"), WrittenDateTime(out, out.size() < 5 ? QString() : out.right(5).left(2),
                                                      out.size() < 2 ? QString() : out.right(2)));
    else if (!txt(rs, u"E_Dt").isEmpty())
        f.text(QStringLiteral("E12"),
               WrittenDateTime(txt(rs, u"E_Dt"), txt(rs, u"E_Time"), txt(rs, u"E_Min")));
    f.values(rs, {{"H10", u"InArea"}, {"H12", u"OutArea"}});
    // The damaged car's number is what the case box shows.
    f.values(rs, {{"E18", u"PiCarNo"}, {"H18", u"InSuCarCorp"}, {"E20", u"InSuCorp"}, {"F20", u"InSuNo"}});
    // The handler's name and number with a blank between, so that the number reads as one.
    f.text(QStringLiteral("H20"), JoinWords(txt(rs, u"InSuStaff"), txt(rs, u"InSuStaffTelNo")));
    f.text(QStringLiteral("E30"), wonText(txt(rs, u"OrderDeMoney")));
    f.text(QStringLiteral("E36"), wonText(txt(rs, u"TotalAmt")));
    // The lines between them hold the rest of the total; the standard rent is already above.
    QList<ChargeLine> lines = PrintedChargeLines(rs);
    // Drops the rent line when E30 already shows the same amount: standard 100000 and rent 90000
    // leave the -10000 discount as the first line. The rent flag matters because lines of 0 are
    // left out, so the first line may be an extra charge that happens to equal the standard rent.
    if (!lines.isEmpty() && lines.first().rent && !txt(rs, u"OrderDeMoney").isEmpty() &&
        lines.first().amount == wonOf(txt(rs, u"OrderDeMoney")))
        lines.removeFirst();
    int at = 0;
    // Ten is the size of the grid below, five rows in each of two column pairs; a larger limit
    // would write further lines over the second pair.
    for (const ChargeLine& line : FitChargeLines(lines, 10)) {
        const int row = 31 + at % 5;
        f.text((at < 5 ? u'D' : u'G') + QString::number(row), line.caption);
        f.text((at < 5 ? u'E' : u'H') + QString::number(row),
               GroupThousands(line.amount) + QStringLiteral(" 원"));
        ++at;
    }
    f.text(QStringLiteral("D46"), KmText(txt(rs, u"PreMile")));
    f.value(QStringLiteral("B43"), col(rs, u"FuelTypeNm"));

    // These lookups replace gRs one after another, which is harmless because the rental's values
    // were all taken from the copy.
    partyBlock(f, renter, 6, true);
    partyBlock(f, driver, 10, false);
    partyBlock(f, second, 16, false);
}

// Joins a template with its read and fill steps. The read step captures its texts by value, so it
// does not depend on the caller's strings. The extra text adds select items to the rental query,
// and a fill that uses such a column needs it named here.
void runLayout(const QString& templateFile, const QString& orderId, const QString& extra,
               std::function<void(DocumentFill&)> fill) {
    DocumentJob job;
    job.templateFile = templateFile;
    job.read = [orderId, extra] { return readRecord(orderId, extra); };
    job.fill = std::move(fill);
    RunDocumentPrint(job);
}

} // namespace

void PrintContractLayout10(const QString& orderId) {
    // The extra items supply the RunMile, OrderRateAmt and InSuCGCarCd columns that fillLayout10
    // reads.
    runLayout(QStringLiteral("Contract10.xlsx"), orderId, kLayout10Items, fillLayout10);
}

void PrintContractLayout09(const QString& orderId) {
    // The car's year is requested here for cell AA2.
    runLayout(QStringLiteral("Contract09.xlsx"), orderId, QStringLiteral("B.CarYear"), fillLayout09);
}

void PrintContractLayout07(const QString& orderId) {
    runLayout(QStringLiteral("Contract07.xlsx"), orderId, QString(), fillLayout07);
}

void PrintContractLayout03(const QString& orderId) {
    runLayout(QStringLiteral("Contract03.xlsx"), orderId, QString(), fillLayout03);
}

// False means the variant has no layout here and nothing was printed, so the caller can choose
// another form. True says that a layout was run, not that the print succeeded. The match is exact
// apart from surrounding blanks, including upper and lower case.
bool PrintFirmContract(const QString& printVariant, const QString& orderId) {
    const QString v = printVariant.trimmed();
    if (v == u"VariantH")
        PrintContractLayout10(orderId);
    else if (v == u"VariantC")
        PrintContractLayout09(orderId);
    else if (v == u"VariantG")
        PrintContractLayout07(orderId);
    else if (v == u"VariantF")
        PrintContractLayout03(orderId);
    else
        return false;
    return true;
}
