/*
 * Builds the form around the month grid it inherits and loads schedule entries into the day cells
 * and the day list. Rows come from ReadScheduleRows: fillMonth turns them into lines on the cells,
 * fillDay into list rows, and showDetail copies the active row into the labels below the list. A
 * hidden key column ties each list row to its stored entry, and editing and deleting both start
 * from that key. After a change the screen is rebuilt by SetDays, then a month load, then a day
 * load. The buttons and function keys meet in BtnFunc_Click.
 */
#include "office/ui/frmMonthDays.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "office/ui/DayButton.h"
#include "office/MonthCalendar.h"
#include "office/MonthSheet.h"
#include "office/ScheduleRules.h"
#include "office/ScheduleStore.h"
#include "office/ui/dlgUpdateMonth.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the calendar spec and the CanInsert, CanUpdate and CanDelete checks, so the form and
// its rights stay under one module code.
const QString kModule = QStringLiteral("E0001");
const MonthCalendarSpec kCalendar{QStringLiteral("frmMonthDays"), QStringLiteral("스케줄관리"), kModule,
                                  QStringLiteral(" 월간일정")};
const QString kDeleteTitle = QStringLiteral("일정 삭제");

// The day list's columns in the order of the entry query; 1, 3, 6 and 7 are hidden.
enum Col { ColKey = 1, ColType, ColDate, ColTime, ColSubject, ColContent, ColResult, ColCount = ColResult };

// "2024년 05월 01일 수요일".
QString DayCaption(const QDate& day) {
    // yyyy, MM and dd are the format letters here; the Korean characters pass through as they are,
    // and the trailing space parts the date from the weekday.
    return day.toString(QStringLiteral("yyyy년 MM월 dd일 ")) + GetWeekDayNm(day);
}

// Long text wraps and starts at the top left corner, and the mouse can select it for copying.
QLabel* detailLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

frmMonthDays::frmMonthDays(QWidget* parent) : MonthCalendarForm(kCalendar, parent) {
    BusyGuard busy(this);
    navBar()->addStretch(1);
    for (const auto& [index, caption] : {std::pair{4, QStringLiteral("인쇄(F7)")}, std::pair{5, QStringLiteral("닫기(E)")}}) {
        QPushButton* b = MakeButton(QStringLiteral("BtnFunc_%1").arg(index), caption, this);
        // The init-capture copies the number into the slot; index itself is bound to a list
        // element that is gone once the loop ends.
        connect(b, &QPushButton::clicked, this, [this, i = index] { BtnFunc_Click(i); });
        navBar()->addWidget(b);
    }
    for (const auto& [index, caption] : {std::pair{0, QStringLiteral("등록")}, std::pair{1, QStringLiteral("수정")},
                                         std::pair{2, QStringLiteral("삭제")}}) {
        QPushButton* b = MakeButton(QStringLiteral("BtnFunc_%1").arg(index), caption, this);
        b->setFixedSize(48, 23);
        connect(b, &QPushButton::clicked, this, [this, i = index] { BtnFunc_Click(i); });
        dayHeaderBar()->addWidget(b);
    }

    // The second callback runs command 1, so it passes the same rights and key checks as the 수정
    // button and F3.
    m_list = addDayList(3, [this](int row) { fpSpread_Click(row); }, [this] { BtnFunc_Click(1); });

    m_subject = new QLabel(this);
    m_subject->setObjectName(QStringLiteral("PlContentSubject"));
    m_subject->setFixedHeight(24);
    m_subject->setStyleSheet(QStringLiteral("background: #ACA899; color: #0000C0; font-weight: bold; padding-left: 6px;"));
    dayColumn()->addWidget(m_subject);
    // Panel 0 shows an entry's content and panel 1 its result; showDetail fills them by these
    // indexes.
    for (int k = 0; k < 2; ++k) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("PlContent_%1").arg(k));
        panel->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(6, 4, 6, 4);
        m_content[k] = detailLabel(QStringLiteral("LblContent_%1").arg(k), panel);
        layout->addWidget(m_content[k], 1);
        dayColumn()->addWidget(panel, 2);
    }

    // The header names today until dayClicked replaces the text.
    dayHeader()->setText(DayCaption(OfficeToday()));
    initDayList();

    (new KeyMap(this))
        ->on(Qt::Key_F2, [this] { BtnFunc_Click(0); })
        .on(Qt::Key_F3, [this] { BtnFunc_Click(1); })
        .on(Qt::Key_F4, [this] { BtnFunc_Click(2); })
        .on(Qt::Key_F7, [this] { BtnFunc_Click(4); })
        .on(Qt::Key_Escape, [this] { close(); })
        .shareWithAll();

    // Must stay last: the overrides loadMonth, loadDay, daysNumbered and dayClicked work on the
    // list, the labels and the header, which have to be set up before the base class may call
    // them.
    startCalendar();
}

void frmMonthDays::initDayList() {
    // The three columns fit the day column without a scroll bar.
    setUpDayList(m_list, ColCount,
                 {{ColType, QStringLiteral("구분"), 5, true},
                  {ColTime, QStringLiteral("시간"), 5, true},
                  {ColSubject, QStringLiteral("제목"), 25, false}},
                 {ColKey, ColDate, ColContent, ColResult});
}

// A cell of -1 matches no button and so takes the bold off the whole grid. Every button is set,
// not just the new one, which also clears the previous mark.
void frmMonthDays::markBold(int cell) {
    for (int i = 0; i < MonthCalendar::kCells; ++i) {
        QFont f = dayButton(i)->font();
        f.setBold(i == cell);
        dayButton(i)->setFont(f);
    }
}

void frmMonthDays::daysNumbered() {
    // Today's day number in bold, in whichever month is shown.
    const QString today = QString::number(OfficeToday().day());
    // Stays -1 when no tag equals today's number, as on the 31st in a month of 30 days. The tags
    // are compared as text, so the 5th has to be tagged "5" and not "05".
    int cell = -1;
    for (int i = 0; i < MonthCalendar::kCells; ++i)
        if (GetTag(dayButton(i)) == today)
            cell = i;
    markBold(cell);
}

// Relies on selectedDay() already naming the clicked day, since the cell number is used for the
// bold mark alone.
void frmMonthDays::dayClicked(int cell) {
    markBold(cell);
    // The header reads the same way for a clicked day as for today.
    dayHeader()->setText(DayCaption(DateFromText(selectedDay())));
}

// Neither this nor loadDay opens a connection; the caller has to hold one, unlike with
// SetMonthData.
void frmMonthDays::loadMonth(const QString& month) {
    fillMonth(month);
}

void frmMonthDays::loadDay(const QString& day) {
    fillDay(day);
}

void frmMonthDays::SetMonthData(const QString& nDate, const QString& nType) {
    BusyGuard busy(this);
    // The second OpenDB call is a retry, made when the first returns false.
    if (OpenDB() || OpenDB()) {
        if (nType == QLatin1String("0"))
            fillMonth(nDate);
        else
            fillDay(nDate);
    } else {
        // Without a connection the list is emptied, so it doesn't go on showing the rows of an
        // earlier day.
        ClearSpread(m_list, true);
    }
    CloseDB();
}

void frmMonthDays::fillMonth(const QString& month) {
    BusyGuard busy(this);
    ClearSpread(m_list, true);
    QList<ScheduleRow> rows;
    // A failed read ends here with the list already emptied and no lines added to the day cells.
    if (!ReadScheduleRows(month, true, gAdminCd, &rows))
        return;
    const QHash<QString, int> cellOfDay = cellsByDayKey();
    // Each cell's caption is written once, however many entries fall on its day.
    QList<QStringList> lines(MonthCalendar::kCells);
    for (const ScheduleRow& r : rows) {
        // A date such as "2024-05-01" becomes "20240501" to match the keys of cellOfDay. An entry
        // whose day has no cell is skipped.
        const auto cell = cellOfDay.constFind(QString(r.monthDt).remove(QLatin1Char('-')));
        if (cell != cellOfDay.constEnd())
            lines[*cell] << Schedule::DayLine(r.subject);
    }
    for (int i = 0; i < MonthCalendar::kCells; ++i)
        appendDayLines(i, lines[i]);
}

void frmMonthDays::fillDay(const QString& day) {
    BusyGuard busy(this);
    ClearSpread(m_list, true);
    QList<ScheduleRow> rows;
    if (ReadScheduleRows(day, false, gAdminCd, &rows)) {
        SpreadModel* s = m_list->sheet();
        // The sheet gets its size before the cells are written. Its rows count from 1, which is
        // why row is raised before its first use.
        s->setMaxRows(int(rows.size()));
        int row = 0;
        for (const ScheduleRow& r : rows) {
            ++row;
            // Kept as text in the hidden column; editEntry and deleteEntry read it back and
            // convert it with toInt.
            s->setText(ColKey, row, QString::number(r.monthId));
            s->setText(ColType, row, r.typeName);
            s->setText(ColDate, row, r.monthDt);
            s->setText(ColTime, row, r.monthTime);
            s->setText(ColSubject, row, r.subject);
            s->setText(ColContent, row, Schedule::BoxTextOf(r.content));
            s->setText(ColResult, row, Schedule::BoxTextOf(r.result));
        }
        // The first entry becomes the active one, so showDetail has a row to read. ColType is the
        // first visible column.
        if (row > 0)
            m_list->setActiveCell(ColType, 1);
    }
    SetStatusBarInfo(windowTitle(), m_list->sheet()->maxRows());
    // Runs after a failed read too, so the labels don't keep the text of an entry that has left
    // the list.
    showDetail();
}

// The row argument is not used: showDetail asks the list for its active row.
void frmMonthDays::fpSpread_Click(int) {
    showDetail();
}

void frmMonthDays::showDetail() {
    const int row = m_list->activeRow();
    if (m_list->sheet()->maxRows() < 1) {
        m_subject->clear();
        m_content[0]->clear();
        m_content[1]->clear();
        return;
    }
    m_subject->setText(GetCellText(m_list, ColSubject, row).trimmed());
    m_content[0]->setText(GetCellText(m_list, ColContent, row).trimmed());
    m_content[1]->setText(GetCellText(m_list, ColResult, row).trimmed());
}

// Index 5, the close button, has no entry in this map, so what it does rests with runCommand.
void frmMonthDays::BtnFunc_Click(int index) {
    runCommand(index, {{0, [this] { newEntry(); }}, {1, [this] { editEntry(); }}, {2, [this] { deleteEntry(); }},
                       {4, [this] { SetSavePictureBox(); }}});
}

void frmMonthDays::refreshAfterSave() {
    BusyGuard busy(this);
    SetDays();
    // The month goes first because fillMonth clears m_list; in the reverse order the day's rows
    // would be wiped again.
    SetMonthData(monthTag(), QStringLiteral("0"));
    // The selected day is read again, so the list shows what the dialog left.
    SetMonthData(selectedDay(), QStringLiteral("1"));
}

void frmMonthDays::newEntry() {
    if (!CanInsert(kModule))
        return;
    dlgUpdateMonth dialog(true, this);
    dialog.setEntryDate(DateFromText(selectedDay()));
    // The QPointer turns null when the form is destroyed, so a late refresh is skipped instead of
    // running on a dead object.
    QPointer<frmMonthDays> self(this);
    dialog.setRefresh([self] {
        if (self)
            self->refreshAfterSave();
    });
    RunDialog(dialog);
}

void frmMonthDays::editEntry() {
    // An empty list ends the command before the key is read; the warning below is for a row that
    // has no key.
    if (!CanUpdate(kModule) || m_list->sheet()->maxRows() < 1)
        return;
    const QString key = GetCellText(m_list, ColKey, m_list->activeRow()).trimmed();
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."), MsgIcon::Warning, MsgButtons::Ok,
               QStringLiteral("일정 수정"));
        return;
    }
    dlgUpdateMonth dialog(false, this);
    QPointer<frmMonthDays> self(this);
    dialog.setRefresh([self] {
        if (self)
            self->refreshAfterSave();
    });
    // The dialog runs only if it could load the entry with this key.
    if (dialog.Sp_GetMonth(key.toInt()))
        RunDialog(dialog);
}

void frmMonthDays::deleteEntry() {
    if (!CanDelete(kModule) || m_list->sheet()->maxRows() < 1)
        return;
    const int row = m_list->activeRow();
    const QString key = GetCellText(m_list, ColKey, row).trimmed();
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok, kDeleteTitle);
        return;
    }
    const QString subject = GetCellText(m_list, ColSubject, row).trimmed();
    if (MsgBox(QStringLiteral("삭제확인 : ") + subject + QStringLiteral("에 대한 일정을 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, kDeleteTitle) != MsgAnswer::Yes)
        return;
    // Starts as Failed, so a connection that can't be opened takes the same way out as a failed
    // delete.
    WriteResult r = WriteResult::Failed;
    {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB())
            r = DeleteScheduleEntry(key.toInt());
        CloseDB();
    }
    if (r == WriteResult::Failed)
        return; // reported by the layer; the screen stays as it was
    // An entry that is already gone still leads to the reload below, which takes its row off the
    // screen.
    if (r == WriteResult::Gone)
        MsgBox(QStringLiteral("삭제확인 : 해당 일정을 찾을 수 없습니다. 다른 곳에서 이미 삭제된 일정입니다."),
               MsgIcon::Critical, MsgButtons::Ok, kDeleteTitle);
    // Read before SetDays, so the list comes back for the day the entry was deleted from, whatever
    // the rebuild does to the selection.
    const QString day = selectedDay();
    {
        // The block ends the busy state before the closing message waits for the user.
        BusyGuard busy(this);
        SetDays();
        SetMonthData(monthTag(), QStringLiteral("0"));
        SetMonthData(day, QStringLiteral("1"));
    }
    if (r == WriteResult::Done)
        MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("삭제완료"));
}

void frmMonthDays::SetSavePictureBox() {
    MonthSheetInput in;
    in.monthTag = monthTag().trimmed();
    in.monthCaption = MonthCalendar::MonthCaption(MonthCalendar::MonthOfTag(in.monthTag));
    // The tags go in cell order, so a tag's position in the list is its place in the grid. The
    // entries themselves are not handed over, just the month, the tags and gAdminCd.
    for (int i = 0; i < MonthCalendar::kCells; ++i)
        in.dayTags << GetTag(dayButton(i));
    in.adminCd = gAdminCd;
    PrintMonthSheet(in);
}
