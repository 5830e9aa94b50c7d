/*
 * Runs the list of issued transaction statements on two tabs: one row per statement, or one row
 * per billed line. The current tab decides the columns, whether the rent kind box is usable and
 * what the query filters by, so a tab change rebuilds the grid. Issuing and changing go through
 * the statement editor, while printing and deleting work directly on the selected row's key. Both
 * the list query and the monthly summary carry the session's branch.
 */
#include "money/partners/ui/frmRentPrint.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "money/partners/RentPrintRules.h"
#include "money/partners/RentPrintStore.h"
#include "money/partners/ui/dlgUpdateRentPrint.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/ListFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Ties the button's entry in the specification to the test in screenButton.
enum Btn { BtnStatement = 4 };

ListScreenSpec rentPrintSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("K0003");
    s.title = QStringLiteral("거래명세서");
    s.search.fields = {QStringLiteral("고객성명"), QStringLiteral("차량번호"),   QStringLiteral("전화번호"),
                       QStringLiteral("발행번호"), QStringLiteral("계산서번호"), QStringLiteral("비고사항")};
    // The entries numbered -1 have no caption and stand between the groups of buttons.
    s.buttons = {{0, QStringLiteral("발행(F2)")},
                 {1, QStringLiteral("수정(F3)")},
                 {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},
                 {BtnStatement, QStringLiteral("명 세 서")},
                 {-1, {}},
                 {5, QStringLiteral("닫기(E)")}};
    // The order gives the tab numbers used throughout: 0 is the statement list, 1 the list of
    // lines.
    s.tabs.captions = {QStringLiteral("       거래명세서      "), QStringLiteral("       거래내역서       ")};
    s.summary.panels = 4;
    s.editTitle = QStringLiteral("거래명세서 수정");
    s.deletion.title = QStringLiteral("거래명세서 삭제");
    s.deletion.doneText = QStringLiteral("삭제완료 : 정상적으로 거래명세서가 삭제 되었습니다.");
    s.ownButtons = {BtnStatement};
    return s;
}

// The rent kinds of the lines tab: caption and the code the lines keep (999: every kind).
const std::pair<const char16_t*, int> kOrderTypes[] = {
    {u"  - 대여구분 -", 999}, {u"임시", 4}, {u"일반", 0}, {u"중기", 2}, {u"장기", 3}, {u"보험", 1}};

const ColorRef kDateBack = RGB(252, 250, 243);
const ColorRef kNameBack = RGB(255, 255, 214);
const ColorRef kTotalBack = RGB(228, 234, 244);

} // namespace

frmRentPrint::frmRentPrint(QWidget* parent) : ListScreen(rentPrintSpec(), parent) {
    setObjectName(QStringLiteral("frmRentPrint"));
    QHBoxLayout* bar = filterBar();
    m_period.days = new QComboBox(this);
    m_period.days->setObjectName(QStringLiteral("CbDays"));
    m_period.days->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("발행일시"), QStringLiteral("등록일시"),
                        QStringLiteral("수정일시")});
    // The screen opens filtering by "발행일시", the issue date, over the period set below.
    m_period.days->setCurrentIndex(1);
    bar->insertWidget(bar->count() - 1, m_period.days);
    const QDate today = OfficeToday();
    // The period runs from the first day of last month to the last day of this one. On 15 March
    // 2024, first is 1 March, so the pickers get 1 February and 31 March; stepping a month ahead
    // and a day back spares any reckoning of month lengths.
    const QDate first(today.year(), today.month(), 1);
    AddPeriodPickers(this, bar, first.addMonths(-1), first.addMonths(1).addDays(-1), m_period.dtp, QStringLiteral("Label1"));
    m_cbOrderType = new QComboBox(this);
    m_cbOrderType->setObjectName(QStringLiteral("CbOrderType"));
    // Each item carries its code as data because the codes do not follow the positions: "임시" is at
    // index 1 with code 4, "일반" at index 2 with code 0.
    for (const auto& [text, code] : kOrderTypes)
        m_cbOrderType->addItem(QString::fromUtf16(text), code);
    m_cbOrderType->setCurrentIndex(0);
    // Off until initGrid finds the lines tab in front; statements as a whole are not filtered by
    // rent kind.
    m_cbOrderType->setEnabled(false);
    bar->insertWidget(bar->count() - 1, m_cbOrderType);
    connect(m_cbOrderType, &QComboBox::activated, this, [this] { BtnSerch_Click(); });
    // Comes after the boxes are made, since initGrid and listQuery use m_cbOrderType and m_period
    // without checking them.
    Form_Load();
}

void frmRentPrint::initGrid() {
    // A tab number below zero counts as the statement list, here and in listQuery.
    const int tab = qMax(0, currentTab());
    m_cbOrderType->setEnabled(tab == 1);
    const int c = Spread::AlignCenter;
    const int l = Spread::AlignLeft;
    QList<int> numbers;
    if (tab == 0) {
        setColumns({{QStringLiteral("번호"), 8, c, 0, true},
                    {QStringLiteral("발행일시"), 10, c, kDateBack},
                    {QStringLiteral("발행번호"), 13, l},
                    {QStringLiteral("계산서번호"), 13, l},
                    {QStringLiteral("고객성명"), 15, l, kNameBack},
                    {QStringLiteral("전화번호"), 11, l},
                    {QStringLiteral("휴대전화"), 11, l},
                    {QStringLiteral("총건수"), 10, Spread::AlignRight},
                    {QStringLiteral("공급가액"), 10, Spread::AlignRight},
                    {QStringLiteral("부가세"), 10, Spread::AlignRight},
                    {QStringLiteral("총합계"), 10, Spread::AlignRight, kTotalBack},
                    {QStringLiteral("비고사항"), 40, l},
                    {QStringLiteral("등록자"), 9, c},
                    {QStringLiteral("등록일시"), 18, l},
                    {QStringLiteral("수정자"), 9, c},
                    {QStringLiteral("수정일시"), 18, l}},
                   18, 20);
        // Counted from 1: the number of items, supply value, VAT and total.
        numbers = {8, 9, 10, 11};
    } else {
        // The second column has no caption and width 0, yet it counts. The issue date is therefore
        // column 3 here and 2 on the other tab, which deleteQuestion allows for, and the five
        // amounts are 12 to 16.
        setColumns({{QStringLiteral("번호"), 3, c, 0, true},
                    {QString(), 0, l, 0, true},
                    {QStringLiteral("발행일시"), 10, c, kDateBack},
                    {QStringLiteral("발행번호"), 11, c, 0, true},
                    {QStringLiteral("차량번호"), 10, c},
                    {QStringLiteral("차량모델"), 20, l, kTotalBack},
                    {QStringLiteral("고객성명"), 20, l, kNameBack},
                    {QStringLiteral("전화번호"), 11, l},
                    {QStringLiteral("휴대전화"), 11, l},
                    {QStringLiteral("대여구분"), 10, c, kDateBack},
                    {QStringLiteral("대여기간"), 18, c},
                    {QStringLiteral("대여요금"), 9, Spread::AlignRight},
                    {QStringLiteral("부대비용"), 9, Spread::AlignRight},
                    {QStringLiteral("공급가액"), 9, Spread::AlignRight},
                    {QStringLiteral("부가세"), 9, Spread::AlignRight},
                    {QStringLiteral("총청구액"), 10, Spread::AlignRight, kTotalBack},
                    {QStringLiteral("비고사항"), 30, l}},
                   18, 20);
        numbers = {12, 13, 14, 15, 16};
        // The amounts lie right of a counter's screen: the horizontal bar stays where it is needed.
        grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    for (int col : numbers)
        SetColNum(grid(), col);
    // On the lines tab the second frozen column is the one of width 0, so only "번호" visibly stays
    // in place.
    grid()->setColsFrozen(2);
}

ListQuery frmRentPrint::listQuery() const {
    RentPrintFilter f;
    f.tab = qMax(0, currentTab());
    f.field = searchField();
    f.text = searchText();
    f.days = m_period.days->currentIndex();
    f.from = m_period.dtp[0]->date();
    f.to = m_period.dtp[1]->date();
    // The kind is sent only from the lines tab and only when one is chosen, so the 999 of the
    // first item never reaches the query. It goes as text: "일반" becomes "0", which stays distinct
    // from an empty text.
    if (f.tab == 1 && m_cbOrderType->currentIndex() > 0)
        f.orderType = QString::number(m_cbOrderType->currentData().toInt());
    f.userAgentCd = gAgentCd;
    return RentPrintListQuery(f);
}

QList<ListSideRead> frmRentPrint::summaryReads() {
    // Read once and captured, so the statement and the panel texts speak of the same month even if
    // the day changes between them.
    const QDate today = OfficeToday();
    return {{RentPrintMonthStatement(today, gAgentCd), [this, today](const DbRecordset& rows) {
                 const QStringList panels = RentPrintMonthPanels(rows, today);
                 for (int i = 0; i < panels.size(); ++i)
                     setSummary(i, panels[i]);
             }}};
}

void frmRentPrint::openEditor(bool add, const QString& key) {
    dlgUpdateRentPrint dlg(add, this);
    // A new statement skips the load; a stored one that cannot be loaded is not shown.
    if (!add && !dlg.Sp_GetRentPrint(key.toInt()))
        return;
    // The editor refreshes every open statement list itself (its pFrm is empty).
    RunDialog(dlg);
}

// Starts from the issue date in the active row and adds number, customer and total when the stored
// statement can be read. If it cannot, the question is still asked, with the date alone.
QString frmRentPrint::deleteQuestion(const QString& key) const {
    const int dateCol = currentTab() == 1 ? 3 : 2;
    QString text = QStringLiteral("삭제확인 : ") + activeCellText(dateCol) + QStringLiteral("일에 발행된 명세서 내역");
    // The statement as stored names itself: a row of the lines tab shows one line's amount only.
    RentPrintStored stored;
    bool read = false;
    // The second OpenDB runs only when the first fails, giving one retry. The statement is read
    // only on an open connection.
    if (OpenDB() || OpenDB())
        read = ReadRentPrint(key.toInt(), &stored) == WriteResult::Done;
    CloseDB();
    if (read) {
        // PanelAmount may return an empty text; the question then says 0원 rather than leaving the
        // amount blank.
        const QString total = PanelAmount(stored.total);
        text += QStringLiteral(" (발행번호 ") + stored.estNo + QStringLiteral(", 고객 ") + stored.custNm +
                QStringLiteral(", 총합계 ") + (total.isEmpty() ? QStringLiteral("0") : total) + QStringLiteral("원)");
    }
    return text + QStringLiteral("을(를) 삭제하시겠습니까.?");
}

WriteResult frmRentPrint::deleteRecord(const QString& key) {
    bool ok = false;
    const int estCd = key.toInt(&ok);
    // A key that is not a number, an empty one included, is reported as Gone without touching the
    // store; toInt alone would have passed on 0.
    return ok ? DeleteRentPrint(estCd) : WriteResult::Gone;
}

void frmRentPrint::screenButton(int index) {
    if (index != BtnStatement)
        return;
    const QString key = selectedKey();
    // Printing works from a stored statement's key, so without a selected row there is nothing to
    // print.
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("거래명세서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("거래명세서 출력"));
        return;
    }
    // A static call: the print needs only the key, and no editor is opened for it.
    dlgUpdateRentPrint::RunStatementPrint(key);
}

// The tabs differ in columns, so the grid is laid out anew. initGrid asks currentTab() itself,
// which must already give the new tab when this is called.
void frmRentPrint::tabChanged(int tab) {
    Q_UNUSED(tab)
    initGrid();
}
