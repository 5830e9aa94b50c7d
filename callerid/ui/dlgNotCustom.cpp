/*
 * Binds the shared dialogue to the Halvex variant: it opens and closes the caller-ID connection
 * and takes saver and branch from gCidArgs.
 */
#include "callerid/ui/dlgNotCustom.h"

#include "callerid/CidDb.h"
#include "core/TypedNull.h"

dlgNotCustom::dlgNotCustom(QWidget* parent) : dlgCIDNotCustom(Variant::Halvex, parent) {}

bool dlgNotCustom::openConnection() {
    // The second attempt runs only when the first one fails.
    return CidOpenDB() || CidOpenDB();
}

void dlgNotCustom::closeConnection() {
    CidCloseDB();
}

NotCustomSaver dlgNotCustom::saver() const {
    return LineNotCustomSaver(CidAdminCd(), gCidArgs.agentCd);
}

QVariant dlgNotCustom::lookupBranch() const {
    return LineNotCustomSaver(QString(), gCidArgs.agentCd).agentCd;
}

void dlgNotCustom::savedWhileOpen() {
    // The callback is optional, so an unset one is skipped.
    if (m_popupReload)
        m_popupReload();
}
