/*
 * Edits one dispatch row in a form whose date box and calendar work as a pair. The constructor
 * builds the boxes and the calendar, then puts today into both; for an edit, Sp_GetCarRepair4
 * writes the stored row over that. A day picked in the calendar comes back through takeDate, and
 * the date box's tag remembers it apart from the text shown. On saving, checkInput tests the boxes
 * and write gathers them, trimmed, into a DispatchRow for SaveCarRepair4.
 */
#include "fleet/upkeep/ui/dlgUpdateRepair4.h"

#include "core/text/CodeText.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/upkeep/DispatchStore.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "fleet/upkeep/ui/UpkeepDates.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/inputs/DialogLook.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

dlgUpdateRepair4::dlgUpdateRepair4(bool add, QWidget* parent)
    : UpkeepDialog(add, QStringLiteral("PLTitle"), QStringLiteral("현장출동 "), parent) {
    guardUpkeepRow(QStringLiteral("dlgUpdateRepair4"), "CarRepair4");
    setCaptions(QStringLiteral("현장출동 등록"));
    buildFields();
    BusyGuard busy(this);
    // Needs buildFields first, since that creates m_month and the boxes. The date box gets today's
    // text but no tag, so the first opening finds no picked day and leaves the calendar at the
    // date set here.
    m_month->setDate(OfficeToday());
    m_box[0]->setText(DateText(OfficeToday()));
    watchKeys();
    resize(600, 470);
}

void dlgUpdateRepair4::buildFields() {
    addKeySection(QStringLiteral("1. 차량정보"), true);
    body()->addWidget(MakeSectionHeading(QStringLiteral("2. 출동내역"), this));
    auto* grid = new QGridLayout;
    body()->addLayout(grid);

    // The day: the calendar or the clear button, never typed.
    const BoxRow dateRow = MakeBoxRow(this, QStringLiteral("txtUpdate_0"),
                                      {{QStringLiteral("BtnDtSelect_1"), QStringLiteral("▼")},
                                       {QStringLiteral("BtnDtCancel_1"), QStringLiteral("×")}},
                                      26, 2);
    m_box[0] = dateRow.box;
    m_btnDt = dateRow.buttons[0];
    QPushButton* cancel = dateRow.buttons[1];
    m_box[0]->installEventFilter(this);
    onEnter(m_box[0], [this] { BtnDtSelect_Click(); }, true);
    connect(m_btnDt, &QPushButton::clicked, this, [this] { BtnDtSelect_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { BtnDtCancel_Click(); });
    const Field date = addField(dateRow.row, QStringLiteral("출동일시"), 0, -1);
    grid->addWidget(date.caption, 0, 0);
    grid->addWidget(date.panel, 0, 1);

    m_box[1] = addBox(1, QStringLiteral("출동시간"));
    grid->addWidget(field(1).caption, 0, 2);
    grid->addWidget(field(1).panel, 0, 3);
    m_box[2] = addBox(2, QStringLiteral("출동장소"));
    grid->addWidget(field(2).caption, 1, 0);
    grid->addWidget(field(2).panel, 1, 1, 1, 3);
    m_content = addMemo(3, QStringLiteral("출동내용"));
    m_content->setFixedHeight(90);
    grid->addWidget(field(3).caption, 2, 0, Qt::AlignTop);
    grid->addWidget(field(3).panel, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* note = new QLabel(QStringLiteral("(현장출동은 보험가입기간을 기준으로 하여 카운팅을 합니다. )"), this);
    note->setObjectName(QStringLiteral("Label7"));
    note->setStyleSheet(QStringLiteral("QLabel { color: #1f3a60; }"));
    body()->addWidget(note);
    body()->addStretch();

    NumKeyOnly(m_box[1]);
    // The sixth byte goes first, so that "09:30" stays as it was.
    OnBoxChange(m_box[1], [](const BoxText& now) {
        BoxText b = LimitByteLen(now, 5);
        // Three characters or fewer stay as typed, so "093" is left alone, while "0930" has four
        // and goes to MaskTime. The caret then moves to the end, because masking can change the
        // length of the text.
        if (b.text.trimmed().size() > 3) {
            b.text = MaskTime(b.text.trimmed());
            b.caret = int(b.text.size());
        }
        return b;
    });
    LimitByteLen(m_box[2], 250);
    LimitByteLen(m_content, 250);
    SetEnterChain({m_box[1], m_box[2]}, m_content);
    SelectAllText(m_box[1]);
    SelectAllText(m_box[2]);
    SetTabChain({m_box[0], m_box[1], m_box[2], m_content});

    m_month = MakeUpkeepCalendar(this, [this](const QDate& day) { takeDate(day); });
}

void dlgUpdateRepair4::BtnDtSelect_Click() {
    // A second press while the calendar is open only closes it.
    if (m_month->hideIfOpen())
        return;
    // Marks which date the calendar was opened for; takeDate drops a day whose slot is not "1".
    SetTag(m_month, QStringLiteral("1"));
    // Only a day taken from the calendar places it; a loaded day does not.
    const QDate day = DateFromText(GetTag(m_box[0]));
    // An empty tag gives an invalid day, and the calendar then keeps the date it last held.
    if (day.isValid())
        m_month->setDate(day);
    m_month->popUpUnder(m_box[0]);
}

void dlgUpdateRepair4::BtnDtCancel_Click() {
    if (gBusy)
        return;
    // Text and tag are emptied together: with the tag left, the calendar would reopen at a day
    // that is no longer in the box.
    m_box[0]->clear();
    SetTag(m_box[0], QString());
}

void dlgUpdateRepair4::takeDate(const QDate& day) {
    // Comes before the checks, so the calendar is closed even when the day is then refused.
    const QString slot = closeCalendar();
    if (gBusy || !day.isValid() || slot != QLatin1String("1"))
        return;
    SetTag(m_box[0], DateText(day));
    m_box[0]->setText(DateText(day));
    m_box[1]->setFocus();
}

bool dlgUpdateRepair4::Sp_GetCarRepair4(int nRepair4Key) {
    return loadRow<DispatchRow>(nRepair4Key, ReadDispatch, [this](const DispatchRow& r) {
        setRowKey(r.carRpId);
        m_car->fill(r.car);
        m_box[0]->setText(r.moveDt);
        // A reload runs this too, over a day that may have been picked meanwhile; its tag must not
        // outlive the text it belonged to.
        SetTag(m_box[0], QString());
        m_box[1]->setText(r.moveTime);
        m_box[2]->setText(r.moveArea);
        m_content->setPlainText(r.remark);
        showAudit(AuditText(r.regName, r.regDt, r.editName, r.editDt));
    });
}

// Goes through the same loader as the first opening, so the stored row replaces whatever was
// typed.
bool dlgUpdateRepair4::reloadRecord() {
    return Sp_GetCarRepair4(loadedKey().toInt());
}

// Stops at the first check that fails, so later boxes are not looked at until the earlier ones
// pass. The car is tested last, after everything the user can type.
bool dlgUpdateRepair4::checkInput() {
    if (!CheckRequired(m_box[0], QStringLiteral("출동일시")))
        return false;
    if (!IsMoveTimeText(m_box[1]->text())) {
        MsgBox(QStringLiteral("출동시간을 확인하여 주십시오. 시간은 00:00 부터 23:59 까지 입력할 수 있습니다."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("출동시간"));
        m_box[1]->setFocus();
        m_box[1]->selectAll();
        return false;
    }
    const struct {
        QString text;
        QWidget* box;
        const char* caption;
    } texts[] = {{m_box[2]->text(), m_box[2], "출동장소"}, {m_content->toPlainText(), m_content, "출동내용"}};
    for (const auto& t : texts) {
        // The limit counts CP949 bytes, not characters: a Hangul syllable takes two, so 125 of
        // them make 250 and pass, while 126 make 252 and are refused. Spaces at the ends do not
        // count, as write() trims them too.
        if (Cp949ByteLen(t.text.trimmed()) > 250) {
            const QString caption = QString::fromUtf8(t.caption);
            MsgBox(caption + QStringLiteral("은(는) 250 바이트(한글 125자)까지 입력할 수 있습니다."), MsgIcon::Critical,
                   MsgButtons::Ok, caption);
            t.box->setFocus();
            return false;
        }
    }
    return newRowHasCar(m_car->carId());
}

WriteResult dlgUpdateRepair4::write() {
    DispatchRow r;
    r.carRpId = rowKey();
    r.carId = m_car->carId();
    r.moveDt = m_box[0]->text().trimmed();
    r.moveTime = m_box[1]->text().trimmed();
    r.moveArea = m_box[2]->text().trimmed();
    r.remark = m_content->toPlainText().trimmed();
    return SaveCarRepair4(r, pboolAdd, gAdminCd, gAgentCd);
}

void dlgUpdateRepair4::done(int r) {
    // Qt's accept() and reject() both end in done(), so the opener's key is cleared whichever way
    // the dialog closes.
    pFrm.clear();
    EditDialog::done(r);
}
