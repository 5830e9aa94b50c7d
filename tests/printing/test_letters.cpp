// The letter to the authority on a traffic fine in each of its layouts, the accident report in
// both, and the demand letter, on the program's own templates; the frame every one of them shares
// (missing template, no row, renamed sheet, unwritable Temp, one opening per copy).
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "WorkbookFixture.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "fleet/incidents/AccidentReport.h"
#include "fleet/incidents/RuleOpeners.h"
#include "printing/AccidentReportPrint.h"
#include "printing/DemandLetter.h"
#include "printing/FineLetter.h"
#include "printing/LetterTexts.h"
#include "wiring/FeatureScreens.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

namespace {

// Paths of parts inside the xlsx package, which is a zip. Cell checks read the first worksheet
// part. Seal checks read the first drawing part, and a copy whose names() lacks that part carries
// no picture.
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kDrawing = QStringLiteral("xl/drawings/drawing1.xml");
// The folder with the program's own templates. ORV_BINARY_DIR has to be a string literal, since
// the compiler joins it with the text that follows. Tests that need a missing or altered template
// copy from here into a temporary folder, so the templates themselves stay as they are.
const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");
// The whole text of the missing-template box, compared exactly. The fine letter, the accident
// report and the demand letter are all held to this one text.
const QString kMissing = QStringLiteral("양식없음!!! : 출력하실 내용에 대한 양식이 없습니다. 확인하여 주십시오.!!!");

// Checks the text helpers by themselves, with no database, template or print environment. The
// printing tests below expect the same texts inside cells, so a change of wording has to be made
// in both places.
TEST(LetterTexts, DatesTimesAndFixedLines) {
    // The time brings its own leading blank and the date has none, so "23:59" without a day gives
    // " 23시 59분". Readable values are padded: "9:5" becomes "09시 05분". Values that are no real
    // date or time pass through as stored, such as "2024-02-30" and "24:00", and one half may be
    // passed through while the other is formatted. Blanks around a date are dropped.
    const struct {
        const char* day;
        const char* time;
        const char* shown;
    } moments[] = {
        {"2024-03-05", "09:30", "2024년 03월 05일 09시 30분"},
        {"2024-03-05", "09시:30분", "2024년 03월 05일 09시 30분"},
        {"2024-03-05", "9:5", "2024년 03월 05일 09시 05분"},
        {"2024-03-05", "", "2024년 03월 05일"},
        {"", "", ""},
        {"", "23:59", " 23시 59분"},
        {"2024-02-30", "", "2024-02-30"},
        {"20240305", "24:00", "20240305 24:00"},
        {" 2024-12-31 ", "오전", "2024년 12월 31일 오전"},
    };
    for (const auto& m : moments)
        EXPECT_EQ(LetterDate(QString::fromUtf8(m.day)) + LetterTime(QString::fromUtf8(m.time)), QString::fromUtf8(m.shown))
            << m.day << " " << m.time;
    // The long form for a letter's own date has two blanks between its parts, where LetterDate
    // puts one.
    EXPECT_EQ(LetterDayLong(QDate(2024, 3, 5)), QStringLiteral("2024년  03월  05일"));
    // An empty kind leaves the empty pair of parentheses in the sentence. The fourteen leading
    // blanks are part of the text and indent it in its cell.
    EXPECT_EQ(FineViolationSentence(QString()),
              QString(14, u' ') + QStringLiteral("2. 당사차량을 임차하여 운행하던 중 발생한 법규위반()에 대하여 다음과 같이"));
    // A rate that was not entered leaves a bare "%" and keeps its label. The comma and two blanks
    // at the end belong to the expected text.
    EXPECT_EQ(AccidentRatesLine(QString(), QStringLiteral("70")), QStringLiteral("당사 : %,  상대 : 70%,  "));

    // Fine01, Fine02, Fine03 and Fine05 share the Standard cells and differ in the seal alone.
    // Fine99 stands for a name the table does not know: it falls back to Standard, without a seal.
    const struct {
        const char* name;
        FineLayout layout;
        bool seal;
    } forms[] = {{"Fine01", FineLayout::Standard, false}, {"Fine02", FineLayout::Standard, true},
                 {"Fine03", FineLayout::Standard, true},  {"Fine04", FineLayout::Fine04, false},
                 {"Fine05", FineLayout::Standard, false}, {"Fine06", FineLayout::Fine06, true},
                 {"Fine07", FineLayout::Fine07, true},    {"Fine08", FineLayout::Fine08, true},
                 {"Fine99", FineLayout::Standard, false}};
    // Layout and seal are compared separately, since two names may share a layout and still differ
    // in the seal, as Fine01 and Fine02 do.
    for (const auto& f : forms) {
        const FineForm form = FineFormFor(QString::fromLatin1(f.name));
        EXPECT_EQ(form.layout, f.layout) << f.name;
        EXPECT_EQ(form.seal, f.seal) << f.name;
    }
    // Every sealed layout has its "(인)"; Fine04 signs without one.
    EXPECT_EQ(FineSealCell(FineLayout::Standard), QStringLiteral("M38"));
    EXPECT_EQ(FineSealCell(FineLayout::Fine06), QStringLiteral("F25"));
    EXPECT_EQ(FineSealCell(FineLayout::Fine07), QStringLiteral("D33"));
    EXPECT_EQ(FineSealCell(FineLayout::Fine08), QStringLiteral("M35"));
    // The empty cell name is how a layout says that it has no place for a seal.
    EXPECT_EQ(FineSealCell(FineLayout::Fine04), QString());
    // The template name is a setting that becomes a file name in the Reports folder. The empty
    // name, names with either kind of slash and names with a leading dot are refused, so the name
    // cannot lead out of that folder.
    for (const char* bad : {"", "../Fine03", "/tmp/Fine03", "sub\\Fine03", ".hidden"})
        EXPECT_FALSE(IsPlainTemplateName(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(IsPlainTemplateName(QStringLiteral("Fine03")));
    // The match is exact, case included: "AccB" selects the second layout, while "accb" and the
    // empty name give Acc.xlsx.
    EXPECT_EQ(AccidentTemplateFile(QStringLiteral("AccB")), QStringLiteral("AccB.xlsx"));
    EXPECT_EQ(AccidentTemplateFile(QStringLiteral("accb")), QStringLiteral("Acc.xlsx"));
    EXPECT_EQ(AccidentTemplateFile(QString()), QStringLiteral("Acc.xlsx"));
}

TEST(LetterTexts, TheSenderLinesAndTheContractsPeriod) {
    // Both names are trimmed, then joined by two blanks and "대표". When one is missing its
    // separator goes too, so a company alone ends without trailing blanks and a representative
    // alone starts with "대표".
    const struct {
        const char* company;
        const char* representative;
        const char* line;
    } names[] = {{" 오르베사렌터카 ", " 김대표 ", "오르베사렌터카  대표 김대표"},
                 {"오르베사렌터카", "", "오르베사렌터카"},
                 {"", "김대표", "대표 김대표"},
                 {"", "", ""}};
    for (const auto& n : names)
        EXPECT_EQ(SenderNameLine(QString::fromUtf8(n.company), QString::fromUtf8(n.representative)),
                  QString::fromUtf8(n.line))
            << n.line;
    // The telephone is trimmed and put in parentheses after the address. Without a number the
    // parentheses are left out, and without an address the line starts with them, with no blank in
    // front.
    EXPECT_EQ(SenderAddressLine(QStringLiteral("(07505) 서울 강서구 하늘길 112 3층"), QStringLiteral(" 02-2660-1234 ")),
              QStringLiteral("(07505) 서울 강서구 하늘길 112 3층 (전화 02-2660-1234)"));
    EXPECT_EQ(SenderAddressLine(QStringLiteral("서울 강서구 하늘길 112"), QString()), QStringLiteral("서울 강서구 하늘길 112"));
    EXPECT_EQ(SenderAddressLine(QString(), QStringLiteral("02-2660-1234")), QStringLiteral("(전화 02-2660-1234)"));

    // Date, hour and minute arrive as separate texts. An hour without a minute counts as the full
    // hour, so "09" and "" give "09:00". Without an hour the date stands alone. A missing end
    // leaves the "~" with no blank after it, and when nothing is given the result is empty,
    // without a "~".
    const struct {
        const char* sDt;
        const char* sTime;
        const char* sMin;
        const char* eDt;
        const char* eTime;
        const char* eMin;
        const char* shown;
    } periods[] = {
        {"2026-12-01", "10", "00", "2026-12-05", "18", "30", "2026-12-01 10:00 ~ 2026-12-05 18:30"},
        {"2026-12-01", "", "", "2026-12-05", "", "", "2026-12-01 ~ 2026-12-05"},
        {"2026-12-01", "09", "", "", "", "", "2026-12-01 09:00 ~"},
        {"", "", "", "", "", "", ""},
    };
    for (const auto& p : periods)
        EXPECT_EQ(LetterPeriod(QString::fromUtf8(p.sDt), QString::fromUtf8(p.sTime), QString::fromUtf8(p.sMin),
                               QString::fromUtf8(p.eDt), QString::fromUtf8(p.eTime), QString::fromUtf8(p.eMin)),
                  QString::fromUtf8(p.shown))
            << p.shown;
    // The message starts with the notice's number when there is one. With an empty number it
    // starts with the fixed heading instead, so no gap is left where the number would stand.
    EXPECT_TRUE(FineNoRenterText(QStringLiteral("제2024-0012호")).contains(QStringLiteral("제2024-0012호 위반내역에 임차인이 없습니다")));
    EXPECT_TRUE(FineNoRenterText(QString()).startsWith(QStringLiteral("공문 출력 : 위반내역에 임차인이 없습니다")));
}

// Gives each test a database with one shop row and one kind of violation, a print environment with
// a fixed moment, and captured message boxes. The helpers insert a row and return its key, run one
// print, and hand back the saved copy for cell checks. The prints read global settings, so a test
// sets those first and TearDown puts them back.
class LettersTest : public DbTest {
protected:
    // The base class runs first because the steps after it already write to the shop's database.
    void SetUp() override {
        DbTest::SetUp();
        // The moment given here is the "today" of the prints. The letters expect it as 2024년  03월
        // 05일 and the accident report as 2024-03-05 in R6.
        env = std::make_unique<PrintTestEnv>(
            kReports, QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0), QTimeZone("Asia/Seoul")));
        setShop(true);
        // The key comes from RETURNING and is kept in kind, so notices can refer to this row
        // through RuleBCd. The letters are expected to print its text, 속도위반, and not the key.
        kind = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('05', '속도위반') "
                                         "RETURNING BasicCd"))
                   .toInt();
        // The accident report prints this name in R5.
        gAdminNm = QStringLiteral("김직원");
    }
    // gInstall and gAdminNm are globals that outlive a test, so a value left behind would change
    // the next one. The list covers the settings that the tests in this file write: a test that
    // changes another field has to restore it here as well. The base class goes last, mirroring
    // SetUp.
    void TearDown() override {
        env.reset();
        const InstallSettings d = InstallSettings::defaults();
        gInstall.fineTemplate = d.fineTemplate;
        gInstall.useFineTitle = d.useFineTitle;
        gInstall.fineDocNoPrefix = d.fineDocNoPrefix;
        gInstall.accTemplate = d.accTemplate;
        gInstall.useDemandLetter = d.useDemandLetter;
        gAdminNm.clear();
        DbTest::TearDown();
    }
    // Deletes before it inserts, so repeated calls still leave one row, and false leaves the table
    // empty. The company name is stored with blanks around it, which the letters are expected to
    // trim.
    void setShop(bool present) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        if (present)
            shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, RepreNm, OwnRegNo, Zipcode, Address1, Address2, TelNo, "
                                   "FaxNo) VALUES (' 오르베사렌터카 ', '김대표', '220-81-62517', '07505', "
                                   "'서울 강서구 하늘길 112', '3층', '02-2660-1234', '02-2660-1235')"));
    }
    // Inserts a notice and returns its key. The default address holds "<", ">" and "&", which must
    // come through the sheet's XML unchanged, and the authority's name has blanks around it to be
    // trimmed. Null variants give a notice that lacks its time, kind, renter or resident number.
    int notice(const QVariant& day, const QVariant& time, const QVariant& kindCd,
               const QString& address = QStringLiteral("서울 강남구 <영동대로> 513 & B1"),
               const QVariant& renter = QStringLiteral("류소율"), const QVariant& jumin = QStringLiteral("760802-1816272")) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO CarRule (RuleDt, RuleTime, RuleNo, RuleCorp, RuleArea, RuleBCd, RCarNo, "
                              "RCarNm, RCustNm, RJuminNo, RTelNo, RAddress, RS_Dt, RE_Dt, RegAdminCd, RegDt) VALUES "
                              "(?, ?, '제2024-0012호', ' 서울강서경찰서 ', '공항대로 지하차도', ?, '23하5501', '쏘나타', "
                              "?, ?, '010-5079-9215', ?, '2024-03-01', '2024-03-06', 1, now()) "
                              "RETURNING RuleKey"),
                          {day, time, kindCd, renter, jumin, address})
            .toInt();
    }
    // The cell the layout's drawing anchors its one picture at, as "M38"; empty without one.
    static QString sealAt(SavedWorkbook& b) {
        // Looks at the first one-cell anchor in the drawing. A copy without the drawing part or
        // without such an anchor gives the empty name.
        const pugi::xml_node from = b.xml(kDrawing).child("xdr:oneCellAnchor").child("xdr:from");
        if (!from)
            return {};
        // The drawing counts columns and rows from zero, while cell names count rows from one.
        // Column 12 is 'A' + 12 = 'M' and row 37 becomes 38, which gives "M38". The sum works for
        // the one-letter columns A to Z.
        const int col = from.child("xdr:col").text().as_int();
        return QString(QChar(u'A' + col)) + QString::number(from.child("xdr:row").text().as_int() + 1);
    }
    // Inserts an accident in which the two parties have different values, so a report that swapped
    // their cells would fail. AgentNm holds an old branch name on purpose: the report has to take
    // the name from the Agent table through agentCd. The rates may be null, and the remark has
    // blanks to be trimmed.
    int accident(const QVariant& agentCd, const QVariant& rate1, const QVariant& rate2) {
        return shopScalar(QStringLiteral(
                              "INSERT INTO CarAccident (AccDt, AccTime, AccArea, AgentCd, AgentNm, CarNo, CarNm, CustNm, "
                              "TelNo, Damage1, Damage2, SgRate1, ExemptAmt1, InSuCorp, InSuNo, InSuStaff, InSuStaffTelNo, "
                              "InSuCarCorp, OtherCarNo, OtherCarNm, OtherCustNm, OtherTelNo, OtherDamage1, OtherDamage2, "
                              "SgRate2, OInSuCorp, OInSuNo, OInSuStaff, OInSuStaffTelNo, OInSuCarCorp, Remark) VALUES "
                              "('2024-03-04', '08시:40분', '김포공항 진입로', ?, '옛 지점명', '23하5501', '쏘나타', "
                              "'한지우', '02-2660-7788', '없음', '앞도어 찌그러짐', ?, 300000, '삼성화재', 'S-1', "
                              "'김보상', '1588-5114', '블루핸즈', '38머4521', '투싼', '문태호', '010-5521-8830', "
                              "'경상 1명', '앞범퍼 긁힘', ?, '현대해상', 'H-2', '서대물', '1588-5656', "
                              "'현대블루핸즈', ' 측면 접촉 ') RETURNING CarAcKey"),
                          {agentCd, rate1, rate2})
            .toInt();
    }
    // One print that must open one copy; the copy read back (an empty one after a failure).
    std::unique_ptr<SavedWorkbook> printed(const std::function<void()>& print) {
        // Counts the openings before the print, because one test may print several times and the
        // list keeps growing.
        const qsizetype before = env->opened().size();
        print();
        // The busy flag and the connection are checked before the opening is looked for, so a
        // print that failed to open a copy is still held to releasing both.
        EXPECT_FALSE(gBusy);
        EXPECT_FALSE(gConn.isOpen());
        // Two openings of one copy count as a failure just as none does.
        if (env->opened().size() != before + 1) {
            // ADD_FAILURE is used because a fatal assertion cannot return from a function that has
            // a result. The caller gets an empty workbook rather than a null pointer, since the
            // tests use the result without checking it.
            ADD_FAILURE() << "no copy was opened";
            return std::make_unique<SavedWorkbook>(QString());
        }
        // The workbook is read before the file is removed below. The other order would leave
        // nothing to read.
        auto book = std::make_unique<SavedWorkbook>(env->opened().last().toLocalFile());
        // Copies of one second share their name: keep each apart.
        QFile::remove(env->opened().last().toLocalFile());
        return book;
    }
    // Sets the layout for the whole program, not just for this call. It stays set until the next
    // call changes it or TearDown restores the default.
    std::unique_ptr<SavedWorkbook> fine(int key, const QString& layout = QStringLiteral("Fine03")) {
        gInstall.fineTemplate = layout;
        return printed([key] { PrintFineLetter(QString::number(key)); });
    }
    // Writes a seal picture where the prints look for it, creating the folder first because saving
    // an image does not create one. Tests that do not call this print without a seal, even in a
    // sealed layout.
    void putSeal() {
        QDir().mkpath(QFileInfo(SealImagePath()).absolutePath());
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(SealImagePath(), "JPG"));
    }
    // Compares the listed cells of the first sheet and names the cell on a mismatch. Cells that
    // are not listed are not checked, so a cell that must stay empty has to be listed with "".
    void expectCells(SavedWorkbook& b, const QMap<QString, QString>& cells) {
        for (auto it = cells.begin(); it != cells.end(); ++it)
            EXPECT_EQ(b.value(kSheet, it.key()), it.value()) << it.key().toStdString();
    }
    std::unique_ptr<PrintTestEnv> env;
    // Collects the message boxes of the prints. A count of zero at the end of a test shows that
    // its prints stayed silent.
    MessageCapture msgs;
    int kind = 0;
};

// Covers the Standard layout in full: the texts, the wrapped cell and the exact place and size of
// the seal.
TEST_F(LettersTest, TheStandardLetterNamesTheRenterWithTheSealAtM38) {
    putSeal();
    auto b = fine(notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind));
    ASSERT_TRUE(b->ok());
    // The shop's and the authority's names are stored with blanks around them and expected
    // without. I19 holds the moment and the place in one cell, parted by a line break.
    expectCells(*b, {{"A1", "오르베사렌터카"},
                     {"A3", "(07505) 서울 강서구 하늘길 112 3층  TEL)02-2660-1234  FAX)02-2660-1235"},
                     {"A5", "문서번호 : 제2024-0012호"},
                     {"A6", "수    신 : 서울강서경찰서"},
                     {"A13", QString(14, u' ') + QStringLiteral("2. 당사차량을 임차하여 운행하던 중 발생한 법규위반(속도위반)에 "
                                                                 "대하여 다음과 같이")},
                     {"C19", "23하5501"},
                     {"F19", "류소율"},
                     {"I19", "2024년 03월 05일 09시 30분\n공항대로 지하차도"},
                     {"N19", "속도위반"},
                     {"A35", "2024년  03월  05일"},
                     {"A38", "오르베사렌터카"},
                     {"A39", "대  표      김대표"}});
    // The two-line cell wraps.
    EXPECT_NE(b->cell(kSheet, QStringLiteral("I19")).attribute("s").as_int(), 0);
    // The seal hangs on a one-cell anchor, which has a start cell and a size of its own, so the
    // picture keeps its size whatever the cells measure.
    const pugi::xml_node anchor = b->xml(kDrawing).child("xdr:oneCellAnchor");
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor.child("xdr:from").child("xdr:col").text().as_int(), 12);
    EXPECT_EQ(anchor.child("xdr:from").child("xdr:row").text().as_int(), 37);
    // Drawings measure in EMU, 12700 to a point. The seal starts 2 points, or 25400 EMU, inside
    // the corner of M38 and is 45 points, or 571500 EMU, wide and high.
    EXPECT_EQ(anchor.child("xdr:from").child("xdr:colOff").text().as_llong(), 2LL * 12700);
    EXPECT_EQ(anchor.child("xdr:from").child("xdr:rowOff").text().as_llong(), 2LL * 12700);
    EXPECT_EQ(anchor.child("xdr:ext").attribute("cx").as_llong(), 45LL * 12700);
    EXPECT_EQ(anchor.child("xdr:ext").attribute("cy").as_llong(), 45LL * 12700);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LettersTest, TimeDateAndKindAsTheyAreStoredInTheMomentCell) {
    // Each case stores a day, time or kind in another shape and gives the moment cell expected
    // from it. With neither day nor time the cell still starts with the line break, so the place
    // stays on the second line. Without a kind the sentence in A13 shows "()" and N19 stays empty.
    const struct {
        QVariant day, time, kind;
        const char* i19;
        const char* a13kind;
    } cases[] = {
        {QStringLiteral("2024-03-05"), QString(), kind, "2024년 03월 05일\n공항대로 지하차도", "(속도위반)"},
        {QStringLiteral(""), QVariant(), kind, "\n공항대로 지하차도", "(속도위반)"},
        {QStringLiteral("2024-03-05"), QStringLiteral("09:30"), QVariant(), "2024년 03월 05일 09시 30분\n공항대로 지하차도",
         "()"},
        {QStringLiteral("2024-02-30"), QStringLiteral("9:5"), kind, "2024-02-30 09시 05분\n공항대로 지하차도", "(속도위반)"},
        {QStringLiteral("20240305"), QStringLiteral("09시:30분"), kind, "20240305 09시 30분\n공항대로 지하차도",
         "(속도위반)"},
    };
    // Fine01 fills the same cells as the other Standard names without a seal, so no picture is
    // needed here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i19);
        auto b = fine(notice(c.day, c.time, c.kind), QStringLiteral("Fine01"));
        EXPECT_EQ(b->value(kSheet, QStringLiteral("I19")), QString::fromUtf8(c.i19));
        EXPECT_TRUE(b->value(kSheet, QStringLiteral("A13")).contains(QStringLiteral("법규위반") + QString::fromUtf8(c.a13kind)));
        EXPECT_EQ(b->value(kSheet, QStringLiteral("N19")), c.kind.isNull() ? QString() : QStringLiteral("속도위반"));
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LettersTest, TheSealOnlyOnFine02AndFine03AndNeverAWordWithoutIt) {
    const int key = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind);
    putSeal();
    // These four names share the Standard cells, so one notice serves them all and the renter is
    // expected in F19 each time. A layout without a seal must have no drawing part at all, not
    // just an empty one.
    for (const char* layout : {"Fine01", "Fine02", "Fine03", "Fine05"}) {
        auto b = fine(key, QString::fromLatin1(layout));
        const bool seal = qstrcmp(layout, "Fine02") == 0 || qstrcmp(layout, "Fine03") == 0;
        EXPECT_EQ(b->names().contains(kDrawing), seal) << layout;
        EXPECT_EQ(b->value(kSheet, QStringLiteral("F19")), QStringLiteral("류소율")) << layout;
    }
    // A missing seal picture is no error: a sealed layout then prints without the drawing and
    // without a message.
    QFile::remove(SealImagePath());
    auto none = fine(key, QStringLiteral("Fine02"));
    EXPECT_FALSE(none->names().contains(kDrawing));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LettersTest, WithoutTheShopRowOnlyTheFixedTextsAndTheTitleChangesA1Alone) {
    const int key = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind);
    // Without the shop's row the labels stay and the values are empty. A3 keeps the two blanks
    // that would follow the address, which is why it starts with them.
    setShop(false);
    auto bare = fine(key);
    expectCells(*bare, {{"A1", ""}, {"A38", ""}, {"A3", "  TEL)  FAX)"}, {"A39", "대  표      "}, {"F19", "류소율"}});
    setShop(true);
    // The title takes the place of the company name in A1, while the name in A38 above the
    // representative stays.
    gInstall.useFineTitle = true;
    auto titled = fine(key);
    expectCells(*titled, {{"A1", "업  무  협  조  전"}, {"A38", "오르베사렌터카"}});
}

TEST_F(LettersTest, TheOtherLayoutsTakeTheirOwnCells) {
    // One notice goes through all the layouts, so the differences below come from the layout and
    // its settings.
    const int key = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind);
    putSeal();
    gInstall.fineDocNoPrefix = QStringLiteral("오르베사 ");
    // Here the document number is split: the prefix from the settings goes to B9 as it is,
    // trailing blank included, and the notice's own number to C9. The address, telephone and fax
    // have cells of their own instead of sharing one line.
    auto f4 = fine(key, QStringLiteral("Fine04"));
    expectCells(*f4, {{"A2", "오르베사렌터카"},
                      {"A5", "(07505) 서울 강서구 하늘길 112 3층"},
                      {"H5", "TEL : 02-2660-1234"},
                      {"H6", "FAX : 02-2660-1235"},
                      {"B9", "오르베사 "},
                      {"C9", "제2024-0012호"},
                      {"I9", "2024-03-05"},
                      {"B10", "서울강서경찰서"},
                      {"A44", "대  표  이  사   김대표"}});
    // The leading blanks in B10 and B14 to B18 are part of the texts and indent them. The kind is
    // written into the sentence in B10, and the rental period is joined by a bare "~", unlike the
    // demand letter's " ~ ".
    auto f6 = fine(key, QStringLiteral("Fine06"));
    expectCells(*f6, {{"C5", "23하5501"},
                      {"E5", "쏘나타"},
                      {"C7", "2024년 03월 05일 09시 30분"},
                      {"B10", "   1. 당사는 자동차 대여업체이므로 관계법령에 의거 속도위반 과태료를"},
                      {"B14", "      ①성     명 : 류소율"},
                      {"B15", "      ②주민번호 : 760802-1******"},
                      {"B16", "      ③주     소 : 서울 강남구 <영동대로> 513 & B1"},
                      {"B17", "      ④전화번호 : 010-5079-9215"},
                      {"B18", "      ⑤임차기간 : 2024-03-01~2024-03-06"},
                      {"A22", "2024년  03월  05일"},
                      {"C23", "오르베사렌터카"},
                      {"C24", "(07505) 서울 강서구 하늘길 112 3층 (전화 02-2660-1234)"},
                      {"C25", "김대표"},
                      {"A26", "서울강서경찰서 귀하"}});
    EXPECT_EQ(sealAt(*f6), QStringLiteral("F25"));
    // The labels stand in the template's own cells, so B and D get plain values. This layout also
    // prints the shop's registration number, in B31.
    auto f7 = fine(key, QStringLiteral("Fine07"));
    expectCells(*f7, {{"B3", "2024년  03월  05일"},
                      {"B4", "서울강서경찰서"},
                      {"B12", "제2024-0012호"},
                      {"B13", "2024년 03월 05일 09시 30분"},
                      {"B14", "23하5501"},
                      {"B16", "속도위반"},
                      {"B19", "류소율"},
                      {"B20", "760802-1******"},
                      {"B21", "010-5079-9215"},
                      {"B22", "서울 강남구 <영동대로> 513 & B1"},
                      {"B30", "오르베사렌터카"},
                      {"B31", "220-81-62517"},
                      {"D31", "02-2660-1234"},
                      {"B32", "(07505) 서울 강서구 하늘길 112 3층"},
                      {"B33", "김대표"}});
    EXPECT_EQ(sealAt(*f7), QStringLiteral("D33"));
    // The address line, the moment with its place and the representative's line have the same
    // wording as in the Standard letter, but sit in other cells.
    auto f8 = fine(key, QStringLiteral("Fine08"));
    expectCells(*f8, {{"A3", "(07505) 서울 강서구 하늘길 112 3층  TEL)02-2660-1234  FAX)02-2660-1235"},
                      {"D19", "23하5501"},
                      {"L21", "760802-1******"},
                      {"D23", "2024년 03월 05일 09시 30분\n공항대로 지하차도"},
                      {"D25", "2024-03-01~2024-03-06"},
                      {"L25", "서울 강남구 <영동대로> 513 & B1"},
                      {"A33", "2024년  03월  05일"},
                      {"A35", "오르베사렌터카"},
                      {"A36", "대  표      김대표"}});
    EXPECT_EQ(sealAt(*f8), QStringLiteral("M35"));
    // The seal picture is in place during this print too, so its absence comes from the layout and
    // not from a missing file.
    EXPECT_EQ(sealAt(*f4), QString()) << "Fine04 signs without a seal";
    // A prefix as long as anyone types goes in whole; none leaves B9 empty.
    gInstall.fineDocNoPrefix = QString(100, u'가');
    EXPECT_EQ(fine(key, QStringLiteral("Fine04"))->value(kSheet, QStringLiteral("B9")), QString(100, u'가'));
    gInstall.fineDocNoPrefix.clear();
    EXPECT_EQ(fine(key, QStringLiteral("Fine04"))->value(kSheet, QStringLiteral("B9")), QString());
    EXPECT_EQ(msgs.count(), 0);
}

// The letter goes to an authority: the renter's number leaves the shop as the lists show it,
// however the notice stores it, and the notice itself keeps it as it was stored.
TEST_F(LettersTest, TheLettersPrintTheResidentNumberMaskedAndTheNoticeKeepsItWhole) {
    // The mask keeps seven digits, the first six and the one after the hyphen, and puts six stars
    // for the rest. "7608021816272" becomes "760802-1******", and a blank in place of the hyphen
    // is turned into one. A number that is already masked stays as it is, and no number gives an
    // empty text.
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {{QStringLiteral("760802-1816272"), "760802-1******"},
                 {QStringLiteral("7608021816272"), "760802-1******"},
                 {QStringLiteral("760802 5816272"), "760802-5******"},
                 {QStringLiteral("760802-1******"), "760802-1******"},
                 {QVariant(), ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const int key = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind, QStringLiteral("서울"),
                               QStringLiteral("류소율"), c.stored);
        const QString shown = QString::fromUtf8(c.shown);
        // Fine06 joins the number to a label in the same cell, while Fine07 and Fine08 give it a
        // cell to itself.
        EXPECT_EQ(fine(key, QStringLiteral("Fine06"))->value(kSheet, QStringLiteral("B15")),
                  QStringLiteral("      ②주민번호 : ") + shown);
        EXPECT_EQ(fine(key, QStringLiteral("Fine07"))->value(kSheet, QStringLiteral("B20")), shown);
        EXPECT_EQ(fine(key, QStringLiteral("Fine08"))->value(kSheet, QStringLiteral("L21")), shown);
        // Read back after the three prints: masking happens on the way to the sheet and must not
        // be written to the notice. A stored NULL reads as an empty text, which matches the case's
        // null variant.
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT RJuminNo FROM CarRule WHERE RuleKey = ?"), {key}).toString(),
                  c.stored.toString());
    }
    EXPECT_EQ(msgs.count(), 0);
}

// The letter exists to name the renter: a notice without one is refused in every layout with a
// word that says so, after the print has let go of the busy flag and the connection.
TEST_F(LettersTest, ANoticeWithoutItsRenterGetsNoLetterButAWordThatTheRenterIsMissing) {
    // NULL, the empty text and blanks alone all count as no renter.
    for (const QVariant& renter : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("   "))}) {
        const int key = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind, QStringLiteral("서울"), renter);
        // One name for each of the five layouts, since the refusal must not depend on which cells
        // would be filled.
        for (const char* layout : {"Fine03", "Fine04", "Fine06", "Fine07", "Fine08"}) {
            SCOPED_TRACE(layout);
            msgs.clear();
            gInstall.fineTemplate = QString::fromLatin1(layout);
            // Calls the print directly because printed() would report the expected lack of a copy
            // as a failure.
            PrintFineLetter(QString::number(key));
            ASSERT_EQ(msgs.count(), 1);
            EXPECT_EQ(msgs.last().text, FineNoRenterText(QStringLiteral("제2024-0012호")));
            EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("임차인이 없습니다")));
            EXPECT_EQ(msgs.last().title, QStringLiteral("공문 출력"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
            EXPECT_FALSE(gBusy);
            EXPECT_FALSE(gConn.isOpen());
        }
    }
    // The refusal comes before anything is written, so Temp holds no unfinished copy either.
    EXPECT_TRUE(env->copies().isEmpty());
    EXPECT_TRUE(env->opened().isEmpty());
    // A renter typed in afterwards lets the letter through.
    const int later = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind, QStringLiteral("서울"), QVariant());
    // The same notice is changed rather than a new one inserted, which shows that the refusal left
    // nothing behind that blocks a later print.
    shopSql(QStringLiteral("UPDATE CarRule SET RCustNm = '류소율' WHERE RuleKey = ?"), {later});
    msgs.clear();
    EXPECT_EQ(fine(later, QStringLiteral("Fine06"))->value(kSheet, QStringLiteral("C6")), QStringLiteral("류소율"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LettersTest, ATemplateNameOutsideTheTableFillsTheStandardLetterOnlyWhenItsFileIsThere) {
    const int key = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind);
    QTemporaryDir reports;
    // From here on the prints look for templates in an empty folder, so a name is found only when
    // the test has put its file there.
    SetReportsFolder(reports.path());
    putSeal();
    // The Standard template under a name that the table does not know. It fills the Standard cells
    // but gets no seal, although the picture exists.
    ASSERT_TRUE(QFile::copy(kReports + QStringLiteral("/Fine03.xlsx"), reports.filePath(QStringLiteral("Fine11.xlsx"))));
    auto b = fine(key, QStringLiteral("Fine11"));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("F19")), QStringLiteral("류소율"));
    EXPECT_FALSE(b->names().contains(kDrawing));
    // A name without a file, a name with a path and the empty name all end in the same
    // missing-template box. None of them falls back to a template that is there, such as
    // Fine11.xlsx.
    for (const char* name : {"Fine12", "../Reports/Fine11", ""}) {
        msgs.clear();
        gInstall.fineTemplate = QString::fromLatin1(name);
        PrintFineLetter(QString::number(key));
        ASSERT_EQ(msgs.count(), 1) << name;
        EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
        EXPECT_EQ(msgs.last().text, kMissing);
    }
    // The one opening is that of Fine11. The three refused names added none.
    EXPECT_EQ(env->opened().size(), 1);
}

TEST_F(LettersTest, TheAccidentReportNamesTheBranchAsItIsNowAndBothRates) {
    // The branch's present name differs from the old one stored with the accident, and F5 must
    // show the present one.
    const int branch =
        shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus) VALUES ('김포공항점', '0') RETURNING AgentCd")).toInt();
    auto b = printed([&] { PrintAccidentReport(QString::number(accident(branch, 30, 70))); });
    // F6 shows the time just as it is stored, "08시:40분", where the fine letter would turn it into
    // "08시 40분". The remark in B28 is trimmed.
    expectCells(*b, {{"F5", "김포공항점"},
                     {"R5", "김직원"},
                     {"F6", "2024-03-04 08시:40분"},
                     {"R6", "2024-03-05"},
                     {"F7", "김포공항 진입로"},
                     {"F10", "23하5501"},
                     {"F12", "한지우"},
                     {"F14", "없음"},
                     {"F15", "앞도어 찌그러짐"},
                     {"P10", "38머4521"},
                     {"P14", "경상 1명"},
                     {"P15", "앞범퍼 긁힘"},
                     {"F27", "당사 : 30%,  상대 : 70%,  "},
                     {"P27", "300000"},
                     {"B28", "측면 접촉"},
                     {"D35", "삼성화재"},
                     {"I35", "김보상"},
                     {"D36", "S-1"},
                     {"I36", "1588-5114"},
                     {"N35", "현대해상"},
                     {"S35", "서대물"},
                     {"N36", "H-2"},
                     {"S36", "1588-5656"}});
    // The deductible is a number that the won format groups.
    EXPECT_STREQ(b->cell(kSheet, QStringLiteral("P27")).attribute("t").value(), "");

    // An accident without a branch belongs to 본사. Rates keep their fraction, as in "12.5%", and
    // whole rates print without one. A null rate leaves a bare "%", which must stay different from
    // a real zero, printed as "0%".
    const struct {
        QVariant agent, rate1, rate2;
        const char* f5;
        const char* f27;
    } cases[] = {{QVariant(), 12.5, 87.5, "본사", "당사 : 12.5%,  상대 : 87.5%,  "},
                 {branch, QVariant(), 70, "김포공항점", "당사 : %,  상대 : 70%,  "},
                 {branch, 100, 0, "김포공항점", "당사 : 100%,  상대 : 0%,  "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f27);
        auto r = printed([&] { PrintAccidentReport(QString::number(accident(c.agent, c.rate1, c.rate2))); });
        EXPECT_EQ(r->value(kSheet, QStringLiteral("F5")), QString::fromUtf8(c.f5));
        EXPECT_EQ(r->value(kSheet, QStringLiteral("F27")), QString::fromUtf8(c.f27));
    }
    // An accident without its time still prints.
    const int noTime = accident(QVariant(), 30, 70);
    // The blank that joins date and time stays when the time is empty, so F6 ends with it.
    shopSql(QStringLiteral("UPDATE CarAccident SET AccTime = '' WHERE CarAcKey = ?"), {noTime});
    EXPECT_EQ(printed([&] { PrintAccidentReport(QString::number(noTime)); })->value(kSheet, QStringLiteral("F6")),
              QStringLiteral("2024-03-04 "));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(LettersTest, TheSecondAccidentLayoutWritesItsOwnCellsAndNeverFallsBack) {
    // Set for the whole test, so the second print below, with its reduced Reports folder, asks for
    // AccB as well.
    gInstall.accTemplate = QStringLiteral("AccB");
    const int key = accident(QVariant(), 30, 70);
    auto b = printed([&] { PrintAccidentReport(QString::number(key)); });
    expectCells(*b, {{"H6", "23하5501"},
                     {"C6", "쏘나타"},
                     {"C7", "한지우"},
                     {"H7", "02-2660-7788"},
                     {"C8", "2024-03-04 08시:40분"},
                     {"C9", "김포공항 진입로"},
                     {"C10", "측면 접촉"},
                     {"I13", "블루핸즈"},
                     {"C16", "투싼"},
                     {"I16", "38머4521"},
                     {"C17", "현대블루핸즈"},
                     {"C18", "문태호"},
                     {"I18", "010-5521-8830"},
                     {"C22", "현대해상"},
                     {"C23", "H-2"}});
    // I13 and C17 hold the cars' garages, and their captions say so; the insurer is C22's.
    EXPECT_EQ(b->value(kSheet, QStringLiteral("A13")), QStringLiteral("당사 차량 정비공업사"));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("A17")), QStringLiteral("정비공업사"));
    EXPECT_EQ(b->value(kSheet, QStringLiteral("A22")), QStringLiteral("보 험 사"));
    // These are cells that the first layout fills. They must be empty here, or the first layout's
    // values would have ended up in the second one's sheet.
    for (const char* staffCell : {"F5", "R5", "R6", "F27", "S35", "I35", "P27"})
        EXPECT_EQ(b->value(kSheet, QString::fromLatin1(staffCell)), QString()) << staffCell;

    QTemporaryDir reports;
    // Acc.xlsx is there and AccB.xlsx is not. The print must report the missing template rather
    // than use the other layout, whose cells lie elsewhere.
    ASSERT_TRUE(QFile::copy(kReports + QStringLiteral("/Acc.xlsx"), reports.filePath(QStringLiteral("Acc.xlsx"))));
    SetReportsFolder(reports.path());
    PrintAccidentReport(QString::number(key));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
    // Still the one copy from the first print.
    EXPECT_EQ(env->opened().size(), 1);
}

// Each party's telephone and mobile share the report's one box: both joined by " / ", either
// alone without a dangling separator, in both layouts.
TEST_F(LettersTest, TheAccidentReportsPrintBothNumbersOfEachParty) {
    // A number made of blanks alone counts as missing, so " " with a mobile number prints the
    // mobile number alone, without the separator.
    const struct {
        QVariant tel, mobile;
        const char* shown;
    } cases[] = {{QStringLiteral("02-3661-9090"), QStringLiteral("010-4417-2093"), "02-3661-9090 / 010-4417-2093"},
                 {QVariant(), QStringLiteral("010-4417-2093"), "010-4417-2093"},
                 {QStringLiteral(" "), QStringLiteral("010-4417-2093"), "010-4417-2093"},
                 {QStringLiteral("02-3661-9090"), QVariant(), "02-3661-9090"},
                 {QVariant(), QVariant(), ""}};
    // The box of the shop's own party and that of the other party in each layout.
    const struct {
        const char* layout;
        const char* own;
        const char* other;
    } layouts[] = {{"Acc", "F13", "P13"}, {"AccB", "H7", "I18"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const int key = accident(QVariant(), 30, 70);
        // Both parties get the same pair of numbers, so one expected text serves both boxes. The
        // row is updated because accident() stores telephones but no mobile numbers.
        shopSql(QStringLiteral("UPDATE CarAccident SET TelNo = ?, HTelNo = ?, OtherTelNo = ?, OtherHTelNo = ? "
                               "WHERE CarAcKey = ?"),
                {c.tel, c.mobile, c.tel, c.mobile, key});
        for (const auto& l : layouts) {
            gInstall.accTemplate = QString::fromLatin1(l.layout);
            auto b = printed([key] { PrintAccidentReport(QString::number(key)); });
            EXPECT_EQ(b->value(kSheet, QString::fromLatin1(l.own)), QString::fromUtf8(c.shown)) << l.layout;
            EXPECT_EQ(b->value(kSheet, QString::fromLatin1(l.other)), QString::fromUtf8(c.shown)) << l.layout;
        }
    }
    EXPECT_EQ(msgs.count(), 0);
}

// Adds contracts, payments and customers to the letters' fixture. What a contract owes follows
// from its total, its payments and its status, so the tests build each debt out of these rows.
class DemandLetterTest : public LettersTest {
protected:
    // Inserts a contract and returns its key. The counter makes the numbers D1, D2 and so on.
    // GoogleTest builds a new fixture object for each test, so they start again at D1. A null
    // custCd gives a contract without a customer, and the name is stored with any blanks it has.
    int contract(const QString& name, const QVariant& custCd, qint64 total, const QString& status = QStringLiteral("3")) {
        return shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, OrderNm, CustCd, OrderToTalAmt, "
                                         "OutDt) VALUES (?, ?, ?, ?, ?, '2024-03-01 10:00') RETURNING OrderID"),
                          {QStringLiteral("D%1").arg(++orders), status, name, custCd, total})
            .toInt();
    }
    // Records one payment. The type goes in as given, because the tests mix types to show that
    // they all lower the debt.
    void pay(int orderId, const QString& payType, qint64 amount) {
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt) VALUES (?, '2024-03-01', ?, ?)"),
                {orderId, payType, amount});
    }
    int customer(const QVariant& zip, const QVariant& a1, const QVariant& a2) {
        return shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, ZipCode, Address1, Address2) VALUES "
                                         "('홍길동', ?, ?, ?) RETURNING CustCd"),
                          {zip, a1, a2})
            .toInt();
    }
    int orders = 0;
    // Expects a copy, so useDemandLetter has to be true by now. While it is off the print does
    // nothing, and printed() would report a missing copy.
    std::unique_ptr<SavedWorkbook> demand(int orderId) {
        return printed([orderId] { PrintDemandLetter(QString::number(orderId)); });
    }
};

TEST_F(DemandLetterTest, TheLetterDemandsWhatIsStillOwedAndNamesTheRenterAsWritten) {
    gInstall.useDemandLetter = true;
    // The three parts are trimmed, the postcode is put in parentheses and all are joined by single
    // blanks. That gives "(06164) 서울 강남구 <영동대로> 513 B1 & 2층", with the special characters
    // unchanged.
    const int cust = customer(QStringLiteral(" 06164 "), QStringLiteral(" 서울 강남구 <영동대로> 513 "), QStringLiteral("B1 & 2층 "));
    // The total is 1500000 and the two payments are 200000 and 66000, so the letter demands
    // 1500000 - 266000 = 1234000. The renter's name keeps its blanks on the letter, unlike the
    // address.
    const int id = contract(QStringLiteral(" 홍길동 "), cust, 1500000);
    pay(id, QStringLiteral("1"), 200000);
    pay(id, QStringLiteral("13"), 66000);
    auto b = demand(id);
    expectCells(*b, {{"E4", " 홍길동 "},
                     {"E14", " 홍길동 "},
                     {"E5", "1234000"},
                     {"E16", "1234000"},
                     {"E6", "2024년 03월 05일"},
                     {"E17", "2024년 03월 05일"},
                     {"E15", "(06164) 서울 강남구 <영동대로> 513 B1 & 2층"}});
    EXPECT_STREQ(b->cell(kSheet, QStringLiteral("E5")).attribute("t").value(), "") << "a number the won format groups";
    EXPECT_EQ(msgs.count(), 0);
}

// A certified letter names its sender and the contract it demands on: the shop with its
// representative over the seal, its address and telephone, the contract's number and period in
// both blocks. Without the shop's row the sender's boxes stay empty and the letter still goes.
TEST_F(DemandLetterTest, TheLetterNamesItsSenderAndTheContractWithItsPeriod) {
    gInstall.useDemandLetter = true;
    putSeal();
    const int id = contract(QStringLiteral("홍길동"), QVariant(), 90000);
    // Hour and minute are columns of their own here, and the letter joins them: "10" and "00"
    // become "10:00".
    shopSql(QStringLiteral("UPDATE RentOrder SET S_Dt = '2024-03-01', S_Time = '10', S_Min = '00', E_Dt = '2024-03-04', "
                           "E_Time = '18', E_Min = '30' WHERE OrderID = ?"),
            {id});
    // The number is read back from the row rather than written out, so the test does not depend on
    // how contract() counts.
    const QString no = shopScalar(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderID = ?"), {id}).toString();
    auto b = demand(id);
    // The contract has no customer, and the letter still prints. The telephone has its own box in
    // E26, so the address in E25 goes without the "(전화 ...)" that Fine06 adds.
    expectCells(*b, {{"E7", no},
                     {"E18", no},
                     {"E8", "2024-03-01 10:00 ~ 2024-03-04 18:30"},
                     {"E19", "2024-03-01 10:00 ~ 2024-03-04 18:30"},
                     {"E24", "오르베사렌터카  대표 김대표"},
                     {"E25", "(07505) 서울 강서구 하늘길 112 3층"},
                     {"E26", "02-2660-1234"},
                     {"E16", "90000"}});
    EXPECT_EQ(sealAt(*b), QStringLiteral("H24"));

    // The sender's boxes must become empty while the contract's number and the renter's name stay,
    // since those do not come from the shop's row.
    setShop(false);
    auto bare = demand(id);
    expectCells(*bare, {{"E24", ""}, {"E25", ""}, {"E26", ""}, {"E7", no}, {"E4", "홍길동"}});
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DemandLetterTest, NoCustomerOrNoAddressLeavesE15AsTheTemplateHasIt) {
    gInstall.useDemandLetter = true;
    // A customer row under the key "0" would show if the print read it.
    shopSql(QStringLiteral("INSERT INTO Customer (CustCd, CustNm, Address1) VALUES (0, '없는고객', '읽으면 안 됨')"));
    // Four ways to end up without an address: the key 0, no key, a key whose row does not exist,
    // and a customer whose address fields are all null.
    const struct {
        const char* name;
        QVariant custCd;
    } cases[] = {{"customer 0", 0}, {"no customer", QVariant()}, {"customer row gone", 987654},
                 {"no address", customer(QVariant(), QVariant(), QVariant())}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = demand(contract(QStringLiteral("김연체"), c.custCd, 90000));
        // E15 stays entirely empty, without parentheses or blanks from the missing parts, while
        // the name and the amount come from the contract and are still printed.
        EXPECT_EQ(b->value(kSheet, QStringLiteral("E15")), QString());
        EXPECT_EQ(b->value(kSheet, QStringLiteral("E4")), QStringLiteral("김연체"));
        EXPECT_EQ(b->value(kSheet, QStringLiteral("E16")), QStringLiteral("90000"));
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DemandLetterTest, NothingAtAllWhileOffAndNoLetterForAContractThatOwesNothing) {
    const int owing = contract(QStringLiteral("김연체"), QVariant(), 90000);
    // The contract owes money, so the silence that follows can come from the switch alone.
    gInstall.useDemandLetter = false;
    PrintDemandLetter(QString::number(owing));
    // The folder does not exist, so a print that looked for its template would show the
    // missing-template box. No message means that the switch is tested first.
    SetReportsFolder(QStringLiteral("/nonexistent")); // not even the template is looked for
    PrintDemandLetter(QString::number(owing));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(env->copies().isEmpty());
    // Back to the real templates. Otherwise the prints below would stop at the missing template
    // and not reach the question of what is owed.
    SetReportsFolder(kReports);

    gInstall.useDemandLetter = true;
    // What is left is 0 for the first contract and -10000 for the second. The last two have
    // nothing paid on 90000, but their statuses "0" and "5" do not count as owing. All four must
    // get the same message.
    const int paid = contract(QStringLiteral("완납"), QVariant(), 90000);
    pay(paid, QStringLiteral("1"), 90000);
    const int overpaid = contract(QStringLiteral("과납"), QVariant(), 90000);
    pay(overpaid, QStringLiteral("1"), 100000);
    const int reservation = contract(QStringLiteral("예약"), QVariant(), 90000, QStringLiteral("0"));
    const int cancelled = contract(QStringLiteral("취소"), QVariant(), 90000, QStringLiteral("5"));
    for (const int id : {paid, overpaid, reservation, cancelled}) {
        // Cleared for each contract so that the count of one belongs to this print alone.
        msgs.clear();
        PrintDemandLetter(QString::number(id));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, NothingOwedText());
        EXPECT_EQ(msgs.last().title, QStringLiteral("최고서 출력"));
        EXPECT_FALSE(gBusy);
    }
    // Covers both halves of the test: neither the switched-off prints nor the refused ones left a
    // file in Temp.
    EXPECT_TRUE(env->copies().isEmpty());
    EXPECT_TRUE(env->opened().isEmpty());
}

TEST_F(DemandLetterTest, TheAmountOwedIsTheUnpaidListsOwn) {
    // Three contracts in different statuses: the first owes 500000 - 150000 = 350000, the second
    // 300000 - 299999 = 1 and the third its full 700000. The debt of 1 shows that even the
    // smallest remainder is listed.
    const int a = contract(QStringLiteral("가"), QVariant(), 500000);
    pay(a, QStringLiteral("0"), 100000);
    pay(a, QStringLiteral("13"), 50000);
    const int b = contract(QStringLiteral("나"), QVariant(), 300000, QStringLiteral("2"));
    pay(b, QStringLiteral("1"), 299999);
    const int c = contract(QStringLiteral("다"), QVariant(), 700000, QStringLiteral("4"));
    // The unpaid list's own query, with NULL for its leading arguments. The letter's amount must
    // agree with it, or the shop would demand a sum that its list does not show.
    QSqlQuery list = shopSql(QStringLiteral(
        "SELECT OrderID, DelayAmt FROM sR_PayDelayAmt_CTE(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 100)"));
    // Collected by contract key, because the order in which the list returns its rows does not
    // matter here.
    QMap<int, qint64> listed;
    while (list.next())
        listed.insert(list.value(0).toInt(), list.value(1).toLongLong());
    for (const int id : {a, b, c}) {
        // Checked first because QMap gives 0 for a key it does not hold, which would look like a
        // contract that owes nothing.
        ASSERT_TRUE(listed.contains(id)) << id;
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT dbo.orv_order_owed(?)"), {id}).toLongLong(), listed.value(id)) << id;
    }
    // Fixes one amount as a plain number. Comparing the list with the function would still pass if
    // both made the same mistake.
    EXPECT_EQ(listed.value(a), 350000);
    // An unknown contract gives NULL, which stays different from a known one that owes 0.
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT dbo.orv_order_owed(987654)")).isNull());
}

// What all three prints share: the template first, a key without a row ends quietly, the sheet
// and Temp boxes, and one opening per copy. Each case in Reports of its own.
TEST_F(DemandLetterTest, EveryPrintSharesTheFrame) {
    // Needed for the demand letter's round in the loop: while this is off, it would show none of
    // the boxes expected there.
    gInstall.useDemandLetter = true;
    const int rule = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind);
    const int acc = accident(QVariant(), 30, 70);
    const int order = contract(QStringLiteral("김연체"), QVariant(), 90000);
    // Each print with its template file and a row that prints without trouble, so whatever goes
    // wrong in the loop comes from the template or Temp. The lambdas give the three functions one
    // shape for the table.
    const struct {
        const char* name;
        QString file;
        std::function<void(const QString&)> print;
        int key;
    } prints[] = {{"fine", QStringLiteral("Fine03.xlsx"), [](const QString& k) { PrintFineLetter(k); }, rule},
                  {"accident", QStringLiteral("Acc.xlsx"), [](const QString& k) { PrintAccidentReport(k); }, acc},
                  {"demand", QStringLiteral("최고서및내용증명.xlsx"), [](const QString& k) { PrintDemandLetter(k); }, order}};
    for (const auto& p : prints) {
        SCOPED_TRACE(p.name);
        // Created anew in each round and deleted at its end, so no template carries over from one
        // print to the next.
        QTemporaryDir reports;
        SetReportsFolder(reports.path());
        const QString path = reports.filePath(p.file);

        msgs.clear();
        // Reset so that a print that left the flag set in an earlier round does not spoil this
        // one.
        gBusy = false;
        // First step: the Reports folder is still empty, and the missing template is reported
        // although the row exists.
        p.print(QString::number(p.key));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, kMissing);
        EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
        EXPECT_FALSE(gBusy);

        // Second step: with the template in place, a key that has no row ends without a message
        // and without a copy.
        ASSERT_TRUE(QFile::copy(kReports + u'/' + p.file, path));
        msgs.clear();
        p.print(QStringLiteral("987654"));
        EXPECT_EQ(msgs.count(), 0);
        EXPECT_FALSE(gBusy);
        EXPECT_TRUE(env->copies().isEmpty());

        QFile::remove(path);
        // Third step: a workbook under the template's name whose only wrong point is a sheet
        // called Sheet1. The message has to name the sheet it expects. The old file goes first, to
        // make room for this one.
        ASSERT_TRUE(WriteZip(path, FixtureParts(QStringLiteral("Sheet1"))));
        p.print(QString::number(p.key));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
        EXPECT_EQ(msgs.last().text, QStringLiteral("출력양식 Sheet명 변경불가 : 출력하실 양식의 시트명은 'Quillon'입니다. "
                                                   "시트명을 다시 변경하여 주십시오!"));
        EXPECT_TRUE(env->copies().isEmpty());

        // Fourth step: the real template returns. The removal is needed because QFile::copy does
        // not overwrite an existing file.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(kReports + u'/' + p.file, path));
        // The Temp folder is replaced by a plain file of the same name, so no copy can be created
        // in it. This works whatever rights the test runs with, which a write-protected folder
        // would not.
        QDir(env->temp()).removeRecursively();
        WriteFileBytes(env->temp(), "in the way");
        msgs.clear();
        p.print(QString::number(p.key));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().title, QStringLiteral("출력양식 열려져 있는 파일상태!!!"));
        EXPECT_FALSE(gBusy);
        // Temp becomes a folder again. Without this the last step would fail for the same reason
        // as the one before.
        QFile::remove(env->temp());
        QDir().mkpath(env->temp());

        msgs.clear();
        // Last step: the same print succeeds once the obstacles are gone, which shows that the
        // failures before it left nothing behind. One copy is written and opened once.
        const qsizetype before = env->opened().size();
        p.print(QString::number(p.key));
        EXPECT_EQ(msgs.count(), 0);
        ASSERT_EQ(env->opened().size(), before + 1);
        EXPECT_EQ(env->copies().size(), 1);
        // The next round expects an empty Temp after its second step, so this copy must not
        // remain.
        QFile::remove(env->opened().last().toLocalFile());
    }
    // One opening for each of the three prints. None of the failing steps opened anything.
    EXPECT_TRUE(env->opened().size() == 3);
}

// The screens reach the prints through the openers that the program installs.
TEST_F(LettersTest, TheScreensOpenersPrint) {
    // Installs the openers that the call below goes through. The other tests call the print
    // functions directly and do not need this.
    RegisterFeatureScreens();
    const int rule = notice(QStringLiteral("2024-03-05"), QStringLiteral("09:30"), kind);
    // No layout is set here, so the default template applies, and the renter in F19 shows that it
    // uses the Standard cells.
    auto letter = printed([&] { RunRuleFineLetterPrint(QString::number(rule), nullptr); });
    EXPECT_EQ(letter->value(kSheet, QStringLiteral("F19")), QStringLiteral("류소율"));
    const int acc = accident(QVariant(), 30, 70);
    // The null widget is given its type, so the call plainly asks for the form that takes a
    // widget, where the other tests pass the key alone. The accident has no branch, which is why
    // F5 reads 본사.
    auto report = printed([&] { PrintAccidentReport(QString::number(acc), static_cast<QWidget*>(nullptr)); });
    EXPECT_EQ(report->value(kSheet, QStringLiteral("F5")), QStringLiteral("본사"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
