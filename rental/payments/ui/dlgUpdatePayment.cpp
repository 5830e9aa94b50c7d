/*
 * Edits one payment of a contract, either a new one or a correction of a stored one. The boxes
 * show formatted text, while the values to be saved (dates, keys, the method's code) travel in
 * widget Tags, which the loaders fill and write() reads back. A new payment is prepared by
 * presetNew, a correction by setCorrection and Sp_GetPayment; firstActivation then adds what the
 * contract row knows. checkInput judges the input, write() hands it to the store, and refresh()
 * updates the window the dialog was opened from.
 */
#include "rental/payments/ui/dlgUpdatePayment.h"

#include "core/text/CodeText.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/app/OpenForms.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "rental/payments/PaymentRules.h"
#include "rental/payments/PaymentStore.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The pay items in the order of their stored position.
const char16_t* const kPayItems[] = {u"계약금",     u"대여요금",   u"유류비용",   u"범칙금",      u"편도요금",
                                     u"네비게이션", u"일반자차",   u"슈퍼자차",   u"배/회차요금", u"환불요금",
                                     u"초과요금",   u"사고면책금", u"사고보상금", u"청구손실비",  u"수리비용",
                                     u"보증금",     u"기타비용"};

// For display only: the day followed by the weekday's name. The form that is saved sits in the
// box's Tag.
QString shownDate(const QDate& day) {
    return day.toString(QStringLiteral("yyyy년 MM월 dd일")) + QLatin1Char(' ') + GetWeekDayNm(day);
}

QString shownMonth(const QDate& day) {
    return day.toString(QStringLiteral("yyyy년 MM월"));
}

// Grey marks a box whose value comes from a button beside it; the colour stays even when typing is
// allowed.
void makeGrey(QLineEdit* box, bool typable) {
    box->setReadOnly(!typable);
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
    box->setPalette(grey);
}

// A text cut at the end to the column's byte count, whatever way it reached the box.
QString cutBytes(const QString& text, int limit) {
    return LimitByteLen(BoxText{text, int(text.size())}, limit).text;
}

// A grey box of the dialog, txtUpdate_<index>; `typable` keeps it open to typing.
QLineEdit* greyBox(QWidget* parent, int index, bool typable) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtUpdate_%1").arg(index));
    makeGrey(box, typable);
    return box;
}

// A button beside a box, `width` pixels wide, that Enter does not press.
QPushButton* sideButton(const QString& text, const QString& name, int width, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFixedWidth(width);
    return b;
}

QLabel* note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { color: #5a6b85; }"));
    return l;
}

} // namespace

// Builds the widgets first, then wires them, then sets the defaults, since each step uses what the
// one before created. The preset and the loaders run after this and overwrite the defaults.
dlgUpdatePayment::dlgUpdatePayment(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("Label6"), QStringLiteral("입금내역 "), parent) {
    setObjectName(QStringLiteral("dlgUpdatePayment"));
    setWindowTitle(QStringLiteral("수납관리"));
    titlePanel()->setText(QStringLiteral("수납내역 등록"));
    buildFields();
    buildMonthView();
    wireInput();
    {
        BusyGuard busy(this);
        for (const char16_t* item : kPayItems)
            m_payType->addItem(QString::fromUtf16(item));
        // Position 1 is "대여요금". The position itself is what gets stored as the pay type, so the
        // order of kPayItems must not change and new items belong at the end.
        m_payType->setCurrentIndex(1);
        setPaidDate(OfficeToday());
        setBilledMonth(OfficeToday());
    }
    setRefresh([this] { refresh(); });
    watchKeys();
    resize(560, 560);
    guardRow("OrderPayment", "OrderPayID");
}

// Lays out the form from top to bottom. The index in m_box is the number in the object name, not
// the row: 0 paid date, 1 amount, 3 method, 4 tax invoice, 5 billed month; number 2 is the memo,
// kept in m_memo. The object names matter, because other methods find captions by name to reach
// their Tags.
void dlgUpdatePayment::buildFields() {
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    // Besides its text this label carries the renter's name in its Tag, which a new cash-book line
    // takes as its target.
    m_note = note(QStringLiteral("(수납된 내역은 현금출납관리에 자동등록 됩니다.)"), this);
    m_note->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(m_note, 0, 0, 1, 3);
    auto* section = new QLabel(QStringLiteral("1. 수납정보"), this);
    section->setObjectName(QStringLiteral("LblRentOrder"));
    section->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; }"));
    grid->addWidget(section, 1, 0, 1, 3);

    // Row 1a: the renter's name, over the billed-month row of medium- and long-term rentals.
    m_plLong = new QFrame(this);
    m_plLong->setObjectName(QStringLiteral("PlLong"));
    auto* longRow = new QHBoxLayout(m_plLong);
    longRow->setContentsMargins(0, 0, 0, 0);
    auto* renterCaption = new QLabel(QStringLiteral("대여자명"), m_plLong);
    renterCaption->setObjectName(QStringLiteral("LblTitle_7"));
    renterCaption->setMinimumWidth(80);
    m_plCar = new QLabel(m_plLong);
    m_plCar->setObjectName(QStringLiteral("PlCar"));
    m_plCar->setFrameShape(QFrame::StyledPanel);
    m_plCar->setMinimumHeight(24);
    longRow->addWidget(renterCaption);
    longRow->addWidget(m_plCar, 1);
    grid->addWidget(m_plLong, 2, 0, 1, 3);

    // Row 1b: the billed month.
    m_box[5] = greyBox(this, 5, false);
    const Field month = addField(m_box[5], QStringLiteral("청 구 월"), 6, 3);
    auto* monthButton = sideButton(QStringLiteral("..."), QStringLiteral("BtnDtSelect_1"), 32, this);
    m_monthRow = new QWidget(this);
    auto* monthLayout = new QHBoxLayout(m_monthRow);
    monthLayout->setContentsMargins(0, 0, 0, 0);
    month.caption->setMinimumWidth(80);
    monthLayout->addWidget(month.caption);
    monthLayout->addWidget(month.panel, 1);
    monthLayout->addWidget(monthButton);
    monthLayout->addWidget(note(QStringLiteral("(장기 대여 전용)"), m_monthRow));
    // Stays hidden until firstActivation finds a medium- or long-term contract. The box holds a
    // month all the same, and write() saves it for every kind of rental.
    m_monthRow->hide();
    grid->addWidget(m_monthRow, 3, 0, 1, 3);

    // Row 2: the paid date.
    m_box[0] = greyBox(this, 0, false);
    const Field paid = addField(m_box[0], QStringLiteral("입금일시"), 0, 10);
    auto* dayButton = sideButton(QStringLiteral("..."), QStringLiteral("BtnDtSelect_0"), 32, this);
    grid->addWidget(paid.caption, 4, 0);
    grid->addWidget(paid.panel, 4, 1);
    grid->addWidget(dayButton, 4, 2, Qt::AlignLeft);

    // Row 3: the pay item; an insurance replacement shows the claim-loss tick in the note's place.
    m_payType = new QComboBox(this);
    m_payType->setObjectName(QStringLiteral("CbPayType"));
    const Field item = addField(m_payType, QStringLiteral("입금타입"), 11, 31);
    m_payNote = note(QStringLiteral("(비용이 발생한 서비스)"), this);
    m_check1 = new QCheckBox(QStringLiteral(" 보험사 청구손실액"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->hide();
    auto* itemSide = new QHBoxLayout;
    itemSide->addWidget(m_payNote);
    itemSide->addWidget(m_check1);
    grid->addWidget(item.caption, 5, 0);
    grid->addWidget(item.panel, 5, 1);
    grid->addLayout(itemSide, 5, 2);

    // Row 4: the payment method, its code in the box's Tag.
    m_box[3] = greyBox(this, 3, true);
    const Field method = addField(m_box[3], QStringLiteral("수납방식"), 21, 11);
    auto* pick = sideButton(QStringLiteral("선택"), QStringLiteral("BtnSelect_0"), 56, this);
    auto* clear = sideButton(QStringLiteral("X"), QStringLiteral("BtnSelect_1"), 32, this);
    auto* methodSide = new QHBoxLayout;
    methodSide->addWidget(pick);
    methodSide->addWidget(clear);
    methodSide->addWidget(note(QStringLiteral("(비용을 지불받은 방식)"), this));
    methodSide->addStretch();
    grid->addWidget(method.caption, 6, 0);
    grid->addWidget(method.panel, 6, 1);
    grid->addLayout(methodSide, 6, 2);
    connect(pick, &QPushButton::clicked, this, [this] { BtnSelect_Click(0); });
    connect(clear, &QPushButton::clicked, this, [this] { BtnSelect_Click(1); });

    // Rows 5 to 7: amount, memo, tax-invoice number.
    m_box[1] = addBox(1, QStringLiteral("입금금액"));
    m_box[1]->setAlignment(Qt::AlignRight);
    grid->addWidget(field(1).caption, 7, 0);
    grid->addWidget(field(1).panel, 7, 1);
    grid->addWidget(note(QStringLiteral("(환불은 마이너스(-) 구분자)"), this), 7, 2);
    m_memo = addMemo(2, QStringLiteral("메모사항"));
    m_memo->setFixedHeight(64);
    field(2).panel->setMaximumHeight(72);
    grid->addWidget(field(2).caption, 8, 0, Qt::AlignTop);
    grid->addWidget(field(2).panel, 8, 1, 1, 2);
    m_box[4] = addBox(4, QStringLiteral("세금계산서"));
    grid->addWidget(field(4).caption, 9, 0);
    grid->addWidget(field(4).panel, 9, 1);
    grid->addWidget(note(QStringLiteral("(권번, 일련번호 기재)"), this), 9, 2);

    // Row 8: the customer's points; row 9: the collecting staff.
    m_plPoint = new QLabel(this);
    m_plPoint->setObjectName(QStringLiteral("PlPoint"));
    m_plPoint->setFrameShape(QFrame::StyledPanel);
    m_plPoint->setMinimumHeight(24);
    auto* pointCaption = new QLabel(QStringLiteral("고객정보"), this);
    // This caption's Tag holds the customer key, whose points a points payment lowers.
    pointCaption->setObjectName(QStringLiteral("LblTitle_3"));
    grid->addWidget(pointCaption, 10, 0);
    grid->addWidget(m_plPoint, 10, 1, 1, 2);
    m_admin = new QComboBox(this);
    m_admin->setObjectName(QStringLiteral("CbAdmin"));
    const Field staff = addField(m_admin, QStringLiteral("수금직원"), 5, 0);
    grid->addWidget(staff.caption, 11, 0);
    grid->addWidget(staff.panel, 11, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 80);
    grid->setRowStretch(12, 1);

    // Field panels under their own names.
    field(1).panel->setObjectName(QStringLiteral("PLtxtBack_1"));
    field(2).panel->setObjectName(QStringLiteral("PLtxtBack_2"));
    field(4).panel->setObjectName(QStringLiteral("PLtxtBack_4"));

    // Values the user does not edit.
    m_delayAmt = new QLabel(this);
    m_delayAmt->setObjectName(QStringLiteral("LblDelayAmt"));
    m_delayAmt->hide();
    m_sg = new QLabel(this);
    m_sg->setObjectName(QStringLiteral("lblSG"));
    m_sg->hide();

    connect(dayButton, &QPushButton::clicked, this, [this] { BtnDtSelect_Click(0); });
    connect(monthButton, &QPushButton::clicked, this, [this] { BtnDtSelect_Click(1); });
    connect(m_check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
}

// One calendar panel serves both date boxes. Its slot, set when it opens, tells the handlers which
// box to fill: "1" is the billed month, anything else the paid date.
void dlgUpdatePayment::buildMonthView() {
    m_month = new MonthViewPanel(this);
    m_month->hideYears();
    connect(m_month, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_month, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });
    connect(m_month, &MonthViewPanel::dateTaken, this, &dlgUpdatePayment::MonthView_DateClick);
}

void dlgUpdatePayment::wireInput() {
    NumKeyOnly(m_box[1]);
    // Regroups the amount on each change and then limits it to 15 bytes. The longest amount
    // allowed, "-2,147,483,648", takes 14, so the limit does not cut a valid one.
    OnBoxChange(m_box[1], [](const BoxText& b) {
        const QString t = FormatAmtText(b.text);
        return LimitByteLen(BoxText{t, int(t.size())}, 15);
    });
    LimitByteLen(m_memo, 255);
    LimitByteLen(m_box[3], 50);
    LimitByteLen(m_box[4], 30);
    for (int i : {1, 4})
        SelectAllText(m_box[i]);
    // Enter walks through the boxes in this order. The combo box and the billed month are not part
    // of these links and get their Enter handling in eventFilter.
    EnterToNext(m_box[0], m_box[1]);
    EnterToNext(m_box[1], m_memo);
    EnterToNext(m_box[3], m_box[4]);
    EnterToNext(m_box[4], m_admin);
    m_payType->installEventFilter(this);
    m_box[5]->installEventFilter(this);
}

// Gives Enter a meaning of its own on two widgets: from the pay item it goes on to the method, and
// on the billed month it opens the calendar. Other events go to the base class.
bool dlgUpdatePayment::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == m_payType) {
            if (!gBusy)
                m_box[3]->setFocus();
            // Consumed even while busy, when the focus does not move, so that the key cannot
            // travel on and press a default button of the dialog.
            return true;
        }
        if (enter && watched == m_box[5]) {
            BtnDtSelect_Click(1);
            return true;
        }
    }
    return EditDialog::eventFilter(watched, e);
}

// Sets Tag and text together; changing only one would show one day and save another.
void dlgUpdatePayment::setPaidDate(const QDate& day) {
    SetTag(m_box[0], DateText(day));
    m_box[0]->setText(shownDate(day));
}

// The Tag gets the first of the month whatever day was clicked, and write() later keeps its first
// seven characters, the year and month.
void dlgUpdatePayment::setBilledMonth(const QDate& day) {
    SetTag(m_box[5], DateText(QDate(day.year(), day.month(), 1)));
    m_box[5]->setText(shownMonth(day));
}

// Fills in what the opening window knows about a new payment. It has to run before the dialog is
// shown, because firstActivation takes the contract's key from the Tag set here. The customer key
// is provisional: the contract's own one replaces it once the customer's row has been read.
void dlgUpdatePayment::presetNew(const NewPaymentPreset& preset) {
    SetTag(findChild<QLabel*>(QStringLiteral("LblTitle_2")), preset.orderId.trimmed());
    SetTag(findChild<QLabel*>(QStringLiteral("LblTitle_3")), preset.custCd.trimmed());
    SetTag(m_note, preset.renterName);
    m_delayAmt->setText(preset.outstanding);
    m_box[1]->setText(preset.amount);
    m_sg->setText(preset.sgFlag);
}

// Turns the dialog into a correction opened from the payments list. The "AMT" mark decides which
// window refresh() updates. The cash-book key given here is replaced by the stored one when
// Sp_GetPayment loads the payment.
void dlgUpdatePayment::setCorrection(const QString& cashCd, const QString& sgCheck) {
    setWindowTitle(QStringLiteral("수납내역 수정"));
    titlePanel()->setText(QStringLiteral("수납내역 수정"));
    SetTag(titlePanel(), cashCd.trimmed());
    m_sg->setText(sgCheck);
    pFrm = QStringLiteral("AMT");
}

// Reads the payment and spreads it over boxes and Tags. A read that does not end in Done returns
// before any field is touched, and its result goes to loadRecord.
bool dlgUpdatePayment::Sp_GetPayment(int nOrderPayID) {
    return loadRecord(nOrderPayID, [this, nOrderPayID] {
        PaymentRecord r;
        const WriteResult found = ReadPayment(nOrderPayID, &r);
        if (found != WriteResult::Done)
            return found;
        // The stored month has no day, so one is added to make it a date. If that gives no valid
        // date, the month already in the box stays.
        const QDate month = DateFromText(r.lReqMonth + QStringLiteral("-01"));
        if (month.isValid())
            setBilledMonth(month);
        const QDate paidDay = DateFromText(r.paidDt);
        // The Tag keeps the stored text even when it is no valid date; a correction then writes it
        // back unchanged instead of losing it.
        SetTag(m_box[0], r.paidDt);
        m_box[0]->setText(paidDay.isValid() ? shownDate(paidDay) : r.paidDt);
        SetTag(findChild<QLabel*>(QStringLiteral("LblTitle_1")), QString::number(r.orderPayId));
        SetTag(findChild<QLabel*>(QStringLiteral("LblTitle_2")), QString::number(r.orderId));
        // No cash-book line leaves the Tag empty, which write() reads as 0, so the store corrects
        // the payment row alone.
        SetTag(titlePanel(), r.cashCd ? QString::number(r.cashCd) : QString());
        m_box[1]->setText(r.paidAmt && *r.paidAmt != 0 ? GroupThousands(*r.paidAmt) : QString());
        m_memo->setPlainText(r.remark);
        m_box[3]->setText(r.paidTypeNm);
        SetTag(m_box[3], r.paidType ? QString::number(r.paidType) : QString());
        m_box[4]->setText(r.taxBookNo);
        const int item = r.payType.toInt();
        // A stored position outside the list, below 0 or above 16, keeps the current item. Text
        // that is no number converts to 0 and selects the first one.
        if (item >= 0 && item < m_payType->count())
            m_payType->setCurrentIndex(item);
        // The collector as stored; who corrects the payment is kept apart (UpdateAdminCd).
        FillAdminCombo(m_admin, r.adminCd ? QString::number(r.adminCd) : QString(),
                       QStringLiteral("    --  수금직원  --"));
        return WriteResult::Done;
    });
}

bool dlgUpdatePayment::reloadRecord() {
    return Sp_GetPayment(loadedKey().toInt());
}

void dlgUpdatePayment::showEvent(QShowEvent* e) {
    EditDialog::showEvent(e);
    Form_Activate();
}

// Completes the form from the contract: renter, points balance and the rows that depend on the
// kind of rental. It needs the contract's key in the Tag; without a key, or without a connection
// after two tries, the form stays as built.
bool dlgUpdatePayment::firstActivation() {
    auto* orderTag = findChild<QLabel*>(QStringLiteral("LblTitle_2"));
    const int orderId = GetTag(orderTag).trimmed().toInt();
    if (orderId == 0)
        return true;
    BusyGuard busy(this);
    if (!OpenDB() && !OpenDB())
        return true;
    PaymentContract c;
    if (ReadPaymentContract(orderId, &c) && c.found) {
        m_plCar->setText(c.orderNm);
        if (c.hasCustomer) {
            SetTag(findChild<QLabel*>(QStringLiteral("LblTitle_3")), QString::number(c.custCd));
            // The label shows the balance cut to a whole number, while the Tag below keeps the
            // exact value for the check.
            const qint64 points = c.usePoint ? c.usePoint->cut() : 0;
            m_plPoint->setText(c.custNm + QStringLiteral("님의 포인트 잔액 : ") + GroupThousands(points) +
                               QStringLiteral("  / 이용횟수 : ") + GroupThousands(c.useCnt));
            // An empty Tag means that no balance is known, which checkInput passes on as such and
            // does not turn into 0.
            SetTag(m_plPoint, c.usePoint ? c.usePoint->toPlainText() : QString());
        }
    }
    // A new payment is collected by whoever enters it; a correction shows the stored collector,
    // which its loader chose. The built-in login (0) is no staff member: the first item.
    if (pboolAdd)
        FillAdminCombo(m_admin, gAdminCd ? QString::number(gAdminCd) : QString(),
                       QStringLiteral("    --  수금직원  --"));
    CloseDB();
    // When the contract was not read, sgCheck is empty and both branches are skipped. Kind "1"
    // swaps the note for the claim-loss tick; "2" and "3" swap the renter's name for the billed
    // month.
    if (c.sgCheck == QLatin1String("1")) {
        m_payNote->hide();
        m_check1->show();
    } else if (c.sgCheck == QLatin1String("2") || c.sgCheck == QLatin1String("3")) {
        m_plLong->hide();
        m_monthRow->show();
    }
    return true;
}

void dlgUpdatePayment::BtnDtSelect_Click(int index) {
    // A click while the calendar is open only closes it, so the same button opens and closes.
    if (m_month->hideIfOpen())
        return;
    QLineEdit* box = m_box[index == 0 ? 0 : 5];
    m_month->setSlot(QString::number(index));
    // Reads the Tag, since the text in the box is in display form. Without a valid date the
    // calendar keeps its selection.
    const QDate kept = DateFromText(GetTag(box));
    if (kept.isValid())
        m_month->calendar()->setSelectedDate(kept);
    m_month->popUpUnder(box, 0);
}

// Puts the clicked day into the box the calendar was opened for and moves the focus to the next
// field of the form.
void dlgUpdatePayment::MonthView_DateClick(const QDate& day) {
    if (gBusy)
        return;
    if (m_month->slot() == QLatin1String("1")) {
        setBilledMonth(day);
        m_box[0]->setFocus();
    } else {
        setPaidDate(day);
        m_payType->setFocus();
    }
    m_month->hide();
}

// Index 0 takes today's date as if it had been clicked; any other index just closes the calendar.
void dlgUpdatePayment::btnMonthView_Click(int index) {
    if (index == 0) {
        const QDate today = OfficeToday();
        m_month->calendar()->setSelectedDate(today);
        if (m_month->slot() == QLatin1String("1")) {
            // Only the month is ever saved.
            SetTag(m_box[5], DateText(today));
            m_box[5]->setText(shownMonth(today));
            m_box[0]->setFocus();
        } else {
            setPaidDate(today);
            m_payType->setFocus();
        }
    }
    m_month->hide();
}

void dlgUpdatePayment::BtnSelect_Click(int index) {
    if (gBusy)
        return;
    if (index == 0) {
        // "03" is the code group of the payment methods. The text in the box goes along to the
        // picker.
        dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdatePayment"), QStringLiteral("03"),
                                 m_box[3]->text());
        m_box[1]->setFocus();
    } else {
        m_box[3]->clear();
        // The code has to go with the text; otherwise the box would look empty while the old
        // method was still saved.
        SetTag(m_box[3], QString());
    }
}

void dlgUpdatePayment::Check1_Click() {
    if (gBusy)
        return;
    // Position 13 is "청구손실비", the item that SummarizePayments marks red. It depends on the order
    // of kPayItems.
    m_payType->setCurrentIndex(13);
    m_box[3]->setFocus();
}

// Checks run from the input itself to its effects, and the first failure stops with a message.
// Amount, contract and method are required for any save; the outstanding amount and the points are
// looked at only for a new payment.
bool dlgUpdatePayment::checkInput() {
    if (!checkRequired(m_box[1], 1))
        return false;
    const std::optional<qint64> amount = ParsePaymentAmount(m_box[1]->text());
    // Text that does not parse and an amount of 0 are both refused; a negative amount passes, as
    // refunds are entered with a minus.
    if (!amount || *amount == 0) {
        MsgBox(QStringLiteral("입금금액 : 입금하신 금액을 확인하여 주십시오. (0이 아닌 -2,147,483,648 ~ "
                              "2,147,483,647 사이의 금액)"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("입금금액"));
        m_box[1]->setFocus();
        return false;
    }
    // Without a contract key there is nothing the user could correct in this form, so the dialog
    // closes itself.
    if (GetTag(findChild<QLabel*>(QStringLiteral("LblTitle_2"))).trimmed().isEmpty()) {
        MsgBox(QStringLiteral(
                   "수납은 예약정보가 저장된후에 수납처리가 가능합니다. 저장하신후 사용하시길 바랍니다."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("수납처리"));
        reject();
        return false;
    }
    if (GetTag(m_box[3]).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("수납방식은(는) 필수항목입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("수납방식"));
        m_box[3]->setFocus();
        return false;
    }
    // A correction ends here: the preset outstanding amount belongs to new payments, and
    // UpdatePayment leaves the points as they are.
    if (!pboolAdd)
        return true;
    // Only a question: with Yes the payment goes on to the points check, with any other answer the
    // user returns to the amount.
    if (ExceedsOutstanding(*amount, m_delayAmt->text()) &&
        MsgBox(
            QStringLiteral("미수금액 초과 : 등록하실 금액이 미수금액보다 초과 되었습니다. 그래도 계속 등록 "
                           "하시겠습니까?"),
            MsgIcon::Critical, MsgButtons::YesNo, QStringLiteral("미수금액 초과")) != MsgAnswer::Yes) {
        m_box[1]->setFocus();
        return false;
    }
    // Compares the picked code, not the method's name, so renaming the method does not switch the
    // check off.
    if (GetTag(m_box[3]).trimmed() == QString::number(kPointPaymentCd)) {
        const QString balance = GetTag(m_plPoint).trimmed();
        const PointCheck check =
            CheckPointPayment(*amount, balance.isEmpty() ? std::nullopt : Decimal::fromText(balance));
        if (check != PointCheck::Ok) {
            MsgBox(PointCheckText(check), MsgIcon::Critical, MsgButtons::Ok, PointCheckTitle(check));
            return false;
        }
    }
    return true;
}

// Gathers the input from Tags and widgets and lets the store insert or correct. An empty Tag
// converts to 0, which PaymentInput takes as "none" for its keys.
WriteResult dlgUpdatePayment::write() {
    PaymentInput in;
    in.orderId = GetTag(findChild<QLabel*>(QStringLiteral("LblTitle_2"))).trimmed().toInt();
    in.orderPayId = GetTag(findChild<QLabel*>(QStringLiteral("LblTitle_1"))).trimmed().toInt();
    in.cashCd = GetTag(titlePanel()).trimmed().toInt();
    in.lReqMonth = GetTag(m_box[5]).left(7);
    in.paidDt = GetTag(m_box[0]);
    in.payType = m_payType->currentIndex();
    in.paidType = GetTag(m_box[3]).trimmed().toInt();
    // The 0 stands in only for text that does not parse, which checkInput refuses.
    in.amount = ParsePaymentAmount(m_box[1]->text()).value_or(0);
    in.remark = cutBytes(m_memo->toPlainText().trimmed(), 255);
    in.taxBookNo = cutBytes(m_box[4]->text().trimmed(), 30);
    const int staff = m_admin->currentData().toInt();
    // With no collector chosen, the logged-in user is entered as the one who took the money.
    in.adminCd = staff == 0 || staff == kComboNone ? gAdminCd : staff;
    in.editorCd = gAdminCd;
    in.targetNm = GetTag(m_note);
    in.sgFlag = m_sg->text();
    in.custCd = GetTag(findChild<QLabel*>(QStringLiteral("LblTitle_3"))).trimmed().toInt();
    // Kept for refresh(), which passes it to the contract window's callback.
    m_savedOrderId = in.orderId;
    return pboolAdd ? InsertPayment(in) : UpdatePayment(in);
}

// Ends in a space because the caller's word follows directly: with "수정" doneText reads "정상적으로 … 에
// 입금된 내역을 수정 하였습니다.", with the shown date in the gap.
QString dlgUpdatePayment::objectPhrase() const {
    return m_box[0]->text() + QStringLiteral("에 입금된 내역을 ");
}

QString dlgUpdatePayment::doneText(const QString& word) const {
    return QStringLiteral("정상적으로 ") + objectPhrase() + word + QStringLiteral(" 하였습니다.");
}

QString dlgUpdatePayment::doneTitle(const QString& word) const {
    return QStringLiteral("입금내역 ") + word + QStringLiteral("완료");
}

// An empty mark means the dialog was opened from the contract, whose callback is run if one is
// set. "AMT" repeats the search of the payments list. Any other mark refreshes nothing.
void dlgUpdatePayment::refresh() {
    if (pFrm.isEmpty()) {
        if (m_contractRefresh)
            m_contractRefresh(m_savedOrderId);
    } else if (pFrm == QLatin1String("AMT")) {
        CallOpenForm(QStringLiteral("frmRenterPayment"), "BtnSerch_Click");
    }
}

void dlgUpdatePayment::done(int r) {
    // Clears the mark so that a later use does not inherit it. A refresh for the payments list
    // therefore has to run before the dialog is done; afterwards refresh() would take the
    // contract's branch.
    pFrm.clear();
    EditDialog::done(r);
}
