// The demo shop's traffic violations and the rental of their moment: every notice that names a
// rental names one that had the car on the road then, and loads and saves back as stored; through
// the editor, a notice is refused (both moments shown) or stored by where its moment lies against
// the picked demo rental, and the rental search puts the car's rental out at that moment first.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/db/Migrations.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "fleet/incidents/RuleOpeners.h"
#include "fleet/incidents/ui/dlgUpdateRule.h"
#include "rental/picker/ui/RunRentPicker.h"
#include "rental/picker/ui/dlgSerchRentList.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

class DemoViolationsTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // The editor reaches the rental search through this hook. It is set before the early
        // return below, because TearDown clears it after each test and later tests find the demo
        // already loaded.
        SetRuleRentPicker([](QWidget* editor, const QDate& offence, const QString& time, const QString& carNo) {
            RunRentPicker(editor, RulePickPreset(offence, time, carNo));
        });
        if (shopScalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt() > 0)
            return;
        ASSERT_TRUE(OpenDB());
        const MigrationResult r = RunSqlFile(gConn.database(), QStringLiteral(ORV_SOURCE_DIR "/db/demo/shop.sql"));
        CloseDB();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
    }
    void TearDown() override {
        // The hook outlives the fixture, so it is emptied here.
        SetRuleRentPicker({});
        DbTest::TearDown();
    }
    // The columns of one notice as a single text, to compare before and after a save. concat_ws
    // leaves out nulls but not empty strings, so a null that comes back as an empty string changes
    // the text.
    static QString rowText(int key) {
        return shopScalar(QStringLiteral("SELECT concat_ws('|', RuleStatus, RuleDt, RuleTime, OrderID, RuleNo, RuleCorp, "
                                         "RuleBCd, RuleReqAmt, PreRuleReqAmt, RuleInAmt, RulePayAmt, RCarNo, RCarNm, RS_Dt, "
                                         "RE_Dt, ROrderNo, RCustNm, RAgentNm, RJuminNo, RTelNo, RAddress, Remark) "
                                         "FROM CarRule WHERE RuleKey = ?"),
                          {key})
            .toString();
    }
    // A demo rental as the picker lists it: key, car, dispatch and return.
    struct Rental {
        int order = 0;
        QString carNo;
        // Both moments are exact to the minute, as the stored text is.
        QDateTime in, out; // out invalid: still out
    };
    // Takes the lowest key that meets the condition. Without a match the order stays 0 and both
    // moments stay invalid, so callers check them before use.
    static Rental rental(const QString& where) {
        QSqlQuery q = shopSql(QStringLiteral("SELECT O.OrderID, C.CarNo, O.InDt, O.OutDt FROM RentOrder AS O "
                                             "JOIN Car AS C ON C.CarID = O.CarID WHERE ") +
                              where + QStringLiteral(" ORDER BY O.OrderID LIMIT 1"));
        Rental r;
        if (q.next()) {
            r.order = q.value(0).toInt();
            r.carNo = q.value(1).toString();
            // Text that does not fit the format, a missing return among it, gives an invalid
            // moment.
            r.in = QDateTime::fromString(q.value(2).toString(), QStringLiteral("yyyy-MM-dd HH:mm"));
            r.out = QDateTime::fromString(q.value(3).toString(), QStringLiteral("yyyy-MM-dd HH:mm"));
        }
        return r;
    }
};

TEST_F(DemoViolationsTest, EveryNoticeNamesTheRentalOutAtItsMomentAndSavesBackAsStored) {
    EXPECT_GT(shopScalar(QStringLiteral("SELECT count(*) FROM CarRule WHERE OrderID IS NOT NULL")).toInt(), 0);
    // Collects the keys of notices whose moment is outside the rental's span. RuleTime holds the
    // hour in characters 1 and 2 and the minute in 5 and 6. A missing rental makes the test null,
    // which coalesce turns into false, so that notice is listed too. With none to list, string_agg
    // gives null, which reads as an empty text; otherwise the failure shows the keys.
    EXPECT_EQ(shopScalar(QStringLiteral(
                  "SELECT string_agg(R.RuleKey::text, ',') FROM CarRule AS R LEFT JOIN RentOrder AS O ON O.OrderID = R.OrderID "
                  "WHERE R.OrderID IS NOT NULL AND NOT coalesce(dbo.orv_rental_out_span(O.OrderStatus, O.InDt, O.OutDt, "
                  "O.S_Dt, O.S_Time, O.S_Min, O.E_Dt, O.E_Time, O.E_Min, getdate()) @> "
                  "dbo.func_RentTime(R.RuleDt, left(R.RuleTime, 2), substr(R.RuleTime, 5, 2)), false)"))
                  .toString(),
              QString());
    QSqlQuery keys = shopSql(QStringLiteral("SELECT RuleKey FROM CarRule ORDER BY RuleKey"));
    while (keys.next()) {
        const int key = keys.value(0).toInt();
        const QString before = rowText(key);
        dlgUpdateRule d(false);
        ASSERT_TRUE(d.Sp_GetRule(key)) << key;
        d.BtnFunc_Click(0);
        // Fatal, because the lines below read the last message.
        ASSERT_EQ(msgs.count(), 1) << key;
        EXPECT_EQ(msgs.last().title, QStringLiteral("위반내역 수정완료")) << key << " " << msgs.last().text.toStdString();
        msgs.clear();
        EXPECT_EQ(rowText(key), before) << key;
    }
}

// A new notice on a demo car: the clerk types the moment, looks the rental up by the car's number
// and picks the demo rental; the save refuses a moment outside its time on the road, naming both,
// and keeps every box, and stores one inside.
TEST_F(DemoViolationsTest, TheEditorWeighsTheMomentAgainstThePickedRental) {
    // One rental that has come back, with both ends known, and one still out. The cases below are
    // reckoned from their stored moments, so they hold whatever day the demo was made on.
    const Rental returned = rental(QStringLiteral("O.OrderNm = '류소율' AND O.OrderStatus = '4' AND O.OutDt IS NOT NULL"));
    const Rental out = rental(QStringLiteral("O.OrderStatus = '2' AND C.CarNo = '23하5501'"));
    ASSERT_TRUE(returned.in.isValid() && returned.out.isValid());
    ASSERT_TRUE(out.in.isValid());
    // Both ends belong to the rental: for a car returned at 10:00, a notice at 10:00 is stored and
    // one at 10:01 is refused. 60 seconds is the smallest step past the end that the minute boxes
    // can show. The rental still out has no end, so only its dispatch can rule a moment out.
    const struct Case {
        const char* what;
        Rental r;
        QDateTime moment;
        bool stored;
        const char* says; // in the refusal
    } cases[] = {
        {"before dispatch", returned, returned.in.addSecs(-3600), false, "의 출차 이전입니다."},
        {"at dispatch", returned, returned.in, true, ""},
        {"inside", returned, returned.in.addSecs(3600), true, ""},
        {"at return", returned, returned.out, true, ""},
        {"after return", returned, returned.out.addSecs(60), false, "의 반납 이후입니다."},
        {"still out, before dispatch", out, out.in.addDays(-1), false, "의 출차 이전입니다."},
        {"still out, since dispatch", out, out.in.addSecs(60), true, ""},
        {"still out, a day on", out, out.in.addDays(1), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what an earlier case stored, so each case starts without test notices. The
        // prefix keeps the demo's own notices out of this.
        shopSql(QStringLiteral("DELETE FROM CarRule WHERE RuleNo LIKE '시험-%'"));
        msgs.clear();
        dlgUpdateRule d(true);
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdateDt"))->setText(c.moment.date().toString(QStringLiteral("yyyy-MM-dd")));
        // The hour and the minute serve directly as list positions, so both boxes need one entry
        // for each value, starting at 0.
        d.findChild<QComboBox*>(QStringLiteral("CbTime_0"))->setCurrentIndex(c.moment.time().hour());
        d.findChild<QComboBox*>(QStringLiteral("CbTime_1"))->setCurrentIndex(c.moment.time().minute());
        // Only the car's number is typed; the rental itself has to come from the search.
        d.findChild<QLineEdit*>(QStringLiteral("txtRent_1"))->setText(c.r.carNo);
        QString first;
        {
            // The picker opens on the car's rentals; the one out at the moment leads, and the clerk
            // picks the demo rental.
            DialogScript script([&](QDialog& dlg) {
                auto* picker = qobject_cast<dlgSerchRentList*>(&dlg);
                if (!picker)
                    return int(QDialog::Rejected);
                // Lets waiting events run before the rows are read.
                QCoreApplication::processEvents();
                SpreadGrid* grid = picker->grid();
                const int rows = grid->sheet()->maxRows();
                if (rows > 0)
                    first = GetCellText(grid, 1, 1);
                for (int row = 1; row <= rows; ++row) {
                    // Column 1 holds the rental's key. The row is made active and then taken with
                    // the picker's own button, as a clerk would do it.
                    if (GetCellText(grid, 1, row).trimmed() == QString::number(c.r.order)) {
                        grid->setActiveCell(2, row);
                        picker->BtnFunc_Click(0);
                        return dlg.result();
                    }
                }
                // The demo rental is not in the list; the search is given up and the tag check
                // below fails.
                return int(QDialog::Rejected);
            });
            d.BtnSerchRent_Click();
        }
        // The chosen rental is kept as the tag of this box. Without it the save would not be
        // weighed against the rental, so the case stops here.
        ASSERT_EQ(GetTag(d.findChild<QWidget*>(QStringLiteral("PLRent_0"))), QString::number(c.r.order));
        // The order is checked only for moments inside the rental. Outside it this rental was not
        // out, so another may lead.
        if (c.stored) {
            EXPECT_EQ(first.trimmed(), QString::number(c.r.order));
        }
        QLineEdit* number = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"));
        // The case's label makes the number unique, so the count after the save finds this notice
        // alone.
        number->setText(QStringLiteral("시험-") + QString::fromLatin1(c.what));
        QLineEdit* kind = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_3"));
        kind->setText(QStringLiteral("속도위반"));
        // The kind plays no part in the weighing, so the lowest code of its group will do.
        SetTag(kind, shopScalar(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE BasicType = '05' ORDER BY BasicCd LIMIT 1"))
                         .toString());
        d.BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        const int stored = shopScalar(QStringLiteral("SELECT count(*) FROM CarRule WHERE RuleNo = ?"),
                                      {number->text()}).toInt();
        if (c.stored) {
            EXPECT_EQ(msgs.last().title, QStringLiteral("위반내역 등록완료")) << msgs.last().text.toStdString();
            EXPECT_EQ(stored, 1);
            // The rest of the loop is about refusals.
            continue;
        }
        EXPECT_EQ(msgs.last().title, QStringLiteral("위반일시와 대여내역"));
        const QString text = msgs.last().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("위반일시 : ") + c.moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("출차 ") + c.r.in.toString(QStringLiteral("yyyy-MM-dd HH:mm")))) << text.toStdString();
        // A rental still out has no return to name, so the message must say that it is on the road
        // instead.
        if (c.r.out.isValid())
            EXPECT_TRUE(text.contains(QStringLiteral("반납 ") + c.r.out.toString(QStringLiteral("yyyy-MM-dd HH:mm")))) << text.toStdString();
        else
            EXPECT_TRUE(text.contains(QStringLiteral("운행중"))) << text.toStdString();
        EXPECT_EQ(stored, 0);
        // Nothing the clerk entered is dropped.
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdateDt"))->text(),
                  c.moment.date().toString(QStringLiteral("yyyy-MM-dd")));
        EXPECT_EQ(GetTag(d.findChild<QWidget*>(QStringLiteral("PLRent_0"))), QString::number(c.r.order));
        EXPECT_EQ(kind->text(), QStringLiteral("속도위반"));
        // The focus is back on the date, where the clerk can correct the moment.
        EXPECT_EQ(d.focusWidget(), d.findChild<QLineEdit*>(QStringLiteral("txtUpdateDt")));
    }
}

} // namespace
