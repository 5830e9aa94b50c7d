/*
 * Fills in the hooks of the shared dialog dlgCIDNotCustom for the client: its connection, the user
 * and branch a save carries, and the list reloaded after it.
 */
#include "callerid/client/ui/dlgNotCustom.h"

#include "callerid/CidDb.h"
#include "callerid/client/ui/dlgCustomSerch.h"
#include "core/settings/Session.h"
#include "core/db/TypedNull.h"

#include <QLineEdit>
#include <QPushButton>

dlgNotCustom::dlgNotCustom(QWidget* parent) : dlgCIDNotCustom(Variant::Halvex, parent) {
    // The base constructor has already built the widgets, so the button can be found by its object
    // name; a form without it is simply left unconnected.
    if (auto* search = findChild<QPushButton*>(QStringLiteral("BtnSerchCustom")))
        connect(search, &QPushButton::clicked, this, &dlgNotCustom::BtnSerchCustom_Click);
}

void dlgNotCustom::BtnSerchCustom_Click() {
    if (gBusy)
        return;
    RunCustomerSearch(box(2)->text(), m_popupReload, parentWidget());
    // The number went to a customer, or the user gave up: this registration ends unsaved.
    reject();
}

bool dlgNotCustom::openConnection() {
    return CidOpenDB() || CidOpenDB();
}

void dlgNotCustom::closeConnection() {
    CidCloseDB();
}

NotCustomSaver dlgNotCustom::saver() const {
    return LineNotCustomSaver(CidAdminCd(), gCidArgs.agentCd);
}

// Takes the branch from the same saver type as a save, so that look-up and save derive it alike;
// the user is blank because only agentCd is read.
QVariant dlgNotCustom::lookupBranch() const {
    return LineNotCustomSaver(QString(), gCidArgs.agentCd).agentCd;
}

void dlgNotCustom::savedWhileOpen() {
    if (m_popupReload)
        m_popupReload();
}
