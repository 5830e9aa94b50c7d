// "저장(F2)": the save chain over the model and the window's save state.
#include "rental/contract/save/OrderSave.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QRadioButton>

bool dlgUpdateOrderStep2::SaveOrder() {
    bool closing = false;
    int reloadKey = 0;
    OrderSaveHooks hooks;
    hooks.selectParty = [this](OrderParty party) {
        const int i = party == OrderParty::Driver ? 1 : party == OrderParty::SecondDriver ? 2 : 0;
        m_optDriver[i]->setChecked(true);
        OptDriverType_Click(i);
    };
    hooks.focusControl = [this](const QString& name) {
        if (QWidget* w = control(name))
            w->setFocus();
    };
    hooks.closeWindow = [&closing] { closing = true; };
    // The stored contract is loaded once the save has ended.
    hooks.reload = [&reloadKey](int orderId) {
        reloadKey = orderId;
        return orderId > 0;
    };
    const bool saved = ::SaveOrder(*m_model, saveVars, hooks) == OrderSaveEnd::Saved;

    if (closing) {
        close();
    } else if (reloadKey > 0) {
        // The stored contract opens as a stored contract does; a failed read leaves the window as it was.
        // A stored one shown again keeps the caption and the rent kinds that its opener set.
        const bool wasAdd = pboolAdd;
        const int wasStep = pStep;
        const QString title = windowTitle();
        bool kinds[5];
        for (int i = 0; i < 5; ++i)
            kinds[i] = m_optRent[i]->isEnabled();
        pboolAdd = false;
        pStep = wasAdd ? 1 : pStep;
        if (!Sp_GetOrder(reloadKey)) {
            pboolAdd = wasAdd;
            pStep = wasStep;
        } else if (wasAdd) {
            setWindowTitle(QStringLiteral("대여정보 상세보기"));
        } else {
            setWindowTitle(title);
            for (int i = 0; i < 5; ++i)
                m_optRent[i]->setEnabled(kinds[i]);
        }
    }
    return saved;
}
