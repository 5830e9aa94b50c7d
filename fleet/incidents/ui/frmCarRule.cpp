/*
 * Fills a list screen with the traffic-violation notices and starts what can be done with them:
 * editing, deletion, two printouts and the SMS hand-off. The constructor builds the filter
 * controls and then loads the form; each search passes through listQuery, which turns the controls
 * into a filter for the store's statement. The counts have their own statement and ignore the
 * filters. Printing and the delete question read the active row through the RuleCol constants, so
 * the order of columns in initGrid has to agree with them. The three code combos start with a
 * heading alone and get their entries in activateFilters.
 */
#include "fleet/incidents/ui/frmCarRule.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/SmsHandOff.h"
#include "core/grid/SpreadModel.h"
#include "fleet/incidents/RuleOpeners.h"
#include "fleet/incidents/RuleStore.h"
#include "fleet/incidents/ui/dlgUpdateRule.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace {

const QString kModule = QStringLiteral("B0006");
// Codes of the buttons that screenButton answers, not their places: the bar shows 3, 4, 6, 7 and
// then 5. The same three names go into ownButtons.
enum { BtnLetter = 4, BtnContract = 6, BtnSms = 7 };

ListScreenSpec ruleSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = QStringLiteral("위반관리");
    s.search.fields = RuleSearchCaptions();
    s.buttons = {{0, QStringLiteral("등록(F2)")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")}, {BtnLetter, QStringLiteral("공문인쇄")},
                 {BtnContract, QStringLiteral("계 약 서")}, {BtnSms, QStringLiteral("문자발송")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    // This runs while the argument of the base constructor is being built, when no frmCarRule
    // exists yet, so tabCaptions has to be static.
    s.tabs.captions = frmCarRule::tabCaptions();
    s.summary.panels = 4;
    s.editTitle = QStringLiteral("위반내역 수정");
    s.deletion.title = QStringLiteral("위반내역 삭제");
    // Names the car number column for the deletion, the same column that deleteQuestion quotes.
    s.deletion.nameCol = RuleColCarNo;
    s.ownButtons = {BtnLetter, BtnContract, BtnSms};
    return s;
}

// The English locale is named so that the grouping does not follow the machine's settings: 1234567
// gives "1,234,567 건".
QString counted(qint64 n) {
    return QLocale(QLocale::English).toString(n) + QStringLiteral(" 건");
}

} // namespace

// The blanks are part of the captions and widen the tabs: seven in front of each, seven behind the
// first and six behind the others.
QStringList frmCarRule::tabCaptions() {
    const QString front(7, QLatin1Char(' '));
    return {front + QStringLiteral("전 체") + QString(7, QLatin1Char(' ')),
            front + QStringLiteral("접 수") + QString(6, QLatin1Char(' ')),
            front + QStringLiteral("처 리") + QString(6, QLatin1Char(' ')),
            front + QStringLiteral("미 결") + QString(6, QLatin1Char(' '))};
}

frmCarRule::frmCarRule(QWidget* parent) : ListScreen(ruleSpec(), parent) {
    setObjectName(QStringLiteral("frmCarRule"));
    QHBoxLayout* bar = filterBar();
    // Builds one code filter with its heading as the first entry. The heading carries kComboNone,
    // and listQuery takes index 0 as no restriction.
    auto combo = [&](const char* name, const QString& first) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumContentsLength(8);
        c->addItem(first, kComboNone);
        bar->insertWidget(bar->count() - 1, c);
        // Qt sends activated only for a choice made by the user, so filling the combo or setting
        // its index in code starts no search.
        connect(c, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
        return c;
    };
    m_cbRuleType = combo("CbRuleType", QStringLiteral(" -- 위반내용 --"));
    m_cbRuleProType = combo("CbRuleProType", QStringLiteral(" -- 처리방식 --"));
    m_cbAdmin = combo("CbAdmin", QStringLiteral(" - 처리자 -"));
    // Unlike the three combos above, a change here does not search by itself; the chosen date
    // takes effect with the next search.
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("위반일시"), QStringLiteral("납부기한"),
                        QStringLiteral("처리일시"), QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    m_cbDays->setCurrentIndex(1);
    bar->insertWidget(bar->count() - 1, m_cbDays);
    // 1 January to the last day of this month.
    const QDate today = OfficeToday();
    // On 10 February 2024 the period runs from 1 January to 29 February 2024; daysInMonth takes
    // care of the month's length and of leap years.
    const QDate from(today.year(), 1, 1);
    const QDate to(today.year(), today.month(), today.daysInMonth());
    AddPeriodPickers(this, bar, from, to, m_dtp);
    // Must follow the filter controls, since listQuery dereferences each combo and hands the
    // pickers on.
    Form_Load();
    // Shows zeros until the callback of summaryReads brings the real counts.
    setSummary(0, QStringLiteral("전체 : ") + counted(0));
    setSummary(1, QStringLiteral("접수 : ") + counted(0));
    setSummary(2, QStringLiteral("처리 : ") + counted(0));
    setSummary(3, QStringLiteral("미결 : ") + counted(0));
}

void frmCarRule::initGrid() {
    const ColorRef grey = RGB(243, 245, 246);
    // The first three columns have no caption and no width. Five date columns also name their
    // database column, the same five dates that the date combo offers; the deposit and payment
    // dates name none. A column put in or taken out here shifts all that follow, so the RuleCol
    // constants and the list statement have to change with it.
    setColumns({{QString(), 0, Spread::AlignLeft, 0, true},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QStringLiteral("상태"), 8, Spread::AlignCenter, grey},
                {QStringLiteral("위반일시"), 10, Spread::AlignCenter, RGB(255, 255, 214), false, QStringLiteral("R.RuleDt")},
                {QStringLiteral("시간"), 8, Spread::AlignCenter, RGB(228, 234, 244)},
                {QStringLiteral("위반내용"), 15},
                {QStringLiteral("발행번호"), 11, Spread::AlignCenter},
                {QStringLiteral("차량번호"), 10, Spread::AlignCenter, grey},
                {QStringLiteral("차량모델"), 14, Spread::AlignLeft, grey},
                {QStringLiteral("고객성명"), 10},
                {QStringLiteral("영업소명"), 11},
                {QStringLiteral("주민번호"), 11},
                {QStringLiteral("휴대번호"), 11},
                {QStringLiteral("주소"), 40},
                {QStringLiteral("발행기관"), 11},
                {QStringLiteral("전화번호"), 11},
                {QStringLiteral("팩스번호"), 11},
                {QStringLiteral("위반장소"), 40},
                {QStringLiteral("납부기한"), 9, Spread::AlignCenter, 0, false, QStringLiteral("R.RuleLimitDt")},
                {QStringLiteral("과태료(원금)"), 10, Spread::AlignRight, RGB(228, 234, 244)},
                {QStringLiteral("과태료(감경)"), 10, Spread::AlignRight, RGB(253, 241, 227)},
                {QStringLiteral("처리자"), 8, Spread::AlignCenter},
                {QStringLiteral("처리일시"), 10, Spread::AlignCenter, 0, false, QStringLiteral("R.RuleProDt")},
                {QStringLiteral("처리방식"), 15},
                {QStringLiteral("입금일시"), 10, Spread::AlignCenter},
                {QStringLiteral("입금금액"), 9, Spread::AlignRight},
                {QStringLiteral("입금자명"), 9, Spread::AlignCenter},
                {QStringLiteral("납부일시"), 10, Spread::AlignCenter},
                {QStringLiteral("납부금액"), 9, Spread::AlignRight},
                {QStringLiteral("납부방식"), 10},
                {QStringLiteral("비고사항"), 30},
                {QStringLiteral("등록자"), 9, Spread::AlignCenter},
                {QStringLiteral("등록일시"), 18, Spread::AlignLeft, 0, false, QStringLiteral("R.RegDt")},
                {QStringLiteral("수정자"), 9, Spread::AlignCenter},
                {QStringLiteral("수정일시"), 18, Spread::AlignLeft, 0, false, QStringLiteral("R.EditDt")}},
               18, 20);
    // The four amounts: the fine in full and reduced, the sum received and the sum paid.
    for (int col : {RuleColReqAmt, RuleColPreReqAmt, RuleColInAmt, RuleColPayAmt})
        SetColNum(grid(), col);
    // Columns 1 to 4 stay in place when the grid scrolls sideways; as the first three have no
    // width, the state is what remains visible.
    grid()->setColsFrozen(4);
}

// Takes no parameters, so the counts do not follow the period, the combos or the tabs.
QList<ListSideRead> frmCarRule::summaryReads() {
    return {{{RuleCountsSql(), {}}, [this](const DbRecordset& rs) {
                 const RuleCounts c = RuleCountsOf(rs);
                 setSummary(0, QStringLiteral("전체 : ") + counted(c.all));
                 setSummary(1, QStringLiteral("접수 : ") + counted(c.received));
                 setSummary(2, QStringLiteral("처리 : ") + counted(c.processed));
                 setSummary(3, QStringLiteral("미결 : ") + counted(c.pending));
             }}};
}

ListQuery frmCarRule::listQuery() const {
    RuleListFilter f;
    takeSearch(&f, m_cbDays, m_dtp);
    f.tab = currentTab();
    // Index 0 is the heading, and a combo with no entry has index -1; both leave the filter field
    // as RuleListFilter set it.
    if (m_cbRuleType->currentIndex() > 0)
        f.ruleType = m_cbRuleType->currentData();
    if (m_cbRuleProType->currentIndex() > 0)
        f.proType = m_cbRuleProType->currentData();
    if (m_cbAdmin->currentIndex() > 0)
        f.admin = m_cbAdmin->currentData();
    // Set from the session and not from a control, so the user cannot clear it in the bar.
    f.userAgentCd = gAgentCd;
    return RuleListQuery(f);
}

// Only received and pending notices get a colour; a processed one matches no rule and keeps the
// grid's own.
QList<SpreadRowRule> frmCarRule::rowRules() const {
    return {SpreadRowRule::textIs(RuleColState, RuleColState, QStringLiteral("접수"), 0, RGB(0, 0, 255)),
            SpreadRowRule::textIs(RuleColState, RuleColState, QStringLiteral("미결"), 0, RGB(255, 0, 0))};
}

void frmCarRule::openEditor(bool add, const QString& key) {
    // A fresh dialog for each opening, so that nothing of the last notice stays in it.
    dlgUpdateRule dlg(add, this);
    if (!add) {
        dlg.setCaptions(QStringLiteral("위반내역 수정"));
        // Sp_GetRule reports a failed load itself, so this leaves quietly and the half-filled
        // dialog is not shown. The key is not used for a new notice.
        if (!dlg.Sp_GetRule(key.toInt()))
            return;
    }
    runEditor(dlg);
}

// Quotes the car number and renter of the active row; the key passed in is ignored.
QString frmCarRule::deleteQuestion(const QString&) const {
    return QStringLiteral("삭제확인 : 위반내역에 대해서 삭제처리를 합니다.\r\n\r\n\r\n차량번호 : ") +
           activeCellText(RuleColCarNo) + QStringLiteral(", 고객성명 : ") + activeCellText(RuleColCustNm) +
           QStringLiteral("님에 대한 위반내역을 삭제처리 하시겠습니까.?");
}

WriteResult frmCarRule::deleteRecord(const QString& key) {
    return DeleteRule(key.toInt());
}

void frmCarRule::screenButton(int index) {
    // Both printouts need at least one listed row; the SMS hand-off does not ask for it.
    const bool hasRows = grid()->sheet()->maxRows() > 0;
    switch (index) {
    case BtnLetter: {
        if (!CanPrint(kModule) || !hasRows)
            return;
        // keyOrRefuse gets the title and text of the refusal along with it, so an empty key here
        // simply ends the case.
        const QString key =
            keyOrRefuse(QStringLiteral("공문 출력"), QStringLiteral("공문 출력 : 출력하실 대상을 선택하여 주십시오."), false);
        if (!key.isEmpty())
            RunRuleFineLetterPrint(key, this);
        break;
    }
    case BtnContract: {
        if (!CanPrint(kModule) || !hasRows)
            return;
        // The contract is found by the rental's number and not by the notice's key. A notice
        // without a rental has an empty cell here, and the message tells the user so.
        const QString orderId = activeCellText(RuleColOrder);
        if (orderId.isEmpty()) {
            MsgBox(QStringLiteral("계약서 출력 : 출력하실 대상을 선택하여 주십시오.\r\n\r\n※ 대여접수된 위반내역이 아닙니다. "
                                  "확인 하여 주십시오.!"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("계약서 출력"));
            return;
        }
        RunRuleContractPrint(orderId, this);
        break;
    }
    case BtnSms:
        // Works on the whole grid, with the columns for key, renter's name and mobile number.
        if (CanEtcService(kModule))
            MakeSMSFileFromGrid(grid(), SmsGridColumns{RuleColKey, RuleColCustNm, RuleColTelNo, 0});
        break;
    default:
        break;
    }
}

// The headings repeat those of the constructor. They have to stay the first entries, because
// listQuery treats index 0 as no filter.
void frmCarRule::activateFilters() {
    FillBasicCombo(m_cbRuleType, QStringLiteral("05"), QString(), QStringLiteral(" -- 위반내용 --"));
    FillBasicCombo(m_cbRuleProType, QStringLiteral("55"), QString(), QStringLiteral(" -- 처리방식 --"));
    FillAdminCombo(m_cbAdmin, QString(), QStringLiteral(" - 처리자 -"));
}
