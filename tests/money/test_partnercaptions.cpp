// What the partner dialogs say of themselves: an edit's captions say 수정, and a partner's long
// e-mail or homepage opens at its start.
#include "CompanyTestHelpers.h"

#include "money/partners/ui/dlgUpdateCompany.h"
#include "money/partners/ui/dlgUpdateCompanyTrade.h"
#include "money/partners/ui/dlgUpdateRentPrint.h"

#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace {

using PartnerCaptionTest = CompanyTest;

TEST_F(PartnerCaptionTest, AnEditDialogSaysItEdits) {
    // The dialogs are made through functions because their types differ; each row calls one with
    // its add flag and sees it as an EditDialog.
    const struct {
        std::function<EditDialog*(bool)> make;
        bool add;
        const char* title;
        const char* banner; // how the title panel begins
    } cases[] = {
        {[](bool add) { return new dlgUpdateCompanyTrade(add); }, true, "거래내역 등록", "■ 거래내역 등록"},
        {[](bool add) { return new dlgUpdateCompanyTrade(add); }, false, "거래내역 수정", "■ 거래내역 수정"},
        {[](bool add) { return new dlgUpdateRentPrint(add); }, true, "거래명세서 발행", "거래명세서 발행 - "},
        {[](bool add) { return new dlgUpdateRentPrint(add); }, false, "거래명세서 수정", "거래명세서 수정 - "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<EditDialog> d(c.make(c.add));
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.title));
        // Only the beginning is compared, since the rent print's banner goes on after the dash.
        EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("PLTitle"))->text().startsWith(QString::fromUtf8(c.banner)));
    }
}

// QLineEdit::setText() leaves the cursor at the end, which scrolls a text longer than its box to
// its tail. A cursor at 0 after loading shows that the card moved it back, so the user reads the
// start of the address.
TEST_F(PartnerCaptionTest, ALongEmailOrHomepageOpensAtItsStart) {
    const QString mail = QStringLiteral("accident.claims.department.seoul.head.office@samsungfire-example.co.kr");
    const QString home = QStringLiteral("https://www.samsungfire-example.co.kr/customer/claims/rental/partners/index.html");
    // The column names and the values are matched by position, so both lists must keep the same
    // order.
    const int partner = addCompany(QStringLiteral("삼성화재해상보험"), insurer, QStringLiteral("1"),
                                   {QStringLiteral("EMail"), QStringLiteral("HomePage")}, {mail, home});
    dlgUpdateCompany card(false);
    card.resize(700, 600);
    ASSERT_TRUE(card.Sp_GetCompany(partner));
    card.show();
    // The numbers are the suffixes of the boxes' object names: txtUpdate_15 holds the homepage and
    // txtUpdate_16 the e-mail.
    const struct {
        int index;
        QString text;
    } boxes[] = {{15, home}, {16, mail}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.index);
        auto* box = card.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(b.index));
        // A renamed box stops the test here, before the null pointer is used.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), b.text);
        EXPECT_EQ(box->cursorPosition(), 0);
    }
}

} // namespace
