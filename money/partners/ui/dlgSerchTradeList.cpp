/*
 * Lets the user pick one trade and hands it to a line of the target as tax line values. It reuses
 * the trade tab's grid layout, filter controls and filter reading, but adds no totals row, so each
 * row is a trade. Two properties named "Tag" must be set from outside: the one on the search text
 * holds the partner key for the read, the one on the dialog tells writeBack which line to fill.
 */
#include "money/partners/ui/dlgSerchTradeList.h"

#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "money/partners/CompanyTradeStore.h"
#include "money/partners/ui/PartnerTradeTab.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Turns the cells of a trade row into a tax line. A day of "2024-03-15" gives "03-15" as the
// line's text and "24-03-15" as dateTag. Quantity (column 6) goes before unit price (column 5),
// the reverse of the grid's order; text[2] is left as it is.
TaxLineValues TradePickLine(const RentPickRow& row) {
    TaxLineValues v;
    const QString day = row.c(2);
    v.text[0] = day.right(5);
    v.dateTag = day.right(8);
    v.text[1] = row.c(4);
    v.text[3] = row.c(6);
    v.text[4] = row.c(5);
    v.text[5] = row.c(7);
    v.text[6] = row.c(8);
    return v;
}

// buildForm has to come first, because Form_Load fills the controls it creates.
dlgSerchTradeList::dlgSerchTradeList(TaxLineRentTarget* target, QWidget* parent)
    : PickerDialog(parent), m_target(target) {
    buildForm();
    Form_Load();
}

void dlgSerchTradeList::buildForm() {
    setObjectName(QStringLiteral("dlgSerchTradeList"));
    setWindowTitle(QStringLiteral("거래처 거래내역"));
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    bar->addWidget(new QLabel(QStringLiteral("기간"), this));
    const TradeFilterControls c = AddTradeFilters(bar, this, QStringLiteral("DtpDt"), [this] {
        if (!gBusy)
            BtnSerch_Click();
    });
    m_dtp[0] = c.day[0];
    m_dtp[1] = c.day[1];
    m_cbItem = c.item;
    m_cbSerch = c.field;
    m_txtSerch = c.text;
    m_txtSerch->setMaxLength(50);
    m_btnSerch = new QPushButton(QStringLiteral("검색"), this);
    m_btnSerch->setObjectName(QStringLiteral("BtnSerch"));
    // Without this, Enter in the dialog could press the search button, as QDialog does with
    // auto-default buttons.
    m_btnSerch->setAutoDefault(false);
    bar->addWidget(m_btnSerch);
    frame()->addLayout(bar);
    addHint(QStringLiteral("▶ 선택하신 거래내역을 더블클릭 하거나 선택버튼을 누르시면 적용이 됩니다."));
    m_grid = addGrid();
    addButtonRow();

    connect(m_btnSerch, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            BtnSerch_Click();
    });
    connect(m_cbItem, &QComboBox::activated, this, [this] {
        if (!gBusy)
            BtnSerch_Click();
    });
    connect(m_cbSerch, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_txtSerch->setFocus();
    });
    pickerKeys(m_txtSerch, m_grid);
    resize(1100, 520);
}

void dlgSerchTradeList::Form_Load() {
    // The handlers connected in buildForm do nothing while busy, so filling the controls starts no
    // search.
    BusyGuard busy(this);
    LayOutTradeGrid(m_grid);
    m_cbSerch->clear();
    m_cbSerch->addItem(QStringLiteral("거래내용"));
    m_cbSerch->setCurrentIndex(0);
    if (OpenDB() || OpenDB())
        FillBasicCombo(m_cbItem, QStringLiteral("02"), QString(), QStringLiteral(" -- 거래종목 --"));
    CloseDB();
    const QDate today = OfficeToday();
    // Going back from the first of the month avoids days that the previous month lacks: on
    // 2024-03-31 the period is 2024-02-01 to 2024-03-31, and in January it starts in December of
    // the year before.
    const QDate first(today.year(), today.month(), 1);
    m_dtp[0]->setDate(first.addMonths(-1));
    m_dtp[1]->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void dlgSerchTradeList::BtnSerch_Click() {
    LayOutTradeGrid(m_grid);
    Sp_ShowTradeData();
}

void dlgSerchTradeList::Sp_ShowTradeData() {
    // An empty tag, or one that is no number, gives key 0, which stands for every partner.
    const TradeFilter f = TradeFilterFrom({{m_dtp[0], m_dtp[1]}, m_cbItem, m_cbSerch, m_txtSerch},
                                          m_txtSerch->property("Tag").toString().trimmed().toInt());
    {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB()) {
            DbRecordset rows;
            if (ReadTrades(f, &rows)) {
                m_grid->sheet()->setRecordset(std::move(rows));
                if (m_grid->sheet()->maxRows() > 0)
                    m_grid->setActiveCell(2, 1);
            }
        }
        CloseDB();
    }
    // With results the grid takes the focus for picking; otherwise the cursor returns to the
    // search text.
    if (m_grid->sheet()->maxRows() > 0)
        m_grid->setFocus();
    else
        m_txtSerch->setFocus();
}

void dlgSerchTradeList::writeBack(const QStringList& cells) {
    const QString tag = property("Tag").toString().trimmed();
    if (tag.startsWith(QStringLiteral("TAX")) && m_target)
        m_target->setRentPickLine(tag.right(1).toInt(), TradePickLine(RentPickRow{cells}));
}
