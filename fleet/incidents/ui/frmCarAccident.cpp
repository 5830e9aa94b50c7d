/*
 * Fills a list screen with the accidents: a spec handed to the base constructor sets captions,
 * buttons and tabs, and the overrides supply columns, queries, colours, the editor and the
 * deletion. A search runs from the filter bar through listQuery to the store's statement, while
 * the four counts come from a statement of their own. The editor calls the list's search again
 * through a callback. The grid setup uses plain column numbers, so a column added or moved means
 * changing the header spans, the numeric columns and the AccCol constants together.
 */
#include "fleet/incidents/ui/frmCarAccident.h"

#include "core/text/Decimal.h"
#include "core/app/DialogRunner.h"
#include "core/app/SmsHandOff.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "fleet/incidents/AccidentReport.h"
#include "fleet/incidents/AccidentStore.h"
#include "fleet/incidents/ui/dlgUpdateAccident.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

const QString kModule = QStringLiteral("B0007");

// ownButtons lists the codes that screenButton answers, so a button of this screen has to be known
// in both places. twoHeaderRows goes with the second header row that initGrid sets up.
ListScreenSpec accidentSpec() {
    ListScreenSpec s;
    s.moduleCd = kModule;
    s.title = QStringLiteral("사고관리");
    s.search.fields = AccidentSearchFields();
    s.buttons = {{0, QStringLiteral("등록(F2)")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {7, QStringLiteral("문자발송")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")}, {4, QStringLiteral("보 고 서")},
                 {5, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("       전 체       "), QStringLiteral("       접 수      "),
                       QStringLiteral("       완 료      "), QStringLiteral("       보 류      ")};
    s.twoHeaderRows = true;
    s.summary.rightGates = true;
    s.summary.panels = 4;
    s.editTitle = QStringLiteral("사고내용 수정");
    s.deletion.title = QStringLiteral("사고내역 삭제");
    s.ownButtons = {4, 7};
    return s;
}

// The caption brings its own colon and blank; only the number and its unit are added here.
QString counted(const QString& caption, qint64 n) {
    return caption + GroupThousands(n) + QStringLiteral(" 건");
}

} // namespace

frmCarAccident::frmCarAccident(QWidget* parent) : ListScreen(accidentSpec(), parent) {
    setObjectName(QStringLiteral("frmCarAccident"));
    QHBoxLayout* bar = filterBar();
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("사고일시"), QStringLiteral("등록일시"),
                        QStringLiteral("수정일시")});
    m_cbDays->setCurrentIndex(1);
    // Goes in before the last item of the bar, so whatever closes the row stays at its end.
    bar->insertWidget(bar->count() - 1, m_cbDays);
    AddMonthPickers(this, bar, m_dtp);
    // Form_Load has to wait until the date combo and both pickers exist, because listQuery reads
    // them. A call from the base constructor would come before these members and would not reach
    // the overrides of this class.
    Form_Load();
    const QString start[4] = {QStringLiteral("전체 : "), QStringLiteral("접수 : "), QStringLiteral("완료 : "),
                              QStringLiteral("보류 : ")};
    // The panels start with their captions alone; the numbers come with the callback of
    // summaryReads.
    for (int i = 0; i < 4; ++i)
        setSummary(i, start[i]);
}

// Grid columns count from 1: 1 to 4 have no caption and no width, 5 to 8 are state, date, time and
// place, 9 to 24 our car, 25 to 40 the other car, 41 to 45 the description and who entered or
// changed it and when. The numbers below rest on this layout.
void frmCarAccident::initGrid() {
    const ColorRef state = RGB(255, 255, 214), when = RGB(228, 234, 244), ours = RGB(241, 243, 250),
                   theirs = RGB(252, 250, 243);
    const int C = Spread::AlignCenter, L = Spread::AlignLeft;
    QList<ListColumn> cols = {
        {QString(), 0, L, 0, true}, {QString(), 0, L, 0, true}, {QString(), 0, L, 0, true}, {QString(), 0, L, 0, true},
        {QStringLiteral("상태"), 6, C, state},
        {QStringLiteral("사고일시"), 10, C, when},
        {QStringLiteral("시간"), 8, C, when},
        {QStringLiteral("사고장소"), 20},
    };
    const char* side[16] = {"차량번호", "차량모델", "고객성명", "영업소명", "전화번호", "휴대번호", "인적피해", "피해정도",
                            "과실비율", "면책금액", "보험회사", "접수번호", "담당자", "전화번호", "팩스번호", "정비공업사"};
    const double width[16] = {10, 10, 10, 10, 10.5, 10.5, 10, 10, 8, 8, 10, 10, 10, 10, 10, 10};
    // Both cars take the same sixteen captions and widths and differ only in colour, so side and
    // width must stay equally long.
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 16; ++i)
            cols.append({QString::fromUtf8(side[i]), width[i], i == 0 ? C : L, s == 0 ? ours : theirs});
    }
    cols.append({QStringLiteral("사고내용"), 45});
    cols.append({QStringLiteral("등록자"), 9, C});
    cols.append({QStringLiteral("등록일시"), 18});
    cols.append({QStringLiteral("수정자"), 9, C});
    cols.append({QStringLiteral("수정일시"), 18});
    setColumns(cols, 16, 16);
    SpreadModel* s = grid()->sheet();
    s->setColHeaderRows(2);
    // One caption covers both header rows in these columns; 9 to 40 are left out because they need
    // the second row for themselves.
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 41, 42, 43, 44, 45})
        s->addHeaderSpan(1, c, 2, 1);
    s->addHeaderSpan(1, 9, 1, 16);
    s->addHeaderSpan(1, 25, 1, 16);
    // The list counts from 0 and the grid from 1, so column 9 takes cols[8], "차량번호". Row 1 above
    // is then free for the two group titles.
    for (int c = 9; c <= 40; ++c)
        s->setHeaderText(2, c, cols[c - 1].caption);
    s->setHeaderText(1, 9, QStringLiteral("당사 차량정보"));
    s->setHeaderText(1, 25, QStringLiteral("상대 차량정보"));
    // Fault ratio and excess amount are the ninth and tenth of each sixteen: 9 + 8 = 17 and 25 + 8
    // = 33, each with the column after it.
    for (int c : {17, 18, 33, 34})
        SetColNum(grid(), c);
    grid()->setColsFrozen(7);
}

QList<ListSideRead> frmCarAccident::summaryReads() {
    // One statement over the whole table, whatever the filters.
    return {{{AccidentCountsSql(), {}}, [this](const DbRecordset& rs) {
                 // The panels follow the order of the tabs and of the starting captions in the
                 // constructor.
                 const AccidentCounts n = AccidentCountsOf(rs);
                 setSummary(0, counted(QStringLiteral("전체 : "), n.all));
                 setSummary(1, counted(QStringLiteral("접수 : "), n.received));
                 setSummary(2, counted(QStringLiteral("완료 : "), n.done));
                 setSummary(3, counted(QStringLiteral("보류 : "), n.held));
             }}};
}

ListQuery frmCarAccident::listQuery() const {
    AccidentFilter f;
    takeSearch(&f, m_cbDays, m_dtp);
    f.tab = currentTab();
    // Goes along with every search, whatever the user picked in the bar.
    f.userAgentCd = gAgentCd;
    return AccidentListQuery(f);
}

// The rules test the shown word and colour the same column, so the words here must equal those
// that the list statement delivers.
QList<SpreadRowRule> frmCarAccident::rowRules() const {
    return {SpreadRowRule::textIs(AccColStatus, AccColStatus, QStringLiteral("접수"), 0, RGB(0, 0, 255)),
            SpreadRowRule::textIs(AccColStatus, AccColStatus, QStringLiteral("완료"), 0, RGB(0, 0, 0)),
            SpreadRowRule::textIs(AccColStatus, AccColStatus, QStringLiteral("보류"), 0, RGB(255, 0, 0))};
}

void frmCarAccident::openEditor(bool add, const QString& key) {
    // A fresh editor for each opening; its save refreshes this list.
    dlgUpdateAccident dlg(add, this);
    dlg.pFrm.clear();
    // The QPointer becomes null when the list is destroyed, so a refresh that arrives after that
    // does nothing.
    dlg.setListRefresh([list = QPointer<frmCarAccident>(this)] {
        if (list)
            list->BtnSerch_Click();
    });
    if (!add) {
        dlg.setCaptions(QStringLiteral("사고내용 수정"));
        // Loading comes before showing: when it fails, the editor never opens. For a new accident
        // the key is not read at all.
        if (!dlg.Sp_GetCarAcc(key.toInt()))
            return;
    }
    RunDialog(dlg);
}

WriteResult frmCarAccident::deleteRecord(const QString& key) {
    return DeleteAccident(key.toInt());
}

// Date and place come from the active row and not from the key passed in, so the question fits
// only while the record to delete is the active row.
QString frmCarAccident::deleteQuestion(const QString&) const {
    return QStringLiteral("삭제확인 : 사고내용에 대해서 삭제처리를 합니다.\r\n\r\n\r\n사고일시 : ") +
           activeCellText(AccColDay) + QStringLiteral(", 사고장소 : ") + activeCellText(AccColArea) +
           QStringLiteral("에 발생한 사고내역을 삭제처리 하시겠습니까.?");
}

void frmCarAccident::screenButton(int index) {
    if (index == 4) {
        // A missing right or an empty list ends without a message from here; only a missing
        // selection is told to the user.
        if (!CanPrint(kModule) || grid()->sheet()->maxRows() <= 0)
            return;
        const QString key = selectedKey();
        if (key.isEmpty()) {
            MsgBox(QStringLiteral("보고서 출력 : 출력하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("보고서 출력"));
            return;
        }
        PrintAccidentReport(key, this);
    } else if (index == 7) {
        // Takes the whole grid, so unlike the report it needs no selected row.
        if (CanEtcService(kModule))
            MakeSMSFileFromGrid(grid(), {AccColCustCd, AccColCustNm, AccColHTelNo, 0});
    }
}
