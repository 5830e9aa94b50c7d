// What the upkeep lists share: their screen set-up and column tables, the filters of their search bar, the
// totals row of a cost list, the vehicle record of the active row (no right of its own) and the
// inspection dialog for an edit with kind and cycle locked, both with the caller key of the list
// and its refresh handed over; and the periods they open on. The payment lists take their set-up and
// audit columns from here too.
#pragma once

#include "fleet/upkeep/CheckupStore.h"
#include "widgets/screens/ListScreen.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <utility>

// The first day of the previous month and the last day of the next month.
std::pair<QDate, QDate> UpkeepAroundMonth(const QDate& today);
// The first and the last day of the month.
std::pair<QDate, QDate> UpkeepMonth(const QDate& today);

// What the upkeep and payment lists state alike: their module, title and search fields, the car's
// button (`carCaption`) before edit, delete, Excel, print and close, two summary panels that only
// the summary right gates (the rows still read), the filters filled at the first activation, the
// edit's and the delete's texts, and button 0 run by the screen.
ListScreenSpec UpkeepListSpec(const QString& module, const QString& title, const QStringList& fields,
                              const QString& editTitle, const QString& deleteTitle, int nameCol,
                              const QString& deleteAsk, const QString& carCaption = QStringLiteral("차량정보"));
// The four columns a list ends with: who entered the row and when, who edited it last and when.
QList<ListColumn> UpkeepAuditListColumns();
// The columns an upkeep list begins with: the hidden key and car, the car number, the model
// (`modelWidth` wide), the branch, and with `colourYear` the colour and the year.
QList<ListColumn> UpkeepCarListColumns(double modelWidth, bool colourYear);

class QComboBox;
class QDateEdit;

class UpkeepList : public ListScreen {
    Q_OBJECT
public:
    // `carCol` is the grid column of the car's key, `frm` the caller key the dialogs get.
    UpkeepList(ListScreenSpec spec, int carCol, QString frm, QWidget* parent);

protected:
    // "차량정보": the car of the active row; nothing without rows or on a totals row.
    void openCar();
    // Button 0 opens the car.
    void screenButton(int index) override;
    // The filter bar's branch combo CBAgent (" ---  영업소 ---" first): a click searches, the first
    // activation fills it (activateFilters).
    QComboBox* addBranchFilter();
    // The chosen branch's code; invalid on the first entry (or without the combo).
    QVariant chosenBranch() const;
    void activateFilters() override;
    // A combo of the filter bar named `name`, `chars` characters wide at the least (0: as its items).
    QComboBox* addFilterCombo(const QString& name, int chars = 8);
    // The filter bar's date kinds CbDays, `startKind` chosen.
    QComboBox* addDaysFilter(const QStringList& dayKinds, int startKind);
    // The filter bar's period: DtpDt_0, "~", DtpDt_1.
    void addPeriodFilter(const QDate& from, const QDate& to, QDateEdit* out[2]);
    // The same over this month, kept as periodBoxes().
    void addMonthPeriod();
    void openEditor(bool add, const QString& key) override;
    // The double-click opens the vehicle record (call after Form_Load).
    void doubleClickOpensCar();

    // The label of a cost list's totals row.
    static QString tailLabel();

    // The grid of an upkeep list: UpkeepCarListColumns, `middle` and the audit columns. The columns
    // `numberCols` show whole numbers; the first four stay in view.
    void setUpkeepColumns(double modelWidth, bool colourYear, const QList<ListColumn>& middle,
                          const QList<int>& numberCols = {});

    // A cost list's totals row under its `colCount` columns: the label spans to `spanTo` from the
    // hidden key and stands in `carNoCol` too, where the print and the workbook (which leave the
    // hidden columns out) show it; the cost sum (RpAmt of table P, with the list's conditions) goes
    // in `amountCol`. Its read also writes the two panels (showCostPanels with `countText`).
    struct CostTail {
        int amountCol = 0;
        int colCount = 0;
        int spanTo = 1;
        int carNoCol = 0;
        QString countText;
    };
    // Makes this a cost list: the totals row, coloured over the row whose key column holds the
    // label (call in the constructor).
    void setCostTail(const CostTail& tail);
    const CostTail& costTail() const { return m_costTail; }
    QList<SpreadRowRule> rowRules() const override;
    ListTailRead tailRead(const ListQuery& q) override;
    // The values of the totals row: the label in its two columns.
    QVariantList tailValues() const;
    // The two panels with the summary right, for a search that found rows: "<countText> : N 번" and
    // "비용합계 : N 원". They keep the last search that found rows.
    void showCostPanels(qint64 count, qint64 amount);
    // Both panels "내역없음", as a cost list opens.
    void showNoRecords();
    // With summary.rightPanelsOnly: hidePanelsWithoutSumRight.
    void afterFill() override;
    // The edit of row `key` in a fresh dialog for each opening (so that its key never outlives it),
    // captioned `caption`, with the list's caller key; `prepare` sets it up before `load` reads it.
    template <class Dialog>
    void editInDialog(const QString& caption, const QString& key, bool (Dialog::*load)(int),
                      const std::function<void(Dialog&)>& prepare = {}) {
        Dialog dlg(false, this);
        dlg.setCaptions(caption);
        dlg.pFrm = m_frm;
        if (prepare)
            prepare(dlg);
        if (!(dlg.*load)(key.toInt()))
            return;
        runEditor(dlg);
    }
    // The same for an editor that takes the active row's car (setCar) and locks what the list
    // shows by (`lock`).
    template <class Dialog>
    void editCarRow(const QString& caption, const QString& key, bool (Dialog::*load)(int), void (Dialog::*lock)()) {
        editInDialog<Dialog>(caption, key, load, [this, lock](Dialog& dlg) {
            dlg.setCar(activeCellText(m_carCol).toInt());
            (dlg.*lock)();
        });
    }
    // Without the summary right of the list's module the first `count` panels hide; the rows and the
    // totals row still show.
    void hidePanelsWithoutSumRight(int count = 2);
    // The filters after the search box of the repair and the field dispatch lists: the branches
    // (addBranchFilter), the date kinds (CbDays, at `startKind`) and the period of this month
    // (DtpDt_0 ~ DtpDt_1). Call before Form_Load.
    void addPeriodFilters(const QStringList& dayKinds, int startKind);
    QComboBox* branchBox() const { return m_cbAgent; }
    QComboBox* daysBox() const { return m_cbDays; }
    QDateEdit* periodBox(int index) const { return m_dtp[index]; }
    QDateEdit* const* periodBoxes() const { return m_dtp; }

private:
    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
    int m_carCol;
    QString m_frm;
    CostTail m_costTail;
};
