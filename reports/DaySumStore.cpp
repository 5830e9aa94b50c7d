/*
 * Builds the call of the grouped sales statement, runs it and turns the result into records. The
 * query becomes seven bound values, OpenRs fills the shared gRs, and ReadDaySum walks it record by
 * record. The figure readers look at gRs's current record, so a result must be open and standing
 * on a record before they run. They go by column names alone, so another statement that gives its
 * columns the same names can use them.
 */
#include "reports/DaySumStore.h"

#include "core/db/DBConnect.h"

namespace {

// The statement's column of each measure; the settled total repeats the total and the VAT and the
// other items are worked out from it.
const char16_t* MeasureField(Measure m) {
    switch (m) {
    case MTotalCnt: return u"TotalCnt";
    case MTotalAmt: case MSettled: return u"TotalAmt";
    // The digit in these column names is the SgCheck rent kind, which does not follow the order of
    // the measures: 4, 0, 2, 3, 1.
    case MTempCnt: return u"SgCheckCnt4";
    case MTempAmt: return u"SgCheckAmt4";
    case MGeneralCnt: return u"SgCheckCnt0";
    case MGeneralAmt: return u"SgCheckAmt0";
    case MMediumCnt: return u"SgCheckCnt2";
    case MMediumAmt: return u"SgCheckAmt2";
    case MLongCnt: return u"SgCheckCnt3";
    case MLongAmt: return u"SgCheckAmt3";
    case MInsureCnt: return u"SgCheckCnt1";
    case MInsureAmt: return u"SgCheckAmt1";
    case MStandard: return u"TotalDeAmt";
    case MDiscount: return u"RateAmt";
    case MRent: return u"TotalRentAmt";
    case MPaidIn: return u"TotalPayAmt";
    case MOwed: return u"TotalDelayAmt";
    default: return nullptr;
    }
}

} // namespace

QString DaySumStatement() { return QStringLiteral("SELECT * FROM sR_DaySum(?, ?, ?, ?, ?, ?, ?)"); }

// The values stand in the order of the seven placeholders. The branch code goes out as 0 unless a
// branch tab is chosen, whatever q.tab.code holds.
QVariantList DaySumParams(const DaySumQuery& q) {
    const int tab = q.tab.kind == BranchChoice::HeadOffice ? 1 : q.tab.kind == BranchChoice::Branch ? 2 : 0;
    return {int(q.basis), q.kind == DaySumKind::Hourly,
            PeriodFirst(q.kind, q.period).toString(QStringLiteral("yyyy-MM-dd")),
            PeriodLast(q.kind, q.period).toString(QStringLiteral("yyyy-MM-dd")), tab,
            q.tab.kind == BranchChoice::Branch ? q.tab.code : 0, q.userAgentCd};
}

SalesFigureColumns FindSalesFigureColumns() {
    SalesFigureColumns c;
    for (int m = 0; m < MeasureCount; ++m) {
        // The array starts as zeros and 0 is a real column, so a measure without a column needs -1
        // to be skipped in reading.
        c.col[m] = -1;
        if (const char16_t* field = MeasureField(Measure(m)))
            c.col[m] = gRs.fieldIndex(QStringView(field));
        else if (const int item = MeasurePayItem(Measure(m)); item > 0)
            c.col[m] = gRs.fieldIndex(QStringLiteral("TPaidAmt%1").arg(item));
    }
    return c;
}

SalesFigures ReadSalesFigures(const SalesFigureColumns& columns) {
    SalesFigures f;
    for (int m = 0; m < MeasureCount; ++m)
        if (columns.col[m] >= 0)
            f.v[m] = gRs.value(columns.col[m]).toLongLong();
    // Has to follow the loop above, which reads the amounts added here.
    for (Measure m : {MPaid2, MPaid3, MPaid4, MPaid5, MPaid6, MPaid7, MPaid8, MPaid11, MPaid12, MPaid13, MPaid14,
                      MPaid15, MPaid16})
        f.v[MOther] += f.v[m];
    f.setVatOfTotal();
    return f;
}

SalesFigures ReadSalesFigures() { return ReadSalesFigures(FindSalesFigureColumns()); }

bool ReadDaySum(const DaySumQuery& q, QList<DaySumRecord>* out) {
    out->clear();
    if (!OpenRs(DaySumStatement(), DaySumParams(q)))
        return false;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        DaySumRecord rec;
        rec.day = gRs.text(u"nMonth");
        rec.hour = gRs.text(u"T_Time");
        rec.cars = gRs.value(u"CarCnt").toLongLong();
        rec.figures = ReadSalesFigures();
        out->append(rec);
    }
    return true;
}
