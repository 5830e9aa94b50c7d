// "수납관리": one payment received on a contract, new (from the contract window's payments tab) or
// corrected (from the payments-received list). The save writes the cash-book line, the payment row
// and, for a points payment, the points taken off, in one transaction; the contract window (through
// the refresh it hands in) or the payments-received list is refreshed by `pFrm`.
#pragma once

#include "core/text/Decimal.h"
#include "widgets/screens/EditDialog.h"
#include "widgets/screens/FirstActivation.h"

#include <QDate>
#include <functional>
#include <optional>

class MonthViewPanel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// What the contract window hands a new payment.
struct NewPaymentPreset {
    QString orderId;     // empty while the contract is not stored
    QString custCd;      // the renter's customer
    QString renterName;  // the name on the cash-book line
    QString outstanding; // the amount the excess question compares with; blank: no question
    QString amount;      // proposed in the amount box
    QString sgFlag;      // "1" insurance replacement, else "0"
};

class dlgUpdatePayment : public EditDialog, public FirstActivation {
    Q_OBJECT
public:
    explicit dlgUpdatePayment(bool add, QWidget* parent = nullptr);

    // The opener's tag: empty refreshes the contract window, "AMT" the payments-received list.
    QString pFrm;
    // What a save refreshes in the contract window that opened the dialog: the payments of the
    // saved payment's contract. The window sits above the payments and hands it in.
    void setContractRefresh(std::function<void(int orderId)> refresh) { m_contractRefresh = std::move(refresh); }

    // Fills the hidden values of a new payment as the contract window gives them.
    void presetNew(const NewPaymentPreset& preset);
    // A correction: the captions, the payment's cash-book line and rent kind, then the load; false
    // when it could not be loaded (the dialog is then not shown).
    bool Sp_GetPayment(int nOrderPayID);
    void setCorrection(const QString& cashCd, const QString& sgCheck);

    void BtnDtSelect_Click(int index);
    void BtnSelect_Click(int index);
    void btnMonthView_Click(int index);
    void MonthView_DateClick(const QDate& day);
    void Check1_Click();

protected:
    // The contract, the renter's points, the staff and the rent-kind layout.
    bool firstActivation() override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool checkInput() override;
    WriteResult write() override;
    bool reloadRecord() override;
    QString objectPhrase() const override;
    QString doneText(const QString& word) const override;
    QString doneTitle(const QString& word) const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFields();
    void buildMonthView();
    void wireInput();
    void setPaidDate(const QDate& day);
    void setBilledMonth(const QDate& day);
    void refresh();

    QLineEdit* m_box[6] = {};
    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_payType = nullptr;
    QComboBox* m_admin = nullptr;
    QCheckBox* m_check1 = nullptr;
    QLabel* m_payNote = nullptr;
    QLabel* m_plCar = nullptr;
    QLabel* m_plPoint = nullptr;
    QFrame* m_plLong = nullptr;
    QWidget* m_monthRow = nullptr;
    QLabel* m_delayAmt = nullptr;
    QLabel* m_sg = nullptr;
    QLabel* m_note = nullptr; // Label5
    MonthViewPanel* m_month = nullptr; // PlMonthView
    int m_savedOrderId = 0;
    std::function<void(int orderId)> m_contractRefresh;
};
