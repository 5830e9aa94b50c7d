// Pellum's edition of the SMS window: the central account's strip and credit gate, its history,
// charges and group-send pages, its sender setup and charge sheet.
#pragma once

#include "sms/ui/SmsEdition.h"

#include <QPointer>
#include <functional>

class ChargesPage;
class GroupSendPage;
class HistoryPage;

class PellumEdition : public SmsEdition {
public:
    // The edition of a window made with it (SmsMain's).
    static PellumEdition& of(const frmSMSMain& window);

    bool groupSend() const override { return true; }
    QWidget* makeHistoryPage(frmSMSMain& window) override;
    QWidget* makeChargesPage(frmSMSMain& window) override;
    void showCharges(frmSMSMain& window) override;
    // The recipients Orvessa handed over, ticked for a send to each with the row's values.
    QWidget* makeGroupPage(frmSMSMain& window) override;
    // The account's name and number on it, its category's cards, its grid laid out once.
    void showGroupPage(frmSMSMain& window) override;
    void load(frmSMSMain& window) override;
    void showSender(frmSMSMain& window) override;
    void send(frmSMSMain& window, int sendType) override;
    void webPage(frmSMSMain& window, int index) override;
    void openSetup(frmSMSMain& window) override;
    void readHandOff(frmSMSMain& window) override;
    QStringList placeholderValues() const override;

    // Who opens the bulk-send window, with the send type (0 the send page, 1 the group page) and
    // the number of recipients: OpenPellumTransport unless a test puts its own in place; an empty
    // one restores it. Returns the previous one.
    using BulkSendOpener = std::function<void(frmSMSMain* window, int sendType, int count)>;
    static BulkSendOpener SetBulkSendOpener(BulkSendOpener opener);

    // The pages this edition made, none before the window laid them out.
    HistoryPage* historyPage() const;
    ChargesPage* chargesPage() const;
    GroupSendPage* groupPage() const;

private:
    QPointer<HistoryPage> m_history;
    QPointer<ChargesPage> m_charges;
    QPointer<GroupSendPage> m_group;
};

// The strip and the placeholder descriptions, as GetSMSStatus read the account last.
void ShowAccountStatus(frmSMSMain& window);
// The gate before a send: the account read again, nothing left, the page's checks (giving the
// number of recipients, 0 when one refused), too few left; then the bulk-send window.
void RunCreditGate(frmSMSMain& window, int sendType, const std::function<int()>& pageChecks);
// The charge sheet, modal.
void OpenChargeSheet(frmSMSMain& window);
