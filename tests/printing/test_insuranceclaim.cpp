// The insurance claim printed on the program's own templates: the standard and the short layout,
// the finishes of the amount lines, the seal, the claim date stamped before the read, what a
// missing template, a missing contract or a renamed sheet do, the numbered layout InsuB with its
// monthly claim numbers drawn by workstations at once, and the layouts of single installations:
// Insu4's data row, InsuA's tariff line and InsuC's two model tariffs.
#include "ClaimEquation.h"
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "Stations.h"
#include "TestDatabase.h"
#include "WorkbookFixture.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "printing/InsuranceClaim.h"
#include "printing/XlsxTemplate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");
const QString kDrawing = QStringLiteral("xl/drawings/drawing1.xml");
const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");
// What a marked template cell holds until a print writes it.
const QString kMark = QStringLiteral("틀");

const struct {
    const char* file;
    QStringList marked;
    const char* sheet = "Quillon";
} kTemplates[] = {
    {"Insu1.xlsx", {"H12", "B19", "N22", "AA22", "D28", "O28", "D30", "K30", "D32", "D34", "K34"}},
    {"Insu2.xlsx", {}},
    {"Insu3.xlsx", {"F5", "U5", "T32", "F18"}},
    {"Insu6.xlsx", {}},
    {"Insu7.xlsx", {"N22", "F16"}},
    {"Insu11.xlsx", {}},
    {"InsuB.xlsx", {"Q43", "W43", "W31", "X31", "Z31", "AA31", "AB31", "AC31", "R33", "X33", "R32"}},
    {"Insu4.xlsx", {"N54", "P54", "Q54", "O54", "D54", "S54"}, "렌트입력"},
    {"InsuA.xlsx", {"C22", "S22", "U22", "W22", "Y22", "AA22", "AC22"}},
    {"InsuC.xlsx", {"D14", "N14", "Z13", "I14", "W9", "N11", "W10", "C19", "S19", "W19", "Y19", "AC19", "C22",
                    "S22", "Y22", "Q13", "U13"}},
};

QDateTime seoul(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 0), QTimeZone("Asia/Seoul")); }

class InsuranceClaimTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        env = std::make_unique<PrintTestEnv>(QString(), seoul(2024, 5, 1));
        for (const auto& t : kTemplates) {
            XlsxTemplate book;
            ASSERT_EQ(book.open(kReports + u'/' + QString::fromLatin1(t.file)), XlsxStatus::Ok) << t.file;
            ASSERT_EQ(book.selectSheet(QString::fromUtf8(t.sheet)), XlsxStatus::Ok);
            for (const QString& ref : t.marked)
                book.setText(ref, kMark);
            ASSERT_EQ(book.saveAs(env->reports() + u'/' + QString::fromLatin1(t.file)), XlsxStatus::Ok);
        }
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral(
            "INSERT INTO Setup (CompanyNm, OwnRegNo, RepreNm, TelNo, Uptae, JongMok, BankNm1, AccountNo1, "
            "Despoiter1, ZipCode, Address1, Address2, StpType6) VALUES ('오르베사렌터카', '123-45-67891', '김대표', "
            "'02-555-1234', '서비스', '자동차임대', '국민은행', '111-22-333', '오르베사', '06236', "
            "'서울 강남구 테헤란로 1', '2층', '0')"));
        ReadSetupData();
        rented = model(QStringLiteral("쏘나타 (사고대차)"), 61000, 21000);
        claimed = model(QStringLiteral("그랜저 (사고대차)"), 91000, 41000);
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, FuelType, CarYear) VALUES "
                                        "('34나5678', ?, '1', 0, '2023') RETURNING CarID"),
                         {rented})
                  .toInt();
        renter = shopScalar(QStringLiteral(
                                "INSERT INTO Customer (CustNm, JuminNo, ZipCode, Address1, Address2, OfficeNm, UpTae, "
                                "JongMok) VALUES ('(주)한빛 & <물류>', '131-81-29197', '04524', "
                                "'서울 중구 세종대로 110', '3층', '한빛물류 본사', '운수업', '화물운송') RETURNING CustCd"))
                     .toInt();
        shopSql(QStringLiteral("INSERT INTO Insu_AMT (InCorp, Amt1, Amt2, Amt3, Amt4, Amt5, Amt6, Amt7, Amt8, Amt9, "
                               "Amt10, Amt11, Amt12, Amt13, Amt14, Amt15) VALUES (777, 11, 12, 13, 14, 15, 16, 17, 18, "
                               "19, 20, 21, 22, 23, 24, 40)"));
        gInstall.claimTemplate = QStringLiteral("Insu3");
    }
    void TearDown() override {
        const InstallSettings d = InstallSettings::defaults();
        gInstall.claimTemplate = d.claimTemplate;
        gInstall.claimAmountLines = d.claimAmountLines;
        gInstall.claimContactText = d.claimContactText;
        gInstall.claimSeal = d.claimSeal;
        env.reset();
        DbTest::TearDown();
    }
    // A model whose insurance day rates start at `day` (one thousand more per band) and whose hour
    // fees start at `t6` (five thousand more each).
    int model(const QString& name, qint64 day, qint64 t6) {
        return shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, InsuRentAmtD1, InsuRentAmtD2, InsuRentAmtD3, "
                                         "InsuRentAmtD4, InsuRentAmtD5, InsuRentAmtD6, InsuRentAmtD7, InsuRentAmtT6, "
                                         "InsuRentAmtT10, InsuRentAmtT12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                         "RETURNING CarSubID"),
                          {name, day, day + 1000, day + 2000, day + 3000, day + 4000, day + 5000, day + 6000, t6,
                           t6 + 5000, t6 + 10000})
            .toInt();
    }
    // An insurance replacement out on 2024-05-01 09:30 and planned back on 2024-05-03 12:30.
    int contract(const QString& set = {}, const QVariantList& params = {}) {
        const int id = shopScalar(
                           QStringLiteral(
                               "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, CustCd, CarID, S_Dt, S_Time, "
                               "S_Min, E_Dt, E_Time, E_Min, InDt, OutDt, OrderPeriod, OrderToTalAmt, OrderRate, "
                               "OrderRateAmt, SgRate, InSuCorp, InSuCorpCd, InSuNo, InSuStaff, InSuStaffTelNo, "
                               "InSuStaffFaxNo, InSuCarNm, PiCarNo, InSuCarCorp, InSuCGCarCd) VALUES (?, '3', '1', ?, "
                               "?, '2024-05-01', '09', '30', '2024-05-03', '12', '30', '2024-05-01 09:40', "
                               "'2024-05-03 12:10', '2일 3시간', 184000, 10, 18400, '30', '한빛화재', 777, "
                               "'CL-2024-77', '최담당', '02-777-1234', '02-777-1235', '그랜저 IG', '12허3456', "
                               "'오르베사공업사', ?) RETURNING OrderID"),
                           {QStringLiteral("B2024050100%1").arg(++made, 3, 10, QLatin1Char('0')), renter, car, claimed})
                           .toInt();
        if (!set.isEmpty()) {
            QVariantList p = params;
            p << id;
            shopSql(QStringLiteral("UPDATE RentOrder SET ") + set + QStringLiteral(" WHERE OrderID = ?"), p);
        }
        return id;
    }
    QVariant stored(int id, const char* column) {
        return shopScalar(QStringLiteral("SELECT %1 FROM RentOrder WHERE OrderID = ?").arg(QLatin1String(column)), {id});
    }
    // Prints the claim; nullptr when no copy was opened.
    std::unique_ptr<SavedWorkbook> print(const QVariant& key) {
        const qsizetype before = env->opened().size();
        PrintInsuranceClaim(key.toString());
        EXPECT_FALSE(gBusy);
        EXPECT_FALSE(gConn.isOpen());
        if (env->opened().size() == before)
            return nullptr;
        EXPECT_EQ(env->opened().size(), before + 1);
        return std::make_unique<SavedWorkbook>(env->opened().last().toLocalFile());
    }
    QString cell(SavedWorkbook& b, const char* ref) { return b.value(kSheet, QString::fromLatin1(ref)); }
    // The first figure after `mark` (from the start for none); -1 for none.
    static qint64 figureAfter(const QString& text, QChar mark) {
        static const QRegularExpression figure(QStringLiteral("\\d[\\d,]*"));
        const qsizetype from = mark.isNull() ? 0 : text.indexOf(mark);
        const QRegularExpressionMatch m = figure.match(text, from < 0 ? text.size() : from);
        return m.hasMatch() ? m.captured().remove(u',').toLongLong() : -1;
    }
    void expectCells(SavedWorkbook& b, const QMap<QString, QString>& cells) {
        for (auto it = cells.begin(); it != cells.end(); ++it)
            EXPECT_EQ(b.value(kSheet, it.key()), it.value()) << it.key().toStdString();
    }
    void putSeal() {
        QDir().mkpath(QFileInfo(SealImagePath()).absolutePath());
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(SealImagePath(), "JPG"));
    }

    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    int rented = 0, claimed = 0, car = 0, renter = 0, made = 0;
};

TEST_F(InsuranceClaimTest, TheStandardClaimFillsEveryPartAndStampsTheClaimDate) {
    putSeal();
    // Priced by the engine: the claimed model's 223,000 less the insurer's 12%, then 10% off.
    const int id = contract(QStringLiteral("OrderDeMoney = 196240, OrderMoney = 176700, OrderRateAmt = 19600, "
                                           "OrderToTalAmt = 176700"));
    auto b = print(id);
    ASSERT_TRUE(b);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(stored(id, "SgAdminNm").toString(), QStringLiteral("2024-05-01"));
    // The claimed model's tariff (scheme 0): 2 days at D1 and 3 hours at T6.
    expectCells(*b, {{"Z3", "CL-2024-77"},
                     {"F8", "그랜저 IG"},
                     {"U8", "12허3456"},
                     {"F9", "오르베사공업사"},
                     {"U9", "30"},
                     {"F10", "한빛화재 (최담당 )"},
                     {"U10", "02-777-1234/02-777-1235"},
                     {"H12", "(국민은행,  예금주 : 오르베사,  입금계좌 : 111-22-333)"},
                     {"F13", "쏘나타 (사고대차)"},
                     {"U13", "34나5678"},
                     {"F14", "2024-05-01 09:40"},
                     {"U14", "2024-05-03 12:10"},
                     {"F15", "2일 2시 30분 "},
                     {"F16", "2일 2시 30분  = 223,000   할인율 적용 10%"},
                     {"F17", "3시간 요금 = 41,000"},
                     {"F18", "청구금액 = 223,000 - 26,760(보험사 12%) - 19,540(할인 10%) = 176,700"},
                     {"Z18", "176700"},
                     {"X20", "2024년 05월 01일"},
                     {"B19", "문 의 처 : 02-555-1234 "},
                     {"N22", "오르베사렌터카 "},
                     {"W22", "김대표"},
                     {"AA22", "(인)"},
                     {"D30", "오르베사렌터카 "},
                     {"K30", "김대표 "},
                     {"D32", "서울 강남구 테헤란로 1 2층 "},
                     {"D34", "서비스 "},
                     {"K34", "자동차임대 "},
                     {"A37", "2024-05-01"},
                     {"A40", "05"},
                     {"B40", "01"},
                     {"F5", "(주)한빛 & <물류>"},
                     {"U5", "131-81-29197"},
                     {"T32", "(04524) 서울 중구 세종대로 110 3층"}});
    // The registration number one digit per cell around the template's separators.
    QStringList digits;
    for (const char* ref : {"D28", "E28", "F28", "G28", "H28", "I28", "J28", "K28", "L28", "M28", "N28", "O28"})
        digits << cell(*b, ref);
    EXPECT_EQ(digits.join(u' '), QStringLiteral("1 2 3 - 4 5 - 6 7 8 9 1"));
    EXPECT_STREQ(b->cell(kSheet, QStringLiteral("Z18")).attribute("t").value(), "") << "the total is a number";
    const pugi::xml_node seal = b->xml(kDrawing).child("xdr:oneCellAnchor");
    ASSERT_TRUE(seal);
    // The seal lies on "(인)" beside the representative.
    EXPECT_EQ(seal.child("xdr:from").child("xdr:row").text().as_int(), 21);
    EXPECT_EQ(seal.child("xdr:from").child("xdr:col").text().as_int(), 26);
    EXPECT_EQ(seal.child("xdr:ext").attribute("cx").as_llong(), 45LL * 12700);

    // Priced by hand: the contract's own rent, no tariff hour line. A resident number is masked, a
    // handler without a fax shows the telephone alone.
    shopSql(QStringLiteral("UPDATE Customer SET JuminNo = '900101-1234567' WHERE CustCd = ?"), {renter});
    b = print(contract(QStringLiteral("OrderDeMoney = 204000, OrderMoney = 184000, InSuStaffFaxNo = NULL")));
    ASSERT_TRUE(b);
    expectCells(*b, {{"F16", "2일 2시 30분  = 204,000   할인율 적용 10%"},
                     {"F17", ""},
                     {"F18", "청구금액 = 204,000 - 20,000(할인 10%) = 184,000"},
                     {"Z18", "184000"},
                     {"U5", "900101-1******"},
                     {"U10", "02-777-1234"}});
}

// Every layout that prints the charge, over a contract the engine priced and one priced by hand:
// the claim line read as arithmetic is true and ends at the amount claimed, which Z18 shows.
TEST_F(InsuranceClaimTest, EveryChargeLineWorksOutToTheAmountClaimed) {
    const struct {
        const char* what;
        const char* set;
        qint64 total;
    } contracts[] = {
        {"by the engine", "OrderDeMoney = 196240, OrderMoney = 176700, OrderToTalAmt = 176700", 176700},
        {"by hand", "OrderDeMoney = 204000, OrderMoney = 184000", 184000},
        {"by hand with an extra charge", "OrderDeMoney = 204000, OrderMoney = 184000, OrderAddChk1 = '2', "
                                         "OrderAddAmt1 = 30000, OrderToTalAmt = 214000", 214000},
    };
    const struct {
        const char* layout;
        const char* lines;
        const char* equation; // the cell whose equation ends at the claim
    } layouts[] = {{"Insu3", "Standard", "F18"}, {"Insu3", "Formula", "F17"}, {"Insu6", "DiscountLine", "F18"},
                   {"Insu7", "Standard", "F18"},  {"Insu11", "Standard", "F18"}, {"Insu1", "Standard", "F18"},
                   {"Insu2", "TariffLine", "F18"}, {"Insu3", "Formula", "F18"}};
    for (const auto& c : contracts) {
        for (const auto& l : layouts) {
            SCOPED_TRACE(std::string(c.what) + " " + l.layout + " " + l.lines + " " + l.equation);
            gInstall.claimTemplate = QString::fromLatin1(l.layout);
            gInstall.claimAmountLines = QString::fromLatin1(l.lines);
            auto b = print(contract(QString::fromLatin1(c.set)));
            ASSERT_TRUE(b);
            // Insu11 claims the share of the fault rate 30.
            const qint64 claimed = gInstall.claimTemplate == u"Insu11" ? c.total * 30 / 100 : c.total;
            const QString line = cell(*b, l.equation);
            const ClaimEquation e = EvaluateClaimEquation(line);
            EXPECT_TRUE(e.ok) << line.toStdString() << ": " << e.why.toStdString();
            EXPECT_EQ(e.result, claimed) << line.toStdString();
            EXPECT_EQ(cell(*b, "Z18"), QString::number(claimed));
            // The rent line's figure (with the hour line's fee under the tariff line) is where the
            // claim's steps start.
            if (gInstall.claimAmountLines == u"Formula")
                continue;
            const bool tariffLine = gInstall.claimAmountLines == u"TariffLine" || gInstall.claimTemplate == u"Insu7";
            qint64 rent = figureAfter(cell(*b, "F16"), u'=');
            if (tariffLine && !cell(*b, "F17").isEmpty())
                rent += figureAfter(cell(*b, "F17"), u'=');
            const QString steps = cell(*b, gInstall.claimTemplate == u"Insu11" ? "F17" : "F18");
            EXPECT_EQ(rent, figureAfter(steps, gInstall.claimTemplate == u"Insu11" ? QChar() : QChar(u'=')))
                << cell(*b, "F16").toStdString() << " / " << steps.toStdString();
        }
    }
}

TEST_F(InsuranceClaimTest, TheShortLayoutLeavesBankContactAndCompanyBlockAsTheTemplateHasThem) {
    gInstall.claimTemplate = QStringLiteral("Insu1");
    auto b = print(contract());
    ASSERT_TRUE(b);
    for (const QString& ref : kTemplates[0].marked)
        EXPECT_EQ(b->value(kSheet, ref), kMark) << ref.toStdString();
    expectCells(*b, {{"Z3", "CL-2024-77"},
                     {"F18", "청구금액 = 184,000"},
                     {"A37", "2024-05-01"},
                     {"F5", "(주)한빛 & <물류>"},
                     {"T32", "(04524) 서울 중구 세종대로 110 3층"}});
    EXPECT_FALSE(b->names().contains(kDrawing));
}

TEST_F(InsuranceClaimTest, FinishesSealsAndContractsWithoutParts) {
    putSeal();
    // Insu7: the company further right, its day line in F16, the seal.
    const QString byEngine = QStringLiteral("OrderDeMoney = 196240, OrderMoney = 176700, OrderToTalAmt = 176700");
    gInstall.claimTemplate = QStringLiteral("Insu7");
    auto b = print(contract(byEngine));
    ASSERT_TRUE(b);
    EXPECT_EQ(cell(*b, "Q22"), QStringLiteral("오르베사렌터카 "));
    EXPECT_EQ(cell(*b, "N22"), kMark);
    EXPECT_EQ(cell(*b, "F16"), QStringLiteral("91,000 * 2일 = 182,000"));
    EXPECT_TRUE(b->names().contains(kDrawing));

    // The formula texts go in as text; no seal on Insu6.
    gInstall.claimTemplate = QStringLiteral("Insu6");
    gInstall.claimAmountLines = QStringLiteral("Formula");
    b = print(contract(byEngine));
    ASSERT_TRUE(b);
    EXPECT_EQ(cell(*b, "F16"), QStringLiteral("=91,000 * 2일 ( 182,000) + 3시간 요금 ( 41,000)"));
    EXPECT_FALSE(b->cell(kSheet, QStringLiteral("F16")).child("f")) << "a text, not a formula";
    // 2 days: the insurer's Amt2.
    EXPECT_EQ(cell(*b, "F17"), QStringLiteral("=223,000 - 26,760(보험사 12%) - 19,540(할인 10%) = 176,700"));
    EXPECT_EQ(cell(*b, "F18"),
              QStringLiteral("청구금액 = 223,000 - 26,760(보험사 12%) - 19,540(할인 10%) = 176,700   (할인율 적용 10%)"));
    EXPECT_FALSE(b->names().contains(kDrawing));

    // Blank: F15 to F17 empty, the total stays; ClaimSeal 0 keeps the seal off Insu3. A Null total
    // says nothing after its words, and renter "0" leaves the renter's cells alone.
    gInstall.claimTemplate = QStringLiteral("Insu3");
    gInstall.claimAmountLines = QStringLiteral("Blank");
    gInstall.claimSeal = QStringLiteral("0");
    b = print(contract(QStringLiteral("OrderToTalAmt = NULL, CustCd = 0")));
    ASSERT_TRUE(b);
    expectCells(*b, {{"F15", ""}, {"F16", ""}, {"F17", ""}, {"F18", "청구금액 = "}, {"Z18", ""},
                     {"F5", kMark}, {"U5", kMark}, {"T32", kMark}});
    EXPECT_FALSE(b->names().contains(kDrawing));

    // No dispatch or return: the contract's period in F15 and its planned total claimed; no claimed
    // model and no car: still a claim, with the contract's own rent and no hour line.
    gInstall.claimAmountLines = QStringLiteral("Standard");
    b = print(contract(QStringLiteral("InDt = NULL, InSuCGCarCd = NULL, CarID = NULL, OrderRate = NULL")));
    ASSERT_TRUE(b);
    expectCells(*b, {{"F15", "2일 3시간"}, {"F16", "2일 3시간 = 184,000"}, {"F17", ""}, {"F18", "청구금액 = 184,000"},
                     {"F13", ""}, {"U13", ""}, {"Z18", "184000"}});
    // A claimed key that is no model falls back to the rented car's, which priced the contract.
    b = print(contract(QStringLiteral("InSuCGCarCd = 999999, InDt = NULL, OrderDeMoney = 143000, "
                                      "OrderMoney = 128700, OrderToTalAmt = 128700")));
    ASSERT_TRUE(b);
    EXPECT_EQ(cell(*b, "F17"), QStringLiteral("3시간 요금 = 21,000"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(InsuranceClaimTest, MissingTemplateMissingContractAndRenamedSheet) {
    const int id = contract();
    gInstall.claimTemplate = QStringLiteral("Insu2");
    QFile::remove(env->reports() + QStringLiteral("/Insu2.xlsx"));
    gBusy = false;
    EXPECT_FALSE(print(id));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("양식없음!!! : 출력하실 내용에 대한 양식이 없습니다. 확인하여 주십시오.!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
    EXPECT_TRUE(stored(id, "SgAdminNm").isNull());
    // A value that names no layout: the same message, nothing stamped.
    gInstall.claimTemplate = QStringLiteral("Insu5");
    EXPECT_FALSE(print(id));
    EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_TRUE(stored(id, "SgAdminNm").isNull());

    // A key without a contract, or no key at all: nothing stamped, saved or said.
    gInstall.claimTemplate = QStringLiteral("Insu3");
    for (const char* key : {"987654", "abc", "12; DROP TABLE RentOrder"})
        EXPECT_FALSE(print(QString::fromLatin1(key)));
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder WHERE SgAdminNm IS NOT NULL")).toInt(), 0);
    EXPECT_TRUE(env->copies().isEmpty());

    // A template whose sheet was renamed: the sheet message, no copy, the claim date stays stamped.
    ASSERT_TRUE(WriteZip(env->reports() + QStringLiteral("/Insu3.xlsx"), FixtureParts(QStringLiteral("청구서"))));
    EXPECT_FALSE(print(id));
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.last().title, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("출력양식 Sheet명 변경불가 : ")));
    EXPECT_EQ(stored(id, "SgAdminNm").toString(), QStringLiteral("2024-05-01"));
    EXPECT_TRUE(env->copies().isEmpty());
}

class InsuBTest : public InsuranceClaimTest {
protected:
    void SetUp() override {
        InsuranceClaimTest::SetUp();
        gInstall.claimTemplate = QStringLiteral("InsuB");
        march = std::make_unique<FixedClock>(seoul(2024, 3, 5));
    }
    void TearDown() override {
        march.reset();
        InsuranceClaimTest::TearDown();
    }
    QString numberOf(int id) { return stored(id, "UseTxt1").toString(); }
    std::unique_ptr<FixedClock> march;
};

TEST_F(InsuBTest, TheFirstClaimOfTheMonthAndItsCells) {
    const int id = contract(QStringLiteral("OrderToTalAmt = 110000"));
    auto b = print(id);
    ASSERT_TRUE(b);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(numberOf(id), QStringLiteral("030001"));
    EXPECT_EQ(stored(id, "SgAdminNm").toString(), QStringLiteral("2024-03-05"));
    expectCells(*b, {{"W31", "0"}, {"X31", "3"}, {"Y31", "-"}, {"Z31", "0"}, {"AA31", "0"}, {"AB31", "0"},
                     {"AC31", "1"}, {"D7", "오르베사공업사"}, {"Q7", "한빛화재"}, {"D9", "12허3456"},
                     {"Q9", "CL-2024-77"}, {"D11", "그랜저 IG"}, {"Q11", "최담당"}, {"D13", "2024-05-01"},
                     {"I13", "2024-05-03"}, {"S13", "110000"}, {"Q43", "100000"}, {"W43", "10000"},
                     {"A22", "2024 년 03 월 05 일"}, {"A25", "*입금계좌번호 : 국민은행 111-22-333 "},
                     {"A27", "*사업자번호 : 123-45-67891"}, {"N27", "02-555-1234"}, {"D32", "123-45-67891"},
                     {"D33", "오르베사렌터카"}, {"J33", "김대표"}, {"D35", "서울 강남구 테헤란로 1 2층"},
                     {"D37", "서비스"}, {"I37", "자동차임대"}, {"A41", "2024-03-05"}, {"R33", "한빛물류 본사"},
                     {"X33", "(주)한빛 & <물류>"}, {"R37", "운수업"}, {"X37", "화물운송"},
                     {"R35", "서울 중구 세종대로 110 3층"}, {"R32", "131-81-29197"}});
    EXPECT_FALSE(b->names().contains(kDrawing)) << "no seal on this layout";

    // 100,000 won split exactly; a Null total and a shop without a postcode.
    b = print(contract(QStringLiteral("OrderToTalAmt = 100000")));
    ASSERT_TRUE(b);
    expectCells(*b, {{"Q43", "90909"}, {"W43", "9091"}, {"W31", "0"}, {"AC31", "2"}});
    shopSql(QStringLiteral("UPDATE Setup SET ZipCode = NULL"));
    b = print(contract(QStringLiteral("OrderToTalAmt = NULL, CustCd = NULL")));
    ASSERT_TRUE(b);
    expectCells(*b, {{"S13", ""}, {"Q43", kMark}, {"W43", kMark}, {"D35", ""}, {"R33", kMark}, {"X33", kMark},
                     {"R32", kMark}});
}

TEST_F(InsuBTest, NumbersFollowTheMonthAndNeverChange) {
    // Five claims numbered this month before the counter existed: the next is the sixth.
    for (int n = 1; n <= 5; ++n)
        contract(QStringLiteral("SgAdminNm = '2024-03-0%1', UseTxt1 = '03000%1'").arg(n));
    const int sixth = contract();
    ASSERT_TRUE(print(sixth));
    EXPECT_EQ(numberOf(sixth), QStringLiteral("030006"));

    // A numbered contract keeps its number; a typed text of five characters prints no digits.
    ASSERT_TRUE(print(sixth));
    EXPECT_EQ(numberOf(sixth), QStringLiteral("030006"));
    const int typed = contract(QStringLiteral("UseTxt1 = '12345'"));
    auto b = print(typed);
    ASSERT_TRUE(b);
    EXPECT_EQ(numberOf(typed), QStringLiteral("12345"));
    for (const char* ref : {"W31", "X31", "Z31", "AA31", "AB31", "AC31"})
        EXPECT_EQ(cell(*b, ref), kMark) << ref;

    // Printed again in April, the sixth leaves March; March's next claim still gets a new number.
    {
        FixedClock april(seoul(2024, 4, 2));
        ASSERT_TRUE(print(sixth));
        EXPECT_EQ(numberOf(sixth), QStringLiteral("030006"));
        EXPECT_EQ(stored(sixth, "SgAdminNm").toString(), QStringLiteral("2024-04-02"));
        const int fresh = contract();
        ASSERT_TRUE(print(fresh));
        EXPECT_EQ(numberOf(fresh), QStringLiteral("040001"));
    }
    const int seventh = contract();
    ASSERT_TRUE(print(seventh));
    EXPECT_EQ(numberOf(seventh), QStringLiteral("030007"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(InsuBTest, SixteenWorkstationsClaimingAtOnceGetSixteenNumbers) {
    constexpr int kDesks = 16;
    std::vector<int> ids;
    for (int i = 0; i < kDesks; ++i)
        ids.push_back(contract());
    const QStringList errors = RunStationsAtOnce(kDesks, shopDb(), [&](int i, QSqlQuery& q) {
        q.prepare(ClaimStampSqlB());
        q.addBindValue(QStringLiteral("2024-03-05"));
        q.addBindValue(QStringLiteral("2024-03-05"));
        q.addBindValue(ids[size_t(i)]);
        return q.exec() ? QString() : q.lastError().text();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    QStringList numbers;
    for (int id : ids)
        numbers << numberOf(id);
    numbers.sort();
    QStringList expected;
    for (int n = 1; n <= kDesks; ++n)
        expected << QStringLiteral("03%1").arg(n, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(numbers, expected);
}

TEST_F(InsuBTest, PrintsOfOneContractAtOnceGiveItOneNumberAndTheNextContractTheNext) {
    // Eight desks print each contract at one moment.
    constexpr int kDesks = 8;
    std::vector<int> ids;
    for (int round = 0; round < 3; ++round) {
        const int id = contract();
        ids.push_back(id);
        const QStringList errors = RunStationsAtOnce(kDesks, shopDb(), [&](int, QSqlQuery& q) {
            q.prepare(ClaimStampSqlB());
            q.addBindValue(QStringLiteral("2024-03-05"));
            q.addBindValue(QStringLiteral("2024-03-05"));
            q.addBindValue(id);
            return q.exec() ? QString() : q.lastError().text();
        });
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
    EXPECT_EQ(numberOf(ids[0]), QStringLiteral("030001"));
    EXPECT_EQ(numberOf(ids[1]), QStringLiteral("030002"));
    EXPECT_EQ(numberOf(ids[2]), QStringLiteral("030003"));

    // The program's print that waits for another desk's print of the same contract takes its number.
    const int waited = contract();
    {
        SecondDesk desk(shopDb(), {{ClaimStampSqlB(), {QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05"), waited}}},
                        SecondDesk::Then::Commit);
        ASSERT_TRUE(print(waited));
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    EXPECT_EQ(numberOf(waited), QStringLiteral("030004"));
    const int next = contract();
    ASSERT_TRUE(print(next));
    EXPECT_EQ(numberOf(next), QStringLiteral("030005"));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace

namespace {

// The layouts of single installations, read back through the template engine.
class OwnLayoutTest : public InsuranceClaimTest {
protected:
    void SetUp() override {
        InsuranceClaimTest::SetUp();
        staff = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, LoginChk, LoginCnt) VALUES "
                                          "('박직원', 'park', '1', 0) RETURNING AdminCd"))
                    .toInt();
        shopSql(QStringLiteral("UPDATE CarCode SET Remark = '대형 세단' WHERE CarSubID = ?"), {claimed});
    }
    // Prints under `layout`; nullptr when no copy was opened.
    std::unique_ptr<XlsxTemplate> printAs(const char* layout, const QVariant& key) {
        gInstall.claimTemplate = QString::fromLatin1(layout);
        if (!print(key))
            return nullptr;
        auto book = std::make_unique<XlsxTemplate>();
        EXPECT_EQ(book->open(env->opened().last().toLocalFile()), XlsxStatus::Ok);
        EXPECT_EQ(book->selectSheet(QString::fromUtf8(layout == std::string("Insu4") ? "렌트입력" : "Quillon")),
                  XlsxStatus::Ok);
        return book;
    }
    void expectSheet(const XlsxTemplate& b, const QMap<QString, QString>& cells) {
        for (auto it = cells.begin(); it != cells.end(); ++it)
            EXPECT_EQ(b.cellText(it.key()), it.value()) << it.key().toStdString();
    }
    int staff = 0;
};

TEST_F(OwnLayoutTest, EachLayoutChecksItsTemplateStampsTheDateAndOpensTheCopyOnce) {
    FixedClock march(seoul(2024, 3, 5));
    for (const char* layout : {"Insu4", "InsuA", "InsuC"}) {
        SCOPED_TRACE(layout);
        const QString file = env->reports() + u'/' + QString::fromLatin1(layout) + QStringLiteral(".xlsx");
        const QString kept = file + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::rename(file, kept));
        const int id = contract();
        const qsizetype said = msgs.count();
        EXPECT_FALSE(printAs(layout, id));
        ASSERT_EQ(msgs.count(), said + 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("양식없음!!! : 출력하실 내용에 대한 양식이 없습니다. 확인하여 주십시오.!!!"));
        EXPECT_EQ(msgs.last().title, QStringLiteral("양식 없음"));
        EXPECT_TRUE(stored(id, "SgAdminNm").isNull());
        ASSERT_TRUE(QFile::rename(kept, file));

        // A key without a contract: no copy, no word; the busy flag is clear (print checks it).
        EXPECT_FALSE(printAs(layout, 987654));
        EXPECT_EQ(msgs.count(), said + 1);

        // The opener gets the copy in Temp, once (print counts it).
        EXPECT_TRUE(printAs(layout, id));
        EXPECT_EQ(QFileInfo(env->opened().last().toLocalFile()).absolutePath(), QFileInfo(env->temp()).absoluteFilePath());
        EXPECT_EQ(stored(id, "SgAdminNm").toString(), QStringLiteral("2024-03-05"));
        EXPECT_EQ(msgs.count(), said + 1);
    }
}

TEST_F(OwnLayoutTest, Insu4WritesTheClaimAsRow54) {
    FixedClock march(seoul(2024, 3, 5));
    const int id = contract(QStringLiteral("S_Dt = '2010-03-05', S_Time = '09', S_Min = '30', E_Dt = '2010-03-08', "
                                           "E_Time = '18', E_Min = '00', SgArea = '서울 강남구 역삼동', SgInPayDt = ?"),
                            {QString::number(staff)});
    auto b = printAs("Insu4", id);
    ASSERT_TRUE(b);
    expectSheet(*b, {{"T54", "2024"},
                     {"A54", "03"},
                     {"B54", "05"},
                     {"C54", "서울 강남구 역삼동"},
                     {"D54", "34나5678"},
                     {"H54", "184000"},
                     {"I54", "최담당"},
                     {"J54", "한빛화재"},
                     {"K54", "CL-2024-77"},
                     {"L54", "그랜저 IG"},
                     {"M54", "12허3456"},
                     {"R54", "오르베사공업사"},
                     {"O54", "10년03월05일 09시30분~10년03월08일 18시00분"},
                     {"S54", "박직원"},
                     {"N54", "(주)한빛 & <물류>"},
                     {"P54", "서울 중구 세종대로 110 3층"},
                     {"Q54", "131-81-29197"},
                     // Never written: the template's kind and its supply and VAT formulas.
                     {"E54", "보험대차"},
                     // The claimant and the account.
                     {"C27", "오르베사렌터카"},
                     {"F27", "김대표"},
                     {"C28", "123-45-67891"},
                     {"F28", "02-555-1234"},
                     {"C29", "서울 강남구 테헤란로 1 2층"},
                     {"C30", "국민은행 111-22-333 (예금주 : 오르베사)"}});
    SavedWorkbook saved(env->opened().last().toLocalFile());
    EXPECT_TRUE(saved.cell(kSheet, QStringLiteral("F54")).child("f"));
    EXPECT_TRUE(saved.cell(kSheet, QStringLiteral("G54")).child("f"));

    // No end date, no car, staff "0", renter "0": those cells empty or as the template has them.
    b = printAs("Insu4", contract(QStringLiteral("E_Dt = NULL, CarID = NULL, SgInPayDt = '0', CustCd = 0")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"O54", ""}, {"D54", ""}, {"S54", ""}, {"N54", kMark}, {"P54", kMark}, {"Q54", kMark}});

    // One-digit hour and minute, a staff text that is no user code.
    b = printAs("Insu4", contract(QStringLiteral("S_Time = '9', S_Min = '7', SgInPayDt = 'abc'")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"O54", "24년05월01일 09시07분~24년05월03일 12시30분"}, {"S54", ""}});
    EXPECT_EQ(msgs.count(), 0);

    // A template whose sheet is still called Quillon: the sheet box names 렌트입력, no copy.
    ASSERT_TRUE(WriteZip(env->reports() + QStringLiteral("/Insu4.xlsx"), FixtureParts(QStringLiteral("Quillon"))));
    const qsizetype copies = env->copies().size();
    EXPECT_FALSE(printAs("Insu4", id));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("'렌트입력'")));
    EXPECT_EQ(env->copies().size(), copies);
}

TEST_F(OwnLayoutTest, InsuASpellsOutTheChargeBesideTheSplitTotal) {
    // Exactly 3 days, priced by hand: the whole first table, the contract's own rent in the line.
    auto b = printAs("InsuA", contract(QStringLiteral("E_Dt = '2024-05-04', E_Time = '09', E_Min = '30', "
                                                      "OrderDeMoney = 200000, OrderMoney = 184000")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"F5", "한빛화재"},
                     {"V5", "12허3456(그랜저 IG)"},
                     {"F6", "최담당"},
                     {"V6", "오르베사공업사"},
                     {"F7", "CL-2024-77"},
                     {"V7", "24/05/01~24/05/04( 3일  )"},
                     {"CB4", "123-45-67891"},
                     {"F17", "오르베사렌터카"},
                     {"M17", "김대표"},
                     {"F19", "서울 강남구 테헤란로 1 2층"},
                     {"F21", "서비스"},
                     {"M21", "자동차임대"},
                     {"F29", "국민은행 111-22-333 (예금주 : 오르베사)"},
                     {"P27", "167270"},
                     {"U27", "167270"},
                     {"AA27", "16730"},
                     {"CB14", "167270"},
                     {"CB15", "16730"},
                     {"B25", "2024"},
                     {"D25", "05"},
                     {"E25", "01"},
                     {"B27", "05"},
                     {"C27", "01"},
                     {"C22", "대형 세단"},
                     {"S22", "41000"},
                     {"U22", "46000"},
                     {"W22", "91000"},
                     {"Y22", "92000"},
                     {"AA22", "93000"},
                     {"AC22", "94000"},
                     {"I39", "대여요금(3일) 200,000 - 16,000(할인 10%) = 184,000"},
                     {"I40", "빠른 입금 부탁드립니다.!"}});

    // Planned periods from 2024-05-01 09:30, each priced by the engine from the claimed model (D1
    // 91,000 ... D4 94,000; T6 41,000, T10 46,000, T12 51,000), 10% off: the tariff's line.
    const struct {
        const char* end;
        const char* length;
        qint64 tariff;
        const char* line;
    } periods[] = {
        {"2024-05-03 21:44", "( 2일 12시간 )", 233000, "[2일 * (91,000) + 12시간(51,000)] * 90%   = 209,700"},
        {"2024-05-03 21:45", "( 3일  )", 276000, "3일 * (92,000) * 90%   = 248,400"},
        {"2024-05-01 14:30", "( 5시간 )", 23000, "5시간(23,000) * 90%   = 20,700"},
        {"2024-05-01 15:30", "( 6시간 )", 41000, "6시간(41,000) * 90%   = 36,900"},
        {"2024-05-01 19:30", "( 10시간 )", 46000, "10시간(46,000) * 90%   = 41,400"},
        {"2024-05-06 12:30", "( 5일 3시간 )", 478800, "[5일 * (93,000) + 3시간(13,800)] * 90%   = 430,920"},
        {"2024-05-09 09:30", "( 8일  )", 752000, "8일 * (94,000) * 90%   = 676,800"},
    };
    for (const auto& p : periods) {
        SCOPED_TRACE(p.end);
        const QString end = QString::fromLatin1(p.end);
        const qint64 rent = p.tariff * 9 / 10;
        b = printAs("InsuA", contract(QStringLiteral("E_Dt = ?, E_Time = ?, E_Min = ?, OrderDeMoney = ?, "
                                                     "OrderMoney = ?, OrderToTalAmt = ?"),
                                      {end.left(10), end.mid(11, 2), end.right(2), p.tariff, rent, rent}));
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->cellText(QStringLiteral("V7")).endsWith(QString::fromUtf8(p.length)));
        const QString line = b->cellText(QStringLiteral("I39"));
        EXPECT_EQ(line, QString::fromUtf8(p.line));
        const ClaimEquation e = EvaluateClaimEquation(line);
        EXPECT_TRUE(e.ok) << e.why.toStdString();
        EXPECT_EQ(e.result, rent);
    }

    // No claimed model: the rented car's in row 22, as the standard claim reads it.
    const QString threeDays = QStringLiteral("E_Dt = '2024-05-04', E_Time = '9', E_Min = '30', S_Time = '9'");
    b = printAs("InsuA", contract(threeDays + QStringLiteral(", InSuCGCarCd = NULL, OrderDeMoney = 186000, "
                                                             "OrderMoney = 167400, OrderToTalAmt = 167400")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"C22", ""}, {"W22", "61000"}, {"Y22", "62000"}, {"AC22", "64000"},
                     {"I39", "3일 * (62,000) * 90%   = 167,400"}});
    // A model whose tariff cells are empty: empty cells, the contract's own rent.
    const int bare = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm) VALUES ('빈 요율') RETURNING CarSubID"))
                         .toInt();
    b = printAs("InsuA", contract(threeDays + QStringLiteral(", InSuCGCarCd = ?"), {bare}));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"C22", ""}, {"Y22", ""}, {"I39", "대여요금(3일) = 184,000"}});

    // The share: none without a rate, 100 for 0, a fraction as it is.
    const struct {
        const char* rate;
        qint64 rent;
        const char* line;
    } shares[] = {{nullptr, 276000, "3일 * (92,000) = 276,000"},
                  {"0", 276000, "3일 * (92,000) * 100%   = 276,000"},
                  {"12.5", 241500, "3일 * (92,000) * 87.5%   = 241,500"}};
    for (const auto& sh : shares) {
        b = printAs("InsuA", contract(threeDays + QStringLiteral(", OrderRate = ?, OrderDeMoney = 276000, "
                                                                 "OrderMoney = ?, OrderToTalAmt = ?"),
                                      {sh.rate ? QVariant(QString::fromLatin1(sh.rate)) : QVariant(), sh.rent, sh.rent}));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->cellText(QStringLiteral("I39")), QString::fromUtf8(sh.line));
    }

    // The server rounds the split to tens, halves away from zero; a Null total writes 0.
    b = printAs("InsuA", contract(threeDays + QStringLiteral(", OrderToTalAmt = 1000005")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"P27", "909100"}, {"U27", "909100"}, {"AA27", "90910"}, {"CB14", "909100"}, {"CB15", "90910"},
                     {"I39", "대여요금(3일) = 1,000,005"}});
    b = printAs("InsuA", contract(threeDays + QStringLiteral(", OrderToTalAmt = NULL")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"P27", "0"}, {"U27", "0"}, {"AA27", "0"}, {"CB14", "0"}, {"CB15", "0"},
                     {"I39", "대여요금(3일) = "}});
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(OwnLayoutTest, InsuCClaimsTheLowerRateOfTheTwoModels) {
    // A vehicle whose key is the claimed model's key, of another model: InSuCGCarCd names the model.
    shopSql(QStringLiteral("INSERT INTO Car (CarID, CarNo, CarSubID, CarStatus, FuelType, CarYear) VALUES "
                           "(?, '99허9999', ?, '1', 0, '2020') ON CONFLICT DO NOTHING"),
            {claimed, rented});
    ASSERT_EQ(shopScalar(QStringLiteral("SELECT CarSubID FROM Car WHERE CarID = ?"), {claimed}).toInt(), rented);
    // Out 2024-05-01 09:00; back two days later at 21:29 is 2 days, at 21:30 three.
    const QString out = QStringLiteral("InDt = '2024-05-01 09:00', OutDt = ?, SgArea = '서울 강남구 역삼동'");
    auto b = printAs("InsuC", contract(out, {QStringLiteral("2024-05-03 21:29")}));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"D14", "2일"},
                     {"D5", "2024-05-01"},
                     {"D6", "한빛화재"},
                     {"H6", "최담당님"},
                     {"R6", "02-777-1235"},
                     {"D9", "CL-2024-77"},
                     {"N9", "오르베사공업사"},
                     {"D10", "그랜저 IG"},
                     {"D19", "쏘나타 (사고대차)"},
                     {"D11", "쏘나타 (사고대차)"},
                     {"D22", "서울 강남구 역삼동"},
                     {"N10", "12허3456"},
                     {"I13", "2024"},
                     {"K13", "05"},
                     {"L13", "01"},
                     {"N13", "09"},
                     {"O13", "00"},
                     {"Q13", "05"},
                     {"R13", "03"},
                     {"T13", "21"},
                     {"U13", "29"},
                     {"Z13", "2일 12시 29분 "},
                     {"D13", "30"},
                     {"W14", "184000"},
                     {"W9", "(주)한빛 & <물류>"},
                     {"N11", "서울 중구 세종대로 110 3층"},
                     {"W10", "131-81-29197"},
                     // No damaged-car model: row 19 as the template has it. The supplied model is
                     // the claimed one; 2 days take column W and its rate alone.
                     {"C19", kMark},
                     {"W19", kMark},
                     {"C22", "그랜저 (사고대차)"},
                     {"S22", "41000"},
                     {"W22", "91000"},
                     {"AC22", "94000"},
                     {"I14", "91000"},
                     {"N14", "12"},
                     // The claimant and the account.
                     {"D28", "오르베사렌터카"},
                     {"P28", "김대표"},
                     {"Y28", "02-555-1234"},
                     {"D29", "123-45-67891"},
                     {"P29", "서울 강남구 테헤란로 1 2층"},
                     {"D30", "국민은행 111-22-333 (예금주 : 오르베사)"}});
    b = printAs("InsuC", contract(out, {QStringLiteral("2024-05-03 21:30")}));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"D14", "3일"}, {"I14", "92000"}, {"N14", "13"}});

    // 4 days, column Y: the lower of 60,000 and 50,000 either way round, or the one rate when equal.
    const int sixty = model(QStringLiteral("K5 (피해)"), 59000, 30000);
    const int fifty = model(QStringLiteral("K3 (공급)"), 49000, 20000);
    const QString fourDays = QStringLiteral("InDt = '2024-05-01 09:00', OutDt = '2024-05-05 09:00', "
                                            "InSuPHCarCd = ?, InSuCGCarCd = ?");
    const struct {
        int damagedModel, suppliedModel;
        const char* rate;
    } pairs[] = {{sixty, fifty, "50000"}, {fifty, sixty, "50000"}, {sixty, sixty, "60000"}};
    for (const auto& p : pairs) {
        b = printAs("InsuC", contract(fourDays, {p.damagedModel, p.suppliedModel}));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->cellText(QStringLiteral("Y19")), p.damagedModel == sixty ? u"60000" : u"50000");
        EXPECT_EQ(b->cellText(QStringLiteral("I14")), QString::fromLatin1(p.rate));
        EXPECT_EQ(b->cellText(QStringLiteral("N14")), QStringLiteral("14"));
    }
    // The damaged car's model alone (no claimed model and no car): its rate; no claimed model: the
    // rented car's model in row 22.
    b = printAs("InsuC", contract(fourDays + QStringLiteral(", CarID = NULL"), {sixty, QVariant()}));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"C19", "K5 (피해)"}, {"C22", kMark}, {"I14", "60000"}, {"D19", ""}});
    b = printAs("InsuC", contract(fourDays, {sixty, QVariant()}));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"C22", "쏘나타 (사고대차)"}, {"Y22", "62000"}, {"I14", "60000"}});
    // An empty rate of the band leaves the other model's; none at all leaves I14 empty.
    const int bare = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm) VALUES ('빈 요율') RETURNING CarSubID"))
                         .toInt();
    b = printAs("InsuC", contract(fourDays, {bare, fifty}));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"Y19", ""}, {"I14", "50000"}});
    b = printAs("InsuC", contract(fourDays, {bare, bare}));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->cellText(QStringLiteral("I14")), QString());

    // Not returned: claimed for the planned 2 days 3 hours, which D14 says; the rate and the fee of
    // those days; no length yet, the return's parts empty.
    b = printAs("InsuC", contract(QStringLiteral("OutDt = NULL")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"D14", "2일 (예정)"}, {"N14", "12"}, {"Z13", kMark}, {"Q13", ""}, {"R13", ""}, {"T13", ""},
                     {"U13", ""}, {"I14", "91000"}});

    // An insurer without a fee row leaves N14; 16 days take Amt15; a handler without a name.
    b = printAs("InsuC", contract(QStringLiteral("InSuCorpCd = 778, InSuStaff = NULL")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"N14", kMark}, {"H6", "님"}});
    b = printAs("InsuC", contract(QStringLiteral("InDt = '2024-05-01 09:00', OutDt = '2024-05-17 09:00'")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"D14", "16일"}, {"N14", "40"}, {"I14", "94000"}});

    // A dispatch stored with one-digit parts is read as the time it names; renter "0" is left out.
    b = printAs("InsuC", contract(QStringLiteral("InDt = '2024-5-1 9:3', OutDt = '2024-05-03 09:03', CustCd = 0")));
    ASSERT_TRUE(b);
    expectSheet(*b, {{"D14", "2일"}, {"I13", "2024"}, {"K13", "05"}, {"L13", "01"}, {"N13", "09"}, {"O13", "03"},
                     {"W9", kMark}, {"N11", kMark}, {"W10", kMark}});
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
