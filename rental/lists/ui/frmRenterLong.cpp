/*
 * Shows one year of long-term contracts as a sheet with a column for each month. A contract takes
 * three rows, and three total rows close the page. A search sends filter() through the page
 * source, then fillPage() turns the page rows into contracts, reads their payments for m_year and
 * lets BuildLongSheet work out the texts it writes. m_year drives both the list and the payments,
 * m_blocks tells contract rows from total rows, and OpenedRow lets a new search return to the row
 * last opened.
 */
#include "rental/lists/ui/frmRenterLong.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/lists/ListPager.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "rental/lists/LongGridRules.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPen>
#include <QPushButton>

namespace {

// BtnDoubleClick has no caption in the button list; screenButton() opens the contract for it as
// for BtnOpen.
enum Btn { BtnOpen = 0, BtnDoubleClick = 1, BtnExcel = 3, BtnPrint = 4, BtnClose = 5 };

const QString kTitle = QStringLiteral("장기관리");
const QString kAgentFirst = QStringLiteral("  -  영 업 소  -");

constexpr ColorRef kPaidText = RGB(35, 91, 217);
constexpr ColorRef kBlue = RGB(0, 0, 255);
constexpr ColorRef kRed = RGB(255, 0, 0);

// Fields of a page row as the page function gives them.
enum Field { FOrderID = 1, FCustCd, FCarNo, FCarSubNm, FCustNm, FSDt, FEDt, FRemark, FCarYear, FOfficeNm,
             FAgentNm, FHTelNo, FPayDt, FOrderMoney };

ListScreenSpec longSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("A0002");
    s.title = kTitle;
    s.panelText = QStringLiteral("장기관리 (중장기 대여의 월별 대여료와 입금을 관리합니다.)");
    s.search.fields = {QStringLiteral("고객성명"), QStringLiteral("차량번호"), QStringLiteral("계약번호"),
                       QStringLiteral("전화번호"), QStringLiteral("주민번호"), QStringLiteral("비고사항")};
    s.buttons = {{BtnOpen, QStringLiteral("대여내역")}, {-1, {}},
                 {BtnExcel, QStringLiteral("엑셀(F6)")}, {BtnPrint, QStringLiteral("인쇄(F7)")},
                 {BtnClose, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("    전 체    "), QStringLiteral("    대여중    "),
                       QStringLiteral("    완 료    ")};
    s.tabs.start = 1;
    s.summary.panels = 1;
    s.paging.on = true;
    s.paging.rows70 = 70;
    // A record becomes three grid rows here, so the rows are written by fillPage() of this class.
    s.paging.ownGridFill = true;
    s.ownButtons = {BtnOpen, BtnDoubleClick};
    return s;
}

QComboBox* combo(QWidget* parent, const QString& name, const QString& first) {
    return MakeFilterCombo(parent, name, {first});
}

// There is one panel, so both figures are joined into one counter text. The unit of the first part
// carries the caption of the second: 12 contracts and a sum of 900 read "장기현황 : 12건 / 월대여료 ;
// 900원".
PageCount longCount(const LongTotals& t) {
    return {t.count, {CounterText(QStringLiteral("장기현황 : "), t.count, QStringLiteral("건 / 월대여료 ; ")) +
                      CounterText(QString(), t.orderMoney, QStringLiteral("원"))}};
}

} // namespace

frmRenterLong::frmRenterLong(QWidget* parent) : ListScreen(longSpec(), parent) {
    setObjectName(QStringLiteral("frmRenterLong"));
    // The lambda calls filter() when a page is asked for, so the combos created below may still be
    // missing at this point.
    setPageSource({[this] { return LongListArgs(filter()); }, LongPageQuery, LongWindowParams,
                   TotalsCount(LongTotalsStatement, LongTotalsFrom, longCount), LongAnchorsStatement});
    setWindowTitle(kTitle);
    QHBoxLayout* bar = filterBar();
    auto put = [bar](QWidget* w) { bar->insertWidget(bar->count() - 1, w); };

    // Despite the object names the arrows move by a year and the label shows a year.
    auto* month = new QWidget(this);
    month->setObjectName(QStringLiteral("PlMonth_Box"));
    auto* row = new QHBoxLayout(month);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Index 0 is the arrow back and 1 the arrow forward; BtnMoveMonth_Click() relies on these
    // numbers.
    for (int i = 0; i < 2; ++i) {
        m_btnMoveMonth[i] = new QPushButton(i == 0 ? QStringLiteral("◀") : QStringLiteral("▶"), month);
        m_btnMoveMonth[i]->setObjectName(QStringLiteral("BtnMoveMonth_%1").arg(i));
        // Keeps Enter from pressing an arrow if the screen sits in a dialog.
        m_btnMoveMonth[i]->setAutoDefault(false);
        m_btnMoveMonth[i]->setFixedWidth(28);
        connect(m_btnMoveMonth[i], &QPushButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    }
    m_plMonth = new QLabel(month);
    m_plMonth->setObjectName(QStringLiteral("PlMonth"));
    m_plMonth->setAlignment(Qt::AlignCenter);
    m_plMonth->setMinimumWidth(64);
    m_plMonth->setStyleSheet(QStringLiteral("font-weight: bold;"));
    row->addWidget(m_btnMoveMonth[0]);
    row->addWidget(m_plMonth);
    row->addWidget(m_btnMoveMonth[1]);
    // Position 0 puts the year box ahead of everything else in the bar, while put() adds before
    // its last item.
    bar->insertWidget(0, month);

    m_cbCarType = combo(this, QStringLiteral("CbCarType"), QStringLiteral("      -- 차량 모델 --"));
    m_cbCustType = combo(this, QStringLiteral("CbCustType"), QStringLiteral(" -  고객구분  -"));
    m_cbPayDt = combo(this, QStringLiteral("CbPayDt"), QStringLiteral("  - 월청구일 -"));
    m_cbAgent = combo(this, QStringLiteral("CBAgent"), kAgentFirst);
    for (QComboBox* cb : {m_cbCarType, m_cbCustType, m_cbPayDt, m_cbAgent}) {
        cb->setMinimumWidth(110);
        put(cb);
        // activated comes only from a choice by the user, so the refills in activateFilters()
        // start no search.
        connect(cb, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    }

    // Has to be set before Form_Load(), because filter() and the payment read take the year from
    // m_year.
    m_year = OfficeToday().year();
    showYear();
    Form_Load();
}

// Keeps label and tag in step with m_year: the label reads for example "2024년", the tag holds the
// bare "2024". Call it after each change of m_year.
void frmRenterLong::showYear() {
    m_plMonth->setText(QString::number(m_year) + QStringLiteral("년"));
    SetTag(m_plMonth, QString::number(m_year));
}

// Refills the four filter combos. Each list is cleared and given its heading again before the
// read, so after a failed read the heading is still there and the filter can stay unset.
void frmRenterLong::activateFilters() {
    FillBasicCombo(m_cbCustType, QStringLiteral("15"), QString(), QStringLiteral(" -  고객구분  -"));
    QList<QPair<int, QString>> models;
    m_cbCarType->clear();
    m_cbCarType->addItem(QStringLiteral("      -- 차량 모델 --"));
    if (ReadLongModels(&models)) {
        // The number goes in as item data, which is what filter() picks up; the name is only
        // shown.
        for (const auto& m : models)
            m_cbCarType->addItem(m.second, m.first);
    }
    QList<int> days;
    m_cbPayDt->clear();
    m_cbPayDt->addItem(QStringLiteral("  - 월청구일 -"));
    if (ReadLongPayDays(&days)) {
        for (int d : days)
            m_cbPayDt->addItem(QString::number(d) + QStringLiteral("일"), d);
    }
    FillAgentCombo(m_cbAgent, gAgentCd != 0 ? QString::number(gAgentCd) : QString(), kAgentFirst, true);
    // The branch combo is left out, so it stays as FillAgentCombo set it.
    for (QComboBox* cb : {m_cbCarType, m_cbCustType, m_cbPayDt})
        cb->setCurrentIndex(0);
}

LongListFilter frmRenterLong::filter() const {
    LongListFilter f;
    f.text = searchText();
    f.field = searchField();
    f.year = m_year;
    f.carSub = ChosenFilterData(m_cbCarType);
    f.custType = ChosenFilterData(m_cbCustType);
    f.payDay = ChosenFilterData(m_cbPayDt);
    // agentItem is the choice in the combo and agentCd the session's own branch; both are sent.
    f.agentItem = ChosenFilterData(m_cbAgent);
    f.agentCd = gAgentCd;
    f.tab = currentTab();
    return f;
}

// The order of this list fixes the column numbers: seven leading columns, January at 8 to December
// at 19, the sum at 20, the remark at 21 and three hidden ones up to 24. The LongGrid constants
// must agree with it, since fillPage() addresses the cells through them.
void frmRenterLong::initGrid() {
    const auto c = Spread::AlignCenter;
    const auto r = Spread::AlignRight;
    const auto l = Spread::AlignLeft;
    // The contract and customer numbers travel with the rows unseen.
    QList<ListColumn> cols = {{QStringLiteral("대여번호"), 0, c, 0, true}, {QStringLiteral("고객번호"), 0, l, 0, true},
                              {QStringLiteral("차량번호"), 10, c, RGB(246, 246, 246)},
                              {QStringLiteral("차량정보"), 13, c}, {QStringLiteral("고객정보"), 13, c},
                              {QStringLiteral("대여정보"), 10, c}, {QStringLiteral("구분"), 9, c, RGB(247, 252, 241)}};
    for (int m = 1; m <= 12; ++m)
        cols.append({QString::number(m) + QStringLiteral("월"), 8.5, r});
    cols.append({QStringLiteral(" 합계 "), 10, r, RGB(228, 234, 244)});
    cols.append({QStringLiteral("비고사항"), 50, l});
    for (int i = 0; i < 3; ++i)
        cols.append({QString(), 8, l, 0, true});
    setColumns(cols, 16, 17);
    SpreadGrid* g = grid();
    // The seven leading columns stay in view while the months scroll.
    g->setColsFrozen(7);
    SpreadModel* s = g->sheet();
    const QPen solid(ColorFromRef(RGB(128, 128, 128)));
    // Row -1 addresses whole columns, so the solid lines on both sides of the months hold for rows
    // added later.
    s->setRow(-1);
    s->setCol(LongGrid::MonthCol);
    s->setProp(Spread::Prop::BorderRight, solid);
    s->setCol(LongGrid::SumCol);
    s->setProp(Spread::Prop::BorderLeft, solid);
    for (int col = 1; col <= 3; ++col)
        s->setColMerge(col, true);
    // No contract rows are on the grid now; openContract() does nothing until fillPage() sets the
    // count.
    m_blocks = 0;
}

// Works in two passes: first the page rows are collected as contracts, then the payments are read
// once for all of them and the sheet is written. Contract k, counted from 0, fills grid rows 3k+1
// to 3k+3.
void frmRenterLong::fillPage(ListPager& pager) {
    // Every page load starts from the empty grid.
    {
        // The guard covers only the rebuilding of the grid; the inner scope ends it before the
        // page is read.
        BusyGuard busy(this);
        initGrid();
    }
    QList<LongContract> contracts;
    QList<int> ids;
    for (int i = 0; i < pager.rowCount(); ++i) {
        const SpreadRow row = pager.row(i);
        // The first row without values ends the page; what follows is not looked at.
        if (!row.values)
            break;
        LongContract k;
        k.orderId = row.value(FOrderID).toInt();
        k.custCd = row.text(FCustCd);
        k.carNo = row.text(FCarNo);
        k.carSubNm = row.text(FCarSubNm);
        k.custNm = row.text(FCustNm);
        k.sDt = row.text(FSDt);
        k.eDt = row.text(FEDt);
        k.remark = row.text(FRemark);
        k.carYear = row.text(FCarYear);
        k.officeNm = row.text(FOfficeNm);
        k.agentNm = row.text(FAgentNm);
        k.hTelNo = row.text(FHTelNo);
        k.payDt = row.text(FPayDt);
        k.orderMoney = row.value(FOrderMoney).toLongLong();
        contracts.append(k);
        ids.append(k.orderId);
    }
    const int n = int(contracts.size());
    // Set before the early return, so an empty page also leaves a count that matches the grid.
    m_blocks = n;
    if (n == 0)
        return;
    // The payments of the whole page in one statement; a failed read leaves the payment cells empty.
    QList<LongPayment> payments;
    DbError error;
    if (!ReadLongPayments(ids, m_year, &payments, &error)) {
        // Drops whatever arrived before the failure, so that no partial payments enter the sums.
        // The contracts are still listed.
        payments.clear();
        ShowDBError(error);
    }
    const LongSheet sheet = BuildLongSheet(contracts, payments, m_year);

    SpreadGrid* g = grid();
    SpreadModel* s = g->sheet();
    g->setUpdatesEnabled(false);
    // The batch and the stopped repainting are both ended at the bottom of the method; a return
    // added in between would leave the grid frozen.
    s->beginCellBatch();
    // Three rows for each contract and three for the totals: 70 contracts give 213 rows.
    s->setMaxRows(3 * n + 3);
    const QPen dotted(ColorFromRef(RGB(192, 192, 192)), 1, Qt::DotLine);
    for (int k = 0; k < n; ++k) {
        const LongBlock& b = sheet.blocks[k];
        // Grid rows count from 1: block 0 starts at row 1, block 1 at row 4.
        const int first = 3 * k + 1;
        for (int line = 0; line < 3; ++line) {
            for (int col = 1; col <= LongGrid::RemarkCol; ++col) {
                // Empty texts can be skipped because the grid was laid out anew above.
                if (!b.cells[line][col].isEmpty())
                    s->setText(col, first + line, b.cells[line][col]);
            }
        }
        for (int m = 1; m <= 12; ++m) {
            if (!b.paid[m])
                continue;
            // Only the second and third line of a paid month change colour; the first keeps the
            // normal text colour.
            for (int line = 1; line <= 2; ++line) {
                s->setCol(LongGrid::MonthCol + m);
                s->setRow(first + line);
                s->setProp(Spread::Prop::ForeColor, ColorFromRef(kPaidText));
            }
        }
        // The second line of the sum is blue and the third red, the colours the received and
        // unpaid total rows have below. The column stays set while only the row moves.
        s->setCol(LongGrid::SumCol);
        s->setRow(first + 1);
        s->setProp(Spread::Prop::ForeColor, ColorFromRef(kBlue));
        s->setRow(first + 2);
        s->setProp(Spread::Prop::ForeColor, ColorFromRef(kRed));
        // The dotted lines part the three lines of a block. The lower one stops at the sum column,
        // so the remark cells of lines two and three are not divided.
        s->setPropRange(first + 1, 3, LongGrid::RemarkCol, Spread::Prop::BorderTop, dotted);
        s->setPropRange(first + 2, 3, LongGrid::SumCol, Spread::Prop::BorderTop, dotted);
    }
    struct TotalRow {
        const char16_t* caption;
        ColorRef back;
        ColorRef fore;
    };
    // A text colour of 0 means none is set, so the first total row keeps the default.
    const TotalRow totals[3] = {{u"총 대여료", RGB(204, 255, 204), 0},
                                {u"총 입금액", RGB(228, 234, 244), kBlue},
                                {u"총 미수액", RGB(253, 241, 227), kRed}};
    for (int t = 0; t < 3; ++t) {
        // The totals follow the last block: with two contracts they stand in rows 7, 8 and 9.
        const int row = 3 * n + 1 + t;
        s->setText(1, row, QString::fromUtf16(totals[t].caption));
        // The caption spans the seven leading columns, up to the one before January.
        s->addMerge(row, 1, LongGrid::MonthCol);
        s->setPropRange(row, 1, LongGrid::Cols, Spread::Prop::BackColor, ColorFromRef(totals[t].back));
        if (totals[t].fore != 0)
            s->setPropRange(row, 1, LongGrid::Cols, Spread::Prop::ForeColor, ColorFromRef(totals[t].fore));
        s->setRow(row);
        s->setCol(1);
        s->setProp(Spread::Prop::HAlign, Spread::AlignCenter);
        for (int m = 1; m <= 12; ++m)
            s->setText(LongGrid::MonthCol + m, row, sheet.totals[t][m]);
    }
    s->endCellBatch();
    g->setUpdatesEnabled(true);
    // The status line counts the block rows, three per contract.
    SetStatusBarInfo(kTitle, 3 * n);
}

void frmRenterLong::BtnSerch_Click() {
    if (gBusy)
        return;
    // The base search comes first, because filling the page rebuilds the grid and a row made
    // active earlier would be lost.
    ListScreen::BtnSerch_Click();
    RestoreActiveRow(OpenedRow);
}

// A row below 1 or past the end is ignored, as when the new result is shorter. The row is a
// position, not a contract: after another filter or year it can hold a different one.
void frmRenterLong::RestoreActiveRow(int row) {
    if (row >= 1 && row <= grid()->sheet()->maxRows())
        grid()->setActiveCell(1, row);
}

void frmRenterLong::BtnMoveMonth_Click(int index) {
    if (gBusy)
        return;
    {
        // The guard must end before the search below, since BtnSerch_Click() returns at once while
        // gBusy is set.
        BusyGuard busy(this);
        // Index 0 goes one year back, the other arrow one year on.
        m_year += index == 0 ? -1 : 1;
        showYear();
    }
    BtnSerch_Click();
}

void frmRenterLong::screenButton(int index) {
    if (gBusy)
        return;
    if (index == BtnOpen || index == BtnDoubleClick)
        openContract();
}

void frmRenterLong::openContract() {
    SpreadGrid* g = grid();
    const int rows = g->sheet()->maxRows();
    // Without an active row the first one is taken.
    const int row = g->activeRow() >= 1 ? g->activeRow() : 1;
    // Nothing on an empty grid or on the three total rows.
    if (rows == 0 || m_blocks == 0 || row > 3 * m_blocks)
        return;
    const QString key = GetCellText(g, 1, row).trimmed();
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("대여내역 확인 : 확인하실 대여내역 대상을 선택하여 주십시오."), MsgIcon::Warning,
               MsgButtons::Ok, QStringLiteral("대여내역 확인"));
        return;
    }
    // Noted before the contract opens, so a search started from then on returns to this row.
    OpenedRow = row;
    OpenStoredOrderTitled(key.toInt(), QStringLiteral("frmRenterLong"), QStringLiteral("대여정보 상세보기"));
}
