// What the day's dispatch and return list and the rental list by rent type share: the 37 columns of
// a contract, the filter combos, and the button row's commands on a row (open the contract, its
// contract, claim and demand-letter prints, Excel, text messages, the column view). Each list keeps
// the grid row of the contract it last opened; its refresh makes that row active again.
#pragma once

#include "rental/lists/ui/RentRowList.h"

class QComboBox;
class QDateEdit;

class RentDayList : public RentRowList {
    Q_OBJECT
public:
    // The prints of a row, shared by both lists; placeholders until those prints exist.
    static void setContractPrint(RowPrint print);
    static void setClaimPrint(RowPrint print);
    static void setDemandLetterPrint(RowPrint print);

    // The grid's first columns as the commands read them.
    enum Col { ColKey = 1, ColName = 11, ColMobile = 13, ColCarId = 36, ColRentType = 37 };

public Q_SLOTS:
    // The refresh (also the contract window's after a save): a whole search, then the remembered
    // row made active again.
    void BtnSerch_Click();

protected:
    struct Options {
        QString frm;          // the contract window's refresh tag
        int viewType = 0;     // the column view's nType; 0: none
    };
    RentDayList(ListScreenSpec spec, Options options, int* lastRow, QWidget* parent);

    void initGrid() override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;
    // The Excel file's title.
    virtual QString exportTitle() const { return spec().title; }
    // After the columns are laid out (the column view).
    virtual void afterLayout() {}

    // Filter-bar helpers: a combo or the two date pickers put before the search button.
    QComboBox* addCombo(const QString& name, const QStringList& items, const QList<int>& data = {});
    void addDays(QDateEdit* out[2]);
    // Fills the model combo (first item, then every model by name) and selects the first item.
    static void fillModels(QComboBox* combo, const QString& firstText);
    static QVariant chosen(const QComboBox* combo);
    // The branch combo (its first item `firstText`), put before the search button.
    void addBranchCombo(const QString& firstText);
    // At the first activation: the model and branch combos filled; a branch user keeps the own
    // branch.
    void fillModelsAndBranches(const QString& modelFirst, const QString& branchFirst);
    // The counter panels in `rows` rows, panel i at row i / perRow (row by row) or, with
    // byColumn, at row i % rows (column by column).
    void arrangeCounters(int count, int rows, bool byColumn);

    // The filters both lists read, each laid out in the list's own order.
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
    QComboBox* m_cbCarType = nullptr;
    QComboBox* m_cbOrderType = nullptr;
    QComboBox* m_cbAgent = nullptr;

private:
    void openContract();

    Options m_options;
    int* m_lastRow;
};
