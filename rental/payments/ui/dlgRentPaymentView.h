// "수납내역 보기": the payments received on one contract and the statement lines that bill it, on
// two tabs, read-only, with the grid's Excel export and "명세서 발행" for a new statement.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTabBar;
class SpreadGrid;

class dlgRentPaymentView : public QDialog {
    Q_OBJECT
public:
    explicit dlgRentPaymentView(QWidget* parent = nullptr);

    // The contract's summary as the contract window shows it: number, renter, period, total
    // settlement, paid and outstanding amount (PLInformat_0 to _5).
    void setSummary(const QStringList& values);
    // Remembers the contract and lists its payments; nothing while the busy flag is set.
    void Sp_GetPaymentView(int nOrderID);
    // Lists the statement lines of the remembered contract.
    void Sp_GetRentPrint();
    void BtnFunc_Click(int index);
    void TabControl_Click(int tab);

    // Opens the statement editor for a new statement of the renter; the program installs it.
    using StatementOpener =
        std::function<void(dlgRentPaymentView* view, const QString& renterName, const QString& orderNo)>;
    static void setStatementOpener(StatementOpener opener);

protected:

private:
    void InitPayViewGrid();

    QLabel* m_info[6] = {};
    QTabBar* m_tabs = nullptr;
    SpreadGrid* m_grid = nullptr;
    QPushButton* m_newStatement = nullptr;
    QString m_orderId;
};
