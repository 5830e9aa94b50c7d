/*
 * Lays the purchases over the monthly counts and decides when each grid is laid out and filled,
 * while the derived page supplies the contents. A grid's layout always comes before its filling,
 * and painting is held only for the layout. The year box drives the lower grid alone.
 */
#include "sms/ui/SmsChargesPage.h"

#include "core/settings/Session.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/inputs/DialogLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SmsChargesPage::SmsChargesPage(int firstButton, const QStringList& buttons, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlToolBg_2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);

    auto* chargeHead = new QHBoxLayout;
    chargeHead->addWidget(SmsPageHeading(QStringLiteral("요금충전현황"), this));
    chargeHead->addWidget(
        SmsPageNote(QStringLiteral("(문자메시지 충전내역을 등록하시면 잔여발송건수를 계산하여 드립니다.)"), this), 1);
    // Indices run on from firstButton: 1 with two captions gives BtnChargeFunc_1 and _2. Index 3
    // belongs to the monthly export below, and the slot tells buttons apart by index alone.
    for (int i = 0; i < int(buttons.size()); ++i) {
        const int index = firstButton + i;
        QPushButton* b = MakeButton(QStringLiteral("BtnChargeFunc_%1").arg(index), buttons[i], this);
        chargeHead->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, index] { BtnChargeFunc_Click(index); });
    }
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
    connect(monthExcel, &QPushButton::clicked, this, [this] { BtnChargeFunc_Click(3); });
    layout->addLayout(monthHead);
    m_months = new SpreadGrid(this);
    m_months->setObjectName(QStringLiteral("fpSpreadMonth"));
    layout->addWidget(m_months, 2);

    // This signal also comes when code fills or clears the box. Filling it under the busy flag
    // keeps each such change from reading the months.
    connect(m_year, &QComboBox::currentIndexChanged, this, [this] {
        if (gBusy)
            return;
        m_months->setUpdatesEnabled(false);
        layMonths();
        m_months->setUpdatesEnabled(true);
        // "2010년" becomes "2010"; an empty box gives an empty year.
        fillMonths(m_year->currentText().left(4));
    });
}

// Does not look at the busy flag, unlike the year box's handler.
void SmsChargesPage::showPage() {
    m_charges->setUpdatesEnabled(false);
    layCharges();
    m_charges->setUpdatesEnabled(true);
    m_months->setUpdatesEnabled(false);
    layMonths();
    m_months->setUpdatesEnabled(true);
    fillCharges();
    fillMonths(m_year->currentText().left(4));
}
