// The partner card's tab "    대여외 거래    ": the partner's trades outside the rentals for a
// period (both days whole), an item and a content text, with a totals row of the six amounts that
// this program sums; add, edit and delete through the trade entry dialog under the rights of
// "K0000", and Excel. It runs only for a saved partner.
#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class QHBoxLayout;
struct TradeFilter;

// The 14 columns of a trade list (the ledger and the tax invoices' trade picker), no rows: the key
// hidden, the first four frozen.
void LayOutTradeGrid(SpreadGrid* grid);

// The filters of a trade list in a row: the period's pickers (`dayName`_0 and _1, `closed` when a
// calendar closes), the item CbBasicCd, the search field CbSerch and the text TxtSerch.
struct TradeFilterControls {
    QDateEdit* day[2] = {};
    QComboBox* item = nullptr;
    QComboBox* field = nullptr;
    QLineEdit* text = nullptr;
};
TradeFilterControls AddTradeFilters(QHBoxLayout* bar, QWidget* parent, const QString& dayName,
                                    const std::function<void()>& closed);
// The controls' filter for the partner `corpCd` (0: every partner).
TradeFilter TradeFilterFrom(const TradeFilterControls& c, int corpCd);

class PartnerTradeTab : public QWidget {
    Q_OBJECT
public:
    // `corpCd` and `owner`: the card's partner key (trimmed text) and the card itself.
    PartnerTradeTab(std::function<QString()> corpCd, QWidget* owner, QWidget* parent = nullptr);

    // The controls' items and defaults; called while the card loads (busy).
    void Form_Load();
    // Fills the grid from the filters as they stand.
    void Sp_ShowTradeData();
    // 0 add, 1 edit, 2 delete, 3 Excel, 4 search.
    void BtnTradeFunc_Click(int index);
    // Called after a trade was saved or deleted (the card's sums follow).
    void setTradesChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    SpreadGrid* grid() const { return m_grid; }
    QDateEdit* day(int i) const { return m_filters.day[i]; }
    QComboBox* item() const { return m_filters.item; }
    QLineEdit* search() const { return m_filters.text; }
    QPushButton* button(int i) const { return m_func[i]; }

private:
    void InitTradeGrid();
    // The key of the active row; 0 on the totals row, an empty grid or no row.
    int activeKey() const;
    void runEditor(bool add, int key);

    std::function<QString()> m_corpCd;
    std::function<void()> m_changed;
    QWidget* m_owner;
    TradeFilterControls m_filters;
    SpreadGrid* m_grid = nullptr;
    QPushButton* m_func[5] = {};
};
