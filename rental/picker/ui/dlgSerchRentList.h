// "차량대여 내역": the modal picker through which a traffic fine, an accident, a tax-invoice line and
// a statement find the rental they belong to. The opener names itself in the window's Tag (the
// mode), presets the period and the search, and runs it; the rentals of the period that match the
// word are listed newest first, read in windows by key; the select writes the chosen rental into
// the opener (rental/RentPickWriteBack.h) and closes. Every opening is a fresh window.
#pragma once

#include "widgets/screens/PickerDialog.h"

#include <QDateTime>
#include <memory>

class BackgroundRead;
class ListPager;
class MonthViewPanel;
class QComboBox;
class QLineEdit;
class QPushButton;
class RentPickTarget;
class SpreadGrid;

class dlgSerchRentList : public PickerDialog {
    Q_OBJECT
public:
    // `target` takes the pick (null: none).
    explicit dlgSerchRentList(RentPickTarget* target, QWidget* parent = nullptr);
    ~dlgSerchRentList() override;

    QLineEdit* txtDay(int i) const { return m_day[i]; }
    QLineEdit* TxtSerch() const { return m_txtSerch; }
    QComboBox* CbSerch() const { return m_cbSerch; }
    QComboBox* CbOrderType() const { return m_cbOrderType; }
    SpreadGrid* grid() const { return m_grid; }
    MonthViewPanel* monthView() const { return m_monthView; }
    // The moment whose rentals out on the road the list shows first (a traffic violation's);
    // invalid: none.
    void setOutAt(const QDateTime& at) { m_outAt = at; }

public Q_SLOTS:
    // Checks the period and the search word and lists the rentals.
    void BtnSerch_Click();
    // Opens or closes the calendar for day box i.
    void BtnItemSelect_Click(int index);
    // 0 "오늘로", 1 "취소".
    void btnMonthView_Click(int index);

protected:
    void search() override { BtnSerch_Click(); }
    void writeBack(const QStringList& cells) override;

private:
    void buildForm();
    void buildGrid();
    void wireDayBoxes();
    void wireKeys();
    void Form_Load();
    void ShowRentSearchList();
    // The calendar's date into the box it serves, then on to the next field.
    void takeDate(const QDate& date);
    // Focus moves of the day boxes happen only once the window shows.
    void focusTo(QWidget* w, bool selectAll = false);

    RentPickTarget* m_target;
    QLineEdit* m_day[2] = {};
    QPushButton* m_dayButton[2] = {};
    QComboBox* m_cbSerch = nullptr;
    QLineEdit* m_txtSerch = nullptr;
    QComboBox* m_cbOrderType = nullptr;
    QPushButton* m_btnSerch = nullptr;
    SpreadGrid* m_grid = nullptr;
    MonthViewPanel* m_monthView = nullptr;
    std::shared_ptr<ListPager> m_pager;
    BackgroundRead* m_countRead = nullptr;
    quint64 m_generation = 0;
    QDateTime m_outAt;
};
