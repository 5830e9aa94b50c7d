// The history page ("전송내역", PlToolBg_1): a month's messages searched by recipient, number or
// text and by state, one message's detail, the cancel of waiting ones ticked in the list, and the
// list in Excel.
#pragma once

#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class SpreadGrid;

// imgCheck2(0), (1) and (2): a box to tick, the box ticked, and the mark of a row that cannot be
// (SendTick's values), shared by both editions' send lists.
QPixmap SendTickPicture(int tick);

class HistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPage(QWidget* parent = nullptr);

    SpreadGrid* list() const { return m_grid; }
    QLineEdit* searchText() const { return m_text; }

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
    void setTick(int row, int tick);
    int tickOf(int row) const;
    bool hasRows() const;
    void reReadAccount();

    QComboBox* m_field;
    QLineEdit* m_text;
    QRadioButton* m_state[4];
    QDateEdit* m_day[2];
    SpreadGrid* m_grid;
    QLabel* m_count;
    QCheckBox* m_all;
};
