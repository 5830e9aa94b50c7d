// "거래내역 등록" / "거래내역 수정": one trade of a partner outside the rentals (CompanyTrade). The
// partner's key comes in the Tag of PLTitle; the date is taken from the calendar only; unit price
// times quantity proposes the amount and, while "부가세(10%)" is ticked, the amount its VAT, in
// exact whole won. The opener (the partner card's ledger) checks the rights and refreshes through
// setRefresh after a save.
#pragma once

#include "widgets/screens/EditDialog.h"

class MonthViewPanel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class dlgUpdateCompanyTrade : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCompanyTrade(bool add, QWidget* parent = nullptr);

    // Loads the trade for an edit; false (reported) when it could not be loaded: the dialog is
    // then not shown.
    bool Sp_GetCorpTrade(int nTradeCd);

    QLineEdit* box(int i) const { return m_box[i]; }
    QPlainTextEdit* remark() const { return m_remark; }
    QLineEdit* dateBox() const { return m_date; }
    QCheckBox* vatBox() const { return m_vat; }
    QRadioButton* option(int i) const { return m_option[i]; }
    MonthViewPanel* monthView() const { return m_monthView; }

public Q_SLOTS:
    void BtnSelect_Click();
    void BtnCancel_Click();
    void BtnDtSelect_Click();
    // "오늘로" (0) and "취소" (1) of the calendar.
    void btnMonthView_Click(int index);
    void Check1_Click();
    void Option1_Click(int index);
    // The calendar's day into the date field.
    void takeDate(const QDate& day);

protected:
    bool checkInput() override;
    WriteResult write() override;
    QString objectPhrase() const override;
    bool reloadRecord() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildForm();
    void amountChanged(int index);
    void setDay(const QDate& day);

    QLineEdit* m_date = nullptr;
    QLineEdit* m_box[7] = {};
    QPlainTextEdit* m_remark = nullptr;
    QCheckBox* m_vat = nullptr;
    QRadioButton* m_option[3] = {};
    MonthViewPanel* m_monthView = nullptr;
    QLabel* m_key = nullptr;
    // Unit price times quantity did not fit the amount, and the message said so.
    bool m_productTooLong = false;
};
