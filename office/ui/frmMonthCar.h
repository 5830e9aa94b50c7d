// "차량 일정관리": the month calendar of what falls due for the fleet and its customers: licence
// expiries, insurance ends, rental starts and returns, inspections and consumables due, each
// category switched on and off by its box. A day's events list beside the month; an event opens its
// customer, car or contract, whose save rebuilds the month (SetAllMonthDate); the day list goes to
// Excel or the print preview; the month prints as a picture.
#pragma once

#include "office/CarEventStore.h"
#include "office/ui/MonthCalendarForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class SpreadGrid;

// The editors an event opens, which live in other folders; the program installs them. `refresh`
// is what a save there calls (the calendar's SetAllMonthDate).
struct MonthCarOpeners {
    std::function<void(int custCd, std::function<void()> refresh, QWidget* parent)> customer;
    std::function<void(int carId, std::function<void()> refresh, QWidget* parent)> car;
    std::function<void(int orderId)> contract;
};

// The printer the month's picture goes to: by default the system's default printer, none when there
// is none. Tests hand a printer that writes PDF. An empty source restores the default.
using MonthPrinterSource = std::function<std::unique_ptr<QPrinter>()>;

class frmMonthCar : public MonthCalendarForm {
    Q_OBJECT
public:
    explicit frmMonthCar(QWidget* parent = nullptr);

    static void setOpeners(MonthCarOpeners openers);
    static MonthPrinterSource setPrinterSource(MonthPrinterSource source);

    SpreadGrid* dayList() const { return m_list; }

public Q_SLOTS:
    // Rebuilds the month shown with the events of every category switched on, and the day list of
    // the day read last (the editors' save calls it).
    void SetAllMonthDate();
    // The events of one category: nType "0" the month nDate into the day cells, any other the day
    // nDate appended to the day list. Nothing while the category's box is unticked. gConn open.
    void SetMonthData(const QString& nDate, const QString& nType, int nViewType);
    void ChkView_Click(int index);
    // 0 open the event's record, 1 Excel, 2 print preview, 4 print the month, 5 close.
    void BtnFunc_Click(int index);
    void fpSpread_Click(int row);

protected:
    void loadMonth(const QString& month) override;
    void loadDay(const QString& day) override;

private:
    void initDayList();
    void showDetail();
    void openRecord();
    void exportDay();
    void previewDay();
    void SetPrintPictureBox();

    QCheckBox* m_view[kCarEventKinds] = {};
    SpreadGrid* m_list = nullptr;
    QLabel* m_subject = nullptr;
    QLabel* m_content = nullptr;
    bool m_dayRead = false; // a day was read into the list (with the read right)
};
