// The send page's recipient grid as the address book and the import write it: its layout, the
// numbers over the rows shown, and the include that writes over no recipient.
#include "core/grid/SpreadModel.h"
#include "sms/ui/RecipientGrid.h"
#include "widgets/grid/SpreadGrid.h"

#include <gtest/gtest.h>

namespace {

QStringList column(SpreadGrid& g, int col) {
    QStringList out;
    for (int row = 1; row <= g.sheet()->maxRows(); ++row)
        out << (g.isRowHidden(row - 1) ? QStringLiteral("-") : g.sheet()->text(col, row));
    return out;
}

TEST(RecipientGrid, TheLayoutHoldsTwentyNumberedRowsOfFiveColumns) {
    SpreadGrid g;
    SetRecipientGridLayout(g);
    SpreadModel* s = g.sheet();
    EXPECT_EQ(s->maxCols(), 5);
    ASSERT_EQ(s->maxRows(), 20);
    EXPECT_EQ(s->text(kRecipientNo, 1), QStringLiteral("01"));
    EXPECT_EQ(s->text(kRecipientNo, 20), QStringLiteral("20"));
    EXPECT_TRUE(s->colHidden(kRecipientSpare));
    EXPECT_EQ(s->cellType(kRecipientDelete, 3), Spread::Button);
    EXPECT_TRUE(s->flags(s->index(2, kRecipientName - 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(s->flags(s->index(2, kRecipientPhone - 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(s->flags(s->index(2, kRecipientNo - 1)) & Qt::ItemIsEditable);

    // Laid out again after rows were added and one hidden: twenty empty rows, none hidden.
    IncludeRecipients(g, {{QStringLiteral("홍길동"), QStringLiteral("010-1234-5678")}});
    g.setRowHidden(0, true);
    SetRecipientGridLayout(g);
    EXPECT_EQ(s->maxRows(), 20);
    EXPECT_FALSE(g.isRowHidden(0));
    EXPECT_EQ(s->text(kRecipientPhone, 1), QString());
}

TEST(RecipientGrid, AnIncludeFillsOnlyEmptyShownRowsAndNumbersTheShownOnes) {
    SpreadGrid g;
    SetRecipientGridLayout(g);
    SpreadModel* s = g.sheet();
    s->setMaxRows(4);
    s->setText(kRecipientPhone, 1, QStringLiteral("010-0000-0001"));
    s->setText(kRecipientPhone, 3, QStringLiteral("010-0000-0003"));
    g.setRowHidden(1, true); // row 2: deleted on the page, its number empty
    IncludeRecipients(g, {{QStringLiteral(" 가 "), QStringLiteral(" 010-1111-1111 ")},
                          {QStringLiteral("나"), QStringLiteral("010-2222-2222")},
                          {QStringLiteral("다"), QStringLiteral("010-3333-3333")}});
    EXPECT_EQ(column(g, kRecipientPhone), (QStringList{"010-0000-0001", "-", "010-0000-0003", "010-1111-1111",
                                                      "010-2222-2222", "010-3333-3333", ""}));
    EXPECT_EQ(column(g, kRecipientName), (QStringList{"", "-", "", "가", "나", "다", ""}));
    EXPECT_EQ(column(g, kRecipientNo), (QStringList{"01", "-", "02", "03", "04", "05", "06"}));
    EXPECT_EQ(ShownRecipients(g).size(), 5);
}

} // namespace
