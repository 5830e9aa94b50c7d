// What the instalment, purchase and insurance lists share: the date kind with its two days, the
// combos of the filter bar, the vehicle button (index 1, F3, double-click) and the pay button
// (index 0, F2) on the active row's car.
#pragma once

#include "widgets/screens/ListScreen.h"

#include <QDate>

class QComboBox;
class QDateEdit;
struct PurchaseFilter;

// The backs the three lists' columns take.
namespace PurchaseColors {
constexpr ColorRef kBlue = RGB(241, 243, 250);
constexpr ColorRef kYellow = RGB(255, 255, 214);
constexpr ColorRef kCream = RGB(252, 250, 243);
constexpr ColorRef kTan = RGB(248, 240, 213);
} // namespace PurchaseColors

// Where a list's own buttons find the active row's car: the pay button (left out when payFrm is
// empty) and the vehicle button name the list by their pFrm. The first `gatedPanels` summary
// panels show only with the summary right.
struct PurchaseListParts {
    QString payFrm;
    bool premium = false;
    QString carFrm;
    int keyCol = 0, plateCol = 0, modelCol = 0;
    int gatedPanels = 0;
};

// The screen set-up the three lists share: the search fields, the buttons (the pay button when `payButton`),
// the edit title.
ListScreenSpec PurchaseSpec(const QString& moduleCd, const QString& title, const QStringList& fields,
                            bool payButton);

class PurchaseListScreen : public ListScreen {
    Q_OBJECT
public:
    PurchaseListScreen(ListScreenSpec spec, PurchaseListParts parts, QWidget* parent = nullptr);

protected:
    // The list has no new, edit or delete button of the base: its buttons are its own.
    void openEditor(bool, const QString&) override {}
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;
    void afterFill() override;

    // The filters of the bar that every list has, and the session's branch.
    void fillFilter(PurchaseFilter* f) const;
    // The grid: `columns`, then the remark, with `audit` who entered and edited the car and when,
    // and the hidden key; the first `frozen` columns stay and the `numbers` are numbers.
    void setCarColumns(QList<ListColumn> columns, bool audit, int frozen, const QList<int>& numbers);

    // A combo of fixed items placed on the filter bar.
    QComboBox* addCombo(const char* name, const QStringList& items);
    // CbDays with its items, and DtpDt_0 and DtpDt_1 on this month's first and last day.
    void addDays(const QStringList& items);
    int days() const;
    QDate fromDate() const;
    QDate toDate() const;
    // The item data of a combo's chosen item after the first; invalid for the first.
    static QVariant chosen(const QComboBox* combo);

    // The vehicle record of the active row's car, refreshed into this list after its save.
    void openCar(const QString& pFrm, int keyCol);
    // A new payment of the active row's car (nothing on an empty grid).
    void openPayment(bool premium, const QString& pFrm, int keyCol, int plateCol, int modelCol);

    QComboBox* m_cbDays = nullptr;
    QDateEdit* m_dtp[2] = {};

private:
    PurchaseListParts m_parts;
};
