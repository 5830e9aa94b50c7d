// The contract window's dispatch and return: the time panel PlInOutDt with its two boxes and five
// buttons, and the return with its status, staff and money (the overtime charge, the refund, or the
// insurance replacement priced to its return).
#include "rental/dlgUpdateOrderStep2.h"

#include "widgets/ComboFillers.h"
#include "core/DBConnect.h"
#include "core/CodeText.h"
#include "widgets/InputMask.h"
#include "core/InstallSettings.h"
#include "core/MsgBox.h"
#include "core/OfficeClock.h"
#include "core/Session.h"
#include "core/WidgetTag.h"
#include "rental/GetRentAmt.h"
#include "rental/InOutRules.h"
#include "rental/OrderChargeRules.h"
#include "rental/OrderCharges.h"

#include <QComboBox>
#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

const QString kFocusStyle = QStringLiteral("background-color: rgb(255,224,192);");
const QString kBlue = QStringLiteral("color: rgb(0,0,255)");
const QString kRed = QStringLiteral("color: rgb(255,0,0)");

// The panel's tag is "0" for a dispatch. Any other tag counts as a return, including the empty one
// before the panel is first opened.
bool isDispatchPanel(const QWidget* panel) {
    return GetTag(panel).trimmed() == u"0";
}

} // namespace

// Builds one hidden panel that serves both dispatch and return; openInOutPanel sets its title, its
// tag and the caption of the last button each time.
void dlgUpdateOrderStep2::buildInOutPanel() {
    m_plInOut = new QGroupBox(this);
    m_plInOut->setObjectName(QStringLiteral("PlInOutDt"));
    m_plInOut->setAutoFillBackground(true);
    m_plInOut->setStyleSheet(QStringLiteral("QGroupBox#PlInOutDt { background-color: rgb(255,255,255); "
                                            "border: 1px solid rgb(120,120,120); padding: 22px 6px 6px 6px; } "
                                            "QGroupBox#PlInOutDt::title { subcontrol-origin: padding; "
                                            "subcontrol-position: top left; left: 8px; top: 4px; "
                                            "color: rgb(0,0,160); }"));
    auto* v = new QVBoxLayout(m_plInOut);
    v->setSpacing(6);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(4);
    static const char16_t* boxCaptions[2] = {u"일자", u"시간"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QLineEdit(m_plInOut);
        b->setObjectName(QStringLiteral("DTPInoutDt_%1").arg(i));
        b->setFixedWidth(i == 0 ? 96 : 56);
        b->setAlignment(Qt::AlignCenter);
        m_inOut[i] = b;
        NumKeyOnly(b);
        // Eight digits become a date, four a time; what the user types beyond the length goes.
        OnBoxChange(b, [i](const BoxText& now) {
            // Texts that the program sets while gBusy is up are complete already and pass through
            // unchanged.
            if (gBusy)
                return now;
            BoxText out = now;
            // The eighth character triggers the date mask and the fourth the time mask: "20240315"
            // becomes "2024-03-15" and "0930" becomes "09:30". The limits of 10 and 5 bytes below
            // are the lengths of those masked forms.
            if (out.text.trimmed().size() > (i == 0 ? 7 : 3)) {
                const QString masked = i == 0 ? MaskDate(out.text.trimmed()) : MaskTime(out.text.trimmed());
                out = {masked, int(masked.size())};
            }
            return LimitByteLen(out, i == 0 ? 10 : 5);
        });
        b->installEventFilter(this);
        if (i == 1)
            boxes->addSpacing(10);
        boxes->addWidget(new QLabel(QString::fromUtf16(boxCaptions[i]), m_plInOut));
        boxes->addWidget(b);
    }
    boxes->addStretch();
    v->addLayout(boxes);
    static const char16_t* captions[5] = {u"확인", u"취소", u"현재", u"삭제", u"대여예정반영"};
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = button(QStringLiteral("BtnUpdateFunc_%1").arg(i), QString::fromUtf16(captions[i]));
        // In a dialog an auto-default button can be pressed by Enter from another field. Enter in
        // these boxes has its own meaning in inOutEvent, so that is switched off.
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { BtnUpdateFunc_Click(i); });
    }
    v->addLayout(row);
    m_plInOut->hide();
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnContinue")))
        connect(b, &QPushButton::clicked, this, [this] { BtnContinue_Click(); });
}

// Index 0 opens the panel for the dispatch and 1 for the return. A recorded moment is shown for
// editing; without one a dispatch is proposed at the present time and a return by
// ProposedReturnMoment.
void dlgUpdateOrderStep2::openInOutPanel(int index) {
    if (gBusy || index < 0 || index > 1)
        return;
    // Leaving an open dispatch panel for the return is leaving it unconfirmed.
    if (m_plInOut->isVisible() && isDispatchPanel(m_plInOut) && index != 0)
        closeInOutPanel(false);
    const bool dispatch = index == 0;
    m_plInOut->setTitle(dispatch ? QStringLiteral("배차일시") : QStringLiteral("반납일시"));
    // The tag may change only after an open dispatch panel has been closed above, because
    // closeInOutPanel decides by the tag whether to drop the dispatch mark.
    SetTag(m_plInOut, dispatch ? QStringLiteral("0") : QStringLiteral("1"));
    findChild<QPushButton*>(QStringLiteral("BtnUpdateFunc_4"))
        ->setText(dispatch ? QStringLiteral("대여예정반영") : QStringLiteral("반납예정반영"));
    const QString recorded = m_model->text(dispatch ? K::dispatchTime : K::returnTime).trimmed();
    {
        // gBusy is up while the boxes are filled, so their change handler leaves the texts alone;
        // it gets its former value back at the end of the block.
        QScopedValueRollback<bool> busy(gBusy, true);
        if (recorded.isEmpty() && dispatch) {
            const QDateTime now = OfficeNow();
            m_inOut[0]->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
            m_inOut[1]->setText(now.toString(QStringLiteral("HH:mm")));
        } else if (recorded.isEmpty()) {
            // A car that goes out later than now is proposed back at its planned end.
            const MomentTexts back =
                ProposedReturnMoment(OfficeNow(), m_model->text(K::dispatchTime), m_model->text(K::endDate),
                                     m_model->text(K::endHour), m_model->text(K::endMin));
            m_inOut[0]->setText(back.date);
            m_inOut[1]->setText(back.time);
        } else {
            // A recorded moment has the form "2024-03-15 09:30": the first ten characters are the
            // date and the last five the time.
            m_inOut[0]->setText(recorded.left(10));
            m_inOut[1]->setText(recorded.right(5));
        }
    }
    // Under the moment's row, inside the window.
    m_plInOut->adjustSize();
    QWidget* anchor = control(dispatch ? QStringLiteral("PlOrder_9") : QStringLiteral("PlOrder_11"));
    QPoint at = anchor->mapTo(this, QPoint(0, anchor->height() + 2));
    // The size was settled just before, as these limits depend on it. The inner qMax keeps the
    // range valid when the window is smaller than the panel.
    at.setX(qBound(0, at.x(), qMax(0, width() - m_plInOut->width())));
    at.setY(qBound(0, at.y(), qMax(0, height() - m_plInOut->height())));
    m_plInOut->move(at);
    m_plInOut->show();
    m_plInOut->raise();
    m_inOut[0]->setFocus(Qt::OtherFocusReason);
}

// Pass true once a moment was confirmed, so that the mark survives for the save that follows.
// Closing a return panel leaves the mark alone either way.
void dlgUpdateOrderStep2::closeInOutPanel(bool applied) {
    // A dispatch command whose moment was never confirmed must not put the car out at the next save.
    if (!applied && isDispatchPanel(m_plInOut))
        m_model->setTag(K::dispatchMark, QString());
    m_plInOut->hide();
}

// Handles focus and keys of the two time boxes. True means that the key was used up here; focus
// events and other keys go on to the box itself.
bool dlgUpdateOrderStep2::inOutEvent(QObject* watched, QEvent* e) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b)
        return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        // The style sheet doubles as the sign that the box is already marked as focused, so the
        // text is selected once per visit and not again while the colour is still set.
        if (b->styleSheet().isEmpty()) {
            b->setStyleSheet(kFocusStyle);
            b->setSelection(0, int(b->text().size()));
        }
        break;
    case QEvent::FocusOut:
        if (!b->styleSheet().isEmpty())
            b->setStyleSheet(QString());
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Escape leaves without confirming, and the key is used up so that it closes this panel
        // and not the window around it.
        if (key == Qt::Key_Escape) {
            closeInOutPanel(false);
            return true;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        // Enter in the date moves on to the time with its text selected; Enter in the time does
        // the same as the confirm button.
        if (b == m_inOut[0]) {
            m_inOut[1]->setFocus(Qt::OtherFocusReason);
            m_inOut[1]->setSelection(0, int(m_inOut[1]->text().trimmed().size()));
        } else {
            BtnUpdateFunc_Click(0);
        }
        return true;
    }
    default: break;
    }
    return false;
}

// The buttons are 0 confirm, 1 cancel, 2 now, 3 clear and 4 take the planned time. Only 0 and 1
// change the contract; the others change just the boxes.
void dlgUpdateOrderStep2::BtnUpdateFunc_Click(int index) {
    if (gBusy || index < 0 || index > 4)
        return;
    const bool dispatch = isDispatchPanel(m_plInOut);
    switch (index) {
    case 0: {
        const MomentCheck c = CheckInOutMoment(m_inOut[0]->text(), m_inOut[1]->text());
        if (!c.ok) {
            MsgBox(c.message, MsgIcon::Critical, MsgButtons::Ok, c.title);
            QLineEdit* b = m_inOut[c.box == MomentBox::Date ? 0 : 1];
            if (c.clear)
                b->clear();
            b->setFocus(Qt::OtherFocusReason);
            return; // the panel stays open
        }
        const QString date = m_inOut[0]->text().trimmed();
        const QString time = MomentTimeText(m_inOut[1]->text());
        // Date, one blank and time: openInOutPanel and applyReturn cut this text at fixed
        // positions, so its form must not change.
        const QString moment = date + u' ' + time;
        // A return before the dispatch changes nothing; the panel stays open on the date.
        const MomentCheck order =
            dispatch ? CheckMomentOrder(moment, m_model->text(K::returnTime), MomentSide::Dispatch)
                     : CheckMomentOrder(m_model->text(K::dispatchTime), moment, MomentSide::Return);
        // Both checks come before anything is written to the model, so a refused moment leaves the
        // contract as it was.
        if (!order.ok) {
            MsgBox(order.message, MsgIcon::Critical, MsgButtons::Ok, order.title);
            m_inOut[0]->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (dispatch) {
            // The moment must be in the model before the save below starts. The mark can still be
            // read after the panel has closed because closing with true keeps it.
            m_model->setText(K::dispatchTime, moment);
            closeInOutPanel(true);
            if (m_model->tag(K::dispatchMark).trimmed() == u"1")
                BtnFunc_Click(0); // the dispatch command saves at once
            return;
        }
        // The panel is not closed here: applyReturn ends in returnMoney, which closes it on each
        // of its paths.
        applyReturn(moment);
        return;
    }
    case 1:
        // Cancel does more than close: it also takes a moment that was already recorded out of the
        // contract, together with the overtime worked out from it.
        removeMoment(dispatch);
        closeInOutPanel(false);
        return;
    case 2: {
        const QDateTime now = OfficeNow();
        m_inOut[0]->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
        m_inOut[1]->setText(now.toString(QStringLiteral("HH:mm")));
        return;
    }
    case 3:
        m_inOut[0]->clear();
        m_inOut[1]->clear();
        m_inOut[0]->setFocus(Qt::OtherFocusReason);
        return;
    // The index check above leaves only button 4 for this case. It copies the planned start or
    // end, and does nothing when the date, the hour or the minute is missing.
    default: {
        const OrderKey d = dispatch ? K::startDate : K::endDate;
        const OrderKey h = dispatch ? K::startHour : K::endHour;
        const OrderKey n = dispatch ? K::startMin : K::endMin;
        const QString date = m_model->text(d).trimmed(), hour = m_model->text(h).trimmed(),
                      minute = m_model->text(n).trimmed();
        if (date.isEmpty() || hour.isEmpty() || minute.isEmpty())
            return;
        QScopedValueRollback<bool> busy(gBusy, true);
        m_inOut[0]->setText(date);
        m_inOut[1]->setText(hour + u':' + minute);
        return;
    }
    }
}

// Removing a return also drops its staff member. The overtime and its charge go in both cases,
// because they depend on the dispatch as well as on the return.
void dlgUpdateOrderStep2::removeMoment(bool dispatch) {
    OrderModel& m = *m_model;
    if (dispatch) {
        m.setText(K::dispatchTime, QString());
    } else {
        m.setText(K::returnTime, QString());
        m.setTag(K::returnerFrame, QString());
    }
    m.setText(K::overTime, QString());
    m.setText(K::overtimeCharge, QString());
    m.setTag(K::overtimeCharge, QString());
    // The total follows with every extra charge, the emptied slot 7 included, then the payments side.
    SetOrderTotal();
    const QString key = m.tag(K::orderKey).trimmed();
    // Only a contract that is already stored has a key; a new one has no payments to read.
    if (!key.isEmpty())
        Sp_GetOrderPayment(key.toInt());
}

// Records the return in this order: status, time, staff, money. The money comes last because it is
// worked out from the contract as it then stands.
void dlgUpdateOrderStep2::applyReturn(const QString& moment) {
    OrderModel& m = *m_model;
    // A rental out on the road becomes returned; any other status list stays as it is.
    const QList<ComboItem>& status = m.items(K::status);
    if (status.size() > 1 && status.first().data == 2)
        m.choose(K::status, 1);
    m.setText(K::returnTime, moment);
    // The returning staff member is the user, whose code is kept even when no staff row has it.
    m.setTag(K::returnerFrame, QString::number(gAdminCd));
    auto* returner = qobject_cast<QComboBox*>(m_controls.value(int(K::returner)));
    if (!OpenDB())
        OpenDB();
    // The refill is no choice of the user's: the model takes the new list as a whole afterwards.
    m_typing.insert(int(K::returner));
    // The staff code was put into the tag above and is passed in from there, so that step has to
    // stay before the refill.
    FillAdminCombo(returner, m.tag(K::returnerFrame).trimmed(), QStringLiteral(" -- 담당자 --"));
    m_typing.remove(int(K::returner));
    CloseDB();
    adoptCombo(K::returner, returner);
    // "2024-03-15 18:30" is handed on as "2024-03-15" and "18:30".
    returnMoney(moment.left(10), moment.right(5));
}

// An insurance rental with a start date and a car is priced again from its start to the return.
// The rest go through ComputeReturnMoney, which answers with overtime, a refund or neither.
void dlgUpdateOrderStep2::returnMoney(const QString& date, const QString& time) {
    OrderModel& m = *m_model;
    const bool insurance = m.text(K::rentType) == u"1";
    const QString carId = m.tag(K::model).trimmed();
    // Prices a length in minutes for this contract's car, and is also handed to
    // ComputeReturnMoney. gRentAmt is global and is read only after GetRentAmt has returned, so
    // the two lines must keep their order.
    auto pricer = [&m, insurance, carId](int minutes) {
        const QString price = GetRentAmt(insurance ? QStringLiteral("1") : QStringLiteral("0"), minutes, carId.toInt(),
                                         QString(), QString(), m.tag(K::insurer), m.text(K::startDate).trimmed());
        return PricedPeriod{price, gRentAmt};
    };

    if (insurance && !m.text(K::startDate).trimmed().isEmpty()) {
        // The planned end moves to the return, as if typed.
        m.setText(K::endDate, date);
        // "18:30" gives "18" and "30"; a single digit would be padded with a zero in front.
        m.setText(K::endHour, time.left(2).rightJustified(2, u'0'));
        m.setText(K::endMin, time.right(2).rightJustified(2, u'0'));
        // Without a car there is nothing to price, and the contract falls through to the general
        // calculation below with its planned end already moved.
        if (!carId.isEmpty()) {
            const auto s = MomentOf(m.text(K::startDate), m.text(K::startHour), m.text(K::startMin));
            const auto e = MomentOf(m.text(K::endDate), m.text(K::endHour), m.text(K::endMin));
            // When a moment can't be read or the return lies before the start, the prices stay as
            // they are; the moved end remains and the panel still closes.
            if (s && e && *s <= *e) {
                const qint64 minutes = MinutesBetween(*s, *e);
                // GetTimeTextSec takes seconds. From 09:00 to 10:00 on the next day is 1500
                // minutes, passed as 90000.
                m.setText(K::period, GetTimeTextSec(minutes * 60));
                // The pricer takes an int, so an extreme period is held at the largest int instead
                // of wrapping round to a wrong length.
                const PricedPeriod p = pricer(int(qMin<qint64>(minutes, std::numeric_limits<int>::max())));
                const QString shown = FormatAmtText(p.price.trimmed());
                QString plain = p.price.trimmed();
                plain.remove(u',');
                // The tag keeps the amount without thousands separators for calculation, while the
                // text is for display and stays empty for a price of 0.
                m.setTag(K::standardRent, plain);
                m.setText(K::standardRent, shown == u"0" ? QString() : shown);
                m.setText(K::rent, m.text(K::standardRent));
                // Runs after the new rent is in the model, and the payments of a stored contract
                // are read only after it.
                BtnAmtRate_Click();
                const QString key = m.tag(K::orderKey).trimmed();
                if (!key.isEmpty())
                    Sp_GetOrderPayment(key.toInt());
            }
            closeInOutPanel(true);
            return;
        }
    }

    ReturnMoneyInput in;
    in.startDate = m.text(K::startDate);
    in.startHour = m.text(K::startHour);
    in.startMin = m.text(K::startMin);
    in.endDate = m.text(K::endDate);
    in.endHour = m.text(K::endHour);
    in.endMin = m.text(K::endMin);
    in.returnDate = date;
    in.returnTime = time;
    in.dispatchTime = m.text(K::dispatchTime);
    in.hasCar = !carId.isEmpty();
    in.rent = m.text(K::rent);
    in.rate = m.text(K::discountRate);
    // Slots 0 to 6 only: slot 7 is where this method puts its own result, and counting it would
    // feed an earlier return's amount back in. An item without a selection is passed as 0, never
    // as a negative position.
    for (int i = 0; i < 7; ++i) {
        in.slotItem[size_t(i)] = qMax(0, m.position(ExtraKindKey(i)));
        in.slotAmt[size_t(i)] = m.text(ExtraAmountKey(i));
    }
    const ReturnMoney out = ComputeReturnMoney(in, pricer);
    // NoPeriod clears the overtime and Unusable leaves the fields as they are; both end here.
    // Overtime and Refund go on to the labels and amounts below.
    switch (out.path) {
    case ReturnPath::NoPeriod:
        m.setText(K::overTime, QString());
        m.setText(K::overtimeCharge, QString());
        closeInOutPanel(true);
        return;
    case ReturnPath::Unusable:
        closeInOutPanel(true);
        return;
    case ReturnPath::Overtime:
    case ReturnPath::Refund: break;
    }
    // Blue marks money owed for overtime and red a refund, on the time's caption and on the label
    // of the kind alike.
    const QString colour = out.path == ReturnPath::Overtime ? kBlue : kRed;
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblTitle_18"))) {
        l->setText(out.timeCaption);
        l->setStyleSheet(colour);
    }
    m.setText(K::overtimeKind, out.moneyCaption);
    m.setTag(K::overtimeKind, out.kind);
    control(QStringLiteral("LblOrder_8"))->setStyleSheet(colour);
    // The captions and the kind are updated even without a price, but the amounts and the total
    // then keep their values.
    if (!out.priced) {
        closeInOutPanel(true);
        return;
    }
    m.setText(K::overTime, out.overTime);
    // The rent is replaced only when the calculation returned a new one.
    if (out.rent)
        m.setText(K::rent, *out.rent);
    // With manual entry switched on the amount is left empty for the user to type. The time, the
    // kind and slot 7's item are still filled in.
    const QString amount = gInstall.manualOverMoney ? QString() : out.amount;
    m.setText(K::overtimeCharge, amount);
    // Slot 7 carries the amount of the kind the label says, also when the field was empty before.
    m.choose(K::extraKind7, out.kind.toInt());
    m.setEnabled(ExtraAmountKey(7), true);
    m.setText(K::extraAmount7, amount);
    // The total is worked out after slot 7 has its new amount; before that it would still count
    // the old one.
    SetOrderTotal();
    closeInOutPanel(true);
}
