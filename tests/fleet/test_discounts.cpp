/*
 * Drives the discount dialog against a real database and checks what ends up in
 * RentCharge_CustLevel, RentCharge_Discount, the grids and the captured messages. The fixture
 * clears those tables and creates two customer levels, and its helpers fill the dialog's widgets
 * by object name and call the save slot directly. Index 0 stands for the rate per customer level
 * and index 1 for the rate per period, for the save slot, the grid and the grid's button slot
 * alike. Each test activates the dialog before using it, then compares the last message with the
 * rows read back by SQL. One test leaves the dialog out and lets two connections compete for the
 * same level.
 */
#include "CarCodeTestHelpers.h"
#include "DialogScript.h"

#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "fleet/models/DiscountStore.h"
#include "fleet/models/ui/dlgUpdateCarCodeAmtDiscount.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlError>
#include <QThread>
#include <thread>

namespace {

using D = dlgUpdateCarCodeAmtDiscount;

class DiscountTest : public CarCodeTest {
protected:
    int normal = 0, vip = 0;

    // The base set-up has to run first, since the statements after it already use the shop
    // database. Only type '15' of BasicCode is removed, so other code lists survive, and the two
    // levels get fresh codes for each test.
    void SetUp() override {
        CarCodeTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM RentCharge_CustLevel"));
        shopSql(QStringLiteral("DELETE FROM RentCharge_Discount"));
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '15'"));
        normal = level(QStringLiteral("일반고객"));
        vip = level(QStringLiteral("VIP고객"));
    }
    // Inserts a customer level and returns the code the database assigned. Tests compare against
    // this value and never assume a fixed number.
    int level(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('15', ?) RETURNING BasicCd"),
                          {name})
            .toInt();
    }
    static QLineEdit* rate(D& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtRate_%1").arg(i)); }
    // Selects by the code stored as item data. An unknown code makes findData return -1, which
    // leaves the combo with no selection at all, and that is not the same as the heading item at
    // index 0.
    static void pick(D& d, int code) {
        auto* cb = d.findChild<QComboBox*>(QStringLiteral("CbCustLevel"));
        cb->setCurrentIndex(cb->findData(code));
    }
    // Picks the level anew each time because a successful save sets the combo back to index 0 and
    // empties the rate box.
    void saveLevel(D& d, int code, const QString& text) {
        pick(d, code);
        rate(d, 0)->setText(text);
        d.BtnSave_Click(0);
    }
    // Fills both dates and both text boxes before saving. Box 1 holds the remark and box 2 the
    // rate, while box 0 belongs to the level half of the dialog.
    void savePeriod(D& d, const QDate& first, const QDate& last, const QString& remark, const QString& text) {
        d.findChild<QDateEdit*>(QStringLiteral("DtpDt_0"))->setDate(first);
        d.findChild<QDateEdit*>(QStringLiteral("DtpDt_1"))->setDate(last);
        rate(d, 1)->setText(remark);
        rate(d, 2)->setText(text);
        d.BtnSave_Click(1);
    }
    QVariant levelRate(int code) {
        return shopScalar(QStringLiteral("SELECT LevelRate FROM RentCharge_CustLevel WHERE CustLevel = ?"), {code});
    }
};

// Two saves for one level: "1.5" is stored as 1 and "-.5" as -1. The negative value is the telling
// one, because cutting off the fraction would give 0 where flooring gives -1.
TEST_F(DiscountTest, LevelRatesAreFlooredAndASecondSaveChangesTheRow) {
    D d;
    d.Form_Activate();
    saveLevel(d, vip, QStringLiteral("1.5"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("할인율 설정완료!!!"));
    EXPECT_EQ(levelRate(vip).toInt(), 1);
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("CbCustLevel"))->currentIndex(), 0);
    EXPECT_TRUE(rate(d, 0)->text().isEmpty());
    // Backdates the registration so that the second save would be caught if it rewrote RegDt
    // instead of setting only the edit columns.
    shopSql(QStringLiteral("UPDATE RentCharge_CustLevel SET RegDt = '2024-01-02 10:00' WHERE CustLevel = ?"), {vip});

    gAdminCd = 7;
    saveLevel(d, vip, QStringLiteral("-.5"));
    // The window count returns the number of rows in the whole table beside the row being read, so
    // a second save that inserted instead of updating would show as 2.
    QSqlQuery q = shopSql(QStringLiteral("SELECT LevelRate, AdminCd, to_char(RegDt, 'YYYY-MM-DD HH24:MI'), UpdateAdminCd, "
                                         "EditDt IS NOT NULL, count(*) OVER () FROM RentCharge_CustLevel"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), -1);
    EXPECT_TRUE(q.value(1).isNull()); // the built-in login registered it
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2024-01-02 10:00"));
    EXPECT_EQ(q.value(3).toInt(), 7);
    EXPECT_TRUE(q.value(4).toBool());
    EXPECT_EQ(q.value(5).toInt(), 1);
    SpreadGrid* g = d.fpSpread(0);
    ASSERT_EQ(g->sheet()->maxRows(), 1);
    EXPECT_EQ(GetCellText(g, D::LvName, 1), QStringLiteral("VIP고객"));
    EXPECT_EQ(GetCellText(g, D::LvRate, 1), QStringLiteral("-1%"));
}

// The cases also fix the order of the checks. An empty rate is reported even though no level is
// chosen, the missing level comes next, and only then is the rate itself judged, with zero and
// non-numbers getting different messages.
TEST_F(DiscountTest, LevelInputRefusedBeforeAnythingIsWritten) {
    D d;
    d.Form_Activate();
    const struct {
        int level; // 0: the first item
        const char* text;
        const char* message;
    } cases[] = {
        {0, "", "할인율은(는) 필수항목입니다. 반드시 입력하여 주십시오."},
        {1, "10", "고객구분별 할인율 : 고객구분을 선택하여 주십시오.!"},
        {2, "0", "고객구분별 할인율 : 할인율을 기재하여 주십시오.!"},
        {2, " 0 ", "고객구분별 할인율 : 할인율을 기재하여 주십시오.!"},
        {2, "-", "고객구분별 할인율 : 할인율은 숫자로 입력하여 주십시오.!"},
        {2, ".", "고객구분별 할인율 : 할인율은 숫자로 입력하여 주십시오.!"},
        {2, "1-2", "고객구분별 할인율 : 할인율은 숫자로 입력하여 주십시오.!"},
        {2, "/", "고객구분별 할인율 : 할인율은 숫자로 입력하여 주십시오.!"},
    };
    auto* cb = d.findChild<QComboBox*>(QStringLiteral("CbCustLevel"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        msgs.clear();
        // The value 9999 matches no level, so the combo first loses its selection and is then put
        // on the heading item. Cases 0 and 1 therefore both save from index 0 and differ only in
        // their text.
        cb->setCurrentIndex(c.level == 0 ? 0 : cb->findData(c.level == 1 ? 9999 : normal));
        if (c.level == 1)
            cb->setCurrentIndex(0);
        rate(d, 0)->setText(QString::fromUtf8(c.text));
        d.BtnSave_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_TRUE(msgs.last().text.endsWith(QString::fromUtf8(c.message))) << msgs.last().text.toStdString();
        EXPECT_EQ(rate(d, 0)->text(), QString::fromUtf8(c.text)); // the input stays
    }
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentCharge_CustLevel")).toInt(), 0);
    // "00" passes and stores 0.
    saveLevel(d, normal, QStringLiteral("00"));
    EXPECT_EQ(levelRate(normal).toInt(), 0);
}

// The first connection inserts the level and keeps its transaction open, so the second insert of
// the same key has to wait for the outcome. After the commit it takes the conflict branch and
// updates, leaving one row with 8 in place of 5.
TEST_F(DiscountTest, TwoConnectionsSavingTheSameNewLevelLeaveOneRow) {
    const TestServer& srv = TestServer::get();
    QSqlDatabase first = TestConnection(shopDb());
    ASSERT_TRUE(first.transaction());
    QSqlQuery a(first);
    const QString upsert = QStringLiteral(
        "INSERT INTO RentCharge_CustLevel (CustLevel, LevelRate, AdminCd, RegDt) VALUES (%1, %2, NULL, getdate()) "
        "ON CONFLICT (CustLevel) DO UPDATE SET LevelRate = EXCLUDED.LevelRate, UpdateAdminCd = EXCLUDED.AdminCd, "
        "EditDt = getdate()");
    ASSERT_TRUE(a.exec(upsert.arg(vip).arg(5))) << a.lastError().text().toStdString();
    // The second workstation saves through the dialog's own statement while the first holds its row.
    bool secondOk = false;
    // A Qt SQL connection may be used only in the thread that created it, so the second one is
    // opened, used and closed inside the lambda. The inner block destroys the query and the handle
    // before removeDatabase, which otherwise warns that the connection is still in use.
    std::thread second([&] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("second"));
            db.setHostName(srv.host);
            db.setPort(srv.port.toInt());
            db.setDatabaseName(shopDb());
            db.setUserName(srv.user);
            db.setPassword(srv.password);
            if (db.open()) {
                QSqlQuery b(db);
                secondOk = b.exec(upsert.arg(vip).arg(8));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("second"));
    });
    // Gives the second thread time to reach its insert while the first transaction is still open.
    // The final row is the same if it arrives later, but then no waiting has been exercised.
    QThread::msleep(300);
    ASSERT_TRUE(first.commit());
    // The join must come before secondOk is read, as the flag is a plain bool written by the other
    // thread.
    second.join();
    EXPECT_TRUE(secondOk);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentCharge_CustLevel")).toInt(), 1);
    EXPECT_EQ(levelRate(vip).toInt(), 8);
    // The store's statement is that same upsert.
    ASSERT_TRUE(OpenDB());
    EXPECT_EQ(SaveLevelRate(vip, 9), WriteResult::Done);
    CloseDB();
    EXPECT_EQ(levelRate(vip).toInt(), 9);
}

// Follows one period through refusal, saving, release and saving again. Only an identical active
// period blocks a new one: 1 to 31 July is refused twice over, yet 11 July to 10 August and the
// single day 1 July are accepted beside it.
TEST_F(DiscountTest, PeriodsRefusedReversedAndIdenticalAcceptedOverlappingAndAfterRelease) {
    D d;
    d.Form_Activate();
    const QDate day(2025, 7, 1);
    const int opened = gOpenCount;
    savePeriod(d, day.addDays(5), day, QStringLiteral("여름"), QStringLiteral("10"));
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("기간별 할인율 : 종료일시가 시작일시보다 과거일수 없습니다. 일시를 다시 선택하여 주십시오."));
    EXPECT_EQ(gOpenCount, opened); // refused without a connection

    savePeriod(d, day, day.addDays(30), QStringLiteral("여름 '성수기' 할인"), QStringLiteral("-10"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("할인율 설정완료!!!"));
    EXPECT_TRUE(rate(d, 1)->text().isEmpty());
    savePeriod(d, day, day.addDays(30), QStringLiteral("같은 기간"), QStringLiteral("5"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("기간별 할인율 : 이미 동일한 기간에 대한 할인율이 설정되어 있습니다. "
                                               "확인하여 주십시오.!!!"));
    EXPECT_EQ(rate(d, 1)->text(), QStringLiteral("같은 기간")); // the inputs stay
    savePeriod(d, day.addDays(10), day.addDays(40), QStringLiteral("겹치는 기간"), QStringLiteral("1.5"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("할인율 설정완료!!!"));
    savePeriod(d, day, day, QStringLiteral("하루"), QStringLiteral("3"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("할인율 설정완료!!!"));

    // Release the first period with its grid button; an identical period is then accepted.
    SpreadGrid* g = d.fpSpread(1);
    int row = 0;
    // Finds the row by its remark, since three periods are listed by now and the test does not
    // rely on their order.
    for (int r = 1; r <= g->sheet()->maxRows(); ++r) {
        if (GetCellText(g, D::PdRemark, r) == QStringLiteral("여름 '성수기' 할인"))
            row = r;
    }
    ASSERT_GT(row, 0);
    EXPECT_EQ(GetCellText(g, D::PdRate, row), QStringLiteral("-10"));
    EXPECT_EQ(GetCellText(g, D::PdPeriod, row), QStringLiteral("2025-07-01 ~ 2025-07-31"));
    d.fpSpread_ButtonClicked(1, D::PdRemark, row); // not the button column: nothing
    msgs.clear();
    d.fpSpread_ButtonClicked(1, D::PdRelease, row);
    // Two messages are expected, the question and then the confirmation. The quotes inside the
    // remark must come through both the question and the stored text unchanged.
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("해제확인 : 여름 '성수기' 할인에 대한 할인율을 해제하시겠습니까.?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("해제완료"));
    // Released rows come after the active ones.
    EXPECT_EQ(GetCellText(g, D::PdStatus, g->sheet()->maxRows()), QStringLiteral("해제"));
    savePeriod(d, day, day.addDays(30), QStringLiteral("다시 등록"), QStringLiteral("7"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("할인율 설정완료!!!"));
    // Releasing keeps the row and turns RDStatus from 0 to 1, so the same dates now appear twice.
    // trim_scale drops trailing zeros, which lets the rate be compared as "-10" whatever scale the
    // column has.
    QSqlQuery q = shopSql(QStringLiteral("SELECT RDStatus, trim_scale(DiscountRate)::text, Remark FROM RentCharge_Discount "
                                         "WHERE DisSDt = '2025-07-01' AND DisEDt = '2025-07-31' ORDER BY RDiscountKey"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/') + q.value(2).toString();
    EXPECT_EQ(rows, (QStringList{"1/-10/여름 '성수기' 할인", "0/7/다시 등록"}));
    // A rate that is no number is refused before anything is written.
    msgs.clear();
    savePeriod(d, day.addDays(60), day.addDays(61), QStringLiteral("잘못된 요율"), QStringLiteral("1-2"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("기간별 할인율 : 할인율은 숫자로 입력하여 주십시오.!"));
    // Four rows are the -10, 1.5, 3 and 7 percent periods. The reversed, the identical and the
    // non-numeric attempts added none.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentCharge_Discount")).toInt(), 4);
}

TEST_F(DiscountTest, DeleteAsksAndTheCodeEditorRefillsTheLevels) {
    D d;
    d.Form_Activate();
    saveLevel(d, normal, QStringLiteral("3"));
    msgs.clear();
    // The No serves one question only. The second click on the same row is then confirmed and
    // deletes the level's rate.
    msgs.answer(MsgAnswer::No);
    d.fpSpread_ButtonClicked(0, D::LvDelete, 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제확인 : 일반고객에 대한 할인율을 삭제하시겠습니까.?"));
    EXPECT_EQ(levelRate(normal).toInt(), 3);
    d.fpSpread_ButtonClicked(0, D::LvDelete, 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("삭제완료 : 정상적으로 고객구분별 할인율을 삭제 되었습니다."));
    EXPECT_FALSE(levelRate(normal).isValid());
    EXPECT_EQ(d.fpSpread(0)->sheet()->maxRows(), 0);

    // A level added in the code-list editor is in the combo when the editor closes.
    DialogScript script([this](QDialog&) {
        // Inserts the level while the editor is open and closes it as rejected, so the refill of
        // the combo cannot depend on the editor being confirmed.
        level(QStringLiteral("법인고객"));
        return int(QDialog::Rejected);
    });
    d.BtnCodeAdd_Click();
    EXPECT_EQ(script.opened(), QStringList{"dlgBasicCode"});
    auto* cb = d.findChild<QComboBox*>(QStringLiteral("CbCustLevel"));
    EXPECT_NE(cb->findText(QStringLiteral("법인고객")), -1);
    EXPECT_EQ(cb->itemText(0), QStringLiteral("   ---  고객등급  ----"));
}

} // namespace
