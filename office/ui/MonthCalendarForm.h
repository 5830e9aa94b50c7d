// The month grid that the month calendars share (the car events calendar, the office schedule):
// the navigation bar (BtnMoveMonth_2, _0, PlMonth, _1, _3 and then the screen's own controls), the
// month area PLMonthBg with its caption bar PlNowMonth, the weekday captions PlWeek_0 to _6 and the
// 42 day cells BtnDays_0 to _41 in six weeks, and the right-hand column PLDaysBg headed by the
// day header Panel1_13, under which the screen puts its day list.
//
// The month shown is PlMonth's Tag ("YYYY-MM"), the selected day Panel1_13's Tag ("YYYY-MM-DD").
// SetDays numbers the cells, shades today's day number and writes the month's holidays; a screen
// loads its items into the cells (loadMonth) and the clicked day's into its list (loadDay), each
// only with the read right of the screen's module code.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class DayButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class SpreadGrid;
class QVBoxLayout;

struct MonthCalendarSpec {
    QString formName;   // the object name the screen is registered under
    QString title;      // window caption and title
    QString moduleCd;   // the rights module code of its reads
    QString suffix;     // after the month on PlNowMonth (" 월간 차량일정")
};

class MonthCalendarForm : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    QString monthTag() const;
    QString selectedDay() const;
    DayButton* dayButton(int cell) const { return m_days[cell]; }
    QLabel* dayHeader() const { return m_dayHeader; }
    QWidget* monthArea() const { return m_monthBg; }

public Q_SLOTS:
    // Empties and numbers the cells for the month shown, shades today's number, writes holidays.
    void SetDays();
    // 0 one month back, 1 forward, 2 one year back, 3 forward.
    void BtnMoveMonth_Click(int index);
    void BtnDays_Click(int index);

protected:
    MonthCalendarForm(MonthCalendarSpec spec, QWidget* parent);

    // The month's items into the numbered cells (after SetDays) and the day's into the day list,
    // gConn open; only called with the read right.
    virtual void loadMonth(const QString& month) = 0;
    virtual void loadDay(const QString& day) = 0;
    // After SetDays has numbered the cells, and after a click on a numbered cell has marked it (before
    // its day is read): a screen's own marking of the cells.
    virtual void daysNumbered() {}
    virtual void dayClicked(int /*cell*/) {}

    // Once the screen has laid out its own controls: the status line and the month numbered.
    void startCalendar();
    // A button's command by its index; nothing while busy, 5 closes the screen.
    void runCommand(int index, const QHash<int, std::function<void()>>& commands);
    // The read right, then the month's items between one OpenDB and one CloseDB.
    void loadMonthIfAllowed();
    void showEvent(QShowEvent* e) override;
    // Reads the month and the selected day (with the read right); later activations read nothing.
    bool firstActivation() override;
    // The month without asking the right.
    void loadMonthItems();
    // The day's items into the list between one OpenDB and one CloseDB.
    void readDay(const QString& day);
    // Adds lines under a numbered cell's caption, in one write of the caption.
    void appendDayLine(int cell, const QString& line);
    void appendDayLines(int cell, const QStringList& lines);
    // The numbered cells by their day as "YYYYMMDD" (a date text without its dashes).
    QHash<QString, int> cellsByDayKey() const;

    const MonthCalendarSpec& spec() const { return m_spec; }
    QHBoxLayout* navBar() const { return m_navBar; }        // after the step buttons
    QHBoxLayout* dayHeaderBar() const { return m_headerBar; } // the right end of Panel1_13
    QVBoxLayout* dayColumn() const { return m_dayColumn; }  // under Panel1_13
    // The day's list in the day column: the grid "fpSpread" in its frame "PLDaysBg1", taking
    // `stretch` of the column; a click hands its row (from 1) to `clicked`, a double-click runs
    // `opened`.
    SpreadGrid* addDayList(int stretch, std::function<void(int)> clicked, std::function<void()> opened);
    // The day list's `count` columns, empty: the shown ones with their caption and width in
    // characters, centred or not; the others hidden.
    struct DayListColumn {
        int col;
        QString caption;
        double width;
        bool centred;
    };
    static void setUpDayList(SpreadGrid* list, int count, const QList<DayListColumn>& shown, const QList<int>& hidden);

private:
    void showMonth(const QDate& month);

    MonthCalendarSpec m_spec;
    QLabel* m_month = nullptr;
    QLabel* m_nowMonth = nullptr;
    QWidget* m_monthBg = nullptr;
    QLabel* m_dayHeader = nullptr;
    DayButton* m_days[42] = {};
    QHBoxLayout* m_navBar = nullptr;
    QHBoxLayout* m_headerBar = nullptr;
    QVBoxLayout* m_dayColumn = nullptr;
};
