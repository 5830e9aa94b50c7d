// What a sender program brings to the shared SMS window: its account and how it is shown, its send,
// its history, charges and group-send pages, its setup and web pages, the hand-off's reading. The
// window owns its edition and asks it at each of these points; Pellum's is PellumEdition
// (sms/central/ui/), Nerrow's NerrowEdition (sms/web/ui/NerrowWindow.h).
#pragma once

#include <QStringList>

class QWidget;
class frmSMSMain;

class SmsEdition {
public:
    virtual ~SmsEdition() = default;

    // False: no group-send page and no toolbar position for it.
    virtual bool groupSend() const = 0;
    // When groupSend(): the page of position 5 (PlToolBg_4, holding card set 2 as "Cards_2", whose
    // cards it takes itself), and what showing it runs.
    virtual QWidget* makeGroupPage(frmSMSMain&) { return nullptr; }
    virtual void showGroupPage(frmSMSMain&) {}
    // The page of toolbar position 1 (PlToolBg_1, with a public slot BtnSendListSerch_Click).
    virtual QWidget* makeHistoryPage(frmSMSMain& window) = 0;
    // The page of position 2 (PlToolBg_2, holding CbMonthYear) and what showing it runs.
    virtual QWidget* makeChargesPage(frmSMSMain& window) = 0;
    virtual void showCharges(frmSMSMain& window) = 0;
    // The end of the load after the shared layout, while busy: the edition shows its account,
    // restores the pointer, clears the busy flag and checks the account its own way.
    virtual void load(frmSMSMain& window) = 0;
    // The account on the send page, each time it is shown.
    virtual void showSender(frmSMSMain& window) = 0;
    // A send button: 0 the send page's, 1 the group page's.
    virtual void send(frmSMSMain& window, int sendType) = 0;
    // The web buttons and the links under the pages: 0 the sign-up page, 1 the charge page.
    virtual void webPage(frmSMSMain& window, int index) = 0;
    // Toolbar position 4.
    virtual void openSetup(frmSMSMain& window) = 0;
    // The hand-off file's reading at the first activation.
    virtual void readHandOff(frmSMSMain& window) = 0;
    // What the template editor's "[보내는사람]", "[회신번호]" and "[회신팩스]" turn into; an empty
    // one is one the edition sends as written.
    virtual QStringList placeholderValues() const = 0;
};
