// "대여 내역": the contracts behind a figure of a report, or the rentals of one car. The caller hands
// its typed condition to Sp_ShowRentData, which the search keeps applying; the list's own date
// filter narrows it. A totals row, Excel and the print preview; nothing is written, no right is
// asked. One shared instance at a time.
#pragma once

#include "reports/RentSumListStore.h"
#include "widgets/screens/ListScreen.h"

class QComboBox;
class QDateEdit;

class dlgRentSumList : public ListScreen {
    Q_OBJECT
public:
    // A window of its own over `owner`; closing it discards it.
    explicit dlgRentSumList(QWidget* owner);
    ~dlgRentSumList() override;

    // Keeps the condition for the search and lists its contracts.
    void Sp_ShowRentData(const DrillCondition& terms);
    const DrillCondition& condition() const { return m_terms; }
    RentSumFilter filter() const;

    // The instance that is open, or null.
    static dlgRentSumList* Shown();
    // A report's figure: any open instance closed, a fresh one (its date filter reset) over the
    // main window, listing `terms`, shown modeless.
    static dlgRentSumList* OpenFresh(const DrillCondition& terms, QWidget* report);
    // A car's rentals: the open instance kept with its date filter (a fresh one when none is), the
    // condition replaced; over a modal dialog it runs modal until closed (the return is then null).
    static dlgRentSumList* OpenKeeping(const DrillCondition& terms, QWidget* caller);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<SpreadRowRule> rowRules() const override;
    ListTailRead tailRead(const ListQuery& q) override;
    void openEditor(bool, const QString&) override {}
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;

private:
    DrillCondition m_terms;
    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};
};
