// The printed tax invoice: the template's cell map filled from the stored invoice, read back with
// libzip and pugixml; once through LibreOffice, the digit boxes worked out by the copy's own formulas.
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "QStringPrint.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/settings/Session.h"
#include "money/tax/TaxPrint.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

class TaxPrintTest : public DbTest {
protected:
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM TaxMst"));
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral(
            "INSERT INTO Setup (OwnRegNo, CompanyNm, RepreNm, Address1, Address2, Uptae, JongMok, "
            "RegDt) VALUES ('123-45-67890', '오르베사렌터카', '김대표', '서울시 강남구 ', "
            "'테헤란로 1', '서비스', '자동차임대', now())"));
        gBusy = false;
    }
    void TearDown() override {
        gBusy = false;
        DbTest::TearDown();
    }
    // Each a serial of its own: one month and book never hold a serial twice.
    static int invoice(const QString& type, qint64 put, int lines) {
        static int serial = 41;
        const int key =
            shopScalar(
                QStringLiteral(
                    "INSERT INTO TaxMst (TMakeType, Tar_OwnRegNo, Tar_CorpNm, Tar_RePreNm, Tar_Address, "
                    "Tar_UpTae, Tar_JongMok, BookNo, IndexNo, TMakeDt, PutAmt, PutVatAmt, PutTAmt, CashAmt1, "
                    "CashAmt4, Remark) VALUES (?, '220-81-12345', '한빛상사', '박한빛', '부산시 해운대구', "
                    "'도소매', '부품', '00120034', ?, '2024-03-05', ?, ?, ?, 0, ?, '3월분') "
                    "RETURNING TaxCd"),
                {type, QStringLiteral("%1").arg(++serial, 6, 10, QLatin1Char('0')), put, put / 10, put + put / 10,
                 put + put / 10})
                .toInt();
        for (int i = 1; i <= lines; ++i)
            shopSql(QStringLiteral(
                        "INSERT INTO TaxSub (TaxCd, TaxSortIndex, TaxSubDt, TaxSubDtNm, TUnit, TCnt, TDAmt, "
                        "TPAmt, TVAmt) VALUES (?, ?, ?, ?, 'EA', 2, 500, 1000, 100)"),
                    {key, i, QStringLiteral("2024-03-0%1").arg(i), QStringLiteral("렌트료 %1").arg(i)});
        return key;
    }
    // Prints and reads the copy back; null when no copy was opened.
    static std::unique_ptr<SavedWorkbook> print(PrintTestEnv& env, int key) {
        PrintTaxInvoice(QString::number(key));
        if (env.opened().isEmpty())
            return nullptr;
        return std::make_unique<SavedWorkbook>(env.opened().last().toLocalFile());
    }
};

TEST_F(TaxPrintTest, TheCellMapOfASalesAndAPurchaseInvoice) {
    PrintTestEnv env(kReports);
    const struct {
        const char* type;
        const char* supplier;
        const char* receiver;
        const char* supplierNo;
        const char* putType;  // receipt or claim
        const char* taxType;  // taxable or exempt
        const char* received; // the word of "이 금액을 ___ 함"
        const char* title;
    } cases[] = {{"1", "오르베사렌터카", "한빛상사", "123-45-67890", "1", "0", "영수", "세  금  계  산  서"},
                 {"0", "한빛상사", "오르베사렌터카", "220-81-12345", "0", "1", "청구", "계      산      서"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const int key = invoice(QString::fromLatin1(c.type), 1234000, 2);
        shopSql(QStringLiteral("UPDATE TaxMst SET TPutType = ?, TTaxType = ? WHERE TaxCd = ?"),
                {QString::fromLatin1(c.putType), QString::fromLatin1(c.taxType), key});
        auto book = print(env, key);
        ASSERT_TRUE(book && book->ok());
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_EQ(book->value(kSheet, QStringLiteral("E6")), QString::fromUtf8(c.supplier));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("U6")), QString::fromUtf8(c.receiver));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("CB4")), QString::fromUtf8(c.supplierNo));
        // The date in row 14: the year as a number, month and day as the form prints them.
        EXPECT_EQ(book->value(kSheet, QStringLiteral("A14")), QStringLiteral("2024"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("C14")), QStringLiteral("03"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("D14")), QStringLiteral("05"));
        // The supply total reaches CB14 as a number, for the digit boxes' formulas.
        const pugi::xml_node supply = book->cell(kSheet, QStringLiteral("CB14"));
        EXPECT_STREQ(supply.attribute("t").value(), "");
        EXPECT_EQ(book->value(kSheet, QStringLiteral("CB14")), QStringLiteral("1234000"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("CB15")), QStringLiteral("123400"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("AA2")), QStringLiteral("0012"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("AD2")), QStringLiteral("0034"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("AD20")), QString::fromUtf8(c.received));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("A1")), QString::fromUtf8(c.title));
        // The shop's address and its detail with one blank between.
        EXPECT_EQ(book->value(kSheet, QString::fromLatin1(c.type[0] == '1' ? "E8" : "U8")),
                  QStringLiteral("서울시 강남구 테헤란로 1"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("AB13")), QStringLiteral("3월분"));
        // Two lines fill rows 16 and 17; rows 18 and 19 stay as the template has them.
        EXPECT_EQ(book->value(kSheet, QStringLiteral("C16")), QStringLiteral("렌트료 1"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("B17")), QStringLiteral("02"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("T17")), QStringLiteral("1000"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("C18")), QString());
        EXPECT_EQ(book->value(kSheet, QStringLiteral("T19")), QString());
        // The copy recalculates its formulas when it is opened.
        EXPECT_TRUE(book->part(QStringLiteral("xl/workbook.xml")).contains("fullCalcOnLoad=\"1\""));
    }
}

TEST_F(TaxPrintTest, UnreadableLinesMissingInvoiceAndMissingTemplate) {
    {
        PrintTestEnv env(kReports);
        const int key = invoice(QStringLiteral("1"), 5000, 1);
        shopSql(QStringLiteral("ALTER TABLE TaxSub RENAME TO TaxSub_away"));
        auto book = print(env, key);
        shopSql(QStringLiteral("ALTER TABLE TaxSub_away RENAME TO TaxSub"));
        ASSERT_TRUE(book && book->ok());
        EXPECT_EQ(book->value(kSheet, QStringLiteral("U6")), QStringLiteral("한빛상사"));
        EXPECT_EQ(book->value(kSheet, QStringLiteral("C16")), QString());
        EXPECT_EQ(msgs.count(), 1); // the failed read, told by the database layer

        // No such invoice: no copy and no word.
        msgs.clear();
        const int copies = env.copies().size();
        PrintTaxInvoice(QStringLiteral("999999"));
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_EQ(env.copies().size(), copies);
    }
    QTemporaryDir empty;
    PrintTestEnv env(empty.path());
    msgs.clear();
    PrintTaxInvoice(QString::number(invoice(QStringLiteral("1"), 5000, 1)));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
    EXPECT_TRUE(env.copies().isEmpty());
    EXPECT_FALSE(gBusy);
}

// A user's spreadsheet program gets only the file: the digit boxes come from its formulas, worked
// out because the copy asks for it, in a fresh LibreOffice profile.
TEST_F(TaxPrintTest, LibreOfficeShowsTheDigitsInTheSupplyBoxes) {
    PrintTestEnv env(kReports);
    auto book = print(env, invoice(QStringLiteral("1"), 1234000, 1));
    ASSERT_TRUE(book && book->ok());
    const QString copy = env.opened().last().toLocalFile();
    QTemporaryDir profile, outDir;
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                   QStringLiteral("--outdir"), outDir.path(), copy});
    ASSERT_TRUE(soffice.waitForStarted(30000));
    if (!soffice.waitForFinished(240000)) {
        soffice.kill();
        FAIL() << "soffice did not finish in time";
    }
    const QString pdf = outDir.filePath(QFileInfo(copy).completeBaseName() + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << soffice.readAllStandardError().toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    // 1,234,000 in eleven boxes: four blanks, then 1 2 3 4 0 0 0; the VAT 123,400 in its ten.
    static const QRegularExpression supply(
        QStringLiteral("\\b4\\s+1\\s+2\\s+3\\s+4\\s+0\\s+0\\s+0\\s+1\\s+2\\s+3\\s+4\\s+0\\s+0"));
    EXPECT_TRUE(supply.match(shown).hasMatch()) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("오르베사렌터카"))) << shown.toStdString();
}

} // namespace
