// "차고지관리": the cars still owned with their garage contract (garage, fee, period, days left),
// where they stand and who drives them, and the state of their newest rental. Three tabs pick the
// contracts ending in two months, next month, and this month or earlier. Opens the garage editor
// (button 0, F3, double-click) and the vehicle record (button 1), neither under a right of its own.
#pragma once

#include "fleet/upkeep/GarageStore.h"
#include "fleet/upkeep/ui/UpkeepList.h"

class QComboBox;
class QDateEdit;

// The date field and the period of a tab on `today`: tab 1 the month after next, 2 the next month,
// 3 this month (and every earlier end); tab 0 keeps the screen's own (days -1).
struct GarageTabPeriod {
    int days = -1;
    QDate from, to;
};
GarageTabPeriod GarageTabPeriodOn(int tab, const QDate& today);

class frmCarLocation : public UpkeepList {
    Q_OBJECT
public:
    explicit frmCarLocation(QWidget* parent = nullptr);

protected:
    void initGrid() override;
    ListQuery listQuery() const override;
    QList<ListSideRead> summaryReads() override;
    void afterFill() override;
    void openEditor(bool add, const QString& key) override;
    WriteResult deleteRecord(const QString&) override { return WriteResult::Failed; }
    void screenButton(int index) override;
    void activateFilters() override;
    void tabChanged(int tab) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The car number of the active row, or the warning `text` and false.
    bool rowChosen(const QString& text);

    QComboBox* m_cbDays = nullptr;
    QComboBox* m_cbAgent = nullptr;
    QComboBox* m_cbLocation = nullptr;
    QComboBox* m_cbAdmin = nullptr;
    QDateEdit* m_dtp[2] = {};
};
