/*
 * Builds the controls the sales reports share and lays out their common measure columns.
 * BuildReportFrame() hides the list frame's text search and fills the bar from the left with the
 * period, basis and rate controls, leaving their signals for the window to connect.
 * FillBranchTabs() adds pages in a fixed order with the branch code as Tag, and TabBranch() reads
 * an index back by that order. LayoutMeasureColumns() writes the headers from one table, some of
 * which SetBilledHeaders() then replaces.
 */
#include "reports/ui/ReportFrame.h"

#include "core/stores/ComboStore.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A column with both texts opens a group, one with `top` alone fills both header rows, and one
// with `bottom` alone sits under the caption begun to its left. With both colours 0 the column is
// given no colour.
struct MeasureHead {
    const char16_t* top;    // the upper header; null under a group's caption
    const char16_t* bottom; // the lower header; null for one cell over both rows
    double width;
    ColorRef back, fore;
};

// Columns 4 to 39.
const MeasureHead kHeads[] = {
    {u"총 매출현황", u"건수", 6, RGB(243, 245, 246), 0},
    {nullptr, u"금액", 10, RGB(243, 245, 246), 0},
    {u"임시 현황", u"건수", 6, 0, 0},
    {nullptr, u"금액", 10, 0, 0},
    {u"일반 매출현황", u"건수", 6, 0, 0},
    {nullptr, u"금액", 11, 0, 0},
    {u"중기 매출현황", u"건수", 6, 0, 0},
    {nullptr, u"금액", 11, 0, 0},
    {u"장기 매출현황", u"건수", 6, 0, 0},
    {nullptr, u"금액", 11, 0, 0},
    {u"보험대차 매출현황", u"건수", 6, 0, 0},
    {nullptr, u"금액", 11, 0, 0},
    {u"총정산금액", nullptr, 11, RGB(241, 243, 250), 0},
    {u"표준요금", nullptr, 9, 0, 0},
    {u"할인금액", nullptr, 9, 0, RGB(255, 0, 0)},
    {u"대여요금", nullptr, 9, 0, 0},
    {u"초과요금", nullptr, 9, 0, 0},
    {u"환불요금", nullptr, 9, 0, RGB(255, 0, 0)},
    {u"대여외 요금", u"총 합계", 10, RGB(255, 255, 214), 0},
    {nullptr, u"배회차", 9, 0, 0},
    {nullptr, u"일반자차", 9, 0, 0},
    {nullptr, u"슈퍼자차", 9, 0, 0},
    {nullptr, u"네비게이션", 9, 0, 0},
    {nullptr, u"편도요금", 9, 0, 0},
    {nullptr, u"수리비용", 9, 0, 0},
    {nullptr, u"청구손실비", 9, 0, RGB(255, 0, 0)},
    {nullptr, u"유류비용", 9, 0, 0},
    {nullptr, u"범칙금", 9, 0, 0},
    {nullptr, u"사고면책금", 9, 0, 0},
    {nullptr, u"사고보상금", 9, 0, 0},
    {nullptr, u"보증금", 9, 0, 0},
    {nullptr, u"기타비용", 9, 0, 0},
    {u"총입금액", nullptr, 10, RGB(230, 241, 255), RGB(0, 0, 255)},
    {u"총미수액", nullptr, 10, RGB(255, 255, 214), RGB(255, 0, 0)},
    {u"부가세", nullptr, 9, 0, 0},
    {u"운행율", nullptr, 7, RGB(236, 233, 216), 0},
};
// Entry i describes column FirstMeasureCol + i, and the rate is the extra last one, so 36 entries
// cover columns 4 to 39. A measure added without its header stops the build here.
static_assert(std::size(kHeads) == MeasureCount + 1);

QWidget* TabPage(QTabWidget* tabs) {
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace

ReportFrame BuildReportFrame(QWidget* owner, const QString& title, const std::function<void(int)>& onButton) {
    ReportFrame f;
    f.list = BuildListFrame(owner, title,
                            {{0, QStringLiteral("상세보기")},
                             {-1, QString()},
                             {3, QStringLiteral("엑셀(F6)")},
                             {4, QStringLiteral("인쇄(F7)")},
                             {5, QStringLiteral("닫기(E)")}},
                            onButton, 1);
    // The summary names the period and a total of up to a trillion won.
    f.list.summary[0]->setMinimumWidth(520);
    // The period, the basis and the rate take the search bar; there is no text to search.
    f.list.cbSerch->hide();
    f.list.txtSerch->hide();
    QHBoxLayout* bar = f.list.filterBar;
    // The next free place at the left of the bar. A spacing takes up a place in the layout just as
    // a widget does, so it is counted too.
    int at = 0;
    auto add = [&](QWidget* w) { bar->insertWidget(at++, w); };
    static const char* arrows[4] = {"◀", "▶", "◀◀", "▶▶"};
    static const char* tips[4] = {"이전", "다음", "크게 이전", "크게 다음"};
    QWidget* parent = f.list.btnSerch->parentWidget();
    // The buttons stand as 2, 0, period, 1, 3 but keep their numbers, because the number, not the
    // place, says which move is meant.
    for (int i : {2, 0}) {
        f.moves[i] = new QToolButton(parent);
        f.moves[i]->setObjectName(QStringLiteral("BtnMoveMonth_%1").arg(i));
        f.moves[i]->setText(QString::fromUtf8(arrows[i]));
        f.moves[i]->setToolTip(QString::fromUtf8(tips[i]));
        add(f.moves[i]);
    }
    f.plMonth = new QLabel(parent);
    f.plMonth->setObjectName(QStringLiteral("PlMonth"));
    f.plMonth->setAlignment(Qt::AlignCenter);
    f.plMonth->setMinimumWidth(150);
    f.plMonth->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 2px 8px; background: #ffffff; "
                                            "border: 1px solid #9fb3cf; }"));
    add(f.plMonth);
    for (int i : {1, 3}) {
        f.moves[i] = new QToolButton(parent);
        f.moves[i]->setObjectName(QStringLiteral("BtnMoveMonth_%1").arg(i));
        f.moves[i]->setText(QString::fromUtf8(arrows[i]));
        f.moves[i]->setToolTip(QString::fromUtf8(tips[i]));
        add(f.moves[i]);
    }
    bar->insertSpacing(at++, 12);
    static const char16_t* bases[3] = {u"예약일 기준", u"배차일 기준", u"반납일 기준"};
    for (int i = 0; i < 3; ++i) {
        f.optType[i] = new QRadioButton(QString::fromUtf16(bases[i]), parent);
        f.optType[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        add(f.optType[i]);
    }
    // Radios under one parent exclude each other, so one check settles the basis. setChecked()
    // emits no clicked(), so it starts no search.
    f.optType[2]->setChecked(true);
    bar->insertSpacing(at++, 12);
    f.chkRate = new QCheckBox(QStringLiteral(" 운행율"), parent);
    f.chkRate->setObjectName(QStringLiteral("ChkRate"));
    add(f.chkRate);
    bar->insertSpacing(at++, 8);
    // The grid's page until the branches are read.
    f.list.tabs->addTab(TabPage(f.list.tabs), QStringLiteral("    전 체    "));
    PlaceGridInTab(f.list.tabs, f.list.grid, 0);
    return f;
}

// Drops the pages after the first, from the last one back, then adds the head office and the
// branches in the order TabBranch() counts on. A deleted page takes its child widgets with it, so
// the grid must be on page 0 at the call.
void FillBranchTabs(QTabWidget* tabs, bool byStatus) {
    // The grid stays on the first page, which is kept.
    while (tabs->count() > 1)
        delete tabs->widget(tabs->count() - 1);
    tabs->setTabText(0, QStringLiteral("    전 체    "));
    tabs->addTab(TabPage(tabs), QStringLiteral("    본 사    "));
    QList<ComboItem> branches;
    if (!ReadBranchList(byStatus ? BranchOrder::ByStatus : BranchOrder::ByName, &branches))
        return;
    for (const ComboItem& branch : branches) {
        QWidget* page = TabPage(tabs);
        SetTag(page, QString::number(branch.data));
        tabs->addTab(page, QStringLiteral("    ") + branch.text + QStringLiteral("   "));
    }
}

// From index 2 on the page's Tag is the branch code: a page at index 3 tagged "12" gives branch
// 12. Index 0, -1 (no tab) and an index past the end, where widget() is null, give the default
// choice.
BranchChoice TabBranch(const QTabWidget* tabs, int index) {
    if (index == 1)
        return {BranchChoice::HeadOffice, 0};
    if (index >= 2 && tabs->widget(index))
        return {BranchChoice::Branch, GetTag(tabs->widget(index)).toInt()};
    return {};
}

void CenterLoading(QWidget* window, QLabel* loading) {
    loading->move((window->width() - loading->width()) / 2, (window->height() - loading->height()) / 2);
}

// show() alone would leave the painting to the event loop, which has to wait until the caller's
// reading returns; repaint() draws the mark at once.
void ShowLoading(QWidget* window, QLabel* loading) {
    CenterLoading(window, loading);
    loading->show();
    loading->raise();
    loading->repaint();
}

// F5 counts as used even when `search` declines to run, so it does not go on to the focused
// control. Shift is not looked at for F5.
bool ReportWindowKey(QWidget* window, const QEvent* e, const std::function<void()>& search,
                     const std::function<void(int)>& onButton) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(e);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (key->key() == Qt::Key_F5) {
        search();
        return true;
    }
    return ReportFrameKey(window, key, onButton);
}

// Needs the two header rows and the columns up to the rate to exist already, as GridLayout sets
// them up. Entries without a `top` write just the lower row, their upper cell being covered by the
// group's span.
void LayoutMeasureColumns(SpreadGrid* grid) {
    SpreadModel* s = grid->sheet();
    for (int i = 0; i <= MeasureCount; ++i) {
        const int c = FirstMeasureCol + i;
        const MeasureHead& h = kHeads[i];
        if (h.top && h.bottom) {
            // A group's caption over its columns: two, or fourteen over the other items.
            const int span = c == FirstMeasureCol + MOther ? MPaid16 - MOther + 1 : 2;
            s->addHeaderSpan(1, c, 1, span);
            s->setHeaderText(1, c, QString::fromUtf16(h.top));
        } else if (h.top) {
            s->addHeaderSpan(1, c, 2, 1);
            s->setHeaderText(1, c, QString::fromUtf16(h.top));
        }
        if (h.bottom)
            s->setHeaderText(2, c, QString::fromUtf16(h.bottom));
        grid->setColWidthChars(c, h.width);
        if (h.back || h.fore)
            SetCellColor(grid, c, -1, h.back, h.fore);
        if (c < RateCol)
            SetColNum(grid, c);
    }
    SetColAlign(grid, RateCol, Spread::AlignCenter);
}

// Has to run after LayoutMeasureColumns(), which writes the same header cells; the spans made
// there stay. Column 6 is passed over and keeps its caption.
void SetBilledHeaders(SpreadModel* sheet) {
    static const char16_t* billed[5] = {u"총 청구현황", u"일반 청구현황", u"중기 청구현황", u"장기 청구현황",
                                        u"보험대차 청구현황"};
    const int cols[5] = {4, 8, 10, 12, 14};
    for (int i = 0; i < 5; ++i)
        sheet->setHeaderText(1, cols[i], QString::fromUtf16(billed[i]));
}
