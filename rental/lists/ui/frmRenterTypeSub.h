// "금일배차": the counter's day. Four tabs (today's dispatches, today's returns, late dispatches,
// late returns), eight counters that count what their tabs list, filters by model, branch of the
// car, partner, state and a date kind, and the commands of a contract row. A window per command,
// headed by its tab.
#pragma once

#include "rental/lists/ui/RentDayList.h"

#include <QDate>

class QComboBox;
struct DispatchFilter;

class frmRenterTypeSub : public RentDayList {
    Q_OBJECT
public:
    explicit frmRenterTypeSub(QWidget* parent = nullptr);

    // The grid row of the contract last opened here.
    int nLastRow = 0;

    // The filters as the next search reads them.
    DispatchFilter filter() const;

public Q_SLOTS:
    // Applies the workstation's column view (RENT3) to the grid.
    void UseColView();

protected:
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    void activateFilters() override;
    void tabChanged(int tab) override;
    void afterLayout() override { UseColView(); }

private:
    QComboBox* m_cbCorp = nullptr;
};
