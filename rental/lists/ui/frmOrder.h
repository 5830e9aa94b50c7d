// "예약관리": reservations not yet dispatched, temporary and cancelled ones, with six counters, three
// tabs by state, status labels in the second column, and the commands of a reservation: a new one
// through the wizard, an insurance replacement, opening, deleting, the immediate dispatch, prints,
// Excel, text messages and the column view.
#pragma once

#include "rental/lists/ui/RentRowList.h"

#include <QSet>
#include <memory>

class QComboBox;
class QDateEdit;

class frmOrder : public RentRowList {
    Q_OBJECT
public:
    explicit frmOrder(QWidget* parent = nullptr);

    // The grid row a command remembers before it opens the contract window; a refresh makes it the
    // active row again.
    int nLastRow = 0;

    // The contract print of a row (key as text), which the program installs.
    using ContractPrint = RowPrint;
    static void setContractPrint(ContractPrint print);

public Q_SLOTS:
    // The refresh that the contract window's save calls: a whole search, then the remembered row
    // (nLastRow) is made active again.
    void BtnSerch_Click();
    // Applies the workstation's column view (RENT1) to the grid.
    void UseColView();

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void afterFill() override;
    void openEditor(bool add, const QString& key) override;
    QString deleteQuestion(const QString& key) const override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;
    void activateFilters() override;
    void tabChanged(int tab) override;

private:
    // The key of the active row after the row guard: empty (after its message when the grid has
    // rows) when there is nothing to act on.
    void fillDays(int tab);
    void openReservation();
    void dispatchNow();
    void newReplacement();

    struct LabelState {
        QString now;
        QSet<QString> cars;
    };
    std::shared_ptr<LabelState> m_labels = std::make_shared<LabelState>();
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
    QComboBox* m_cbOrderType = nullptr;
    QComboBox* m_cbCarType = nullptr;
    QComboBox* m_cbAgent = nullptr;
};
