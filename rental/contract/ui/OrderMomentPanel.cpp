/*
 * Edits the dispatch or the return moment of a contract in one small panel shared by both. openFor
 * stores the side in the panel's tag and fills the date and time boxes; the buttons and keys then
 * work on the boxes, and confirming checks them before anything is applied. A dispatch is written
 * to the model here, while a return is only handed on through returnApplied. The busy flag is
 * shared with the rest of the program: it blocks the buttons, and the panel raises it itself while
 * filling boxes from code.
 */
#include "rental/contract/ui/OrderMomentPanel.h"

#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "rental/contract/InOutRules.h"
#include "rental/contract/OrderModel.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

using K = OrderKey;

const QString kFocusStyle = QStringLiteral("background-color: rgb(255,224,192);");

} // namespace

OrderMomentPanel::OrderMomentPanel(OrderModel* model, QWidget* window) : QGroupBox(window), m_model(model) {
    setObjectName(QStringLiteral("PlInOutDt"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QGroupBox#PlInOutDt { background-color: rgb(255,255,255); "
                                 "border: 1px solid rgb(120,120,120); padding: 22px 6px 6px 6px; } "
                                 "QGroupBox#PlInOutDt::title { subcontrol-origin: padding; "
                                 "subcontrol-position: top left; left: 8px; top: 4px; "
                                 "color: rgb(0,0,160); }"));
    auto* v = new QVBoxLayout(this);
    v->setSpacing(6);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(4);
    static const char16_t* boxCaptions[2] = {u"일자", u"시간"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QStringLiteral("DTPInoutDt_%1").arg(i));
        b->setFixedWidth(i == 0 ? 96 : 56);
        b->setAlignment(Qt::AlignCenter);
        m_box[i] = b;
        NumKeyOnly(b);
        // Eight digits become a date, four a time; what the user types beyond the length goes.
        OnBoxChange(b, [i](const BoxText& now) {
            // Text set while the flag is up passes unchanged, which is how openFor fills the boxes
            // without the masks working on it.
            if (gBusy)
                return now;
            BoxText out = now;
            // Masking starts at the eighth character of the date and the fourth of the time:
            // "20240315" is handed to MaskDate, "0930" to MaskTime, and shorter input stays as
            // typed.
            if (out.text.trimmed().size() > (i == 0 ? 7 : 3)) {
                const QString masked = i == 0 ? MaskDate(out.text.trimmed()) : MaskTime(out.text.trimmed());
                out = {masked, int(masked.size())};
            }
            // 10 and 5 are the lengths of "yyyy-MM-dd" and "HH:mm".
            return LimitByteLen(out, i == 0 ? 10 : 5);
        });
        b->installEventFilter(this);
        if (i == 1)
            boxes->addSpacing(10);
        boxes->addWidget(new QLabel(QString::fromUtf16(boxCaptions[i]), this));
        boxes->addWidget(b);
    }
    boxes->addStretch();
    v->addLayout(boxes);
    static const char16_t* captions[5] = {u"확인", u"취소", u"현재", u"삭제", u"대여예정반영"};
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = MakeButton(QStringLiteral("BtnUpdateFunc_%1").arg(i), QString::fromUtf16(captions[i]), this);
        b->setMinimumWidth(0);
        // In a dialog an auto-default button can be pressed by Enter; the boxes give Enter a
        // meaning of their own in eventFilter.
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { click(i); });
    }
    v->addLayout(row);
    hide();
}

// The tag is the one record of which side the panel serves: "0" is the dispatch, and openFor
// writes "1" for the return.
bool OrderMomentPanel::isDispatch() const {
    return GetTag(this).trimmed() == u"0";
}

void OrderMomentPanel::focusDate() {
    if (m_box[0]->isVisible())
        m_box[0]->setFocus(Qt::OtherFocusReason);
}

void OrderMomentPanel::openFor(int index, QWidget* anchor) {
    if (gBusy || index < 0 || index > 1)
        return;
    // Leaving an open dispatch panel for the return is leaving it unconfirmed.
    if (isVisible() && isDispatch() && index != 0)
        closePanel(false);
    // Title and tag change only after the close above, because closePanel reads the old tag to
    // know that a dispatch is being left.
    const bool dispatch = index == 0;
    setTitle(dispatch ? QStringLiteral("배차일시") : QStringLiteral("반납일시"));
    SetTag(this, dispatch ? QStringLiteral("0") : QStringLiteral("1"));
    // Button 4 copies the planned moment of the current side, so its caption has to follow the
    // side too.
    findChild<QPushButton*>(QStringLiteral("BtnUpdateFunc_4"))
        ->setText(dispatch ? QStringLiteral("대여예정반영") : QStringLiteral("반납예정반영"));
    const QString recorded = m_model->text(dispatch ? K::dispatchTime : K::returnTime).trimmed();
    {
        // Raised for the fill so the change handler leaves the texts alone; the rollback restores
        // the earlier value when the block ends.
        QScopedValueRollback<bool> busy(gBusy, true);
        if (recorded.isEmpty() && dispatch) {
            // A dispatch not yet recorded is proposed as now. The model is not touched until the
            // user confirms.
            const QDateTime now = OfficeNow();
            m_box[0]->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
            m_box[1]->setText(now.toString(QStringLiteral("HH:mm")));
        } else if (recorded.isEmpty()) {
            // A car that goes out later than now is proposed back at its planned end.
            const MomentTexts back =
                ProposedReturnMoment(OfficeNow(), m_model->text(K::dispatchTime), m_model->text(K::endDate),
                                     m_model->text(K::endHour), m_model->text(K::endMin));
            m_box[0]->setText(back.date);
            m_box[1]->setText(back.time);
        } else {
            // A recorded moment is cut by position: "2024-03-15 09:30" gives "2024-03-15" and
            // "09:30".
            m_box[0]->setText(recorded.left(10));
            m_box[1]->setText(recorded.right(5));
        }
    }
    // Under the moment's row, inside the window.
    adjustSize();
    QWidget* window = parentWidget();
    QPoint at = anchor->mapTo(window, QPoint(0, anchor->height() + 2));
    // Keeps the panel inside the window: with a window 800 wide and a panel 300 wide, x is at most
    // 500, so an anchor at 650 moves it to 500. The qMax stops the upper bound from going negative
    // when the panel is larger than the window.
    at.setX(qBound(0, at.x(), qMax(0, window->width() - width())));
    at.setY(qBound(0, at.y(), qMax(0, window->height() - height())));
    move(at);
    show();
    raise();
    m_box[0]->setFocus(Qt::OtherFocusReason);
}

// `applied` is true only on the confirmed dispatch path. For a return the mark is left alone and
// the panel just hides.
void OrderMomentPanel::closePanel(bool applied) {
    // A dispatch command whose moment was never confirmed must not put the car out at the next save.
    if (!applied && isDispatch())
        m_model->setTag(K::dispatchMark, QString());
    hide();
}

bool OrderMomentPanel::eventFilter(QObject* watched, QEvent* e) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b || (b != m_box[0] && b != m_box[1]))
        return QGroupBox::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        // The style sheet doubles as the sign that the box is already highlighted, so the whole
        // text is selected on entering the box and not on a further focus event.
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
        if (key == Qt::Key_Escape) {
            // Escape leaves like an unconfirmed close, but unlike button 1 it does not raise
            // momentRemoved.
            closePanel(false);
            return true;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        // Enter walks through the panel: from the date to the time, and from the time to the
        // confirm button's action.
        if (b == m_box[0]) {
            m_box[1]->setFocus(Qt::OtherFocusReason);
            m_box[1]->setSelection(0, int(m_box[1]->text().trimmed().size()));
        } else {
            click(0);
        }
        return true;
    }
    default: break;
    }
    return QGroupBox::eventFilter(watched, e);
}

void OrderMomentPanel::click(int index) {
    if (gBusy || index < 0 || index > 4)
        return;
    // Read once up front, so the whole action works on one side even if a signal's receiver
    // changes the panel.
    const bool dispatch = isDispatch();
    switch (index) {
    case 0: {
        // First each box is checked by itself, then the order of the two moments. Both checks come
        // before any write, so a refusal leaves the model as it was.
        const MomentCheck c = CheckInOutMoment(m_box[0]->text(), m_box[1]->text());
        if (!c.ok) {
            MsgBox(c.message, MsgIcon::Critical, MsgButtons::Ok, c.title);
            // The check names the box at fault; it is emptied only when the check asks for that,
            // otherwise the text stays for correction.
            QLineEdit* b = m_box[c.box == MomentBox::Date ? 0 : 1];
            if (c.clear)
                b->clear();
            b->setFocus(Qt::OtherFocusReason);
            return; // the panel stays open
        }
        const QString date = m_box[0]->text().trimmed();
        const QString time = MomentTimeText(m_box[1]->text());
        // Built as date, blank, time, the form openFor cuts apart again when the panel is next
        // opened.
        const QString moment = date + u' ' + time;
        // A return before the dispatch changes nothing; the panel stays open on the date.
        const MomentCheck order =
            dispatch ? CheckMomentOrder(moment, m_model->text(K::returnTime), MomentSide::Dispatch)
                     : CheckMomentOrder(m_model->text(K::dispatchTime), moment, MomentSide::Return);
        if (!order.ok) {
            MsgBox(order.message, MsgIcon::Critical, MsgButtons::Ok, order.title);
            m_box[0]->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (dispatch) {
            m_model->setText(K::dispatchTime, moment);
            // Passing true keeps the dispatch mark, and the signal goes out after the model holds
            // the moment and the panel is hidden.
            closePanel(true);
            Q_EMIT dispatchApplied();
            return;
        }
        // The return is not stored and the panel is not closed here; both are left to whoever
        // handles the signal.
        Q_EMIT returnApplied(moment);
        return;
    }
    case 1:
        // Raised before the close, so a receiver still finds the dispatch mark that closePanel
        // then clears.
        Q_EMIT momentRemoved(dispatch);
        closePanel(false);
        return;
    case 2: {
        const QDateTime now = OfficeNow();
        m_box[0]->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
        m_box[1]->setText(now.toString(QStringLiteral("HH:mm")));
        return;
    }
    case 3:
        // Empties the boxes only; the recorded moment in the model stays.
        m_box[0]->clear();
        m_box[1]->clear();
        m_box[0]->setFocus(Qt::OtherFocusReason);
        return;
    default: {
        // The planned moment comes from the contract's start for a dispatch and from its end for a
        // return.
        const OrderKey d = dispatch ? K::startDate : K::endDate;
        const OrderKey h = dispatch ? K::startHour : K::endHour;
        const OrderKey n = dispatch ? K::startMin : K::endMin;
        const QString date = m_model->text(d).trimmed(), hour = m_model->text(h).trimmed(),
                      minute = m_model->text(n).trimmed();
        // All three parts are needed; with one missing the boxes keep what they show.
        if (date.isEmpty() || hour.isEmpty() || minute.isEmpty())
            return;
        QScopedValueRollback<bool> busy(gBusy, true);
        m_box[0]->setText(date);
        // Hour and minute are joined as they stand, "09" and "30" giving "09:30", with the flag up
        // so the mask does not rework them.
        m_box[1]->setText(hour + u':' + minute);
        return;
    }
    }
}
