/*
 * Edits one periodic inspection of a car. The kind picks the cycle, and the cycle with the
 * inspection date gives the due date; the handlers return at once while the busy flag is set, so
 * loading a row runs none of these rules. The dates live as text in the Tags of their boxes, where
 * both the due-date rule and the save read them. On a save checkInput tests the fields,
 * lockBeforeRow takes the car's row ahead of the inspection's, and write hands the filled row to
 * SaveInspection.
 */
#include "fleet/upkeep/ui/dlgUpdateCarMM1.h"

#include "core/app/HelperError.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/text/CodeText.h"
#include "fleet/cars/CarCheckups.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "fleet/upkeep/ui/UpkeepDates.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

dlgUpdateCarMM1::dlgUpdateCarMM1(bool add, QWidget* parent)
    : UpkeepDialog(add, QStringLiteral("PLTitle"), QStringLiteral("차량점검 "), parent) {
    guardUpkeepRow(QStringLiteral("dlgUpdateCarMM1"), "CarRepair1");
    buildFields();
    // An edit says so in every heading, whoever opens it.
    const QString caption = add ? QStringLiteral("정기점검 등록") : QStringLiteral("정기점검 수정");
    setCaptions(caption);
    m_banner->setText(caption);
    const QDate today = OfficeToday();
    m_month->setDate(today);
    {
        BusyGuard busy(this);
        setDate(0, today);
    }
    // A new inspection opens on the kind of the automatic rows, with that kind's cycle and due date.
    openOnKind(kRegularInspection);
    watchKeys();
    resize(520, 400);
}

// Presets a kind, its cycle and the due date without the handlers. A kind outside the list, such
// as -1, falls back to kRegularInspection.
void dlgUpdateCarMM1::openOnKind(int kind) {
    if (kind < 0 || kind >= m_cbType->count())
        kind = kRegularInspection;
    // The guard keeps the two selections below from running CbRpType_Click and CbRpCycle_Click,
    // which would also move the focus. applyDueRule does not test the flag, so the call at the end
    // still runs, once, on the final kind and cycle.
    BusyGuard busy(this);
    m_cbType->setCurrentIndex(kind);
    const int cycle = InspectionCycleForKind(kind);
    // A negative cycle means that the kind sets none: the cycle already selected stays, and the
    // due date follows from it.
    if (cycle >= 0)
        m_cbCycle->setCurrentIndex(InspectionCyclePosition(cycle));
    applyDueRule();
}

void dlgUpdateCarMM1::buildFields() {
    m_banner = addBodyLabel(QStringLiteral("Label5"), QStringLiteral("정기점검 등록"),
                            QStringLiteral("QLabel { font-weight: bold; font-size: 13pt; }"));
    addBodyLabel(QStringLiteral("Label6"), QStringLiteral("(정기점검사항을 설정하여 주십시오.!)"));
    addKeySection(QStringLiteral("1. 정기점검"), false);
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    body()->addStretch();

    // The two dates, through the calendar only.
    Field dates[2];
    const QString dateCaption[2] = {QStringLiteral("검사일시"), QStringLiteral("다음검사일")};
    const QString dateHint[2] = {QStringLiteral("(*)"), QStringLiteral("(주기에 따라 자동계산)")};
    for (int i = 0; i < 2; ++i) {
        const BoxRow row = MakeBoxRow(this, QStringLiteral("txtUpdate_%1").arg(i),
                                      {{QStringLiteral("BtnDtSelect_%1").arg(i), QStringLiteral("▼")}}, 28);
        m_box[i] = row.box;
        m_btnDt[i] = row.buttons[0];
        auto* note = new QLabel(dateHint[i], row.row);
        note->setStyleSheet(i == 0 ? QStringLiteral("QLabel { color: red; }") : QString());
        row.layout->addWidget(note);
        dates[i] = addField(row.row, dateCaption[i], i, -1);
        m_box[i]->installEventFilter(this);
        connect(m_btnDt[i], &QPushButton::clicked, this, [this, i] { BtnDtSelect_Click(i); });
    }

    // Kind and cycle, each in its panel so that an opener can lock them.
    m_cbType = new QComboBox(this);
    m_cbType->setObjectName(QStringLiteral("CbRpType"));
    m_cbType->addItems(InspectionKindTexts());
    const Field kind = addField(m_cbType, QStringLiteral("검사항목"), 12, -1);
    m_kindPanel = kind.panel;
    m_kindPanel->setObjectName(QStringLiteral("PLtxtBack1"));
    m_cbCycle = new QComboBox(this);
    m_cbCycle->setObjectName(QStringLiteral("CbRpCycle"));
    const QStringList cycles = InspectionCycleTexts();
    // Each entry carries its cycle code as item data; the due-date rule and write read that code,
    // not the position.
    for (int i = 0; i < cycles.size(); ++i)
        m_cbCycle->addItem(cycles.at(i), InspectionCycleCode(i));
    auto* cycleRow = new QWidget(this);
    auto* cycleLay = new QHBoxLayout(cycleRow);
    cycleLay->setContentsMargins(0, 0, 0, 0);
    cycleLay->addWidget(m_cbCycle, 1);
    cycleLay->addWidget(new QLabel(QStringLiteral("(항목에 따른 자동주기)"), cycleRow));
    const Field cycle = addField(cycleRow, QStringLiteral("검사주기"), 11, -1);
    m_cyclePanel = cycle.panel;
    m_cyclePanel->setObjectName(QStringLiteral("PLtxtBack2"));
    m_cbType->installEventFilter(this);
    m_cbCycle->installEventFilter(this);
    // Connected only after both lists are filled, since the first entry added to an empty combo
    // box already changes its current index and would run the rules on a half-built dialog.
    connect(m_cbType, &QComboBox::currentIndexChanged, this, [this] { CbRpType_Click(); });
    connect(m_cbCycle, &QComboBox::currentIndexChanged, this, [this] { CbRpCycle_Click(); });

    m_box[2] = addBox(2, QStringLiteral("검사결과"));
    m_box[3] = addBox(3, QStringLiteral("검사비용"));

    grid->addWidget(dates[0].caption, 0, 0);
    grid->addWidget(dates[0].panel, 0, 1);
    grid->addWidget(kind.caption, 1, 0);
    grid->addWidget(kind.panel, 1, 1);
    grid->addWidget(cycle.caption, 2, 0);
    grid->addWidget(cycle.panel, 2, 1);
    grid->addWidget(dates[1].caption, 3, 0);
    grid->addWidget(dates[1].panel, 3, 1);
    grid->addWidget(field(2).caption, 4, 0);
    grid->addWidget(field(2).panel, 4, 1);
    grid->addWidget(field(3).caption, 5, 0);
    grid->addWidget(field(3).panel, 5, 1);
    grid->setColumnStretch(1, 1);

    LimitByteLen(m_box[2], 100);
    m_box[3]->setAlignment(Qt::AlignRight);
    NumKeyOnly(m_box[3]);
    // The text is grouped first and cut second, so the separators count towards the 15 bytes:
    // twelve digits with their three commas just fit.
    OnBoxChange(m_box[3], [](const BoxText& b) {
        const QString t = FormatAmtText(b.text);
        return LimitByteLen(BoxText{t, int(t.size())}, 15);
    });
    SelectAllText(m_box[3]);
    EnterToNext(m_box[2], m_box[3]);
    m_box[3]->installEventFilter(this);
    // Enter walks from kind to cycle, due date, result, cost and then focusSave. In a date box it
    // opens the calendar, and takeDate moves the focus on from there.
    onEnter(m_box[0], [this] { BtnDtSelect_Click(0); });
    onEnter(m_box[1], [this] { BtnDtSelect_Click(1); });
    onEnter(m_box[3], [this] { focusSave(); });
    onEnter(m_cbType, [this] { m_cbCycle->setFocus(); });
    onEnter(m_cbCycle, [this] { m_box[1]->setFocus(); });
    SetTabChain({m_box[0], m_cbType, m_cbCycle, m_box[1], m_box[2], m_box[3]});

    // The calendar floats beside the date rows, over the rows below them.
    m_month = MakeUpkeepCalendar(this);
    connect(m_month, &MonthViewPanel::dateTaken, this, &dlgUpdateCarMM1::takeDate);
}

// Locks the controls, not the values: the loader can still select in the boxes and write still
// reads them. takeDate looks at the kind panel to see whether the focus may go there.
void dlgUpdateCarMM1::lockKindAndCycle() {
    m_kindPanel->setEnabled(false);
    m_cyclePanel->setEnabled(false);
}

void dlgUpdateCarMM1::setDate(int index, const QDate& day) {
    setDateText(index, day.isValid() ? DateText(day) : QString());
}

void dlgUpdateCarMM1::setDateText(int index, const QString& text) {
    // The stored text stays in the Tag as it is; the box shows the day it spells, if any.
    SetUpkeepDate(m_box[index], text);
}

// Takes the inspection date from the Tag and the cycle code from the selected entry. If
// InspectionDueDate gives no valid day, the due date is left as it stands and not emptied.
void dlgUpdateCarMM1::applyDueRule() {
    const QDate start = DateFromText(GetTag(m_box[0]));
    const QDate due = InspectionDueDate(start, m_cbCycle->currentData().toInt());
    if (due.isValid())
        setDate(1, due);
}

void dlgUpdateCarMM1::CbRpType_Click() {
    if (gBusy)
        return;
    const int cycle = InspectionCycleForKind(m_cbType->currentIndex());
    if (cycle >= 0) {
        const int pos = InspectionCyclePosition(cycle);
        // Qt sends currentIndexChanged only on a real change. When the cycle already fits the
        // kind, the rule is called by hand, so it runs once either way.
        if (m_cbCycle->currentIndex() != pos)
            m_cbCycle->setCurrentIndex(pos); // runs the due-date rule
        else
            CbRpCycle_Click();
    }
    m_box[1]->setFocus();
}

void dlgUpdateCarMM1::CbRpCycle_Click() {
    if (gBusy || m_box[0]->text().trimmed().isEmpty())
        return;
    applyDueRule();
}

void dlgUpdateCarMM1::BtnDtSelect_Click(int index) {
    if (gBusy)
        return;
    // The calendar's Tag names the date it serves, 0 or 1. It is set only while the calendar is
    // hidden, so an open one keeps the date it was opened for.
    if (!m_month->isVisible())
        SetTag(m_month, QString::number(index));
    ToggleUpkeepCalendar(m_month, m_btnDt[index], DateFromText(GetTag(m_box[index])));
}

void dlgUpdateCarMM1::takeDate(const QDate& day) {
    if (gBusy)
        return;
    // Closed before the day is looked at, so an invalid day still closes the calendar and changes
    // neither date.
    const QString slot = closeCalendar();
    if (!day.isValid())
        return;
    if (slot == QLatin1String("0")) {
        {
            BusyGuard busy(this);
            setDate(0, day);
            applyDueRule();
        }
        if (m_kindPanel->isEnabled())
            m_cbType->setFocus();
        else
            m_box[2]->setFocus();
    } else if (slot == QLatin1String("1")) {
        setDate(1, day); // a due date picked by hand stays until the date, kind or cycle changes
        m_box[2]->setFocus();
    }
}

bool dlgUpdateCarMM1::Sp_GetCarRepair(int nCarRpID) {
    return loadRow<InspectionRow>(nCarRpID, ReadInspection, [this](const InspectionRow& r) {
        // Under the loader's busy flag: the selections run no rule, the stored due date stays.
        setRowKey(r.carRpId);
        m_loadedCar = r.carId;
        setDateText(0, r.startDt);
        setDateText(1, r.dueDt);
        m_box[2]->setText(r.remark);
        m_box[3]->setText(r.amount && *r.amount != 0 ? FormatAmtText(QString::number(*r.amount)) : QString());
        if (r.kind >= 0 && r.kind < m_cbType->count())
            m_cbType->setCurrentIndex(r.kind);
        const int pos = InspectionCyclePosition(r.cycle);
        if (pos >= 0)
            m_cbCycle->setCurrentIndex(pos);
    });
}

bool dlgUpdateCarMM1::reloadRecord() {
    return Sp_GetCarRepair(loadedKey().toInt());
}

bool dlgUpdateCarMM1::checkInput() {
    if (!CheckRequired(m_box[0], QStringLiteral("검사일시")) || !CheckRequired(m_box[1], QStringLiteral("다음검사일")))
        return false;
    // Every field is checked before anything is written: a cost that is no number is reported as
    // the error reporter reports a failed conversion.
    std::optional<qint64> amount;
    if (!ReadInspectionCost(m_box[3]->text(), &amount)) {
        ReportHelperError(HelperErr::TypeMismatch);
        m_box[3]->setFocus();
        m_box[3]->selectAll();
        return false;
    }
    return newRowHasCar(titleCar());
}

// On a new inspection no row was loaded, so m_loadedCar is 0 and the car of the title is locked.
// Taking the locks in one order keeps two saves from waiting for each other.
WriteResult dlgUpdateCarMM1::lockBeforeRow() {
    // The car's row before the inspection's, as a new inspection and a delete take them.
    const int car = m_loadedCar > 0 ? m_loadedCar : titleCar();
    if (!OpenRs(LockInspectionCarSql(), {car}))
        return WriteResult::Failed;
    // No row back means that the car is gone, which is told apart from a query that failed.
    return gRs.atEnd() ? WriteResult::Gone : WriteResult::Done;
}

// The position in the kind list is itself the stored kind, so the order of InspectionKindTexts
// must not change; the cycle is stored as its code. The dates come from the Tags, which keep a
// loaded text as it was stored.
WriteResult dlgUpdateCarMM1::write() {
    InspectionRow r;
    r.carRpId = rowKey();
    r.carId = titleCar();
    r.kind = m_cbType->currentIndex();
    r.cycle = m_cbCycle->currentData().toInt();
    r.startDt = GetTag(m_box[0]).trimmed();
    r.dueDt = GetTag(m_box[1]).trimmed();
    r.remark = m_box[2]->text().trimmed();
    // The result is not tested, since checkInput has already refused a cost that cannot be read.
    ReadInspectionCost(m_box[3]->text(), &r.amount);
    return SaveInspection(r, pboolAdd, gAdminCd);
}

// Qt's accept and reject both come through here, so the key is cleared whether the dialog saved or
// was cancelled.
void dlgUpdateCarMM1::done(int r) {
    // A key holds for one opening.
    pFrm.clear();
    EditDialog::done(r);
}
