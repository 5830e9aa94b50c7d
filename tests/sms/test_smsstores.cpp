// Pellum on the shop database: the template statements with every value bound, the shop's
// particulars for the charge sheet, and the reporter that words the database's errors.
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/app/ErrorReport.h"
#include "core/files/ServerNotice.h"
#include "core/settings/Session.h"
#include "sms/central/ChargeSheet.h"
#include "sms/central/SmsErrorReport.h"
#include "sms/SmsTemplateStore.h"

namespace {

// Fixture for the tests below. Each test starts with an empty template table, the SMS reporter
// installed and the server notice reset, so neither rows nor a notice left by an earlier test can
// change a count.
class SmsStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        InstallSmsErrorReporter();
        ServerNoticeReset();
        shopSql(QStringLiteral("DELETE FROM SMSTempLSub"));
    }
    // The connection is closed and the reporter hook emptied before the base class tears down, so
    // that what SetUp installed does not reach into the next test.
    void TearDown() override {
        CloseDB();
        SetShowDBError({});
        DbTest::TearDown();
    }
    // Inserts by plain SQL instead of through InsertTemplate, so the reading test does not depend
    // on the writing code. The key comes back from RETURNING, and the text is stored exactly as
    // given, without trimming.
    static int addTemplate(int category, const QString& title, const QString& text) {
        return shopScalar(QStringLiteral("INSERT INTO SMSTempLSub (TempLCd, TempLSubNm, TempLContent) VALUES (?, ?, ?) "
                                         "RETURNING TempLSeq"),
                          {category, title, text})
            .toInt();
    }
};

TEST_F(SmsStoreTest, CategoriesInCodeOrderAndACategorysTemplatesInKeyOrder) {
    // The titles run from 1 to 17 in the order written, so row r has to hold number r + 1.
    // Ordering by title would put 제목10 straight after 제목1 and fail at the second row.
    for (int i = 1; i <= 17; ++i)
        addTemplate(2, QStringLiteral("제목%1").arg(i), QStringLiteral("문구 %1").arg(i));
    // A row of another category, which must stay out of the seventeen read for category 2.
    addTemplate(3, QStringLiteral("다른"), QStringLiteral("다른 분류"));
    ASSERT_TRUE(OpenDB());
    QList<TempCategory> categories;
    ASSERT_TRUE(ReadTempCategories(&categories));
    QStringList names;
    // Code and name are joined, so one comparison checks both the pairing and the order. The test
    // inserts no categories and relies on the four the test database holds.
    for (const TempCategory& c : categories)
        names << QString::number(c.tempLCd) + c.tempLNm;
    EXPECT_EQ(names, (QStringList{QStringLiteral("1일반"), QStringLiteral("2예약안내"), QStringLiteral("3반납안내"),
                                  QStringLiteral("4이벤트")}));
    DbRecordset rows;
    ASSERT_TRUE(ReadTempLSub(2, &rows));
    ASSERT_EQ(rows.recordCount(), 17);
    ASSERT_EQ(rows.fieldCount(), 4);
    for (int r = 0; r < 17; ++r) {
        EXPECT_EQ(rows.cell(r, 1).toInt(), 2);
        EXPECT_EQ(rows.cell(r, 2).toString(), QStringLiteral("제목%1").arg(r + 1));
        if (r > 0) {
            EXPECT_LT(rows.cell(r - 1, 0).toInt(), rows.cell(r, 0).toInt());
        }
    }
    // A category without templates is a successful read of no rows, not a failure. The recordset
    // is the one just used, so its seventeen rows must also be gone.
    ASSERT_TRUE(ReadTempLSub(4, &rows));
    EXPECT_EQ(rows.recordCount(), 0);
}

TEST_F(SmsStoreTest, WritesBindTheirValuesTrimAndStoreEmptyAsNull) {
    ASSERT_TRUE(OpenDB());
    // Put into the statement as text, this value would end the string and start a second
    // statement. Bound, it is stored as data, and only the blanks at both ends are lost.
    const QString quoted = QStringLiteral("  O'Brien님 \"예약\" 확인'); DELETE FROM SMSTempLSub; --  ");
    int key = 0;
    ASSERT_TRUE(InsertTemplate({1, QStringLiteral("  따옴표 ' 제목 "), quoted}, &key));
    ASSERT_GT(key, 0);
    // A title of blanks and a null text both have to end as NULL. The key argument is left out
    // here, so it is optional.
    ASSERT_TRUE(InsertTemplate({1, QStringLiteral("   "), QString()}));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT TempLContent FROM SMSTempLSub WHERE TempLSeq = ?"), {key}).toString(),
              quoted.trimmed());
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT TempLSubNm FROM SMSTempLSub WHERE TempLSeq = ?"), {key}).toString(),
              QStringLiteral("따옴표 ' 제목"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSTempLSub WHERE TempLSubNm IS NULL "
                                        "AND TempLContent IS NULL")).toInt(),
              1);

    // The category moves from 1 to 4 and the text is trimmed. The query below joins both columns,
    // giving "4" followed by the text.
    EXPECT_EQ(UpdateTemplate(key, {4, QStringLiteral("바뀐 제목"), QStringLiteral(" 바뀐 '문구' ")}), TemplateWrite::Done);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT TempLCd || TempLContent FROM SMSTempLSub WHERE TempLSeq = ?"), {key})
                  .toString(),
              QStringLiteral("4바뀐 '문구'"));
    // Another desk deleted it meanwhile: nothing is written and the caller hears of it.
    shopSql(QStringLiteral("DELETE FROM SMSTempLSub WHERE TempLSeq = ?"), {key});
    EXPECT_EQ(UpdateTemplate(key, {4, QStringLiteral("x"), QStringLiteral("y")}), TemplateWrite::Gone);
    // The row left is the one of NULLs written above. An update that finds no row must not insert
    // one in its place.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSTempLSub")).toInt(), 1);

    const int other = shopScalar(QStringLiteral("SELECT TempLSeq FROM SMSTempLSub")).toInt();
    EXPECT_TRUE(DeleteTemplate(other));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSTempLSub")).toInt(), 0);
}

TEST_F(SmsStoreTest, ATemplateOfNoCategoryIsRefused) {
    MessageCapture msgs;
    ASSERT_TRUE(OpenDB());
    // Category 99 does not exist, so the database itself refuses the row. The message closes with
    // the same sentence as the integrity violation in the reporter test below, and it is shown
    // once.
    EXPECT_FALSE(InsertTemplate({99, QStringLiteral("제목"), QStringLiteral("문구")}));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류")));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM SMSTempLSub")).toInt(), 0);
}

TEST_F(SmsStoreTest, TheShopsParticularsFromTheFirstSetupRow) {
    shopSql(QStringLiteral("DELETE FROM Setup"));
    ShopParticulars shop;
    // An empty Setup table has an answer of its own, and the sheet is still made with its seven
    // line ends.
    EXPECT_EQ(ReadShopParticulars(&shop), ShopRead::NoRow);
    EXPECT_EQ(MakeChargeSheet().text.count(QStringLiteral("\r\n")), 7);
    shopSql(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm, TelNo, RegDt) VALUES ('214-86-12341', NULL, "
                           "'02-555-1234', now())"));
    ASSERT_EQ(ReadShopParticulars(&shop), ShopRead::Read);
    EXPECT_EQ(shop.ownRegNo, QStringLiteral("214-86-12341"));
    // A NULL column reads as an empty text; Qt compares null and empty strings as equal. On the
    // sheet the label then stands with nothing after it.
    EXPECT_EQ(shop.companyNm, QString());
    const ChargeSheet sheet = MakeChargeSheet();
    EXPECT_TRUE(sheet.text.contains(QStringLiteral("      2. 사업자명 : \r\n")));
    EXPECT_TRUE(sheet.text.contains(QStringLiteral("      3. 전화번호 : 02-555-1234\r\n")));
    // Making the sheet must not leave the shop connection open behind it.
    EXPECT_FALSE(gConn.isOpen());
}

TEST_F(SmsStoreTest, TheReporterWordsEachErrorInItsOwnWay) {
    const QString title = QStringLiteral("문자메시지 - 오류!!!");
    // Each case carries a function that raises its error: some run a statement the database
    // rejects, others hand a made-up error to the reporter directly or through ReportError.
    const struct {
        const char* what;
        std::function<void()> fail;
        bool shows;
        MsgIcon icon;
        const char* text; // the start of the message, or its end for the integrity rule
        // "No object" is the one case that leaves the connection open; after the others the
        // reporter must have closed it, even where it shows nothing.
        bool closed;
    } cases[] = {
        {"a function's own refusal",
         [] { ExecSQL(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION '잔여건수가 없습니다.'; END $$")); }, true,
         MsgIcon::Information, "☞ : 잔여건수가 없습니다.", true},
        {"no object", [] { SmsShowDBError({DbErr::ObjectNotSet, QStringLiteral("none"), QString()}); }, false,
         MsgIcon::None, "", false},
        {"an integrity violation",
         [] { ExecSQL(QStringLiteral("INSERT INTO SMSTempLMst (TempLCd, TempLNm) VALUES (1, '중복')")); }, true,
         MsgIcon::Critical, "데이터베이스 저장 프로시저 내부시스템 오류", true},
        {"a failed statement", [] { OpenRs(QStringLiteral("SELECT * FROM no_such_table")); }, true, MsgIcon::Critical,
         "☞ : ", true},
        {"the connection gone", [] { SmsShowDBError({DbErr::Dropped, QStringLiteral("gone"), QString()}); }, false,
         MsgIcon::None, "", true},
        {"through ReportError",
         [] { ReportError({DbErr::CommandFailed, QStringLiteral("설정 파일을 읽지 못했습니다."), QString()}); }, true,
         MsgIcon::Critical, "☞ : 설정 파일을 읽지 못했습니다.", true},
        {"the server unreachable",
         [] { SmsShowDBError({DbErr::ServerUnreachable, QStringLiteral("refused"), QString()}); }, true,
         MsgIcon::Critical, "★ 데이터베이스서버 상태를 확인하여 주십시오.!\r\n\r\n★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다.",
         true},
    };
    for (const auto& c : cases) {
        MessageCapture msgs;
        ServerNoticeReset();
        ASSERT_TRUE(OpenDB()) << c.what;
        // Set by hand so that the check after the call proves the reporter cleared it, also in the
        // cases without a message.
        gBusy = true;
        c.fail();
        EXPECT_FALSE(gBusy) << c.what;
        EXPECT_EQ(!gConn.isOpen(), c.closed) << c.what;
        // This has to stop the test on a wrong count, because the last message is read further
        // down.
        ASSERT_EQ(msgs.count(), c.shows ? 1 : 0) << c.what;
        if (!c.shows)
            continue;
        const MsgRequest& m = msgs.last();
        EXPECT_EQ(m.title, title) << c.what;
        EXPECT_EQ(m.icon, c.icon) << c.what;
        EXPECT_EQ(m.buttons, MsgButtons::Ok) << c.what;
        const QString text = QString::fromUtf8(c.text);
        // Either end will do, since the integrity sentence has other text before it while the
        // other messages start with theirs.
        EXPECT_TRUE(m.text.startsWith(text) || m.text.endsWith(text)) << c.what << ": " << m.text.toStdString();
        EXPECT_FALSE(m.text.contains(QStringLiteral("에러번호"))) << c.what;
        // A case without a message skips this close, so after "no object" the next OpenDB meets a
        // connection that is still open and must succeed all the same.
        CloseDB();
    }
}

} // namespace
