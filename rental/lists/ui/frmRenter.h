// "대여관리": every rental contract from dispatch on, with ten counters, five tabs by state, a
// search over fourteen fields and four date kinds, a sub-search bar (class, model, staff, insurer,
// garage, assisting party) and the commands of a contract: return, open, direct entry, delete,
// Excel, preview, text messages, the contract, claim and demand-letter prints and the column view.
#pragma once

#include "rental/lists/ui/RentRowList.h"

#include <QDate>
#include <memory>

class QComboBox;
class QDateEdit;
class QPushButton;
struct RentListFilter;

class frmRenter : public RentRowList {
    Q_OBJECT
public:
    explicit frmRenter(QWidget* parent = nullptr);

    // The grid row of the contract last opened here; a refresh makes it the active row again.
    int mLastRow = 0;

    // The prints of a row; placeholders until those prints exist.
    static void setContractPrint(RowPrint print);
    static void setClaimPrint(RowPrint print);
    static void setDemandLetterPrint(RowPrint print);

    // The filters as the next search reads them (the 35 arguments come from this).
    RentListFilter filter() const;

public Q_SLOTS:
    // The refresh that the contract window's save calls: a whole search, then mLastRow made active.
    void BtnSerch_Click();
    // Applies the workstation's column view (RENT2) to the grid.
    void UseColView();
    void BtnSerchSub_Click();
    void BtnSerchSubClose_Click();

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void afterFill() override;
    void openEditor(bool add, const QString& key) override;
    bool mayDelete(const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;
    void activateFilters() override;
    void tabChanged(int tab) override;
    void beforeExport() override;
    void afterExport() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool pageWindowParams(const QVariantList& params, const QVariantList& from, bool forward, int rows,
                          QVariantList* out) const override;

private:
    void fillDays(int tab);
    void openContract(bool forReturn);
    void newDirect();
    void fillModels();
    void closeSubBar();

    struct MarkState {
        QDate today;
        QString style;
        bool exporting = false;
    };
    std::shared_ptr<MarkState> m_marks = std::make_shared<MarkState>();
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
    QComboBox* m_cbOrderType = nullptr;
    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbItem[7] = {};
    QWidget* m_subBar = nullptr;
    QPushButton* m_btnSub = nullptr;
};
