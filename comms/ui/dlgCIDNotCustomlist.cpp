/*
 * Gives the ListScreen base what it needs for the register: a specification, the columns, the
 * query, the totals and the delete. The two date pickers feed listQuery and are checked again in
 * afterFill. New and edit go through dlgCIDNotCustom, whose save refreshes this window by its form
 * name. ShowCidNotCustomList looks for an open window before it creates one.
 */
#include "comms/ui/dlgCIDNotCustomlist.h"

#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "comms/NotCustomStore.h"
#include "core/settings/OfficeClock.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "comms/ui/dlgCIDNotCustom.h"
#include "widgets/screens/ListFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Column numbers count from 1 in the order initGrid sets them, where 3 is the short name. Moving a
// column there means changing these too, or the new-number prefill and the SMS hand-off read the
// wrong cells.
enum Col { ColCode = 1, ColName = 2, ColPhone = 4, ColMobile = 5 };
// Must equal the index given to the SMS button in notCustomSpec; it is the one index screenButton
// acts on.
constexpr int kSmsButton = 6;

// The constructor and ShowCidNotCustomList share this name, so the search for an open window
// matches. dlgCIDNotCustom spells the same name out for its refresh and has to stay in step.
const QString& formName() {
    static const QString name = QStringLiteral("dlgCIDNotCustomlist");
    return name;
}

ListScreenSpec notCustomSpec() {
    ListScreenSpec s;
    s.checkRights = false;
    s.title = QStringLiteral("전화번호관리");
    s.panelText = QStringLiteral("고객외 전화번호 관리");
    s.search.fields = {QStringLiteral("전화번호"), QStringLiteral("고객성명"), QStringLiteral("비고사항")};
    s.search.activateOpens = true;
    s.buttons = {{0, QStringLiteral("등록(F2)")}, {1, QStringLiteral("수정(F3)")}, {2, QStringLiteral("삭제(F4)")},
                 {-1, {}},
                 {kSmsButton, QStringLiteral("문자발송")},
                 {-1, {}},
                 {3, QStringLiteral("엑셀(F6)")},  {4, QStringLiteral("인쇄(F7)")},  {5, QStringLiteral("닫기(E)")}};
    s.tabs.captions = {QStringLiteral("       전 체       ")};
    s.summary.panels = 2;
    s.summary.rightGates = false;
    s.editTitle = QStringLiteral("전화번호 수정");
    s.deletion.title = QStringLiteral("전화번호 삭제");
    s.deletion.nameCol = ColPhone;
    s.deletion.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 전화번호가 삭제 되었습니다.");
    return s;
}

} // namespace

dlgCIDNotCustomlist::dlgCIDNotCustomlist(QWidget* parent) : ListScreen(notCustomSpec(), parent) {
    setObjectName(formName());
    // Keeps the list a top-level window although it has a parent; ShowCidNotCustomList searches
    // top-level widgets only.
    setWindowFlag(Qt::Window);
    m_cbDays = new QComboBox(this);
    m_cbDays->setObjectName(QStringLiteral("CbDays"));
    m_cbDays->addItem(QStringLiteral("등록일시"));
    QHBoxLayout* bar = filterBar();
    bar->insertWidget(bar->count() - 1, m_cbDays);
    const QDate today = OfficeToday();
    // The pickers are made before Form_Load because listQuery, afterFill and activateFilters
    // dereference m_dtp.
    AddPeriodPickers(this, bar, today.addYears(-2), today, m_dtp);
    Form_Load();
    resize(1100, 640);
}

void dlgCIDNotCustomlist::initGrid() {
    setColumns({{QStringLiteral("번호"), 10, Spread::AlignLeft, 0, true},
                {QStringLiteral("고객성명"), 15, Spread::AlignLeft, RGB(230, 241, 255)},
                {QStringLiteral("고객약칭"), 13},
                {QStringLiteral("전화번호"), 13},
                {QStringLiteral("휴대번호"), 13},
                {QStringLiteral("비고사항"), 50},
                {QStringLiteral("등록일시"), 20, Spread::AlignCenter}},
               18, 20);
}

QList<ListSideRead> dlgCIDNotCustomlist::summaryReads() {
    // Over every row, whatever the filters; a failed read leaves the panels as they were.
    return {{NotCustomTotalsStatement(), [this](const DbRecordset& rs) {
                 NotCustomTotals t;
                 if (!NotCustomTotalsFrom(rs, &t))
                     return;
                 setSummary(0, QStringLiteral("전체 전화번호 : %1개").arg(t.total));
                 setSummary(1, QStringLiteral("금일등록 번호 : %1개").arg(t.today));
             }}};
}

ListQuery dlgCIDNotCustomlist::listQuery() const {
    NotCustomListFilter f;
    f.text = searchText();
    f.field = searchField();
    f.from = m_dtp[0]->date();
    f.to = m_dtp[1]->date();
    return NotCustomListQuery(NotCustomListArgs(f));
}

bool dlgCIDNotCustomlist::pageWindowParams(const QVariantList& params, const QVariantList& from, bool forward,
                                           int rows, QVariantList* out) const {
    return NotCustomWindowParams(params, from, forward, rows, out);
}

// Equal dates are not reversed, so a period of one day draws no warning.
bool dlgCIDNotCustomlist::periodReversed() const {
    return m_dtp[0]->date() > m_dtp[1]->date();
}

void dlgCIDNotCustomlist::afterFill() {
    // A period that ends before it starts lists nothing; say why rather than show an empty list.
    if (periodReversed())
        MsgBox(QStringLiteral("등록일시 : 검색 시작일이 종료일보다 늦습니다. 검색기간을 확인하여 주십시오."),
               MsgIcon::Warning, MsgButtons::Ok, spec().title);
}

void dlgCIDNotCustomlist::activateFilters() {
    // The period as of the first activation: two years back to today.
    const QDate today = OfficeToday();
    // On 29 February, addYears(-2) gives 28 February, since the year two back has no 29th.
    m_dtp[0]->setDate(today.addYears(-2));
    m_dtp[1]->setDate(today);
}

// A new number starts with the telephone of the active row. The false tells the dialog that this
// list opened it, so its refresh comes back here. When prepareEdit fails, the dialog is dropped
// without being run.
void dlgCIDNotCustomlist::openEditor(bool add, const QString& key) {
    dlgCIDNotCustom dlg(this);
    if (add)
        dlg.prepareNew(activeCellText(ColPhone), false);
    else if (!dlg.prepareEdit(key, false))
        return;
    RunDialog(dlg);
}

WriteResult dlgCIDNotCustomlist::deleteRecord(const QString& key) {
    return DeleteNotCustom(key);
}

void dlgCIDNotCustomlist::screenButton(int index) {
    if (index == kSmsButton)
        MakeSMSFileFromGrid(grid(), {ColCode, ColName, ColMobile, 0});
}

void ShowCidNotCustomList(QWidget* parent) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == formName() && qobject_cast<dlgCIDNotCustomlist*>(w)) {
            // showNormal brings a minimised window back, which raise and activateWindow alone
            // would not do. The given parent is not used for a window already open.
            w->showNormal();
            w->raise();
            w->activateWindow();
            return;
        }
    }
    auto* list = new dlgCIDNotCustomlist(parent);
    // Closing deletes the window, so a closed list is not found by the search above and the next
    // call builds a fresh one.
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    list->raise();
    list->activateWindow();
}
