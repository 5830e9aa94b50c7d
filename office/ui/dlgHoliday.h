// "공휴일 설정": the shop's public holidays, listed by date; a date picked and named is saved (a
// new date added, a listed one renamed), a listed row deleted. The list is read again whenever the
// dialog shows and after every write.
#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class SpreadGrid;

class dlgHoliday : public QDialog {
    Q_OBJECT
public:
    explicit dlgHoliday(QWidget* parent = nullptr);

    SpreadGrid* grid() const { return m_grid; }

public Q_SLOTS:
    void ShowHolidayList();
    // 0 save, 1 close, 2 new, 3 delete.
    void BtnFunc_Click(int index);
    void fpSpread_Click(int row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void saveHoliday();
    void newHoliday();
    void deleteHoliday();

    QDateEdit* m_date;
    QLineEdit* m_name;
    SpreadGrid* m_grid;
};
