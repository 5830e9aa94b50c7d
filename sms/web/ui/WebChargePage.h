// Nerrow's charges page ("요금현황", PlToolBg_2): the shop's own charge book, newest purchase first,
// with its entry and deletion, and a year's messages month by month from that year's send log;
// each grid to Excel.
#pragma once

#include <QWidget>

class QComboBox;
class SpreadGrid;

class WebChargePage : public QWidget {
    Q_OBJECT
public:
    explicit WebChargePage(QWidget* parent = nullptr);

    SpreadGrid* charges() const { return m_charges; }
    SpreadGrid* months() const { return m_months; }
    // CbMonthYear: "2010년" on; the window fills it at its load.
    QComboBox* years() const { return m_year; }

    void InitChargeGrid();
    void InitMonthStatGrid();
    // Each opens the shop database for itself and closes it when done.
    void LoadChargeList();
    // `year`: four digits; call InitMonthStatGrid first, as only the months with messages are written.
    void LoadMonthStat(const QString& year);
    // What the window runs when it shows the page: both grids laid out and filled.
    void showPage();

public Q_SLOTS:
    // 0 the charge entry, 1 the deletion of the active row's purchase, 2 the charge book to Excel,
    // 3 the statistics to Excel; other indexes do nothing.
    void BtnChargeFunc_Click(int index);

private:
    void deleteCharge();

    SpreadGrid* m_charges;
    SpreadGrid* m_months;
    QComboBox* m_year;
};
