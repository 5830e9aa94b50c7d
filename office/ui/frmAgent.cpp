/*
 * Builds the branch list on top of ListScreen, with totals read beside the list and a period
 * filter. The delete path is the involved part: deleteRecord asks FindBranchUse what still names
 * the branch, keeps the answer in m_holder and returns InUse, and showInUse builds its message
 * from that field. Two small helpers choose the Korean particles for that message from the last
 * syllable of a word. The constructor makes the filter boxes first and calls Form_Load last.
 */
#include "office/ui/frmAgent.h"

#include "core/settings/BranchUses.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "office/BranchStore.h"
#include "office/ui/dlgUpdateAgent.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Counted from 1 in initGrid's order; ColAgStatus is the zero-width column at the end that
// rowRules tests.
enum Col { ColCode = 1, ColStatus = 2, ColName = 3, ColMobile = 6, ColAgStatus = 13 };

ListScreenSpec agentSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("C0000");
    s.title = QStringLiteral("영업소관리");
    s.search.fields = {QStringLiteral("영업소명"), QStringLiteral("영업소장"), QStringLiteral("전화번호"),
                       QStringLiteral("주소"), QStringLiteral("비고사항")};
    s.buttons = RecordListButtons({{6, QStringLiteral("문자발송")}});
    s.tabs.captions = {QStringLiteral("       전 체       "), QStringLiteral("       거래중       "),
                       QStringLiteral("       거래중지       ")};
    // Tabs count from 0, so the screen opens on "거래중" rather than on the whole list.
    s.tabs.start = 1;
    s.editTitle = QStringLiteral("영업소 수정");
    s.deletion.title = QStringLiteral("영업소 삭제");
    s.deletion.nameCol = ColName;
    return s;
}

// The final consonant of a word's last Hangul syllable, 0 for none: picks the particle after it.
int finalConsonant(const QString& word) {
    const char16_t last = word.isEmpty() ? 0 : word.back().unicode();
    // Hangul syllables run from U+AC00 in blocks of 28, one place per final consonant. "점" is
    // U+C810: 0xC810 - 0xAC00 is 7184, and 7184 % 28 leaves 16. "사" leaves 0. A word that ends in
    // a digit, a Latin letter or a bracket also gives 0.
    return last >= 0xAC00 && last <= 0xD7A3 ? (last - 0xAC00) % 28 : 0;
}

// "강남점으로", "본사로", "서울로" (ㄹ takes "로").
QString withRo(const QString& word) {
    // 8 is the final ㄹ: "울" gives 6840 % 28 = 8 and so takes "로", like a word with no final
    // consonant.
    const int f = finalConsonant(word);
    return word + (f != 0 && f != 8 ? QStringLiteral("으로") : QStringLiteral("로"));
}

// "직원이", "차량이", "렌트카가".
QString withI(const QString& word) {
    return word + (finalConsonant(word) != 0 ? QStringLiteral("이") : QStringLiteral("가"));
}

} // namespace

frmAgent::frmAgent(QWidget* parent) : ListScreen(agentSpec(), parent) {
    setObjectName(QStringLiteral("frmAgent"));
    m_period.days = new QComboBox(this);
    m_period.days->setObjectName(QStringLiteral("CbDays"));
    m_period.days->addItems(
        {QStringLiteral("- 일시검색 -"), QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    QHBoxLayout* bar = filterBar();
    bar->insertWidget(bar->count() - 1, m_period.days);
    AddMonthPickers(this, bar, m_period.dtp);
    Form_Load();
}

void frmAgent::initGrid() {
    setColumns({{QStringLiteral("번호"), 8, Spread::AlignCenter, 0, false, QStringLiteral("AgentCd")},
                {QStringLiteral("상태"), 8, Spread::AlignCenter, RGB(255, 255, 214)},
                {QStringLiteral("영업소명"), 15, Spread::AlignLeft, RGB(228, 234, 244), false, QStringLiteral("AgentNm")},
                {QStringLiteral("영업소장"), 10, Spread::AlignCenter},
                {QStringLiteral("전화번호"), 11},
                {QStringLiteral("휴대전화"), 11},
                {QStringLiteral("팩스번호"), 11},
                {QStringLiteral("직통번호"), 11},
                {QStringLiteral("주소"), 40},
                {QStringLiteral("비고사항"), 40},
                {QStringLiteral("등록일시"), 18},
                {QStringLiteral("수정일시"), 18},
                {QString(), 0, Spread::AlignLeft, 0, true}},
               18, 20);
}

QList<ListSideRead> frmAgent::summaryReads() {
    return {{BranchTotalsStatement(), [this](const DbRecordset& rs) {
                 BranchTotals totals;
                 // When the totals can't be taken from the recordset, both summary lines keep the
                 // text they had.
                 if (!BranchTotalsFrom(rs, &totals))
                     return;
                 setSummary(0, QStringLiteral("총 거 래 중 : ") + totals.active + QStringLiteral(" 지점"));
                 setSummary(1, QStringLiteral("총 거래중지 : ") + totals.stopped + QStringLiteral(" 지점"));
             }}};
}

ListQuery frmAgent::listQuery() const {
    BranchFilter f;
    takeSearch(&f, m_period.days, m_period.dtp);
    f.tab = currentTab();
    f.agentCd = gAgentCd;
    return BranchListQuery(f);
}

QList<SpreadRowRule> frmAgent::rowRules() const {
    return {SpreadRowRule{ColStatus, {}, RGB(253, 241, 227), RGB(0, 0, 255)},
            SpreadRowRule::textIs(ColStatus, ColAgStatus, QStringLiteral("1"), 0, RGB(255, 0, 0))};
}

void frmAgent::openEditor(bool add, const QString& key) {
    dlgUpdateAgent dlg(add, this);
    if (!add) {
        dlg.setCaptions(QStringLiteral("영업소 수정"));
        if (!dlg.Sp_GetAgent(key.toInt()))
            return;
    }
    runEditor(dlg);
}

// Relies on m_holder as deleteRecord left it; the key isn't used. With "강남점" selected and "차량" as
// the holder, the message says "강남점으로 등록된 차량이 있습니다."
void frmAgent::showInUse(const QString&) {
    MsgBox(QStringLiteral("영업소 삭제 : ") + withRo(selectedName()) + QStringLiteral(" 등록된 ") + withI(m_holder) +
               QStringLiteral(" 있습니다. 삭제 하실수 없습니다.\r\n\r\n") +
               QStringLiteral("영업을 멈춘 영업소는 '거래중지'로 수정하시길 바랍니다."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("삭제불가!"));
}

WriteResult frmAgent::deleteRecord(const QString& key) {
    const int agentCd = key.toInt();
    if (!FindBranchUse(agentCd, &m_holder))
        return WriteResult::Failed; // reported
    if (!m_holder.isEmpty())
        return WriteResult::InUse;
    // The delete itself refuses a branch that a row came to name since the look above.
    const WriteResult result = DeleteBranch(agentCd);
    // Gone can mean that the row no longer exists or that the delete refused it. A second look
    // tells them apart: a holder found now turns the result into InUse; with none found, or when
    // the look fails, Gone stands.
    if (result == WriteResult::Gone && FindBranchUse(agentCd, &m_holder) && !m_holder.isEmpty())
        return WriteResult::InUse;
    return result;
}

void frmAgent::screenButton(int index) {
    // Number 6 is the SMS button here, as agentSpec lists it.
    if (index == 6 && CanEtcService(spec().moduleCd))
        MakeSMSFileFromGrid(grid(), {ColCode, ColName, ColMobile, 0});
}
