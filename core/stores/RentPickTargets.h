// The editors that take a rental from the rental picker (dlgSerchRentList): a traffic fine, an
// accident, a tax-invoice line and a transaction statement. The picker maps the picked row to the
// values of its mode (rental/RentPickWriteBack.h) and hands them to the interface the opener
// implements; an opener of another kind, or none, gets nothing. The editors store the values with
// their own save.
#pragma once

#include "core/text/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>

// The picked row's displayed texts, grid column 1 first.
struct RentPickRow {
    QStringList cells;
    // Column n (from 1) trimmed at both ends; "" beyond the row.
    QString c(int n) const;
};

class RentPickTarget {
public:
    virtual ~RentPickTarget() = default;
};

// The traffic-violation editor: PLRent(0)'s Tag, txtRent(0..8), lblOrderNo's Tag.
struct RuleRentValues {
    QString orderId;                     // PLRent(0) Tag
    std::optional<QString> startDay;     // txtRent(0); none: the box keeps its text
    std::optional<QString> endDay;       // txtRent(8); none: the box keeps its text
    QString carNo, carNm, custNm, agentNm, juminNo, telNo; // txtRent(1..6)
    QString address;                     // txtRent(7)
    QString orderNo;                     // lblOrderNo Tag
    bool operator==(const RuleRentValues&) const = default;
};
class RuleRentTarget : public RentPickTarget {
public:
    virtual void setRentPick(const RuleRentValues& v) = 0;
};

// The accident editor's rental panels PLRent(1..6): three keys in Tags, six captions.
struct AccidentRentValues {
    QString orderId, custCd, agentCd;                     // Tags of PLRent(1..3)
    QString carNo, carNm, custNm, agentNm, telNo, hTelNo; // captions of PLRent(1..6)
    bool operator==(const AccidentRentValues&) const = default;
};
class AccidentRentTarget : public RentPickTarget {
public:
    virtual void setRentPick(const AccidentRentValues& v) = 0;
};

// One item line of the tax-invoice editor, boxes 0 to 6 of the line: date, item, size (규격),
// quantity, unit price, supply, tax. The line's seven boxes are cleared (text, then Tag) before the
// values go in; box 0 also takes a Tag.
struct TaxLineValues {
    QString text[7];
    QString dateTag;          // box 0's Tag
    bool vatIncluded = false; // the unit price already holds its VAT (what a rental was paid)
    bool operator==(const TaxLineValues&) const = default;
};
class TaxLineRentTarget : public RentPickTarget {
public:
    // The invoice date DTPMakeDt as text, "YYYY-MM-DD".
    virtual QString rentPickInvoiceDate() const = 0;
    // Line 1 to 4.
    virtual void setRentPickLine(int line, const TaxLineValues& v) = 0;
};

// One line of a transaction statement's grid, columns 1 to 13.
struct StatementRentLine {
    int seq = 0;                 // 1 EstSeq
    QString carNo, carNm;        // 2, 3
    QString startDay, endDay;    // 4 EstSDT, 5 EstEDT
    QString unit;                // 6 OUnit, as shown in the picker or the model's monthly rent
    std::optional<double> supply; // 8 OAmt: the amount / 1.1; none: empty text
    std::optional<Decimal> vat;   // 9 OVat: the amount less round4(amount / 1.1); none: empty text
    QString total;               // 10 OTAmt
    QString orderId, orderType;  // 12, 13
    bool operator==(const StatementRentLine&) const = default;
};
// The statement's header, overwritten by every pick.
struct StatementRentHeader {
    QString custCd, custNm;         // txtUpdate(4): Tag and text
    QString orderNo, telNo, hTelNo; // PLtxtBack(4), (6), (7)
    bool operator==(const StatementRentHeader&) const = default;
};
class StatementRentTarget : public RentPickTarget {
public:
    // txtUpdate(0), the issue date "YYYY-MM-DD".
    virtual QString rentPickIssueDate() const = 0;
    // Check1 ticked: medium and long-term rentals are billed by the month.
    virtual bool rentPickMonthly() const = 0;
    // Data rows of the line grid.
    virtual int rentPickLineCount() const = 0;
    // Adds the line as the grid's last row.
    virtual void appendRentPickLine(const StatementRentLine& line) = 0;
    virtual void setRentPickHeader(const StatementRentHeader& header) = 0;
    // The line count and totals.
    virtual void SetTotalAmt() = 0;
};
