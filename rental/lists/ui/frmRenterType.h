// The rentals of one rent type at a time: five tabs (temporary, general, medium term, long term,
// insurance replacement), six counters of the rentals out, filters by text, date kind, model,
// state (starting on out on rent) and the car's branch, and the commands of a contract row.
// A window per command, on the command's tab.
#pragma once

#include "rental/lists/ui/RentDayList.h"

struct RentTypeFilter;

class frmRenterType : public RentDayList {
    Q_OBJECT
public:
    explicit frmRenterType(QWidget* parent = nullptr);

    // The grid row of the contract last opened here.
    int mLastRow = 0;

    RentTypeFilter filter() const;

protected:
    QList<ListSideRead> summaryReads() override;
    ListQuery listQuery() const override;
    void activateFilters() override;
    void tabChanged(int tab) override;
    QString exportTitle() const override { return QStringLiteral("대여현황"); }
};
