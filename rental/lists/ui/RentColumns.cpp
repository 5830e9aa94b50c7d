/*
 * Turns the column tables of the rental lists into grid columns, formats and colours the money
 * columns among them, and builds the column blocks that lists append to their own tables. A
 * column's place in its table is its place in the grid, so both passes walk the same table from
 * the start, and the grid's columns must be set before FormatMoneyColumns runs.
 */
#include "rental/lists/ui/RentColumns.h"

#include "core/settings/SetupData.h"
#include "widgets/grid/GridHelpers.h"

QList<ListColumn> GridColumns(const QList<RentColumn>& table) {
    QList<ListColumn> out;
    out.reserve(table.size());
    for (const RentColumn& c : table)
        out.append({c.caption, c.width, c.align, c.back, (c.flags & RentHidden) != 0});
    return out;
}

void FormatMoneyColumns(SpreadGrid* grid, const QList<RentColumn>& table) {
    // Grid columns count from 1.
    for (int i = 0; i < table.size(); ++i) {
        if (table[i].flags & RentMoney)
            SetColNum(grid, i + 1);
    }
    // A fore of 0 leaves the text colour alone, so RGB(0, 0, 0), which is also 0, cannot be asked
    // for here.
    for (int i = 0; i < table.size(); ++i) {
        if ((table[i].flags & RentMoney) && table[i].fore != 0)
            SetCellColor(grid, i + 1, -1, table[i].back, table[i].fore);
    }
}

QString RenterNameCaption() {
    return GetStpType2().trimmed() == u"0" ? QStringLiteral("운전자명") : QStringLiteral("예약자명");
}

QStringList ContractSearchFields(const QString& first) {
    return {first,
            QStringLiteral("전화번호"),
            QStringLiteral("차량번호"),
            QStringLiteral("인계장소"),
            QStringLiteral("계약번호"),
            QStringLiteral("비고사항")};
}

QList<RentColumn> ContractMoneyColumns() {
    const auto l = Spread::AlignLeft;
    const int m = RentMoney;
    return {{QStringLiteral("총정산금액"), 8, l, kRentYellow, m},
            {QStringLiteral("대여요금"), 8, l, 0, m},
            {QStringLiteral("초과요금"), 8, l, 0, m},
            {QStringLiteral("입금금액"), 8, l, RGB(228, 234, 244), m, RGB(0, 0, 255)},
            {QStringLiteral("미수금액"), 8, l, RGB(253, 241, 227), m, RGB(255, 0, 0)},
            {QStringLiteral("청구손실"), 8, l, kRentGreen, m}};
}

QList<RentColumn> StampColumns(bool withCancel) {
    const auto c = Spread::AlignCenter;
    QList<RentColumn> out = {{QStringLiteral("등록자"), 9, c},
                             {QStringLiteral("등록일시"), 18},
                             {QStringLiteral("수정자"), 9, c},
                             {QStringLiteral("수정일시"), 18}};
    if (withCancel)
        out << RentColumn{QStringLiteral("취소자"), 9, c} << RentColumn{QStringLiteral("취소일시"), 18};
    return out;
}

// Hidden columns still take a grid number: HiddenColumns(2) after 35 other columns gives columns
// 36 and 37.
QList<RentColumn> HiddenColumns(int n) {
    return QList<RentColumn>(n, RentColumn{QString(), 8, Spread::AlignLeft, 0, RentHidden});
}
