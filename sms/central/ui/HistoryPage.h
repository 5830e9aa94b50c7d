// The history page ("전송내역", PlToolBg_1): a month's messages searched by recipient, number or
// text and by state, read in windows by key with the count off the screen's thread; one message's
// detail, the cancel of waiting ones ticked in the list (the ticks kept by key), and the list in
// Excel.
#pragma once

#include "sms/ui/SendListPage.h"

#include <QList>
#include <memory>

class HistoryTicks;

class HistoryPage : public SendListPage {
    Q_OBJECT
public:
    explicit HistoryPage(QWidget* parent = nullptr);
    ~HistoryPage() override;

    SpreadGrid* list() const { return m_grid; }
    QLineEdit* searchText() const { return m_text; }
    // A row's tick as shown (SendTick's values); 2 for a row that cannot be had.
    int tickAt(int row) const;
    // The list's layout: 14 columns, no rows.
    void SetSpreadSMSList();
    // The list of the month and filters of the search bar, on the connection the caller opened on
    // the central SMS database.
    void ShowSMSList();
    // Cancels every ticked message, in the list's order; false at the first one refused.
    bool CancelCheckedSMS();

public Q_SLOTS:
    // The search: one month only, the list laid out again and read.
    void BtnSendListSerch_Click() override;
    // Every tickable row turns over.
    void chkAll_Click() override;

Q_SIGNALS:
    // The account was read again after messages came back to it.
    void accountRead();

protected:
    void showDetail(const SpreadRow& values) override;
    void cancelTicked() override;
    void cellClicked(int col, int row) override;

private:
    // Cancels the messages in order; false at the first one refused.
    bool cancelKeys(const QList<int>& keys);
    void reReadAccount();

    std::shared_ptr<HistoryTicks> m_ticks;
};
