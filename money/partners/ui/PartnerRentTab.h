// The partner card's tab "    대여내역    ": the contracts that name the partner as insurer,
// garage or assisting partner, by state, one of seven date kinds and a search in one of six
// fields, read in windows by key, with a totals row of the five amounts from one sum statement,
// which also counts the list: read off the screen's thread after the first window has shown.
// Excel, and the partner statement of the active contract where the installation has its layout.
// It only reads and runs only for a saved partner.
#pragma once

#include "widgets/inputs/PeriodBoxes.h"

#include <QVariantList>
#include <QWidget>
#include <functional>
#include <memory>

class BackgroundRead;
class ListPager;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class PartnerRentTab : public QWidget {
    Q_OBJECT
public:
    // `name`: the card's name box text as it stands (untrimmed); `owner` the card.
    PartnerRentTab(std::function<QString()> name, QWidget* owner, QWidget* parent = nullptr);
    ~PartnerRentTab() override;
    // The card's business number, whose corporate customers' rentals the list shows too.
    void setRegNo(std::function<QString()> regNo) { m_regNo = std::move(regNo); }

    // The controls' items and defaults; called while the card loads (busy).
    void Form_Load();
    // 0 search, 1 Excel, 2 the partner statement.
    void BtnRentFunc_Click(int index);

    SpreadGrid* grid() const { return m_grid; }
    QComboBox* state() const { return m_cbStatus; }
    QComboBox* dayKind() const { return m_period.days; }
    QDateEdit* day(int i) const { return m_period.dtp[i]; }
    QComboBox* field() const { return m_cbField; }
    QLineEdit* search() const { return m_txtSerch; }
    // Rows of the list (without the totals row).
    int listRows() const { return m_rows; }
    // Whether the count and the totals of the last search have arrived (or there are none).
    bool settled() const;
    // Waits for them (tests, benchmarks).
    void countRows();

private:
    void InitPartnerRentGrid();
    void ShowPartnerRentList();
    bool onTotalsRow() const;
    // The grid's rows: the pager's, and under them the totals row once it has arrived.
    void showRows(const std::shared_ptr<ListPager>& pager, const std::shared_ptr<QVariantList>& tail);

    std::function<QString()> m_name;
    std::function<QString()> m_regNo;
    QWidget* m_owner;
    QComboBox* m_cbStatus = nullptr;
    PeriodBoxes m_period;
    QComboBox* m_cbField = nullptr;
    QLineEdit* m_txtSerch = nullptr;
    SpreadGrid* m_grid = nullptr;
    QPushButton* m_func[3] = {};
    std::shared_ptr<ListPager> m_pager;
    std::shared_ptr<QVariantList> m_tail;
    int m_rows = 0;
    BackgroundRead* m_totalsRead = nullptr;
};
