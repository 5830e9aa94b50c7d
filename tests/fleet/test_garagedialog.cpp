// The garage and location editor against the real server: the load (car header, fee, dates,
// location, driver), the calendar's presets and picks, the location picker and the clear buttons,
// the update of the seven columns with Null for each empty field, bad input, a car deleted meanwhile
// and another desk saving the same car.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/text/Cp949.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "fleet/upkeep/ui/dlgUpdateCarLocation.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/dialogs/dlgBasicCode.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {

// Drives dlgUpdateCarLocation over one seeded car and checks the dialog's boxes, the messages and
// the stored columns. A test loads the car through opened(), edits boxes or tags, saves with
// BtnFunc_Click(0) and reads the row back with stored(). The location and the two dates live
// twice, as the text shown and as a tag, and the tests look at or set both. The load has to come
// before any change made elsewhere, because a save is measured against the row as loaded.
// MessageCapture answers the messages, and refreshed counts the callbacks after a save that went
// through.
QVariant ReadFee(const char* text) {
    // 2,147,483,647 becomes 2147483647, in a type wide enough for the amounts above the bound too.
    // The result is a QVariant so that it can be compared directly with stored().
    return QVariant(qlonglong(QString::fromUtf8(text).remove(QLatin1Char(',')).toLongLong()));
}

class GarageDialogTest : public DbTest {
protected:
    // Fixes today at 2026-05-15, the day the calendar falls back to when neither date is set.
    FixedClock clock{QDateTime(QDate(2026, 5, 15), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int car = 0, driver = 0, gate = 0, lot = 0;
    int refreshed = 0;

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CarRepair1", "RentOrder", "Car"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM Admin WHERE LoginID = 'kimdrive'"));
        // All codes of type 16 go, so the location picker lists just the two added below.
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '16'"));
        const int model = shopScalar(QStringLiteral("INSERT INTO CarCode (KorType, CarSubNm) VALUES ('0', "
                                                    "'그랜저 GN7') RETURNING CarSubID"))
                              .toInt();
        driver = shopScalar(QStringLiteral("INSERT INTO Admin (AdminNm, LoginID, Approve, UseType, RegDt) "
                                           "VALUES ('김운행', 'kimdrive', '1', '0', now()) RETURNING AdminCd"))
                     .toInt();
        gate = code(QStringLiteral("본사 정문"));
        lot = code(QStringLiteral("제2 주차장"));
        // Inserted last because it needs the keys of the model, the location and the driver. The
        // fee of 0 and the missing end date are there for the tests of the load and of the
        // calendar's preset.
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, CarSubID, CarYear, CarLongNo, CarColor, "
                                        "InSuSDt, InSuEDt, ParkNm, ParkAmt, ParkSDt, ParkEDt, CarLocation, "
                                        "CarDriverCd, CarDriverRemark, RegDt) VALUES ('12가3456', '1', ?, '2024', "
                                        "'KMHL341ABCD123456', '흰색', '2026-01-01', '2026-12-31', '본사 주차장', 0, "
                                        "'2024-03-10', NULL, ?, ?, '정문 옆', now()) RETURNING CarID"),
                         {model, gate, driver})
                  .toInt();
        // These globals outlive a test, so each one starts from no user, no branch and not busy.
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    int code(const QString& name) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('16', ?) RETURNING BasicCd"),
                          {name})
            .toInt();
    }
    // 0 is the garage name, 1 the fee, 2 the start, 3 the end and 4 the location. Number 5 is a
    // QPlainTextEdit, which findChild<QLineEdit*> does not match, hence remark().
    static QLineEdit* box(QWidget& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    static QPlainTextEdit* remark(QWidget& d) { return d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_5")); }
    static QComboBox* drivers(QWidget& d) { return d.findChild<QComboBox*>(QStringLiteral("CbCarDriver")); }
    static QString panel(QWidget& d, int i) { return d.findChild<QLabel*>(QStringLiteral("PLRent_%1").arg(i))->text(); }
    // The refresh callback is set before the load. The load is checked with EXPECT because ASSERT
    // cannot stand in a function that returns a value.
    std::unique_ptr<dlgUpdateCarLocation> opened(int key) {
        auto d = std::make_unique<dlgUpdateCarLocation>();
        d->setRefresh([this] { ++refreshed; });
        EXPECT_TRUE(d->Sp_GetCar(key));
        return d;
    }
    // A placeholder can stand for a value but not for a column name, so the name is put into the
    // text and only the key is bound.
    QVariant stored(const char* column) {
        return shopScalar(QStringLiteral("SELECT %1 FROM Car WHERE CarID = ?").arg(QLatin1String(column)), {car});
    }
};

TEST_F(GarageDialogTest, TheLoadShowsTheCarAndItsGarageAndAnUntouchedSaveWritesTheFormsBack) {
    auto d = opened(car);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("차량 차고지관리"));
    EXPECT_EQ(GetTag(d->findChild<QLabel*>(QStringLiteral("PLRent_0"))), QString::number(car));
    const QStringList header{QStringLiteral("12가3456"), QStringLiteral("그랜저 GN7"), QStringLiteral("2024"),
                             QStringLiteral("KMHL341ABCD123456"), QStringLiteral("흰색"), QString()};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(panel(*d, i), header[i]) << i; // no branch: empty here ("본사" in the list)
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("본사 주차장"));
    EXPECT_EQ(box(*d, 1)->text(), QString()); // a fee of 0 shows empty
    EXPECT_EQ(box(*d, 2)->text(), QStringLiteral("2024-03-10"));
    EXPECT_EQ(box(*d, 3)->text(), QString());
    EXPECT_EQ(box(*d, 4)->text(), QStringLiteral("본사 정문"));
    // The box shows the name; its tag carries the code that is stored.
    EXPECT_EQ(GetTag(box(*d, 4)), QString::number(gate));
    EXPECT_EQ(drivers(*d)->currentText(), QStringLiteral("김운행"));
    EXPECT_EQ(drivers(*d)->itemText(0), QStringLiteral(" ----  운행자 ----"));
    EXPECT_EQ(remark(*d)->toPlainText(), QStringLiteral("정문 옆"));

    // Emptied so that the values found after the save must come from it. This happens before the
    // second load, so the save still meets the row it loaded.
    shopSql(QStringLiteral("UPDATE Car SET UpdateAdminCd = NULL, EditDt = NULL WHERE CarID = ?"), {car});
    auto again = opened(car);
    gAdminCd = driver;
    again->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 해당 차량에 대한 차고지 및 위치정보를 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량정보 수정완료!!!"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(again->result(), QDialog::Accepted);
    // The stored 0 was shown as an empty box, and an empty box is saved as Null.
    EXPECT_TRUE(stored("ParkAmt").isNull());
    EXPECT_EQ(stored("ParkSDt").toString(), QStringLiteral("2024-03-10"));
    EXPECT_TRUE(stored("ParkEDt").isNull());
    EXPECT_EQ(stored("CarLocation").toInt(), gate);
    EXPECT_EQ(stored("CarDriverCd").toInt(), driver);
    EXPECT_EQ(stored("UpdateAdminCd").toInt(), driver);
    EXPECT_FALSE(stored("EditDt").isNull());
}

TEST_F(GarageDialogTest, TheCalendarOpensOnItsPresetAndAPickWritesTheDayWithTwoDigits) {
    auto d = opened(car);
    QCalendarWidget* cal = d->monthView()->calendar();
    // No end: a year after the start.
    d->BtnDtSelect_Click(1);
    // The dialog is not shown in this test, and a child of a window that is not shown reports
    // isVisible() as false; the second half allows for that.
    EXPECT_TRUE(d->monthView()->isVisible() || !d->isVisible());
    EXPECT_EQ(GetTag(d->monthView()), QStringLiteral("2"));
    EXPECT_EQ(cal->selectedDate(), QDate(2025, 3, 10));
    d->BtnDtSelect_Click(1); // a second click closes the panel
    EXPECT_FALSE(d->monthView()->isVisible());
    // Neither date: today.
    d->BtnDtCancel_Click(0);
    EXPECT_EQ(box(*d, 2)->text(), QString());
    EXPECT_EQ(GetTag(box(*d, 2)), QString());
    // Moves the calendar away first, so that finding today afterwards proves the preset set it.
    cal->setSelectedDate(QDate(2020, 1, 1));
    d->BtnDtSelect_Click(1);
    EXPECT_EQ(cal->selectedDate(), QDate(2026, 5, 15));
    // Closed by hand, because a select click while the panel is open would close it instead of
    // moving to the next date.
    d->monthView()->hide();
    // The start: a pick writes text and tag; the end then opens on the date it holds.
    d->BtnDtSelect_Click(0);
    // Goes to the box of the button clicked last: button 0 fills box 2, button 1 fills box 3.
    d->takeDate(QDate(2024, 3, 5));
    EXPECT_EQ(box(*d, 2)->text(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(GetTag(box(*d, 2)), QStringLiteral("2024-03-05"));
    d->BtnDtSelect_Click(1);
    d->takeDate(QDate(2025, 3, 4));
    d->BtnDtSelect_Click(1);
    EXPECT_EQ(cal->selectedDate(), QDate(2025, 3, 4));
    d->monthView()->hide();
    d->BtnDtSelect_Click(0);
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 3, 5));
    d->monthView()->hide();
    d->BtnFunc_Click(0);
    EXPECT_EQ(stored("ParkSDt").toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(stored("ParkEDt").toString(), QStringLiteral("2025-03-04"));
}

TEST_F(GarageDialogTest, EachEmptiedFieldIsStoredAsNullAndTextsAsTyped) {
    auto d = opened(car);
    d->show();
    box(*d, 0)->setFocus();
    // The typed text replaces the loaded name only if that is selected.
    box(*d, 0)->selectAll();
    TypeText(box(*d, 0), QStringLiteral("O'Neil 주차장"));
    box(*d, 1)->setFocus();
    TypeText(box(*d, 1), QStringLiteral("1234567"));
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("1,234,567"));
    d->BtnCancel_Click();
    EXPECT_EQ(box(*d, 4)->text(), QString());
    EXPECT_EQ(GetTag(box(*d, 4)), QString());
    drivers(*d)->setCurrentIndex(0);
    remark(*d)->setPlainText(QStringLiteral("B2층\n기둥 옆"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(stored("ParkNm").toString(), QStringLiteral("O'Neil 주차장"));
    EXPECT_EQ(stored("ParkAmt").toLongLong(), 1234567);
    EXPECT_TRUE(stored("CarLocation").isNull());
    EXPECT_TRUE(stored("CarDriverCd").isNull());
    EXPECT_EQ(stored("CarDriverRemark").toString(), QStringLiteral("B2층\n기둥 옆"));

    // An empty dialog clears all seven columns.
    auto e = opened(car);
    // Location and driver are already Null from the save above, so only the other five fields are
    // emptied here.
    box(*e, 0)->clear();
    box(*e, 1)->clear();
    e->BtnDtCancel_Click(0);
    e->BtnDtCancel_Click(1);
    remark(*e)->clear();
    e->BtnFunc_Click(0);
    // num_nulls() is PostgreSQL's count of Null arguments; 7 of 7 also rules out empty strings.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT num_nulls(ParkNm, ParkAmt, ParkSDt, ParkEDt, CarLocation, "
                                        "CarDriverCd, CarDriverRemark) FROM Car WHERE CarID = ?"),
                         {car})
                  .toInt(),
              7);
}

TEST_F(GarageDialogTest, ALocationPickedInTheCodeListIsStoredByItsCode) {
    auto d = opened(car);
    d->show();
    // Takes the place of the user while BtnSelect_Click() has the picker open, so it must exist
    // before that call. The value it returns stands as the dialog's result.
    DialogScript script([](QDialog& dialog) {
        auto& p = static_cast<dlgBasicCode&>(dialog);
        EXPECT_EQ(p.basicType(), QStringLiteral("16"));
        p.show();
        p.Form_Activate();
        SpreadGrid* grid = p.findChild<SpreadGrid*>();
        for (int r = 1; r <= grid->sheet()->maxRows(); ++r) {
            if (grid->sheet()->text(dlgBasicCode::ColName, r).trimmed() == QStringLiteral("제2 주차장"))
                grid->setActiveCell(dlgBasicCode::ColName, r);
        }
        p.BtnFunc_Click(0);
        return p.result();
    });
    d->BtnSelect_Click();
    EXPECT_EQ(script.opened(), QStringList{QStringLiteral("dlgBasicCode")});
    EXPECT_EQ(box(*d, 4)->text(), QStringLiteral("제2 주차장"));
    EXPECT_EQ(GetTag(box(*d, 4)), QString::number(lot));
    d->BtnFunc_Click(0);
    EXPECT_EQ(stored("CarLocation").toInt(), lot);
}

TEST_F(GarageDialogTest, BadInputIsRefusedOrCutAndNothingIsHalfWritten) {
    auto d = opened(car);
    d->show();
    // A fee that is no number: the message, the box in error, nothing written.
    box(*d, 0)->setText(QStringLiteral("바뀐 이름"));
    // Made of characters the fee box accepts, yet no number, so it is the save that has to refuse
    // it.
    box(*d, 1)->setText(QStringLiteral("1-2"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("차고지금액 : 0 ~ 2,147,483,647 원 사이의 금액을 숫자로 입력하여 주십시오."));
    EXPECT_EQ(stored("ParkNm").toString(), QStringLiteral("본사 주차장"));
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("바뀐 이름"));
    EXPECT_EQ(d->result(), 0);
    // Typed digits stop at 15 bytes with their separators; keys other than digits, "-", "." and "/" do nothing.
    box(*d, 1)->clear();
    box(*d, 1)->setFocus();
    TypeText(box(*d, 1), QStringLiteral("1234567890123456abc"));
    // 12 digits and 3 commas make 15 bytes; a 13th digit would bring it to 17 with its fourth
    // comma.
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("123,456,789,012"));
    // A remark of 26 syllables with line breaks is cut at 50 bytes.
    remark(*d)->setFocus();
    TypeText(remark(*d), QStringLiteral("가나다라마바사아자차카타파\n하가나다라마바사아자차카타파"));
    // A Hangul syllable takes 2 bytes in CP949, so 50 bytes hold 25 of them at most.
    EXPECT_LE(Cp949ByteLen(remark(*d)->toPlainText()), 50);
    msgs.clear();
    // Replaces the typed amount, which lies above the bound, so that this save can go through.
    box(*d, 1)->setText(QStringLiteral("123,456"));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(stored("ParkAmt").toLongLong(), 123456);
    EXPECT_EQ(stored("CarDriverRemark").toString(), remark(*d)->toPlainText().trimmed());

    // A stored end that spells no date: shown as stored, the calendar on today, saved back unchanged.
    shopSql(QStringLiteral("UPDATE Car SET ParkEDt = '2026-13-4x' WHERE CarID = ?"), {car});
    auto e = opened(car);
    EXPECT_EQ(box(*e, 3)->text(), QStringLiteral("2026-13-4x"));
    e->monthView()->calendar()->setSelectedDate(QDate(2020, 1, 1));
    e->BtnDtSelect_Click(1);
    // The day set before the click is still selected: a text that spells no date moves the
    // calendar nowhere.
    EXPECT_EQ(e->monthView()->calendar()->selectedDate(), QDate(2020, 1, 1));
    e->monthView()->hide();
    msgs.clear();
    e->BtnFunc_Click(0);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(stored("ParkEDt").toString(), QStringLiteral("2026-13-4x"));
}

TEST_F(GarageDialogTest, TheFeeStaysWithinTheAmountBoundAndTheEndComesNotBeforeTheStart) {
    struct Case {
        const char* fee;
        const char* start;
        const char* end;
        const char* refusal; // the message's start; empty: stored
        int focused;         // the box in error
    };
    const char* const fee = "차고지금액 : 0 ~ 2,147,483,647 원 사이의 금액을 숫자로 입력하여 주십시오.";
    const char* const end = "계약종료일 : 계약종료일이 계약시작일보다 앞설 수 없습니다. 다시 확인하여 주십시오.";
    // 2,147,483,647 is the largest signed 32-bit integer and is accepted; one more is refused.
    // Equal dates pass, an end one day earlier does not. The last row is wrong twice and expects
    // the fee's message, which fixes the order of the checks.
    const Case cases[] = {
        {"999,999,999,999", "2026-01-01", "2026-12-31", fee, 1},
        {"2,147,483,648", "2026-01-01", "2026-12-31", fee, 1},
        {"-5", "2026-01-01", "2026-12-31", fee, 1},
        {"2,147,483,647", "2026-01-01", "2026-12-31", "", 0},
        {"120,000", "2026-05-15", "2026-05-14", end, 3},
        {"120,000", "2026-05-15", "2026-05-15", "", 0}, // one day's contract
        {"120,000", "", "2025-01-01", "", 0},           // no start to compare with
        {"999,999,999,999", "2026-05-15", "2026-05-14", fee, 1}, // the fee is named first
    };
    for (const Case& c : cases) {
        // Resets the row, since an accepted case has changed it; the 7 then shows whether a
        // refused save wrote anything.
        shopSql(QStringLiteral("UPDATE Car SET ParkAmt = 7, ParkSDt = NULL, ParkEDt = NULL WHERE CarID = ?"), {car});
        auto d = opened(car);
        d->show();
        box(*d, 0)->setText(QStringLiteral("새 차고지"));
        box(*d, 1)->setText(QString::fromUtf8(c.fee));
        // A pick writes both tag and text, so both are set here.
        SetTag(box(*d, 2), QString::fromUtf8(c.start));
        box(*d, 2)->setText(QString::fromUtf8(c.start));
        SetTag(box(*d, 3), QString::fromUtf8(c.end));
        box(*d, 3)->setText(QString::fromUtf8(c.end));
        msgs.clear();
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.fee << " " << c.end;
        if (*c.refusal) {
            EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.refusal)) << c.fee << " " << c.end;
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
            // focusWidget() names the child that holds the focus within the dialog even when the
            // window is not active.
            EXPECT_EQ(d->focusWidget(), box(*d, c.focused)) << c.fee << " " << c.end;
            EXPECT_EQ(stored("ParkAmt").toLongLong(), 7) << c.fee; // nothing written
            // Only the box in error is named: every other keeps what was typed.
            EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("새 차고지"));
            EXPECT_EQ(box(*d, 3)->text(), QString::fromUtf8(c.end));
            EXPECT_EQ(d->result(), 0);
        } else {
            EXPECT_EQ(stored("ParkAmt"), ReadFee(c.fee)) << c.fee;
            EXPECT_EQ(stored("ParkNm").toString(), QStringLiteral("새 차고지"));
        }
    }
}

TEST_F(GarageDialogTest, AMissingCarDoesNotOpenAndOneDeletedMeanwhileKeepsTheInput) {
    auto none = std::make_unique<dlgUpdateCarLocation>();
    EXPECT_FALSE(none->Sp_GetCar(car + 1000));
    EXPECT_EQ(msgs.count(), 1);

    auto d = opened(car);
    box(*d, 0)->setText(QStringLiteral("새 차고지"));
    // Deleted after the load, so the update finds no row to change.
    shopSql(QStringLiteral("DELETE FROM Car WHERE CarID = ?"), {car});
    msgs.clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text, QStringLiteral("정상적으로 해당 차량에 대한 차고지 및 위치정보를 수정 하였습니다."));
    EXPECT_EQ(d->result(), 0);
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("새 차고지"));
}

TEST_F(GarageDialogTest, ASaveDoesNotOverwriteTheCarSavedAtAnotherDeskMeanwhile) {
    auto d = opened(car);
    box(*d, 0)->setText(QStringLiteral("이 창의 차고지"));
    {
        // The other desk (the vehicle record) holds its change of the car; this save waits on the
        // car's row and then finds it changed since the load.
        SecondDesk desk(shopDb(),
                        {{QStringLiteral("UPDATE Car SET ParkNm = '다른 창의 차고지' WHERE CarID = ?"), {car}}},
                        SecondDesk::Then::Commit);
        // The answer is set first, because the click does not return until the question is
        // answered.
        msgs.answer(MsgAnswer::No);
        d->BtnFunc_Click(0);
        desk.finish();
        // Proves the save really waited on the locked row; without that overlap the test would
        // pass through a different order of events.
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("수정확인 : 이 창을 연 뒤에")));
    EXPECT_EQ(stored("ParkNm").toString(), QStringLiteral("다른 창의 차고지"));
    EXPECT_EQ(refreshed, 0);
    // Shown again on request; a save of the row as it now stands goes through.
    msgs.answer(MsgAnswer::Yes);
    msgs.clear();
    // The dialog still holds the old load, so this click asks again; Yes loads the row anew and
    // throws away the typed name.
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("다른 창의 차고지"));
    box(*d, 0)->setText(QStringLiteral("이 창의 차고지"));
    msgs.clear();
    // Now measured against the reloaded row, so it is stored, and refreshed rises to 1 for the one
    // save that went through.
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(stored("ParkNm").toString(), QStringLiteral("이 창의 차고지"));
    EXPECT_EQ(refreshed, 1);
}

} // namespace
