// The tax-invoice editor as the rental picker's target: a picked rental replaces one item line,
// and the editor's own rules (amount formats, totals) run on the written values.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/Session.h"
#include "core/WidgetTag.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "rental/picker/RentPickWriteBack.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimeZone>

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
    EXPECT_EQ(cell(d, 19)->text(), u"55,000");
    // The editor shows the tax in its own amount format.
    EXPECT_EQ(cell(d, 20)->text(), u"5,500");
    // The other lines are untouched.
    for (int i = 0; i < 28; ++i)
        if (i % 7 == 1 && (i < 14 || i > 20)) {
            EXPECT_EQ(cell(d, i)->text(), QStringLiteral("기존%1").arg(i)) << i;
        }
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblTaxTotalAmt"))->text(), u"60,500");

    // Picked again without a paid amount: the line is replaced, its tax box left empty.
    ASSERT_TRUE(ApplyRentPick(QStringLiteral("TAX3"), &d, paid(QString())));
    EXPECT_EQ(cell(d, 18)->text(), u"");
    EXPECT_EQ(cell(d, 20)->text(), u"");
    EXPECT_EQ(cell(d, 15)->text(), u"차량대여");
    EXPECT_TRUE(msgs.shown().isEmpty());
}
