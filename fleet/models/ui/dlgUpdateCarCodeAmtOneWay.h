// "편도배차 요금설정": the one-way fee between two branches in a square matrix, departure branches
// down the side and arrival branches across the top. A fee belongs to the pair: saving B to A
// changes the fee stored as A to B, and both cells show it. The matrix exports to Excel.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class SpreadGrid;

class dlgUpdateCarCodeAmtOneWay : public QDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCarCodeAmtOneWay(QWidget* parent = nullptr);

    SpreadGrid* fpSpread() const { return m_grid; }
    // The activation: the matrix and the combos anew, then the fees.
    void Form_Activate();
    void BtnSave_Click();
    void BtnExcel_Click();
    // A click on a cell puts its pair into the combos and its fee into the box.
    void fpSpread_Click(int col, int row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void InitOnewayGrid();
    void LoadOnewayFees();

    QComboBox* m_agent[2] = {}; // CBAgent_1 departure, CBAgent_2 arrival
    QLineEdit* m_amt = nullptr;
    SpreadGrid* m_grid = nullptr;
};
