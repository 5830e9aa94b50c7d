// Every printed document of the demo shop as its customer gets it: filled from the demo rows,
// converted by LibreOffice to PDF in one run and read back with pdftotext. Each is one page, shows
// its amounts with separators and never "###", each statement its total, each invoice "영수" or
// "청구" after "이 금액을", addresses and telephone pairs as they are written.
// ORVESSA_DOCS_OUT=<folder> keeps the PDFs there for looking at the pages.
#include "ClaimEquation.h"
#include "MessageCapture.h"
#include "PrintTestEnv.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/settings/AppPaths.h"
#include "core/db/DBConnect.h"
#include "core/text/Decimal.h"
#include "core/settings/InstallSettings.h"
#include "core/db/Migrations.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "money/partners/PartnerRentStore.h"
#include "money/partners/PartnerStatement.h"
#include "money/tax/TaxPrint.h"
#include "office/MonthCalendar.h"
#include "office/MonthSheet.h"
#include "printing/AccidentReportPrint.h"
#include "printing/DemandLetter.h"
#include "printing/FineLetter.h"
#include "printing/ClaimRules.h"
#include "printing/InsuranceClaim.h"
#include "printing/LongTermBill.h"
#include "printing/XlsxTemplate.h"
#include "rental/print/ContractPrint.h"
#include "rental/print/OrderSheet.h"
#include "reports/PrintMonthSum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

namespace {

const QString kReports = QStringLiteral(ORV_BINARY_DIR "/apps/Reports");

// One printed document and what its page must show.
struct Document {
    QString name;                  // the copy's file name, without extension
    QStringList texts;             // shown, blanks between words counted as one
    QList<qint64> amounts;         // shown with separators, never as plain digits
    QString receipt;               // for an invoice: "영수" or "청구"
    int pages = 1;
    bool landscape = false;        // every page wider than high
    QStringList everyPage;         // shown on each page
};

QString run(const QString& program, const QStringList& args, int timeoutMs = 60000) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return QStringLiteral("<%1 did not start>").arg(program);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        return QStringLiteral("<%1 did not finish>").arg(program);
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString oneSpaced(QString text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" "));
}

class DemoDocumentsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ReadSetupData();
        gInstall.printVariant.clear();
        gInstall.printFirmName.clear(); // the firm layouts fall back to the shop's name
        gInstall.useDotContract = false;
        env = std::make_unique<PrintTestEnv>(kReports);
        ASSERT_TRUE(QDir().mkpath(docs.filePath(QStringLiteral("copies"))));
    }
    void TearDown() override {
        gInstall.printVariant.clear();
        env.reset();
        DbTest::TearDown();
    }
    int key(const QString& sql) { return shopScalar(sql).toInt(); }
    // The demo company's seal, as the run command puts it in place, for the layouts that print it.
    static bool placeSeal() {
        QDir().mkpath(QFileInfo(SealImagePath()).absolutePath());
        return QFile::copy(QStringLiteral(ORV_SOURCE_DIR "/db/demo/Sign.jpg"), SealImagePath());
    }
    qint64 amount(const QString& sql, int id) { return shopScalar(sql, {id}).toLongLong(); }

    // Prints under a variant and keeps the copy under the document's name (copies made in one
    // second share their time-stamp name).
    void print(const QString& variant, const std::function<void()>& print, Document d) {
        gInstall.printVariant = variant;
        const qsizetype before = env->opened().size();
        print();
        ASSERT_EQ(env->opened().size(), before + 1) << d.name.toStdString();
        const QString copy = docs.filePath(QStringLiteral("copies/") + d.name + QStringLiteral(".xlsx"));
        ASSERT_TRUE(QFile::rename(env->opened().last().toLocalFile(), copy)) << d.name.toStdString();
        documents << d;
    }

    std::unique_ptr<PrintTestEnv> env;
    MessageCapture msgs;
    QTemporaryDir docs;
    QList<Document> documents;
};

TEST_F(DemoDocumentsTest, EveryDocumentIsOnePageWithItsAmountsTotalsAndWords) {
    const QString shop = shopScalar(QStringLiteral("SELECT CompanyNm FROM Setup")).toString();
    // The shop's address and its detail, as every document that prints them joins them.
    const QString shopAddress = shopScalar(QStringLiteral("SELECT Address1 || ' ' || Address2 FROM Setup")).toString();
    const QString runTogether = shopScalar(QStringLiteral("SELECT Address1 || Address2 FROM Setup")).toString();

    // Contracts: a rental with a renter and two drivers, and an insurance replacement, in every
    // layout an installation can have.
    const int withDrivers = key(QStringLiteral(
        "SELECT OrderID FROM RentOrder WHERE DriCustCdSub IS NOT NULL AND CarID IS NOT NULL ORDER BY OrderID LIMIT 1"));
    const int insurance = key(QStringLiteral("SELECT OrderID FROM RentOrder WHERE InSuNo = '2026-0815-3321'"));
    // And the two whose totals hold more than the rent: the family reservation's discount and
    // extra charges, the early return's refund.
    const int discounted = key(QStringLiteral("SELECT OrderID FROM RentOrder WHERE Remark = '가족 여행 (7인승 희망)'"));
    const int refunded = key(QStringLiteral("SELECT OrderID FROM RentOrder WHERE Remark = '일정 단축으로 조기 반납'"));
    ASSERT_GT(withDrivers, 0);
    ASSERT_GT(insurance, 0);
    ASSERT_GT(discounted, 0);
    ASSERT_GT(refunded, 0);
    // The second driver's telephone and mobile, as the layouts with one box for both print them.
    const QString secondPhones =
        shopScalar(QStringLiteral("SELECT C.TelNo || ' / ' || C.HPhoneNo FROM RentOrder R JOIN Customer C ON "
                                  "C.CustCd = R.DriCustCdSub WHERE R.OrderID = ?"),
                   {withDrivers})
            .toString();
    // What each total holds, as the contract window counts it: the rent, what a discount took off
    // the standard rent, every charged extra charge.
    const auto parts = [this](int id, bool discount) {
        QList<qint64> amounts;
        QSqlQuery q = shopSql(
            QStringLiteral(
                "SELECT abs(v.a) FROM RentOrder P, LATERAL (VALUES "
                "(CASE WHEN P.OrderDeMoney > P.OrderMoney THEN P.OrderDeMoney ELSE coalesce(P.OrderMoney, "
                "P.OrderDeMoney) END), "
                "(CASE WHEN ? AND P.OrderDeMoney > P.OrderMoney THEN P.OrderDeMoney - P.OrderMoney END), "
                "(CASE WHEN trim(P.OrderAddChk0) > '0' THEN P.OrderAddAmt0 END), "
                "(CASE WHEN trim(P.OrderAddChk1) > '0' THEN P.OrderAddAmt1 END), "
                "(CASE WHEN trim(P.OrderAddChk2) > '0' THEN P.OrderAddAmt2 END), "
                "(CASE WHEN trim(P.OrderAddChk3) > '0' THEN P.OrderAddAmt3 END), "
                "(CASE WHEN trim(P.OrderAddChk4) > '0' THEN P.OrderAddAmt4 END), "
                "(CASE WHEN trim(P.OrderAddChk5) > '0' THEN P.OrderAddAmt5 END), "
                "(CASE WHEN trim(P.OrderAddChk6) > '0' THEN P.OrderAddAmt6 END), "
                "(CASE WHEN trim(P.OrderAddChk7) > '0' THEN P.OrderAddAmt7 END)) AS v(a) "
                "WHERE P.OrderID = ? AND coalesce(v.a, 0) <> 0"),
            {discount, id});
        while (q.next())
            amounts << q.value(0).toLongLong();
        return amounts;
    };
    const char* variants[] = {"",         "VariantA", "VariantB", "VariantD", "VariantE", "VariantJ",
                              "VariantK", "VariantL", "VariantC", "VariantF", "VariantG", "VariantH"};
    for (const char* v : variants) {
        for (const int id : {withDrivers, insurance, discounted, refunded}) {
            const QString variant = QString::fromLatin1(v);
            Document d;
            d.name = QStringLiteral("contract_%1_%2").arg(variant.isEmpty() ? QStringLiteral("standard") : variant).arg(id);
            d.amounts << amount(QStringLiteral("SELECT OrderToTalAmt FROM RentOrder WHERE OrderID = ?"), id);
            // The renter by name; layout 10 prints the drivers only.
            d.texts << shopScalar(QStringLiteral("SELECT CustNm FROM Customer C JOIN RentOrder R ON C.CustCd = "
                                                 "(CASE WHEN ? THEN R.DriCustCd ELSE R.CustCd END) WHERE R.OrderID = ?"),
                                  {variant == u"VariantH", id})
                           .toString();
            // Every layout shows each part of the total; layout 03 shows the discount as the rent
            // before and after it.
            d.amounts << parts(id, variant != u"VariantF");
            if (variant != u"VariantF")
                d.texts << shopScalar(QStringLiteral("SELECT CASE WHEN OrderDeMoney > OrderMoney THEN '할인 (' || "
                                                     "trim_scale(OrderRate) || '%)' ELSE '' END FROM RentOrder "
                                                     "WHERE OrderID = ?"),
                                      {id})
                               .toString();
            // Every standard variant names the contract; the firm layouts name the shop where their
            // form has a place for it.
            if (variant != u"VariantC" && variant != u"VariantF" && variant != u"VariantG" && variant != u"VariantH")
                d.texts << shopScalar(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderID = ?"), {id}).toString();
            if (variant.isEmpty() || variant == u"VariantA" || variant == u"VariantB" || variant == u"VariantC")
                d.texts << shop;
            if (id == withDrivers && (variant == u"VariantC" || variant == u"VariantG"))
                d.texts << secondPhones;
            if (variant == u"VariantF")
                d.amounts << amount(QStringLiteral("SELECT OrderDeMoney FROM RentOrder WHERE OrderID = ?"), id)
                          << amount(QStringLiteral("SELECT OrderMoney FROM RentOrder WHERE OrderID = ?"), id);
            // A contract leaves the shop: its resident numbers print masked, whatever the layout; the
            // standard one shows the renter's as the lists do.
            if (variant.isEmpty())
                d.texts << shopScalar(QStringLiteral("SELECT dbo.orv_masked_jumin(C.JuminNo) FROM Customer C JOIN "
                                                     "RentOrder R ON C.CustCd = R.CustCd WHERE R.OrderID = ?"),
                                      {id})
                               .toString();
            print(variant, [id] { PrintContract(QString::number(id)); }, d);
        }
    }

    // The order sheet of the family reservation, standard and layout 1.
    const int reservation = key(QStringLiteral("SELECT OrderID FROM RentOrder WHERE Remark = '가족 여행 (7인승 희망)'"));
    ASSERT_GT(reservation, 0);
    for (const char* v : {"", "VariantB"}) {
        Document d;
        d.name = QStringLiteral("ordersheet_%1").arg(*v ? QString::fromLatin1(v) : QStringLiteral("standard"));
        d.amounts << amount(QStringLiteral("SELECT OrderToTalAmt FROM RentOrder WHERE OrderID = ?"), reservation);
        d.texts << shop;
        print(QString::fromLatin1(v), [reservation] { PrintOrderSheet(QString::number(reservation)); }, d);
    }

    // Every tax invoice of the demo, with its own receipt word.
    QSqlQuery invoices = shopSql(QStringLiteral("SELECT TaxCd, TPutType, PutTAmt, PutAmt FROM TaxMst ORDER BY TaxCd"));
    int invoiceCount = 0;
    while (invoices.next()) {
        const int taxCd = invoices.value(0).toInt();
        Document d;
        d.name = QStringLiteral("taxinvoice_%1").arg(taxCd);
        d.receipt = invoices.value(1).toString() == u"0" ? QStringLiteral("청구") : QStringLiteral("영수");
        d.amounts << invoices.value(2).toLongLong();
        d.texts << shopAddress;
        print(QString(), [taxCd] { PrintTaxInvoice(QString::number(taxCd)); }, d);
        ++invoiceCount;
    }
    EXPECT_GE(invoiceCount, 5);

    // Every statement in both layouts, and one longer than the templates' rows, whose totals must
    // take in the rows inserted for it.
    // The long-term bill: the demo's one statement of three lines with a tax invoice number.
    const int monthly = key(QStringLiteral("SELECT EstCd FROM EstimateMst WHERE EstCnt = 3 AND EstTaxNo IS NOT NULL"));
    const int longer = shopScalar(
        QStringLiteral(
            "INSERT INTO EstimateMst (EstDt, EstNo, EstTaxNo, Remark, CustCd, EstCnt, EstAmt, EstVat, EstToTalAmt, "
            "BankType) SELECT EstDt, EstNo || '-L', EstTaxNo, '12대 분기 정산', CustCd, 12, EstAmt * 4, EstVat * 4, "
            "EstToTalAmt * 4, BankType FROM EstimateMst WHERE EstCd = ? RETURNING EstCd"),
        {monthly}).toInt();
    shopSql(QStringLiteral("INSERT INTO EstimateSub (EstCd, EstSeq, OrderID, CarNo, CarNm, EstSDT, EstEDT, OUnit, "
                           "OEtcAmt, OAmt, OVat, OTAmt, Remark) SELECT ?, EstSeq + 3 * k, OrderID, CarNo, CarNm, "
                           "EstSDT, EstEDT, OUnit, OEtcAmt, OAmt, OVat, OTAmt, Remark FROM EstimateSub, "
                           "generate_series(0, 3) k WHERE EstCd = ?"),
            {longer, monthly});
    // Each names the shop's account; the standard bill its number, both registration numbers and the
    // seal beside "(인)".
    const QString shopRegNo = shopScalar(QStringLiteral("SELECT OwnRegNo FROM Setup")).toString();
    const QString account = shopScalar(QStringLiteral("SELECT AccountNo1 FROM Setup")).toString();
    ASSERT_TRUE(placeSeal());
    QSqlQuery statements = shopSql(QStringLiteral(
        "SELECT M.EstCd, M.EstAmt, M.EstVat, M.EstToTalAmt, M.EstNo, dbo.orv_masked_jumin(C.JuminNo) FROM EstimateMst M "
        "JOIN Customer C ON C.CustCd = M.CustCd ORDER BY M.EstCd"));
    while (statements.next()) {
        const int estCd = statements.value(0).toInt();
        for (const char* v : {"", "VariantF"}) {
            Document d;
            d.name = QStringLiteral("statement_%1_%2").arg(estCd).arg(*v ? QString::fromLatin1(v) : QStringLiteral("standard"));
            d.amounts << statements.value(1).toLongLong() << statements.value(2).toLongLong()
                      << statements.value(3).toLongLong();
            d.texts << shop << account << shopRegNo;
            if (!*v)
                d.texts << statements.value(4).toString() << statements.value(5).toString() << QStringLiteral("(인)");
            print(QString::fromLatin1(v), [estCd] { PrintLongTermBill(QString::number(estCd)); }, d);
        }
    }
    QFile::remove(SealImagePath());
    // The letters: the demo's notice with its renter in every fine layout, both accident reports of
    // the demo's newest accidents (a branch's and head office's), and the demand letter of the
    // overdue rental. Each names the shop as its sender and shows no resident number whole.
    const QString representative = shopScalar(QStringLiteral("SELECT RepreNm FROM Setup")).toString();
    ASSERT_FALSE(representative.isEmpty());
    const int rule = key(QStringLiteral("SELECT RuleKey FROM CarRule WHERE RuleCorp = '서울강서경찰서 교통과'"));
    ASSERT_GT(rule, 0);
    const QString renter = shopScalar(QStringLiteral("SELECT RCustNm FROM CarRule WHERE RuleKey = ?"), {rule}).toString();
    // The notice keeps the renter's number whole; the letters show its first seven digits.
    const QString wholeJumin = shopScalar(QStringLiteral("SELECT RJuminNo FROM CarRule WHERE RuleKey = ?"), {rule}).toString();
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d{6}-\\d{7}$")).match(wholeJumin).hasMatch()) << wholeJumin.toStdString();
    const QString maskedJumin = wholeJumin.left(8) + QStringLiteral("******");
    const QString renterTel = shopScalar(QStringLiteral("SELECT RTelNo FROM CarRule WHERE RuleKey = ?"), {rule}).toString();
    ASSERT_FALSE(renterTel.isEmpty());
    gInstall.fineDocNoPrefix = QStringLiteral("오르베사 ");
    ASSERT_TRUE(placeSeal());
    for (const char* layout : {"Fine01", "Fine02", "Fine03", "Fine04", "Fine05", "Fine06", "Fine07", "Fine08"}) {
        gInstall.fineTemplate = QString::fromLatin1(layout);
        const bool renterBlock = qstrcmp(layout, "Fine06") == 0 || qstrcmp(layout, "Fine07") == 0 ||
                                 qstrcmp(layout, "Fine08") == 0;
        Document d;
        d.name = QStringLiteral("fineletter_%1").arg(gInstall.fineTemplate);
        d.texts << shopScalar(QStringLiteral("SELECT RuleCorp FROM CarRule WHERE RuleKey = ?"), {rule}).toString()
                << shop << representative << shopAddress;
        if (qstrcmp(layout, "Fine04") != 0)
            d.texts << renter;
        if (renterBlock)
            d.texts << maskedJumin << renterTel;
        print(QString(), [rule] { PrintFineLetter(QString::number(rule)); }, d);
    }
    gInstall.fineTemplate = InstallSettings::defaults().fineTemplate;
    gInstall.fineDocNoPrefix.clear();
    for (const char* branchName : {"김포공항점", "본사"}) {
        const int acc = key(QStringLiteral("SELECT A.CarAcKey FROM CarAccident A LEFT JOIN Agent G ON G.AgentCd = A.AgentCd "
                                           "WHERE coalesce(G.AgentNm, '본사') = '%1' ORDER BY A.CarAcKey DESC LIMIT 1")
                                .arg(QString::fromUtf8(branchName)));
        ASSERT_GT(acc, 0);
        // The other party's telephone and mobile, whichever the accident holds, in one box.
        const QString otherPhones =
            shopScalar(QStringLiteral("SELECT concat_ws(' / ', nullif(OtherTelNo, ''), nullif(OtherHTelNo, '')) "
                                      "FROM CarAccident WHERE CarAcKey = ?"),
                       {acc})
                .toString();
        ASSERT_FALSE(otherPhones.isEmpty());
        for (const char* layout : {"Acc", "AccB"}) {
            gInstall.accTemplate = QString::fromLatin1(layout);
            Document d;
            d.name = QStringLiteral("accident_%1_%2").arg(gInstall.accTemplate).arg(acc);
            d.texts << shopScalar(QStringLiteral("SELECT OtherCarNo FROM CarAccident WHERE CarAcKey = ?"), {acc}).toString()
                    << otherPhones;
            if (gInstall.accTemplate == u"Acc") {
                d.texts << QString::fromUtf8(branchName);
                d.amounts << amount(QStringLiteral("SELECT ExemptAmt1 FROM CarAccident WHERE CarAcKey = ?"), acc);
            } else {
                d.texts << QStringLiteral("당사 차량 정비공업사")
                        << shopScalar(QStringLiteral("SELECT InSuCarCorp FROM CarAccident WHERE CarAcKey = ?"), {acc})
                               .toString();
            }
            print(QString(), [acc] { PrintAccidentReport(QString::number(acc)); }, d);
        }
    }
    gInstall.accTemplate = QStringLiteral("Acc");
    gInstall.useDemandLetter = true;
    const int overdue = key(QStringLiteral("SELECT OrderID FROM RentOrder WHERE Remark = '반납 지연 : 연락 요망'"));
    ASSERT_GT(overdue, 0);
    {
        Document d;
        d.name = QStringLiteral("demandletter");
        d.amounts << amount(QStringLiteral("SELECT dbo.orv_order_owed(?)"), overdue);
        d.texts << shopScalar(QStringLiteral("SELECT OrderNm FROM RentOrder WHERE OrderID = ?"), {overdue}).toString()
                << shopScalar(QStringLiteral("SELECT C.Address1 || ' ' || C.Address2 FROM RentOrder R JOIN Customer C "
                                             "ON C.CustCd = R.CustCd WHERE R.OrderID = ?"),
                              {overdue})
                       .toString()
                // The sender, and the contract with its period.
                << shop << QStringLiteral("대표 ") + representative << shopAddress
                << shopScalar(QStringLiteral("SELECT OrderNo FROM RentOrder WHERE OrderID = ?"), {overdue}).toString()
                << shopScalar(QStringLiteral("SELECT S_Dt || ' ' || S_Time || ':' || S_Min || ' ~ ' || E_Dt || ' ' || "
                                             "E_Time || ':' || E_Min FROM RentOrder WHERE OrderID = ?"),
                              {overdue})
                       .toString();
        print(QString(), [overdue] { PrintDemandLetter(QString::number(overdue)); }, d);
    }
    QFile::remove(SealImagePath());
    gInstall.useDemandLetter = false;


    // The partner statement of the insurer's replacement rental, as the partner card lists it.
    {
        PartnerRentFilter f;
        f.name = QStringLiteral("삼성화재해상보험");
        f.periodForm = QStringLiteral("0");
        ListQuery q = PartnerRentQuery(f);
        q.add(QStringLiteral("P.InSuNo = '2026-0815-3321'"));
        QSqlQuery row = shopSql(q.sql(), q.params);
        ASSERT_TRUE(row.next());
        const qint64 total = row.value(9).toLongLong();
        const PartnerStatementTexts t{row.value(14).toString(), f.name, GroupThousands(total),
                                      GroupThousands(row.value(10).toLongLong()), row.value(3).toString(),
                                      row.value(4).toString(), row.value(5).toString()};
        Document d;
        d.name = QStringLiteral("partnerstatement");
        d.amounts << total;
        d.texts << f.name << QLatin1Char('(') + t.carNo + QLatin1Char(')') << PartnerRateText(t.rate);
        // The shop issues it: its name, registration number, address and telephone.
        d.texts << shop << shopScalar(QStringLiteral("SELECT OwnRegNo FROM Setup")).toString() << shopAddress
                << shopScalar(QStringLiteral("SELECT TelNo FROM Setup")).toString();
        print(QString(), [t] { PrintPartnerStatement(t); }, d);
    }
    // The insurance claims of the demo's returned replacement, not yet claimed, and of the one still
    // out, in every layout, the standard one also with the formula finish, whose tariff line starts
    // with "=" (the claimed model, 4 days 6 hours). Each names the shop as the claimant with its
    // account where the form has a place for it, masks the renter's resident number, and the charge
    // line of the returned one works out to the amount claimed.
    const int claim = key(QStringLiteral("SELECT OrderID FROM RentOrder WHERE InSuNo = '2026-1130-7752'"));
    const int stillOut = key(QStringLiteral("SELECT OrderID FROM RentOrder WHERE InSuNo = '2026-0815-3321'"));
    ASSERT_GT(claim, 0);
    ASSERT_GT(stillOut, 0);
    QSqlQuery rates = shopSql(QStringLiteral("SELECT M.InsuRentAmtD2, M.InsuRentAmtT6 FROM CarCode M JOIN RentOrder R "
                                             "ON R.InSuCGCarCd = M.CarSubID WHERE R.OrderID = ?"),
                              {claim});
    ASSERT_TRUE(rates.next());
    const qint64 d2 = rates.value(0).toLongLong(), t6 = rates.value(1).toLongLong();
    const QString formulaLine = QStringLiteral("=%1 * 4일 ( %2) + 6시간 요금 ( %3)")
                                    .arg(GroupThousands(d2), GroupThousands(4 * d2), GroupThousands(t6));
    const struct {
        const char* layout;
        const char* lines;
        const char* equations; // the cells whose equation ends at the amount claimed
    } claims[] = {{"Insu3", "Standard", "F18"},     {"Insu3", "Formula", "F17 F18"}, {"Insu6", "DiscountLine", "F18"},
                  {"Insu7", "Standard", "F18"},     {"Insu11", "Standard", "F17 F18"}, {"Insu1", "Standard", "F18"},
                  {"Insu2", "TariffLine", "F18"},   {"InsuB", "Standard", ""},      {"Insu4", "Standard", ""},
                  {"InsuA", "Standard", "I39"},     {"InsuC", "Standard", ""}};
    ASSERT_TRUE(placeSeal()); // for Insu3 and Insu7
    // The claim date printed is the one expected, past a midnight too.
    const FixedClock clock(OfficeNow());
    for (const int id : {claim, stillOut}) {
        QSqlQuery row = shopSql(QStringLiteral("SELECT C.CustNm, dbo.orv_masked_jumin(C.JuminNo), R.OrderToTalAmt, "
                                               "R.SgRate, round(R.OrderToTalAmt / 1.1, -1), "
                                               "round(R.OrderToTalAmt - R.OrderToTalAmt / 1.1, -1) FROM RentOrder R "
                                               "JOIN Customer C ON C.CustCd = R.CustCd WHERE R.OrderID = ?"),
                                {id});
        ASSERT_TRUE(row.next());
        const QString renterName = row.value(0).toString(), renterNo = row.value(1).toString();
        const qint64 total = row.value(2).toLongLong();
        const std::optional<SupplyAndVat> split = SplitClaimTotal(QString::number(total));
        ASSERT_TRUE(split);
        for (const auto& c : claims) {
            gInstall.claimTemplate = QString::fromLatin1(c.layout);
            gInstall.claimAmountLines = QString::fromLatin1(c.lines);
            const QString layout = gInstall.claimTemplate;
            Document d;
            d.name = QStringLiteral("claim_%1_%2_%3").arg(QString::fromLatin1(c.layout), QString::fromLatin1(c.lines)).arg(id);
            // InsuA names the insurer and the shop, not the renter.
            if (layout != u"InsuA")
                d.texts << renterName << renterNo;
            // Insu11 claims the share of the fault rate; the total stands in its lines.
            const qint64 claimed = layout == u"Insu11" ? ClaimByFault(total, row.value(3).toString()) : total;
            d.amounts << total << claimed;
            if (layout == u"InsuB")
                d.amounts << split->supply << split->vat;
            else if (layout == u"InsuA")
                d.amounts << row.value(4).toLongLong() << row.value(5).toLongLong(); // the same, to tens of won
            else if (gInstall.claimAmountLines == u"Formula" && id == claim)
                d.texts << formulaLine;
            // The claimant and its account, on every layout but the short ones.
            if (layout != u"Insu1" && layout != u"Insu2")
                d.texts << shop << account;
            if (layout == u"Insu4") // the claim date with its year
                d.texts << OfficeToday().toString(QStringLiteral("yyyy년 MM월 dd일"));
            print(QString(), [id] { PrintInsuranceClaim(QString::number(id)); }, d);
            // The charge lines, read as arithmetic, end at what it claims (a rental still out claims its
            // planned period); and they are on the page as written.
            if (!*c.equations)
                continue;
            XlsxTemplate copy;
            ASSERT_EQ(copy.open(docs.filePath(QStringLiteral("copies/") + d.name + QStringLiteral(".xlsx"))), XlsxStatus::Ok);
            ASSERT_EQ(copy.selectSheet(QStringLiteral("Quillon")), XlsxStatus::Ok);
            for (const QString& ref : QString::fromLatin1(c.equations).split(u' ', Qt::SkipEmptyParts)) {
                const QString line = copy.cellText(ref);
                const ClaimEquation e = EvaluateClaimEquation(line);
                EXPECT_TRUE(e.ok) << d.name.toStdString() << " " << ref.toStdString() << ": " << line.toStdString()
                                  << " " << e.why.toStdString();
                EXPECT_EQ(e.result, ref == u"F17" && layout == u"Insu11" ? total : claimed)
                    << d.name.toStdString() << " " << line.toStdString();
                documents.last().texts << line;
            }
        }
    }
    QFile::remove(SealImagePath());
    gInstall.claimTemplate = InstallSettings::defaults().claimTemplate;
    gInstall.claimAmountLines = InstallSettings::defaults().claimAmountLines;

    // The office schedule's sheet of the demo month, as the administrator sees it.
    {
        MonthSheetInput in;
        in.monthTag = shopScalar(QStringLiteral("SELECT to_char(getdate(), 'YYYY-MM')")).toString();
        const QDate month = MonthCalendar::MonthOfTag(in.monthTag);
        in.monthCaption = MonthCalendar::MonthCaption(month);
        const MonthCalendar::MonthCells cells = MonthCalendar::CellsOfMonth(month);
        for (int i = 0; i < MonthCalendar::kCells; ++i)
            in.dayTags << (cells.day[i] ? QString::number(cells.day[i]) : QString());
        in.adminCd = key(QStringLiteral("SELECT AdminCd FROM Admin WHERE LoginID = 'admin'"));
        Document d;
        d.name = QStringLiteral("monthsheet");
        d.texts << in.monthCaption + QStringLiteral(" 월간 일정표") << QStringLiteral("▣ 주간 영업 회의:지점별 예약 현황 공유")
                << QStringLiteral("▣ 정비업체 방문") << QStringLiteral("▣ 월말 매출 마감");
        print(QString(), [in] { PrintMonthSheet(in); }, d);
    }

    // The statement summary of the demo's year as a report: two landscape pages, each titled with the
    // year and the tab and showing the months.
    {
        PrintMonthSumQuery q;
        q.year = shopScalar(QStringLiteral("SELECT extract(year FROM getdate())::int")).toInt();
        Document d;
        d.name = QStringLiteral("statementsummary");
        d.pages = 2;
        d.landscape = true;
        d.everyPage << PrintMonthSumTitle(q.year, QStringLiteral("전체"));
        for (int m = 1; m <= 12; ++m)
            d.everyPage << QStringLiteral("%1월").arg(m);
        d.everyPage << QStringLiteral("합계");
        print(QString(), [q] { PrintMonthSumReport(q, QStringLiteral("전체")); }, d);
    }

    // No document asked or refused anything.
    EXPECT_EQ(msgs.count(), 0);
    for (const MsgRequest& m : msgs.shown())
        ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();

    // One LibreOffice run converts them all, in a profile of its own.
    QTemporaryDir profile;
    const QString pdfDir = docs.filePath(QStringLiteral("pdf"));
    QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                     QStringLiteral("--outdir"), pdfDir};
    for (const Document& d : documents)
        args << docs.filePath(QStringLiteral("copies/") + d.name + QStringLiteral(".xlsx"));
    run(QStringLiteral("soffice"), args, 280000);
    const QString keep = qEnvironmentVariable("ORVESSA_DOCS_OUT");

    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    static const QRegularExpression receipt(QStringLiteral("이 금액을\\s+(\\S+)\\s+함"));
    for (const Document& d : documents) {
        SCOPED_TRACE(d.name.toStdString());
        const QString pdf = pdfDir + u'/' + d.name + QStringLiteral(".pdf");
        ASSERT_TRUE(QFile::exists(pdf));
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile::remove(keep + u'/' + d.name + QStringLiteral(".pdf"));
            QFile::copy(pdf, keep + u'/' + d.name + QStringLiteral(".pdf"));
        }
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_EQ(pages.match(info).captured(1), QString::number(d.pages));
        static const QRegularExpression pageSize(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
        const QRegularExpressionMatch size = pageSize.match(info);
        if (d.landscape) {
            EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << info.toStdString();
        }
        for (int page = 1; page <= pages.match(info).captured(1).toInt(); ++page) {
            const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page),
                                                                  QStringLiteral("-l"), QString::number(page), pdf,
                                                                  QStringLiteral("-")});
            for (const QString& t : d.everyPage)
                EXPECT_TRUE(text.contains(t)) << "page " << page << ": " << t.toStdString();
        }
        const QString laid = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QString flat = oneSpaced(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
        const QString shown = laid + u'\n' + flat;
        EXPECT_FALSE(shown.contains(QStringLiteral("###"))) << laid.toStdString();
        EXPECT_FALSE(shown.contains(runTogether)) << "the address runs into its detail";
        for (const QString& t : d.texts)
            EXPECT_TRUE(flat.contains(oneSpaced(t)) || oneSpaced(laid).contains(oneSpaced(t)))
                << t.toStdString() << "\n" << laid.toStdString();
        for (const qint64 a : d.amounts) {
            if (a < 1000)
                continue;
            EXPECT_TRUE(shown.contains(GroupThousands(a))) << GroupThousands(a).toStdString() << "\n" << laid.toStdString();
            const QRegularExpression plain(QStringLiteral("(?<![\\d,])%1(?![\\d,])").arg(a));
            EXPECT_FALSE(plain.match(shown).hasMatch()) << a << " without separators";
        }
        // Every document leaves the shop: no resident number shows whole.
        static const QRegularExpression wholeResident(QStringLiteral("(?<!\\d)\\d{6}\\s*-\\s*\\d{7}(?!\\d)"));
        EXPECT_FALSE(wholeResident.match(shown).hasMatch()) << wholeResident.match(shown).captured().toStdString();
        if (!d.receipt.isEmpty()) {
            EXPECT_EQ(receipt.match(laid).captured(1), d.receipt) << laid.toStdString();
        }
    }
}

} // namespace
