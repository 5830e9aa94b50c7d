// "거래처관리": the trading partners by type (tabs of code group "01"), status, branch and period,
// searched in sixteen fields; the counts of partners in trade and stopped over the whole table.
// Partners are registered and changed in the partner card and deleted while nothing names them.
// A branch session sees only its own branch's partners.
#pragma once

#include "money/partners/CompanyStore.h"
#include "widgets/inputs/PeriodBoxes.h"
#include "widgets/screens/ListScreen.h"

class QComboBox;

class frmCompany : public ListScreen {
    Q_OBJECT
public:
    explicit frmCompany(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void showInUse(const QString& key) override;
    void screenButton(int index) override;
    void activateFilters() override;

private:
    PeriodBoxes m_period;
    QComboBox* m_cbCompanyType = nullptr;
    QComboBox* m_cbAgent = nullptr;
    CompanyUses m_uses; // what refused the last delete
};
