// What the reservation, rental and insurance lists' row commands share: a print of the chosen row
// behind the print right and the row guard, the demand letter where the installation has its form,
// and the refresh that makes a remembered row active again.
#pragma once

#include "widgets/screens/ListScreen.h"

#include <QComboBox>
#include <QDateEdit>
#include <functional>

struct RentColumn;

class RentRowList : public ListScreen {
    Q_OBJECT
public:
    // A print of a row (key as text), which the program installs.
    using RowPrint = std::function<void(const QString& orderId, QWidget* parent)>;
    // The row prints a list class installs once for all its windows.
    struct RowPrints {
        RowPrint contract, claim, demand;
    };

protected:
    using ListScreen::ListScreen;

    // The print of the chosen row after the print right and the row guard (text and title say
    // what to choose); true when the print ran.
    bool printRow(const RowPrint& print, const QString& title, const QString& text);
    // The rows' renters handed to the SMS program (key in column 1), under the service right.
    void sendRowsToSms(int nameCol, int mobileCol);
    // "계약서 출력" and "청구서 출력" as printRow.
    bool printContract(const RowPrint& print);
    bool printClaim(const RowPrint& print);
    // "최고서 출력" as printRow, refused with its message where the installation has no form.
    void printDemandLetter(const RowPrint& print);
    // The grid laid out from the list's column table (see RentColumns.h), its first `frozen`
    // columns kept in view.
    void layColumns(const QList<RentColumn>& table, double headerHeightPt, double rowHeightPt, int frozen);
    // The active grid row, or `none` when no row is active: the row a command remembers.
    int activeRowOr(int none) const;
    // A whole search unless a command runs, then `row` (counted from 1) active again at `col`.
    void searchKeeping(int row, int col = 1);

    // ListScreen::takeSearch, the date kind being the code of the item chosen in `days` (these
    // lists order their kinds their own way; 999 when the item has none).
    template <class Filter>
    void readSearchAndPeriod(Filter* f, const QComboBox* days, QDateEdit* const period[2]) const {
        takeSearch(f, days, period);
        f->days = days->currentData().isValid() ? days->currentData().toInt() : 999;
    }

    // The counters' read: `statement`, its answer made into the array `Counters` by `from` (a failed
    // answer leaves the panels as they are), panel i captioned by caption(i, counter i).
    template <class Counters, class Answer>
    ListSideRead counterRead(const SqlStatement& statement, bool (*from)(Answer, Counters*),
                             QString (*caption)(int panel, qint64 value)) {
        return {statement, [this, from, caption](const DbRecordset& rs) {
                    Counters c{};
                    if (!from(rs, &c))
                        return;
                    for (int i = 0; i < int(c.size()); ++i)
                        setSummary(i, caption(i, c[size_t(i)]));
                }};
    }
};

// The demand letter's refusal where the installation has no form of its own.
QString DemandLetterRefusal();
