/*
 * Sorts row indexes, not the cells: each cell is first reduced to a key of kind and value, so that
 * comparing needs no further conversion, then the indexes are sorted by those keys.
 */
#include "core/grid/SpreadSort.h"

#include "core/grid/SpreadFormat.h"

#include <algorithm>
#include <numeric>

std::vector<int> SpreadSortOrder(const std::vector<SpreadSortCell>& column, Qt::SortOrder order) {
    struct Key {
        int kind = 0; // 0 empty, 1 number, 2 text
        double number = 0;
        QString text;
    };
    const int rows = int(column.size());
    std::vector<Key> keys(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const QVariant& v = column[size_t(r)].value;
        Key& k = keys[size_t(r)];
        const Spread::CellType type = column[size_t(r)].type;
        // A string counts as a number only in a Number or Currency cell; one that GridNumber
        // rejects falls back to text.
        const bool numeric =
            v.typeId() != QMetaType::QString || type == Spread::Number || type == Spread::Currency;
        if (numeric && GridNumber(v, &k.number)) {
            k.kind = 1;
        } else {
            k.text = GridValueText(v);
            k.kind = k.text.isEmpty() ? 0 : 2;
        }
    }
    auto less = [&](int a, int b) {
        const Key& x = keys[size_t(a)];
        const Key& y = keys[size_t(b)];
        if (x.kind != y.kind)
            return x.kind < y.kind;
        return x.kind == 1 ? x.number < y.number : x.text.compare(y.text) < 0;
    };
    std::vector<int> from(static_cast<size_t>(rows));
    std::iota(from.begin(), from.end(), 0);
    // Descending swaps the arguments instead of reversing the result, which keeps equal cells in
    // order: 3, empty, 3 gives 1, 0, 2 ascending and 0, 2, 1 descending.
    if (order == Qt::AscendingOrder)
        std::stable_sort(from.begin(), from.end(), less);
    else
        std::stable_sort(from.begin(), from.end(), [&](int a, int b) { return less(b, a); });
    return from;
}
