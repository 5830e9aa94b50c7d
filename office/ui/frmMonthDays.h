// "스케줄관리": the office's work calendar. The month's schedule entries stand on the day cells, a
// clicked day lists its entries with subject, content and result; an entry is written, changed or
// deleted here (through dlgUpdateMonth), and the month goes into the month sheet.
#pragma once

#include "office/ui/MonthCalendarForm.h"

class QLabel;
class SpreadGrid;

class frmMonthDays : public MonthCalendarForm {
    Q_OBJECT
public:
    explicit frmMonthDays(QWidget* parent = nullptr);

    SpreadGrid* dayList() const { return m_list; }

public Q_SLOTS:
    // 0 new entry, 1 edit the selected one, 2 delete it, 4 the month sheet, 5 close.
    void BtnFunc_Click(int index);
    // nType "0" writes the month nDate ("YYYY-MM") into the day cells, any other the day nDate
    // ("YYYY-MM-DD") into the day list; the list is emptied either way. Opens its own connection.
    void SetMonthData(const QString& nDate, const QString& nType);
    void SetSavePictureBox();
    void fpSpread_Click(int row);

protected:
    void loadMonth(const QString& month) override;
    void loadDay(const QString& day) override;
    void daysNumbered() override;
    void dayClicked(int cell) override;

private:
    void initDayList();
    // The loads on the open connection.
    void fillMonth(const QString& month);
    void fillDay(const QString& day);
    void showDetail();
    void newEntry();
    void editEntry();
    void deleteEntry();
    // After a save in the dialog: the month renumbered and rewritten, the selected day listed again.
    void refreshAfterSave();
    void markBold(int cell);

    SpreadGrid* m_list = nullptr;
    QLabel* m_subject = nullptr;
    QLabel* m_content[2] = {};
};
