// The tax-invoice list (세금계산서 관리): purchase and sales invoices on two tabs, filtered by a
// search text, three codes and a date range, with the count and the three sums of what is listed.
// Besides new, edit, delete and Excel it prints the paper invoice, hands the receivers to the SMS
// programs and speaks to the e-invoice service (the account's site, the delete's agreement and the
// status sync of the listed invoices).
#pragma once

#include "widgets/inputs/PeriodBoxes.h"
#include "widgets/screens/ListScreen.h"

class QComboBox;
class QLabel;

class frmTaxReport : public ListScreen {
    Q_OBJECT
public:
    explicit frmTaxReport(QWidget* parent = nullptr);

    // The status sync of the listed invoices (after the confirmation of index 9).
    void SyncETaxResult();

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    QList<ListSideRead> summaryReads() override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString activeText(int col) const;
    void newInvoice(bool purchase);
    void editInvoice();
    void deleteInvoice();
    void printInvoice();
    void confirmSync();
    void openSite();
    void writeSums(qint64 count, qint64 put, qint64 vat, qint64 total);

    QComboBox* m_cbType[3] = {};
    PeriodBoxes m_period;
    QLabel* m_status = nullptr; // LblETaxStatus
};
