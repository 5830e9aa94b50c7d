// "장기관리": the long-term contracts, a page at a time, each a block of three rows under the twelve
// months of one year (monthly rent, rent paid, last payment day), with the contract's totals at the
// right and the page's totals below. Tabs by state, filters by model, customer kind, billing day
// and branch, the year buttons, and the contract opened from any row of its block.
#pragma once

#include "widgets/screens/ListScreen.h"
#include "rental/lists/LongListStore.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmRenterLong : public ListScreen {
    Q_OBJECT
public:
    explicit frmRenterLong(QWidget* parent = nullptr);

    // The grid row of the contract last opened here; a refresh makes it the active row again.
    int OpenedRow = 0;
    // The year of the month columns.
    int year() const { return m_year; }
    LongListFilter filter() const;

public Q_SLOTS:
    // The refresh that the contract window's save calls: the page chosen, then OpenedRow active.
    void BtnSerch_Click();
    // 0: the year before, 1: the year after; the list reloads the page chosen.
    void BtnMoveMonth_Click(int index);
    void RestoreActiveRow(int row);

protected:
    void initGrid() override;
    void fillPage(ListPager& pager) override;
    void openEditor(bool, const QString&) override {}
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;
    // The first activation fills the filter lists before its search.
    void activateFilters() override;

private:
    void showYear();
    void openContract();

    int m_year = 0;
    int m_blocks = 0; // contracts on the page shown
    QLabel* m_plMonth = nullptr;
    QPushButton* m_btnMoveMonth[2] = {};
    QComboBox* m_cbCarType = nullptr;
    QComboBox* m_cbCustType = nullptr;
    QComboBox* m_cbPayDt = nullptr;
    QComboBox* m_cbAgent = nullptr;
};
