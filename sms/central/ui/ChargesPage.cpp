/*
 * Lays out and fills two grids: the credit purchases, taken whole from a recordset, and a year's
 * message counts with one column a month and a column of totals. The layout and fill hooks of the
 * base class lead to the same public methods that can be called directly. gBusy is set while a
 * fill runs, and the Excel buttons do nothing as long as it is set.
 */
#include "sms/central/ui/ChargesPage.h"

#include "core/db/DBConnect.h"
#include "core/app/MousePointer.h"
#include "core/settings/Session.h"
#include "sms/central/SmsCharges.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Spread::Prop;

namespace {

constexpr int kTotalCol = kMonthStatTotalCol;

} // namespace

ChargesPage::ChargesPage(QWidget* parent) : SmsChargesPage(2, {QStringLiteral("엑셀변환")}, parent) {
    // Called here because a virtual call from the base constructor would not reach this class's
    // layCharges and layMonths.
    SetSpreadCharge();
    SetSpreadMonth();
}

void ChargesPage::SetSpreadCharge() {
    InitSpread(m_charges);
    SpreadModel* s = m_charges->sheet();
    s->setMaxCols(11);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
    struct Column {
        int col;
        const char* head;
        double width;
    };
    // The seven columns shown; 5, 7, 8 and 9 are hidden below and so have no heading here.
    const Column shown[] = {{1, "충전일시", 20}, {2, "단가", 7},      {3, "건수", 9},       {4, "금액", 11},
                            {6, "결제방식", 10}, {10, "결제일시", 10}, {11, "세금계산서", 10}};
    for (const Column& c : shown) {
        s->setHeaderText(1, c.col, QString::fromUtf8(c.head));
        m_charges->setColWidthChars(c.col, c.width);
    }
    s->setRow(-1);
    for (const int c : {1, 2, 6, 10, 11}) {
        s->setCol(c);
        s->setProp(Prop::HAlign, Spread::AlignCenter);
    }
    SetCellColor(m_charges, 1, -1, RGB(228, 234, 244), 0);
    for (const int c : {3, 4}) {
        SetColNum(m_charges, c);
        SetCellColor(m_charges, c, -1, RGB(255, 255, 214), 0);
    }
    for (const int c : {5, 7, 8, 9})
        HideCol(m_charges, c);
    ClearSpread(m_charges, true);
    s->setMaxRows(0);
}

void ChargesPage::SetSpreadMonth() {
    LayMonthStatGrid(m_months, QStringLiteral("전체"));
}

void ChargesPage::ShowChargeList() {
    gBusy = true;
    ShowHourglass();
    DbRecordset rows;
    if (!ReadChargeList(&rows))
        return; // reported: the grid stays empty
    m_charges->setRecordset(std::move(rows));
    // Comes after setRecordset, so the grid ends with the layout's eleven columns whatever the
    // rows brought.
    m_charges->sheet()->setMaxCols(11);
    RestorePointer();
    gBusy = false;
}

void ChargesPage::ShowMonthSum(const QString& year) {
    gBusy = true;
    ShowHourglass();
    QList<MonthCounts> months;
    const bool read = ReadYearCounts(year, &months);
    SpreadModel* s = m_months->sheet();
    // A month without messages keeps its cells empty; the months read before a failure stay.
    for (int m = 1; m <= int(months.size()); ++m) {
        // Entry m - 1 fills column m, so months[2] goes to column 3; rows 1 to 4 take the total,
        // the sent, the failed and the rate.
        const MonthCounts& c = months[m - 1];
        if (c.total != 0)
            s->setText(m, 1, c.total);
        if (c.sent != 0)
            s->setText(m, 2, c.sent);
        if (c.failed != 0)
            s->setText(m, 3, c.failed);
        if (const std::optional<double> rate = MonthRate(c))
            s->setText(m, 4, *rate);
    }
    if (!read)
        return; // reported: no totals
    const YearTotals totals = TotalsOf(months);
    // Unlike a month's cells, the three sums are written even when they are 0; only the rate may
    // be missing.
    s->setText(kTotalCol, 1, totals.sums.total);
    s->setText(kTotalCol, 2, totals.sums.sent);
    s->setText(kTotalCol, 3, totals.sums.failed);
    if (totals.rate)
        s->setText(kTotalCol, 4, *totals.rate);
    RestorePointer();
    gBusy = false;
}

void ChargesPage::BtnChargeFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 2)
        ExportSpreadToExcel(m_charges, window(), QStringLiteral("충전현황"), false);
    else if (index == 3)
        ExportSpreadToExcel(m_months, window(), QStringLiteral("발송현황"), false);
}
