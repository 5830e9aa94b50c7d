// "거래처 거래내역": the modal picker with which the tax-invoice editor fills one of its lines from
// a trade of a partner. The opener names the line in the window's Tag ("TAX1" to "TAX4") and the
// partner in the Tag of TxtSerch; the first activation lists the partner's trades from the first
// of last month to the end of this month, oldest first; the select writes the trade into the
// line through the editor's TaxLineRentTarget and closes. It writes nothing to the database.
#pragma once

#include "core/stores/RentPickTargets.h"
#include "widgets/screens/PickerDialog.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// The invoice line a picked trade gives: date "MM-DD" with the Tag "YY-MM-DD", the content, no
// unit, quantity, unit price, amount and VAT. `cells` are the grid's texts, column 1 first.
TaxLineValues TradePickLine(const RentPickRow& row);

class dlgSerchTradeList : public PickerDialog {
    Q_OBJECT
public:
    // `target` takes the pick (null: none).
    explicit dlgSerchTradeList(TaxLineRentTarget* target, QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_grid; }
    QDateEdit* day(int i) const { return m_dtp[i]; }
    QComboBox* item() const { return m_cbItem; }
    QLineEdit* TxtSerch() const { return m_txtSerch; }

public Q_SLOTS:
    void BtnSerch_Click();
    void Sp_ShowTradeData();

protected:
    // Lists the partner's trades.
    bool firstActivation() override {
        BtnSerch_Click();
        return true;
    }
    void search() override { BtnSerch_Click(); }
    void writeBack(const QStringList& cells) override;

private:
    void buildForm();
    void Form_Load();

    TaxLineRentTarget* m_target;
    QDateEdit* m_dtp[2] = {};
    QComboBox* m_cbSerch = nullptr;
    QLineEdit* m_txtSerch = nullptr;
    QComboBox* m_cbItem = nullptr;
    QPushButton* m_btnSerch = nullptr;
    SpreadGrid* m_grid = nullptr;
};
