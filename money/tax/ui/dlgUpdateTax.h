// The tax-invoice editor (세금계산서 발행): one invoice laid over the picture of the paper form, in
// blue for a purchase invoice and red for a sales invoice. The list prepares it with SetShowTaxType
// (a new invoice) or Sp_GetTax (a stored one) and shows it; the save writes the invoice with its
// lines in one transaction, refreshes the list and closes. Its commands fill the party from the
// customer picker, a line from a rental or a partner's trade, start again, print the stored
// invoice and issue it electronically.
#pragma once

#include "widgets/screens/EditDialog.h"
#include "core/stores/RentPickTargets.h"
#include "customers/PickTargets.h"
#include "money/tax/TaxCalc.h"
#include "money/tax/TaxStore.h"

#include <QDate>
#include <QHash>
#include <functional>

struct ETaxBill;

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class dlgUpdateTax : public EditDialog, public TaxPickTarget, public TaxLineRentTarget {
    Q_OBJECT
public:
    explicit dlgUpdateTax(bool add, QWidget* parent = nullptr);

    // Loads a stored invoice; false (reported) when it could not be loaded or the busy flag is set:
    // the caller then does not show the editor.
    bool Sp_GetTax(int nTaxCd);
    // Prepares a new invoice: "IN" a purchase invoice, any other text a sales invoice.
    void SetShowTaxType(const QString& nType);
    // "IN" or "OUT".
    QString taxType() const { return mTaxType; }

    // The rental picker for a line of a customer: the editor, "TAX1" to "TAX4" (line row + 1), the
    // period and the customer's code; the picker searches before it shows. Installed by the program.
    using RentPickerOpener = std::function<void(dlgUpdateTax* editor, const QString& tag, const QDate& from,
                                                const QDate& to, const QString& custCd)>;
    static void setRentPickerOpener(RentPickerOpener opener);
    // The trade-ledger picker for a line of a partner company: the editor, the tag, the partner's code.
    using TradePickerOpener =
        std::function<void(dlgUpdateTax* editor, const QString& tag, const QString& corpCd)>;
    static void setTradePickerOpener(TradePickerOpener opener);
    // The customer picker of customers/ in its "TAX" mode for a party's name: the editor (its target)
    // and the name typed so far. Installed by the program.
    using CustomerPickerOpener = std::function<void(dlgUpdateTax* editor, const QString& search)>;
    static void setCustomerPickerOpener(CustomerPickerOpener opener);

    // The editor's values as the electronic document takes them.
    ETaxBill eTaxBill() const;

    QWidget* pickWindow() override { return this; }
    int pickVisibleParty() const override;
    // The rental picker's line write-back: the invoice date, and line 1 to 4 replaced.
    QString rentPickInvoiceDate() const override;
    void setRentPickLine(int line, const TaxLineValues& v) override;

public Q_SLOTS:
    // Recomputes every line's supply and VAT and the totals; nothing while the busy flag is set.
    void SetTaxCalcu();
    // The save ("발행(F2)").
    void BtnTax_Click();
    // "닫기(E)": closes without saving or asking.
    void BtnCancel_Click();
    // "전자발행": issues the invoice at the e-invoice service, then saves it with the number.
    void BtnETax_Click();
    // "다시작성": empties the counterparty, the amounts and the lines; the shop's block stays.
    void BtnFonts_Click();
    // "인쇄(F7)": prints the stored invoice; nothing for one never saved.
    void BtnFuncPrint_Click();
    // 0 and 1 pick a party, 2 to 5 fill a line from a rental or a trade.
    void BtnItemSelect_Click(int index);
    // 2 to 5 empty a line's cells.
    void BtnSelectCancel_Click(int index);

protected:
    bool checkInput() override;
    WriteResult write() override;
    void afterFailedWrite() override;
    bool reloadRecord() override;
    QString objectPhrase() const override { return QStringLiteral("세금계산서를 "); }
    QString doneText(const QString& word) const override;
    QString doneTitle(const QString& word) const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildForm();
    void buildLowerRow();
    void wireRules();
    void wireEnterPath();
    // A box on the form: placed in its printed cell, white, light orange while it has the focus.
    QLineEdit* formBox(const QString& name, Qt::Alignment align);
    QLabel* formLabel(const QString& name);
    // The change rule of a box: the rewrite runs on every change unless busy, then `after`.
    void onChange(QLineEdit* box, std::function<void()> rule);
    void setDirection(bool purchase, const QString& caption);
    void showTotals(const TaxTotalsView& v);
    void clearLineAmounts();
    // The four checks of the save; false after the message and the focus.
    bool checkRequiredBoxes();
    bool checkSettlement();
    // What the save would refuse, checked before an invoice is issued electronically.
    bool checkBeforeSend();
    // After the month's numbers refused the serial: the month's next free serial, offered in a
    // question. True when the user took it: the serial boxes and `serial` hold it. False after a
    // "no" (the boxes keep what was typed) or a failed read (reported). On the open connection.
    bool offerNextSerial(const QString& month, QString* serial);
    // The refusal of numbers another invoice of the month holds; the focus goes to the serial.
    void refuseTakenNumber();
    // The document number the invoice already carries, on screen or stored; false when it could
    // not be read (reported).
    bool sentNumber(QString* number);
    // The submission: the document number, or empty after the reason was shown.
    QString SendETaxInvoice();
    void wireCommands();
    // The lines as they will be written, or false after a message about the cell that cannot be.
    bool formLines(QList<TaxLine>* lines);
    TaxInvoice formInvoice(const QList<TaxLine>& lines) const;
    QLineEdit* cell(int i) const { return m_cells[i]; }
    QString savedWord() const;

    QString mTaxType = QStringLiteral("OUT");
    QLabel* m_img = nullptr;        // ImgTax
    QLabel* m_pictureIn = nullptr;  // TaxInput
    QLabel* m_pictureOut = nullptr; // TaxOutPut
    QFrame* m_frame = nullptr;      // PlTaxLine
    QLabel* m_key = nullptr;        // LblKey
    QLabel* m_custCorp = nullptr;   // lblCustCorp
    QLineEdit* m_in[6] = {};
    QLineEdit* m_out[6] = {};
    QLineEdit* m_staff = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_tel = nullptr;
    QDateEdit* m_makeDt = nullptr;
    QRadioButton* m_opt1[2] = {};
    QRadioButton* m_opt2[2] = {};
    QRadioButton* m_optTaxType[2] = {};
    QLineEdit* m_index[8] = {};
    QLineEdit* m_tax[5] = {};
    QLineEdit* m_cells[28] = {};
    QLabel* m_amt[12] = {};
    QLabel* m_vat[11] = {};
    QLabel* m_total = nullptr;
    QLineEdit* m_eTaxNo = nullptr;
    QLabel* m_loading = nullptr;
    QPushButton* m_pick[6] = {};
    QPushButton* m_printButton = nullptr;
    QPushButton* m_eTaxButton = nullptr;
    QPushButton* m_fontsButton = nullptr;
    QPushButton* m_clear[6] = {}; // BtnSelectCancel 2 to 5
    QHash<QObject*, std::function<void()>> m_enter;
    TaxInvoice m_pending; // what the save writes, formed by checkInput
    bool m_numberTaken = false; // the save was refused the numbers; told by afterFailedWrite
};
