// The dot-matrix contract: the page as items (masks, amounts, slots), the page drawn into a PDF by
// the printer seam and read back word by word, the settings dialog and the contract print's hand-over.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/settings/IniFile.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "printing/ui/DotContractPrint.h"
#include "printing/ui/dlgDotReportPrint.h"
#include "rental/print/ContractPrint.h"
#include "wiring/FeatureScreens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The text printed at (x, y), or "<none>" when nothing is placed there.
QString at(const QList<DotItem>& items, double x, double y) {
    // Compares doubles exactly, which works because the tests pass the very coordinates the page
    // uses, such as 42.5. The first match wins. An item placed with empty text gives "", so a
    // blank field and a field that was never placed stay distinguishable.
    for (const DotItem& i : items)
        if (i.x == x && i.y == y)
            return i.text;
    return QStringLiteral("<none>");
}

// Column values as text, chosen so the amounts divide evenly: 110000 is 100,000 plus 10,000 VAT,
// and 10 percent of 55000 is 5,500.
QHash<QString, QString> baseRental() {
    return {{"OrderNo", "S2024050100001"}, {"CustCd", "123"}, {"CarSubIDNm", "쏘나타"}, {"FuelTypeNm", "LPG"},
            {"CarNo", "12가3456"}, {"OrderMoney", "110000"}, {"OrderDeMoney", "55000"}, {"OrderRate", "10"},
            {"AgentNm", "본사"}, {"AgentTelNo", "02-555-1234"}};
}

// Builds the page from plain values without database or printer, one table row per rule. Each row
// states only the positions it cares about; the rest of the page goes unchecked.
TEST(DotContractPage, MasksAmountsSlotsAndFixedTexts) {
    const DotParty renter{"홍길동", "800101-1234567", "010-1234-5678", "서울 강남구", "11-22-333333-44", "2030-12-31"};
    const struct {
        const char* name;
        QHash<QString, QString> change;
        DotParty renter, driver;
        QList<std::tuple<double, double, QString>> want;
    } cases[] = {
        {"resident number of 14",
         {}, renter, {},
         {{5, 42.5, "800101-1******"}, {80, 48, "010-****"}, {5, 48, "서울 강남구******"}, {5, 58, "11-22-*********"},
          {80, 38, "0000000123"}, {80, 42.5, "KOREA"}, {5, 30, "쏘나타(LPG)"}, {10, 202, "본사☎ : 02-555-1234"}}},
        // The resident number as the lists show it; a business number of ten digits whole.
        {"resident number without its dash", {}, {"갑", " 8001011234567 ", "", "", "", ""}, {}, {{5, 42.5, "800101-1******"}}},
        {"business number, mobile of 11 digits",
         {}, {"갑", "1234567890", "01012345678", "", "", ""}, {},
         {{5, 42.5, "1234567890"}, {80, 48, "01****"}, {5, 48, ""}}},
        {"number of 9", {}, {"갑", "123456789", "123456789", "", "", ""}, {}, {{5, 42.5, "123456789"}, {80, 48, ""}}},
        // The renter's block and the driver's mask the licence alike, a short number whole.
        {"licence masked in both blocks",
         {}, renter, {"을", "", "", "", "11-22-333333-44", "2029-01-01"},
         {{5, 81, "11-22-*********"}, {5, 58, "11-22-*********"}, {80, 70, ""}}},
        {"licence of 9 left out", {}, {"갑", "", "", "", "123456789", ""}, {"을", "", "", "", "123456789", ""},
         {{5, 58, ""}, {5, 81, ""}}},
        {"money and VAT split",
         {}, renter, {},
         {{260, 92, "110,000"}, {260, 135, "110,000"}, {260, 172, "110,000"}, {260, 141, "10,000"}, {260, 147, "100,000"},
          {260, 79, "55,000"}, {237, 86, "10"}, {260, 86, "5,500"}}},
        {"no money", {{"OrderMoney", "0"}}, renter, {},
         {{260, 92, ""}, {260, 135, "<none>"}, {260, 141, "<none>"}, {260, 147, "<none>"}, {260, 172, ""}}},
        {"rate amount 4999.95", {{"OrderDeMoney", "99999"}, {"OrderRate", "5"}}, renter, {}, {{260, 86, "5,000"}}},
        {"rate amount 4949", {{"OrderDeMoney", "49490"}, {"OrderRate", "10"}}, renter, {}, {{260, 86, "4,900"}}},
        {"no rate", {{"OrderRate", ""}}, renter, {}, {{260, 86, "<none>"}}},
        {"slot 0 as 2", {{"OrderAddChk0", "2"}, {"OrderAddAmt0", "12000"}}, renter, {},
         {{260, 110, "12,000"}, {260, 104, "<none>"}}},
        {"slot 0 as 1 and slot 7", {{"OrderAddChk0", "1"}, {"OrderAddAmt0", "12000"}, {"OrderAddChk7", "1"},
                                    {"OrderAddAmt7", "777"}}, renter, {},
         {{260, 104, "12,000"}, {260, 110, "<none>"}}},
        {"no car", {{"CarSubIDNm", ""}, {"FuelTypeNm", ""}, {"CarNo", ""}, {"AgentNm", ""}, {"AgentTelNo", ""}},
         renter, {}, {{5, 30, "()"}, {80, 30, ""}, {10, 202, "☎ : "}, {10, 205, " "}}},
        {"renter key 0", {{"CustCd", "0"}}, {}, {}, {{80, 38, "0000000000"}, {5, 38, ""}}},
        // Let out before its planned start: the moment it went out; later: the plan.
        {"early dispatch", {{"S_Dt", "2024-05-01"}, {"S_Time", "09"}, {"S_Min", "30"}, {"InDt", "2024-04-30 20:05"}},
         renter, {}, {{150, 38, "2024-04-30 20 05 "}}},
        {"late dispatch", {{"S_Dt", "2024-05-01"}, {"S_Time", "09"}, {"S_Min", "30"}, {"InDt", "2024-05-01 10:15"}},
         renter, {}, {{150, 38, "2024-05-01 09 30 "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so one row's changes can't leak into the next.
        QHash<QString, QString> rental = baseRental();
        for (auto it = c.change.begin(); it != c.change.end(); ++it)
            rental[it.key()] = it.value();
        QList<DotItem> items;
        QString bad;
        // The third argument says whether there is a renter at all. Only the row with key "0"
        // passes false; its page still prints the code as ten zeros but leaves the name empty.
        ASSERT_TRUE(BuildDotContractPage(rental, c.renter, rental["CustCd"] != u"0", c.driver, {}, &items, &bad));
        for (const auto& [x, y, text] : c.want)
            EXPECT_EQ(at(items, x, y), text) << x << "," << y;
        // 777 is the amount given to slot 7 in one row. That slot has no position to look up, so
        // the whole page is searched for it.
        for (const DotItem& i : items)
            EXPECT_NE(i.text, QStringLiteral("777"));
    }
    // An amount that is no number gives no page at all.
    QHash<QString, QString> rental = baseRental();
    // The offending text must come back through the last argument, and the item list must stay
    // empty, so a caller can't draw half a page.
    rental["OrderMoney"] = QStringLiteral("abc");
    QList<DotItem> items;
    QString bad;
    EXPECT_FALSE(BuildDotContractPage(rental, {}, true, {}, {}, &items, &bad));
    EXPECT_TRUE(items.isEmpty());
    EXPECT_EQ(bad, QStringLiteral("abc"));
}

// A word of the printed PDF and its box in points.
struct Word {
    QString text;
    // The left and upper edge of the box. y is measured from the top of the page, so a larger y
    // lies further down.
    double x = 0, y = 0;
};

// Runs pdftotext and parses its markup. If the tool can't start or prints nothing, the list is
// empty and the lookups that follow fail. Words are cut at spaces, so only a text without spaces
// can be found whole.
QList<Word> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Word> words;
    // Captures the left edge, the upper edge and the text; the right and lower edges are matched
    // but dropped. The text is taken as it stands in the markup, with no entities decoded.
    static const QRegularExpression re(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append(Word{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// Returns the table pdffonts prints, unparsed. It is empty when the tool fails, which the test's
// search for a face name then reports.
QString pdfFonts(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints real contracts from the test database into numbered PDF files in a temporary folder, by
// replacing the source the print code asks for its printer.
class DotPrintTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        env = std::make_unique<PrintTestEnv>();
        // The source captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        old = SetDotPrinterSource([this]() -> std::unique_ptr<QPrinter> {
            if (noPrinter)
                return nullptr;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            // The counter rises before the name is built, so the first file is page1.pdf and
            // lastPdf() finds the newest. It counts printers handed out, not files written.
            p->setOutputFileName(dir.filePath(QStringLiteral("page%1.pdf").arg(++pages)));
            return p;
        });
        renter = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, HPhoneNo, Address1, LicenNo) VALUES "
                                           "('홍길동', '800101-1234567', '010-1234-5678', '서울', '11-22-333333-44') "
                                           "RETURNING CustCd"))
                     .toInt();
    }
    void TearDown() override {
        SetDotPrinterSource(old);
        env.reset();
        // The install settings are global to the test program; left on, the switch would send a
        // later test's contract print to the dialog.
        gInstall.useDotContract = false;
        DbTest::TearDown();
    }
    // The renter is also stored as the driver, which is what fills both blocks of the page with
    // the same licence. The extra text is pasted into the UPDATE as its SET list; only the key is
    // bound.
    int rental(const QString& extra = {}) {
        const int id = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, CustCd, DriCustCd, OrderMoney) VALUES "
                                                 "('S2024050100001', ?, ?, 110000) RETURNING OrderID"),
                                  {renter, renter})
                           .toInt();
        if (!extra.isEmpty())
            shopSql(QStringLiteral("UPDATE RentOrder SET ") + extra + QStringLiteral(" WHERE OrderID = ?"), {id});
        return id;
    }
    void settings(const QMap<QString, QString>& kv) {
        // Starting from no file means a key missing from the map is really absent, not left over
        // from an earlier call.
        QFile::remove(DotSettingsFile());
        for (auto it = kv.begin(); it != kv.end(); ++it)
            SetIniValue(QStringLiteral("CON"), it.key(), it.value(), DotSettingsFile());
    }
    QString lastPdf() const { return dir.filePath(QStringLiteral("page%1.pdf").arg(pages)); }
    // Finds the first word equal to the text. A missing word is recorded as a failure, but the
    // test runs on with an empty word at 0,0, so position errors may follow it.
    static Word find(const QList<Word>& words, const QString& text) {
        for (const Word& w : words)
            if (w.text == text)
                return w;
        ADD_FAILURE() << "no word " << text.toStdString();
        return {};
    }
    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    QTemporaryDir dir;
    DotPrinterSource old;
    bool noPrinter = false;
    int pages = 0;
    int renter = 0;
};

TEST_F(DotPrintTest, TheOffsetsMoveEveryWordAndKoreanPrintsAsText) {
    const int id = rental();
    settings({{"LEFT", "0"}, {"TOP", "0"}});
    ASSERT_TRUE(PrintContractDot(QString::number(id)));
    const QList<Word> plain = pdfWords(lastPdf());
    // Offsets are subtracted: LEFT 5 moves the words 5 units to the left, and TOP -3 moves them 3
    // units down. The two differences below are therefore taken in opposite order.
    settings({{"LEFT", "5"}, {"TOP", "-3"}});
    ASSERT_TRUE(PrintContractDot(QString::number(id)));
    const QList<Word> moved = pdfWords(lastPdf());
    EXPECT_FALSE(gBusy);
    EXPECT_FALSE(gConn.isOpen());

    // The grid over the printable area of an A4 page laid landscape.
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    probe.setPageSize(QPageSize(QPageSize::A4));
    probe.setPageOrientation(QPageLayout::Landscape);
    // Taken in points, the unit of the word boxes, so the two can be compared directly.
    const QRectF area = probe.pageLayout().paintRect(QPageLayout::Point);
    // The page is drawn on a grid of 297 by 210 units stretched over the printable area, so one
    // unit is that area's width or height divided by the grid's, not exactly a millimetre of
    // paper.
    const double sx = area.width() / 297, sy = area.height() / 210;
    for (const QString& text : {QStringLiteral("KOREA"), QStringLiteral("홍길동"), DotRenterCode(QString::number(renter))}) {
        SCOPED_TRACE(text.toStdString());
        const Word a = find(plain, text), b = find(moved, text);
        EXPECT_NEAR(a.x - b.x, 5 * sx, 0.5);
        EXPECT_NEAR(b.y - a.y, 3 * sy, 0.5);
    }
    const Word korea = find(plain, QStringLiteral("KOREA"));
    EXPECT_NEAR(korea.x, area.left() + 80 * sx, 1.0);
    EXPECT_EQ(find(plain, QStringLiteral("800101-1******")).text, QStringLiteral("800101-1******"));
    EXPECT_EQ(msgs.count(), 0);
}

// The renter who drives himself ("상동"): both blocks of the printed page carry the licence masked,
// never the whole number. ORVESSA_DOCS_OUT=<folder> keeps the page there for looking at it.
TEST_F(DotPrintTest, ThePrintedPageMasksTheLicenceInBothBlocks) {
    const int id = rental();
    settings({{"LEFT", "0"}, {"TOP", "0"}});
    ASSERT_TRUE(PrintContractDot(QString::number(id)));
    int masked = 0;
    for (const Word& w : pdfWords(lastPdf())) {
        // 333333 is the middle group of the stored licence number, so finding it in any word means
        // the mask failed there.
        EXPECT_FALSE(w.text.contains(QStringLiteral("333333"))) << w.text.toStdString();
        masked += w.text == u"11-22-*********" ? 1 : 0;
    }
    EXPECT_EQ(masked, 2);
    if (const QString keep = qEnvironmentVariable("ORVESSA_DOCS_OUT"); !keep.isEmpty()) {
        // QFile::copy does not overwrite, so the page of an earlier run has to go first.
        QFile::remove(keep + QStringLiteral("/DotContract.pdf"));
        QFile::copy(lastPdf(), keep + QStringLiteral("/DotContract.pdf"));
    }
}

TEST_F(DotPrintTest, TheFontComesFromTheStoredPosition) {
    const int id = rental();
    const struct {
        const char* font;
        const char* face;
    } cases[] = {{"1", "NotoSansMonoCJK"}, {"10", "NotoSansCJK"}, {"", "NotoSansMonoCJK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        // Only FONT is written here, so the print must also succeed with no LEFT or TOP stored.
        settings({{"FONT", QString::fromLatin1(c.font)}});
        ASSERT_TRUE(PrintContractDot(QString::number(id)));
        // Spaces and dashes are removed so that one spelling matches however the font's name is
        // written in the table.
        const QString fonts = pdfFonts(lastPdf()).remove(u' ').remove(u'-');
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(c.face), Qt::CaseInsensitive)) << fonts.toStdString();
        // Finding the proportional face isn't enough, since a fixed-width face could be embedded
        // beside it.
        if (QByteArray(c.face) == "NotoSansCJK") {
            EXPECT_FALSE(fonts.contains(QStringLiteral("Mono"), Qt::CaseInsensitive));
        }
    }
}

TEST_F(DotPrintTest, NoPrinterBusyBadValuesAndMissingRentals) {
    const int id = rental();
    noPrinter = true;
    EXPECT_FALSE(PrintContractDot(QString::number(id)));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("설치된 프린터가 없습니다. 프린터를 확인하여 주십시오"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("프린터설정"));
    EXPECT_FALSE(gBusy);
    noPrinter = false;

    // A busy program, a blank key and an unknown key are all refused silently: the message count
    // stays at 1 and no printer is even asked for.
    gBusy = true;
    EXPECT_FALSE(PrintContractDot(QString::number(id)));
    gBusy = false;
    EXPECT_FALSE(PrintContractDot(QStringLiteral("  ")));
    EXPECT_FALSE(PrintContractDot(QStringLiteral("987654")));
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(pages, 0);

    // A bad offset: reported, nothing handed to the printer.
    for (const char* left : {"-", "1.2.3", "ab"}) {
        SCOPED_TRACE(left);
        settings({{"LEFT", QString::fromLatin1(left)}, {"TOP", "0"}});
        const int before = pages;
        EXPECT_FALSE(PrintContractDot(QString::number(id)));
        EXPECT_FALSE(gBusy);
        // The print may already have obtained a printer when it meets the bad offset, so a raised
        // counter is allowed as long as no file came of it.
        EXPECT_FALSE(pages > before && QFile::exists(lastPdf()));
    }
    // One message from the missing printer plus one for each of the three bad offsets.
    EXPECT_EQ(msgs.count(), 4);
}

// Drives the settings dialog without a database. The function that prints a copy is replaced by
// one that notes the contract key and reports success.
class DotDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        old = dlgDotReportPrint::SetCopyPrinter([this](const QString& id) {
            printed << id;
            return true;
        });
    }
    void TearDown() override { dlgDotReportPrint::SetCopyPrinter(old); }
    PrintTestEnv env;
    MessageCapture msgs;
    dlgDotReportPrint::CopyPrinter old;
    QStringList printed;
};

TEST_F(DotDialogTest, FirstOpeningDefaultsAndTheEmptyOffsetMessage) {
    dlgDotReportPrint dlg;
    dlg.setPOrderID(QStringLiteral("42"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("인쇄설정"));
    EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("CbFont"))->currentText(), QStringLiteral("굴림"));
    EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("CbSize"))->currentText(), QStringLiteral("9"));
    EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("CbPrintCnt"))->currentText(), QStringLiteral("2"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("txtMargin_%1").arg(i))->text(), QString());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(dlg.findChild<QCheckBox*>(QStringLiteral("ChkPrint_%1").arg(i))->isChecked());
    dlg.print();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("여백에 공란이 있습니다. 여백을 전부 채워주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("여백설정"));
    EXPECT_TRUE(printed.isEmpty());
    // The refusal comes before anything is saved, so pressing print with empty offsets must not
    // create the settings file.
    EXPECT_FALSE(QFile::exists(DotSettingsFile()));
}

TEST_F(DotDialogTest, StoredSettingsOpenAndPrintWritesThemAndPrintsEachCopy) {
    SetIniValue(QStringLiteral("CON"), QStringLiteral("FONT"), QStringLiteral("1"), DotSettingsFile());
    SetIniValue(QStringLiteral("CON"), QStringLiteral("SIZE"), QStringLiteral("12"), DotSettingsFile());
    dlgDotReportPrint dlg;
    dlg.setPOrderID(QStringLiteral("42"));
    EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("CbFont"))->currentText(), QStringLiteral("굴림체"));
    EXPECT_EQ(dlg.findChild<QComboBox*>(QStringLiteral("CbSize"))->currentText(), QStringLiteral("12"));
    dlg.findChild<QLineEdit*>(QStringLiteral("txtMargin_0"))->setText(QStringLiteral("3"));
    dlg.findChild<QLineEdit*>(QStringLiteral("txtMargin_1"))->setText(QStringLiteral("-2"));
    // Index 2 is the third entry and stands for three copies, hence the three keys expected below.
    dlg.findChild<QComboBox*>(QStringLiteral("CbPrintCnt"))->setCurrentIndex(2);
    dlg.findChild<QCheckBox*>(QStringLiteral("ChkPrint_0"))->setChecked(true);
    dlg.print();
    EXPECT_EQ(printed, (QStringList{"42", "42", "42"}));
    auto ini = [](const char* k) { return GetIniValue(QStringLiteral("CON"), QString::fromLatin1(k), DotSettingsFile()); };
    EXPECT_EQ(ini("LEFT"), QStringLiteral("3"));
    EXPECT_EQ(ini("TOP"), QStringLiteral("-2"));
    // The font is stored as its position in the list, not its name: 1 is the entry shown as 굴림체
    // above.
    EXPECT_EQ(ini("FONT"), QStringLiteral("1"));
    EXPECT_EQ(ini("SIZE"), QStringLiteral("12"));
    EXPECT_EQ(ini("B_FONT"), QStringLiteral("1"));
    EXPECT_EQ(ini("U_FONT"), QStringLiteral("0"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DotDialogTest, OffsetBoxesTakeFiveNumberCharactersAndStep) {
    dlgDotReportPrint dlg;
    auto* left = dlg.findChild<QLineEdit*>(QStringLiteral("txtMargin_0"));
    // The letters are dropped, and the 9 would be a sixth character, so "-1.53" remains. The 7
    // typed next is refused for the same reason.
    TypeText(left, QStringLiteral("-1.5a3x9"));
    EXPECT_EQ(left->text(), QStringLiteral("-1.53"));
    TypeText(left, QStringLiteral("7"));
    EXPECT_EQ(left->text(), QStringLiteral("-1.53"));
    // Up beside an empty box changes nothing; beside a number it adds one.
    dlg.findChild<QToolButton*>(QStringLiteral("UpDown1_1_up"))->click();
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("txtMargin_1"))->text(), QString());
    left->setText(QStringLiteral("2.5"));
    dlg.findChild<QToolButton*>(QStringLiteral("UpDown1_0_up"))->click();
    EXPECT_EQ(left->text(), QStringLiteral("3.5"));
    EXPECT_EQ(SteppedMargin(QStringLiteral("0"), -1), QStringLiteral("-1"));
    // Text that can't be read as a number comes back unchanged rather than being reset to zero.
    EXPECT_EQ(SteppedMargin(QStringLiteral("1.2.3"), 1), QStringLiteral("1.2.3"));
    EXPECT_EQ(SteppedMargin(QStringLiteral("-"), 1), QStringLiteral("-"));
}

TEST_F(DotPrintTest, WithUseDotContractTheContractPrintOpensTheDialog) {
    // Without this registration the contract print would have no dialog to open.
    RegisterFeatureScreens(); // the program's wiring of the dot-matrix dialog
    const int id = rental();
    QString shownFor;
    const DialogRunner prev = SetDialogRunner([&shownFor](QDialog& d) {
        if (auto* dot = dynamic_cast<dlgDotReportPrint*>(&d))
            shownFor = dot->pOrderID();
        // "?" means some dialog ran but was not this one or carried no key; an empty text means
        // none ran.
        shownFor = shownFor.isEmpty() ? QStringLiteral("?") : shownFor;
        return int(QDialog::Rejected);
    });
    gInstall.useDotContract = true;
    PrintContract(QString::number(id));
    EXPECT_EQ(shownFor, QString::number(id));
    EXPECT_TRUE(env->opened().isEmpty());
    // The runner holds a reference to a local variable, so it must be replaced before the test
    // returns.
    SetDialogRunner(prev);
}

} // namespace
