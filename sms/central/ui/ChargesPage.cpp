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

ChargesPage::ChargesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlToolBg_2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);

    auto* chargeHead = new QHBoxLayout;
    chargeHead->addWidget(SmsPageHeading(QStringLiteral("요금충전현황"), this));
    chargeHead->addWidget(
        SmsPageNote(QStringLiteral("(문자메시지 충전내역을 등록하시면 잔여발송건수를 계산하여 드립니다.)"), this), 1);
    QPushButton* chargeExcel = MakeButton(QStringLiteral("BtnChargeFunc_2"), QStringLiteral("엑셀변환"), this);
    chargeHead->addWidget(chargeExcel);
    layout->addLayout(chargeHead);
    m_charges = new SpreadGrid(this);
    m_charges->setObjectName(QStringLiteral("fpSpreadCharge"));
    layout->addWidget(m_charges, 3);

    auto* monthHead = new QHBoxLayout;
    monthHead->addWidget(SmsPageHeading(QStringLiteral("월별발송현황"), this));
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("CbMonthYear"));
    monthHead->addWidget(m_year);
    monthHead->addWidget(SmsPageNote(QStringLiteral("(검색하실 연도를 선택하여 주십시오.)"), this), 1);
    QPushButton* monthExcel = MakeButton(QStringLiteral("BtnChargeFunc_3"), QStringLiteral("엑셀변환"), this);
    monthHead->addWidget(monthExcel);
    layout->addLayout(monthHead);
    m_months = new SpreadGrid(this);
    m_months->setObjectName(QStringLiteral("fpSpreadMonth"));
    layout->addWidget(m_months, 2);

    connect(chargeExcel, &QPushButton::clicked, this, [this] { BtnChargeFunc_Click(2); });
    connect(monthExcel, &QPushButton::clicked, this, [this] { BtnChargeFunc_Click(3); });
    connect(m_year, &QComboBox::currentIndexChanged, this, [this] {
        if (gBusy)
            return;
        m_months->setUpdatesEnabled(false);
        SetSpreadMonth();
        m_months->setUpdatesEnabled(true);
        ShowMonthSum(m_year->currentText().left(4));
    });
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
    s->setText(kTotalCol, 1, totals.sums.total);
    s->setText(kTotalCol, 2, totals.sums.sent);
    s->setText(kTotalCol, 3, totals.sums.failed);
    if (totals.rate)
        s->setText(kTotalCol, 4, *totals.rate);
    RestorePointer();
    gBusy = false;
}

void ChargesPage::showPage() {
    m_charges->setUpdatesEnabled(false);
    SetSpreadCharge();
    m_charges->setUpdatesEnabled(true);
    m_months->setUpdatesEnabled(false);
    SetSpreadMonth();
    m_months->setUpdatesEnabled(true);
    ShowChargeList();
    ShowMonthSum(m_year->currentText().left(4));
}

void ChargesPage::BtnChargeFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 2)
        ExportSpreadToExcel(m_charges, window(), QStringLiteral("충전현황"), false);
    else if (index == 3)
        ExportSpreadToExcel(m_months, window(), QStringLiteral("발송현황"), false);
}
