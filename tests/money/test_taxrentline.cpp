// The tax-invoice editor as the rental picker's target: a picked rental replaces one item line,
// and the editor's own rules (amount formats, totals) run on the written values.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "money/tax/TaxCalc.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "rental/picker/RentPickWriteBack.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeZone>
#include <optional>

namespace {

class TaxRentLineTest : public DbTest {
protected:
    FixedClock may{QDateTime(QDate(2024, 5, 22), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm) VALUES ('123-45-67890', '오르베사렌터카')"));
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    static QLineEdit* cell(QWidget& d, int i) {
        return d.findChild<QLineEdit*>(QStringLiteral("TxtTax1_%1").arg(i));
    }
    static RentPickRow paid(const QString& amount) {
        RentPickRow r;
        for (int i = 0; i < 29; ++i)
            r.cells << QString();
        r.cells[0] = QStringLiteral("501");
        r.cells[15] = amount;
        return r;
    }
};

} // namespace

TEST_F(TaxRentLineTest, APickReplacesOnlyItsLine) {
    dlgUpdateTax d(true);
    d.findChild<QDateEdit*>(QStringLiteral("DTPMakeDt"))->setDate(QDate(2024, 5, 20));
    for (int i = 0; i < 28; ++i)
        if (i % 7 == 1)
            cell(d, i)->setText(QStringLiteral("기존%1").arg(i));
    cell(d, 14 + 2)->setText(QStringLiteral("옛규격"));
    SetTag(cell(d, 14 + 2), QStringLiteral("x"));

    ASSERT_TRUE(ApplyRentPick(QStringLiteral("TAX3"), &d, paid(QStringLiteral("55,000"))));
    EXPECT_EQ(cell(d, 14)->text(), u"05-20");
    EXPECT_EQ(GetTag(cell(d, 14)), u"24-05-20");
    EXPECT_EQ(cell(d, 15)->text(), u"차량대여");
    EXPECT_EQ(cell(d, 16)->text(), u"");
    EXPECT_EQ(GetTag(cell(d, 16)), u"");
    EXPECT_EQ(cell(d, 17)->text(), u"1");
    EXPECT_EQ(cell(d, 18)->text(), u"55,000");
    // What the rental was paid holds its VAT.
    EXPECT_EQ(cell(d, 19)->text(), u"50,000");
    EXPECT_EQ(cell(d, 20)->text(), u"5,000");
    // The other lines are untouched.
    for (int i = 0; i < 28; ++i)
        if (i % 7 == 1 && (i < 14 || i > 20)) {
            EXPECT_EQ(cell(d, i)->text(), QStringLiteral("기존%1").arg(i)) << i;
        }
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblTaxTotalAmt"))->text(), u"55,000");

    // Picked again without a paid amount: the line is replaced, its tax box left empty.
    ASSERT_TRUE(ApplyRentPick(QStringLiteral("TAX3"), &d, paid(QString())));
    EXPECT_EQ(cell(d, 18)->text(), u"");
    EXPECT_EQ(cell(d, 20)->text(), u"");
    EXPECT_EQ(cell(d, 15)->text(), u"차량대여");
    EXPECT_TRUE(msgs.shown().isEmpty());
}

// A line taken from a rental totals what the rental was paid: it is priced "VAT 포함" by default;
// a typed line keeps "별도"; a rental line beside lines priced under "별도" asks before it changes
// their sums.
TEST_F(TaxRentLineTest, ARentalLineTotalsWhatWasPaid) {
    struct Case {
        const char* name;
        const char16_t* typedPrice; // a line 1 typed first (quantity 1), empty: none
        bool pick;                  // line 2 taken from a rental paid 91,200
        std::optional<MsgAnswer> asked;
        bool included;
        const char16_t* supply;
        const char16_t* total;
    };
    const Case cases[] = {
        {"rental alone", u"", true, std::nullopt, true, u"82,909", u"91,200"},
        {"typed alone", u"91,200", false, std::nullopt, false, u"91,200", u"100,320"},
        {"rental beside a typed line, yes", u"10,000", true, MsgAnswer::Yes, true, u"92,000", u"101,200"},
        {"rental beside a typed line, no", u"10,000", true, MsgAnswer::No, false, u"101,200", u"111,320"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        dlgUpdateTax d(true);
        d.findChild<QDateEdit*>(QStringLiteral("DTPMakeDt"))->setDate(QDate(2024, 5, 20));
        if (*c.typedPrice) {
            cell(d, 3)->setText(QStringLiteral("1"));
            cell(d, 4)->setText(QString::fromUtf16(c.typedPrice));
        }
        if (c.asked)
            msgs.answer(*c.asked);
        if (c.pick) {
            ASSERT_TRUE(ApplyRentPick(QStringLiteral("TAX2"), &d, paid(QStringLiteral("91,200"))));
        }
        ASSERT_EQ(msgs.count(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(msgs.last().title, u"부가세 포함");
        }
        EXPECT_EQ(d.findChild<QRadioButton*>(QStringLiteral("Option2_0"))->isChecked(), c.included);
        if (c.pick && c.included && !*c.typedPrice) {
            EXPECT_EQ(cell(d, 7 + 5)->text(), u"82,909");
            EXPECT_EQ(cell(d, 7 + 6)->text(), u"8,291");
        }
        EXPECT_EQ(TaxAmtText(TaxAmtValue(GetTag(d.findChild<QLabel*>(QStringLiteral("LblTaxAmt_1")))).value_or(-1)),
                  QString::fromUtf16(c.supply));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblTaxTotalAmt"))->text(), QString::fromUtf16(c.total));
    }
}
