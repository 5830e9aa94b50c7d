// "대여요금 할인율 설정": the rate of each customer level (one row per level, a later save changes
// it) and the rates of date periods (registered active, afterwards only released). Refills its
// level list and both grids each time it is activated, so that levels added in the code-list
// editor opened from it show at once.
#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class dlgUpdateCarCodeAmtDiscount : public QDialog {
    Q_OBJECT
public:
    enum LevelCol { LvNo = 1, LvKey, LvLevel, LvName, LvRate, LvAdmin, LvRegDt, LvEditor, LvEditDt, LvDelete };
    enum PeriodCol { PdNo = 1, PdKey, PdRemark, PdPeriod, PdRate, PdRegDt, PdStatus, PdRelease };

    explicit dlgUpdateCarCodeAmtDiscount(QWidget* parent = nullptr);

    SpreadGrid* fpSpread(int index) const { return m_grid[index]; }

    // The activation refresh: the level list and both grids.
    void Form_Activate();
    // 0 saves the level rate, 1 registers the period.
    void BtnSave_Click(int index);
    void BtnCodeAdd_Click();
    // The button cells: delete a level rate (grid 0), release a period (grid 1).
    void fpSpread_ButtonClicked(int index, int col, int row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void InitLevelGrid();
    void InitPeriodGrid();
    void ShowLevelRates();
    void ShowPeriodDiscounts();
    void saveLevelRate();
    void savePeriodDiscount();
    // The level rate (grid 0) or the period discount (grid 1) of the row, asked for and removed.
    void removeRow(int index, int row);

    QComboBox* m_level = nullptr;
    QLineEdit* m_rate[3] = {};
    QDateEdit* m_date[2] = {};
    QPushButton* m_save[2] = {};
    SpreadGrid* m_grid[2] = {};
};
