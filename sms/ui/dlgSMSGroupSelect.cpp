/*
 * Lets the user tick single members or whole groups in the left list, collects them in the right
 * list without repeating a phone number, and hands the ticked ones to the send grid. The view
 * buttons and the group filter decide the columns and the query, GetGroupMst() fills the left
 * list, addChecked() passes ticked rows to addPicked(), and include() delivers the result.
 * fillFilter() and GetGroupMst() use a connection that their callers open and close. Removed picks
 * are merely hidden, so code reading the right list has to skip hidden rows.
 */
#include "sms/ui/dlgSMSGroupSelect.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "sms/RecipientRules.h"
#include "sms/SmsGroupStore.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SmsDialogFrame.h"
#include "sms/ui/dlgSMSGroupMst.h"
#include "sms/ui/dlgSMSGroupSub.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Spread::Prop;

namespace {

// A column width of the grid's units in pixels.
constexpr double kPixelsPerUnit = 8.4;

constexpr ColorRef kWhite = RGB(255, 255, 255);
constexpr ColorRef kGroupBack = RGB(247, 252, 241);
constexpr ColorRef kNameBack = RGB(250, 250, 250);
// Ticks are kept as cell text, and checked() compares with exactly "1"; an empty cell therefore
// counts as not ticked.
const QString kChecked = QStringLiteral("1");
const QString kUnchecked = QStringLiteral("0");

// The picked list's columns.
constexpr int kPickCode = 1, kPickCheck = 2, kPickName = 3, kPickPhone = 4, kPickRemove = 5;
// The list's columns in the member view and in the group view.
constexpr int kCode = 1, kCheck = 2, kMemberGroup = 3, kMemberName = 4, kMemberPhone = 5, kMemberEdit = 6,
              kMemberDelete = 7;
// Code and check box are columns 1 and 2 in both views, but from column 3 on the meaning differs:
// column 4 is a member's name in one view and the edit button in the other. Ask groupView() before
// using a column number from 3 up.
constexpr int kGroupName = 3, kGroupEdit = 4, kGroupDelete = 5;

// `width` is in grid units and not pixels. A `back` of 0 means no colour of its own, so black
// cannot be asked for. `button` is read only for columns of type Button.
struct Column {
    QString header;
    double width;
    Spread::CellType type;
    ColorRef back = 0;
    QString button = {};
};

// The look the three lists share: cell by cell, read-only text but the check boxes and buttons.
void layOut(SpreadGrid* grid, const QList<Column>& columns) {
    InitSpread(grid);
    SpreadModel* s = grid->sheet();
    grid->setUserColAction(0);
    grid->setOperationMode(Spread::ModeNormal);
    s->setMaxCols(int(columns.size()));
    ClearSpread(grid, true);
    s->setHeaderRowHeightPt(15);
    s->setRowHeightPt(14);
    for (int c = 1; c <= columns.size(); ++c) {
        const Column& col = columns[c - 1];
        s->setHeaderText(1, c, col.header);
        // Example: 11.7 units times 8.4 are 98.28, rounded to 98 pixels.
        s->setColWidth(c, qRound(col.width * kPixelsPerUnit));
        // Row -1 with a column number addresses the whole column, so the properties below hold for
        // rows added later too.
        s->setRow(-1);
        s->setCol(c);
        s->setProp(Prop::CellType, col.type);
        s->setProp(Prop::VAlign, Spread::AlignVCenter);
        if (col.type != Spread::StaticText)
            s->setProp(Prop::HAlign, Spread::AlignCenter);
        if (col.type == Spread::Button) {
            s->setProp(Prop::ButtonText, col.button);
            s->setProp(Prop::BackColor, ColorFromRef(kWhite));
        }
        if (col.back)
            SetCellColor(grid, c, -1, col.back, 0);
    }
    // Column 1 holds the record's code in all three layouts. It is hidden from the user but stays
    // readable, and edit, delete and add depend on it.
    HideCol(grid, 1);
    OutlineCells(s);
}

void memberLayout(SpreadGrid* grid) {
    // The order must match the constants kCode to kMemberDelete, since cells are later addressed
    // by these numbers alone.
    layOut(grid, {{QStringLiteral("번호"), 3, Spread::StaticText},
                  {QStringLiteral("체크"), 3, Spread::CheckBox},
                  {QStringLiteral("그룹"), 10, Spread::StaticText, kGroupBack},
                  {QStringLiteral("이름"), 9, Spread::StaticText, kNameBack},
                  {QStringLiteral("전화번호"), 11.7, Spread::StaticText},
                  {QStringLiteral("수정"), 4, Spread::Button, 0, QStringLiteral("수정")},
                  {QStringLiteral("삭제"), 4, Spread::Button, 0, QStringLiteral("삭제")}});
}

void groupLayout(SpreadGrid* grid) {
    // The group column is 31 wide, close to the 10 + 9 + 11.7 = 30.7 of the three text columns it
    // replaces, so the buttons stay at nearly the same place when the view changes.
    layOut(grid, {{QStringLiteral("번호"), 3, Spread::StaticText},
                  {QStringLiteral("체크"), 3, Spread::CheckBox},
                  {QStringLiteral("그룹"), 31, Spread::StaticText},
                  {QStringLiteral("수정"), 4, Spread::Button, 0, QStringLiteral("수정")},
                  {QStringLiteral("삭제"), 4, Spread::Button, 0, QStringLiteral("삭제")}});
}

void pickedLayout(SpreadGrid* grid) {
    // The order follows the kPick constants. The check box is column 2 here as well, which lets
    // checked() and toggle() serve both lists.
    layOut(grid, {{QStringLiteral("번호"), 3, Spread::StaticText},
                  {QStringLiteral("체크"), 4, Spread::CheckBox},
                  {QStringLiteral("성명"), 12, Spread::StaticText, kGroupBack},
                  {QStringLiteral("전화번호"), 13, Spread::StaticText},
                  {QStringLiteral("삭제"), 4, Spread::Button, 0, QStringLiteral("삭제")}});
}

bool openConnection() {
    return OpenDB() || OpenDB();
}

QString cell(SpreadGrid* grid, int col, int row) {
    return grid->sheet()->text(col, row).trimmed();
}

bool shown(SpreadGrid* grid, int row) {
    // The view counts rows from 0, the sheet from 1.
    return !grid->isRowHidden(row - 1);
}

QString deleteQuestion(const QString& name) {
    return QStringLiteral("삭제확인 : ") + name + QStringLiteral("을(를) 삭제하시겠습니까.?");
}

void deleted() {
    MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("삭제완료"));
}

} // namespace

dlgSMSGroupSelect::dlgSMSGroupSelect(SpreadGrid* sendGrid, QWidget* parent) : QDialog(parent), m_target(sendGrid) {
    setObjectName(QStringLiteral("dlgSMSGroupSelect"));
    const SmsTitleStrip strip = MakeSmsDialogFrame(this, QStringLiteral("lblTitle_1"), QStringLiteral("주소록"));

    auto* head = new QLabel(QStringLiteral("발송 그룹 및 개인을 추가 및 삭제"), this);
    head->setObjectName(QStringLiteral("lblTitle_0"));
    head->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(43, 87, 154);"));

    auto* views = new QButtonGroup(this);
    const QString viewCaptions[2] = {QStringLiteral("개인"), QStringLiteral("그룹")};
    for (int i = 0; i < 2; ++i) {
        m_view[i] = new QRadioButton(viewCaptions[i], this);
        m_view[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        views->addButton(m_view[i], i);
        // The connection is to clicked(), which setChecked() does not emit. Code can thus set a
        // view, as the constructor does below, without starting a reload.
        connect(m_view[i], &QRadioButton::clicked, this, [this, i] { OptType_Click(i); });
    }
    m_view[0]->setChecked(true);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("CbGroup"));
    m_filter->setMinimumWidth(140);
    // activated() reports only a choice made by the user, so refilling the list in fillFilter()
    // does not run CbGroup_Click().
    connect(m_filter, &QComboBox::activated, this, [this] { CbGroup_Click(); });
    QPushButton* newMember = MakeButton(QStringLiteral("BtnAdd_0"), QStringLiteral("+ 개인"), this);
    QPushButton* newGroup = MakeButton(QStringLiteral("BtnAdd_1"), QStringLiteral("+ 그룹"), this);
    newMember->setToolTip(QStringLiteral("새 구성원 등록"));
    newGroup->setToolTip(QStringLiteral("새 그룹 등록"));
    connect(newMember, &QPushButton::clicked, this, [this] { BtnAdd_Click(0); });
    connect(newGroup, &QPushButton::clicked, this, [this] { BtnAdd_Click(1); });

    m_mst = new SpreadGrid(this);
    m_mst->setObjectName(QStringLiteral("fpSpreadMst"));
    m_picked = new SpreadGrid(this);
    m_picked->setObjectName(QStringLiteral("fpSpread"));
    for (SpreadGrid* g : {m_mst, m_picked}) {
        // Both lists share this connection, and the captured grid tells them apart. Positions are
        // turned from 0-based to 1-based.
        connect(g, &QAbstractItemView::clicked, this, [this, g](const QModelIndex& i) {
            if (g == m_mst)
                fpSpreadMst_Click(i.column() + 1, i.row() + 1);
            else
                fpSpread_Click(i.column() + 1, i.row() + 1);
        });
    }
    connect(m_mst, &SpreadGrid::buttonClicked, this, &dlgSMSGroupSelect::fpSpreadMst_ButtonClicked);
    connect(m_picked, &SpreadGrid::buttonClicked, this, &dlgSMSGroupSelect::fpSpread_ButtonClicked);

    QPushButton* add = MakeButton(QStringLiteral("BtnFuncAdd_0"), QStringLiteral("추가 ▶"), this);
    QPushButton* clear = MakeButton(QStringLiteral("BtnFuncAdd_1"), QStringLiteral("◀ 제거"), this);
    connect(add, &QPushButton::clicked, this, [this] { BtnFuncAdd_Click(0); });
    connect(clear, &QPushButton::clicked, this, [this] { BtnFuncAdd_Click(1); });
    auto* picked = new QLabel(QStringLiteral("문자메시지 발송대상"), this);
    picked->setObjectName(QStringLiteral("Label1"));
    picked->setStyleSheet(QStringLiteral("font-weight: bold;"));
    QPushButton* includeButton = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("포함(F12)"), this);
    QPushButton* closeButton = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("취소(ESC)"), this);
    connect(includeButton, &QPushButton::clicked, this, [this] { BtnFunc_Click(0); });
    connect(closeButton, &QPushButton::clicked, this, [this] { BtnFunc_Click(1); });

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_view[0]);
    bar->addWidget(m_view[1]);
    bar->addWidget(m_filter);
    bar->addStretch();
    bar->addWidget(newMember);
    bar->addWidget(newGroup);
    auto* left = new QVBoxLayout;
    left->addLayout(bar);
    left->addWidget(m_mst, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(clear);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(picked);
    right->addWidget(m_picked, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 4);
    lists->addLayout(middle);
    lists->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(includeButton);
    buttons->addWidget(closeButton);
    QVBoxLayout* body = MakeSmsDialogBody(this, strip, {12, 8, 12, 12});
    body->addWidget(head);
    body->addLayout(lists, 1);
    body->addLayout(buttons);
    resize(860, 500);

    {
        // Only the columns are prepared here; the rows come with firstActivation(), so
        // constructing the dialog needs no database.
        BusyGuard busy(this);
        memberLayout(m_mst);
        pickedLayout(m_picked);
    }
    (new KeyMap(this))
        ->on(Qt::Key_F12, [this] { include(); })
        .on(Qt::Key_Escape, [this] { reject(); })
        .noDefaultButton()
        .shareWithAll();
}

void dlgSMSGroupSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
    activateWhenShown(this);
}

void dlgSMSGroupSelect::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The same event type also arrives when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

bool dlgSMSGroupSelect::firstActivation() {
    BusyGuard busy(this);
    if (!openConnection())
        return false;
    // The filter comes first because GetGroupMst() reads its selection to build the query.
    fillFilter();
    GetGroupMst();
    CloseDB();
    return true;
}

bool dlgSMSGroupSelect::groupView() const {
    return m_view[1]->isChecked();
}

void dlgSMSGroupSelect::layOutList() {
    // Painting is held back while columns are rebuilt, so that no half-finished layout shows.
    m_mst->setUpdatesEnabled(false);
    if (groupView())
        groupLayout(m_mst);
    else
        memberLayout(m_mst);
    m_mst->setUpdatesEnabled(true);
}

void dlgSMSGroupSelect::fillFilter() {
    QList<ComboItem> groups;
    const bool ok = ReadGroupChoices(&groups);
    m_filter->clear();
    // The entry for all groups is added whether or not the read succeeded, and is always index 0.
    // GetGroupMst() relies on this: only an index above 0 narrows the query. Refilling also puts
    // the selection back to it.
    m_filter->addItem(QStringLiteral("전체"), 0);
    for (const ComboItem& item : GroupChoiceItems(groups, ok, QString()))
        m_filter->addItem(item.text, item.data);
    m_filter->setCurrentIndex(0);
}

void dlgSMSGroupSelect::GetGroupMst() {
    // The caller has to have the connection open. This guard may lie inside one of the caller's
    // own, as in firstActivation() and deleteRow().
    BusyGuard busy(this);
    DbRecordset rs;
    bool ok;
    if (groupView()) {
        ok = ReadGroupView(&rs);
    } else {
        MemberFilter filter;
        // Index 0, or -1 for an empty list, leaves the filter as constructed. The entry
        // kOtherGroup stands for members without a group and so becomes its own kind of query
        // instead of a group code.
        if (m_filter->currentIndex() > 0) {
            const int group = m_filter->currentData().toInt();
            filter.kind = group == kOtherGroup ? MemberFilter::NoGroup : MemberFilter::Group;
            filter.group = group;
        }
        ok = ReadMemberView(filter, &rs);
    }
    if (!ok)
        return; // the list keeps what it showed
    SpreadModel* s = m_mst->sheet();
    m_mst->setUpdatesEnabled(false);
    ClearSpread(m_mst, true);
    // The group view gets one more row for the members without a group. Five groups give 6 rows,
    // and with no groups at all that one row is still there.
    const int rows = rs.recordCount() + (groupView() ? 1 : 0);
    s->setMaxRows(rows);
    {
        // The block ends the batch before painting is switched on again.
        SpreadCellBatch batch(s);
        int row = 0;
        for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
            ++row;
            s->setText(kCheck, row, kUnchecked);
            if (groupView()) {
                s->setText(kCode, row, rs.text(u"GroupCd"));
                s->setText(kGroupName, row, rs.text(u"GroupNm"));
            } else {
                s->setText(kCode, row, rs.text(u"GSubCd"));
                s->setText(kMemberGroup, row, rs.text(u"GroupNm"));
                s->setText(kMemberName, row, rs.text(u"GSubNm"));
                s->setText(kMemberPhone, row, rs.text(u"GSPhone"));
            }
        }
        if (groupView()) {
            s->setText(kCheck, rows, kUnchecked);
            // The empty code is the mark of this row: editRow() and deleteRow() refuse it, and
            // addChecked() reads it as kOtherGroup.
            s->setText(kCode, rows, QString());
            s->setText(kGroupName, rows, kOtherGroupName);
        }
    }
    m_mst->setUpdatesEnabled(true);
}

void dlgSMSGroupSelect::reloadList() {
    // View and filter stay as they are and only the rows are read again. Without a connection the
    // list remains unchanged.
    if (!openConnection())
        return;
    GetGroupMst();
    CloseDB();
}

void dlgSMSGroupSelect::OptType_Click(int index) {
    if (gBusy)
        return;
    // BtnAdd_Click() also calls this without a click on the radio button, so the button is set
    // here. The columns have to be laid out before GetGroupMst() writes, as it picks its column
    // numbers by the view.
    m_view[index]->setChecked(true);
    layOutList();
    // The group filter makes sense for members only. It is refilled on every change of view that
    // gets a connection, so groups added in the group view appear in it on the way back.
    m_filter->setVisible(index == 0);
    if (!openConnection())
        return;
    fillFilter();
    GetGroupMst();
    CloseDB();
}

void dlgSMSGroupSelect::CbGroup_Click() {
    if (gBusy)
        return;
    layOutList();
    reloadList();
}

void dlgSMSGroupSelect::BtnAdd_Click(int index) {
    if (gBusy)
        return;
    // Moves to the view that fits the new record first, so that the reload afterwards can show it.
    if (m_view[index]->isChecked() == false)
        OptType_Click(index);
    int result;
    if (index == 0) {
        dlgSMSGroupSub dlg(this);
        dlg.pboolAdd = true;
        result = RunDialog(dlg);
    } else {
        dlgSMSGroupMst dlg(this);
        dlg.pboolAdd = true;
        result = RunDialog(dlg);
    }
    if (result == QDialog::Accepted)
        reloadList();
}

bool dlgSMSGroupSelect::checked(SpreadGrid* grid, int row) const {
    // Serves both lists, because kCheck and kPickCheck are both 2.
    return grid->sheet()->text(kCheck, row) == kChecked;
}

void dlgSMSGroupSelect::toggle(SpreadGrid* grid, int row) {
    if (row < 1 || row > grid->sheet()->maxRows())
        return;
    grid->sheet()->setText(kCheck, row, checked(grid, row) ? kUnchecked : kChecked);
}

void dlgSMSGroupSelect::fpSpreadMst_Click(int col, int row) {
    if (gBusy)
        return;
    // A click on any text column toggles the tick, not just one on the box: columns 2 to 5 for
    // members, 2 to 3 for groups. The button columns beyond are left to
    // fpSpreadMst_ButtonClicked().
    const int last = groupView() ? kGroupName : kMemberPhone;
    if (col >= kCheck && col <= last)
        toggle(m_mst, row);
}

void dlgSMSGroupSelect::fpSpread_Click(int col, int row) {
    if (gBusy)
        return;
    // Columns 1 to 4 toggle the tick; column 5 is the remove button with its own handler.
    if (col >= 1 && col < kPickRemove)
        toggle(m_picked, row);
}

void dlgSMSGroupSelect::fpSpreadMst_ButtonClicked(int col, int row) {
    if (gBusy || row < 1 || row > m_mst->sheet()->maxRows())
        return;
    const bool group = groupView();
    // The same column number can mean different things, so the view is asked first: column 4 is
    // the edit button for groups but the name for members.
    if (col == (group ? kGroupEdit : kMemberEdit))
        editRow(row);
    else if (col == (group ? kGroupDelete : kMemberDelete))
        deleteRow(row);
}

void dlgSMSGroupSelect::editRow(int row) {
    const QString code = cell(m_mst, kCode, row);
    int result;
    if (groupView()) {
        // In the group view an empty code can only be the row for members without a group, which
        // has no record to rename.
        if (code.isEmpty()) {
            MsgBox(QStringLiteral("수정확인 : 기타그룹은 수정을 하실수가 없습니다."), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("그룹 수정"));
            return;
        }
        dlgSMSGroupMst dlg(this);
        dlg.setRename(code.toInt(), cell(m_mst, kGroupName, row));
        result = RunDialog(dlg);
    } else {
        if (code.isEmpty()) {
            MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
                   QStringLiteral("구성원 수정"));
            return;
        }
        dlgSMSGroupSub dlg(this);
        dlg.setChange(code);
        // setChange() reads the member, so loaded() has to be asked before the dialog is run;
        // otherwise the user would edit a record that no longer exists.
        if (!dlg.loaded()) {
            reloadList(); // deleted elsewhere: the list shows it gone
            return;
        }
        result = RunDialog(dlg);
    }
    if (result == QDialog::Accepted)
        reloadList();
}

void dlgSMSGroupSelect::deleteRow(int row) {
    const QString code = cell(m_mst, kCode, row);
    const bool group = groupView();
    const QString title = group ? QStringLiteral("그룹 삭제") : QStringLiteral("구성원 삭제");
    if (code.isEmpty()) {
        MsgBox(group ? QStringLiteral("삭제확인 : 기타그룹은 삭제를 하실수가 없습니다.")
                     : QStringLiteral("삭제확인 : 삭제하실 대상을 선택하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, title);
        return;
    }
    // Code and name are taken from the row before the question, so the later reload cannot mix
    // them up with another row.
    const QString name = cell(m_mst, group ? kGroupName : kMemberName, row);
    if (MsgBox(deleteQuestion(name), MsgIcon::Question, MsgButtons::YesNo, title) != MsgAnswer::Yes)
        return;
    WriteResult result;
    {
        // The block releases the busy state and the connection before the result is told.
        BusyGuard busy(this);
        if (!openConnection())
            return;
        result = group ? DeleteGroup(code.toInt()) : DeleteMember(code.toInt());
        // Gone reloads too, since the list was still showing a record that another place had
        // deleted. Deleting a group also changes the choices of the filter, which is refilled
        // before the list is read.
        if (result == WriteResult::Done || result == WriteResult::Gone) {
            if (group)
                fillFilter();
            GetGroupMst();
        }
        CloseDB();
    }
    if (result == WriteResult::Done)
        deleted();
    else if (result == WriteResult::Gone)
        ShowRecordGone(title);
}

void dlgSMSGroupSelect::fpSpread_ButtonClicked(int col, int row) {
    if (gBusy || col != kPickRemove || row < 1 || row > m_picked->sheet()->maxRows())
        return;
    // The row is hidden and not taken out, so the numbers of the other rows stay the same.
    // addPicked() and include() leave such rows out by asking shown().
    m_picked->setRowHidden(row - 1, true);
}

void dlgSMSGroupSelect::addPicked(int member, const QString& name, const QString& phone) {
    // Two entries are the same when their number keys match, whatever their names: of two members
    // sharing a number, the first one added stays. Hidden rows are not compared, so a removed
    // recipient can be added again. With rows 1 to 3 and row 2 hidden, adding the number of row 2
    // creates row 4.
    const QString key = RecipientNumberKey(phone);
    SpreadModel* s = m_picked->sheet();
    for (int row = 1; row <= s->maxRows(); ++row) {
        if (shown(m_picked, row) && RecipientNumberKey(s->text(kPickPhone, row)) == key)
            return;
    }
    const int row = s->maxRows() + 1;
    s->setMaxRows(row);
    s->setText(kPickCode, row, QString::number(member));
    // A new pick starts ticked, so it is included unless the user clears it.
    s->setText(kPickCheck, row, kChecked);
    s->setText(kPickName, row, name.trimmed());
    s->setText(kPickPhone, row, phone.trimmed());
}

void dlgSMSGroupSelect::addChecked() {
    BusyGuard busy(this);
    const int rows = m_mst->sheet()->maxRows();
    // The member view already shows name and phone, so it works without the database; the group
    // view has to read the members of each ticked group. Ticks on the left are not cleared, and
    // pressing the button again adds nothing twice, because addPicked() drops numbers already
    // listed.
    if (!groupView()) {
        for (int row = 1; row <= rows; ++row) {
            if (checked(m_mst, row))
                addPicked(cell(m_mst, kCode, row).toInt(), cell(m_mst, kMemberName, row),
                          cell(m_mst, kMemberPhone, row));
        }
        return;
    }
    if (!openConnection())
        return;
    for (int row = 1; row <= rows; ++row) {
        if (!checked(m_mst, row))
            continue;
        // A ticked row without a code stands for the members that belong to no group.
        const QString code = cell(m_mst, kCode, row);
        QList<GroupMember> members;
        if (!ReadGroupMembers(code.isEmpty() ? kOtherGroup : code.toInt(), &members))
            return; // the members added so far stay
        for (const GroupMember& m : members)
            addPicked(m.code, m.name, m.phone);
    }
    CloseDB();
}

void dlgSMSGroupSelect::BtnFuncAdd_Click(int index) {
    if (gBusy)
        return;
    if (index == 0) {
        addChecked();
        return;
    }
    // Clearing takes the whole list, ticked or not, which is why it asks first.
    if (MsgBox(QStringLiteral("전체삭제 확인 : 발송대상에 포함된 리스트를 전부 삭제 하시겠습니까?"), MsgIcon::Question,
               MsgButtons::YesNo, QStringLiteral("전체삭제")) != MsgAnswer::Yes)
        return;
    m_picked->setUpdatesEnabled(false);
    ClearSpread(m_picked, true);
    m_picked->setUpdatesEnabled(true);
}

void dlgSMSGroupSelect::include() {
    QList<RecipientEntry> picks;
    SpreadModel* s = m_picked->sheet();
    for (int row = 1; row <= s->maxRows(); ++row) {
        // A pick has to be both visible and ticked: hiding a row leaves its tick at "1", so the
        // tick alone would bring removed recipients back. Only name and number go on; the member's
        // code is not passed.
        if (shown(m_picked, row) && checked(m_picked, row))
            picks.append({cell(m_picked, kPickName, row), cell(m_picked, kPickPhone, row)});
    }
    // With nothing to deliver the dialog stays open, so the user can still tick or add someone.
    if (picks.isEmpty()) {
        MsgBox(QStringLiteral("문자메시지 발송대상 : 선택된 발송대상이 없습니다."), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("발송대상 선택"));
        return;
    }
    {
        BusyGuard busy(this);
        // Without a target grid nothing is delivered, but the dialog is still accepted.
        if (m_target)
            IncludeRecipients(*m_target, picks);
    }
    accept();
}

void dlgSMSGroupSelect::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        include();
    else
        reject();
}
