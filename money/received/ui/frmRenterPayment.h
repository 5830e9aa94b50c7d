// "입금내역": the payments received on rentals, one page at a time (the list base's paging option).
// Filters by rent-type tab, search field, date kind, payment item, method, branch and collector;
// the count and sum of the payments and, apart, of the claim losses. Opens a payment's contract,
// corrects a payment in the payment dialog, deletes it with its cash-book line, exports, prints and
// hands the renters on the page to the SMS program.
#pragma once

#include "widgets/inputs/PeriodBoxes.h"
#include "widgets/screens/ListScreen.h"
#include "money/received/PaymentListStore.h"

#include <functional>

class QComboBox;

class frmRenterPayment : public ListScreen {
    Q_OBJECT
public:
    explicit frmRenterPayment(QWidget* parent = nullptr);

    // The contract window and the payment dialog belong to rental/; wiring/FeatureScreens.cpp installs them.
    // The contract opener shows the contract as "대여 상세보기" for the tag "RENTAMT"; the payment
    // opener runs the dialog modally as "수납내역 수정" for the tag "AMT", with the contract's rent
    // type for its insurance-replacement flag.
    using ContractOpener = std::function<void(int orderId)>;
    using PaymentEditor = std::function<void(int orderPayId, const QString& sgCheck, QWidget* parent)>;
    static void setContractOpener(ContractOpener opener);
    static void setPaymentEditor(PaymentEditor editor);

    // The filters as the search sends them.
    PaymentFilter filter() const;

protected:
    void initGrid() override;
    void activateFilters() override;
    void openEditor(bool, const QString&) override {}
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;

private:
    void openContract();
    void editPayment();
    void deletePayment();

    QComboBox* m_cbPayType[3];
    PeriodBoxes m_period;
    QComboBox* m_cbAdmin;
};
