// The charges page both editions show as "요금현황" (PlToolBg_2): the purchases with their buttons
// (BtnChargeFunc_N, the last one "엑셀변환") over the year's counts by month with CbMonthYear and
// BtnChargeFunc_3. The edition lays out and fills each grid and answers the buttons.
#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class SpreadGrid;

class SmsChargesPage : public QWidget {
    Q_OBJECT
public:
    SpreadGrid* charges() const { return m_charges; }
    SpreadGrid* months() const { return m_months; }
    // CbMonthYear: "2010년" on; the window fills it at its load.
    QComboBox* years() const { return m_year; }

    // What the window runs when it shows the page: both grids laid out and filled.
    void showPage();

public Q_SLOTS:
    virtual void BtnChargeFunc_Click(int index) = 0;

protected:
    // The purchases' buttons are BtnChargeFunc_`firstButton` on, captioned `buttons`. Choosing a
    // year lays out the months again and fills them, unless the program is busy.
    SmsChargesPage(int firstButton, const QStringList& buttons, QWidget* parent);
    virtual void layCharges() = 0;
    virtual void layMonths() = 0;
    virtual void fillCharges() = 0;
    // `year`: the combo's first four characters.
    virtual void fillMonths(const QString& year) = 0;

    SpreadGrid* m_charges;
    SpreadGrid* m_months;
    QComboBox* m_year;
};
