// Nerrow's own handlers of the shared window: its load with the account check, the send button
// against the shop's account and counter, the provider's two pages, the hand-off's reading into the
// recipient grid and the charges page of its own book.
#pragma once

#include "sms/web/NerrowRules.h"
#include "sms/ui/SmsEdition.h"
#include "sms/ui/frmSMSMain.h"

// Nerrow's edition of the window, which NerrowMain makes it with.
class NerrowEdition : public SmsEdition {
public:
    bool groupSend() const override { return false; }
    // The send list of the web service's logs.
    QWidget* makeHistoryPage(frmSMSMain& window) override;
    QWidget* makeChargesPage(frmSMSMain& window) override;
    void showCharges(frmSMSMain& window) override;
    void load(frmSMSMain& window) override;
    void showSender(frmSMSMain& window) override;
    void send(frmSMSMain& window, int sendType) override;
    void webPage(frmSMSMain& window, int index) override;
    void openSetup(frmSMSMain& window) override;
    void readHandOff(frmSMSMain& window) override;
    // This edition fills "[보내는사람]" alone (with the sender name of its setup).
    QStringList placeholderValues() const override;
};

// The account check: the service ID (and at the send button, `whole`, the password and the
// domain), then the counter; a refusal says so and opens its page. True when the account passed.
bool NerrowAccountCheck(bool whole);

// The send button: the row read again, the account, the page's checks, what is left; then the bulk
// window in send mode for the recipients shown.
void NerrowBtnSend_Click(frmSMSMain* window);

// 0 the provider's sign-up page, any other its charge page; an address that is empty or no web
// page's opens nothing and says so.
void NerrowBtnWebPage_Click(int index);

// The hand-off file into the recipient grid, once, at the first activation; no word of its own.
void ReadSMSData(frmSMSMain* window);
