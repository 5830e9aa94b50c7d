// The caller-ID client's own copy of the non-customer number dialog: the boxes keep the number as
// typed, the user and branch come from the argument line, the connection is the program's (a
// second attempt when the first fails), and a save reloads the client's popup list before the
// connection closes. Its "고객검색" button hands the number to the client's customer search.
#pragma once

#include "comms/ui/dlgCIDNotCustom.h"

#include <functional>

class dlgNotCustom : public dlgCIDNotCustom {
    Q_OBJECT
public:
    explicit dlgNotCustom(QWidget* parent = nullptr);

    // What a save reloads while the connection is still open (the popup list's CIDPopDataShow);
    // nothing until the client sets it.
    void setPopupReload(std::function<void()> reload) { m_popupReload = std::move(reload); }

    // 고객검색: the customer search for the number in the telephone box; the dialog then closes
    // without saving, whatever the search did.
    void BtnSerchCustom_Click();

protected:
    bool openConnection() override;
    void closeConnection() override;
    NotCustomSaver saver() const override;
    QVariant lookupBranch() const override;
    void savedWhileOpen() override;
    void savedAndClosed() override {}

private:
    std::function<void()> m_popupReload;
};
