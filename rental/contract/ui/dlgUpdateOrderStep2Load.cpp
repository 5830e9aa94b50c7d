// The contract window's loader and its money side: a stored contract read and shown from the state
// of a freshly opened window, so that nothing of the contract shown before stays on screen or goes
// into the next save; the payments tab's wiring (OrderPaymentsTab); the claimed total.
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/db/RowVersion.h"
#include "core/db/WriteResult.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/contract/OrderChargeRules.h"
#include "rental/contract/OrderLoad.h"
#include "rental/payments/OrderPaymentStore.h"
#include "rental/contract/ui/OrderPaymentsTab.h"
#include "rental/contract/RentOrderStore.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedLayout>

namespace {

using K = OrderKey;

bool explicitlyHidden(const QWidget* w) {
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

const QString kRed = QStringLiteral("color: rgb(255,0,0)");

} // namespace

void dlgUpdateOrderStep2::rememberFresh() {
    m_fresh.clear();
    for (QWidget* w : findChildren<QWidget*>()) {
        FreshState s{w, explicitlyHidden(w), w->testAttribute(Qt::WA_ForceDisabled), false, false,
                     w->styleSheet(), w->toolTip(), QString()};
        if (auto* l = qobject_cast<QLabel*>(w))
            s.text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            s.text = b->text();
            s.checked = b->isChecked();
        } else if (auto* e = qobject_cast<QLineEdit*>(w))
            s.readOnly = e->isReadOnly();
        m_fresh << s;
    }
}

void dlgUpdateOrderStep2::resetToFresh() {
    // The controls' own state first (shown, enabled, colours, captions, locks), then the model, whose
    // values and locks the bound controls follow.
    for (const FreshState& s : std::as_const(m_fresh)) {
        QWidget* w = s.widget;
        if (!w)
            continue;
        if (explicitlyHidden(w) != s.hidden)
            w->setVisible(!s.hidden);
        if (w->testAttribute(Qt::WA_ForceDisabled) != s.disabled)
            w->setEnabled(!s.disabled);
        if (w->styleSheet() != s.style)
            w->setStyleSheet(s.style);
        if (w->toolTip() != s.tip)
            w->setToolTip(s.tip);
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(s.text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(s.text);
            if (qobject_cast<QRadioButton*>(w)) {
                if (s.checked)
                    b->setChecked(true);
            } else if (b->isCheckable()) {
                b->setChecked(s.checked);
            }
        } else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(s.readOnly);
    }
    // The box that keeps the focus keeps its highlight.
    if (QWidget* f = focusWidget()) {
        const OrderField* field = FieldByControl(f->objectName());
        if (field && field->kind == OrderControl::Box && m_controls.value(int(field->key)) == f)
            colourFocus(f, true);
    }
    m_partyStack->setCurrentIndex(0);
    m_model->clear();
    freshModel();
    strOldStatus.clear();
    strOldSDt.clear();
    strOldEDt.clear();
    strOldCarNm.clear();
    strUseCnt.clear();
    boolPaySave = false;
    boolNewRenter = false;
    saveGuard = {};
}

void dlgUpdateOrderStep2::adoptCombo(OrderKey key, QComboBox* combo) {
    QList<ComboItem> items;
    for (int i = 0; i < combo->count(); ++i)
        items << ComboItem{combo->itemText(i), combo->itemData(i).toInt()};
    m_model->setItems(key, items, combo->currentIndex());
}

void dlgUpdateOrderStep2::fillStaffAndBranch() {
    const struct {
        OrderKey key;
        OrderKey codeFrom;
        const char16_t* first;
    } staff[] = {{K::dispatcher, K::dispatcherFrame, u"  --  배차자  --"},
                 {K::returner, K::returnerFrame, u"  --  반납자  --"},
                 {K::guaranteeStaff, K::guaranteeStaffLoaded, u"  - 보증담당자 -"}};
    // A refill is no choice of the user's: while the combo fills, its index would be read against the
    // model's previous list (and a stored member shown as nothing where that list was shorter); the
    // model takes the new list as a whole afterwards. The three lists are one staff list, read once.
    const ComboRows staffRows = AdminComboRows();
    for (const auto& s : staff) {
        auto* combo = qobject_cast<QComboBox*>(m_controls.value(int(s.key)));
        m_typing.insert(int(s.key));
        FillAdminCombo(combo, staffRows, m_model->tag(s.codeFrom).trimmed(), QString::fromUtf16(s.first));
        m_typing.remove(int(s.key));
        adoptCombo(s.key, combo);
    }
    auto* agent = qobject_cast<QComboBox*>(m_controls.value(int(K::branch)));
    m_typing.insert(int(K::branch));
    FillAgentCombo(agent, m_model->tag(K::branchPanel).trimmed(), QStringLiteral("    --  영 업 소  --"), false);
    m_typing.remove(int(K::branch));
    adoptCombo(K::branch, agent);
}

bool dlgUpdateOrderStep2::Sp_GetOrder(int& nOrderID) {
    if (gBusy)
        return false;
    const int orderId = nOrderID;
    gBusy = true;
    if (!OpenDB() && !OpenDB()) {
        gBusy = false;
        return false;
    }
    // The row is read before anything is cleared: a contract that cannot be read leaves the window
    // as it was (and a new one is not shown). Its version is read first, so that a save in between
    // makes this window's save refuse rather than overwrite it.
    DbRecordset row;
    QString version;
    WriteResult read = ReadRowVersion({"RentOrder", "OrderID", orderId}, &version);
    if (read == WriteResult::Done)
        read = ReadRentOrder(orderId, &row);
    if (read != WriteResult::Done) {
        CloseDB();
        gBusy = false;
        if (read == WriteResult::Gone)
            ShowRecordGone(windowTitle());
        return false;
    }

    resetToFresh();
    saveGuard.version = version;
    const LoadedOrder loaded = ShowStoredOrder(*m_model, row, orderId, GetAutoOrderNo());
    ShowStoredRateName(*m_model);
    if (loaded.orderNoTouched)
        findChild<QLineEdit*>(QStringLiteral("lblOrderNo"))->setReadOnly(loaded.orderNoLocked);
    strOldStatus = loaded.orderStatus;
    strOldSDt = loaded.sDt;
    strOldEDt = loaded.eDt;
    strOldCarNm = loaded.carSubIdNm;
    if (loaded.dispatchButton)
        control(QStringLiteral("BtnFunc_4"))->show();
    m_controls.value(int(K::deliveryPlace))->setToolTip(loaded.inArea);
    m_controls.value(int(K::returnPlace))->setToolTip(loaded.outArea);
    findChild<QLabel*>(QStringLiteral("LblOrder_45"))->setText(loaded.discountLabel);
    if (loaded.overLabels.red) {
        auto* time = findChild<QLabel*>(QStringLiteral("LblTitle_18"));
        time->setText(loaded.overLabels.time);
        time->setStyleSheet(kRed);
        control(QStringLiteral("LblOrder_8"))->setStyleSheet(kRed);
    }
    if (loaded.carPickerLocked)
        control(QStringLiteral("BtnOrderSelectCar"))->setEnabled(false);
    findChild<QLabel*>(QStringLiteral("LblRegDt_0"))->setText(loaded.regLine);
    findChild<QLabel*>(QStringLiteral("LblRegDt_1"))->setText(loaded.editLine);

    // A rental (or a temporary contract) opens on its driver where the layout has one.
    if (GetStpType2().trimmed() != u"0" && loaded.orderStatus != u"0" && loaded.orderStatus != u"1") {
        m_optDriver[1]->setChecked(true);
        for (int i = 0; i < 3; ++i)
            m_optDriver[i]->setStyleSheet(i == 1 ? QStringLiteral("color: rgb(0,0,255)") : QStringLiteral("color: black"));
        m_partyStack->setCurrentIndex(1);
    }
    strUseCnt = ShowOrderParties(*m_model, loaded, &saveGuard.parties);

    if (UsesClaimedTotal(GetLongPayType(), m_model->text(K::rentType))) {
        Sp_GetPrintPay(orderId);
        gBusy = true; // the load goes on under its own flag
        // A failed read has been reported and closed the connection.
        if (!gConn.isOpen() && !OpenDB() && !OpenDB()) {
            gBusy = false;
            close();
            return false;
        }
    }
    fillStaffAndBranch();
    CloseDB();
    gBusy = false;
    Sp_GetOrderPayment(orderId);

    if (isVisible()) {
        showNormal();
        raise();
        activateWindow();
    } else {
        show();
    }
    return true;
}

void dlgUpdateOrderStep2::Sp_GetPrintPay(int nOrderID) {
    gBusy = true;
    qint64 claimed = 0;
    if (ReadClaimedAmount(nOrderID, &claimed)) {
        const QString total = ClaimedTotalText(claimed);
        m_model->setText(K::totalPanel, total);
        m_model->setText(K::total, total);
    }
    gBusy = false;
}

void dlgUpdateOrderStep2::Sp_GetOrderPayment(int nOrderID) {
    m_payments->reload(nOrderID);
}

void dlgUpdateOrderStep2::BtnPayFunc_Click(int index) {
    m_payments->click(index);
}
