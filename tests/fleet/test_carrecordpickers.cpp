// The vehicle record's code pickers, clear buttons, equipment line and date panel, offscreen.
#include "DialogScript.h"
#include "EventWaits.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "TestDatabase.h"

#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/app/WidgetTag.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "fleet/vehicles/CarRecordRules.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "core/grid/SpreadModel.h"
#include "customers/ui/dlgSerchCustom.h"
#include "wiring/FeatureScreens.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Drives the vehicle record dialog through its object names against the test database and checks
// what its boxes, tags and calendar then hold. A box's text carries the readable name and its tag
// the key, so the picker and clear tests compare both. Where a picker opens, a DialogScript is set
// up first and its handler plays the user inside that dialog while the triggering call is still
// running. The fixture resets the session globals before a test, and its teardown resets the
// partner picker's opener.
class CarRecordPickersTest : public DbTest {
protected:
    MessageCapture msgs;
    void SetUp() override {
        DbTest::SetUp();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    void TearDown() override {
        // The opener is static, so it outlives the dialog and the test. The dealer test installs a
        // lambda that refers to its own local list; an empty function here keeps a later test from
        // calling into that dead list.
        dlgUpdateCar::setPartnerPickerOpener({});
        DbTest::TearDown();
    }
    // Gives null when no line edit has that name, and callers use the result unchecked, so the
    // index must be that of an existing box.
    static QLineEdit* box(QWidget& d, int i) {
        return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i));
    }
    // Goes through the button's clicked signal, so it also checks that the button is connected.
    // Tests that call BtnSelect_Click directly skip that part.
    static void click(QWidget& d, const QString& name) { d.findChild<QPushButton*>(name)->click(); }
};

TEST_F(CarRecordPickersTest, APickedInsurerFillsTheBoxAndItsTagAndTheClearButtonEmptiesBoth) {
    // Clears the insurer codes first, so the search for 현대 can match just one of the two rows
    // inserted below, and taking the current row is unambiguous.
    shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '12'"));
    shopSql(
        QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) VALUES ('12', '삼성화재', '1')"));
    // The generated key is kept because the tag must later hold this number, not the name.
    const int hd = shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, IsUse) "
                                             "VALUES ('12', '현대해상', '1') RETURNING BasicCd"))
                       .toInt();
    dlgUpdateCar d(true);
    d.show();
    QString searched;
    // Has to exist before Enter is pressed, as the picker opens inside that key event. The cast
    // relies on the dialog being a dlgBasicCode; the check on opened() confirms the class
    // afterwards.
    DialogScript script([&](QDialog& dlg) {
        auto& picker = static_cast<dlgBasicCode&>(dlg);
        EXPECT_EQ(picker.basicType(), QStringLiteral("12"));
        // Read before ShowActivated, so the typed name must already be in the search box when the
        // picker opens.
        searched = picker.findChild<QLineEdit*>(QStringLiteral("TxtSerch"))->text();
        EXPECT_TRUE(ShowActivated(picker));
        picker.BtnFunc_Click(0); // the only row listed
        return picker.result();
    });
    box(d, 7)->setText(QStringLiteral("현대"));
    QTest::keyClick(box(d, 7), Qt::Key_Return); // Enter opens the picker, the typed name its search
    EXPECT_EQ(script.opened(), QStringList{"dlgBasicCode"});
    EXPECT_EQ(searched, QStringLiteral("현대"));
    EXPECT_EQ(box(d, 7)->text(), QStringLiteral("현대해상"));
    EXPECT_EQ(GetTag(box(d, 7)), QString::number(hd));
    click(d, QStringLiteral("BtnCancel_0"));
    EXPECT_TRUE(box(d, 7)->text().isEmpty());
    EXPECT_TRUE(GetTag(box(d, 7)).isEmpty());
}

TEST_F(CarRecordPickersTest, TheDealerPickerGetsTheTypedNameOnlyWhileNoDealerIsChosen) {
    QStringList searches;
    // Records the search text instead of opening a dialog, so both presses return at once and no
    // script is needed.
    dlgUpdateCar::setPartnerPickerOpener([&](dlgUpdateCar*, const QString& search) { searches << search; });
    dlgUpdateCar d(true);
    auto* dealer = d.findChild<QLineEdit*>(QStringLiteral("CbCarBuyAgent"));
    dealer->setText(QStringLiteral("현대모터스"));
    click(d, QStringLiteral("BtnSelect_4"));
    // The tag, not the text, marks a dealer as chosen. The box still reads 현대모터스 at the second
    // press, yet the opener must get an empty search, so the list is the name followed by an empty
    // string.
    SetTag(dealer, QStringLiteral("15"));
    d.BtnSelect_Click(4);
    EXPECT_EQ(searches, (QStringList{QStringLiteral("현대모터스"), QString()}));
    click(d, QStringLiteral("BtnCancel_4"));
    EXPECT_TRUE(dealer->text().isEmpty());
    EXPECT_TRUE(GetTag(dealer).isEmpty());
}

TEST_F(CarRecordPickersTest, TheDealerButtonTakesAPartnerFromThePicker) {
    // Leaves two partners in the table, of which one contains 현대. The row count of 1 in the picker
    // therefore proves that the typed name filtered the list.
    shopSql(QStringLiteral("DELETE FROM Company"));
    const int corp = shopScalar(QStringLiteral("INSERT INTO Company (CorpNm, TelNo1) VALUES ('현대모터스 강남', "
                                               "'02-500-1000') RETURNING CorpCd"))
                         .toInt();
    shopSql(QStringLiteral("INSERT INTO Company (CorpNm) VALUES ('기아오토 서초')"));
    // This test installs no opener of its own and expects the real dlgSerchCustom, so the
    // program's wiring has to be registered before the button is pressed.
    RegisterFeatureScreens();
    dlgUpdateCar d(true);
    auto* dealer = d.findChild<QLineEdit*>(QStringLiteral("CbCarBuyAgent"));
    dealer->setText(QStringLiteral("현대"));
    QString caption;
    DialogScript script([&](QDialog& dlg) {
        auto& picker = static_cast<dlgSerchCustom&>(dlg);
        EXPECT_EQ(picker.nType, QStringLiteral("CUSCORPCAR"));
        picker.Form_Activate();
        caption = picker.windowTitle();
        EXPECT_EQ(picker.grid()->sheet()->maxRows(), 1); // the typed name searched
        // Column 4, row 1: the column comes first. Row 1 is the one match, and the button then
        // takes the active row.
        picker.grid()->setActiveCell(4, 1);
        picker.BtnFunc_Click(0);
        return picker.result();
    });
    d.BtnSelect_Click(4);
    EXPECT_EQ(script.opened(), QStringList{"dlgSerchCustom"});
    EXPECT_EQ(caption, QStringLiteral("거래처 찾기"));
    EXPECT_EQ(dealer->text(), QStringLiteral("현대모터스 강남"));
    EXPECT_EQ(GetTag(dealer), QString::number(corp));
}

// Equipment and dates: what the user does, and what the dialog then shows.
TEST_F(CarRecordPickersTest, EquipmentLineAndProposedDates) {
    // One row of the table: act plays the user on a new dialog, shown reads back one text, and
    // expected is compared with it.
    struct Case {
        const char* what;
        std::function<void(dlgUpdateCar&)> act;
        std::function<QString(dlgUpdateCar&)> shown;
        QString expected;
    };
    auto etc = [](dlgUpdateCar& d) {
        return d.findChild<QPlainTextEdit*>(QStringLiteral("txtUpdate_6"))->toPlainText();
    };
    // click() toggles the box, so a second call with the same index unticks it.
    auto tick = [](dlgUpdateCar& d, int i) {
        d.findChild<QCheckBox*>(QStringLiteral("ChkEtc_%1").arg(i))->click();
    };
    auto calendar = [](dlgUpdateCar& d) {
        return d.findChild<QCalendarWidget*>(QStringLiteral("MonthView"))
            ->selectedDate()
            .toString(Qt::ISODate);
    };
    const Case cases[] = {
        {"navigation then hi-pass",
         [&](dlgUpdateCar& d) {
             tick(d, 0);
             tick(d, 2);
         },
         etc, QStringLiteral("네비게이션,하이패스,")},
        {"unticking the first",
         [&](dlgUpdateCar& d) {
             // Boxes 0 and 2 give "네비게이션,하이패스,". Clearing box 0 must take its comma along, which
             // leaves "하이패스,".
             tick(d, 0);
             tick(d, 2);
             tick(d, 0);
         },
         etc, QStringLiteral("하이패스,")},
        {"both mirror boxes",
         [&](dlgUpdateCar& d) {
             tick(d, 6);
             tick(d, 12);
         },
         etc, QStringLiteral("전동백밀러,전동백밀러,")},
        {"unticking either mirror",
         [&](dlgUpdateCar& d) {
             // Boxes 6 and 12 share one text. After box 12 is cleared box 6 is still ticked, but
             // the line is expected empty: unticking removes both copies of the name.
             tick(d, 6);
             tick(d, 12);
             tick(d, 12);
         },
         etc, QString()},
        {"insurance start on 29 February",
         [&](dlgUpdateCar& d) {
             // The item button comes first because it decides which box the clicked date goes to.
             // The start also sets the end a year on, where 29 February 2025 does not exist and
             // becomes the 28th, and the payment day, 29.
             d.BtnItemSelect_Click(0);
             d.MonthView_DateClick(QDate(2024, 2, 29));
         },
         [](dlgUpdateCar& d) -> QString {
             return box(d, 9)->text() + QLatin1Char(' ') + box(d, 10)->text() + QLatin1Char(' ') +
                    d.findChild<QComboBox*>(QStringLiteral("CbInsuPayDt"))->currentText();
         },
         QStringLiteral("2024-02-29 2025-02-28 29 일")},
        {"instalment 18 months from 31 August",
         [&](dlgUpdateCar& d) {
             // Both inputs must be set before the button, which works out the calendar's date as
             // it opens. 18 months after 2023-08-31 would be 31 February 2025, so the month's last
             // day, the 28th, is taken.
             box(d, 17)->setText(QStringLiteral("2023-08-31"));
             d.findChild<QComboBox*>(QStringLiteral("CbHarBuCnt"))->setCurrentText(QStringLiteral("18개월"));
             d.BtnItemSelect_Click(5);
         },
         calendar, QStringLiteral("2025-02-28")},
        {"insurance end one year after its own date",
         [&](dlgUpdateCar& d) {
             box(d, 10)->setText(QStringLiteral("2025-03-10"));
             d.BtnItemSelect_Click(1);
         },
         calendar, QStringLiteral("2026-03-10")},
        {"a day written with two digits",
         [&](dlgUpdateCar& d) {
             d.BtnItemSelect_Click(2);
             d.MonthView_DateClick(QDate(2025, 1, 5));
         },
         [](dlgUpdateCar& d) { return box(d, 12)->text(); }, QStringLiteral("2025-01-05")},
        {"another date button only closes the panel",
         [&](dlgUpdateCar& d) {
             // The first press opens the panel for slot 0. The second, for slot 2, must hide it
             // rather than move it there.
             d.BtnItemSelect_Click(0);
             d.BtnItemSelect_Click(2);
         },
         [](dlgUpdateCar& d) -> QString {
             return QString::number(d.findChild<QFrame*>(QStringLiteral("PlMonthView"))->isVisible());
         },
         QStringLiteral("0")},
        {"the clear button of the instalment end",
         [&](dlgUpdateCar& d) {
             // Text and tag are joined by the reader below, so the result is empty only if the
             // button cleared both.
             box(d, 18)->setText(QStringLiteral("2025-01-31"));
             d.BtnItemCancel_Click(5);
         },
         [](dlgUpdateCar& d) -> QString { return box(d, 18)->text() + GetTag(box(d, 18)); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dlgUpdateCar d(true);
        // A child of a hidden window reports itself invisible, so without this the panel case
        // would pass whatever the second button did.
        d.show();
        c.act(d);
        EXPECT_EQ(c.shown(d), c.expected);
    }
    EXPECT_EQ(msgs.count(), 0);
    // With ORV_SCREENSHOTS set, the panel open under the insurance start is saved there to look at.
    if (const QString shots = qEnvironmentVariable("ORV_SCREENSHOTS"); !shots.isEmpty()) {
        dlgUpdateCar d(true);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.BtnItemSelect_Click(0);
        ASSERT_TRUE(QueuePassed()); // the panel's layout before its picture
        d.grab().save(shots + QStringLiteral("/dlgUpdateCar_datepanel.png"));
    }
}

TEST(CarRecordRules, CalendarStartsByTheSlotsRule) {
    // Two different fixed dates, so a result shows which fallback was taken: the current day or
    // the date the calendar already displays.
    const QDate today(2025, 6, 1), shown(2020, 1, 1);
    struct Case {
        int slot;
        DateSlotTexts t;
        QDate expected;
    };
    // Slots 1 and 8 add a year to a date, so 2024-02-29 gives 2025-02-28. Slot 5 adds months:
    // 2024-01-31 plus 30 is 2026-07-31. With a count of 0 slot 5 keeps the shown date, and with no
    // start date it takes today. An unreadable own date gives the shown date in slot 5 but today
    // in slot 2.
    const Case cases[] = {
        {1, {"", "2024-02-29"}, QDate(2025, 2, 28)},
        {1, {"", ""}, today},
        {5, {"", "", "2024-01-31", 12}, QDate(2025, 1, 31)},
        {5, {"", "", "2024-01-31", 30}, QDate(2026, 7, 31)},
        {5, {"", "", "2024-01-10", 0}, shown},
        {5, {"", "", "", 30}, today},
        {5, {"2024-13-45"}, shown},
        {8, {"", "", "", 0, "2024-05-01"}, QDate(2025, 5, 1)},
        {8, {""}, today},
        {2, {"2024-13-45"}, today},
        {9, {""}, today},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarStart(c.slot, c.t, today, shown), c.expected)
            << c.slot << " " << c.t.own.toStdString();
}

} // namespace
