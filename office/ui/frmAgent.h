// "영업소관리": the branch list. Status tabs (the active branches first), totals over every branch,
// search by name, manager, phones, address or memo and by registration or edit day; a branch
// session sees only its own branch.
#pragma once

#include "widgets/inputs/PeriodBoxes.h"
#include "widgets/screens/ListScreen.h"

class frmAgent : public ListScreen {
    Q_OBJECT
public:
    explicit frmAgent(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void openEditor(bool add, const QString& key) override;
    void showInUse(const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;

private:
    PeriodBoxes m_period;
    QString m_holder; // what still names the branch after a refused delete
};
