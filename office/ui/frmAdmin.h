// "직원관리": the staff list. Tabs by level, filters by employment and by registration or edit
// day; a branch session sees only its branch's members. Opens the staff editor and the rights
// editor, and hands the listed members to the SMS programs.
#pragma once

#include "widgets/inputs/PeriodBoxes.h"
#include "widgets/screens/ListScreen.h"

class QComboBox;

class frmAdmin : public ListScreen {
    Q_OBJECT
public:
    explicit frmAdmin(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    void openEditor(bool add, const QString& key) override;
    void editRecord(const QString& key) override;
    bool mayDelete(const QString& key) override;
    WriteResult deleteRecord(const QString& key) override;
    void screenButton(int index) override;

private:
    QComboBox* m_cbAdminUse;
    PeriodBoxes m_period;
};
