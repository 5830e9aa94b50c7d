// The charges page ("요금현황", PlToolBg_2): the account's credit purchases, and a year's messages
// month by month with the successes, the failures and the success rate; each grid to Excel.
#pragma once

#include <QWidget>

class QComboBox;
class SpreadGrid;

class ChargesPage : public QWidget {
    Q_OBJECT
public:
    explicit ChargesPage(QWidget* parent = nullptr);

    SpreadGrid* charges() const { return m_charges; }
    SpreadGrid* months() const { return m_months; }
    // CbMonthYear: "2010년" on; the window fills it at its load.
    QComboBox* years() const { return m_year; }

    // The grids' layouts.
    void SetSpreadCharge();
    void SetSpreadMonth();
    // The purchases, and the months of `year` (its first four characters) with their totals.
    void ShowChargeList();
    void ShowMonthSum(const QString& year);
    // What the window runs when it shows the page: both grids laid out and filled.
    void showPage();

public Q_SLOTS:
    // 2 the purchases to Excel, 3 the months.
    void BtnChargeFunc_Click(int index);

private:
    SpreadGrid* m_charges;
    SpreadGrid* m_months;
    QComboBox* m_year;
};
