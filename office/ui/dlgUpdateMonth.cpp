/*
 * Edits one calendar entry, or adds one entry or a monthly series of them. The constructor builds
 * the fields and proposes the current office date and time; a load then replaces those values and
 * keeps the entry's key as a tag on the subject box, where the update reads it back. Radio button
 * ids equal their array indexes, and Schedule functions translate between these and the stored
 * codes in both directions. The end date matters only when a monthly series is added. Enter moves
 * the focus by a chain of its own in enterKey().
 */
#include "office/ui/dlgUpdateMonth.h"

#include "core/text/CodeText.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "office/ScheduleRules.h"
#include "office/ScheduleStore.h"
#include "widgets/inputs/DateCloseUp.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/screens/StatusLine.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimeEdit>

namespace {

// The memo boxes hold at most `limit` bytes as they are stored, a line break counting as CR LF: the
// characters just typed beyond it go again.
void LimitStoredBytes(QPlainTextEdit* box, int limit) {
    // Deleting characters below emits textChanged again; the flag makes that nested call return at
    // once. It is shared because the lambda outlives this function and needs one flag per box.
    auto writing = std::make_shared<bool>(false);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit, writing] {
        if (*writing || Schedule::StoredBytes(box->toPlainText()) <= limit)
            return;
        QScopedValueRollback<bool> guard(*writing, true);
        QTextCursor cursor = box->textCursor();
        // With a selection present, deletePreviousChar would remove the whole selection instead of
        // one character.
        cursor.clearSelection();
        // Removes characters backwards from the cursor, where the new text has just ended: with a
        // limit of 10, pasting 3 ASCII letters into 9 takes 2 of them away again. It stops at the
        // start of the text, so characters after the cursor are not touched.
        while (cursor.position() > 0 && Schedule::StoredBytes(box->toPlainText()) > limit)
            cursor.deletePreviousChar();
        box->setTextCursor(cursor);
    });
}

// Selects from the start for the trimmed length, so trailing blanks stay outside the selection:
// "abc" followed by two spaces selects 3 characters.
void selectTrimmed(QPlainTextEdit* box) {
    QTextCursor c = box->textCursor();
    c.setPosition(0);
    c.setPosition(int(box->toPlainText().trimmed().size()), QTextCursor::KeepAnchor);
    box->setTextCursor(c);
}

} // namespace

dlgUpdateMonth::dlgUpdateMonth(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("일정 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateMonth"));
    guardRow("DaysMonth", "MonthID");
    // A save that finds the entry deleted elsewhere shows the calendar without it.
    m_refreshAfterGone = true;
    setWindowTitle(add ? QStringLiteral("스케줄관리") : QStringLiteral("스케줄관리 - 일정 수정"));
    titlePanel()->setText((add ? QStringLiteral("■ 업무스케줄 등록") : QStringLiteral("■ 업무스케줄 수정")) +
                          QStringLiteral("   (전체일정 : 전 사용자 열람, 개인일정 : 등록하신 사용자만 열람)"));
    // Creates the widgets that the rest of the constructor sets, so it has to come first.
    buildFields();
    {
        BusyGuard busy(this);
        // The clock is read once, so that date and time belong to the same moment even around
        // midnight.
        const QDateTime now = OfficeNow();
        m_date->setDate(now.date());
        m_end->setDate(now.date());
        // Seconds are dropped, as the field shows and write() stores hours and minutes: 14:35:20
        // becomes 14:35.
        m_time->setTime(QTime(now.time().hour(), now.time().minute()));
    }
    // setChecked does not emit clicked, so choosing the defaults here does not run OptType_Click.
    m_type[0]->setChecked(true);
    m_knew[1]->setChecked(true);
    watchKeys();
    resize(560, 520);
}

void dlgUpdateMonth::buildFields() {
    auto* grid = new QGridLayout;
    body()->addWidget(MakeSectionHeading(QStringLiteral("1. 일정정보"), this));
    body()->addLayout(grid);

    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DTPMonthDt_0"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("DTPMonthDt_1"));
    m_time->setDisplayFormat(QStringLiteral("hh:mm"));
    auto* when = new QWidget(this);
    auto* whenLayout = new QHBoxLayout(when);
    whenLayout->setContentsMargins(0, 0, 0, 0);
    whenLayout->addWidget(m_date);
    whenLayout->addWidget(m_time);
    whenLayout->addStretch(1);
    const Field dateField = addField(when, QStringLiteral("일    시"), 0, -1);
    grid->addWidget(dateField.caption, 0, 0);
    grid->addWidget(dateField.panel, 0, 1);

    auto* types = new QWidget(this);
    auto* typeLayout = new QHBoxLayout(types);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    m_types = new QButtonGroup(this);
    const QString typeNames[] = {QStringLiteral("전체일정"), QStringLiteral("개인일정"), QStringLiteral("월간일정")};
    for (int i = 0; i < 3; ++i) {
        m_type[i] = new QRadioButton(typeNames[i], types);
        m_type[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        // The id given here is what checkedId() returns in write(), where Schedule::TypeCode turns
        // it into the stored code; it must stay equal to the index in m_type.
        m_types->addButton(m_type[i], i);
        typeLayout->addWidget(m_type[i]);
        // Connected to clicked and not toggled, so the slot reacts to the user's choice and not to
        // a setChecked during a load.
        connect(m_type[i], &QRadioButton::clicked, this, [this, i] { OptType_Click(i); });
    }
    m_endPanel = new QFrame(types);
    m_endPanel->setObjectName(QStringLiteral("PlMonth"));
    auto* endLayout = new QHBoxLayout(m_endPanel);
    endLayout->setContentsMargins(6, 0, 0, 0);
    endLayout->addWidget(new QLabel(QStringLiteral("월간일정 기한"), m_endPanel));
    m_end = new QDateEdit(m_endPanel);
    m_end->setObjectName(QStringLiteral("DTPMonthDt_2"));
    m_end->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    endLayout->addWidget(m_end);
    endLayout->addWidget(new QLabel(QStringLiteral("일 까지"), m_endPanel));
    typeLayout->addWidget(m_endPanel);
    typeLayout->addStretch(1);
    m_endPanel->hide();
    // The end follows a start moved past it, so that it never proposes a day before the start.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& start) {
        // A start moved from the 5th to the 10th pulls an end on the 7th to the 10th. Moving the
        // start back leaves the end alone.
        if (m_end->date() < start)
            m_end->setDate(start);
    });
    // The pointer turns null when the panel is destroyed, so a late call of the callback finds
    // that out instead of using a dead widget.
    QPointer<QFrame> endPanel(m_endPanel);
    // Picking the end date folds the panel away again. The date itself stays in m_end and still
    // counts when the series is written.
    OnCalendarCloseUp(m_end, [endPanel] {
        if (endPanel && !gBusy)
            endPanel->hide();
    });
    const Field typeField = addField(types, QStringLiteral("타    입"), -1, -1);
    grid->addWidget(typeField.caption, 1, 0);
    grid->addWidget(typeField.panel, 1, 1);

    m_subject = addBox(1, QStringLiteral("제    목"));
    m_content = addMemo(2, QStringLiteral("내    용"));
    m_result = addMemo(3, QStringLiteral("결    과"));
    m_content->setMinimumHeight(120);
    m_result->setMinimumHeight(90);
    // Field numbers 1 to 3 land in grid rows 2 to 4, below date and type; the confirmation options
    // follow in row 5.
    for (int i = 1; i <= 3; ++i) {
        grid->addWidget(field(i).caption, 1 + i, 0, Qt::AlignTop);
        grid->addWidget(field(i).panel, 1 + i, 1);
    }
    LimitByteLen(m_subject, Schedule::kSubjectBytes);
    // The memos are measured as stored, not as displayed, because their line breaks take two bytes
    // there. The single-line subject has none.
    LimitStoredBytes(m_content, Schedule::kContentBytes);
    LimitStoredBytes(m_result, Schedule::kResultBytes);
    SelectAllText(m_subject);

    auto* knews = new QWidget(this);
    auto* knewLayout = new QHBoxLayout(knews);
    knewLayout->setContentsMargins(0, 0, 0, 0);
    m_knews = new QButtonGroup(this);
    // Places 확인 to the left of 안함, while index and button id remain 1 and 0 as Schedule::KnewCode
    // receives them.
    for (int i : {1, 0}) {
        m_knew[i] = new QRadioButton(i == 1 ? QStringLiteral("확인") : QStringLiteral("안함"), knews);
        m_knew[i]->setObjectName(QStringLiteral("OptAlType_%1").arg(i));
        m_knews->addButton(m_knew[i], i);
        knewLayout->addWidget(m_knew[i]);
    }
    knewLayout->addStretch(1);
    const Field knewField = addField(knews, QStringLiteral("일정확인"), -1, -1);
    grid->addWidget(knewField.caption, 5, 0);
    grid->addWidget(knewField.panel, 5, 1);
    grid->setColumnStretch(1, 1);
    // Row 3 is the content memo, which takes the spare height.
    grid->setRowStretch(3, 1);

    // The content and result memos are left out on purpose of this filter's Enter handling: there
    // Enter has to insert a line break.
    for (QObject* o : std::initializer_list<QObject*>{m_date, m_time, m_end, m_type[0], m_type[1], m_type[2],
                                                      m_knew[0], m_knew[1], m_subject})
        o->installEventFilter(this);
    const QList<QWidget*> order = {m_date, m_time, m_type[0], m_type[1], m_type[2], m_end,
                                   m_subject, m_content, m_result, m_knew[1], m_knew[0]};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// An invalid day keeps the date already proposed. A valid one also pulls the end date along when
// it lies later, through the dateChanged handler.
void dlgUpdateMonth::setEntryDate(const QDate& day) {
    if (day.isValid())
        m_date->setDate(day);
}

void dlgUpdateMonth::OptType_Click(int index) {
    if (gBusy)
        return;
    // Only the monthly option shows the end date; the others leave it as it is.
    if (index == 2)
        m_endPanel->show();
}

bool dlgUpdateMonth::Sp_GetMonth(int nMonthCd) {
    return loadRecord(nMonthCd, [this, nMonthCd] {
        ScheduleValues v;
        const WriteResult r = ReadScheduleEntry(nMonthCd, &v);
        if (r != WriteResult::Done)
            return r;
        // write() takes the key of the row to update from this tag, so it must be set on each
        // successful load.
        SetTag(m_subject, QString::number(nMonthCd));
        m_subject->setText(v.subject);
        // The stored text is converted for the box first; write() hands over the plain box text,
        // and the conversion back is not done in this class.
        m_content->setPlainText(Schedule::BoxTextOf(v.content));
        m_result->setPlainText(Schedule::BoxTextOf(v.result));
        // A stored date that cannot be parsed leaves the date field as it stands.
        const QDate d = DateFromText(v.monthDt);
        if (d.isValid())
            m_date->setDate(d);
        m_time->setTime(Schedule::TimeOfStored(v.monthTime));
        // The monthly option chosen here leaves the end date hidden.
        m_type[Schedule::TypeOption(v.monthType)]->setChecked(true);
        m_knew[Schedule::KnewOption(v.knewType)]->setChecked(true);
        return WriteResult::Done;
    });
}

// Reads the same entry again by the key of the last load. With no valid key, as in a dialog that
// has loaded nothing, it returns false without a query.
bool dlgUpdateMonth::reloadRecord() {
    return loadedKey().isValid() && Sp_GetMonth(loadedKey().toInt());
}

bool dlgUpdateMonth::checkInput() {
    if (!checkRequired(m_subject, 1))
        return false;
    // Captions are padded with spaces to line up on screen; without them "내    용" reads "내용" in
    // the message.
    QString caption = field(2).caption->text();
    caption.remove(QLatin1Char(' '));
    if (!CheckRequired(m_content, caption))
        return false;
    // Checked only when adding, since an update does not use the end date. An end equal to the
    // start passes.
    if (pboolAdd && m_type[2]->isChecked() && m_end->date() < m_date->date()) {
        MsgBox(QStringLiteral("월간일정 기한 : 기한(") + DateText(m_end->date()) + QStringLiteral(")이 일시(") +
                   DateText(m_date->date()) + QStringLiteral(")보다 앞섭니다. 일시 이후의 날짜를 입력하여 주십시오."),
               MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("월간일정 기한"));
        // The panel may have been hidden when its calendar closed. It is shown before the focus is
        // set, because a hidden widget cannot take the focus.
        m_endPanel->show();
        m_end->setFocus();
        return false;
    }
    return true;
}

WriteResult dlgUpdateMonth::write() {
    // The values are matched to the members of ScheduleValues by position, so this order has to
    // follow the order of their declaration.
    const ScheduleValues v{DateText(m_date->date()),
                           m_time->time().toString(QStringLiteral("hh:mm")),
                           Schedule::TypeCode(m_types->checkedId()),
                           m_subject->text(),
                           m_content->toPlainText(),
                           m_result->toPlainText(),
                           Schedule::KnewCode(m_knews->checkedId())};
    // An edit changes the one loaded row, even with the monthly option checked; the end date is
    // ignored.
    if (!pboolAdd)
        return UpdateScheduleEntry(GetTag(m_subject).trimmed().toInt(), v);
    const QList<QDate> dates =
        m_type[2]->isChecked() ? Schedule::MonthlyDates(m_date->date(), m_end->date()) : QList<QDate>{m_date->date()};
    // The start date is moved only after success, so after a failure the user still sees the range
    // that was chosen and can try again.
    const WriteResult r = InsertScheduleEntries(v, dates, gAdminCd);
    // The message names the last month written.
    if (r == WriteResult::Done && !dates.isEmpty())
        m_date->setDate(dates.last());
    return r;
}

// Reads the date field at the time of the call, which is why write() moves that field to the last
// date of a series.
QString dlgUpdateMonth::objectPhrase() const {
    return DateText(m_date->date()) + QStringLiteral("에 대한 일정을 ");
}

// Returns true when the key has been dealt with. A widget without a successor, or a button that is
// not found by its name, gives false and leaves the key to the base class.
bool dlgUpdateMonth::enterKey(QObject* watched) {
    QWidget* next = nullptr;
    if (watched == m_date)
        next = m_time;
    else if (watched == m_time || watched == m_end)
        next = m_type[0];
    else if (watched == m_type[0] || watched == m_type[1] || watched == m_type[2])
        next = m_subject;
    else if (watched == m_knew[0] || watched == m_knew[1])
        next = findChild<QWidget*>(QStringLiteral("BtnFunc_0"));
    else if (watched == m_subject)
        next = m_content;
    if (!next)
        return false;
    // The key is swallowed while busy too; it only moves nothing then.
    if (gBusy)
        return true;
    next->setFocus();
    // Selects the existing text so that typing replaces it, leaving trailing blanks out; this runs
    // after the focus change so that it decides the final selection.
    if (next == m_subject)
        m_subject->setSelection(0, int(m_subject->text().trimmed().size()));
    else if (next == m_content)
        selectTrimmed(m_content);
    return true;
}

// Enter is offered to enterKey() first; other events, and an Enter it declines, go on to the base
// class.
bool dlgUpdateMonth::eventFilter(QObject* watched, QEvent* e) {
    if (IsEnterKey(e) && enterKey(watched))
        return true;
    return EditDialog::eventFilter(watched, e);
}
