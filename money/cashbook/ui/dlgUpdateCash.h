// The cash-book entry (현금출납 등록 / 수정): kind, date from the calendar, account item, party,
// amount with its VAT, payment method and content of one CashPayment row. One INSERT or UPDATE; the
// list that opened it is searched again after the save.
#pragma once

#include "widgets/screens/EditDialog.h"

class MonthViewPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class dlgUpdateCash : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCash(bool add, QWidget* parent = nullptr);

    // Loads the entry; false (reported) when it could not be read, and the dialog is not shown.
    bool Sp_GetCashPayment(int nCashCd);

    // The controls' handlers, as a user drives them.
    void OptType_Click();
    void Check1_Click();
    void BtnDtSelect_Click();
    void BtnSelect_Click();
    void BtnCancel_Click();
    void BtnCashCode_Click();
    void takeDate(const QDate& day);

protected:
    bool checkInput() override;
    WriteResult write() override;
    QString objectPhrase() const override { return QStringLiteral("현금출납정보를 "); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildFields();
    void setDate(const QDate& day);
    void fillItems(const QString& selected, const QString& firstText, const QString& kind);
    bool readAmount(QLineEdit* box, const QString& caption, qint64* won, bool* blank);
    QString amountCaption() const;

    QRadioButton* m_opt[2] = {};
    QLineEdit* m_box[5] = {};
    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_cbType = nullptr;
    QCheckBox* m_check1 = nullptr;
    QLabel* m_lblKey = nullptr;
    QPushButton* m_btnDt = nullptr;
    MonthViewPanel* m_month = nullptr;
};
