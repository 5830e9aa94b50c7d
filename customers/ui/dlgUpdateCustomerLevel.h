// "고객구분 및 등급관리": gives many customers one new level. The customers with a chosen number of
// counted rentals are listed, all selected; a double-click toggles a row; the change writes the
// chosen level to every selected customer at once.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class SpreadGrid;

class dlgUpdateCustomerLevel : public QDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCustomerLevel(QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_grid; }

public Q_SLOTS:
    void CbCnt_Click(int index);
    void fpSpread_DblClick();
    void BtnExcel_Click();

private:
    void InitLevelGrid();
    void ShowLevelCustList();
    bool SaveCustLevels();
    void setCount(int n);

    QComboBox* m_cbCnt;
    QComboBox* m_cbLevel;
    SpreadGrid* m_grid;
    QLabel* m_lblCnt;
    QPushButton* m_btnExcel;
};
