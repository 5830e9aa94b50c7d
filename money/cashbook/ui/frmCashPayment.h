// The cash book (현금출납관리): the entries of a period on three tabs (all, income, expense), narrowed
// by account item, payment method, branch and a search text, with a totals row under the list that
// gives the income, expense and VAT sums and the balance of exactly the listed entries. Entries are
// added and corrected in dlgUpdateCash; rental postings are listed but deleted only with their
// payment. Buttons 6 and 7 open the summary report and the account-code editor.
#pragma once

#include "widgets/inputs/PeriodBoxes.h"
#include "widgets/screens/ListScreen.h"

#include <functional>

class QComboBox;

class frmCashPayment : public ListScreen {
    Q_OBJECT
public:
    explicit frmCashPayment(QWidget* parent = nullptr);

    // The summary report ("집계현황"), which lives with the reports: wiring/FeatureScreens.cpp installs it.
    static void setReportOpener(std::function<void(QWidget* list)> opener);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    ListTailRead tailRead(const ListQuery& q) override;
    void openEditor(bool add, const QString& key) override;
    bool confirmDelete(const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void showInUse(const QString& key) override;
    void screenButton(int index) override;
    void activateFilters() override;
    void tabChanged(int tab) override;

private:
    void fillCategories(const QString& kind, bool byKind);
    void fillItems();
    void showRentalRefusal();

    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbCashType[2] = {};
    QComboBox* m_cbPayType = nullptr;
    PeriodBoxes m_period;
};
