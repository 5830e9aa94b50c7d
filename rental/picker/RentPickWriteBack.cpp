/*
 * Turns a row picked in the rental picker into the values the opening window needs, and hands them
 * over. ApplyRentPick is the entry: the window's tag gives a mode, the mode decides which target
 * interface the window must implement, and a Map function builds the plain values passed to it.
 * The Map functions touch neither window nor database; for a monthly statement line the rent is
 * read beforehand and passed in. Amounts are split into supply and VAT by SplitVat, at four
 * decimals.
 */
#include "rental/picker/RentPickWriteBack.h"

#include "core/db/DBConnect.h"

#include <cmath>

namespace {

// Picker columns (see dlgSerchRentList).
enum Col {
    // Positions counted from 1 in the select list of pickQuery: OrderID is 1, RentDt 4,
    // WholeJuminNo 30. A column inserted in the middle of that SELECT shifts the later ones, and
    // these must move with it.
    kOrderId = 1, kSgCheckNm = 2, kRentDt = 4, kOrderNo = 5, kCarSubNm = 6, kCarNo = 7, kOrderNm = 8,
    kTelNo = 9, kHTelNo = 10, kTotalAmt = 13, kOrderMoney = 14, kPaid = 16, kSgCheck = 20,
    kCustCd = 21, kAgentCd = 22, kAgentNm = 23, kZip = 24, kAddr1 = 25, kAddr2 = 26, kOutDt = 28, kCarSubId = 29,
    kWholeJuminNo = 30
};

// "YYYY-MM-DD" exactly, and a day that exists.
QDate strictDay(const QString& text) {
    if (text.size() != 10)
        return {};
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QString dayText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The day `day` of the month of `firstOfMonth`, brought back to the month's last day.
QDate dayInMonth(const QDate& firstOfMonth, int day) {
    // Day 31 in April gives the 30th, so the QDate is valid for any day from 1 to 31.
    return QDate(firstOfMonth.year(), firstOfMonth.month(), qMin(day, firstOfMonth.daysInMonth()));
}

QString periodStart(const QString& period) {
    return period.left(10);
}

} // namespace

// Spaces around the tag are dropped and case counts. Any text starting with TAX selects the Tax
// mode; whether it names a usable line is settled later by TaxLineOfMode.
RentPickMode RentPickModeOf(const QString& tag) {
    const QString t = tag.trimmed();
    if (t.isEmpty())
        return RentPickMode::Rule;
    if (t == u"CarAcc")
        return RentPickMode::Accident;
    if (t.startsWith(QStringLiteral("TAX")))
        return RentPickMode::Tax;
    if (t == u"dlgUpdateRentPrint")
        return RentPickMode::Statement;
    return RentPickMode::None;
}

RuleRentValues MapRuleRent(const RentPickRow& row) {
    RuleRentValues v;
    v.orderId = row.c(kOrderId);
    const QString period = row.c(kRentDt);
    if (!period.isEmpty() && strictDay(periodStart(period)).isValid())
        v.startDay = periodStart(period);
    // The period reads "2024-05-01일 ~2024-05-10일": its last 11 characters are the end day and 일.
    // Without a planned end it is "2024-05-01일 ~", still 13 characters long, but the piece cut out
    // is no date and endDay stays empty.
    if (period.size() > 12) {
        const QString end = period.right(11).left(10);
        if (strictDay(end).isValid())
            v.endDay = end;
    }
    v.carNo = row.c(kCarNo);
    v.carNm = row.c(kCarSubNm);
    v.custNm = row.c(kOrderNm);
    v.agentNm = row.c(kAgentNm);
    // The unmasked number, from the last column; column 11 holds the masked one that the grid
    // shows.
    v.juminNo = row.c(kWholeJuminNo);
    v.telNo = row.c(kHTelNo);
    v.orderNo = row.c(kOrderNo);
    v.address = row.c(kZip) + QLatin1Char(' ') + row.c(kAddr1) + QLatin1Char(' ') + row.c(kAddr2);
    return v;
}

AccidentRentValues MapAccidentRent(const RentPickRow& row) {
    AccidentRentValues v;
    v.orderId = row.c(kOrderId);
    v.custCd = row.c(kCustCd);
    v.agentCd = row.c(kAgentCd);
    v.carNo = row.c(kCarNo);
    v.carNm = row.c(kCarSubNm);
    v.custNm = row.c(kOrderNm);
    v.agentNm = row.c(kAgentNm);
    v.telNo = row.c(kTelNo);
    v.hTelNo = row.c(kHTelNo);
    return v;
}

// The last character is the line: "TAX3" gives 3. "TAX" alone or "TAX7" gives 0, which
// ApplyRentPick takes as a refusal.
int TaxLineOfMode(const QString& tag) {
    const QString t = tag.trimmed();
    if (!t.startsWith(QStringLiteral("TAX")) || t.isEmpty())
        return 0;
    const int n = t.right(1).toInt();
    return n >= 1 && n <= 4 ? n : 0;
}

TaxLineValues MapTaxLine(const RentPickRow& row, const QString& invoiceDate) {
    TaxLineValues v;
    v.text[0] = invoiceDate.right(5);
    v.dateTag = invoiceDate.trimmed().right(8);
    v.text[1] = QStringLiteral("차량대여");
    v.text[3] = QStringLiteral("1");
    const QString paid = row.c(kPaid);
    v.text[4] = paid;
    v.text[5] = paid;
    v.vatIncluded = true;
    // A tenth, exact: the same digits one place further right.
    if (const std::optional<Decimal> amount = Decimal::fromText(paid); amount && !paid.isEmpty()) {
        // Raising the scale by one divides by ten without rounding: 55000 at scale 0 becomes 5500
        // at scale 1. An amount already at the largest scale leaves the text unset.
        if (amount->scale() < Decimal::kMaxDigits)
            v.text[6] = Decimal::fromUnits(amount->units(), amount->scale() + 1).toPlainText();
    }
    return v;
}

// Takes a VAT-inclusive amount apart: 10000 / 1.1 rounds to 9090.9091, and the VAT is the rest,
// 909.0909. The VAT comes from subtraction, so the rounded supply and the VAT add up to the amount
// at four decimals; `supply` itself is handed back unrounded. On false neither output is written.
bool SplitVat(const Decimal& amount, double* supply, Decimal* vat) {
    const double whole = double(amount.units()) / double(PowerOfTen(amount.scale()));
    const double quotient = whole / 1.1;
    // round4: the quotient in units of 0.0001, halves to the even neighbour (the default mode).
    const long double scaled = static_cast<long double>(quotient) * 10000.0L;
    // Keeps the conversion to qint64 in range. It also bounds the amount in 0.0001 units to about
    // 9.9e17, so the multiplication by a power of ten below cannot overflow.
    if (!std::isfinite(double(scaled)) || std::fabs(double(scaled)) > 9.0e17)
        return false;
    const qint64 rounded = qint64(std::nearbyintl(scaled));
    // The amount in the same units; it has at most four decimals as the currency type keeps.
    const int scale = amount.scale();
    qint64 amountUnits = 0;
    if (scale <= 4) {
        amountUnits = amount.units() * PowerOfTen(4 - scale);
    } else {
        // Digits past the fourth decimal are cut, not rounded: 1.23456 counts as 1.2345.
        const Decimal cut = Decimal::fromUnits(amount.units() / PowerOfTen(scale - 4), 4);
        amountUnits = cut.units();
    }
    *supply = quotient;
    *vat = Decimal::fromUnits(amountUnits - rounded, 4);
    return true;
}

bool SplitVat(const QString& amount, double* supply, Decimal* vat) {
    if (amount.trimmed().isEmpty())
        return false;
    const std::optional<Decimal> a = Decimal::fromText(amount);
    return a && SplitVat(*a, supply, vat);
}

// Compares the rent kind's display name, not its code in kSgCheck, so the names the code table
// returns must stay exactly these two for monthly billing to apply.
bool StatementBillsMonthly(const RentPickRow& row, bool monthlyChecked) {
    const QString kind = row.c(kSgCheckNm);
    return monthlyChecked && (kind == u"중기" || kind == u"장기");
}

namespace {

// Columns 6, 8, 9 and 10 from an amount as the picker shows it.
void billShown(StatementRentLine* line, const QString& amount) {
    line->unit = amount;
    line->total = amount;
    double supply = 0;
    Decimal vat;
    // When the amount is blank or cannot be split, unit and total still show its text, and supply
    // and VAT keep their defaults.
    if (SplitVat(amount, &supply, &vat)) {
        line->supply = supply;
        line->vat = vat;
    }
}

} // namespace

// Builds one statement line, either for the whole rental at its total amount or for a single
// month. `monthlyRent` matters only when `monthly` is set, and 0 there means the contract's own
// OrderMoney is billed.
StatementRentLine MapStatementLine(const RentPickRow& row, int seq, const QString& issueDate, bool monthly,
                                   qint64 monthlyRent) {
    StatementRentLine line;
    line.seq = seq;
    line.carNo = row.c(kCarNo);
    line.carNm = row.c(kCarSubNm);
    const QString period = row.c(kRentDt);
    const QString s = periodStart(period);
    QString e = period.right(11);
    e.remove(QStringLiteral("일"));
    // Without a planned end, the cut text still has ten characters but is no date, so it is
    // blanked here.
    if (!strictDay(e).isValid())
        e.clear();
    // A valid day in OutDt takes precedence over the planned end in both kinds of line.
    const QString r = row.c(kOutDt).left(10);
    const QString returned = strictDay(r).isValid() ? r : QString();
    line.orderId = row.c(kOrderId);
    line.orderType = row.c(kSgCheck);

    if (!monthly) {
        line.startDay = s;
        line.endDay = !returned.isEmpty() ? returned : e;
        billShown(&line, row.c(kTotalAmt));
        return line;
    }

    // One month of the rental, from its start day in the issue month.
    const QDate issue = strictDay(issueDate.trimmed());
    const QDate start = strictDay(s);
    if (issue.isValid() && start.isValid()) {
        const QDate first(issue.year(), issue.month(), 1);
        const QDate monthDay = dayInMonth(first, start.day());
        // A rental from 2024-01-31 billed in an April issue starts on 2024-04-30; one that starts
        // in the issue month or later keeps its own start day.
        line.startDay = start < first ? dayText(monthDay) : s;
        const QDate lastOfMonth(first.year(), first.month(), first.daysInMonth());
        // The days compare as text because yyyy-MM-dd sorts in date order. With the issue in May
        // and a start on the 15th, a planned end of 05-20 is used as it is, while one in August
        // gives 06-14, a month from the 15th less a day.
        if (!returned.isEmpty())
            line.endDay = returned;
        else if (e < dayText(lastOfMonth))
            line.endDay = e;
        else
            line.endDay = dayText(monthDay.addMonths(1).addDays(-1));
    } else {
        line.startDay = s;
        line.endDay = !returned.isEmpty() ? returned : e;
    }
    if (monthlyRent != 0) {
        line.unit = QString::number(monthlyRent);
        line.total = line.unit;
        double supply = 0;
        Decimal vat;
        if (SplitVat(Decimal(monthlyRent), &supply, &vat)) {
            line.supply = supply;
            line.vat = vat;
        }
    } else {
        billShown(&line, row.c(kOrderMoney));
    }
    return line;
}

StatementRentHeader MapStatementHeader(const RentPickRow& row) {
    StatementRentHeader h;
    h.custCd = row.c(kCustCd);
    h.custNm = row.c(kOrderNm);
    h.orderNo = row.c(kOrderNo);
    h.telNo = row.c(kTelNo);
    h.hTelNo = row.c(kHTelNo);
    return h;
}

// Gives 0 for a key that is no number, a failed connection or read, and a missing row or rent
// alike; MapStatementLine then falls back to the contract's amount.
qint64 ReadModelMonthlyRent(const QString& carSubId) {
    bool ok = false;
    const int id = carSubId.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    qint64 rent = 0;
    // A failed open is tried once more before giving up.
    if (OpenDB() || OpenDB()) {
        if (OpenRs(QStringLiteral("SELECT coalesce(RentAmtM1, 0) AS nRentAmtM1 FROM CarCode WHERE CarSubID = ?"), {id}) &&
            gRs.recordCount() > 0)
            rent = gRs.value(QStringLiteral("nRentAmtM1")).toLongLong();
    }
    CloseDB();
    return rent;
}

// Returns true only when the target received the values. A null target, an unknown tag, or a
// window lacking the interface of its mode gives false with nothing written.
bool ApplyRentPick(const QString& tag, RentPickTarget* target, const RentPickRow& row) {
    if (!target)
        return false;
    switch (RentPickModeOf(tag)) {
    case RentPickMode::Rule:
        if (auto* t = dynamic_cast<RuleRentTarget*>(target)) {
            t->setRentPick(MapRuleRent(row));
            return true;
        }
        return false;
    case RentPickMode::Accident:
        if (auto* t = dynamic_cast<AccidentRentTarget*>(target)) {
            t->setRentPick(MapAccidentRent(row));
            return true;
        }
        return false;
    case RentPickMode::Tax:
        if (auto* t = dynamic_cast<TaxLineRentTarget*>(target)) {
            const int line = TaxLineOfMode(tag);
            if (line == 0)
                return false;
            t->setRentPickLine(line, MapTaxLine(row, t->rentPickInvoiceDate()));
            return true;
        }
        return false;
    case RentPickMode::Statement:
        if (auto* t = dynamic_cast<StatementRentTarget*>(target)) {
            const bool monthly = StatementBillsMonthly(row, t->rentPickMonthly());
            // The database is asked only for a line billed monthly.
            const qint64 rent = monthly ? ReadModelMonthlyRent(row.c(kCarSubId)) : 0;
            // The sequence number is the line count before appending, plus one.
            t->appendRentPickLine(
                MapStatementLine(row, t->rentPickLineCount() + 1, t->rentPickIssueDate(), monthly, rent));
            t->setRentPickHeader(MapStatementHeader(row));
            // Called after the line is appended, so that the total can take it in.
            t->SetTotalAmt();
            return true;
        }
        return false;
    case RentPickMode::None:
        return false;
    }
    return false;
}
