/*
 * Prepares the single contract window either for a stored contract or for a new one entered at the
 * counter. OpenStoredOrder sets the window's mode fields, runs its loader and undoes the change if
 * that fails; OpenStoredOrderTitled builds on it and replaces the title after a successful load.
 * OpenDirectEntry first gets an open window closed, then fills the start, status, staff and branch
 * fields through the model before showing the window.
 */
#include "rental/contract/ui/OpenOrder.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QComboBox>
#include <QDateTime>
#include <QPointer>
#include <QRadioButton>

bool OpenStoredOrder(int orderId, const QString& frm) {
    // Another procedure at work: nothing loads, and no window is made for it.
    if (orderId <= 0 || gBusy)
        return false;
    // Must be asked before instance(), which makes the window when there is none; afterwards the
    // two cases could not be told apart.
    const bool created = !dlgUpdateOrderStep2::existing();
    // The QPointer turns null if the window is destroyed during the load, so the clean-up below
    // does not touch a dead object.
    QPointer<dlgUpdateOrderStep2> w = dlgUpdateOrderStep2::instance();
    // Kept for the failure path, since the mode fields are overwritten before the load is known to
    // succeed.
    const QString title = w->windowTitle(), oldFrm = w->pFrm;
    const int oldStep = w->pStep;
    const bool oldAdd = w->pboolAdd;
    w->setWindowTitle(QStringLiteral("대여정보 상세보기"));
    w->pboolAdd = false;
    w->pStep = 1;
    w->pFrm = frm;
    int key = orderId;
    if (w->Sp_GetOrder(key))
        return true;
    // A window made for this contract goes again; one that was open keeps what it showed.
    if (created && w) {
        delete w.data();
    } else if (w) {
        w->setWindowTitle(title);
        w->pFrm = oldFrm;
        w->pStep = oldStep;
        w->pboolAdd = oldAdd;
    }
    return false;
}

dlgUpdateOrderStep2* OpenStoredOrderTitled(int orderId, const QString& frm, const QString& title) {
    if (!OpenStoredOrder(orderId, frm))
        return nullptr;
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing();
    if (w)
        w->setWindowTitle(title);
    return w;
}

bool OpenDirectEntry(const QString& title, const QString& frm, bool insuranceOnly) {
    // A new contract never takes over the fields of another one left open.
    if (dlgUpdateOrderStep2* open = dlgUpdateOrderStep2::existing(); open && open->isVisible()) {
        if (MsgBox(QStringLiteral("새 대여건 : 열려 있는 대여건의 저장하지 않은 내용은 사라집니다. 계속 진행 하시겠습니까?"),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("새 대여건")) != MsgAnswer::Yes)
            return false;
        // The window can refuse to close; the new contract is then given up before any field is
        // changed.
        if (!open->close())
            return false;
    }
    // Fetched only after the close, so no pointer to the earlier window is carried past it.
    dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::instance();
    OrderModel* m = w->model();
    const QDateTime now = OfficeNow();
    w->setWindowTitle(title);
    w->pboolAdd = true;
    w->pStep = 2;
    w->pFrm = frm;
    m->setText(OrderKey::registered, now.date().toString(QStringLiteral("yyyy-MM-dd")));
    if (insuranceOnly) {
        m->setText(OrderKey::rentType, QStringLiteral("1"));
        // The rent type is fixed: only the insurance replacement can be chosen.
        for (int i = 0; i < 5; ++i) {
            // Index 1 matches the rent type "1" set above; buttons 0, 2, 3 and 4 are disabled.
            if (auto* opt = w->findChild<QRadioButton*>(QStringLiteral("OptRentType_%1").arg(i)))
                opt->setEnabled(i == 1);
        }
    }
    // The list gets this single entry, so no other status can be chosen from it.
    m->setItems(OrderKey::status, {ComboItem{QStringLiteral("출차중"), 2}}, 0);
    m->setText(OrderKey::startDate, now.date().toString(QStringLiteral("yyyy-MM-dd")));
    m->setText(OrderKey::startHour, now.toString(QStringLiteral("HH")));
    m->setText(OrderKey::startMin, now.toString(QStringLiteral("mm")));
    // These combos are never shown. They let the shared fill functions build the lists and the
    // preselection, which are then copied into the model.
    QComboBox staff, branches;
    // The second call runs only when the first failed, as one retry. If both fail, the combos stay
    // empty and the window still opens.
    if (OpenDB() || OpenDB()) {
        FillAdminCombo(&staff, QString::number(gAdminCd), QStringLiteral("  - 보증담당자 -"));
        FillAgentCombo(&branches, QString::number(gAgentCd), QStringLiteral("    --  영 업 소  --"), false);
    }
    CloseDB();
    auto itemsOf = [](const QComboBox& cb) {
        QList<ComboItem> items;
        for (int i = 0; i < cb.count(); ++i)
            items << ComboItem{cb.itemText(i), cb.itemData(i).toInt()};
        return items;
    };
    // An empty combo has currentIndex -1, which is raised to 0 here.
    m->setItems(OrderKey::guaranteeStaff, itemsOf(staff), qMax(0, staff.currentIndex()));
    m->setItems(OrderKey::branch, itemsOf(branches), qMax(0, branches.currentIndex()));
    if (w->isVisible()) {
        w->showNormal();
        w->activateWindow();
    } else {
        w->show();
    }
    // The start is already filled in, so the end is the next thing to type.
    if (QWidget* end = w->findChild<QWidget*>(QStringLiteral("txtEDt_0")))
        end->setFocus();
    return true;
}
