/*
 * Edits one exchange of a consumable on a car. Picking a consumable puts its default cycle in box
 * 0, and an edit of boxes 0 to 3 passes through keepNextExchange, which keeps box 2 in step. A new
 * exchange gets its list of consumables when the dialog is first shown, an edit when its row is
 * loaded; both fill it under the busy flag, so that the filling itself overwrites no cycle and no
 * next exchange. checkInput has to pass before write, which reads the numbers again without
 * testing them.
 */
#include "fleet/upkeep/ui/dlgUpdateCarMM2.h"

#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/text/CodeText.h"
#include "core/text/RegNoPhone.h"
#include "fleet/upkeep/ExchangeStore.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "fleet/upkeep/ui/UpkeepDates.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "widgets/inputs/ComboFillers.h"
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

namespace {

// Indexed like m_box: buildFields takes the labels from here and checkInput the name in its
// message, so captions and boxes must keep one order.
const QString kCaption[5] = {QStringLiteral("교환주기"), QStringLiteral("최종교환"),
                             QStringLiteral("다음교환"), QStringLiteral("교환비용"),
                             QStringLiteral("메모사항")};
// Notes for the number boxes; the empty one, for the cost, makes buildFields add no label.
const QString kNote[4] = {QStringLiteral("Km  (사용자 임의 변경 가능)"),
                          QStringLiteral("Km  (현 차량 주행거리)"),
                          QStringLiteral("Km  (다음 교환예정 주기)"), QString()};

// "#,###,###": zero shows as an empty box.
QString numberText(const std::optional<qint64>& n) {
    return n && *n != 0 ? FormatAmtText(QString::number(*n)) : QString();
}

} // namespace

dlgUpdateCarMM2::dlgUpdateCarMM2(bool add, QWidget* parent)
    : UpkeepDialog(add, QStringLiteral("PLTitle"), QStringLiteral("소모품 교환 "), parent) {
    guardUpkeepRow(QStringLiteral("dlgUpdateCarMM2"), "CarRepair2");
    buildFields();
    setCaptions(QStringLiteral("소모품교환 등록"));
    BusyGuard busy(this);
    m_month->setDate(OfficeToday());
    setDate(DateText(OfficeToday()));
    watchKeys();
    resize(560, 420);
}

void dlgUpdateCarMM2::buildFields() {
    addBodyLabel(QStringLiteral("Label5"), QStringLiteral("소모품 교환"),
                 QStringLiteral("QLabel { font-weight: bold; font-size: 13pt; }"));
    addBodyLabel(QStringLiteral("Label6"), QStringLiteral("(소모품 추가/변경/삭제, 교환주기 변경은 소모품관리 버튼 클릭)"));
    addKeySection(QStringLiteral("1. 소모품"), false);
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    body()->addStretch();

    // The date, through the calendar only.
    auto* dateRow = new QWidget(this);
    auto* dateLay = new QHBoxLayout(dateRow);
    dateLay->setContentsMargins(0, 0, 0, 0);
    m_txtChangeDt = new QLineEdit(dateRow);
    m_txtChangeDt->setObjectName(QStringLiteral("txtChangeDt"));
    m_txtChangeDt->setReadOnly(true);
    m_btnDt = new QPushButton(QStringLiteral("▼"), dateRow);
    m_btnDt->setObjectName(QStringLiteral("BtnDtSelect"));
    m_btnDt->setAutoDefault(false);
    m_btnDt->setFixedWidth(28);
    dateLay->addWidget(m_txtChangeDt, 1);
    dateLay->addWidget(m_btnDt);
    const Field date = addField(dateRow, QStringLiteral("교환일시"), 10, -1);
    m_txtChangeDt->installEventFilter(this);
    connect(m_btnDt, &QPushButton::clicked, this, [this] { BtnDtSelect_Click(); });

    // The consumable, with the code list's button beside it.
    auto* kindRow = new QWidget(this);
    auto* kindLay = new QHBoxLayout(kindRow);
    kindLay->setContentsMargins(0, 0, 0, 0);
    m_cbType = new QComboBox(kindRow);
    m_cbType->setObjectName(QStringLiteral("CbType"));
    m_cbType->setMinimumContentsLength(16);
    m_btnRent = new QPushButton(QStringLiteral("소모품 관리"), kindRow);
    m_btnRent->setObjectName(QStringLiteral("BtnRent"));
    m_btnRent->setAutoDefault(false);
    m_btnRent->setToolTip(QStringLiteral("소모품 추가/변경/삭제, 교환주기 변경 가능합니다."));
    kindLay->addWidget(m_cbType, 1);
    kindLay->addWidget(m_btnRent);
    const Field kind = addField(kindRow, QStringLiteral("교환항목"), 11, -1);
    m_cbType->installEventFilter(this);
    // The list is still empty here. It is filled later under the busy flag, so the handler acts on
    // a pick by the user and not on the filling.
    connect(m_cbType, &QComboBox::currentIndexChanged, this, [this] { CbType_Click(); });
    connect(m_btnRent, &QPushButton::clicked, this, [this] { BtnRent_Click(); });

    // Boxes 0 to 3 in km or won, each with its note; box 0 keeps its colour on focus.
    Field boxes[5];
    for (int i = 0; i < 5; ++i) {
        QLineEdit* b = nullptr;
        if (i == 0) {
            b = new QLineEdit(this);
            b->setObjectName(QStringLiteral("txtUpdate_0"));
            boxes[0] = addField(b, kCaption[0], 0, 0);
        } else {
            b = addBox(i, kCaption[i]);
            boxes[i] = field(i);
        }
        m_box[i] = b;
        if (i < 4) {
            b->setAlignment(Qt::AlignRight);
            NumKeyOnly(b);
            OnBoxChange(b, [](const BoxText& t) {
                const QString f = FormatAmtText(t.text);
                return LimitByteLen(BoxText{f, int(f.size())}, 15);
            });
            SelectAllText(b);
            // The next exchange itself is connected too, so a value typed into box 2 also goes
            // through keepNextExchange.
            connect(b, &QLineEdit::textChanged, this, [this] { keepNextExchange(); });
            if (!kNote[i].isEmpty()) {
                auto* row = boxes[i].panel;
                auto* note = new QLabel(kNote[i], this);
                note->setObjectName(QStringLiteral("LblNote_%1").arg(i));
                // The cast is not checked: it holds only as long as the panels of addField and
                // addBox lay out their content in a QHBoxLayout.
                static_cast<QHBoxLayout*>(row->layout())->addWidget(note);
            }
        } else {
            LimitByteLen(b, 100);
        }
    }
    SetEnterChain({m_box[0], m_box[1], m_box[2], m_box[3]}, m_box[4]);
    m_box[4]->installEventFilter(this);
    onEnter(m_txtChangeDt, [this] { BtnDtSelect_Click(); });
    onEnter(m_cbType, [this] { m_box[0]->setFocus(); });
    onEnter(m_box[4], [this] { focusSave(); });

    grid->addWidget(date.caption, 0, 0);
    grid->addWidget(date.panel, 0, 1);
    grid->addWidget(kind.caption, 1, 0);
    grid->addWidget(kind.panel, 1, 1);
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(boxes[i].caption, 2 + i, 0);
        grid->addWidget(boxes[i].panel, 2 + i, 1);
    }
    grid->setColumnStretch(1, 1);
    SetTabChain({m_txtChangeDt, m_cbType, m_box[0], m_box[1], m_box[2], m_box[3], m_box[4]});

    // The calendar floats beside the date row, over the rows below it.
    m_month = MakeUpkeepCalendar(this);
    connect(m_month, &MonthViewPanel::dateTaken, this, &dlgUpdateCarMM2::takeDate);
}

// Only the choice is locked: the loader can still select in the disabled box, and write still
// reads its code.
void dlgUpdateCarMM2::lockKind() {
    m_cbType->setEnabled(false);
}

void dlgUpdateCarMM2::setDate(const QString& text) {
    // The stored text stays in the Tag as it is; the box shows the day it spells, if any.
    SetUpkeepDate(m_txtChangeDt, text);
}

void dlgUpdateCarMM2::keepNextExchange() {
    if (gBusy)
        return;
    // With a cycle of 5,000 and a reading of 42,000 box 2 becomes 47,000. Its setText fires
    // textChanged and leads back here; the comparison below ends that loop as soon as the box
    // shows the result.
    const QString next = NextExchangeText(m_box[0]->text(), m_box[1]->text(), m_box[2]->text());
    if (next != m_box[2]->text())
        m_box[2]->setText(next);
}

// Call it with the busy flag set: filling moves the current entry, and CbType_Click would then
// replace the cycle and take the focus.
void dlgUpdateCarMM2::fillKinds(bool inUseOnly, const QString& selected) {
    FillSomoCombo(m_cbType, selected, inUseOnly ? QStringLiteral("1") : QString());
}

void dlgUpdateCarMM2::showEvent(QShowEvent* e) {
    EditDialog::showEvent(e);
    Form_Activate();
}

// An edit leaves at once, since its loader has already filled the list with the row's own
// consumable selected.
bool dlgUpdateCarMM2::firstActivation() {
    if (!pboolAdd || gBusy)
        return true;
    {
        // The scope ends before CbType_Click is called below, which would do nothing while the
        // flag is set.
        BusyGuard busy(this);
        // A failed connection is tried once more. If both attempts fail, the list stays empty and
        // no cycle is filled in.
        if (OpenDB() || OpenDB())
            fillKinds(true, QString());
        CloseDB();
    }
    // The first consumable fills the cycle as a pick does.
    if (m_cbType->count() > 0)
        CbType_Click();
    return true;
}

void dlgUpdateCarMM2::CbType_Click() {
    if (gBusy || m_cbType->currentIndex() < 0)
        return;
    // The default cycle is read out of the entry's own text. Changing box 0 fires textChanged, so
    // the next exchange follows: with 42,000 km entered, a pick with a cycle of 10,000 gives
    // 52,000.
    m_box[0]->setText(CycleOfEntry(m_cbType->currentText()));
    m_box[0]->setFocus();
}

void dlgUpdateCarMM2::BtnDtSelect_Click() {
    if (gBusy)
        return;
    ToggleUpkeepCalendar(m_month, m_btnDt, DateFromText(GetTag(m_txtChangeDt)));
}

void dlgUpdateCarMM2::takeDate(const QDate& day) {
    if (gBusy)
        return;
    // There is one date only, so the calendar needs no Tag to tell which box it serves. It is
    // hidden before the day is tested and so closes on an invalid one too.
    m_month->hide();
    if (!day.isValid())
        return;
    setDate(DateText(day));
    m_cbType->setFocus();
}

void dlgUpdateCarMM2::BtnRent_Click() {
    if (gBusy)
        return;
    // A confirmed entry refills the consumables in use, the first selected, under the busy flag:
    // the cycle box keeps its value.
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCarMM2"), QStringLiteral("20"));
    // The focus goes to the odometer reading whether or not an entry was confirmed.
    m_box[1]->setFocus();
}

bool dlgUpdateCarMM2::Sp_GetCarRepair(int nCarRpID) {
    return loadRow<ExchangeRow>(nCarRpID, ReadExchange, [this](const ExchangeRow& r) {
        // Under the loader's busy flag: the next exchange is not recomputed.
        setRowKey(r.carRpId);
        setDate(r.date);
        // The boxes are set one after the other; a recomputation in between would mix the new
        // cycle with the reading that stood there before.
        m_box[0]->setText(numberText(r.cycle));
        m_box[1]->setText(numberText(r.km));
        m_box[2]->setText(numberText(r.next));
        m_box[3]->setText(numberText(r.amount));
        m_box[4]->setText(r.remark);
        // Every consumable, the row's own kept even when the list no longer has it.
        fillKinds(false, QString::number(r.kind));
    });
}

bool dlgUpdateCarMM2::reloadRecord() {
    return Sp_GetCarRepair(loadedKey().toInt());
}

bool dlgUpdateCarMM2::checkInput() {
    // Every box is checked before anything is written, so that a new exchange never supersedes the
    // earlier rows without its own.
    if (m_cbType->currentIndex() < 0 || m_cbType->currentData().toString().trimmed().isEmpty()) {
        // An entry without a code counts as no choice, because the code is what write stores.
        MsgBox(QStringLiteral("교환항목은(는) 필수항목입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("교환항목"));
        // A list locked by lockKind is disabled and cannot take the focus.
        if (m_cbType->isEnabled())
            m_cbType->setFocus();
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        std::optional<qint64> n;
        if (!ReadExchangeNumber(m_box[i]->text(), &n)) {
            MsgBox(kCaption[i] + QStringLiteral(" : 숫자로 입력하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::Ok, kCaption[i]);
            m_box[i]->setFocus();
            m_box[i]->selectAll();
            return false;
        }
    }
    return newRowHasCar(titleCar());
}

WriteResult dlgUpdateCarMM2::write() {
    ExchangeRow r;
    r.carRpId = rowKey();
    r.carId = titleCar();
    // Stored is the code kept with the entry, not its position: a new exchange and an edit fill
    // the list differently, so a position means nothing outside this dialog.
    r.kind = m_cbType->currentData().toInt();
    r.date = GetTag(m_txtChangeDt).trimmed();
    // checkInput has read the same four texts without failure, so the results are not looked at.
    ReadExchangeNumber(m_box[0]->text(), &r.cycle);
    ReadExchangeNumber(m_box[1]->text(), &r.km);
    ReadExchangeNumber(m_box[2]->text(), &r.next);
    ReadExchangeNumber(m_box[3]->text(), &r.amount);
    r.remark = m_box[4]->text().trimmed();
    return SaveExchange(r, pboolAdd, gAdminCd);
}

// Reached from accept and reject alike, so a cancelled dialog drops its key too.
void dlgUpdateCarMM2::done(int r) {
    // A key holds for one opening.
    pFrm.clear();
    EditDialog::done(r);
}
