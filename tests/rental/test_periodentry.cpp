// The contract window's period boxes and its tree of free cars against the real server: typing,
// pasting and the Enter walk, the caption and the re-check of the car when a box is left (a busy
// car, a free one priced, a failed read), and the car picked from the tree.
#include "tests/fleet/CarListTestHelpers.h"
#include "DialogScript.h"
#include "TestClock.h"
#include "TypeText.h"

#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/tariff/RentTypeByLength.h"
#include "rental/contract/WizardReopen.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTest>
#include <QTreeWidget>

namespace {

using K = OrderKey;

// The other contract of the car, named by its period (it has no number).
const QString kBusy = QStringLiteral("대여불가! : 같은 기간에 이 차량을 잡은 계약이 있습니다 (2024-01-16 10:00 ~ 2024-01-17 10:00)");

class PeriodEntryTest : public CarListTest {
protected:
    void SetUp() override {
        CarListTest::SetUp();
        SetWizardReopener(&dlgUpdateOrderStep1::Reopen); // the program's wiring of the wizard
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, StpType1, StpType6, StpType2, RegDt) "
                               "VALUES ('오르베사렌트카', '0', '0', '2', now())"));
        ReadSetupData();
        shopSql(QStringLiteral("UPDATE CarCode SET RentAmtT6 = 100000, RentAmtD1 = 150000 WHERE CarSubID = ?"), {sonata});
        car = addCar(QStringLiteral("12가3456"), sonata);
        gBusy = false;
    }
    void TearDown() override {
        if (w)
            delete w.data();
        gBusy = false;
        CloseDB();
        CarListTest::TearDown();
    }
    dlgUpdateOrderStep2* open() {
        w = dlgUpdateOrderStep2::instance();
        w->pboolAdd = true;
        w->pStep = 0;
        w->show();
        w->activateWindow();
        QApplication::processEvents();
        return w;
    }
    QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(QLatin1String(name)); }
    OrderModel& m() { return *w->model(); }
    // Fills the six boxes as a load does: no rule runs.
    void period(const QString& from, const QString& to) {
        QScopedValueRollback<bool> busy(gBusy, true);
        const QString f[6] = {from.left(10), from.mid(11, 2), from.mid(14, 2), to.left(10), to.mid(11, 2), to.mid(14, 2)};
        const K keys[6] = {K::startDate, K::startHour, K::startMin, K::endDate, K::endHour, K::endMin};
        for (int i = 0; i < 6; ++i)
            m().setText(keys[i], f[i]);
    }
    void withCar(int rentType = RentGeneral, int order = 0) {
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setTag(K::model, QString::number(car));
        m().setTag(K::carNo, QString::number(sonata));
        m().setText(K::carNo, QStringLiteral("12가3456"));
        m().setTag(K::orderKey, order ? QString::number(order) : QString());
        m().setText(K::rentType, QString::number(rentType));
    }
    int car = 0;
    QPointer<dlgUpdateOrderStep2> w;
};

TEST_F(PeriodEntryTest, TheBoxesFilterMaskAndMoveOn) {
    FixedClock clock(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    open();
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::startHour, QStringLiteral("09"));
    }
    // Eight digits typed: the date formed and the hour next with its text selected.
    box("txtSDt_0")->setFocus();
    TypeText(box("txtSDt_0"), QStringLiteral("20240115"));
    EXPECT_EQ(box("txtSDt_0")->text(), QStringLiteral("2024-01-15"));
    EXPECT_EQ(m().text(K::startDate), QStringLiteral("2024-01-15"));
    EXPECT_TRUE(box("txtSDt_1")->hasFocus());
    EXPECT_EQ(box("txtSDt_1")->selectedText(), QStringLiteral("09"));

    // Separators typed vanish past seven characters; the eighth digit forms the date.
    box("txtEDt_0")->setFocus();
    box("txtEDt_0")->clear();
    TypeText(box("txtEDt_0"), QStringLiteral("2024-01-"));
    EXPECT_EQ(box("txtEDt_0")->text(), QStringLiteral("202401"));
    TypeText(box("txtEDt_0"), QStringLiteral("16"));
    EXPECT_EQ(box("txtEDt_0")->text(), QStringLiteral("2024-01-16"));
    EXPECT_TRUE(box("txtEDt_1")->hasFocus());

    // Pastes: a slashed date is formed, an impossible one refused and emptied.
    const struct {
        const char* pasted;
        const char* shown;
        bool refused;
    } pastes[] = {{"2024/01/15", "2024-01-15", false}, {"2024-02-30", "", true}, {"2024.01.15", "2024-01-15", false}};
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.pasted);
        msgs.clear();
        box("txtSDt_0")->setFocus();
        box("txtSDt_0")->clear();
        box("txtSDt_0")->insert(QString::fromUtf8(p.pasted));
        EXPECT_EQ(box("txtSDt_0")->text(), QString::fromUtf8(p.shown));
        EXPECT_EQ(m().text(K::startDate), QString::fromUtf8(p.shown));
        ASSERT_EQ(msgs.count(), p.refused ? 1 : 0);
        if (p.refused) {
            EXPECT_EQ(msgs.last().text, QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"));
            EXPECT_EQ(msgs.last().title, QStringLiteral("잘못된 일시"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
            EXPECT_TRUE(box("txtSDt_0")->hasFocus());
        }
    }

    // Letters and blanks never reach a box; a one-digit hour stays; two digits move on.
    box("txtSDt_1")->setFocus();
    box("txtSDt_1")->clear();
    QTest::keyClicks(box("txtSDt_1"), QStringLiteral("a x"));
    EXPECT_EQ(box("txtSDt_1")->text(), QString());
    QTest::keyClicks(box("txtSDt_1"), QStringLiteral("1"));
    EXPECT_TRUE(box("txtSDt_1")->hasFocus());
    QTest::keyClicks(box("txtSDt_1"), QStringLiteral("0"));
    EXPECT_EQ(m().text(K::startHour), QStringLiteral("10"));
    EXPECT_TRUE(box("txtSDt_2")->hasFocus());
    QTest::keyClicks(box("txtSDt_2"), QStringLiteral("123"));
    EXPECT_EQ(m().text(K::startMin), QStringLiteral("12"));
    EXPECT_TRUE(box("txtEDt_0")->hasFocus());

    // Enter walks the boxes; from the end minute to the rate box without selecting it.
    QTest::keyClick(box("txtEDt_0"), Qt::Key_Return);
    EXPECT_TRUE(box("txtEDt_1")->hasFocus());
    w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_2"))->setText(QStringLiteral("10"));
    box("txtEDt_2")->setFocus();
    QTest::keyClick(box("txtEDt_2"), Qt::Key_Return);
    auto* rate = w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_2"));
    EXPECT_TRUE(rate->hasFocus());
    EXPECT_FALSE(rate->hasSelectedText());
}

TEST_F(PeriodEntryTest, LeavingABoxShowsTheLengthAndReChecksTheCar) {
    FixedClock clock(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    const int other = addCar(QStringLiteral("34나5678"), sonata);
    Q_UNUSED(other);
    addOrder(car, QStringLiteral("0"), QStringLiteral("2024-01-16 10:00"), QStringLiteral("2024-01-17 10:00"));
    open();

    // No car: only the caption.
    period(QStringLiteral("2024-01-15 09:00"), QStringLiteral("2024-01-16 11:30"));
    w->PeriodLostFocus();
    EXPECT_EQ(m().text(K::period), QStringLiteral("1일 2시 30분 "));
    EXPECT_EQ(msgs.count(), 0);

    // An insurance replacement is not checked here, even with its car busy.
    withCar(RentInsurance);
    {
        DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
        w->PeriodLostFocus();
        EXPECT_TRUE(script.opened().isEmpty());
    }
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(m().text(K::standardRent).isEmpty());

    // Another contract of the car overlaps: the message, then the choice of period and car.
    withCar(RentGeneral);
    {
        DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
        w->PeriodLostFocus();
        EXPECT_EQ(script.opened(), QStringList{"dlgUpdateOrderStep1"});
    }
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kBusy);
    EXPECT_EQ(msgs.last().title, QStringLiteral("대여불가!!!"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(m().text(K::endDate), QStringLiteral("2024-01-16"));
    EXPECT_EQ(m().text(K::endMin), QStringLiteral("30"));
    EXPECT_TRUE(m().text(K::standardRent).isEmpty());

    // Free for a shorter period: priced, no message.
    msgs.clear();
    period(QStringLiteral("2024-01-15 09:00"), QStringLiteral("2024-01-15 15:00"));
    w->PeriodLostFocus();
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(m().text(K::period), QStringLiteral("6시 "));
    EXPECT_EQ(m().text(K::standardRent), QStringLiteral("100,000"));

    // A re-check whose read fails shows only its error: no double booking claimed, no car choice.
    msgs.clear();
    period(QStringLiteral("2024-01-15 09:00"), QStringLiteral("2024-01-16 11:30"));
    shopSql(QStringLiteral("ALTER TABLE RentOrder RENAME TO RentOrder_away"));
    {
        DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
        w->PeriodLostFocus();
        EXPECT_TRUE(script.opened().isEmpty());
    }
    shopSql(QStringLiteral("ALTER TABLE RentOrder_away RENAME TO RentOrder"));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text, kBusy);
    EXPECT_EQ(m().text(K::endDate), QStringLiteral("2024-01-16"));
    EXPECT_EQ(m().text(K::endHour), QStringLiteral("11"));
    EXPECT_EQ(m().text(K::standardRent), QStringLiteral("100,000"));
}

TEST_F(PeriodEntryTest, TheFocusLeavingABoxRunsTheCheck) {
    FixedClock clock(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    addOrder(car, QStringLiteral("0"), QStringLiteral("2024-01-16 10:00"), QStringLiteral("2024-01-17 10:00"));
    open();
    period(QStringLiteral("2024-01-15 09:00"), QStringLiteral("2024-01-16 11:30"));
    withCar(RentGeneral);
    DialogScript script([](QDialog&) { return int(QDialog::Rejected); });
    box("txtEDt_1")->setFocus();
    w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_2"))->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(m().text(K::period), QStringLiteral("1일 2시 30분 "));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, kBusy);
}

TEST_F(PeriodEntryTest, ACarPickedFromTheTree) {
    FixedClock clock(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    const int other = addCar(QStringLiteral("34나5678"), sonata, QStringLiteral("1"), gimpo);
    shopSql(QStringLiteral("UPDATE Car SET Mile = 45000, RemainFuel = 60, ChangeType = 0, FuelType = 0, "
                           "InSuRemark = '만 26세 이상' WHERE CarID = ?"),
            {other});
    open();
    period(QStringLiteral("2024-01-15 09:00"), QStringLiteral("2024-01-15 15:00"));
    withCar(RentGeneral);
    auto pick = [&] {
        w->BtnChangeRentCar_Click();
        auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("TreeView_0"));
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->text(0).startsWith(QStringLiteral("34나5678")))
                node = tree->topLevelItem(i);
        }
        EXPECT_NE(node, nullptr);
        if (!node)
            return;
        EXPECT_EQ(node->text(0), QStringLiteral("34나5678 (휘발유/자동)"));
        tree->setCurrentItem(node);
        QTest::keyClick(tree, Qt::Key_Return);
    };

    // A rent already given stays: no re-check.
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::rent, QStringLiteral("77,000"));
    }
    pick();
    EXPECT_EQ(m().text(K::carNo), QStringLiteral("34나5678"));
    EXPECT_EQ(m().tag(K::model), QString::number(other));
    EXPECT_EQ(m().text(K::startMile), QStringLiteral("45,000"));
    EXPECT_EQ(m().text(K::startFuel), QStringLiteral("60"));
    EXPECT_EQ(m().text(K::fuelGear), QStringLiteral("자동 / 휘발유"));
    EXPECT_EQ(m().tag(K::branchPanel), QString::number(gimpo));
    EXPECT_EQ(m().text(K::specialTerms), QStringLiteral("만 26세 이상"));
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("PlTreeView_0"))->isVisible());
    EXPECT_EQ(m().text(K::rent), QStringLiteral("77,000"));
    EXPECT_TRUE(m().text(K::standardRent).isEmpty());

    // With the rent empty the period is priced for the picked car.
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::rent, QString());
        m().setTag(K::model, QString::number(car));
    }
    pick();
    EXPECT_EQ(m().tag(K::model), QString::number(other));
    EXPECT_EQ(m().text(K::standardRent), QStringLiteral("100,000"));
    EXPECT_EQ(m().text(K::rent), QStringLiteral("100,000"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(PeriodEntryTest, TheLicenceCalendar) {
    FixedClock clock(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    open();
    auto* panel = w->findChild<QWidget*>(QStringLiteral("PlMonthView"));
    auto* view = w->findChild<QCalendarWidget*>(QStringLiteral("MonthView"));
    auto years = [&] {
        QStringList out;
        for (int k = 0; k < 7; ++k)
            out << w->findChild<QPushButton*>(QStringLiteral("BtnYear_%1").arg(k))->text();
        return out;
    };
    auto boxAt = [&](int i) { return w->findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); };
    // The window opens on today and the seven years after it.
    EXPECT_EQ(years().first(), QStringLiteral("2025년"));

    // The driver's field holds a date: March 2027 and the years 2028 to 2034.
    m().setText(K::driverLicenceEnd, QStringLiteral("2027-03-31"));
    w->OptDriverType_Click(1);
    w->BtnItemSelect_Click(1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(view->yearShown(), 2027);
    EXPECT_EQ(view->monthShown(), 3);
    EXPECT_EQ(years(), (QStringList{"2028년", "2029년", "2030년", "2031년", "2032년", "2033년", "2034년"}));
    // A year button keeps month and day.
    w->BtnYear_Click(2);
    EXPECT_EQ(view->selectedDate(), QDate(2030, 3, 31));
    // A second press only closes it.
    w->BtnItemSelect_Click(1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(m().text(K::driverLicenceEnd), QStringLiteral("2027-03-31"));

    // A day picked for the second driver goes into box 54, the focus to box 55.
    w->OptDriverType_Click(2);
    w->BtnItemSelect_Click(2);
    view->setSelectedDate(QDate(2024, 5, 5));
    w->MonthView_DateClick(false);
    EXPECT_EQ(boxAt(54)->text(), QStringLiteral("2024-05-05"));
    EXPECT_EQ(m().text(K::secondLicenceEnd), QStringLiteral("2024-05-05"));
    EXPECT_TRUE(boxAt(55)->hasFocus());
    EXPECT_FALSE(panel->isVisible());

    // "오늘로" writes today and keeps the focus on the field.
    w->BtnItemSelect_Click(2);
    auto* today = w->findChild<QPushButton*>(QStringLiteral("btnMonthView_0"));
    EXPECT_EQ(today->text(), QStringLiteral("오늘로"));
    today->click();
    EXPECT_EQ(m().text(K::secondLicenceEnd), QStringLiteral("2024-01-10"));
    EXPECT_TRUE(boxAt(54)->hasFocus());
    EXPECT_FALSE(panel->isVisible());

    // A field that is no date opens on today; the clear button empties only its own field.
    {
        QScopedValueRollback<bool> busy(gBusy, true);
        m().setText(K::renterLicenceEnd, QStringLiteral("2024-13"));
    }
    w->OptDriverType_Click(0);
    w->BtnItemSelect_Click(0);
    EXPECT_EQ(view->selectedDate(), QDate(2024, 1, 10));
    w->BtnItemCancel_Click(1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(m().text(K::driverLicenceEnd).isEmpty());
    EXPECT_EQ(m().text(K::secondLicenceEnd), QStringLiteral("2024-01-10"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(PeriodEntryTest, WhileBusyTheLicenceCalendarTakesEnterButNoClickOrYear) {
    FixedClock clock(QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
    open();
    auto* panel = w->findChild<QWidget*>(QStringLiteral("PlMonthView"));
    auto* view = w->findChild<QCalendarWidget*>(QStringLiteral("MonthView"));
    w->OptDriverType_Click(1);
    w->BtnItemSelect_Click(1);
    ASSERT_TRUE(panel->isVisible());
    view->setSelectedDate(QDate(2025, 6, 1));
    const QString before = m().text(K::driverLicenceEnd);

    QScopedValueRollback<bool> busy(gBusy, true);
    w->findChild<QPushButton*>(QStringLiteral("BtnYear_0"))->click();
    EXPECT_EQ(view->selectedDate(), QDate(2025, 6, 1));
    emit view->clicked(QDate(2025, 6, 1));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(m().text(K::driverLicenceEnd), before);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(m().text(K::driverLicenceEnd), QStringLiteral("2025-06-01"));
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
