/*
 * Shows one contract's payments or its statement lines in a single grid that two tabs share.
 * Switching the tab lays the columns out anew and then reads the rows for the contract key kept by
 * the last Sp_GetPaymentView, so that call has to come first. The six summary labels are filled
 * separately by setSummary and are not computed here. The global busy flag keeps clicks and tab
 * changes from running into a load, which is why each guard's scope matters.
 */
#include "rental/payments/ui/dlgRentPaymentView.h"

#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "core/text/KeyMap.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "rental/payments/PaymentStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Holds the one opener for all instances of the dialog. It is a local static, so it is built on
// first use and does not depend on the start-up order of other files.
dlgRentPaymentView::StatementOpener& statementOpener() {
    static dlgRentPaymentView::StatementOpener opener;
    return opener;
}

// One grid column. The tables are in recordset order, since rows are handed to the grid without
// any mapping, so a column may only move together with its query. A `back` of 0 means no colour of
// its own.
struct Column {
    const char16_t* header;
    double width;
    bool centred;
    bool number;
    ColorRef back;
};

// clang-format off
const Column kPayColumns[] = {
    {u"",         0,    false, false, 0},
    {u"입금일시", 10,   true,  false, RGB(243, 245, 246)},
    {u"타입",     10.5, true,  false, 0},
    {u"수금방식", 10,   true,  false, 0},
    {u"입금금액", 9,    false, true,  RGB(255, 255, 214)},
    {u"메모사항", 41.5, false, false, 0},
    {u"처리자",   8,    true,  false, 0},
    {u"등록일시", 18,   false, false, 0},
    {u"",         0,    false, false, 0},
};
const Column kStatementColumns[] = {
    {u"순번",     3,    true,  false, RGB(234, 233, 191)},
    {u"청구월",   8,    true,  false, RGB(228, 234, 244)},
    {u"발행번호", 11,   true,  false, 0},
    {u"차량번호", 9,    true,  false, 0},
    {u"차량모델", 19,   false, false, RGB(228, 234, 244)},
    {u"대여기간", 18,   true,  false, 0},
    {u"대여요금", 8,    false, true,  0},
    {u"공급가액", 8,    false, true,  0},
    {u"부가세",   7,    false, true,  0},
    {u"총청구액", 9,    false, true,  RGB(243, 245, 246)},
    {u"비고사항", 9.5,  false, false, 0},
};
// clang-format on

} // namespace

void dlgRentPaymentView::setStatementOpener(StatementOpener opener) {
    statementOpener() = std::move(opener);
}

// Builds the window with the payments layout but reads nothing; the rows come with
// Sp_GetPaymentView. The keys F6 and Escape run the same handler as the buttons.
dlgRentPaymentView::dlgRentPaymentView(QWidget* parent) : QDialog(parent) {
    (new KeyMap(this))->on(Qt::Key_F6, [this] { BtnFunc_Click(0); }).on(Qt::Key_Escape, [this] { BtnFunc_Click(1); });
    setObjectName(QStringLiteral("dlgRentPaymentView"));
    setWindowTitle(QStringLiteral("수납내역 보기"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("대여 및 수납정보"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* info = new QGridLayout(frame);
    const char16_t* captions[] = {u"계약번호",   u"대여자명", u"대여기간",
                                  u"총정산요금", u"입금금액", u"미수금액"};
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(QString::fromUtf16(captions[i]), frame);
        caption->setStyleSheet(QStringLiteral("QLabel { background: #e4ecf7; padding: 3px 8px; }"));
        m_info[i] = new QLabel(frame);
        m_info[i]->setObjectName(QStringLiteral("PLInformat_%1").arg(i));
        m_info[i]->setFrameShape(QFrame::StyledPanel);
        m_info[i]->setMinimumWidth(150);
        if (i >= 3)
            m_info[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Fills the captions downwards in two blocks of three: index 4 lands in row 1, with its
        // caption in column 2 and its value in column 3.
        info->addWidget(caption, i % 3, (i / 3) * 2);
        info->addWidget(m_info[i], i % 3, (i / 3) * 2 + 1);
    }
    info->setColumnStretch(1, 1);
    info->setColumnStretch(3, 1);
    outer->addWidget(frame);
    auto* title = new QLabel(QStringLiteral(" 수납 내역"), this);
    title->setObjectName(QStringLiteral("PLTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; }"));
    outer->addWidget(title);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabControl"));
    m_tabs->addTab(QStringLiteral("       수납내역       "));
    m_tabs->addTab(QStringLiteral("       명세서내역       "));
    outer->addWidget(m_tabs);
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    outer->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    m_newStatement = MakeButton(QStringLiteral("BtnFunc_2"), QStringLiteral("명세서 발행"), this);
    m_newStatement->hide();
    buttons->addWidget(m_newStatement);
    buttons->addStretch();
    QPushButton* excel = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("엑셀(F6)"), this);
    QPushButton* close = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("닫기(E)"), this);
    buttons->addWidget(excel);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(excel, &QPushButton::clicked, this, [this] { BtnFunc_Click(0); });
    connect(close, &QPushButton::clicked, this, [this] { BtnFunc_Click(1); });
    connect(m_newStatement, &QPushButton::clicked, this, [this] { BtnFunc_Click(2); });
    {
        BusyGuard busy(this);
        InitPayViewGrid();
    }
    // Connected last on purpose: a QTabBar already emits currentChanged when its first tab is
    // added, and the handler needs the grid and the statement button to exist.
    connect(m_tabs, &QTabBar::currentChanged, this, &dlgRentPaymentView::TabControl_Click);
    resize(1180, 600);
}

void dlgRentPaymentView::setSummary(const QStringList& values) {
    // A list shorter than six leaves the remaining labels empty, because value() returns an empty
    // string past the end.
    for (int i = 0; i < 6; ++i)
        m_info[i]->setText(values.value(i));
}

// Lays the grid out for the current tab and drops its rows. The callers hold the busy flag
// meanwhile and load the data afterwards.
void dlgRentPaymentView::InitPayViewGrid() {
    const bool payments = m_tabs->currentIndex() == 0;
    const Column* cols = payments ? kPayColumns : kStatementColumns;
    const int count = payments ? int(std::size(kPayColumns)) : int(std::size(kStatementColumns));
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    ClearSpread(m_grid, true);
    s->setMaxCols(count);
    s->setMaxRows(0);
    s->setRowHeightPt(18);
    for (int c = 1; c <= count; ++c) {
        const Column& col = cols[c - 1];
        // Undoes the hiding of the other tab's layout. Column 9 is hidden for payments but carries
        // the VAT on the statement tab, where it would otherwise stay invisible.
        s->setColHidden(c, false);
        s->setHeaderText(1, c, QString::fromUtf16(col.header));
        m_grid->setColWidthChars(c, col.width);
        if (col.centred)
            SetColAlign(m_grid, c, 2);
        if (col.number) {
            SetColNum(m_grid, c);
            SetColAlign(m_grid, c, 1);
        }
        if (col.back)
            SetCellColor(m_grid, c, -1, col.back, 0);
    }
    if (payments) {
        HideCol(m_grid, 1);
        HideCol(m_grid, 9);
        m_grid->setColsFrozen(3);
    } else {
        HideCol(m_grid, 1);
        m_grid->setColsFrozen(2);
    }
}

// Fills the columns as they stand and does not lay them out, so the payments tab has to be the
// current one.
void dlgRentPaymentView::Sp_GetPaymentView(int nOrderID) {
    if (gBusy)
        return;
    BusyGuard busy(this);
    m_orderId = QString::number(nOrderID);
    // A failed connection is tried once more before giving up; the key is already kept by then, so
    // a later tab change can still load the contract.
    if (!OpenDB() && !OpenDB())
        return;
    DbRecordset rs;
    if (ReadPaymentView(nOrderID, &rs)) {
        m_grid->setRecordset(std::move(rs));
        CloseDB();
    }
}

// Works on the kept key; before any Sp_GetPaymentView it is empty and is read as contract 0.
void dlgRentPaymentView::Sp_GetRentPrint() {
    if (!OpenDB() && !OpenDB())
        return;
    DbRecordset rs;
    if (ReadStatementLines(m_orderId.toInt(), &rs)) {
        m_grid->setRecordset(std::move(rs));
        CloseDB();
    }
}

void dlgRentPaymentView::TabControl_Click(int tab) {
    if (gBusy)
        return;
    m_grid->setUpdatesEnabled(false);
    {
        // The guard ends with this block. Sp_GetPaymentView returns at once while the busy flag is
        // set, so a guard reaching further down would leave the payments tab empty.
        BusyGuard busy(this);
        InitPayViewGrid();
    }
    m_grid->setUpdatesEnabled(true);
    if (tab == 1) {
        m_newStatement->show();
        Sp_GetRentPrint();
    } else {
        m_newStatement->hide();
        Sp_GetPaymentView(m_orderId.toInt());
    }
}

void dlgRentPaymentView::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0) {
        ExportSpreadToExcel(m_grid, this, QStringLiteral("수납내역"), false);
    } else if (index == 1) {
        reject();
    } else if (index == 2 && statementOpener()) {
        // Passes on the renter and contract number as the summary labels show them, not the kept
        // key, so setSummary must have run. Without an installed opener the button does nothing.
        statementOpener()(this, m_info[1]->text(), m_info[0]->text());
    }
}

