// The purchase and insurance lists on the demo shop, as a clerk opens them: the pay-day tabs, the
// paid-off car, the renewals of this month and the ended insurance, and a payment recorded from
// either list past an instalment still open.
#include "DemoMoment.h"
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/payments/ui/CarPayDialog.h"
#include "fleet/vehicles/ui/frmCarBuy.h"
#include "fleet/vehicles/ui/frmCarHarbu.h"
#include "fleet/vehicles/ui/frmCarInsu.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

class DemoPurchasesTest : public DbTest {
protected:
    MessageCapture msgs;
    const QString shots = qEnvironmentVariable("ORV_SCREENSHOTS");
    // Held by pointer because its moment is read from the demo data, which is there only after
    // SetUp has loaded it.
    std::unique_ptr<FixedClock> clock;

    void SetUp() override {
        DbTest::SetUp();
        // These session values are global, so they are put back to a known state before each test.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // An empty Agent table means the demo has not been loaded yet; otherwise the script is
        // skipped and the rows already there are used.
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() == 0) {
            ASSERT_TRUE(OpenDB());
            const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
            CloseDB();
            ASSERT_TRUE(r.ok) << r.message.toStdString();
        }
        // The lists' "this month" is the month the demo was made in, whatever day it is by now.
        clock = std::make_unique<FixedClock>(DemoMadeAt(shopDb()));
    }
    void TearDown() override {
        // The fixed clock goes first, so the base class tears down without it.
        clock.reset();
        DbTest::TearDown();
    }
    // Opens the list at a fixed size and has it count its rows. A picture is saved only when
    // ORV_SCREENSHOTS is set and the caller gives a name. It returns void because a fatal gtest
    // assertion needs that.
    void shown(ListScreen& f, const QString& name) {
        f.resize(1366, 700);
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
        if (!shots.isEmpty() && !name.isEmpty())
            f.grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
    }
    // Reads column 1 of the current tab from top to bottom. Grid rows start at 1 and the list at
    // 0, so a plate at index 4 stands in row 5.
    static QStringList plates(ListScreen& f) {
        f.countRows();
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), 1, row);
        return out;
    }
    // The tab index starts at 0. The rows are counted again after the switch, since the new tab
    // has its own.
    static void tab(ListScreen& f, int i) {
        f.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(i);
        f.countRows();
    }
};

TEST_F(DemoPurchasesTest, ThePayDayTabsAndThePaidOffCar) {
    frmCarHarbu f;
    f.nType = QStringLiteral("DAY");
    shown(f, QStringLiteral("frmCarHarbu"));
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("TabControl"));
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    ASSERT_TRUE(captions.contains(QStringLiteral("    05일 납입   ")));
    ASSERT_TRUE(captions.contains(QStringLiteral("    25일 납입   ")));
    // A missing caption gives -1, which the next check refuses. It also refuses 0 and 1, as tab 1
    // is the one used below for cars that are behind.
    const int ten = int(captions.indexOf(QStringLiteral("    10일 납입   ")));
    ASSERT_GT(ten, 1);
    // The car paid up to date is not behind; a car on the 25th is.
    tab(f, 1);
    EXPECT_FALSE(plates(f).contains(QStringLiteral("67허3310")));
    EXPECT_TRUE(plates(f).contains(QStringLiteral("90하4411")));
    if (!shots.isEmpty())
        f.grab().save(QDir(shots).filePath(QStringLiteral("frmCarHarbu_unpaid.png")));
    // The paid-off car must be gone from the tab of the 10th and turn up in frmCarBuy instead,
    // while the car still on instalment must not be there.
    tab(f, ten);
    EXPECT_FALSE(plates(f).contains(QStringLiteral("89호1234")));

    frmCarBuy buy;
    shown(buy, QStringLiteral("frmCarBuy"));
    EXPECT_TRUE(plates(buy).contains(QStringLiteral("89호1234")));
    EXPECT_FALSE(plates(buy).contains(QStringLiteral("67허3310")));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(DemoPurchasesTest, RenewalsOfThisMonthAndTheMonthsAhead) {
    frmCarInsu f;
    shown(f, QStringLiteral("frmCarInsu"));
    // This counts the tab the list opens on. It is a lower bound, and the tabs below are mostly
    // asked for one plate each, so further demo cars do not break the test.
    EXPECT_GE(plates(f).size(), 20);
    tab(f, 3);
    EXPECT_TRUE(plates(f).contains(QStringLiteral("51호2290")));
    EXPECT_TRUE(plates(f).contains(QStringLiteral("12하3456"))); // ended five days ago
    if (!shots.isEmpty())
        f.grab().save(QDir(shots).filePath(QStringLiteral("frmCarInsu_renew.png")));
    tab(f, 2);
    EXPECT_TRUE(plates(f).contains(QStringLiteral("78하9002")));
    tab(f, 1);
    EXPECT_TRUE(plates(f).contains(QStringLiteral("15호5200")));
    tab(f, 4);
    EXPECT_FALSE(plates(f).isEmpty());
    if (!shots.isEmpty())
        f.grab().save(QDir(shots).filePath(QStringLiteral("frmCarInsu_open.png")));
    EXPECT_EQ(msgs.count(), 0);
}

// From the list's pay button, as a clerk records the next instalment of a demo car: the dialog
// proposes the lowest open instalment; the last one chosen instead is refused, naming the open ones
// with their sum, and nothing is stored; the proposed one then saves, and the car stays on
// instalment.
TEST_F(DemoPurchasesTest, APaymentPastAnOpenInstalmentIsRefusedFromEitherList) {
    // The car is an SQL condition put after WHERE, not a plate. The refusal is only the start of
    // the expected message, as it is compared with startsWith.
    struct Case {
        const char* name;
        const char* car; // the demo car, by its term
        bool premium;
        const char* proposed;
        const char* amount;
        const char* refusal;
    };
    // The sums cover the open instalments before the chosen last one, which is not counted itself.
    // With 7 of 30 paid, 8 to 29 are 22 instalments, and 22 x 520,000 = 11,440,000. With 12 of 36
    // paid, 13 to 35 are 23, and 23 x 410,000 = 9,430,000. The premium of 1,440,000 in 4 parts is
    // 360,000 each, and only the 3rd lies before the 4th.
    const Case cases[] = {
        {"7 of 30 instalments", "HarBuMonth = 3 AND BuyPayAmt = 520000 AND BuyType = '1'", false, "8회차", "520,000",
         "30회차 앞의 회차가 아직 납부되지 않았습니다. 할부금은 회차 순서대로 등록하여 주십시오.\n"
         "미납 회차 : 8회차 ~ 29회차 (22회, 11,440,000 원)\n다음 납부 회차 : 8회차"},
        {"12 of 36 instalments", "HarBuMonth = 4 AND BuyPayAmt = 410000 AND BuyType = '1'", false, "13회차", "410,000",
         "36회차 앞의 회차가 아직 납부되지 않았습니다. 할부금은 회차 순서대로 등록하여 주십시오.\n"
         "미납 회차 : 13회차 ~ 35회차 (23회, 9,430,000 원)\n다음 납부 회차 : 13회차"},
        {"2 of 4 premium instalments", "CarInsuCnt = 4 AND InSuAmt = 1440000", true, "3회차", "360,000",
         "4회차 앞의 회차가 아직 납부되지 않았습니다. 보험료는 회차 순서대로 등록하여 주십시오.\n"
         "미납 회차 : 3회차 (1회, 360,000 원)\n다음 납부 회차 : 3회차"},
    };
    // The code is looked up by its name. No match reads as 0, which the check below stops.
    const int cash = shopScalar(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE BasicType = '03' AND Value1 = '현금'")).toInt();
    ASSERT_GT(cash, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString where = QString::fromLatin1(c.car);
        const QString plate = shopScalar(QStringLiteral("SELECT CarNo FROM Car WHERE ") + where + QStringLiteral(" ORDER BY CarID LIMIT 1")).toString();
        ASSERT_FALSE(plate.isEmpty());
        const char* table = c.premium ? "CarInSu" : "CarHarbu";
        // Counts the payment rows of this car in the table of the case. It is called before and
        // after the dialog, and only the plate can be bound, so the table name is put into the
        // text.
        auto stored = [&] {
            return shopScalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CarID = (SELECT CarID FROM Car WHERE CarNo = ?)")
                                  .arg(QLatin1String(table)),
                              {plate})
                .toInt();
        };
        const int before = stored();
        std::unique_ptr<ListScreen> list;
        if (c.premium)
            list = std::make_unique<frmCarInsu>();
        else
            list = std::make_unique<frmCarHarbu>();
        shown(*list, QString());
        // A plate that is not listed gives -1 + 1 = 0, which is no grid row.
        const int row = int(plates(*list).indexOf(plate)) + 1;
        ASSERT_GT(row, 0) << plate.toStdString();
        list->grid()->setActiveCell(1, row);
        QString proposed, amount, refusal, saved;
        // Acts as the clerk in the dialog that the list's button opens below. The results go into
        // the locals above and are checked once the button call is back; any other dialog is
        // rejected and leaves them empty.
        DialogScript script([&](QDialog& d) {
            auto* dlg = qobject_cast<CarPayDialog*>(&d);
            if (!dlg)
                return int(QDialog::Rejected);
            auto* counts = d.findChild<QComboBox*>(QStringLiteral("CbPayType"));
            auto* method = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_3"));
            // The proposed instalment and its amount are read before anything in the dialog is
            // changed.
            proposed = counts->currentText();
            amount = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"))->text();
            const int at = counts->currentIndex();
            // The box gets both the shown name and, as its tag, the code.
            method->setText(QStringLiteral("현금"));
            SetTag(method, QString::number(cash));
            counts->setCurrentIndex(counts->count() - 1);
            // Cleared before each save, so that a count of 1 can only mean the message of that
            // save.
            msgs.clear();
            dlg->BtnFunc_Click(0);
            if (msgs.count() == 1)
                refusal = msgs.last().text;
            // Back to the proposed instalment in the same dialog, so the second save also shows
            // that a refusal leaves it usable.
            counts->setCurrentIndex(at);
            msgs.clear();
            dlg->BtnFunc_Click(0);
            if (msgs.count() == 1)
                saved = msgs.last().title;
            return d.result();
        });
        list->BtnFunc_Click(0);
        EXPECT_EQ(script.opened().size(), 1);
        EXPECT_EQ(proposed, QString::fromUtf8(c.proposed));
        EXPECT_EQ(amount, QString::fromUtf8(c.amount));
        EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
        EXPECT_EQ(saved, QStringLiteral("납입내역 등록완료"));
        // One row more after two attempts: the refused one stored nothing and the proposed one was
        // stored once.
        EXPECT_EQ(stored(), before + 1);
        // Only the purchase cases were picked by BuyType = '1', and the payment must leave it so.
        if (!c.premium) {
            EXPECT_EQ(shopScalar(QStringLiteral("SELECT BuyType FROM Car WHERE CarNo = ?"), {plate}).toString(),
                      QStringLiteral("1"));
        }
        msgs.clear();
    }
}

} // namespace
