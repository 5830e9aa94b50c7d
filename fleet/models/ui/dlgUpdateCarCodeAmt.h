// "차종별 요금관리": reads the tariff rows of one model from the first sheet of a workbook (.xlsx or
// .xls), shows and checks them, and on save replaces that model's rows of RentCharge. Every row is
// converted before anything is deleted; the delete and the inserts are one transaction.
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class SpreadGrid;

class dlgUpdateCarCodeAmt : public QDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCarCodeAmt(QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_grid; }
    // Asks for a workbook and reads it.
    void cmdSearch_Click();
    // Reads the workbook at `path` into the grid and checks it.
    void readWorkbook(const QString& path);
    // 0 saves, any other closes.
    void BtnFunc_Click(int index);

protected:

private:
    void InitRentChargeGrid();
    void showSheet(const QList<QStringList>& rows);
    void SaveRentCharge();

    QLabel* m_path = nullptr;
    QComboBox* m_sheets = nullptr;
    SpreadGrid* m_grid = nullptr;
    QPushButton* m_save = nullptr;
    QWidget* m_status = nullptr;
    QProgressBar* m_pb = nullptr;
    QLabel* m_count = nullptr;
    QList<QStringList> m_rows; // the sheet as read and cut
};
