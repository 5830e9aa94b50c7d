// "보험대차 현황": the insurance-replacement contracts, one tab per insurer, with their claim data,
// supply value and VAT, payments, balance and claim loss, and seven totals. Opens the contract,
// prints the contract or the claim, hands the renters to the SMS program, exports, edits the
// insurers' day fees and the column view.
#pragma once

#include "rental/lists/ui/RentRowList.h"
#include "rental/lists/InsuListStore.h"

#include <functional>

class QComboBox;
class QDateEdit;

class frmOrder_INSU : public RentRowList {
    Q_OBJECT
public:
    explicit frmOrder_INSU(QWidget* parent = nullptr);

    // The grid row of the contract last opened with the details; a refresh makes it active again.
    int LastDetailRow = 0;

    // The prints of a row, installed by the shell.
    static void setContractPrint(RowPrint print);
    static void setClaimPrint(RowPrint print);
    // "보험요금" opens the fleet's insurance tariff table, installed by the shell.
    using TariffOpener = std::function<void(QWidget* parent)>;
    static void setInsuTariffOpener(TariffOpener opener);

    InsuListFilter filter() const;

public Q_SLOTS:
    void BtnSerch_Click();
    void UseColView();

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    void afterFill() override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;
    void activateFilters() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showDetails();

    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
    QComboBox* m_cbOrderType = nullptr;
    QComboBox* m_cbPayType = nullptr;
    QComboBox* m_cbAgent = nullptr;
};
