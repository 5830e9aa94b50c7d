// The traffic-violation editor against the real server, driven as a user drives it: the issue
// number on opening, by its button and before a rental search, the rental search's period and the
// pick written back, the date checks, the typing rules and the calendar, the save with its required
// field and the duplicate question (asked again when another desk took the number meanwhile), the
// load of a stored notice and the two prints.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/incidents/RuleOpeners.h"
#include "fleet/incidents/RuleStore.h"
#include "fleet/incidents/RuleValues.h"
#include "fleet/incidents/ui/dlgUpdateRule.h"
#include "rental/picker/ui/RunRentPicker.h"
#include "rental/picker/ui/dlgSerchRentList.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {

// Each test seeds CarRule, builds a dlgUpdateRule through newDialog or editDialog, works it by its
// public handlers or by key presses, and then reads widgets, messages and table rows back. The
// fixture stands in for the shell: the rental picker and the two prints are callbacks that record
// their arguments instead of opening anything. A box holds its shown text and, for codes and
// dates, a Tag with the value behind it, so many checks read both. Replies to questions are queued
// in msgs before the click that raises them, because the click returns after the question is
// settled.
class RuleDialogTest : public DbTest {
protected:
    // Expected values hang on this instant: 2024-05-10 is the date a new notice opens with and the
    // day "오늘로" writes, and 2024 is the year in the proposed numbers.
    FixedClock clock{QDateTime(QDate(2024, 5, 10), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    // Counts calls of the refresh callback. One call goes with a completed save; a save stopped at
    // the duplicate question must leave it at 0.
    int refreshed = 0;
    // BasicCd of the one violation kind SetUp inserts. addNotice stores it as RuleBCd and setKind
    // puts it in the Tag, so both refer to a row that exists.
    int kind = 0;
    struct PickerCall {
        QDate offence;
        QString time;
        QString carNo;
    };
    // One entry for each rental search, in order, so a test can check both how many searches
    // started and what the editor passed on.
    QList<PickerCall> pickerCalls;
    QStringList prints;

    // The base set-up comes first because the statements below need its database. Emptying CarRule
    // makes the first proposed number 0001 and lets count() be compared with exact figures;
    // emptying AdminView leaves no rights row from an earlier test.
    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CarRule", "AdminView"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        kind = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('05', '신호위반', '1') "
                                         "RETURNING BasicCd"))
                   .toInt();
        // These are globals that outlive a single test, so they are put back to the same start
        // here and do not depend on which test ran before.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
        // The three callbacks capture this fixture. They must be emptied again in TearDown, or a
        // later call would reach a fixture that no longer exists.
        SetRuleRentPicker([this](QWidget*, const QDate& offence, const QString& time, const QString& carNo) {
            pickerCalls << PickerCall{offence, time, carNo};
        });
        SetRuleContractPrint([this](const QString& key, QWidget*) { prints << QStringLiteral("contract ") + key; });
        SetRuleFineLetterPrint([this](const QString& key, QWidget*) { prints << QStringLiteral("letter ") + key; });
    }
    void TearDown() override {
        SetRuleRentPicker({});
        SetRuleContractPrint({});
        SetRuleFineLetterPrint({});
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // Finds a child by its object name, so renaming a widget in the dialog breaks these tests at
    // run time and not at compile time. The failure message carries the name that was not found.
    template <class T = QLineEdit>
    static T* w(QWidget& d, const QString& name) {
        T* found = d.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QLineEdit* box(QWidget& d, int i) { return w(d, QStringLiteral("txtUpdate_%1").arg(i)); }
    static QLineEdit* rent(QWidget& d, int i) { return w(d, QStringLiteral("txtRent_%1").arg(i)); }
    std::unique_ptr<dlgUpdateRule> newDialog() {
        auto d = std::make_unique<dlgUpdateRule>(true);
        d->setRefresh([this] { ++refreshed; });
        return d;
    }
    // Builds the dialog for a stored notice and loads it by key. The load is expected to succeed,
    // so tests of a refused load construct dlgUpdateRule themselves.
    std::unique_ptr<dlgUpdateRule> editDialog(int key) {
        auto d = std::make_unique<dlgUpdateRule>(false);
        d->setCaptions(QStringLiteral("위반내역 수정"));
        d->setRefresh([this] { ++refreshed; });
        EXPECT_TRUE(d->Sp_GetRule(key));
        return d;
    }
    // Fills the required kind as a pick would: the name as text and the code as Tag. Both are
    // needed, since a name without a Tag counts as a search word still to be looked up.
    void setKind(dlgUpdateRule& d) {
        box(d, 3)->setText(QStringLiteral("신호위반"));
        SetTag(box(d, 3), QString::number(kind));
    }
    // Inserts a notice directly, past the editor's checks, which is how the tests get numbers,
    // times and states the editor would not write. The fixed values are relied on elsewhere: the
    // fine of 0, the 40000 and OrderID 88 are read back by the load test.
    int addNotice(const QString& dt, const QString& no, const QString& time = QStringLiteral("14시:05분"),
                  const QVariant& status = QStringLiteral("0")) {
        return shopScalar(QStringLiteral("INSERT INTO CarRule (RuleStatus, RuleDt, RuleTime, RuleNo, RuleBCd, RuleReqAmt, "
                                         "RuleInAmt, OrderID, ROrderNo, RCarNo, RegAdminCd, RegDt) "
                                         "VALUES (?, ?, ?, ?, ?, 0, 40000, 88, 'R-88', '12가3456', 0, now()) "
                                         "RETURNING RuleKey"),
                          {status, dt, time, no, kind})
            .toInt();
    }
    int count() { return shopScalar(QStringLiteral("SELECT count(*) FROM CarRule")).toInt(); }
    // Takes exactly seven flags, one for each placeholder after the screen code. gAdminCd is set
    // to the same 5 as the row's key before LoadAdminView runs, and the load needs the connection
    // opened just ahead of it.
    void rights(const QString& flags) {
        gAdminCd = 5;
        QVariantList p{5};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (?, 'B0006', ?, ?, ?, ?, ?, ?, ?)"), p);
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
};

TEST_F(RuleDialogTest, ANewNoticeOpensWithTodayTheTimeListsAndTheNextNumberOfTheYear) {
    auto d = newDialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("위반관리 처리"));
    EXPECT_EQ(w(*d, QStringLiteral("txtUpdateDt"))->text(), QStringLiteral("2024-05-10"));
    EXPECT_EQ(GetTag(w(*d, QStringLiteral("txtUpdateDt"))), QStringLiteral("2024-05-10"));
    auto* hour = w<QComboBox>(*d, QStringLiteral("CbTime_0"));
    auto* minute = w<QComboBox>(*d, QStringLiteral("CbTime_1"));
    EXPECT_EQ(hour->count(), 24);
    EXPECT_EQ(minute->count(), 60);
    EXPECT_EQ(hour->currentText(), QStringLiteral("00시"));
    EXPECT_EQ(minute->itemText(59), QStringLiteral("59분"));
    EXPECT_TRUE(w<QRadioButton>(*d, QStringLiteral("OptType_0"))->isChecked());
    EXPECT_EQ(w<QComboBox>(*d, QStringLiteral("CbAdmin"))->itemText(0), QStringLiteral("    --  처리자  --"));
    // With the table empty the count starts at one: 제, the year of the notice date, a dash, four
    // digits padded with zeros, 호.
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("제2024-0001호"));

    addNotice(QStringLiteral("2024-01-03"), QStringLiteral("제2024-0009호"));
    addNotice(QStringLiteral("2024-02-03"), QStringLiteral("제2024-0010호"));
    // A number whose last part is not numeric must neither stop the numbering nor count in it. Of
    // 0009, 0010 and 특별, the highest number is 10, so the next dialog proposes 0011.
    addNotice(QStringLiteral("2024-02-04"), QStringLiteral("제2024-특별호"));
    EXPECT_EQ(box(*newDialog(), 1)->text(), QStringLiteral("제2024-0011호"));
}

TEST_F(RuleDialogTest, TheNumberButtonRefusesAFilledNumberAndNumbersAnEmptyOneByTheDatesYear) {
    auto d = newDialog();
    d->BtnRuleNo_Click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("발행번호 : 이미 부여된 발행번호가 있습니다. 발행번호 재 설정시 삭제하신후 사용하십시오.!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("발행번호 자동부여"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("제2024-0001호"));
    // The button numbers an empty box only, so the number goes first. The date is emptied too,
    // which leaves no year to take: the result is 제-0001호, with nothing between 제 and the dash,
    // and no further message.
    box(*d, 1)->clear();
    w(*d, QStringLiteral("txtUpdateDt"))->clear();
    d->BtnRuleNo_Click();
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("제-0001호"));
    EXPECT_EQ(msgs.count(), 1);
}

// The year's 10,000th notice: the proposal widens, the box takes it whole, the save stores it and the
// next proposal counts on from it.
TEST_F(RuleDialogTest, PastNineThousandNineHundredNinetyNineTheNumberWidens) {
    addNotice(QStringLiteral("2024-01-03"), QStringLiteral("제2024-9999호"));
    auto d = newDialog();
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("제2024-10000호"));
    setKind(*d);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("위반내역 등록완료"));
    // Looked up by the full five-digit number, so a value cut short on its way to the table would
    // give no key and stop the test at the next line.
    const int key = shopScalar(QStringLiteral("SELECT RuleKey FROM CarRule WHERE RuleNo = '제2024-10000호'")).toInt();
    ASSERT_GT(key, 0);
    EXPECT_EQ(box(*editDialog(key), 1)->text(), QStringLiteral("제2024-10000호"));
    // Both 9999 and 10000 are stored now. Compared as text, 9999 would rank higher and 10000 would
    // be proposed a second time; 10001 shows that the numbers are compared by value.
    EXPECT_EQ(box(*newDialog(), 1)->text(), QStringLiteral("제2024-10001호"));
}

TEST_F(RuleDialogTest, TheRentalSearchRenumbersANewNoticeAndOpensThePickerAroundTheDate) {
    auto d = newDialog();
    // Re-dated to 2013 by the calendar, a typed number given: the search numbers it for 2013.
    addNotice(QStringLiteral("2013-02-01"), QStringLiteral("제2013-0006호"));
    // The button chooses which date box the calendar serves, 0 being the notice date, and takeDate
    // then delivers the day as a click in the calendar would. The order matters, because takeDate
    // is not told the box.
    d->BtnDtSelect_Click(0);
    d->takeDate(QDate(2013, 5, 10));
    // The list index is the hour or minute itself, as both lists start at 00. Indexes 9 and 30
    // therefore reach the picker as 0930, each part padded to two digits.
    w<QComboBox>(*d, QStringLiteral("CbTime_0"))->setCurrentIndex(9);
    w<QComboBox>(*d, QStringLiteral("CbTime_1"))->setCurrentIndex(30);
    box(*d, 1)->setText(QStringLiteral("제9999-1234호"));
    d->BtnSerchRent_Click();
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("제2013-0007호"));
    ASSERT_EQ(pickerCalls.size(), 1);
    EXPECT_EQ(pickerCalls[0].offence, QDate(2013, 5, 10));
    EXPECT_EQ(pickerCalls[0].time, QStringLiteral("0930"));
    // The preset the shell hands the picker: 38 months either side, the time on both boxes.
    const RentPickerPreset p = RulePickPreset(pickerCalls[0].offence, pickerCalls[0].time, pickerCalls[0].carNo);
    // 38 months are three years and two months: back from 2013-05-10 gives 2010-03-10, forward
    // gives 2016-07-10.
    EXPECT_EQ(p.from, QDate(2010, 3, 10));
    EXPECT_EQ(p.to, QDate(2016, 7, 10));
    EXPECT_EQ(p.fromTime, QStringLiteral("0930"));
    EXPECT_EQ(p.toTime, QStringLiteral("0930"));
    EXPECT_TRUE(p.tag.isEmpty());
    // The rentals out at the violation's moment come first; without the car's number the clerk
    // types the search word.
    EXPECT_EQ(p.outAt, QDateTime(QDate(2013, 5, 10), QTime(9, 30)));
    EXPECT_TRUE(p.word.isEmpty());
    EXPECT_FALSE(p.searchFirst);
    // Enter in the minute list starts the same search; with the car's number typed, the picker
    // searches that car's rentals at once.
    rent(*d, 1)->setText(QStringLiteral(" 12가3456 "));
    QTest::keyClick(w<QComboBox>(*d, QStringLiteral("CbTime_1")), Qt::Key_Return);
    ASSERT_EQ(pickerCalls.size(), 2);
    const RentPickerPreset car = RulePickPreset(pickerCalls[1].offence, pickerCalls[1].time, pickerCalls[1].carNo);
    EXPECT_EQ(car.word, QStringLiteral("12가3456"));
    EXPECT_EQ(car.field, 0);
    EXPECT_TRUE(car.searchFirst);

    // A stored notice keeps its number; one without a date keeps the picker's own period.
    const int key = addNotice(QStringLiteral(""), QStringLiteral("제2020-0003호"));
    auto e = editDialog(key);
    e->BtnSerchRent_Click();
    EXPECT_EQ(box(*e, 1)->text(), QStringLiteral("제2020-0003호"));
    ASSERT_EQ(pickerCalls.size(), 3);
    EXPECT_FALSE(pickerCalls[2].offence.isValid());
    EXPECT_EQ(pickerCalls[2].time, QStringLiteral("1405"));
    const RentPickerPreset none = RulePickPreset(pickerCalls[2].offence, pickerCalls[2].time, pickerCalls[2].carNo);
    EXPECT_FALSE(none.from.isValid());
    EXPECT_EQ(none.fromTime, QStringLiteral("1405"));
}

TEST_F(RuleDialogTest, ThePickedRentalIsStoredWithTheNoticeAndItsContractPrints) {
    auto d = newDialog();
    // The function buttons go by index: 0 saves, 2 prints the fine letter and 3 prints the
    // rental's contract. Without a rental in the notice, 3 has nothing to print and says so.
    d->BtnFunc_Click(3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("계약서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("계약서 출력"));
    // The letter of a new notice does nothing at all.
    d->BtnFunc_Click(2);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_TRUE(prints.isEmpty());

    // A real order row, so that the id handed to the dialog, printed and stored below is one the
    // database issued.
    const int order = shopScalar(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, OrderNm, S_Dt, S_Time, "
                                                "S_Min, E_Dt, E_Time, E_Min, InDt, OutDt, RegDt) VALUES ('R-2405-0007', "
                                                "'4', '0', '김민준', '2024-05-08', '10', '00', '2024-05-12', '10', '00', "
                                                "'2024-05-08 10:00', '2024-05-12 10:00', now()) RETURNING OrderID"))
                          .toInt();
    RuleRentValues v;
    // The id comes with blanks around it. Both the print key and the stored OrderID must be the
    // bare number, as the two later checks show.
    v.orderId = QStringLiteral(" %1 ").arg(order);
    v.startDay = QStringLiteral("2024-05-08");
    v.endDay = QStringLiteral("2024-05-12");
    v.carNo = QStringLiteral("12가3456");
    v.carNm = QStringLiteral("아반떼");
    v.custNm = QStringLiteral("김민준");
    v.agentNm = QStringLiteral("본사");
    v.juminNo = QStringLiteral("900101-1******");
    v.telNo = QStringLiteral("010-1234-5678");
    v.address = QStringLiteral("06236 서울 강남구 테헤란로 1");
    v.orderNo = QStringLiteral("R-2405-0007");
    d->setRentPick(v);
    EXPECT_EQ(msgs.count(), 1);
    // The contract goes by the picked rental and not by the notice, so it prints here although
    // nothing has been saved yet.
    d->BtnFunc_Click(3);
    EXPECT_EQ(prints, QStringList{QStringLiteral("contract %1").arg(order)});
    setKind(*d);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 위반내역을 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("위반내역 등록완료"));
    EXPECT_EQ(refreshed, 1);
    // In SQL a NULL in a || chain makes the whole result NULL. The one comparison therefore fails
    // if any of these columns was left unfilled, as well as when one holds the wrong value.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT OrderID || ' ' || ROrderNo || ' ' || RCustNm || ' ' || RS_Dt || ' ' || "
                                        "RE_Dt || ' ' || RAddress || ' ' || RuleNo FROM CarRule")),
              QStringLiteral("%1 R-2405-0007 김민준 2024-05-08 2024-05-12 06236 서울 강남구 테헤란로 1 제2024-0001호")
                  .arg(order));
}

// Through the real picker the notice takes the renter's number as the customer record holds it,
// whole: the record dialog shows it so and the letter masks it when it prints.
TEST_F(RuleDialogTest, ARentalPickedInThePickerStoresTheRentersNumberAsTheRecordHoldsIt) {
    const int cust = shopScalar(QStringLiteral("INSERT INTO Customer (CustNm, JuminNo, HPhoneNo, RegDt) VALUES "
                                               "('류소율', '760802-1816272', '010-5079-9215', now()) RETURNING CustCd"))
                         .toInt();
    const int model = shopScalar(QStringLiteral("INSERT INTO CarCode (CarSubNm, KorType, CarAmtType, RegDt) "
                                                "VALUES ('쏘나타', '0', '0', now()) RETURNING CarSubID"))
                          .toInt();
    const int car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarSubID, CarStatus, RegDt) "
                                              "VALUES ('23하5501', ?, '1', now()) RETURNING CarID"),
                               {model})
                        .toInt();
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, CarID, SgCheck, CustCd, OrderNm, HTelNo, S_Dt, "
                           "S_Time, S_Min, E_Dt, E_Time, E_Min, InDt, OutDt, OrderToTalAmt, RegDt) VALUES "
                           "('R-2405-0009', '4', ?, '0', ?, '류소율', '010-5079-9215', '2024-05-08', '09', '00', "
                           "'2024-05-12', '18', '00', '2024-05-08 09:00', '2024-05-12 18:00', 300000, now())"),
            {car, cust});
    // Replaces the recording callback from SetUp for this test, so the search opens the real
    // picker with the same preset the other tests check. TearDown removes it like the recorder.
    SetRuleRentPicker([](QWidget* editor, const QDate& offence, const QString& time, const QString& carNo) {
        RunRentPicker(editor, RulePickPreset(offence, time, carNo));
    });
    auto d = newDialog();
    {
        // The picker runs modally inside BtnSerchRent_Click, so its steps have to be in place
        // before the click. The script works the dialog from within and its return value becomes
        // the outcome.
        DialogScript script([](QDialog& dlg) {
            auto* picker = qobject_cast<dlgSerchRentList*>(&dlg);
            if (!picker)
                return int(QDialog::Rejected);
            // Lets events queued while the picker opened run first, so that they do not come in
            // between the typed word and the search.
            QCoreApplication::processEvents();
            picker->TxtSerch()->setText(QStringLiteral("류소율"));
            picker->BtnSerch_Click();
            // With no rental found there is no row to choose. Rejecting closes the picker, and the
            // test then fails on the empty renter box instead of picking from an empty grid.
            if (picker->grid()->sheet()->maxRows() < 1)
                return int(QDialog::Rejected);
            // The arguments are column and row, both counted from 1, so this is the first rental
            // found.
            picker->grid()->setActiveCell(2, 1);
            picker->BtnFunc_Click(0);
            return dlg.result();
        });
        d->BtnSerchRent_Click();
        EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgSerchRentList")});
    }
    EXPECT_EQ(rent(*d, 3)->text(), QStringLiteral("류소율"));
    // The whole number is checked at three points: in the box after the pick, in the table after
    // the save, and in a freshly loaded dialog. A mask applied at any of these steps would be
    // caught there.
    EXPECT_EQ(rent(*d, 5)->text(), QStringLiteral("760802-1816272"));
    setKind(*d);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("위반내역 등록완료"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT RJuminNo FROM CarRule")), QStringLiteral("760802-1816272"));
    const int key = shopScalar(QStringLiteral("SELECT RuleKey FROM CarRule")).toInt();
    auto e = editDialog(key);
    EXPECT_EQ(rent(*e, 5)->text(), QStringLiteral("760802-1816272"));
}

TEST_F(RuleDialogTest, TheSaveAsksForTheKindAndBeforeADuplicateNumber) {
    auto d = newDialog();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("위반내용은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("위반내용"));
    // focusWidget gives the child last given the focus inside this dialog, even when the window
    // was never shown, so the check works without a visible window.
    EXPECT_EQ(d->focusWidget(), box(*d, 3));
    EXPECT_EQ(count(), 0);

    // The open dialog proposed 0001 while the table was still empty. Storing that same number now
    // turns its proposal into a duplicate without any change in the dialog.
    const int other = addNotice(QStringLiteral("2024-03-01"), QStringLiteral("제2024-0001호"));
    setKind(*d);
    msgs.clear();
    msgs.answer(MsgAnswer::No);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("이미 등록된 발행번호입니다. 그래도 등록을 계속 진행하시겠습니까?"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("이미 등록된 발행번호"));
    EXPECT_EQ(d->focusWidget(), box(*d, 1));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(refreshed, 0);
    // Clearing restarts the count, so the two messages expected below are the duplicate question,
    // answered Yes, and the completion notice.
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().title, QStringLiteral("위반내역 등록완료"));
    EXPECT_EQ(count(), 2);

    // An edit that keeps its own number asks nothing, and says "수정".
    msgs.clear();
    // The save above added a second 0001, so this notice moves to 0002. Otherwise its own edit
    // would meet a true duplicate and the question would be right to appear.
    shopSql(QStringLiteral("UPDATE CarRule SET RuleNo = '제2024-0002호', OrderID = NULL WHERE RuleKey = ?"), {other});
    auto e = editDialog(other);
    e->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 위반내역을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("위반내역 수정완료"));
}

TEST_F(RuleDialogTest, ANumberAnotherDeskSavesMeanwhileBringsTheQuestionBack) {
    auto d = newDialog();
    setKind(*d);
    // Takes the form with its proposed number, so the other desk's row collides with this dialog's
    // save on exactly that number.
    RuleForm theirs = d->form();
    QHash<QString, QVariant> values;
    QString bad;
    ASSERT_TRUE(RuleColumnValues(theirs, 0, 0, &values, &bad));
    // The order is the point: the other desk locks the number first and inserts under that lock.
    // The dialog's save has to wait for the same lock and can look for duplicates only after the
    // other row is committed.
    std::vector<SecondDesk::Statement> statements{RuleNumberLock(theirs.ruleNo), RuleWriteStatement(values, true, 0)};
    msgs.answer(MsgAnswer::No);
    {
        SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
        d->BtnFunc_Click(0);
        desk.finish();
        // Shows that the save really waited. Had the other desk committed before the click, the
        // question would appear as well, but through the plain duplicate check that is covered
        // elsewhere.
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().title, QStringLiteral("이미 등록된 발행번호"));
    // The single row is the other desk's; the No kept this dialog's notice from being stored.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(d->focusWidget(), box(*d, 1));
    EXPECT_EQ(refreshed, 0);
}

TEST_F(RuleDialogTest, AStoredNoticeLoadsAndAnUnreadableOneDoesNotOpen) {
    // The state is passed as a typed null, so the column holds NULL and not an empty text. The
    // dialog shows such a notice with the third option, OptType_2, checked.
    const int key = addNotice(QStringLiteral("2024-04-01"), QStringLiteral("제2024-0004호"), QStringLiteral("09시:30분"),
                              QVariant(QMetaType(QMetaType::QString)));
    auto e = editDialog(key);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("위반내역 수정"));
    EXPECT_TRUE(w<QRadioButton>(*e, QStringLiteral("OptType_2"))->isChecked());
    EXPECT_EQ(w<QComboBox>(*e, QStringLiteral("CbTime_0"))->currentIndex(), 9);
    EXPECT_EQ(w<QComboBox>(*e, QStringLiteral("CbTime_1"))->currentIndex(), 30);
    EXPECT_EQ(box(*e, 3)->text(), QStringLiteral("신호위반"));
    EXPECT_EQ(box(*e, 10)->text(), QString()); // a stored 0
    EXPECT_EQ(box(*e, 12)->text(), QStringLiteral("40,000"));
    // The rental's OrderID is kept in the Tag of this panel, out of the user's sight. 88 is the
    // value addNotice stores.
    EXPECT_EQ(GetTag(w<QWidget>(*e, QStringLiteral("PLRent_0"))), QStringLiteral("88"));
    EXPECT_EQ(msgs.count(), 0);
    // The letter prints the stored notice.
    e->BtnFunc_Click(2);
    EXPECT_EQ(prints, QStringList{QStringLiteral("letter ") + QString::number(key)});

    // 9:30 lacks the 시 and 분 of the stored form, so it cannot be placed in the two time lists. The
    // load is refused with a message quoting the text, rather than opening with a wrong time.
    const int odd = addNotice(QStringLiteral("2024-04-02"), QStringLiteral("제2024-0005호"), QStringLiteral("9:30"));
    dlgUpdateRule bad(false);
    EXPECT_FALSE(bad.Sp_GetRule(odd));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("9:30")));
    dlgUpdateRule gone(false);
    // A key with no row behind it is refused as well, with one message of its own: the count goes
    // from 1 to 2.
    EXPECT_FALSE(gone.Sp_GetRule(987654));
    EXPECT_EQ(msgs.count(), 2);
}

TEST_F(RuleDialogTest, AnEditOfANoticeDeletedElsewhereFailsAndKeepsTheInput) {
    const int key = addNotice(QStringLiteral("2024-04-01"), QStringLiteral("제2024-0004호"));
    auto e = editDialog(key);
    box(*e, 2)->setText(QStringLiteral("강남경찰서"));
    shopSql(QStringLiteral("DELETE FROM CarRule WHERE RuleKey = ?"), {key});
    e->BtnFunc_Click(0);
    // The number and wording of the messages are left open. What must hold is that success is not
    // reported, the typed text stays, and the lost row is not inserted anew.
    ASSERT_GE(msgs.count(), 1);
    EXPECT_NE(msgs.last().title, QStringLiteral("위반내역 수정완료"));
    EXPECT_EQ(box(*e, 2)->text(), QStringLiteral("강남경찰서"));
    EXPECT_EQ(count(), 0);
}

TEST_F(RuleDialogTest, TypedDatesAmountsAndLongTextsFollowTheBoxesRules) {
    auto d = newDialog();
    // The window has to be shown here: isVisible on the calendar panel is true only when its
    // parents are visible too.
    d->show();
    QLineEdit* dt = w(*d, QStringLiteral("txtUpdateDt"));
    dt->clear();
    dt->setFocus();
    // The eighth digit completes the date and sets off the check. 30 February does not exist, so
    // the box is emptied, while the Tag keeps the last good day, 2024-05-10.
    QTest::keyClicks(dt, QStringLiteral("20240230"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("잘못된 일시"));
    EXPECT_EQ(dt->text(), QString());
    EXPECT_EQ(GetTag(dt), QStringLiteral("2024-05-10"));
    // Pasted with separators, an impossible month is refused too; a good day stays.
    dt->setText(QStringLiteral("2024.13.01"));
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_EQ(dt->text(), QString());
    // Other separators are accepted and rewritten with dashes, in the text and in the Tag alike.
    dt->setText(QStringLiteral("2024/03/15"));
    EXPECT_EQ(dt->text(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(msgs.count(), 2);
    // The typed day is the one the rental search centres on.
    EXPECT_EQ(GetTag(dt), QStringLiteral("2024-03-15"));
    d->BtnSerchRent_Click();
    ASSERT_EQ(pickerCalls.size(), 1);
    EXPECT_EQ(pickerCalls[0].offence, QDate(2024, 3, 15));

    QLineEdit* from = rent(*d, 0);
    // The end date is filled first so that there is something to select: completing the start date
    // selects the end date's text, although the dialog's focus widget is still the start box.
    rent(*d, 8)->setText(QStringLiteral("2024-03-20"));
    from->setFocus();
    QTest::keyClicks(from, QStringLiteral("20240315"));
    EXPECT_EQ(from->text(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(rent(*d, 8)->selectedText(), QStringLiteral("2024-03-20"));
    EXPECT_EQ(d->focusWidget(), from);
    rent(*d, 8)->setText(QStringLiteral("2024-02-30"));
    EXPECT_EQ(msgs.last().title, QStringLiteral("잘못된 날짜형식"));

    QLineEdit* fine = box(*d, 10);
    fine->setFocus();
    // Letters are dropped and the digits grouped as they are typed: 15, 00 and 000 make 1500000,
    // shown as 1,500,000.
    QTest::keyClicks(fine, QStringLiteral("15a00b000"));
    EXPECT_EQ(fine->text(), QStringLiteral("1,500,000"));
    fine->clear();
    QTest::keyClicks(fine, QStringLiteral("1234567890123456"));
    // The limit covers the text with its commas. Sixteen digits are typed and no more than 15
    // characters may remain.
    EXPECT_LE(fine->text().size(), 15);

    QLineEdit* corp = box(*d, 2);
    corp->setFocus();
    TypeText(corp, QString(26, QChar(0xAC00))); // 가 x 26
    EXPECT_EQ(corp->text(), QString(25, QChar(0xAC00)));

    QLineEdit* tel = box(*d, 7);
    tel->setFocus();
    // Ten digits beginning with 02, the area code of Seoul, are split 2-4-4; the code is kept at
    // two digits and not taken as three.
    QTest::keyClicks(tel, QStringLiteral("0212345678"));
    EXPECT_EQ(tel->text(), QStringLiteral("02-1234-5678"));

    // "오늘로" on the deadline writes today, text and Tag, and moves on to the fine.
    d->BtnDtSelect_Click(2);
    EXPECT_TRUE(w<QWidget>(*d, QStringLiteral("PlMonthView"))->isVisible());
    d->takeToday();
    EXPECT_EQ(box(*d, 9)->text(), QStringLiteral("2024-05-10"));
    EXPECT_EQ(GetTag(box(*d, 9)), QStringLiteral("2024-05-10"));
    EXPECT_EQ(d->focusWidget(), box(*d, 10));
    EXPECT_FALSE(w<QWidget>(*d, QStringLiteral("PlMonthView"))->isVisible());
    // A second calendar button closes the open calendar; the clear button empties text and Tag.
    d->BtnDtSelect_Click(1);
    // While the calendar is open for one box, another date button only closes it and does not open
    // it for its own box.
    d->BtnDtSelect_Click(4);
    EXPECT_FALSE(w<QWidget>(*d, QStringLiteral("PlMonthView"))->isVisible());
    // An emptied text with a Tag left behind would keep the old date in force unseen, so both are
    // checked.
    d->BtnDtCancel_Click(2);
    EXPECT_EQ(box(*d, 9)->text(), QString());
    EXPECT_EQ(GetTag(box(*d, 9)), QString());
    // Enter in the remarks adds a line.
    auto* remark = w<QPlainTextEdit>(*d, QStringLiteral("txtUpdate_6"));
    remark->setFocus();
    QTest::keyClicks(remark, QStringLiteral("a"));
    QTest::keyClick(remark, Qt::Key_Return);
    EXPECT_TRUE(remark->toPlainText().contains(QLatin1Char('\n')));
    d->reject();
}

TEST_F(RuleDialogTest, TheCodePickerGetsATypedNameOnlyWhileNoCodeIsHeld) {
    QStringList searched;
    // Notes the search word each picker opens with and then cancels it, so no code is ever chosen
    // and the box changes only through the calls below.
    DialogScript script([&](QDialog& dlg) {
        if (auto* s = dlg.findChild<QLineEdit*>(QStringLiteral("TxtSerch")))
            searched << s->text();
        return int(QDialog::Rejected);
    });
    auto d = newDialog();
    box(*d, 3)->setText(QStringLiteral("신호"));
    d->BtnSelect_Click(0);
    // A code is held from here on. The name in the box is now the result of a choice, so the
    // second picker opens with an empty search word and shows the whole list.
    setKind(*d);
    d->BtnSelect_Click(0);
    EXPECT_EQ(searched, (QStringList{QStringLiteral("신호"), QString()}));
    // The focus goes on to the next box even though the picker was cancelled.
    EXPECT_EQ(d->focusWidget(), box(*d, 4));
    d->BtnCancel_Click(0);
    EXPECT_EQ(box(*d, 3)->text(), QString());
    EXPECT_EQ(GetTag(box(*d, 3)), QString());
}

TEST_F(RuleDialogTest, ARefusedPrintRightShowsOnlyTheRefusal) {
    const int key = addNotice(QStringLiteral("2024-04-01"), QStringLiteral("제2024-0004호"));
    // The sixth flag is off and the others are on. The notice carries OrderID 88 from addNotice,
    // so the contract is not held back for want of a rental.
    rights(QStringLiteral("1111101"));
    auto e = editDialog(key);
    msgs.clear();
    e->BtnFunc_Click(2);
    e->BtnFunc_Click(3);
    // One refusal for each of the two buttons, with neither print called.
    EXPECT_EQ(msgs.count(), 2);
    EXPECT_TRUE(prints.isEmpty());
}

} // namespace
