// "미납현황": the contracts that still owe money, one page at a time, with their count and the sum
// owed; tabs by rent type, eight search fields, four date kinds and the branch. Opens the contract,
// exports or previews the page and hands its renters to the SMS program.
#pragma once

#include "rental/lists/ui/RentRowList.h"
#include "rental/lists/DelayListStore.h"

class QComboBox;
class QDateEdit;

class frmRenterDelay : public RentRowList {
    Q_OBJECT
public:
    explicit frmRenterDelay(QWidget* parent = nullptr);

    // The filters as the next search sends them.
    DelayFilter filter() const;

protected:
    void initGrid() override;
    void activateFilters() override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;

private:
    void showDetails();

    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
    QComboBox* m_cbAgent = nullptr;
};
