// "보험료 납부등록" / "할부금 납부등록": one payment made for a car, a row of CarInSu or CarHarbu.
// The twins are one dialog driven by the kind's terms (CarPayRules.h); dlgUpdateInSuPay and
// dlgUpdateHarPay name them. The opener sets the car panel and pFrm, calls SetPaidCnt (and, for
// an edit, Sp_GetHarPay) and hands over its refresh through setRefresh. It proposes the lowest
// instalment not yet recorded; one chosen past an open instalment is refused, naming the open ones
// and their sum. The payment that leaves no instalment open asks about paid in full, and the
// instalment dialog then sets the car so when the user agrees. An instalment that another desk
// paid since the dialog opened is refused with what the term has paid, nothing typed dropped.
// Made fresh for each opening.
#pragma once

#include "fleet/payments/CarPayOpen.h"
#include "fleet/payments/CarPayStore.h"
#include "fleet/upkeep/ui/UpkeepDialog.h"

#include <optional>

class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CarPayDialog : public UpkeepDialog {
    Q_OBJECT
public:
    CarPayDialog(CarPayKind kind, bool add, QWidget* parent = nullptr);

    CarPayKind kind() const { return m_kind; }
    // The car (its CarID as text), set by SetPaidCnt.
    QString pHarCd;
    // The opener's key; emptied by a successful save.
    QString pFrm;

    // The car panel PLCarNm.
    void setCarCaption(const QString& text);
    // Sets the car, fills the instalment list and proposes the instalment and the amount; an empty
    // key does nothing. False when the read failed (reported).
    bool SetPaidCnt(const QString& nHarCd);
    // An open vehicle record's version of the car (see CarPayOpening).
    QString carVersion;
    // After a saved payment: whether it set the car paid in full, and the car's version then
    // (empty unless it was written from `carVersion`).
    bool setCarPaidOff() const { return m_wrotePaidOff; }
    const QString& carVersionAfter() const { return m_carVersionAfter; }
    // Loads one payment for an edit; false (reported) when it could not be loaded or is gone: the
    // dialog is then not shown.
    bool Sp_GetHarPay(int HarCd);

public Q_SLOTS:
    // The calendar button beside the day (index 0).
    void BtnDtSelect_Click(int index);
    // A day taken in the calendar (a click or Enter).
    void MonthView_DateClick(const QDate& date);
    // 0 "오늘로", 1 "취소".
    void btnMonthView_Click(int index);
    // 0 the method picker (group "03", the typed text as its search), 1 empties the method.
    void BtnSelect_Click(int index);

protected:
    bool checkInput() override;
    bool confirmWrite() override;
    WriteResult write() override;
    void afterFailedWrite() override;
    bool reloadRecord() override;
    QString objectPhrase() const override;
    void saved() override;

private:
    void buildFields();
    void writeDay(const QDate& day);
    // The instalment the save stores.
    int chosenCount() const;
    // An instalment already paid, or every one: what was chosen and what the term has paid.
    void showRefusal(PayRefusal why, const PaidFacts& f);

    const CarPayKind m_kind;
    QLabel* m_carNm = nullptr;    // PLCarNm
    QLineEdit* m_date = nullptr;  // txtUpdate_0, the picked day in its Tag
    QLineEdit* m_amount = nullptr; // txtUpdate_1
    QPlainTextEdit* m_memo = nullptr; // txtUpdate_2
    QLineEdit* m_method = nullptr; // txtUpdate_3, the code in its Tag
    QComboBox* m_count = nullptr;  // CbPayType
    QPushButton* m_btnDt = nullptr;
    std::optional<int> m_loadedCount; // PaidCount of the edited row
    bool m_paidOff = false;          // the user agreed to set the car paid in full
    bool m_wrotePaidOff = false;     // the saved payment set it so
    QString m_carVersionAfter;
    CarPayRefused m_refused; // the save's refusal, said once the connection is closed
};

class dlgUpdateInSuPay : public CarPayDialog {
    Q_OBJECT
public:
    explicit dlgUpdateInSuPay(bool add, QWidget* parent = nullptr) : CarPayDialog(CarPayKind::Premium, add, parent) {}
};

class dlgUpdateHarPay : public CarPayDialog {
    Q_OBJECT
public:
    explicit dlgUpdateHarPay(bool add, QWidget* parent = nullptr) : CarPayDialog(CarPayKind::Instalment, add, parent) {}
};
