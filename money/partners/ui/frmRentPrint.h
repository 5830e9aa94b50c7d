// The statement list (거래명세서): the month's count and sums of the statements issued, and the
// statements (first tab) or their lines (second tab) under the search, the date window and, on the
// lines tab, the rent kind. New and edit open the statement editor; a delete removes a statement
// with all its lines; "명 세 서" prints the selected statement.
#pragma once

#include "widgets/inputs/PeriodBoxes.h"
#include "widgets/screens/ListScreen.h"

class QComboBox;

class frmRentPrint : public ListScreen {
    Q_OBJECT
public:
    explicit frmRentPrint(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<ListSideRead> summaryReads() override;
    void openEditor(bool add, const QString& key) override;
    QString deleteQuestion(const QString& key) const override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;
    void tabChanged(int tab) override;

private:
    PeriodBoxes m_period;
    QComboBox* m_cbOrderType = nullptr;
};
