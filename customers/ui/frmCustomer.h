// "고객관리": the customer list, one page at a time (the list base's paging option). Filters by
// search field, date kind, membership, level tab, branch and message consent; six counters over the
// whole table; the customer's rentals in a pane beside the grid while "대여내역 보기" is ticked.
// New, edit, delete, Excel, print, close, text messages, withdrawal and the bulk level change.
#pragma once

#include "widgets/screens/ListScreen.h"
#include "customers/CustomerListStore.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

class frmCustomer : public ListScreen {
    Q_OBJECT
public:
    explicit frmCustomer(QWidget* parent = nullptr);

    // The filters as the search sends them.
    CustomerFilter filter() const;
    SpreadGrid* historyPane() const { return m_pane; }

public Q_SLOTS:
    void ChkView_Click();
    void ShowCustRentHistory();

protected:
    void initGrid() override;
    void activateFilters() override;
    void openEditor(bool add, const QString& key) override;
    bool confirmDelete(const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void afterDelete(const QString& key) override;
    void screenButton(int index) override;

private:
    void withdraw();
    void activeRowMoved();
    void sendKind2(const QString& name, const QString& mobile);

    QComboBox* m_cbDays;
    QDateEdit* m_dtp[2];
    QComboBox* m_cbCusStatus;
    QComboBox* m_cbAgent;
    QComboBox* m_cbService;
    QCheckBox* m_chkView;
    SpreadGrid* m_pane;
    QString m_deletedName, m_deletedMobile;
};
