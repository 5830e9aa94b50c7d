// "보험사별 할인율 설정": the active insurers in a grid, a tick for those whose rates are in use and
// their 18 rates by rental length; a save stores the ticked rows as the whole table, in one
// transaction. Lists the insurers and their stored rates afresh at each activation.
#pragma once

#include <QDialog>

class SpreadGrid;

class dlgUpdateInSuAmt : public QDialog {
    Q_OBJECT
public:
    enum Col { ColCorp = 1, ColBlank = 2, ColUse = 3, ColFirstRate = 4, ColLastRate = 20 };

    explicit dlgUpdateInSuAmt(QWidget* parent = nullptr);

    SpreadGrid* fpSpread() const { return m_grid; }
    void Form_Activate();
    void BtnSave_Click();
    void BtnExcel_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void InitInsuAmtGrid();
    void ShowInsuAmt();
    // The Enter walk: one rate cell to the right, from the last to the first of the next row.
    void enterWalk();

    SpreadGrid* m_grid = nullptr;
};
