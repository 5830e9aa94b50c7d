// "거래처 거래내역": the modal picker with which the tax-invoice editor fills one of its lines from
// a trade of a partner. The opener names the line in the window's Tag ("TAX1" to "TAX4") and the
// partner in the Tag of TxtSerch; the first activation lists the partner's trades from the first
// of last month to the end of this month, oldest first; the select writes the trade into the
// line through the editor's TaxLineRentTarget and closes. It writes nothing to the database.
#pragma once

#include "core/RentPickTargets.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// The invoice line a picked trade gives: date "MM-DD" with the Tag "YY-MM-DD", the content, no
// unit, quantity, unit price, amount and VAT. `cells` are the grid's texts, column 1 first.
TaxLineValues TradePickLine(const RentPickRow& row);

class dlgSerchTradeList : public QDialog {
    Q_OBJECT
public:
    // `target` takes the pick (null: none).
    explicit dlgSerchTradeList(TaxLineRentTarget* target, QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_grid; }
    QDateEdit* day(int i) const { return m_dtp[i]; }
    QComboBox* item() const { return m_cbItem; }
    QLineEdit* TxtSerch() const { return m_txtSerch; }
    int activateCount() const { return m_activateCnt; }

public Q_SLOTS:
    void BtnSerch_Click();
    void Sp_ShowTradeData();
    // 0 select, 1 close.
    void BtnFunc_Click(int index);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildForm();
    void Form_Load();
    void select();

    TaxLineRentTarget* m_target;
    QDateEdit* m_dtp[2] = {};
    QComboBox* m_cbSerch = nullptr;
    QLineEdit* m_txtSerch = nullptr;
    QComboBox* m_cbItem = nullptr;
    QPushButton* m_btnSerch = nullptr;
    QPushButton* m_func[2] = {};
    SpreadGrid* m_grid = nullptr;
    int m_activateCnt = 0;
};
