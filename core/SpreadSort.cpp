/*
 * Sorts a sheet's rows by one column without touching the sheet. It reads each cell once into a
 * key, then stable-sorts row numbers by comparing keys.
 */
#include "core/SpreadSort.h"

#include "core/SpreadFormat.h"
#include "core/SpreadModel.h"

#include <algorithm>
#include <numeric>

std::vector<int> SpreadSortOrder(const SpreadModel& sheet, int col, Qt::SortOrder order) {
    struct Key {
        int kind = 0; // 0 empty, 1 number, 2 text
        double number = 0;
        QString text;
    };
    const int rows = sheet.maxRows();
    std::vector<Key> keys(static_cast<size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        const QVariant v = sheet.value(col, r);
        Key& k = keys[size_t(r - 1)];
        const Spread::CellType type = sheet.cellType(col, r);
        // Text counts as a number only in a Number or Currency cell; elsewhere "10" sorts before
        // "9", character by character.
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
        // Two empty keys compare equal, since both texts are empty.
        return x.kind == 1 ? x.number < y.number : x.text.compare(y.text) < 0;
    };
    // Cells 3, empty, 10 give 1, 0, 2 ascending and 2, 0, 1 descending; swapping the arguments,
    // unlike reversing the result, keeps equal rows in order.
    std::vector<int> from(static_cast<size_t>(rows));
    std::iota(from.begin(), from.end(), 0);
    if (order == Qt::AscendingOrder)
        std::stable_sort(from.begin(), from.end(), less);
    else
        std::stable_sort(from.begin(), from.end(), [&](int a, int b) { return less(b, a); });
    return from;
}
