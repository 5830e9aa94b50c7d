// "시간별 대여현황": one row per usable car, one column per hour of one to three days, and every
// reservation and rental of those days drawn over its car's hours as a coloured block with a tip.
// A double click (or "대여내역") opens the contract under the pointer; a save in that contract
// window refreshes the screen through BtnSerch_Click.
#pragma once

#include "fleet/status/DayBands.h"
#include "fleet/status/HourTimetable.h"
#include "fleet/status/HourTimetableStore.h"
#include "fleet/status/ui/StatusWindow.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class DayBandLayer;
class QComboBox;
class QLabel;

class frmCarCurOrderTime : public StatusWindow {
    Q_OBJECT
public:
    explicit frmCarCurOrderTime(QWidget* parent = nullptr);

    // Opens a stored contract in the contract window for this screen; wiring/ installs it.
    using OrderOpener = std::function<void(int orderId)>;
    static void setOrderOpener(OrderOpener opener);
    // The same for the day calendar.
    static void setDayOrderOpener(OrderOpener opener);

    SpreadGrid* grid() const { return m_frame.grid; }
    QDate firstDay() const;
    int days() const;
    int firstHour() const;
    int lastHour() const;
    // The bookings of the last placement: all fetched, and those left out for times that form none.
    int bookingsFetched() const { return m_fetched; }
    int bookingsLeftOut() const { return m_leftOut; }
    // The day calendar's bands of the last placement.
    const DayBandRows& dayBands() const { return m_bands; }
    // Off: the day calendar lays its bands as merged, outlined cells of the sheet that the grid
    // draws cell by cell, as the timetable does (the picture the band layer matches). From the
    // next search on.
    void setBandLayer(bool on);

public Q_SLOTS:
    // Rebuilds the car rows and places the bookings. Nothing while the busy flag is set.
    void BtnSerch_Click();
    // 0 opens the contract under the pointer, 3 Excel, 4 print preview, 5 close.
    void BtnFunc_Click(int index);
    // 0 a day back, 1 a day on, 2 a month back, 3 a month on.
    void BtnMoveMonth_Click(int index);

protected:
    // The day calendar is this screen over three to thirty whole days.
    enum class Kind { Hours, Days };
    frmCarCurOrderTime(Kind kind, QWidget* parent);
    bool dayCalendar() const { return m_kind == Kind::Days; }
    QString title() const;

    // Adds the tabs, the class and model lists and the bookings.
    bool firstActivation() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void buildControls();
    void layoutDayColumns();
    void fillCombo(QComboBox* combo, const QList<HourComboItem>& items, int selected);
    void setFirstDay(const QDate& day);
    HourCarFilter currentFilter() const;
    bool InitHourTimetableGrid();
    void layoutGrid();
    // Places the bookings of the shown days, those of a read started before the rows were built
    // when there is one.
    void PlaceHourBookings(HourBookingsRead* started = nullptr);
    QString bookingsCarNo() const;
    // The booking behind a cell: a block's first cell names it; -1 for any other cell.
    qsizetype bookingAt(int col, int row) const;
    // The tip of the block whose first cell is (col, row); empty for any other cell.
    QString bookingTip(int col, int row, const QString& stpType2, const QString& stpType5) const;
    void openOrderUnderPointer();
    void placeSwatches();

    QComboBox* m_cbUnit = nullptr;
    QComboBox* m_cbTime[2] = {};
    QComboBox* m_cbCarType = nullptr;
    QComboBox* m_cbCar = nullptr;
    QLabel* m_plMonth = nullptr;
    QLabel* m_swatch[3] = {};
    Kind m_kind = Kind::Hours;
    // The bookings of the last placement, and each contract's place among them, for the tips.
    QList<HourBooking> m_bookings;
    QHash<int, qsizetype> m_bookingAt;
    // The day calendar's bands, and the layer that draws them.
    DayBandRows m_bands;
    DayBandLayer* m_bandLayer = nullptr;
    int m_fetched = 0;
    int m_leftOut = 0;
};
