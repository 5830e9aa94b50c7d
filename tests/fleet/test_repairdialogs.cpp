// The repair and the field dispatch editors against the real server: the totals, the defaults and
// the save's checks, the load and its audit lines, the pickers, the calendar, an edit that keeps
// who entered the row, a row deleted or changed elsewhere, and bad input.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "customers/ui/dlgSerchCustom.h"
#include "fleet/upkeep/RepairPicker.h"
#include "fleet/upkeep/RepairStore.h"
#include "fleet/upkeep/ui/dlgUpdateRepair3.h"
#include "fleet/upkeep/ui/dlgUpdateRepair4.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/grid/SpreadGrid.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {

// Drives the repair editor and, through the derived fixture below, the field dispatch editor by
// their widgets and button handlers, and then reads back the rows they wrote. newRepair opens an
// empty editor for the fixture's car, and editRepair loads a stored row before a test changes it.
// Message boxes are caught in msgs, whose count runs on until clear is called, and each call of an
// editor's refresh callback raises refreshed. The user's branch and number are globals, put back
// to 0 around every test.
class RepairDialogTest : public DbTest {
protected:
    // Dates that default to today come out as 2026-12-18 in every test, whatever the day of the
    // run.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int car = 0, branch = 0;
    // GoogleTest builds a new fixture for each test, so this starts at 0. The refresh callbacks
    // capture the fixture, so a dialog must not outlive it.
    int refreshed = 0;

    void SetUp() override {
        DbTest::SetUp();
        // The repairs go before the cars they name, so no reference can stop the delete of Car.
        for (const char* t : {"CarRepair3", "CarRepair4", "RentOrder", "Car", "Company"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Tests use the key returned here and not the name, as this set-up does not empty Agent.
        branch = shopScalar(QStringLiteral("INSERT INTO Agent (AgentNm, AgStatus, RegDt) VALUES ('제주점', '0', now()) "
                                           "RETURNING AgentCd"))
                     .toInt();
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarColor, CarYear, AgentCd, RegDt) "
                                        "VALUES ('12가3456', '1', '흰색', '2024', ?, now()) RETURNING CarID"),
                         {branch})
                  .toInt();
        // 0 in both means a head office user, the starting point of each test; those for a branch
        // set their own values.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // The editors ask for a picker through this hook. Here it opens the real search dialog,
        // which a test then answers by a script.
        SetRepairPickerOpener([](const QString& mode, PickTarget* target, const QString& start, QWidget* parent) {
            dlgSerchCustom::Run(mode, target, start, parent);
        });
    }
    void TearDown() override {
        // The hook and the user globals outlive the fixture, so they are reset for whatever test
        // runs next.
        SetRepairPickerOpener({});
        gAdminCd = 0;
        gAgentCd = 0;
        DbTest::TearDown();
    }
    // Boxes are found by object name and type. A memo shares the txtUpdate_ numbering but is no
    // QLineEdit, so this gives null for its number; memo is the call for 4 and 13 of the repair
    // editor and 3 of the dispatch editor.
    static QLineEdit* box(QWidget& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    static QPlainTextEdit* memo(QWidget& d, int i) {
        return d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
    // The button must exist: the result of findChild is used without a check, so a wrong name
    // crashes the test.
    static void click(QWidget& d, const QString& name) { d.findChild<QPushButton*>(name)->click(); }
    CarHeaderInfo header() const { return {car, QStringLiteral("12가3456"), QStringLiteral("아반떼"), QStringLiteral("2024"),
                                           QStringLiteral("KMH00000000000001"), QStringLiteral("흰색"), QStringLiteral("제주점")}; }
    std::unique_ptr<dlgUpdateRepair3> newRepair() {
        auto d = std::make_unique<dlgUpdateRepair3>(true);
        d->carHeader()->fill(header());
        d->pFrm = QStringLiteral("Repair3Car");
        d->setRefresh([this] { ++refreshed; });
        return d;
    }
    // Loads the row through Sp_GetCarRepair3, as opening it from a list would need. A failed load
    // is reported but the dialog is still returned, so the test runs on.
    std::unique_ptr<dlgUpdateRepair3> editRepair(int key) {
        auto d = std::make_unique<dlgUpdateRepair3>(false);
        d->setCaptions(QStringLiteral("정비내역 수정"));
        d->pFrm = QStringLiteral("Repair3");
        d->setRefresh([this] { ++refreshed; });
        EXPECT_TRUE(d->Sp_GetCarRepair3(key));
        return d;
    }
    // Adds a repair of kind '1' with a fixed clerk and entry time, so that a test can tell whether
    // an edit kept them. `extra` is a comma-separated list of further columns and `values` holds
    // their values in the same order; without `extra` there must be no values.
    int addRepair(const QString& extra = {}, const QVariantList& values = {}) {
        QString cols = QStringLiteral("CarID, RpType, RpSDt, RpEDt, AgentCd, AdminCd, RegDt");
        QString vals = QStringLiteral("?, '1', '2026-12-01', '2026-12-03', ?, 7, '2026-12-01 09:30'");
        if (!extra.isEmpty()) {
            cols += QStringLiteral(", ") + extra;
            for (int i = 0; i < values.size(); ++i)
                vals += QStringLiteral(", ?");
        }
        // The order of the values follows the placeholders: car, branch, then the extra ones.
        QVariantList p{car, branch};
        p << values;
        return shopScalar(QStringLiteral("INSERT INTO CarRepair3 (%1) VALUES (%2) RETURNING CarRpID").arg(cols, vals), p)
            .toInt();
    }
    // Reads an expression without a WHERE, so it is meant for a table holding one row. The
    // expression goes into the statement as SQL, which lets a test join several columns or check
    // for NULL in one call.
    QVariant stored(const QString& expr, const char* table = "CarRepair3") {
        return shopScalar(QStringLiteral("SELECT %1 FROM %2").arg(expr, QLatin1String(table)));
    }
    int rows(const char* table = "CarRepair3") { return stored(QStringLiteral("count(*)"), table).toInt(); }
};

// Boxes 5, 6 and 7 add up to the cost in box 8, and boxes 10 and 11 to the charge in box 12. The
// cases run on one dialog and build on each other, so their order matters.
TEST_F(RepairDialogTest, TheTotalsFollowTheAmountsAndATypedTotalIsReplaced) {
    auto d = newRepair();
    struct Case {
        int box;
        const char* text;
        const char* cost;
        const char* charged;
    };
    // After "1-2" in box 6 the cost is 1000 + 0 + 300 = 1,300. Near the end box 5 is emptied and
    // 300 remains; when box 7 is emptied too, the total becomes empty and not 0.
    const Case cases[] = {
        {5, "1000", "1,000", ""},  {6, "2000", "3,000", ""},  {7, "300", "3,300", ""},
        {8, "999", "3,300", ""},   // a typed total is replaced by the sum
        {6, "1-2", "1,300", ""},   // a text that is no number counts 0
        {10, "50000", "1,300", "50,000"}, {11, "7,000", "1,300", "57,000"},
        {12, "1", "1,300", "57,000"},
        {5, "", "300", "57,000"},  {6, "", "300", "57,000"}, {7, "", "", "57,000"}, // all three empty: empty
    };
    for (const Case& c : cases) {
        // Setting the text fires the same change signal as typing, so the totals are already
        // worked out when the next line reads them.
        box(*d, c.box)->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(box(*d, 8)->text(), QString::fromUtf8(c.cost)) << c.box << " " << c.text;
        EXPECT_EQ(box(*d, 12)->text(), QString::fromUtf8(c.charged)) << c.box << " " << c.text;
    }
    // The amount boxes put in the thousands separators themselves: 50000 was entered.
    EXPECT_EQ(box(*d, 10)->text(), QStringLiteral("50,000"));
}

TEST_F(RepairDialogTest, TheDefaultsAloneStoreKindZeroTodayAndNullElsewhere) {
    for (int agent : {0, 1}) {
        // Emptied on each pass, since the checks below read the table as a single row.
        shopSql(QStringLiteral("DELETE FROM CarRepair3"));
        gAgentCd = agent ? branch : 0;
        auto d = newRepair();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("정비내역 등록"));
        EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("OptType_0"))->isChecked());
        // The first header label shows the car number and carries the car's key in its tag.
        EXPECT_EQ(GetTag(d->findChild<QLabel*>(QStringLiteral("PLRent_0"))), QString::number(car));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 해당 차량에 대한 정비내역을 등록 하였습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("정비내역 등록완료"));
        // Cleared so that the next pass can again expect a count of 1.
        msgs.clear();
        // The kind and the two dates run together: '0', then 2026-12-18 twice, from the fixed
        // clock.
        EXPECT_EQ(stored(QStringLiteral("RpType || RpSDt || RpEDt")), QStringLiteral("02026-12-182026-12-18"));
        // Boxes left empty are stored as NULL, not as '' or 0, and a new row has no editor and no
        // edit time yet.
        EXPECT_TRUE(stored(QStringLiteral(
                               "CorpCd IS NULL AND CorpTelNo IS NULL AND RpRemark IS NULL AND RpAmt1 IS NULL AND "
                               "RpAmt2 IS NULL AND RpVat IS NULL AND TotalRpAmt IS NULL AND Remark IS NULL AND "
                               "CustCd IS NULL AND CustAmt1 IS NULL AND CustAmt2 IS NULL AND TotalCustAmt IS NULL AND "
                               "RpCurKm IS NULL AND UpdateAdminCd IS NULL AND EditDt IS NULL AND RegDt IS NOT NULL"))
                        .toBool());
        EXPECT_EQ(stored(QStringLiteral("AdminCd")).toInt(), 0);
        // The coalesce turns a missing branch into 0, so one comparison serves both the head
        // office and the branch pass.
        EXPECT_EQ(stored(QStringLiteral("coalesce(AgentCd, 0)")).toInt(), agent ? branch : 0);
        // One refresh for each successful save: 1 after the first pass, 2 after the second.
        EXPECT_EQ(refreshed, agent + 1);
    }
}

TEST_F(RepairDialogTest, TheSaveRefusesAnEmptyStartOrABadAmountAndWritesNothing) {
    auto d = newRepair();
    // Button 1 empties the start of the period; button 2 does the same for the end.
    click(*d, QStringLiteral("BtnDtCancel_1"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정비기간은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("정비기간"));
    EXPECT_EQ(rows(), 0);

    // An end before the start is saved as entered.
    d->BtnDtSelect_Click(1);
    // takeDate fills the box the calendar was opened for, here the start. It would fill the end
    // too if that were empty, but the end still holds today.
    d->takeDate(QDate(2026, 12, 20));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("2026-12-18")); // the end was not empty
    struct Bad {
        int box;
        const char* text;
    };
    // Two amounts, the kilometres and the telephone number. Each box is emptied again after its
    // turn, otherwise its bad text would go on refusing the saves that follow.
    for (const Bad& b : {Bad{5, "1-2"}, Bad{6, "-"}, Bad{14, "1.2.3"}, Bad{3, "abc-defg"}}) {
        msgs.clear();
        box(*d, b.box)->setText(QString::fromUtf8(b.text));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << b.text;
        EXPECT_EQ(msgs.last().icon, MsgIcon::Critical) << b.text;
        EXPECT_EQ(rows(), 0) << b.text;
        box(*d, b.box)->clear();
    }
    // 16 digits do not fit the box; a decimal is rounded while typing.
    box(*d, 5)->setText(QStringLiteral("1234567890123456"));
    // The limit is on the text as shown, separators included.
    EXPECT_LE(box(*d, 5)->text().size(), 15);
    box(*d, 6)->setText(QStringLiteral("1.5"));
    EXPECT_EQ(box(*d, 6)->text(), QStringLiteral("2"));
    // 126 Hangul syllables are 252 bytes: pasted, the save refuses them; typed, the last is taken back.
    memo(*d, 4)->setPlainText(QString(126, QChar(0xAC00)));
    msgs.clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("정비내용"));
    EXPECT_EQ(rows(), 0);
    memo(*d, 4)->setPlainText(QString(125, QChar(0xAC00)));
    // setPlainText leaves the cursor at the start, so it is moved to the end, where typing would
    // go on.
    memo(*d, 4)->moveCursor(QTextCursor::End);
    // A different syllable is added, so the comparison also shows that it was this one that was
    // taken back and not an earlier one.
    memo(*d, 4)->insertPlainText(QString(QChar(0xAC01))); // as typed at the end
    EXPECT_EQ(memo(*d, 4)->toPlainText(), QString(125, QChar(0xAC00)));
    // The dashes are put in while typing, so the number is stored in the form it is shown.
    box(*d, 3)->setText(QStringLiteral("0226621234"));
    EXPECT_EQ(box(*d, 3)->text(), QStringLiteral("02-2662-1234"));
    msgs.clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Information);
    // The period is stored with its end two days before its start, and the 1.5 entered above as 2.
    EXPECT_EQ(stored(QStringLiteral("RpSDt || ' ' || RpEDt || ' ' || RpAmt2 || ' ' || CorpTelNo")),
              QStringLiteral("2026-12-20 2026-12-18 2 02-2662-1234"));
    EXPECT_EQ(stored(QStringLiteral("length(RpRemark)")).toInt(), 125);
}

TEST_F(RepairDialogTest, ALoadedRowShowsAsStoredAndAnEditKeepsWhoEnteredIt) {
    // The key has to be 7, the clerk addRepair stores. OVERRIDING SYSTEM VALUE lets the insert set
    // a key that the table would otherwise number itself.
    const int staff = shopScalar(QStringLiteral("INSERT INTO Admin (AdminCd, AdminNm, LoginID, Approve, UseType, RegDt) "
                                                "OVERRIDING SYSTEM VALUE VALUES (7, '박정비', 'park7', '1', '0', now()) "
                                                "RETURNING AdminCd"))
                          .toInt();
    // The stored totals differ from the sums on purpose: 1000 + 0 + 300 is 1,300 and not 9,999,
    // and the charge is 20,000 and not 12,345. If loading worked them out again, the checks below
    // would see it.
    const int key = addRepair(QStringLiteral("RpAmt1, RpAmt2, RpVat, TotalRpAmt, CustAmt1, TotalCustAmt, RpCurKm, "
                                             "RpRemark"),
                              {1000, 0, 300, 9999, 20000, 12345, 45210, QStringLiteral("앞범퍼 교환")});
    auto d = editRepair(key);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("정비내역 수정"));
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("OptType_1"))->isChecked());
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("PLRent_0"))->text(), QStringLiteral("12가3456"));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("PLRent_5"))->text(), QStringLiteral("제주점"));
    EXPECT_EQ(box(*d, 6)->text(), QString()); // a stored 0 shows empty
    EXPECT_EQ(box(*d, 8)->text(), QStringLiteral("9,999")); // the stored total stands
    EXPECT_EQ(box(*d, 12)->text(), QStringLiteral("12,345"));
    EXPECT_EQ(box(*d, 14)->text(), QStringLiteral("45,210"));
    EXPECT_EQ(memo(*d, 4)->toPlainText(), QStringLiteral("앞범퍼 교환"));
    bool audit = false;
    // The audit line is looked for by its text among the dialog's labels.
    for (QLabel* l : d->findChildren<QLabel*>())
        audit = audit || l->text().startsWith(QStringLiteral("(등록자 : 박정비), 등록일시 : 2026-12-01 09:30"));
    EXPECT_TRUE(audit);

    // Saved unchanged: the totals as stored, the 0 as NULL; who entered it stays.
    gAdminCd = 0;
    gAgentCd = 0;
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 해당 차량에 대한 정비내역을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("정비내역 수정완료"));
    EXPECT_EQ(refreshed, 1);
    // The 0 loaded as an empty box and so went back as NULL. It is turned into the word null here,
    // because joining a NULL would make the whole text NULL.
    EXPECT_EQ(stored(QStringLiteral("TotalRpAmt || ' ' || TotalCustAmt || ' ' || coalesce(RpAmt2::text, 'null')")),
              QStringLiteral("9999 12345 null"));
    // Branch, clerk and entry time stay as they were; the user who saved the edit goes into
    // UpdateAdminCd.
    EXPECT_EQ(stored(QStringLiteral("AgentCd || ' ' || AdminCd || ' ' || RegDt || ' ' || UpdateAdminCd")).toString(),
              QString::number(branch) + QStringLiteral(" ") + QString::number(staff) +
                  QStringLiteral(" 2026-12-01 09:30:00 0"));
    EXPECT_TRUE(stored(QStringLiteral("EditDt IS NOT NULL")).toBool());

    // Once an amount changes the totals are the sums again.
    msgs.clear();
    // Loaded afresh, so this edit starts from the row as the save above left it.
    auto again = editRepair(key);
    // A change in the charge brings both totals up to date: the cost falls from the stored 9,999
    // to 1,300, although none of its own boxes was touched.
    box(*again, 10)->setText(QStringLiteral("20001"));
    EXPECT_EQ(box(*again, 8)->text(), QStringLiteral("1,300"));
    again->BtnFunc_Click(0);
    EXPECT_EQ(stored(QStringLiteral("TotalRpAmt || ' ' || TotalCustAmt")), QStringLiteral("1300 20001"));
}

TEST_F(RepairDialogTest, AFailedLoadDoesNotOpenAndARowGoneOrChangedElsewhereIsNoSuccess) {
    auto none = std::make_unique<dlgUpdateRepair3>(false);
    // No row has this key: the load reports it and returns false, which tells the caller not to
    // open the dialog.
    EXPECT_FALSE(none->Sp_GetCarRepair3(987654));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);

    const int key = addRepair();
    auto d = editRepair(key);
    memo(*d, 13)->setPlainText(QStringLiteral("재입고 예정"));
    // Another desk changes the row: this save refuses (and offers to show it again).
    shopSql(QStringLiteral("UPDATE CarRepair3 SET Remark = '다른 책상', EditDt = now() WHERE CarRpID = ?"), {key});
    msgs.clear();
    // The refusal offers to load the row again; answering No leaves the typed text where it is.
    msgs.answer(MsgAnswer::No);
    d->BtnFunc_Click(0);
    // At least one message is expected, as the count is not what matters: the last one must not be
    // the success message.
    ASSERT_GE(msgs.count(), 1);
    EXPECT_NE(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(stored(QStringLiteral("Remark")), QStringLiteral("다른 책상"));
    // Deleted elsewhere: a failure, the input stays and the list searches again.
    auto e = editRepair(key);
    memo(*e, 13)->setPlainText(QStringLiteral("재입고 예정"));
    shopSql(QStringLiteral("DELETE FROM CarRepair3 WHERE CarRpID = ?"), {key});
    msgs.clear();
    // Set back to 0 so that the value read below comes from this save alone.
    refreshed = 0;
    e->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(memo(*e, 13)->toPlainText(), QStringLiteral("재입고 예정"));
    // The list is searched again although the save failed, since it still shows a row that is
    // gone.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(rows(), 0);
}

TEST_F(RepairDialogTest, ThePickersFillGarageAndCustomerAndTheClearButtonsEmptyThem) {
    const int corp = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm, CorpStatus, TelNo1, RegDt) "
                                               "VALUES ('강서모터스 정비공장', '1', '02-2662-1234', now()) "
                                               "RETURNING CorpCd"))
                         .toInt();
    // The set-up does not empty Customer. A customer of that name left from another run would make
    // it uncertain which row the picker takes.
    shopSql(QStringLiteral("DELETE FROM Customer WHERE CustNm LIKE '한정비%'"));
    const int cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, RegDt) VALUES ('한정비', now()) "
                                               "RETURNING CustCd"))
                         .toInt();
    QStringList modes, starts;
    // The one script serves both pickers, the garage's first and the customer's second. The cast
    // is unchecked, so no other kind of dialog may open in this test.
    DialogScript script([&](QDialog& dlg) {
        auto& picker = static_cast<dlgSerchCustom&>(dlg);
        modes << picker.nType;
        // The text is noted before the script fills it in, because it shows what the editor handed
        // over as the search.
        starts << picker.TxtSerch()->text();
        // The garage picker opens without a search text and gets one here; the customer picker
        // keeps the name it was opened with.
        if (picker.TxtSerch()->text().isEmpty())
            picker.TxtSerch()->setText(QStringLiteral("강서모터스"));
        picker.Form_Activate();
        picker.BtnSerch_Click();
        picker.grid()->setActiveCell(2, 1);
        // Takes the chosen row; the editor fills its boxes and their tags from it.
        picker.BtnFunc_Click(0);
        return picker.result();
    });
    auto d = newRepair();
    d->show();
    click(*d, QStringLiteral("BtnSelect_0"));
    EXPECT_EQ(box(*d, 2)->text(), QStringLiteral("강서모터스 정비공장"));
    EXPECT_EQ(GetTag(box(*d, 2)), QString::number(corp));
    EXPECT_EQ(box(*d, 3)->text(), QStringLiteral("02-2662-1234"));
    // The customer's name, once in box 9, is the picker's search.
    box(*d, 9)->setText(QStringLiteral("한정비"));
    // Enter in the customer box opens the picker and passes on the name typed there.
    QTest::keyClick(box(*d, 9), Qt::Key_Return);
    EXPECT_EQ(modes, (QStringList{QStringLiteral("CarRp3_Fac"), QStringLiteral("CarRp3_Cust")}));
    EXPECT_EQ(starts.value(1), QStringLiteral("한정비"));
    EXPECT_EQ(GetTag(box(*d, 9)), QString::number(cust));
    d->BtnFunc_Click(0);
    // The keys stored are those from the tags; the telephone number came along with the garage.
    EXPECT_EQ(stored(QStringLiteral("CorpCd || ' ' || CustCd || ' ' || CorpTelNo")),
              QStringLiteral("%1 %2 02-2662-1234").arg(corp).arg(cust));
    auto e = editRepair(stored(QStringLiteral("CarRpID")).toInt());
    click(*e, QStringLiteral("BtnCancel_0"));
    click(*e, QStringLiteral("BtnCancel_1"));
    // Text and tag have to go together: a tag left behind an empty box would still hold the old
    // key for the next save.
    EXPECT_TRUE(box(*e, 2)->text().isEmpty() && GetTag(box(*e, 2)).isEmpty());
    EXPECT_TRUE(box(*e, 9)->text().isEmpty() && GetTag(box(*e, 9)).isEmpty());
    EXPECT_EQ(box(*e, 3)->text(), QStringLiteral("02-2662-1234")); // the telephone stays
    e->BtnFunc_Click(0);
    EXPECT_TRUE(stored(QStringLiteral("CorpCd IS NULL AND CustCd IS NULL AND CorpTelNo IS NOT NULL")).toBool());
}

TEST_F(RepairDialogTest, TheCalendarFillsAnEmptyEndAndTheKeysWalkTheBoxes) {
    auto d = newRepair();
    d->show();
    // The end is emptied first, because the calendar fills it along with the start just when it is
    // empty.
    click(*d, QStringLiteral("BtnDtCancel_2"));
    QTest::keyClick(box(*d, 0), Qt::Key_Return); // Enter opens the calendar
    ASSERT_TRUE(d->monthView()->isVisible());
    d->takeDate(QDate(2026, 11, 2));
    EXPECT_FALSE(d->monthView()->isVisible());
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("2026-11-02"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("2026-11-02"));
    // focusWidget asks the dialog which of its widgets has the focus, which also works when the
    // window is not the active one.
    EXPECT_EQ(d->focusWidget(), box(*d, 1));
    box(*d, 5)->setFocus();
    // The letter is dropped while typing, so "12a3" leaves 123.
    QTest::keyClicks(box(*d, 5), QStringLiteral("12a3"));
    EXPECT_EQ(box(*d, 5)->text(), QStringLiteral("123"));
    QTest::keyClick(box(*d, 5), Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), box(*d, 6));
    // From the cost total Enter goes straight on to the kilometres in box 14 and skips the
    // customer and charge boxes.
    box(*d, 8)->setFocus();
    QTest::keyClick(box(*d, 8), Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), box(*d, 14));
    memo(*d, 13)->setFocus();
    memo(*d, 13)->setPlainText(QStringLiteral("첫 줄"));
    // In a memo Enter starts a new line, so it must not move the focus on as it does in the boxes.
    QTest::keyClick(memo(*d, 13), Qt::Key_Return);
    EXPECT_EQ(d->focusWidget(), memo(*d, 13));
    EXPECT_TRUE(memo(*d, 13)->toPlainText().contains(QLatin1Char('\n')));
    QTest::keyClick(box(*d, 14), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    // Escape closed the dialog without a question, although dates, an amount and a memo had been
    // changed.
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(RepairDialogTest, TwoDesksEditingOneRepairNeverOverwriteEachOther) {
    const int key = addRepair(QStringLiteral("Remark"), {QStringLiteral("처음")});
    auto d = editRepair(key);
    memo(*d, 13)->setPlainText(QStringLiteral("이 책상"));
    msgs.answer(MsgAnswer::No);
    {
        // The other desk holds its edit of the row uncommitted; this save waits for it, then meets
        // the row changed and refuses.
        SecondDesk desk(shopDb(),
                        {{QStringLiteral("UPDATE CarRepair3 SET Remark = '다른 책상', UpdateAdminCd = 3, "
                                         "EditDt = now() WHERE CarRpID = ?"),
                          {key}}},
                        SecondDesk::Then::Commit);
        // This call returns once the other desk has ended its transaction; the check on the
        // changed row then works with the committed state.
        d->BtnFunc_Click(0);
        desk.finish();
        // Shows that the save really waited for the lock. Had it run after the commit, the test
        // would have passed without the two desks meeting.
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    ASSERT_GE(msgs.count(), 1);
    EXPECT_NE(msgs.last().icon, MsgIcon::Information);
    EXPECT_EQ(stored(QStringLiteral("Remark")), QStringLiteral("다른 책상"));
    // The refused text stays in the dialog, so it is not lost to the one who typed it.
    EXPECT_EQ(memo(*d, 13)->toPlainText(), QStringLiteral("이 책상"));
}

// Adds the dispatch editor to the repair fixture. The inherited stored and rows read CarRepair3
// unless told otherwise, so these tests pass "CarRepair4" to them.
class DispatchDialogTest : public RepairDialogTest {
protected:
    std::unique_ptr<dlgUpdateRepair4> newDispatch() {
        auto d = std::make_unique<dlgUpdateRepair4>(true);
        d->carHeader()->fill(header());
        d->pFrm = QStringLiteral("Repair4Car");
        d->setRefresh([this] { ++refreshed; });
        return d;
    }
};

TEST_F(DispatchDialogTest, TheDateIsRequiredAndTheTimeIsMaskedAndChecked) {
    auto d = newDispatch();
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("2026-12-18"));
    // The day cannot be typed; it comes from the calendar or is emptied by its button.
    EXPECT_TRUE(box(*d, 0)->isReadOnly());
    click(*d, QStringLiteral("BtnDtCancel_1"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("출동일시은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(rows("CarRepair4"), 0);
    d->BtnDtSelect_Click();
    d->takeDate(QDate(2026, 12, 17));
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("2026-12-17"));
    // The colon is put in after two digits, and below a fifth digit is dropped.
    box(*d, 1)->setText(QStringLiteral("0930"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("09:30"));
    box(*d, 1)->setText(QStringLiteral("09:301"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("09:30"));
    // "2599" becomes a time that does not exist, and "9" and "12:6" are incomplete. The mask lets
    // them stand and the save refuses them.
    for (const char* bad : {"2599", "9", "12:6"}) {
        msgs.clear();
        box(*d, 1)->setText(QString::fromLatin1(bad));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << bad;
        EXPECT_EQ(msgs.last().title, QStringLiteral("출동시간")) << bad;
        EXPECT_EQ(rows("CarRepair4"), 0);
    }
    // An empty time is allowed, unlike an empty day, and is stored as NULL.
    box(*d, 1)->clear();
    msgs.clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 해당 차량에 대한 현장출동 내역을 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("현장출동 등록완료"));
    EXPECT_TRUE(stored(QStringLiteral("MoveDt = '2026-12-17' AND MoveTime IS NULL AND MoveArea IS NULL AND "
                                      "Remark IS NULL AND AgentCd IS NULL AND AdminCd = 0"),
                       "CarRepair4")
                    .toBool());
    // The four refused saves did not refresh the list; just the successful one did.
    EXPECT_EQ(refreshed, 1);
}

TEST_F(DispatchDialogTest, ABranchDispatchKeepsItsBranchWhenHeadOfficeEditsIt) {
    gAgentCd = branch;
    gAdminCd = 5;
    auto d = newDispatch();
    box(*d, 1)->setText(QStringLiteral("1415"));
    // The quotes and the percent sign have to come back unchanged, which the stored text is
    // compared for at the end.
    box(*d, 2)->setText(QStringLiteral("제주공항 렌터카 주차장 '3번' 100%"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    const int key = stored(QStringLiteral("CarRpID"), "CarRepair4").toInt();
    EXPECT_EQ(stored(QStringLiteral("AgentCd"), "CarRepair4").toInt(), branch);
    // From here on the head office edits the row that a branch user, clerk 5, has entered.
    gAgentCd = 0;
    gAdminCd = 0;
    auto e = std::make_unique<dlgUpdateRepair4>(false);
    e->setCaptions(QStringLiteral("현장출동 수정"));
    ASSERT_TRUE(e->Sp_GetCarRepair4(key));
    EXPECT_EQ(box(*e, 1)->text(), QStringLiteral("14:15"));
    EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("PLRent_0"))->text(), QStringLiteral("12가3456"));
    // The loaded day does not place the calendar: only a picked one does.
    e->BtnDtSelect_Click();
    EXPECT_EQ(e->monthView()->calendar()->selectedDate(), QDate(2026, 12, 18));
    e->BtnDtSelect_Click();
    memo(*e, 3)->setPlainText(QStringLiteral("배터리 방전, 점프 시동"));
    msgs.clear();
    e->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("현장출동 수정완료"));
    // The row keeps its branch and clerk 5; the head office user appears as the 0 in
    // UpdateAdminCd.
    EXPECT_EQ(stored(QStringLiteral("AgentCd || ' ' || AdminCd || ' ' || UpdateAdminCd || ' ' || MoveArea || ' ' || "
                                    "Remark"),
                     "CarRepair4")
                  .toString(),
              QString::number(branch) + QStringLiteral(" 5 0 제주공항 렌터카 주차장 '3번' 100% 배터리 방전, 점프 시동"));
    // Removed elsewhere: no success.
    shopSql(QStringLiteral("DELETE FROM CarRepair4"));
    msgs.clear();
    auto f = std::make_unique<dlgUpdateRepair4>(false);
    EXPECT_FALSE(f->Sp_GetCarRepair4(key));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
}

} // namespace
