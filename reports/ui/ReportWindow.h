// The window that every sales report is, on the report frame. The base runs the search (the busy
// flag, the read right, the grid laid out afresh, the statement on one connection), the first
// activation (once, after the first showing: by default the branch tabs, then the figures), the
// period buttons, the basis and rate choices, the tab change, "상세보기" and the double click on a
// data row, Excel, preview and close under the report's rights code, and the keys F5, F6, F7 and
// Esc. A report states its grid, its statement, its period move and its drill-down.
#pragma once

#include "reports/ReportRows.h"
#include "reports/ui/ReportFrame.h"
#include "widgets/screens/FirstActivation.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class BusyGuard;
class QComboBox;
class QRadioButton;
class SpreadCellBatch;
class SpreadModel;

class ReportWindow : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    SpreadGrid* grid() const { return m_frame.list.grid; }
    // The rights code of the read, Excel and print checks.
    QString module() const { return m_module; }

    // Opens the contracts behind a figure (the drill-down list), installed per report class.
    using DrillOpener = std::function<void(const DrillCondition&, QWidget* window)>;

public Q_SLOTS:
    // The grid laid out afresh and the figures read; nothing while busy or without the read right.
    void BtnSerch_Click();
    // 0 drill-down, 3 Excel, 4 print preview, 5 close.
    void BtnFunc_Click(int index);
    // 0 back, 1 on, 2 far back, 3 far on (see movePeriod); a move searches.
    void BtnMoveMonth_Click(int index);

protected:
    ReportWindow(const QString& name, const QString& title, QWidget* parent);

    // The grid laid out for the report's choices, without figures.
    virtual void layOut() = 0;
    // The statement run on the open connection and its records written.
    virtual void showFigures() = 0;
    // The figure of the active row to the drill-down list (through openDrill), or the report's message.
    virtual void drillDown() = 0;
    // The period moved by button `index`, its caption and first tab shown under the busy flag; false
    // when it does not move (and nothing changed).
    virtual bool movePeriod(int index) = 0;
    // Whether a search may run (the busy flag aside); by default the read right.
    virtual bool maySearch() const;
    // The print (button 4, F7) of a report that prints a document of its own rather than the grid's
    // preview; false (the default) leaves it to the preview.
    virtual bool printReport() { return false; }
    // By default the branch tabs and, with the read right, the figures, on one connection. A report
    // activates once whatever it read.
    bool firstActivation() override;

    // The first showing activates the window once its events have run.
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // Set-up, in the report's constructor.
    void setModule(const QString& module) { m_module = module; }
    void setTwoHeaderRows(bool two) { m_twoHeaderRows = two; }
    void setBranchesByStatus(bool byStatus) { m_branchesByStatus = byStatus; }
    // A year back and on in place of the period moves (the far moves hidden).
    void useYearMoves();
    // A basis radio after the last one, searching when clicked.
    QRadioButton* addBasis(const QString& caption);
    // The rent kind's choice (CbOrderType) after the bases; the report fills and connects it.
    QComboBox* addRentKinds();
    // A tab after the last one, its page ready for the grid.
    QWidget* addTabPage(const QString& caption);
    // Keys reach the window before its controls: the constructor's last step, once every control is there.
    void watchKeys();

    // The index of the checked basis radio; `none` when none is.
    int checkedBasis(int none) const;
    // The branch of the chosen tab.
    BranchChoice chosenBranch() const;
    // The period panel's caption and its key (Tag).
    void showPeriod(const QString& caption, const QString& key);
    void showYear(int year);
    // Button 0 a year back, 1 a year on (years 1 to 9999): `year` moved and shown, the first tab captioned.
    bool moveYear(int index, int* year);
    // The utilisation view (ChkRate): the columns before the rate hidden while it is ticked.
    void keepRateView();
    // The summary line: the period and the total amount; or that nothing was found.
    void showTotal(const SalesFigures& totals);
    // The same naming `period` in place of the period panel's caption (a day or week of its month).
    void showTotal(const SalesFigures& totals, const QString& period);
    void showNothingFound();
    // The drill-down list through the opener of this window's class; nothing until one is installed.
    void openDrill(const DrillCondition& terms);
    // The drill-down's refusals: a payment method or item grouping lists no contracts; the paid
    // month's figures are listed in the payments.
    static void refusePaymentGroupDrill();
    static void refusePaidBasisDrill();
    static void setClassDrillOpener(const QMetaObject& report, DrillOpener opener);

    // The grid laid out afresh while it lasts: no painting and one batch of cell writes. Meanwhile
    // the grid is emptied to `cols` columns, two header rows, rows of `rowHeightPt`, the label
    // column 1 (columns 1 to 3 over both header rows) and the measure columns 4 to 39; the rows
    // shown go.
    class GridLayout {
    public:
        GridLayout(ReportWindow* window, int cols, double rowHeightPt);
        ~GridLayout();
        GridLayout(const GridLayout&) = delete;
        GridLayout& operator=(const GridLayout&) = delete;
        SpreadModel* sheet() const;
        // The data rows and, under them, the totals row (its caption in column 1, its colour over
        // every column) as the grid's rows; no rows at all when `rows` is empty.
        void showRows(ReportColumns columns, std::vector<ReportRow> rows) const;

    private:
        ReportWindow* m_window;
        SpreadGrid* m_grid;
        bool m_drawing;
        std::unique_ptr<SpreadCellBatch> m_batch;
    };

    // The rows the grid shows (the grid reads them where they are): null before a layout that
    // showed rows. After their figures are placed, figuresPlaced() has the grid read them again.
    ReportRows* shownRows() const { return m_shown.get(); }
    void figuresPlaced();
    // The totals row (the last shown) filled with the sums themselves, so that an export carries
    // numbers, and `extra` the report's own figure; then figuresPlaced(). Nothing without rows.
    void placeTotals(const SalesFigures& totals, qint64 extra = 0);

    // The loading mark shown and the busy flag set while a report reads; the flag ends first.
    class Reading {
    public:
        explicit Reading(ReportWindow* window);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        QLabel* m_loading;
        std::unique_ptr<BusyGuard> m_busy;
    };

    ReportFrame m_frame;
    QList<QRadioButton*> m_basis; // OptType_0 ...
    std::shared_ptr<ReportRows> m_shown;

private:
    void rateViewClicked(bool ticked);
    // A header click: the rows shown put in the column's order; false when there are none.
    bool sortShown(int col, Qt::SortOrder order);

    QString m_module = QStringLiteral("F0000");
    bool m_twoHeaderRows = false;
    bool m_branchesByStatus = false;
};

// A report class of its own drill-down opener: Report::setDrillOpener installs it for that class.
template <class Report>
class ReportOf : public ReportWindow {
public:
    // Until installed, nothing opens.
    static void setDrillOpener(DrillOpener opener) {
        setClassDrillOpener(Report::staticMetaObject, std::move(opener));
    }

protected:
    using ReportWindow::ReportWindow;
};
