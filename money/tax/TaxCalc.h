// The amounts of a tax invoice as the paper form shows them: each line's supply and VAT from its
// quantity and unit price under the three tax modes, the totals split into single-digit boxes, and
// the texts of the editor's cells. Whole won, halves to the even neighbour.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

enum class TaxMode {
    Exempt,      // 면세: supply only
    VatSeparate, // 과세, 부가세(VAT)별도: VAT a tenth of the supply on top
    VatIncluded, // 과세, 부가세(VAT)포함: the price holds the VAT
};

// The mode of the option buttons: tax-exempt wins over the VAT choice.
TaxMode TaxModeOf(bool exempt, bool vatIncluded);

struct TaxLineAmounts {
    qint64 supply = 0;
    std::optional<qint64> vat; // none for a tax-exempt line
};

// Quantity times unit price under the mode; none when either text is blank or not a number.
std::optional<TaxLineAmounts> ComputeTaxLine(const QString& quantity, const QString& unitPrice, TaxMode mode);

// n / d brought to the nearest whole number, a half to the even neighbour (d > 0).
qint64 RoundHalfEven(qint64 n, qint64 d);

// "#,###,###": the empty text for 0.
QString TaxAmtText(qint64 value);
// A cell or tag as the editor writes amounts, read back: separators ignored, blank is 0; none when
// the text is no whole number of 64 bits.
std::optional<qint64> TaxAmtValue(const QString& text);
// A line's number for its 32-bit column: blank 0, separators ignored, a fraction rounded half to
// even; none when it is no number or lies outside the 32-bit range.
std::optional<qint32> TaxLineNumber(const QString& text);

// The number's plain digits (a minus sign in a box of its own) right-aligned in `boxes` boxes,
// index 0 the leftmost; none when it has more characters than boxes.
std::optional<QStringList> TaxDigitBoxes(qint64 value, int boxes);

// What the totals show: LblTaxAmt(0..11), LblTaxVatAmt(1..10) (index 0 unused), the Tags of
// LblTaxAmt(1) and LblTaxVatAmt(1), and LblTaxTotalAmt.
struct TaxTotalsView {
    QStringList amt;    // 12 captions; amt[0] the count of blank supply boxes
    QStringList vatAmt; // 11 captions; vatAmt[0] unused
    QString supplyTag, vatTag, totalText;
};
// The editor's recalculation: the blank count "#,###,###" (empty when every box is used). A total
// too long for its boxes leaves them and the count empty.
TaxTotalsView TaxTotals(qint64 supply, qint64 vat);
// The loader's: the count as a plain number, 0 included; the totals as stored.
TaxTotalsView TaxStoredTotals(qint64 supply, qint64 vat, qint64 total);

// A date cell's four typed characters "MMDD" as a day of `year`; none for any other text.
std::optional<QDate> TaxCellDate(const QString& text, int year);
// "MM-DD" of a stored "YYYY-MM-DD".
QString TaxCellDateText(const QString& date);

// The byte limit of a line cell by column (0 date, 1 item, 2 third field, 3 quantity, 4 unit
// price, 5 supply, 6 VAT) and whether it takes digits only.
int TaxCellByteLimit(int column);
bool TaxCellDigitsOnly(int column);

// The book number of a new invoice in the month of `day`: "YYYY" and "00MM".
QStringList TaxBookBoxes(const QDate& day);
// The serial's six boxes from the proposal: "000000" in front, the last six characters.
QStringList TaxSerialBoxes(const QString& proposal);
