// The figures every sales report shows in its measure columns 4 to 38: contracts and won amounts in
// total and per rent kind, the charges, the payments per item, what is owed and the VAT; and the
// fleet utilisation of column 39. One table for every report window, so that they never drift apart.
#pragma once

#include <QString>
#include <array>

// The measures in the order of their grid columns: measure m is shown in column 4 + m.
enum Measure {
    MTotalCnt,   // 총 매출현황 건수
    MTotalAmt,   // 총 매출현황 금액
    MTempCnt,    // 임시 (rent kind '4')
    MTempAmt,
    MGeneralCnt, // 일반 ('0')
    MGeneralAmt,
    MMediumCnt,  // 중기 ('2')
    MMediumAmt,
    MLongCnt,    // 장기 ('3')
    MLongAmt,
    MInsureCnt,  // 보험대차 ('1')
    MInsureAmt,
    MSettled,    // 총정산금액: the total again
    MStandard,   // 표준요금
    MDiscount,   // 할인금액
    MRent,       // 대여요금
    MPaid10,     // 초과요금
    MPaid9,      // 환불요금
    MOther,      // 대여외 요금 총 합계: items 2 to 8 and 11 to 16
    MPaid8,
    MPaid6,
    MPaid7,
    MPaid5,
    MPaid4,
    MPaid14,
    MPaid13,
    MPaid2,
    MPaid3,
    MPaid11,
    MPaid12,
    MPaid15,
    MPaid16,
    MPaidIn,     // 총입금액: every item but '13'
    MOwed,       // 총미수액: the total less the payments less item '13'
    MVat,        // 부가세
    MeasureCount
};

constexpr int FirstMeasureCol = 4;
constexpr int RateCol = 39;
constexpr int RowKeyCol = 40;

// The payment item shown by a measure, or -1 for a measure that is no single item.
int MeasurePayItem(Measure m);

// One row's figures. The VAT contained in a total T is T - T / 1.1 = T / 11; `vat11` keeps eleven
// times the exact VAT so that sums stay exact, and v[MVat] is what the row shows.
struct SalesFigures {
    std::array<qint64, MeasureCount> v{};
    qint64 vat11 = 0;

    // A row straight from the statement: the VAT of its total.
    void setVatOfTotal();
    // Adds a row whose VAT counts as the whole won it shows (a week adds its days so).
    void addShown(const SalesFigures& day);
    // Adds a row's exact values (the totals row).
    void addExact(const SalesFigures& row);
};

// The totals row of a report: the exact sum of the rows that hold figures (`filled`).
template <class Rows>
SalesFigures FilledRowsTotal(const Rows& rows) {
    SalesFigures sum;
    for (const auto& row : rows)
        if (row.filled)
            sum.addExact(row.figures);
    return sum;
}

// Eleven-times-VAT to the whole won shown, halves away from zero.
qint64 VatShown(qint64 vat11);

// The utilisation RoundTenth(count / cars x 100) as "###.00%": 7.50%, .50%, 2500.00%; empty
// without cars (none in service, or a row without records).
QString RateText(qint64 count, qint64 cars);
