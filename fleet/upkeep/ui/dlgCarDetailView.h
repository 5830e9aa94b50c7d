// The history view: one car's records of one kind (inspections, consumable exchanges, accidents,
// repairs, field dispatches) over a period, inspections and consumables also by their kind, with
// Excel export. Read only; opened from the vehicle record's history tabs, which ask the print
// right. The kind is fixed when the window is made; the opener then sets the caption, the title,
// the car's key and (accidents) its plate, and runs it.
#pragma once

#include "fleet/upkeep/CarHistory.h"
#include "widgets/screens/FirstActivation.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class SpreadGrid;

class dlgCarDetailView : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    // `nType` "0" to "4": the kind, as HistoryKind numbers it.
    explicit dlgCarDetailView(const QString& nType, QWidget* parent = nullptr);

    const QString nType;
    int nCarID = 0;
    QString nCarNo;

    QLabel* titlePanel() const { return m_title; }

    // The loaders: each reads the filters, runs its statement on the open connection and fills the
    // grid; a failure is reported and leaves the grid as it was.
    void Sp_GetRepair1(int carId);
    void Sp_GetRepair2(int carId);
    void Sp_GetAcceCar(const QString& carNo);
    void Sp_GetRepair3(int carId);
    void Sp_GetRepair4(int carId);

    // A change of the kind filter, and a date picker's calendar closing (changed or not).
    void CbSerch_Click();
    void DtpDt_CloseUp(int index);
    void BtnFunc_Click(int index);

protected:
    // Fills the filter and loads the rows.
    bool firstActivation() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    HistoryKind kind() const;
    void load(const HistoryViewFilter& f);
    void loadCar(int carId);
    void search();
    HistoryViewFilter filter() const;

    QLabel* m_title = nullptr;    // PLTitle
    QLabel* m_dateLabel = nullptr; // Label2
    QDateEdit* m_dtp[2] = {};
    QWidget* m_filterPanel = nullptr; // Panel1
    QLabel* m_filterLabel = nullptr;  // Label3
    QComboBox* m_cbSerch = nullptr;
    SpreadGrid* m_grid = nullptr;
    QPushButton* m_btn[2] = {};
};
