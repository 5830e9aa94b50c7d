/*
 * Edits one repair of a car, from its kind and period to the costs and what the customer is
 * charged. A change in an amount box runs recomputeTotals, so both totals follow their parts while
 * the busy flag is clear; the loader sets it and shows the totals as stored. Garage and customer
 * are saved by the codes in the Tags of boxes 2 and 9, not by the names shown. The dates are saved
 * from the boxes, and their Tags only mark a day taken from the calendar. checkInput has to pass
 * before write, which reads the amounts again without testing them.
 */
#include "fleet/upkeep/ui/dlgUpdateRepair3.h"

#include "core/text/CodeText.h"
#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "core/app/HelperError.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/upkeep/RepairPicker.h"
#include "fleet/upkeep/RepairStore.h"
#include "fleet/upkeep/ui/UpkeepControls.h"
#include "fleet/upkeep/ui/UpkeepDates.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/inputs/DialogLook.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// Null gives an empty box. Other values take the same format that recomputeTotals writes, so a
// stored total equal to its sum also compares equal as text and is not set again.
QString amountText(const std::optional<qint64>& amount) {
    return amount ? RepairTotalText(*amount) : QString();
}

// The amount boxes in the order of their columns, and the two totals.
constexpr int kAmountBoxes[] = {5, 6, 7, 8, 10, 11, 12, 14};

} // namespace

dlgUpdateRepair3::dlgUpdateRepair3(bool add, QWidget* parent)
    : UpkeepDialog(add, QStringLiteral("PLTitle"), QStringLiteral("정비내역 "), parent) {
    guardUpkeepRow(QStringLiteral("dlgUpdateRepair3"), "CarRepair3");
    setCaptions(QStringLiteral("정비내역 등록"));
    buildFields();
    // The defaults, under the busy flag: today in both dates and the calendar, the first kind.
    BusyGuard busy(this);
    const QDate today = OfficeToday();
    m_month->setDate(today);
    // The Tags stay empty: these are defaults, not picked days, and the calendar already stands on
    // today.
    m_box[0]->setText(DateText(today));
    m_box[1]->setText(DateText(today));
    m_opt[0]->setChecked(true);
    watchKeys();
    resize(640, 720);
}

// Makes a box with two buttons and hands back three things: the row widget for the layout, the box
// in m_box and the buttons through the pointers. The buttons are not connected yet; buildFields
// does that.
QWidget* dlgUpdateRepair3::pickedRow(int box, QPushButton** select, QPushButton** clear, const QString& selectName,
                                     const QString& clearName) {
    const BoxRow row = MakeBoxRow(this, QStringLiteral("txtUpdate_%1").arg(box),
                                  {{selectName, box <= 1 ? QStringLiteral("▼") : QStringLiteral("…")},
                                   {clearName, QStringLiteral("×")}},
                                  26, 2);
    m_box[box] = row.box;
    *select = row.buttons[0];
    *clear = row.buttons[1];
    m_box[box]->installEventFilter(this);
    return row.row;
}

// The caption is empty, and the caller sets it through field(index).caption. The odometer reading
// uses this kind of box too, for its grouping and its limit, though it is part of no sum.
QLineEdit* dlgUpdateRepair3::amountBox(int index) {
    QLineEdit* b = addBox(index, QString());
    b->setAlignment(Qt::AlignRight);
    NumKeyOnly(b);
    OnBoxChange(b, [](const BoxText& now) {
        const QString t = FormatAmtText(now.text);
        return LimitByteLen(BoxText{t, int(t.size())}, 15);
    });
    SelectAllText(b);
    connect(b, &QLineEdit::textChanged, this, [this] { recomputeTotals(); });
    return b;
}

void dlgUpdateRepair3::buildFields() {
    addBodyLabel(QStringLiteral("Label6"), QStringLiteral("(해당 차량에 대한 정비내역을 입력하여 주십시오.)"));

    addKeySection(QStringLiteral("1. 차량정보"), true);

    body()->addWidget(MakeSectionHeading(QStringLiteral("2. 정비내역"), this));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    body()->addLayout(grid);
    auto put = [grid](int row, int col, QWidget* caption, QWidget* control, int span = 1) {
        grid->addWidget(caption, row, col);
        grid->addWidget(control, row, col + 1, 1, span);
    };
    auto mark = [this](const QString& text) {
        auto* l = new QLabel(QStringLiteral("<span style='color:red'>※</span> ") + text, this);
        return l;
    };

    // The kind.
    auto* kinds = new QFrame(this);
    kinds->setObjectName(QStringLiteral("PLRent_6"));
    auto* kindLay = new QHBoxLayout(kinds);
    kindLay->setContentsMargins(2, 0, 2, 0);
    auto* group = new QButtonGroup(this);
    const QString kindText[3] = {QStringLiteral("일반정비"), QStringLiteral("사고수리"), QStringLiteral("보험수리")};
    // The button's index is the stored kind: write turns it into the texts 0, 1 and 2 and the
    // loader turns it back, so the order here must stay.
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(kindText[i], kinds);
        m_opt[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        group->addButton(m_opt[i], i);
        kindLay->addWidget(m_opt[i]);
        m_opt[i]->installEventFilter(this);
        onEnter(m_opt[i], [this] { m_box[0]->setFocus(); }, true);
    }
    kindLay->addStretch();
    put(0, 0, mark(QStringLiteral("정비구분")), kinds, 3);

    // The period, from the calendar only.
    QPushButton* cancelDt[3] = {};
    auto* period = new QWidget(this);
    auto* periodLay = new QHBoxLayout(period);
    periodLay->setContentsMargins(0, 0, 0, 0);
    periodLay->addWidget(pickedRow(0, &m_btnDt[1], &cancelDt[1], QStringLiteral("BtnDtSelect_1"),
                                   QStringLiteral("BtnDtCancel_1")),
                         1);
    periodLay->addWidget(new QLabel(QStringLiteral("~"), period));
    periodLay->addWidget(pickedRow(1, &m_btnDt[2], &cancelDt[2], QStringLiteral("BtnDtSelect_2"),
                                   QStringLiteral("BtnDtCancel_2")),
                         1);
    auto* periodCaption = mark(QStringLiteral("정비기간"));
    periodCaption->setObjectName(QStringLiteral("LblTitle_0"));
    put(1, 0, periodCaption, period, 3);
    // The date buttons count from 1 while their boxes count from 0: button 1 serves box 0 and
    // button 2 serves box 1. Element 0 of cancelDt is not used.
    for (int i = 1; i <= 2; ++i) {
        connect(m_btnDt[i], &QPushButton::clicked, this, [this, i] { BtnDtSelect_Click(i); });
        connect(cancelDt[i], &QPushButton::clicked, this, [this, i] { BtnDtCancel_Click(i); });
    }

    // The garage and its telephone.
    QPushButton* select[2] = {};
    QPushButton* clear[2] = {};
    QWidget* garage = pickedRow(2, &select[0], &clear[0], QStringLiteral("BtnSelect_0"), QStringLiteral("BtnCancel_0"));
    put(2, 0, new QLabel(QStringLiteral("공 업 사"), this), garage);
    m_box[3] = addBox(3, QStringLiteral("전화번호"));
    put(2, 2, field(3).caption, field(3).panel);

    m_memo[0] = addMemo(4, QStringLiteral("정비내용"));
    m_memo[0]->setFixedHeight(58);
    put(3, 0, field(4).caption, field(4).panel, 3);

    const QString amountCaption[] = {QStringLiteral("부 품 가"), QStringLiteral("공 임 료"), QStringLiteral("세    액"),
                                     QStringLiteral("총 비 용")};
    // Two amounts to a line: i = 3 puts box 8 on row 4 + 3 / 2 = 5, in column 2.
    for (int i = 0; i < 4; ++i) {
        m_box[5 + i] = amountBox(5 + i);
        field(5 + i).caption->setText(amountCaption[i]);
        put(4 + i / 2, (i % 2) * 2, field(5 + i).caption, field(5 + i).panel);
    }
    m_box[14] = amountBox(14);
    field(14).caption->setText(QStringLiteral("주행거리"));
    put(6, 0, field(14).caption, field(14).panel);
    grid->addWidget(new QLabel(QStringLiteral("<- 차량 정비 현 주행거리 (km단위)"), this), 6, 2, 1, 2);

    body()->addWidget(MakeSectionHeading(QStringLiteral("3. 고객정보"), this));
    auto* cust = new QGridLayout;
    cust->setHorizontalSpacing(8);
    body()->addLayout(cust);
    QWidget* customer =
        pickedRow(9, &select[1], &clear[1], QStringLiteral("BtnSelect_1"), QStringLiteral("BtnCancel_1"));
    cust->addWidget(new QLabel(QStringLiteral("고객성명"), this), 0, 0);
    cust->addWidget(customer, 0, 1);
    const QString custCaption[] = {QStringLiteral("수 리 비"), QStringLiteral("운휴보상금"), QStringLiteral("총청구액")};
    // The customer has the first cell, so the charges start one place on: i = 0 lands on row 0,
    // column 2, and i = 1 on row 1, column 0.
    for (int i = 0; i < 3; ++i) {
        m_box[10 + i] = amountBox(10 + i);
        field(10 + i).caption->setText(custCaption[i]);
        const int at = i + 1;
        cust->addWidget(field(10 + i).caption, at / 2, (at % 2) * 2);
        cust->addWidget(field(10 + i).panel, at / 2, (at % 2) * 2 + 1);
    }
    cust->setColumnStretch(1, 1);
    cust->setColumnStretch(3, 1);

    body()->addWidget(MakeSectionHeading(QStringLiteral("4. 메모사항"), this));
    m_memo[1] = addMemo(13, QStringLiteral("메모사항"));
    m_memo[1]->setFixedHeight(58);
    field(13).caption->hide();
    body()->addWidget(field(13).panel);
    body()->addStretch();
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    for (int i = 0; i < 2; ++i) {
        connect(select[i], &QPushButton::clicked, this, [this, i] { BtnSelect_Click(i); });
        connect(clear[i], &QPushButton::clicked, this, [this, i] { BtnCancel_Click(i); });
    }

    // Shaping while typing.
    FormatTelNo(m_box[3]);
    LimitByteLen(m_box[3], 15);
    LimitByteLen(m_memo[0], 250);
    LimitByteLen(m_memo[1], 250);

    // The Enter walk: 3 to the description, the amounts on, the total cost to the odometer, the
    // odometer to the customer, the charges on to the memo.
    SetEnterChain({m_box[3]}, m_memo[0]);
    // Box 9 ends this chain because Enter there opens the customer picker; BtnSelect_Click then
    // moves on to box 10, where the next chain starts.
    SetEnterChain({m_box[5], m_box[6], m_box[7], m_box[8], m_box[14]}, m_box[9]);
    SetEnterChain({m_box[10], m_box[11], m_box[12]}, m_memo[1]);
    SelectAllText(m_box[3]);

    // Tab order: 0 to 8, 14, then 9 to 13.
    SetTabChain({m_opt[0], m_box[0], m_box[1], m_box[2], m_box[3], m_memo[0], m_box[5], m_box[6], m_box[7], m_box[8],
                 m_box[14], m_box[9], m_box[10], m_box[11], m_box[12], m_memo[1]});

    // The calendar floats below the date row.
    // Enter in a date box opens its calendar, in a picked box its picker.
    onEnter(m_box[0], [this] { BtnDtSelect_Click(1); }, true);
    onEnter(m_box[1], [this] { BtnDtSelect_Click(2); }, true);
    onEnter(m_box[2], [this] { BtnSelect_Click(0); });
    onEnter(m_box[9], [this] { BtnSelect_Click(1); });
    m_month = MakeUpkeepCalendar(this, [this](const QDate& day) { takeDate(day); });
}

void dlgUpdateRepair3::recomputeTotals() {
    // Any change of an amount or a total puts both totals back to their sums; a stored total
    // stands while the loader's busy flag is set.
    if (gBusy || m_totalling)
        return;
    // Setting a total fires textChanged and would come back here; the flag stops that, and the
    // rollback restores it on every way out.
    QScopedValueRollback<bool> guard(m_totalling, true);
    // Parts, labour and tax make the cost: 100,000 + 50,000 + 15,000 shows 165,000 in box 8. The
    // customer's total in box 12 is the sum of boxes 10 and 11.
    const qint64 cost = RepairAmountOf(m_box[5]->text()) + RepairAmountOf(m_box[6]->text()) +
                        RepairAmountOf(m_box[7]->text());
    const qint64 charged = RepairAmountOf(m_box[10]->text()) + RepairAmountOf(m_box[11]->text());
    const QString costText = RepairTotalText(cost), chargedText = RepairTotalText(charged);
    // QLineEdit's setText moves the cursor to the end, so a total that is already right is left
    // alone.
    if (m_box[8]->text() != costText)
        m_box[8]->setText(costText);
    if (m_box[12]->text() != chargedText)
        m_box[12]->setText(chargedText);
}

void dlgUpdateRepair3::BtnSelect_Click(int index) {
    if (gBusy)
        return;
    // The field after the picked one: the telephone after the garage, the first charge after the
    // customer.
    QLineEdit* next = m_box[index == 0 ? 3 : 10];
    if (index == 0)
        OpenRepairPicker(QStringLiteral("CarRp3_Fac"), this, QString(), this);
    else
        OpenRepairPicker(QStringLiteral("CarRp3_Cust"), this, m_box[9]->text().trimmed(), this);
    // Once the window is active again, which gives the focus back to where it was.
    next->setFocus();
    // The box is also the timer's context object, so the call is dropped if the box is destroyed
    // first.
    QTimer::singleShot(0, next, [next] { next->setFocus(); });
}

void dlgUpdateRepair3::BtnCancel_Click(int index) {
    if (gBusy)
        return;
    // The garage's telephone stays when the garage is cleared.
    QLineEdit* b = m_box[index == 0 ? 2 : 9];
    // Text and Tag have to go together. write saves the code from the Tag, so a name cleared alone
    // would leave the old garage or customer on the row.
    b->clear();
    SetTag(b, QString());
}

void dlgUpdateRepair3::BtnDtSelect_Click(int index) {
    if (index != 1 && index != 2)
        return;
    // An open calendar is only closed, whichever button was pressed; a second click opens it for
    // the other date. The Tag is set after this test and names the box that takeDate has to fill.
    if (m_month->hideIfOpen())
        return;
    QLineEdit* b = m_box[index - 1];
    SetTag(m_month, QString::number(index));
    // A date picked earlier in this dialog places the calendar; otherwise it keeps its date.
    if (!GetTag(b).isEmpty()) {
        const QDate day = DateFromText(b->text());
        if (day.isValid())
            m_month->setDate(day);
    }
    m_month->popUpUnder(b);
}

// Both the text and the mark of a picked day go. checkInput accepts an empty end day but not an
// empty start.
void dlgUpdateRepair3::BtnDtCancel_Click(int index) {
    if (gBusy || (index != 1 && index != 2))
        return;
    m_box[index - 1]->clear();
    SetTag(m_box[index - 1], QString());
}

void dlgUpdateRepair3::takeDate(const QDate& day) {
    const QString slot = closeCalendar();
    if (!day.isValid())
        return;
    const QString text = DateText(day);
    if (slot == QLatin1String("1")) {
        SetTag(m_box[0], text);
        m_box[0]->setText(text);
        // The end follows the start only while it is empty, so a repair within one day needs a
        // single pick. Its Tag is not set, as this day was not picked for it.
        if (m_box[1]->text().trimmed().isEmpty())
            m_box[1]->setText(text);
        m_box[1]->setFocus();
    } else if (slot == QLatin1String("2")) {
        SetTag(m_box[1], text);
        m_box[1]->setText(text);
        m_box[2]->setFocus();
    }
}

bool dlgUpdateRepair3::Sp_GetCarRepair3(int nRepair3Key) {
    return loadRow<RepairRow>(nRepair3Key, ReadRepair, [this](const RepairRow& r) {
        // Under the loader's busy flag: the totals show as stored.
        setRowKey(r.carRpId);
        m_car->fill(r.car);
        // The stored kind is text. toInt gives 0 for one that is no number, and a number outside 0
        // to 2 selects the first button as well: 2 checks the third button, 7 the first.
        const int kind = r.kind.toInt();
        m_opt[kind >= 0 && kind <= 2 ? kind : 0]->setChecked(true);
        m_box[0]->setText(r.startDt);
        m_box[1]->setText(r.endDt);
        // Loaded days do not count as picked, so the calendar keeps its own date when it is opened
        // for them.
        SetTag(m_box[0], QString());
        SetTag(m_box[1], QString());
        m_box[2]->setText(r.corpNm);
        // With a code of 0 or less the name still shows, but the Tag is left empty, which write
        // reads as 0.
        SetTag(m_box[2], r.corpCd > 0 ? QString::number(r.corpCd) : QString());
        m_box[3]->setText(r.corpTelNo);
        m_memo[0]->setPlainText(r.rpRemark);
        m_box[5]->setText(amountText(r.amt1));
        m_box[6]->setText(amountText(r.amt2));
        m_box[7]->setText(amountText(r.vat));
        m_box[8]->setText(amountText(r.totalRp));
        m_box[9]->setText(r.custNm);
        SetTag(m_box[9], r.custCd > 0 ? QString::number(r.custCd) : QString());
        m_box[10]->setText(amountText(r.custAmt1));
        m_box[11]->setText(amountText(r.custAmt2));
        m_box[12]->setText(amountText(r.totalCust));
        m_memo[1]->setPlainText(r.remark);
        m_box[14]->setText(amountText(r.km));
        showAudit(AuditText(r.regName, r.regDt, r.editName, r.editDt));
    });
}

// A reload goes through the loader again and so shows the totals as stored, even where they differ
// from their sums.
bool dlgUpdateRepair3::reloadRecord() {
    return Sp_GetCarRepair3(loadedKey().toInt());
}

bool dlgUpdateRepair3::checkInput() {
    if (!CheckRequired(m_box[0], QStringLiteral("정비기간")))
        return false;
    // Every field is checked before anything is written.
    if (!IsTelNoText(m_box[3]->text())) {
        MsgBox(QStringLiteral("전화번호는 숫자와 '-'로 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("전화번호"));
        m_box[3]->setFocus();
        m_box[3]->selectAll();
        return false;
    }
    const QString memoCaption[2] = {QStringLiteral("정비내용"), QStringLiteral("메모사항")};
    for (int i = 0; i < 2; ++i) {
        // Measured on the trimmed text, which is what write saves. A Hangul syllable takes two
        // bytes in Cp949, so 125 of them fill the limit.
        if (Cp949ByteLen(m_memo[i]->toPlainText().trimmed()) > 250) {
            MsgBox(memoCaption[i] + QStringLiteral("은(는) 250 바이트(한글 125자)까지 입력할 수 있습니다."),
                   MsgIcon::Critical, MsgButtons::Ok, memoCaption[i]);
            m_memo[i]->setFocus();
            return false;
        }
    }
    // The totals and the odometer reading are tested as well, since write reads the same eight
    // boxes.
    for (int index : kAmountBoxes) {
        std::optional<qint64> amount;
        if (!ReadRepairAmount(m_box[index]->text(), &amount)) {
            // As the error reporter reports a text that converts to no number.
            ReportHelperError(HelperErr::TypeMismatch);
            m_box[index]->setFocus();
            m_box[index]->selectAll();
            return false;
        }
    }
    return newRowHasCar(m_car->carId());
}

WriteResult dlgUpdateRepair3::write() {
    RepairRow r;
    r.carRpId = rowKey();
    r.carId = m_car->carId();
    // The third button is the remaining case: the constructor and the loader each check one, and
    // an exclusive button group does not let the user uncheck the last.
    r.kind = m_opt[0]->isChecked() ? QStringLiteral("0") : m_opt[1]->isChecked() ? QStringLiteral("1")
                                                                                 : QStringLiteral("2");
    r.startDt = m_box[0]->text().trimmed();
    r.endDt = m_box[1]->text().trimmed();
    // An empty Tag converts to 0, so a cleared garage is handed on as code 0; the customer code
    // below works likewise.
    r.corpCd = GetTag(m_box[2]).trimmed().toInt();
    r.corpTelNo = m_box[3]->text().trimmed();
    r.rpRemark = m_memo[0]->toPlainText().trimmed();
    r.remark = m_memo[1]->toPlainText().trimmed();
    r.custCd = GetTag(m_box[9]).trimmed().toInt();
    // Pairs with kAmountBoxes by position: entry 3 reads box 8 into totalRp, entry 7 reads box 14
    // into km. An entry added to one list needs its partner in the other, or the loop would run
    // past the end or fill the wrong field.
    std::optional<qint64>* amounts[] = {&r.amt1, &r.amt2, &r.vat, &r.totalRp, &r.custAmt1, &r.custAmt2, &r.totalCust,
                                        &r.km};
    // The totals are read from their boxes and not summed again, so a stored total that no edit
    // has touched is handed on as shown.
    for (size_t i = 0; i < std::size(kAmountBoxes); ++i)
        ReadRepairAmount(m_box[kAmountBoxes[i]]->text(), amounts[i]);
    return SaveRepair3(r, pboolAdd, gAdminCd, gAgentCd);
}

void dlgUpdateRepair3::done(int r) {
    // A key holds for one opening.
    pFrm.clear();
    EditDialog::done(r);
}
