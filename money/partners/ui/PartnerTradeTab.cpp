/*
 * Lists a partner's trades outside the rentals with a totals row, and starts adding, editing,
 * deleting and exporting them. The grid layout and the filter row are free functions, because the
 * trade picker dialog uses them too. In the tab, the buttons and most filter events lead to
 * BtnTradeFunc_Click, whose search case empties the grid and reads it again. The editor's refresh
 * and a confirmed delete go back through that same case and then report the change through
 * m_changed. Database work runs under a BusyGuard, and the click handler ignores calls while gBusy
 * is set.
 */
#include "money/partners/ui/PartnerTradeTab.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "money/partners/CompanyTradeStore.h"
#include "widgets/inputs/DateCloseUp.h"
#include "money/partners/TradeAmounts.h"
#include "money/partners/ui/dlgUpdateCompanyTrade.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kModule = QStringLiteral("K0000");

// A width of 0 only skips setting a width; LayOutTradeGrid hides the key column by its number. A
// back colour of 0 means none is set.
struct TradeCol {
    const char16_t* caption;
    double width; // 0: hidden
    int align;    // 0 left, 2 centred
    ColorRef back;
    bool number;
};

// Positions matter beyond the layout: column 1 is the key that activeKey reads, column 2 the day
// shown in the delete question, and columns 5 to 10 receive the six sums. The picker takes its
// values by column as well.
const TradeCol kCols[14] = {
    {u"", 0, 0, 0, false},
    {u"거래일시", 10, 2, RGB(255, 255, 214), false},
    {u"거래종목", 13, 0, RGB(241, 243, 250), false},
    {u"거래내용", 27, 0, 0, false},
    {u"단가", 8, 0, 0, true},
    {u"수량", 8, 0, 0, true},
    {u"거래금액", 9, 0, RGB(229, 228, 190), true},
    {u"부가세", 9, 0, 0, true},
    {u"입금금액", 9, 0, 0, true},
    {u"미수금액", 9, 0, 0, true},
    {u"등록자", 9, 2, 0, false},
    {u"등록일시", 18, 0, 0, false},
    {u"수정자", 9, 2, 0, false},
    {u"수정일시", 18, 0, 0, false},
};

} // namespace

// Shared with the trade picker: the same 14 columns.
void LayOutTradeGrid(SpreadGrid* grid) {
    grid->setUpdatesEnabled(false);
    grid->clearSpans();
    InitSpread(grid);
    grid->setUserColAction(0); // the totals row stays last
    SpreadModel* s = grid->sheet();
    // Laying out the grid also drops its rows, so a caller that wants a list has to read it again
    // afterwards.
    s->setMaxRows(0);
    s->setMaxCols(14);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
    grid->setColsFrozen(4);
    for (int col = 1; col <= 14; ++col) {
        const TradeCol& c = kCols[col - 1];
        s->setHeaderText(1, col, QString::fromUtf16(c.caption));
        if (c.width > 0)
            grid->setColWidthChars(col, c.width);
        if (c.number)
            SetColNum(grid, col);
        if (c.align != 0)
            SetColAlign(grid, col, c.align);
        if (c.back != 0)
            SetCellColor(grid, col, -1, c.back, 0);
    }
    // The key is hidden from the user, but its text can still be read from the cell.
    HideCol(grid, 1);
    grid->setUpdatesEnabled(true);
}

// Adds the controls and connects only the closing of the calendars; each caller connects the
// combos and the text itself. The widgets belong to `parent`, and the returned struct merely
// points to them.
TradeFilterControls AddTradeFilters(QHBoxLayout* bar, QWidget* parent, const QString& dayName,
                                    const std::function<void()>& closed) {
    TradeFilterControls c;
    for (int i = 0; i < 2; ++i) {
        c.day[i] = new QDateEdit(parent);
        c.day[i]->setObjectName(dayName + QStringLiteral("_%1").arg(i));
        c.day[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        OnCalendarCloseUp(c.day[i], closed);
        bar->addWidget(c.day[i]);
        if (i == 0)
            bar->addWidget(new QLabel(QStringLiteral("~"), parent));
    }
    c.item = new QComboBox(parent);
    c.item->setObjectName(QStringLiteral("CbBasicCd"));
    c.item->setMinimumWidth(130);
    c.field = new QComboBox(parent);
    c.field->setObjectName(QStringLiteral("CbSerch"));
    c.text = new QLineEdit(parent);
    c.text->setObjectName(QStringLiteral("TxtSerch"));
    bar->addSpacing(6);
    bar->addWidget(c.item);
    bar->addWidget(c.field);
    bar->addWidget(c.text, 1);
    return c;
}

TradeFilter TradeFilterFrom(const TradeFilterControls& c, int corpCd) {
    TradeFilter f;
    f.corpCd = corpCd;
    f.from = c.day[0]->date();
    f.to = c.day[1]->date();
    // The text counts only for the first search field, which is the one entry that both users of
    // these controls add.
    if (c.field->currentIndex() == 0)
        f.text = c.text->text().trimmed();
    // Entry 0 is the heading "-- 거래종목 --" and stands for no item filter, so the filter keeps its
    // default item.
    if (c.item->currentIndex() > 0)
        f.itemCd = GetComboCode(c.item).toInt();
    return f;
}

PartnerTradeTab::PartnerTradeTab(std::function<QString()> corpCd, QWidget* owner, QWidget* parent)
    : QWidget(parent), m_corpCd(std::move(corpCd)), m_owner(owner) {
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    m_filters = AddTradeFilters(bar, this, QStringLiteral("DTPTrade"), [this] {
        if (!gBusy)
            BtnTradeFunc_Click(4);
    });
    m_filters.text->setMinimumWidth(140);
    const QString captions[5] = {QStringLiteral("등록"), QStringLiteral("수정"), QStringLiteral("삭제"),
                                 QStringLiteral("엑셀"), QStringLiteral("검색")};
    // Puts the search button first in the row while each button keeps its function code: the
    // display order is 4, 0, 1, 2, 3, but m_func[4] is still the search.
    for (int i : {4, 0, 1, 2, 3}) {
        m_func[i] = new QPushButton(captions[i], this);
        m_func[i]->setObjectName(QStringLiteral("BtnTradeFunc_%1").arg(i));
        m_func[i]->setAutoDefault(false);
        m_func[i]->setFixedWidth(64);
        connect(m_func[i], &QPushButton::clicked, this, [this, i] { BtnTradeFunc_Click(i); });
        bar->addWidget(m_func[i]);
    }
    v->addLayout(bar);
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    v->addWidget(m_grid, 1);

    connect(m_filters.item, &QComboBox::activated, this, [this] { BtnTradeFunc_Click(4); });
    connect(m_filters.field, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_filters.text->setFocus();
    });
    connect(m_filters.text, &QLineEdit::returnPressed, this, [this] {
        if (!gBusy)
            BtnTradeFunc_Click(4);
    });
    // A double click edits the active row, so on the totals row it ends in the message to choose a
    // trade.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { BtnTradeFunc_Click(1); });
}

// Sets the period from 1 January to the last day of the current month and ends with an empty grid;
// reading the list is left to a later search.
void PartnerTradeTab::Form_Load() {
    const QDate today = OfficeToday();
    m_filters.day[0]->setDate(QDate(today.year(), 1, 1));
    m_filters.day[1]->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    FillBasicCombo(m_filters.item, QStringLiteral("02"), QString(), QStringLiteral(" -- 거래종목 --"));
    m_filters.field->clear();
    m_filters.field->addItem(QStringLiteral("거래내용"));
    m_filters.field->setCurrentIndex(0);
    m_filters.text->clear();
    InitTradeGrid();
}

void PartnerTradeTab::InitTradeGrid() {
    LayOutTradeGrid(m_grid);
}

void PartnerTradeTab::Sp_ShowTradeData() {
    const TradeFilter f = TradeFilterFrom(m_filters, m_corpCd().toInt());
    BusyGuard busy(m_owner);
    // A failed open is tried once more before giving up.
    if (!(OpenDB() || OpenDB()))
        return;
    DbRecordset rows;
    if (ReadTrades(f, &rows)) {
        const int n = rows.recordCount();
        // The count and the sums must be taken before the recordset is moved into the sheet.
        const TradeSums sums = SumTradeRows(rows);
        m_grid->clearSpans();
        SpreadModel* s = m_grid->sheet();
        s->setRecordset(std::move(rows));
        if (n > 0) {
            // Three trades give a totals row at row 4. It is added only when there are trades, so
            // a filled sheet has at least two rows.
            const int total = n + 1;
            s->setMaxRows(total);
            SetCellColor(m_grid, -1, total, RGB(204, 255, 204), 0);
            s->setText(1, total, QStringLiteral("                   --  합   계  --"));
            // The sums go to columns 5 to 10, from unit price to outstanding amount, in the order
            // of sums.sum.
            for (int k = 0; k < 6; ++k)
                s->setText(5 + k, total, sums.sum[k]);
            // The label is stored in the hidden column 1; the merge over columns 1 to 4 gives it
            // the visible width before the first sum.
            s->addMerge(total, 1, 4);
            // Column 2 of row 1, since column 1 is hidden.
            m_grid->setActiveCell(2, 1);
        } else {
            s->setMaxRows(0);
        }
    }
    CloseDB();
}

// Relies on the last row being the totals row whenever there are rows: with three trades maxRows
// is 4, so rows 1 to 3 give a key and row 4 gives 0. A cell text that is no number gives 0 too.
int PartnerTradeTab::activeKey() const {
    const int rows = m_grid->sheet()->maxRows();
    const int row = m_grid->activeRow();
    if (rows == 0 || row < 1 || row >= rows) // the last row is the totals row
        return 0;
    return GetCellText(m_grid, 1, row).trimmed().toInt();
}

// Prepares the dialog completely before it is run: titles for an edit, the partner key as the tag
// of the title panel, then the refresh function. `key` is used only for an edit.
void PartnerTradeTab::runEditor(bool add, int key) {
    dlgUpdateCompanyTrade dlg(add, m_owner);
    if (!add) {
        dlg.setWindowTitle(QStringLiteral("거래내역 수정"));
        dlg.titlePanel()->setText(QStringLiteral("■ 거래내역 수정"));
    }
    SetTag(dlg.titlePanel(), m_corpCd());
    // Searches again first and then tells the card. The search does nothing while gBusy is set,
    // but m_changed is called all the same.
    dlg.setRefresh([this] {
        BtnTradeFunc_Click(4);
        if (m_changed)
            m_changed();
    });
    // When the trade cannot be loaded, the dialog is never shown.
    if (!add && !dlg.Sp_GetCorpTrade(key))
        return;
    RunDialog(dlg);
}

void PartnerTradeTab::BtnTradeFunc_Click(int index) {
    if (gBusy)
        return;
    switch (index) {
    case 0:
        if (CanInsert(kModule))
            runEditor(true, 0);
        break;
    case 1: {
        if (!CanUpdate(kModule) || m_grid->sheet()->maxRows() == 0)
            return;
        const int key = activeKey();
        if (key == 0) {
            MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
                   QStringLiteral("거래내역 수정"));
            return;
        }
        runEditor(false, key);
        break;
    }
    case 2: {
        if (!CanDelete(kModule) || m_grid->sheet()->maxRows() == 0)
            return;
        const int key = activeKey();
        if (key == 0) {
            MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("거래내역 삭제"));
            return;
        }
        const QString day = GetCellText(m_grid, 2, m_grid->activeRow()).trimmed();
        if (MsgBox(QStringLiteral("삭제확인 : ") + day + QStringLiteral("에 대한 거래내역을 삭제하시겠습니까.?"),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("거래내역 삭제")) == MsgAnswer::Yes) {
            // Starts as Failed, so a connection that does not open counts as a failed delete.
            WriteResult result = WriteResult::Failed;
            {
                // The guard covers only the database work. It has to end before the search below,
                // because BtnTradeFunc_Click returns at once while gBusy is set.
                BusyGuard busy(m_owner);
                if (OpenDB() || OpenDB())
                    result = DeleteTrade(key);
                CloseDB();
            }
            if (result == WriteResult::Done)
                MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information, MsgButtons::Ok,
                       QStringLiteral("삭제완료"));
            else if (result == WriteResult::Gone)
                ShowRecordGone(QStringLiteral("거래내역 삭제"));
            // The list is read again whatever the result. The card is told only for Done and Gone,
            // since in both cases the trade no longer exists.
            BtnTradeFunc_Click(4);
            if (m_changed && (result == WriteResult::Done || result == WriteResult::Gone))
                m_changed();
            break;
        }
        // Answering no reads the list again as well.
        BtnTradeFunc_Click(4);
        break;
    }
    case 3:
        if (CanPrint(kModule))
            ExportSpreadToExcel(m_grid, m_owner, QStringLiteral("거래내역"), false);
        break;
    case 4:
        // Emptying the grid first means that a failed read leaves no old rows behind.
        InitTradeGrid();
        Sp_ShowTradeData();
        break;
    default:
        break;
    }
}
