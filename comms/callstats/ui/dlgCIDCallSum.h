// 수신집계: how many calls the caller-ID lines received, for a year by month or a month by day, as a
// bar chart or as a table with one column per line and the totals. Modal; asks for no right; reads
// the call log only, through CidCallStats.
#pragma once

#include "comms/callstats/CidCallStats.h"
#include "widgets/screens/FirstActivation.h"

#include <QDialog>
#include <vector>

class QBarSet;
class QBarCategoryAxis;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QValueAxis;
class SpreadGrid;

class dlgCIDCallSum : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    explicit dlgCIDCallSum(QWidget* parent = nullptr);

    // Refreshes the window for the tab, option, year and month shown.
    void SetCallSumView();
    void BtnPrint_Click();
    void BtnExcel_Click();

    SpreadGrid* grid() const { return m_grid; }
    QChart* chart() const { return m_chart; }
    // The chart's values and labels as laid out and filled.
    std::vector<qint64> chartValues() const;
    QStringList chartLabels() const;

public Q_SLOTS:
    void reject() override;

protected:
    bool firstActivation() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    CidCallView currentView(bool table) const;
    // False when nothing was shown (no year, or the query failed and was reported).
    bool Sp_ShowCallSum(const CidCallView& view);
    void SetSpreadHead(const CidCallView& view);
    // The chart's points and labels for the view; `zero` sets every value to 0 (the empty layout),
    // else the values wait for the query.
    void SetChartHead(const CidCallView& view, bool zero);
    void SetSpreadTotal(const CidCallTable& table, const CidCallView& view);
    void SetCallYear();
    void showTab(bool table);
    void viewChanged();

    QComboBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QRadioButton* m_opt[2] = {};
    QTabWidget* m_tabs = nullptr;
    QChartView* m_chartView = nullptr;
    QChart* m_chart = nullptr;
    QBarSet* m_bars = nullptr;
    QBarCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    SpreadGrid* m_grid = nullptr;
    QLabel* m_cap = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_excel = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Opens the statistics modally.
void RunCidCallSum(QWidget* parent);
