/*
 * Supplies the shared list screen with what is particular to trading partners: captions and
 * buttons, filter boxes, columns, queries and status colours. The constructor passes the
 * specification to the base, adds the filter boxes to the bar and loads last. Each search gathers
 * the boxes, the current tab and the session's branch into one filter, from which the store builds
 * the query. A refused delete leaves its reasons in m_uses, and the refusal message is worded from
 * them.
 */
#include "money/partners/ui/frmCompany.h"

#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/SmsHandOff.h"
#include "money/partners/CompanyStore.h"
#include "money/partners/ui/dlgUpdateCompany.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

// Column numbers count from 1 in the order initGrid lists them, so a column inserted there shifts
// those behind it. Column 11 is the partner's own "휴대번호"; the contact person's, under the same
// caption, is column 22.
enum Col { ColCode = 1, ColStatus = 2, ColName = 4, ColMobile = 11 };

// Stands at index 0 of the branch box, the position listQuery reads as no branch chosen.
const QString kNoBranch = QStringLiteral(" ----  영업소 ----");

ListScreenSpec companySpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("K0000");
    s.title = QStringLiteral("거래처관리");
    s.search.fields = {QStringLiteral("거래처명"), QStringLiteral("사업자번호"),   QStringLiteral("대표자명"),
                       QStringLiteral("업태"),     QStringLiteral("업종"),         QStringLiteral("전화번호"),
                       QStringLiteral("주소"),     QStringLiteral("담당자명"),     QStringLiteral("은행명"),
                       QStringLiteral("계좌번호"), QStringLiteral("주민번호"),     QStringLiteral("예금주명"),
                       QStringLiteral("결제일"),   QStringLiteral("결제특이사항"), QStringLiteral("특이사항"),
                       QStringLiteral("비고사항")};
    // 7 is the number screenButton tests for; change both together.
    s.buttons = RecordListButtons({{7, QStringLiteral("문자발송")}});
    s.tabs.codeGroup = QStringLiteral("01");
    s.tabs.byName = true;
    s.tabs.allCaption = QStringLiteral("       전   체       ");
    s.tabs.codeLead = QStringLiteral("      ");
    s.tabs.codeTrail = QStringLiteral("     ");
    // The counts need the summary right; the list does not.
    s.summary.rightPanelsOnly = true;
    // One panel for each count summaryReads writes, at indexes 0 and 1.
    s.summary.panels = 2;
    s.editTitle = QStringLiteral("거래처 수정");
    s.deletion.title = QStringLiteral("거래처 삭제");
    s.deletion.nameCol = ColName;
    s.deletion.inUseTitle = QStringLiteral("삭제 불가!!!");
    s.deletion.inUseText =
        QStringLiteral("삭제하실수 없습니다.!!! 해당 거래처의 거래내역이 등록되어 있습니다.\r\n\r\n"
                       "거래내역에서 해당 거래처의 거래내역을 먼저 삭제를 하신후 진행하시길 바랍니다.!!!");
    return s;
}

QComboBox* combo(const QString& name, const QStringList& items, QWidget* parent) {
    return MakeFilterCombo(parent, name, items);
}

} // namespace

frmCompany::frmCompany(QWidget* parent) : ListScreen(companySpec(), parent) {
    setObjectName(QStringLiteral("frmCompany"));
    m_cbAgent = combo(QStringLiteral("CBAgent"), {kNoBranch}, this);
    m_cbAgent->setMinimumWidth(120);
    m_cbCompanyType =
        combo(QStringLiteral("CbCompanyType"),
              {QStringLiteral(" -- 상 태 --"), QStringLiteral("거래중"), QStringLiteral("거래중지")}, this);
    // The screen opens on "거래중". The index itself goes to the query as the status: 0 for the
    // caption, 1 for "거래중", 2 for "거래중지", so the order of the items matters.
    m_cbCompanyType->setCurrentIndex(1);
    m_period.days = combo(QStringLiteral("CbDays"),
                     {QStringLiteral("- 일시검색 -"), QStringLiteral("등록일시"), QStringLiteral("수정일시"),
                      QStringLiteral("개업일시"), QStringLiteral("페업일시")},
                     this);
    QHBoxLayout* bar = filterBar();
    // Inserting at count() - 1 puts each box just before the bar's last item. The count grows with
    // each insertion, so the boxes keep the order of this list: with three items in the bar they
    // go in at 2, 3 and 4.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbAgent, m_cbCompanyType, m_period.days})
        bar->insertWidget(bar->count() - 1, w);
    AddMonthPickers(this, bar, m_period.dtp);
    // activated fires on a choice by the user, not on setCurrentIndex, so preselecting or
    // refilling a box starts no search.
    for (QComboBox* c : {m_cbCompanyType, m_cbAgent})
        connect(c, &QComboBox::activated, this, &ListScreen::BtnSerch_Click);
    // Must stay last: the filter boxes have to exist before listQuery reads them. Called from this
    // constructor body rather than the base's, it also reaches the overrides of this class.
    Form_Load();
}

// The constructor gives the branch box its caption only. The same caption is passed again here, so
// that index 0 keeps meaning no branch.
void frmCompany::activateFilters() {
    FillAgentCombo(m_cbAgent, QString(), kNoBranch, false);
}

void frmCompany::initGrid() {
    const int C = Spread::AlignCenter;
    const int L = Spread::AlignLeft;
    setColumns({{QStringLiteral("번호"), 6, C},
                {QStringLiteral("상태"), 8, C, RGB(255, 255, 214)},
                {QStringLiteral("구분"), 10, L, RGB(228, 234, 244)},
                {QStringLiteral("거래처명"), 18},
                {QStringLiteral("사업자번호"), 11, C},
                {QStringLiteral("대표자명"), 10},
                {QStringLiteral("업태"), 10},
                {QStringLiteral("업종"), 10},
                {QStringLiteral("대표번호"), 11},
                {QStringLiteral("전화번호"), 11},
                {QStringLiteral("휴대번호"), 11},
                {QStringLiteral("팩스번호"), 11},
                {QStringLiteral("주소"), 40},
                {QStringLiteral("홈페이지"), 18},
                {QStringLiteral("이메일"), 18},
                {QStringLiteral("개업일시"), 9, C},
                {QStringLiteral("폐업일시"), 9, C},
                {QStringLiteral("담당자명"), 10},
                {QStringLiteral("직책"), 10},
                {QStringLiteral("부서"), 10},
                {QStringLiteral("전화번호"), 11, C},
                {QStringLiteral("휴대번호"), 11, C},
                {QStringLiteral("이메일"), 18},
                {QStringLiteral("은행명"), 10},
                {QStringLiteral("계좌번호"), 13},
                {QStringLiteral("주민번호"), 13},
                {QStringLiteral("예금주명"), 10},
                {QStringLiteral("결제일"), 10},
                {QStringLiteral("결제특이사항"), 15},
                {QStringLiteral("특이사항1"), 10},
                {QStringLiteral("특이사항2"), 10},
                {QStringLiteral("특이사항3"), 10},
                {QStringLiteral("거래등급"), 10, C, RGB(255, 255, 214)},
                {QStringLiteral("비고사항"), 40},
                {QStringLiteral("등록자"), 9, C},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정자"), 9, C},
                {QStringLiteral("수정일시"), 18}},
               18, 20);
}

// Pairs the totals statement with the function that takes its rows. When no totals can be taken
// from them, it returns early and both panels keep their present text.
QList<ListSideRead> frmCompany::summaryReads() {
    return {{CompanyTotalsStatement(), [this](const DbRecordset& rs) {
                 CompanyTotals totals;
                 if (!CompanyTotalsFrom(rs, &totals))
                     return;
                 setSummary(0, QStringLiteral("총 거래중  : ") + totals.active + QStringLiteral(" 업체"));
                 setSummary(1, QStringLiteral("총 거래중지: ") + totals.stopped + QStringLiteral(" 업체"));
             }}};
}

ListQuery frmCompany::listQuery() const {
    CompanyFilter f;
    takeSearch(&f, m_period.days, m_period.dtp);
    f.typeCode = currentTabCode();
    f.status = m_cbCompanyType->currentIndex();
    // The branch is set only for a real choice. Index 0, an empty code and kComboNone leave the
    // filter's own default; without the empty check, toInt would turn an empty code into branch 0.
    if (m_cbAgent->currentIndex() > 0) {
        const QString code = GetComboCode(m_cbAgent);
        if (!code.isEmpty() && code.toInt() != kComboNone)
            f.agentCd = code.toInt();
    }
    // The session's branch travels in its own field, whatever the box says, so a chosen branch
    // does not replace it.
    f.sessionAgentCd = gAgentCd;
    return CompanyListQuery(f);
}

// Both rules colour the status column. Red is the general one and blue the one for "거래중", so the
// general rule stands first.
QList<SpreadRowRule> frmCompany::rowRules() const {
    return {SpreadRowRule{ColStatus, {}, 0, RGB(255, 0, 0)},
            SpreadRowRule::textIs(ColStatus, ColStatus, QStringLiteral("거래중"), 0, RGB(0, 0, 255))};
}

void frmCompany::openEditor(bool add, const QString& key) {
    dlgUpdateCompany dlg(add, this);
    if (!add) {
        dlg.setCaptions(QStringLiteral("거래처 수정"));
        // A partner that could not be loaded ends here, before the editor is run.
        if (!dlg.Sp_GetCompany(key.toInt()))
            return;
    }
    runEditor(dlg);
}

WriteResult frmCompany::deleteRecord(const QString& key) {
    // Emptied first, so that a refusal cannot show the uses found for a partner tried earlier.
    m_uses = {};
    return DeleteCompany(key.toInt(), &m_uses);
}

// The key is not needed: the text comes from m_uses, so this is meaningful only after deleteRecord
// has run for the same partner.
void frmCompany::showInUse(const QString&) {
    MsgBox(CompanyInUseText(m_uses), MsgIcon::Critical, MsgButtons::Ok, spec().deletion.inUseTitle);
}

void frmCompany::screenButton(int index) {
    // The index is tested first, so the right is asked about only for the text message button.
    if (index == 7 && CanEtcService(spec().moduleCd))
        MakeSMSFileFromGrid(grid(), {ColCode, ColName, ColMobile, 0});
}
