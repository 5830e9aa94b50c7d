// Resident numbers in lists: the customer list, the level change's list, the tax-invoice list and
// the partner list, on screen and in their Excel files, show a resident number as "YYMMDD-G******"; a business number
// shows whole; the record dialog keeps the whole number.
#include "CustomerTestHelpers.h"
#include "EventWaits.h"
#include "TestClock.h"
#include "WorkbookFixture.h"

#include "core/files/Desktop.h"
#include "core/text/RegNoPhone.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "customers/ui/dlgUpdateCustomerLevel.h"
#include "customers/ui/frmCustomer.h"
#include "money/partners/ui/dlgUpdateCompany.h"
#include "money/partners/ui/frmCompany.h"
#include "money/tax/TaxListQuery.h"
#include "money/tax/ui/frmTaxReport.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

// The tests search the exports for 1234567, the tail of this number, so no other fixture value may
// contain those digits. kBusiness sorts before kMasked, which fixes the order of the expected
// lists.
const QString kWhole = QStringLiteral("900101-1234567");
const QString kMasked = QStringLiteral("900101-1******");
const QString kBusiness = QStringLiteral("105-87-33210");

// Gives each test one person and one company as customers, and an Excel export that runs without
// dialogs into a temporary folder. A test shows a list, compares a column on screen, exports it
// and searches the workbook.
class ResidentNumberTest : public CustomerTest {
protected:
    void SetUp() override {
        CustomerTest::SetUp();
        // The tax test expects exactly its own two rows.
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        // Answers the export's question for a folder at once. The previous chooser is returned and
        // kept for TearDown.
        chooserBefore = SetFolderChooser([this](QWidget*, const QString&, const QString&) { return folder.path(); });
        // Reports success without opening anything on the desktop.
        openerBefore = SetUrlOpener([](const QUrl&) { return true; });
        // The number is stored whole, so a masked value on screen comes from the reading side.
        person = customer(QStringLiteral("홍길동"), QStringLiteral("JuminNo"), {kWhole});
        company = customer(QStringLiteral("(주)미래"), QStringLiteral("JuminNo"), {kBusiness});
    }
    void TearDown() override {
        // The chooser's lambda holds this fixture's address and must not outlive it; the next test
        // has a new fixture.
        SetFolderChooser(chooserBefore);
        SetUrlOpener(openerBefore);
        CustomerTest::TearDown();
    }
    // Every part of the newest workbook in the export folder, as one text.
    QString exported() const {
        // QDir::Time puts the newest file first. Without a workbook the result is empty, and the
        // callers' check for kMasked then fails, so a missing export can't pass as one without
        // whole numbers.
        const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
        if (files.isEmpty())
            return {};
        SavedWorkbook book(folder.filePath(files.first()));
        QString all;
        for (const QString& part : book.names())
            all += QString::fromUtf8(book.part(part));
        return all;
    }
    // Rows count from 1. The values come back sorted, so the tests don't depend on the order in
    // which a list shows its rows.
    static QStringList column(SpreadGrid* grid, int col) {
        QStringList out;
        for (int r = 1; r <= grid->sheet()->maxRows(); ++r)
            out << GetCellText(grid, col, r);
        out.sort();
        return out;
    }

    FixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    QTemporaryDir folder, settings;
    FolderChooser chooserBefore;
    UrlOpener openerBefore;
    int person = 0, company = 0;
};

// The mask exists twice, as the database function dbo.orv_masked_jumin and as MaskedJumin; one
// table holds both to the same results.
TEST_F(ResidentNumberTest, TheMaskOfEveryList) {
    // Thirteen digits are masked after the seventh, with or without hyphen or blanks: " 900101
    // 1234567 " gives 900101-1******. The ten digits of a business number and the six of a birth
    // date stay as stored, and an already masked number is not changed again.
    const struct {
        const char* stored; // nullptr: Null
        const char* shown;
    } cases[] = {
        {"9001011234567", "900101-1******"},
        {"900101-1234567", "900101-1******"},
        {" 900101 1234567 ", "900101-1******"},
        {"900101-5234567", "900101-5******"}, // a foreigner
        {"105-87-33210", "105-87-33210"},     // a business
        {"1058733210", "1058733210"},
        {"900101", "900101"}, // a birth date alone
        {"900101-1******", "900101-1******"},
        {"", ""},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // A typed Null and an empty string are separate cases: Null must stay Null and "" must
        // stay "".
        const QVariant stored = c.stored ? QVariant(QString::fromUtf8(c.stored)) : QVariant(QMetaType(QMetaType::QString));
        // The value is bound twice because toString() turns Null into an empty text; only the IS
        // NULL column tells the two apart.
        QSqlQuery q = shopSql(QStringLiteral("SELECT dbo.orv_masked_jumin(?) IS NULL, dbo.orv_masked_jumin(?)"),
                              {stored, stored});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toBool(), c.shown == nullptr) << (c.stored ? c.stored : "Null");
        if (c.shown) {
            EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(c.shown)) << c.stored;
        }
        // The text form that the printed pages use gives the same.
        EXPECT_EQ(MaskedJumin(stored.toString()).isNull(), c.shown == nullptr) << (c.stored ? c.stored : "Null");
        if (c.shown) {
            EXPECT_EQ(MaskedJumin(stored.toString()), QString::fromUtf8(c.shown)) << c.stored;
        }
    }
}

TEST_F(ResidentNumberTest, TheCustomerListsShowThemMaskedAndTheRecordWhole) {
    frmCustomer list;
    list.resize(1200, 700);
    ASSERT_TRUE(ShowActivated(list));
    list.countRows();
    const QStringList expected = QStringList{kBusiness, kMasked};
    // Checked first and with ASSERT, since column() reads as many rows as the sheet reports.
    ASSERT_EQ(list.grid()->sheet()->maxRows(), 2);
    EXPECT_EQ(column(list.grid(), 6), expected);
    list.BtnFunc_Click(3); // 엑셀
    const QString file = exported();
    EXPECT_TRUE(file.contains(kMasked));
    // Searches for the seven digits alone, so a whole number written without its hyphen is found
    // too.
    EXPECT_FALSE(file.contains(QStringLiteral("1234567")));

    dlgUpdateCustomerLevel levels;
    levels.CbCnt_Click(0);
    EXPECT_EQ(column(levels.grid(), 5), expected);

    // Reads the same customer by its code: the record must give back all the digits that the lists
    // hide.
    dlgUpdateCustomer record(false);
    ASSERT_TRUE(record.Sp_GetCustomer(person));
    EXPECT_EQ(box(record, 4)->text(), kWhole);
    record.close();
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(ResidentNumberTest, TheTaxListShowsAPersonsNumberMasked) {
    // Two invoices that differ in the number and in IndexNo, 000001 for the person and 000002 for
    // the business.
    for (const QString& regNo : {kWhole, kBusiness})
        shopSql(QStringLiteral("INSERT INTO TaxMst (TMakeType, Tar_CorpNm, Tar_OwnRegNo, BookNo, IndexNo, TMakeDt, "
                               "PutAmt, PutVatAmt, PutTAmt, RegDt) VALUES ('1', '한빛', ?, '00010003', ?, "
                               "'2024-03-10', 100000, 10000, 110000, '2024-03-10 09:00')"),
                {regNo, regNo == kWhole ? QStringLiteral("000001") : QStringLiteral("000002")});
    frmTaxReport list;
    ASSERT_TRUE(ShowActivated(list));
    list.countRows();
    ASSERT_EQ(list.grid()->sheet()->maxRows(), 2);
    // Sorted by column(), so the business number comes first whichever invoice the list shows on
    // top.
    EXPECT_EQ(column(list.grid(), TaxCol::OwnRegNo), (QStringList{kBusiness, kMasked}));
    list.BtnFunc_Click(3); // 엑셀(F6)
    const QString file = exported();
    EXPECT_TRUE(file.contains(kMasked));
    EXPECT_FALSE(file.contains(QStringLiteral("1234567")));
}

TEST_F(ResidentNumberTest, ThePartnerListShowsTheDepositorsNumberMaskedAndTheCardWhole) {
    shopSql(QStringLiteral("DELETE FROM CompanyTrade"));
    shopSql(QStringLiteral("DELETE FROM Company"));
    // RETURNING hands back the new partner's code. Only the first is kept, as the card is opened
    // for the person's number alone.
    const QString add = QStringLiteral(
        "INSERT INTO Company (CorpNm, Depositer, DepJuminNo) VALUES (?, '정현우', ?) RETURNING CorpCd");
    const int partner = shopScalar(add, {QStringLiteral("한빛모터스"), kWhole}).toInt();
    shopScalar(add, {QStringLiteral("새솔정비"), kBusiness});
    frmCompany list;
    list.Form_Activate();
    list.countRows();
    ASSERT_EQ(list.grid()->sheet()->maxRows(), 2);
    // Here the number belongs to the depositor, DepJuminNo, and the same rule applies: the
    // person's is masked, the business number shows whole.
    EXPECT_EQ(column(list.grid(), 26), (QStringList{kBusiness, kMasked}));
    list.BtnFunc_Click(3); // 엑셀(F6)
    const QString file = exported();
    EXPECT_TRUE(file.contains(kMasked));
    EXPECT_FALSE(file.contains(QStringLiteral("1234567")));

    dlgUpdateCompany card(false);
    // ASSERT, because the box below is only worth comparing once the partner has been loaded.
    ASSERT_TRUE(card.Sp_GetCompany(partner));
    EXPECT_EQ(box(card, 28)->text(), kWhole);
    card.close();
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
