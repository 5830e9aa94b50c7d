/*
 * Lists the fleet's repairs, narrowed by kind tab, branch, search text, date and one picked garage
 * or customer. listQuery gathers these choices, and tailRead builds its sums from the query handed
 * to it, for the totals row and the two panels alike. The pick lives in m_code as a pair: the text
 * is the search term for the picker, the tag is the code that the query reads. The two small
 * buttons, the kind combo and the Enter key all work on that pair.
 */
#include "fleet/upkeep/ui/frmCarRepair3.h"

#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/upkeep/RepairPicker.h"
#include "fleet/upkeep/ui/dlgUpdateRepair3.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

ListScreenSpec repairSpec() {
    ListScreenSpec s = UpkeepListSpec(QStringLiteral("B0004"), QStringLiteral("차량 정비내역"),
                                      {QStringLiteral("차량번호"), QStringLiteral("정비내용"), QStringLiteral("메모사항")},
                                      QStringLiteral("정비내역 수정"), QStringLiteral("정비내역 삭제"), RepColCarNo,
                                      QStringLiteral("의 차량에 대한 정비내역을 삭제하시겠습니까.?"));
    // The order of the tabs is the kind: listQuery takes the tab index less one, so a tab moved or
    // inserted here shifts what each caption filters by.
    s.tabs.captions = {QStringLiteral("     전 체     "), QStringLiteral("    일반정비    "),
                       QStringLiteral("    사고수리    "), QStringLiteral("    보험수리    ")};
    s.deletion.doneText = QStringLiteral("삭제완료 : 정상적으로 정비내역을 삭제 되었습니다.");
    return s;
}

} // namespace

frmCarRepair3::frmCarRepair3(QWidget* parent)
    : UpkeepList(repairSpec(), RepColCar, QStringLiteral("Repair3"), parent) {
    setObjectName(QStringLiteral("frmCarRepair3"));
    // The seven sums have a read of their own (tailRead).
    setCostTail({0, RepColCount, 6, RepColCarNo, QStringLiteral("정비내역")});
    QHBoxLayout* bar = filterBar();
    // Inserts before the last item of the bar, so successive calls stand in call order.
    auto insert = [bar](QWidget* w) { bar->insertWidget(bar->count() - 1, w); };
    m_cbType = addFilterCombo(QStringLiteral("CbType"), 0);
    m_cbType->addItems({QStringLiteral("공업사"), QStringLiteral("고객찾기")});
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("txtCodeSerch"));
    m_code->setMinimumWidth(120);
    insert(m_code);
    const QString pickNames[2] = {QStringLiteral("…"), QStringLiteral("×")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(pickNames[i], this);
        b->setObjectName(QStringLiteral("BtnSelect_%1").arg(i));
        b->setFixedWidth(26);
        b->setAutoDefault(false);
        b->setToolTip(i == 0 ? QStringLiteral("공업사 / 고객 찾기") : QStringLiteral("지우기"));
        insert(b);
        connect(b, &QPushButton::clicked, this, [this, i] { BtnSelect_Click(i); });
    }
    addPeriodFilters({QStringLiteral("- 일시검색 -"), QStringLiteral("정비일시"), QStringLiteral("등록일시"),
                      QStringLiteral("수정일시")},
                     1);
    // Connected only after the entries are in: the first entry added to an empty combo moves its
    // index from -1 to 0, and a handler connected before that would run while m_code is still
    // null.
    connect(m_cbType, &QComboBox::currentIndexChanged, this, [this] { CbType_Click(); });
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides. The filter widgets must exist by now, since listQuery uses them without a
    // null check.
    Form_Load();
    showNoRecords();
}

void frmCarRepair3::initGrid() {
    const ColorRef blue = RGB(241, 243, 250), yellow = RGB(255, 255, 214);
    // The amounts and the odometer form one run of columns with the customer's name in the middle;
    // that one is text and is left out of the number format.
    QList<int> numbers;
    for (int col = RepColAmt1; col <= RepColKm; ++col) {
        if (col != RepColCustNm)
            numbers << col;
    }
    setUpkeepColumns(20, true,
                     {{QStringLiteral("구분"), 9, Spread::AlignCenter, yellow},
                      {QStringLiteral("정비기간"), 18, Spread::AlignCenter, RGB(228, 234, 244)},
                      {QStringLiteral("정비내용"), 25},
                      {QStringLiteral("공업사"), 10},
                      {QStringLiteral("전화번호"), 11},
                      {QStringLiteral("부품가"), 8, Spread::AlignRight},
                      {QStringLiteral("공임료"), 8, Spread::AlignRight},
                      {QStringLiteral("세액"), 8, Spread::AlignRight},
                      {QStringLiteral("총비용"), 9, Spread::AlignRight, blue},
                      {QStringLiteral("고객성명"), 10, Spread::AlignLeft, yellow},
                      {QStringLiteral("수리비"), 8, Spread::AlignRight},
                      {QStringLiteral("운휴보상금"), 8, Spread::AlignRight},
                      {QStringLiteral("총합계"), 9, Spread::AlignRight, blue},
                      {QStringLiteral("주행거리"), 8, Spread::AlignRight},
                      {QStringLiteral("메모사항"), 40}},
                     numbers);
}

ListQuery frmCarRepair3::listQuery() const {
    RepairListFilter f;
    takeSearch(&f, daysBox(), periodBoxes());
    // Tab 0 gives -1, no single kind; tab 2 (사고수리) gives 1.
    f.kind = currentTab() - 1;
    f.branch = chosenBranch();
    f.userAgentCd = gAgentCd;
    f.codeType = m_cbType->currentIndex();
    // Taken from the tag, not from the visible text; codeType says whether it is a garage's code
    // (0) or a customer's (1).
    f.code = GetTag(m_code);
    return RepairListQuery(f);
}

ListTailRead frmCarRepair3::tailRead(const ListQuery& q) {
    return {RepairSumSql(q), [this](const DbRecordset& rs) {
                // One statement gives the totals row and the panels' count and total cost.
                const RepairTotals totals = RepairTotalsOf(rs);
                showCostPanels(totals.count, totals.sums[3]);
                QVariantList values = tailValues();
                // kRepairSumCols counts columns from 1 and values from 0, so the sum for column 10
                // goes to values[9].
                for (int i = 0; i < 7; ++i)
                    values[kRepairSumCols[i] - 1] = totals.sums[i];
                return ListTailRow{values, costTail().spanTo};
            }};
}

void frmCarRepair3::openEditor(bool add, const QString& key) {
    if (add)
        return; // repairs are added from the vehicle record
    editInDialog<dlgUpdateRepair3>(QStringLiteral("정비내역 수정"), key, &dlgUpdateRepair3::Sp_GetCarRepair3);
}

WriteResult frmCarRepair3::deleteRecord(const QString& key) {
    return DeleteRepair(key.toInt());
}

void frmCarRepair3::BtnSelect_Click(int index) {
    if (gBusy)
        return;
    // Text and tag go together: a tag left behind would keep filtering under an empty box.
    if (index == 1) {
        m_code->clear();
        SetTag(m_code, QString());
        return;
    }
    OpenRepairPicker(m_cbType->currentIndex() == 1 ? QStringLiteral("CarRp3_CustSerch")
                                                   : QStringLiteral("CarRp3_FacSerch"),
                     this, m_code->text().trimmed(), this);
    // The list waits for the user's search.
    if (QWidget* serch = findChild<QWidget*>(QStringLiteral("BtnSerch"))) {
        serch->setFocus();
        // The zero timer sets the focus again once control is back in the event loop, in case
        // something has moved it meanwhile. The button is the timer's context, so the call is
        // dropped if the button is gone by then.
        QTimer::singleShot(0, serch, [serch] { serch->setFocus(); });
    }
}

// Runs on a change of index only, so choosing the shown kind again keeps the pick.
void frmCarRepair3::CbType_Click() {
    // A garage's code never filters the customers (nor the reverse): the pick goes with the kind.
    m_code->clear();
    SetTag(m_code, QString());
}

bool frmCarRepair3::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_code && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Returning true ends the key press here, so the line edit does not handle Enter as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BtnSelect_Click(0);
            return true;
        }
    }
    return UpkeepList::eventFilter(watched, e);
}
