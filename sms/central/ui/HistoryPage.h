// The history page ("전송내역", PlToolBg_1): a month's messages searched by recipient, number or
// text and by state, read in windows by key with the count off the screen's thread; one message's
// detail, the cancel of waiting ones ticked in the list (the ticks kept by key), and the list in
// Excel.
#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>
#include <memory>

class BackgroundRead;
class HistoryTicks;
class ListPager;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class SpreadGrid;

class HistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPage(QWidget* parent = nullptr);
    ~HistoryPage() override;

    SpreadGrid* list() const { return m_grid; }
    QLineEdit* searchText() const { return m_text; }
    ListPager* pager() const { return m_pager.get(); }
    // A row's tick as shown (SendTick's values); 2 for a row that cannot be had.
    int tickAt(int row) const;
    // Whether the reads after the first window (the count, the anchors) are done; and waiting for
    // them (tests, benchmarks).
    bool settled() const;
    void countRows();

    // The list's layout: 14 columns, no rows.
    void SetSpreadSMSList();
    // The list of the month and filters of the search bar, on the connection the caller opened on
    // the central SMS database.
    void ShowSMSList();
    // Cancels every ticked message, in the list's order; false at the first one refused.
    bool CancelCheckedSMS();

public Q_SLOTS:
    // The search: one month only, the list laid out again and read.
    void BtnSendListSerch_Click();
    // 0 the detail of the active row, 1 the cancel of the ticked rows, 2 the list to Excel.
    void BtnSendListFun_Click(int index);
    // Every tickable row turns over.
    void chkAll_Click();

Q_SIGNALS:
    // The account was read again after messages came back to it.
    void accountRead();

private:
    void rowClicked(int col, int row);
    bool hasRows() const;
    // Cancels the messages in order; false at the first one refused.
    bool cancelKeys(const QList<int>& keys);
    void showCount();
    void repaintTicks();
    void reReadAccount();

    QComboBox* m_field;
    QLineEdit* m_text;
    QRadioButton* m_state[4];
    QDateEdit* m_day[2];
    SpreadGrid* m_grid;
    QLabel* m_count;
    QCheckBox* m_all;
    std::shared_ptr<ListPager> m_pager;
    std::shared_ptr<HistoryTicks> m_ticks;
    BackgroundRead* m_countRead;
    BackgroundRead* m_anchorRead;
};
