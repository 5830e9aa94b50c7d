// The print protocol every document runs: template check, busy flag, read, fill, save, open, and
// the error boxes by class; after every path the busy flag is clear and no connection is open.
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "WorkbookFixture.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "printing/DocumentPrint.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

// Path of the worksheet part inside the xlsx zip, where the tests read cells back from a saved
// copy.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

// Gives each test a database and a fresh print environment holding two templates. A test builds a
// job with `job()`, passes it to `RunDocumentPrint`, then checks the messages, the opened files
// and `expectCleanEnd()`.
class DocumentPrintTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        env = std::make_unique<PrintTestEnv>();
        ASSERT_TRUE(WriteZip(env->reports() + QStringLiteral("/Doc.xlsx"), FixtureParts()));
        // Built from the same fixture parts, but with a sheet name passed in, so it exists as a
        // file and still fails the sheet check.
        ASSERT_TRUE(WriteZip(env->reports() + QStringLiteral("/Renamed.xlsx"),
                             FixtureParts(QStringLiteral("Sheet1"))));
    }
    void TearDown() override {
        // Reverse of `SetUp`: the environment goes while the database base is still up.
        env.reset();
        DbTest::TearDown();
    }
    // A job over a read of one value; `fill` writes it to B3 unless given its own.
    DocumentJob job(const QString& sql, std::function<void(DocumentFill&)> fill = {}) {
        DocumentJob j;
        j.templateFile = QStringLiteral("Doc.xlsx");
        j.read = [this, sql] {
            // Sampled inside the read, because the flag is clear again once the print returns and
            // could not be checked from outside.
            busyWhileReading = gBusy;
            // The query result stays in the global `gRs`, which the fill step uses afterwards; the
            // outcome only says whether there is anything to fill from.
            if (!OpenRs(sql))
                return ReadOutcome::Failed;
            return gRs.recordCount() > 0 ? ReadOutcome::Row : ReadOutcome::NoRow;
        };
        // An empty `fill` selects this default, so every query used with it must return a column
        // named `amount`.
        j.fill = fill ? fill : [](DocumentFill& f) { f.value(QStringLiteral("B3"), gRs.value(u"amount")); };
        return j;
    }
    // Call after a print has returned. These are EXPECTs, so one leftover does not hide the
    // others.
    void expectCleanEnd() {
        EXPECT_FALSE(gBusy);
        EXPECT_FALSE(gConn.isOpen());
        EXPECT_FALSE(gConn2.isOpen());
    }
    std::unique_ptr<PrintTestEnv> env;
    bool busyWhileReading = false;
};

TEST_F(DocumentPrintTest, AFilledCopyIsSavedUnderItsTimeAndOpenedOnce) {
    MessageCapture msgs;
    RunDocumentPrint(job(QStringLiteral("SELECT 123456::bigint AS amount")));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(busyWhileReading);
    expectCleanEnd();
    // The name is the time from year to second, here 2024-05-01 09:30:00, so two prints within one
    // second get the same name.
    const QString copy = env->temp() + QStringLiteral("/20240501093000.xlsx");
    // An ASSERT, because `first()` on an empty list is not allowed.
    ASSERT_EQ(env->opened().size(), 1);
    EXPECT_EQ(env->opened().first(), QUrl::fromLocalFile(copy));
    SavedWorkbook saved(copy);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.value(kSheet, QStringLiteral("B3")), QStringLiteral("123456"));
    // With this flag set, a spreadsheet program recalculates the formulas on opening instead of
    // showing results stored in the template. A missing node or attribute reads as false in
    // pugixml, so its absence fails the check too.
    EXPECT_TRUE(
        saved.xml(QStringLiteral("xl/workbook.xml")).child("calcPr").attribute("fullCalcOnLoad").as_bool());

    // A second print in the same second replaces the first copy.
    RunDocumentPrint(job(QStringLiteral("SELECT 7::bigint AS amount")));
    EXPECT_EQ(env->copies(), QStringList{QStringLiteral("20240501093000.xlsx")});
    EXPECT_EQ(SavedWorkbook(copy).value(kSheet, QStringLiteral("B3")), QStringLiteral("7"));
    // The list of opened files runs on across both prints: one file on disk, but opened twice.
    EXPECT_EQ(env->opened().size(), 2);
    expectCleanEnd();
}

TEST_F(DocumentPrintTest, EveryFailingPathEndsCleanWithItsOneMessageAndNoCopy) {
    QTemporaryDir pictures;
    const QString seal = pictures.filePath(QStringLiteral("seal.jpg"));
    // The file exists but cannot be decoded, unlike a missing picture, which is skipped without a
    // message.
    WriteFileBytes(seal, "not a picture at all");
    // One row per way a print can stop early. An empty `fill` falls back to the default in
    // `job()`, and `before` spoils the environment just ahead of the print. File, template and
    // picture failures share one title; a failed query and a bad number share another.
    const struct {
        const char* name;
        QString templateFile;
        QString sql;
        std::function<void(DocumentFill&)> fill;
        std::function<void()> before;
        const char* title; // "" for no message
        const char* text;  // a part of the message
    } cases[] = {
        {"renamed sheet",
         QStringLiteral("Renamed.xlsx"),
         QStringLiteral("SELECT 1 AS amount"),
         {},
         {},
         "출력양식 시트명 임의변경 불가!!!",
         "시트명은 'Quillon'입니다"},
        {"failed query",
         QStringLiteral("Doc.xlsx"),
         QStringLiteral("SELECT amount FROM no_such_table"),
         {},
         {},
         "Tarvano Ver3 - 오류!!!",
         "no_such_table"},
        {"no row",
         QStringLiteral("Doc.xlsx"),
         QStringLiteral("SELECT 1 AS amount WHERE false"),
         {},
         {},
         "",
         ""},
        {"temp is a file",
         QStringLiteral("Doc.xlsx"),
         QStringLiteral("SELECT 1 AS amount"),
         {},
         [this] {
             // The directory has to go first so that a plain file can take its path; no copy can
             // then be created beneath it.
             QDir(env->temp()).removeRecursively();
             WriteFileBytes(env->temp(), "in the way");
         },
         "출력양식 열려져 있는 파일상태!!!",
         "출력양식 오픈상태 : "},
        {"temp missing",
         QStringLiteral("Doc.xlsx"),
         QStringLiteral("SELECT 1 AS amount"),
         {},
         [this] { QDir(env->temp()).removeRecursively(); },
         "출력양식 열려져 있는 파일상태!!!",
         "출력양식 오픈상태 : "},
        {"template no zip",
         QStringLiteral("Broken.xlsx"),
         QStringLiteral("SELECT 1 AS amount"),
         {},
         [this] {
             // Starts with the two letters that open a zip file, but no archive follows.
             WriteFileBytes(env->reports() + QStringLiteral("/Broken.xlsx"), "PK but not really a zip");
         },
         "출력양식 열려져 있는 파일상태!!!",
         "출력양식 오픈상태 : "},
        {"bad picture",
         QStringLiteral("Doc.xlsx"),
         QStringLiteral("SELECT 1 AS amount"),
         [seal](DocumentFill& f) { f.picture(QStringLiteral("AA21"), seal, 60, 60); },
         {},
         "출력양식 열려져 있는 파일상태!!!",
         "출력양식 오픈상태 : "},
        {"no number",
         QStringLiteral("Doc.xlsx"),
         QStringLiteral("SELECT 1 AS amount"),
         [](DocumentFill&) { throw PrintFailure::notANumber(QStringLiteral("12a")); },
         {},
         "Tarvano Ver3 - 오류!!!",
         "에러번호 : 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning `make_unique` alone would construct the new environment before destroying the
        // old one, leaving two alive at once.
        env.reset(); // the old surroundings go before the new ones take their place
        env = std::make_unique<PrintTestEnv>();
        ASSERT_TRUE(WriteZip(env->reports() + QStringLiteral("/Doc.xlsx"), FixtureParts()));
        ASSERT_TRUE(WriteZip(env->reports() + QStringLiteral("/Renamed.xlsx"),
                             FixtureParts(QStringLiteral("Sheet1"))));
        // Runs after the templates are written, and reads `env` through `this` when called, so it
        // acts on this case's environment.
        if (c.before)
            c.before();
        // Created anew in each round, so the count covers one case only.
        MessageCapture msgs;
        DocumentJob j = job(c.sql, c.fill);
        // `job()` always names Doc.xlsx, so the case's template is set afterwards.
        j.templateFile = c.templateFile;
        RunDocumentPrint(j);
        if (*c.title) {
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.title));
            EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(c.text)))
                << msgs.last().text.toStdString();
            EXPECT_EQ(msgs.last().buttons, MsgButtons::Ok);
        } else {
            EXPECT_EQ(msgs.count(), 0);
        }
        EXPECT_TRUE(env->opened().isEmpty());
        // Two cases leave no directory at the temp path, so there is nothing to list for them;
        // elsewhere a failed print must leave no copy behind.
        if (QFileInfo(env->temp()).isDir()) {
            EXPECT_TRUE(env->copies().isEmpty()) << env->copies().join(u' ').toStdString();
        }
        expectCleanEnd();
    }
}

TEST_F(DocumentPrintTest, AnotherMissingSheetIsNamedUnderTheSameTitle) {
    MessageCapture msgs;
    DocumentJob j = job(QStringLiteral("SELECT 1 AS amount"));
    // Doc.xlsx is intact here; asking for a sheet it does not hold triggers the failure, and the
    // message must carry the requested name.
    j.sheet = QStringLiteral("거래명세서");
    RunDocumentPrint(j);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("출력양식 Sheet명 변경불가 : 출력하실 양식의 시트명은 '거래명세서'입니다. "
                             "시트명을 다시 변경하여 주십시오!"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(env->copies().isEmpty());
    EXPECT_TRUE(env->opened().isEmpty());
    expectCleanEnd();
}

TEST_F(DocumentPrintTest, AMissingTemplateSaysSoAndTouchesNothingElse) {
    // Both starting states are needed: with the flag already set, a print that cleared it on this
    // early exit would be caught only in the second round.
    for (const bool busyBefore : {false, true}) {
        gBusy = busyBefore;
        // A connection opened and closed again would pass the `isOpen` check, so the counter is
        // compared as well.
        const int opens = gOpenCount;
        bool read = false;
        MessageCapture msgs;
        DocumentJob j = job(QStringLiteral("SELECT 1 AS amount"));
        j.templateFile = QStringLiteral("Order9.xlsx");
        // Replaces the database read with one that only records being called.
        j.read = [&] {
            read = true;
            return ReadOutcome::Row;
        };
        RunDocumentPrint(j);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
        EXPECT_EQ(
            msgs.last().text,
            QStringLiteral("양식없음!!! : 출력하실 내용에 대한 양식이 없습니다. 확인하여 주십시오.!!!"));
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        EXPECT_FALSE(read);
        EXPECT_EQ(gOpenCount, opens) << "no connection opened";
        EXPECT_FALSE(gConn.isOpen());
        EXPECT_EQ(gBusy, busyBefore);
        EXPECT_TRUE(env->opened().isEmpty());
    }
    // The flag is global and the last round leaves it set, so it is cleared for the tests that
    // follow.
    gBusy = false;
}

TEST_F(DocumentPrintTest, AMissingPictureIsLeftOutSilentlyAndAGoodOneIsPlaced) {
    QImage seal(80, 80, QImage::Format_RGB32);
    seal.fill(Qt::red);
    const QString file = env->home() + QStringLiteral("/Sign.jpg");
    ASSERT_TRUE(seal.save(file, "JPG"));
    MessageCapture msgs;
    RunDocumentPrint(job(QStringLiteral("SELECT 1 AS amount"), [&](DocumentFill& f) {
        // No file exists at this path; the fill must carry on to the next picture.
        f.picture(QStringLiteral("B83"), env->home() + QStringLiteral("/none.jpg"), 240, 220);
        f.picture(QStringLiteral("M38"), file, 60, 60);
    }));
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_EQ(env->opened().size(), 1);
    SavedWorkbook saved(env->opened().first().toLocalFile());
    int anchors = 0;
    for (pugi::xml_node a :
         saved.xml(QStringLiteral("xl/drawings/drawing1.xml")).children("xdr:oneCellAnchor")) {
        // Anchor rows count from zero, so M38 is row 37; the missing picture at B83 would have
        // given 82.
        EXPECT_EQ(a.child("xdr:from").child("xdr:row").text().as_int(), 37);
        ++anchors;
    }
    // Without the count, a drawing with no anchors would skip the loop and pass.
    EXPECT_EQ(anchors, 1);
    expectCleanEnd();
}

// A document's list of plain cells: `values` by the template value rule (trimmed, digits as a
// number, a Null or a column the read lacks clearing what the template held), `texts` as text.
TEST_F(DocumentPrintTest, ACellListFillsByTheTemplateValueRuleOrAsText) {
    MessageCapture msgs;
    const auto fill = [](DocumentFill& f) {
        // `padded` and `word` carry blanks to trim, `gone` is NULL, and `nosuch` is not in the
        // query at all.
        f.values(gRs, {{"B3", u"padded"}, {"D3", u"gone"}, {"A11", u"nosuch"}, {"B11", u"word"}});
        // The same column as B3, so the two cells differ only by the rule applied: 42 as a number
        // there, as text here.
        f.texts(gRs, {{"C3", u"padded"}});
    };
    RunDocumentPrint(job(QStringLiteral("SELECT 1 AS amount, ' 42 '::text AS padded, NULL::text AS gone, "
                                        "'  상호 '::text AS word"),
                         fill));
    EXPECT_EQ(msgs.count(), 0);
    ASSERT_EQ(env->opened().size(), 1);
    SavedWorkbook saved(env->opened().first().toLocalFile());
    ASSERT_TRUE(saved.ok());
    const struct {
        const char* ref;
        const char* value;
        const char* type;
    } cells[] = {
        {"B3", "42", ""},            // a number
        {"D3", "", ""},              // the template's 5 is gone
        {"A11", "", ""},             // so is its 1
        {"B11", "상호", "inlineStr"}, // trimmed text
        {"C3", "42", "inlineStr"},   // digits as text
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.ref);
        EXPECT_EQ(saved.value(kSheet, QString::fromLatin1(c.ref)), QString::fromUtf8(c.value));
        // A numeric or empty cell is expected without a `t` attribute, which pugixml reads as an
        // empty string; `inlineStr` marks text stored in the cell itself. This tells B3 from C3,
        // whose values are both 42.
        EXPECT_STREQ(saved.cell(kSheet, QString::fromLatin1(c.ref)).attribute("t").value(), c.type);
    }
    expectCleanEnd();
}

} // namespace
