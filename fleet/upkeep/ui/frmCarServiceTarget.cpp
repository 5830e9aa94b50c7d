/*
 * Lists the inspections that fall due between two dates. On the first tab the user sets the dates;
 * on the second they are locked to the span that UpkeepAroundMonth gives for the office's today.
 * The constructor puts the window into the second tab's state by hand, tabChanged keeps it in step
 * afterwards, and listQuery takes the period from the two date fields whichever tab is shown.
 */
#include "fleet/upkeep/ui/frmCarServiceTarget.h"

#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"

#include <QComboBox>
#include <QDateEdit>

namespace {

ListScreenSpec targetSpec() {
    ListScreenSpec s = UpkeepListSpec(QStringLiteral("B0004"), QStringLiteral("차량 검사대상"),
                                      {QStringLiteral("차량번호"), QStringLiteral("메모사항")},
                                      QStringLiteral("정기점검 수정"), QStringLiteral("점검내역 삭제"), DueColKind,
                                      QStringLiteral("검사에 점검내역을 삭제하시겠습니까.?"));
    s.tabs.captions = {QStringLiteral("    기간검색    "), QStringLiteral("    당월기준(전월~익월)    ")};
    // Index 1 is the tab with the locked span; the dates and the disabled CbDays set in the
    // constructor have to match it.
    s.tabs.start = 1;
    s.summary.rightGates = false;
    s.summary.rightPanelsOnly = false;
    return s;
}

} // namespace

frmCarServiceTarget::frmCarServiceTarget(QWidget* parent) : UpkeepList(targetSpec(), DueColCar, QStringLiteral("Change1"), parent) {
    setObjectName(QStringLiteral("frmCarServiceTarget"));
    m_cbType = addFilterCombo(QStringLiteral("CbType"));
    m_cbType->addItems({QStringLiteral(" -- 검사항목 --"), QStringLiteral("연장검사"), QStringLiteral("정기검사"),
                        QStringLiteral("정밀검사"), QStringLiteral("정기점검"), QStringLiteral("기타검사")});
    addBranchFilter();
    m_cbDays = addFilterCombo(QStringLiteral("CbDays"));
    // The only entry: listQuery does not read this box, which just names the date that the period
    // applies to.
    m_cbDays->addItem(QStringLiteral("검사만료일"));
    // The load selects the second tab without its handler: the picker stays enabled until the
    // first tab change.
    m_cbDays->setEnabled(false);
    const auto [from, to] = UpkeepAroundMonth(OfficeToday());
    addPeriodFilter(from, to, m_dtp);
    // activated fires on a user's choice only, so an index changed by code starts no search.
    connect(m_cbType, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    Form_Load();
    doubleClickOpensCar();
    setSummary(0, QStringLiteral("자동차 검사대상은 검사유효기간 만료일 기준으로 검색이 됩니다."));
    setSummary(1, QStringLiteral("검사 유효기간은 만료일을 기준으로 앞,뒤 1개월 기간으로 표기가 됩니다."));
}

void frmCarServiceTarget::initGrid() {
    setUpkeepColumns(20, true,
                     {{QStringLiteral("검사항목"), 12, Spread::AlignCenter, RGB(252, 250, 243)},
                      {QStringLiteral("검사주기"), 10, Spread::AlignCenter, RGB(255, 255, 214)},
                      {QStringLiteral("검사유효기간"), 20, Spread::AlignCenter},
                      {QStringLiteral("남은일수"), 8, Spread::AlignCenter},
                      {QStringLiteral("검사비용"), 10, Spread::AlignRight, RGB(232, 236, 243)},
                      {QStringLiteral("검사결과"), 40}},
                     {DueColAmount});
}

ListQuery frmCarServiceTarget::listQuery() const {
    InspectionDueFilter f;
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    f.text = searchText();
    f.field = searchField();
    // The heading entry at index 0 gives -1, 정기검사 at index 2 gives 1.
    f.kind = m_cbType->currentIndex() - 1;
    f.branch = chosenBranch();
    f.userAgentCd = gAgentCd;
    return InspectionDueQuery(f);
}

WriteResult frmCarServiceTarget::deleteRecord(const QString& key) {
    return DeleteInspection(key.toInt());
}

void frmCarServiceTarget::tabChanged(int tab) {
    const bool byPeriod = tab == 0;
    m_cbDays->setEnabled(byPeriod);
    for (QDateEdit* d : m_dtp)
        d->setEnabled(byPeriod);
    // The first tab keeps the dates that it finds. Here the office date is read anew, so a window
    // left open past the end of a month moves on at the next switch to this tab.
    if (!byPeriod) {
        const auto [from, to] = UpkeepAroundMonth(OfficeToday());
        m_dtp[0]->setDate(from);
        m_dtp[1]->setDate(to);
    }
}
