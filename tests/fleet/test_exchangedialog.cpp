// The consumable exchange dialog against the real server: the next exchange kept from the cycle and
// the km, the consumables offered new and on an edit, the superseding of older rows, the numbers
// checked before anything is written, NULLs and today for empty boxes, a row deleted elsewhere and
// two desks saving the same car and consumable at once.
#include "DialogScript.h"
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"
#include "tests/widgets/BasicCodeTestHelpers.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/upkeep/ExchangeStore.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM2.h"
#include "widgets/dialogs/dlgBasicCode.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {

// Exercises the two text rules without a dialog or database. An empty or blank cycle clears the
// next exchange, while an empty or non-numeric km keeps the current text. Zero counts as a number,
// so a cycle of 5,000 with km 0 gives 5,000.
TEST(ExchangeRules, TheNextExchangeFollowsTheCycleAndTheKm) {
    const struct {
        const char *cycle, *km, *current, *next;
    } cases[] = {
        {"5,000", "12,345", "", "17,345"},      // both filled: km plus cycle
        {"", "12,345", "17,345", ""},           // no cycle: empty
        {"  ", "12,345", "17,345", ""},
        {"5,000", "", "17,345", "17,345"},      // no km: kept
        {"5,000", "", "", ""},
        {"5,000", "-", "9", "9"},               // no number: kept
        {"1-2", "100", "9", "9"},
        {"5,000", "0", "", "5,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cycle) + " / " + c.km);
        EXPECT_EQ(NextExchangeText(QString::fromUtf8(c.cycle), QString::fromUtf8(c.km), QString::fromUtf8(c.current)),
                  QString::fromUtf8(c.next));
    }
    // A list entry carries its name, a run of blanks and its cycle in one string, and the cycle is
    // what follows the blanks. An entry without blanks comes back whole, as the next check shows.
    EXPECT_EQ(CycleOfEntry(QStringLiteral("엔진오일") + QString(50, QLatin1Char(' ')) + QStringLiteral("5,000")),
              QStringLiteral("5,000"));
    EXPECT_EQ(CycleOfEntry(QStringLiteral("타이어")), QStringLiteral("타이어"));
}

// Sets up two cars and three consumables, one of them out of use, for tests that save through the
// dialog and read CarRepair2 back. The order of CarRpID is the order of insertion, which several
// checks rely on.
class ExchangeDialogTest : public DbTest {
protected:
    // Fixes "today" at 18 December 2026 in Seoul time, so the date shown in the dialog and the one
    // stored for an exchange can be compared literally.
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int car = 0, otherCar = 0;
    int oil = 0, filter = 0, retired = 0;
    int refreshed = 0;

    // Car is emptied last, after the CarRepair2 rows that carry its CarID. The session globals are
    // reset as well, because they outlive a test and a value left over would change who is saving.
    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CarRepair2", "RentOrder", "Car"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '20'"));
        oil = code(QStringLiteral("엔진오일"), QStringLiteral("5,000"), true);
        filter = code(QStringLiteral("에어컨필터"), QStringLiteral("10,000"), true);
        retired = code(QStringLiteral("미션오일"), QStringLiteral("50,000"), false);
        car = addCar(QStringLiteral("12가3456"));
        otherCar = addCar(QStringLiteral("34나5678"));
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    int code(const QString& name, const QString& cycle, bool inUse) {
        return shopScalar(QStringLiteral("INSERT INTO BasicCode (BasicType, Value1, Value2, IsUse) VALUES ('20', ?, ?, ?) "
                                         "RETURNING BasicCd"),
                          {name, cycle, inUse ? QStringLiteral("1") : QStringLiteral("0")})
            .toInt();
    }
    int addCar(const QString& no) {
        return shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, RegDt) VALUES (?, '1', now()) RETURNING CarID"),
                          {no})
            .toInt();
    }
    // Writes a row past the dialog, so nothing is superseded and any mix of states can be
    // prepared. Status '0' is the current row of a car and consumable, '1' a superseded one. The
    // readings are fixed at 10,000 and 15,000 with a cycle of 5,000.
    int addRow(int c, int kind, const QString& status, const QVariant& amount = 0) {
        return shopScalar(QStringLiteral("INSERT INTO CarRepair2 (CarID, RpStatus, RpCycleDt, RpTypeCd, RpCycle, RpSCnt, "
                                         "RpECnt, RpAmt, RegDt) VALUES (?, ?, '2026-06-01', ?, 5000, 10000, 15000, ?, "
                                         "now()) RETURNING CarRpID"),
                          {c, status, kind, amount})
            .toInt();
    }
    // Builds the dialog in its registering mode. The car and the refresh callback are set before
    // Form_Activate, which fills the consumables and the date, and the callback counts how often a
    // save asks the caller to reload.
    std::unique_ptr<dlgUpdateCarMM2> newDialog() {
        auto d = std::make_unique<dlgUpdateCarMM2>(true);
        d->setCar(car);
        d->setRefresh([this] { ++refreshed; });
        d->Form_Activate();
        return d;
    }
    // Builds the dialog in its editing mode with the consumable locked, as the exchange list opens
    // it. Sp_GetCarRepair takes the place of Form_Activate here and loads the stored row. A failed
    // load is reported but the dialog is still returned.
    std::unique_ptr<dlgUpdateCarMM2> editDialog(int key) {
        auto d = std::make_unique<dlgUpdateCarMM2>(false);
        d->setCaptions(QStringLiteral("소모품교환 수정"));
        d->setCar(car);
        d->pFrm = QStringLiteral("Somo");
        d->lockKind();
        d->setRefresh([this] { ++refreshed; });
        EXPECT_TRUE(d->Sp_GetCarRepair(key));
        return d;
    }
    // Joins the states of all rows in insertion order into one string, so "110" means two
    // superseded rows followed by a current one. One comparison then covers both the number of
    // rows and the state of each.
    QString statuses() {
        return shopScalar(QStringLiteral("SELECT string_agg(RpStatus, '' ORDER BY CarRpID) FROM CarRepair2")).toString();
    }
    // Reads one column of the row inserted last. The column name is pasted into the statement, as
    // a placeholder cannot stand for a name, so it has to be a literal from the test.
    QVariant newest(const char* column) {
        return shopScalar(QStringLiteral("SELECT %1 FROM CarRepair2 ORDER BY CarRpID DESC LIMIT 1").arg(QLatin1String(column)));
    }
    int count() { return shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair2")).toInt(); }
};

TEST_F(ExchangeDialogTest, ANewExchangeOffersTheConsumablesInUseAndSumsTheNextExchange) {
    auto d = newDialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("소모품교환 등록"));
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtChangeDt"))->text(), QStringLiteral("2026년 12월 18일 금요일"));
    // In use, by name; the first fills the cycle as a pick does.
    ASSERT_EQ(d->kindBox()->count(), 2);
    // The filter was inserted after the oil yet comes first, which shows the sorting by name. Its
    // cycle of 10,000 is already in the box without any pick having been made.
    EXPECT_EQ(d->kindBox()->itemData(0).toInt(), filter);
    EXPECT_EQ(d->box(0)->text(), QStringLiteral("10,000"));
    d->kindBox()->setCurrentIndex(1);
    EXPECT_EQ(d->box(0)->text(), QStringLiteral("5,000"));
    d->box(1)->setText(QStringLiteral("12345"));
    EXPECT_EQ(d->box(1)->text(), QStringLiteral("12,345"));
    EXPECT_EQ(d->box(2)->text(), QStringLiteral("17,345"));
    // Emptying the km keeps the next exchange; emptying the cycle empties it.
    d->box(1)->clear();
    EXPECT_EQ(d->box(2)->text(), QStringLiteral("17,345"));
    d->box(1)->setText(QStringLiteral("12,345"));
    d->box(0)->clear();
    EXPECT_EQ(d->box(2)->text(), QString());
    // Putting the cycle back computes the next exchange again from the km still in its box: 12,345
    // plus 5,000 is 17,345, the value expected in the stored row below. The thousands separators
    // exist only in the boxes, and the memo loses its outer blanks on saving.
    d->box(0)->setText(QStringLiteral("5000"));
    d->box(3)->setText(QStringLiteral("65000"));
    d->box(4)->setText(QStringLiteral("  합성유 교환  "));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 소모품 교환내역을 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("소모품 교환 등록완료"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT CarID || ' ' || RpStatus || ' ' || RpCycleDt || ' ' || RpTypeCd || ' ' || "
                                        "RpCycle || ' ' || RpSCnt || ' ' || RpECnt || ' ' || RpAmt || ' ' || Remark "
                                        "FROM CarRepair2")),
              QStringLiteral("%1 0 2026-12-18 %2 5000 12345 17345 65000 합성유 교환").arg(car).arg(oil));
}

TEST_F(ExchangeDialogTest, ANewExchangeSupersedesTheCarsRowsOfItsConsumableOnly) {
    addRow(car, oil, QStringLiteral("1"));
    addRow(car, oil, QStringLiteral("1"));
    addRow(car, oil, QStringLiteral("0"));
    addRow(car, filter, QStringLiteral("0"));
    addRow(otherCar, oil, QStringLiteral("0"));
    auto d = newDialog();
    d->kindBox()->setCurrentIndex(d->kindBox()->findData(oil));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    // The first three digits are the car's oil rows, the third changed from 0 to 1 by this save.
    // The filter row and the other car's oil row keep their 0, and the last 0 is the new exchange.
    EXPECT_EQ(statuses(), QStringLiteral("111000"));

    // An edit that changes the consumable changes no row's state.
    const int key = shopScalar(QStringLiteral("SELECT min(CarRpID) FROM CarRepair2")).toInt();
    auto e = std::make_unique<dlgUpdateCarMM2>(false);
    e->setCar(car);
    ASSERT_TRUE(e->Sp_GetCarRepair(key));
    // Every consumable on an edit, the retired one too.
    EXPECT_EQ(e->kindBox()->count(), 3);
    EXPECT_EQ(e->kindBox()->currentData().toInt(), oil);
    // Moves a superseded oil row to the filter, for which the car already has a current row. The
    // states must stay as they were, since superseding belongs to registering only.
    e->kindBox()->setCurrentIndex(e->kindBox()->findData(filter));
    msgs.clear();
    e->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 소모품 교환내역을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("소모품 교환 수정완료"));
    EXPECT_EQ(statuses(), QStringLiteral("111000"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT RpTypeCd FROM CarRepair2 WHERE CarRpID = ?"), {key}).toInt(), filter);
}

TEST_F(ExchangeDialogTest, AnEditShowsTheStoredValuesAndKeepsARemovedConsumable) {
    const int zero = addRow(car, oil, QStringLiteral("0"), 0);
    auto d = editDialog(zero);
    EXPECT_FALSE(d->kindBox()->isEnabled());
    EXPECT_EQ(d->box(0)->text(), QStringLiteral("5,000"));
    EXPECT_EQ(d->box(1)->text(), QStringLiteral("10,000"));
    EXPECT_EQ(d->box(2)->text(), QStringLiteral("15,000")); // as stored, not recomputed
    EXPECT_EQ(d->box(3)->text(), QString());                // a cost of 0 shows empty
    // Saving without touching anything writes NULL where 0 was stored, because the cost box shows
    // a zero as empty and an empty box is stored as NULL.
    d->BtnFunc_Click(0);
    EXPECT_TRUE(newest("RpAmt").isNull());
    EXPECT_EQ(refreshed, 1);

    // A consumable removed from the list stays the row's own.
    const int gone = addRow(car, oil, QStringLiteral("0"));
    // Points the row at a code that no BasicCode row has. The list cannot offer it, so the save
    // must keep the loaded code instead of taking whatever the box happens to show.
    shopSql(QStringLiteral("UPDATE CarRepair2 SET RpTypeCd = 999999 WHERE CarRpID = ?"), {gone});
    auto e = editDialog(gone);
    e->BtnFunc_Click(0);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT RpTypeCd FROM CarRepair2 WHERE CarRpID = ?"), {gone}).toInt(), 999999);
}

// One row is saved first with every box empty, and it then serves as the witness for the refusals
// that follow.
TEST_F(ExchangeDialogTest, EmptyBoxesStoreNullsAndTodayAndBadNumbersWriteNothing) {
    auto d = newDialog();
    for (int i = 0; i < 5; ++i)
        d->box(i)->clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT RpCycle IS NULL AND RpSCnt IS NULL AND RpECnt IS NULL AND RpAmt IS NULL "
                                          "AND Remark IS NULL AND RpCycleDt = '2026-12-18' FROM CarRepair2"))
                    .toBool());

    // A box that is no number is refused by its label before the superseding.
    struct Case {
        int box;
        const char* typed;
        const char* label;
    };
    for (const Case& c : {Case{0, "-", "교환주기"}, Case{0, "1-2", "교환주기"}, Case{1, "1/2", "최종교환"},
                          Case{2, ".", "다음교환"}, Case{3, "-", "교환비용"}}) {
        msgs.clear();
        auto t = newDialog();
        // Chooses the consumable of the row already stored. Had the superseding run before the
        // number check, that row would turn to "1", so the single "0" expected below proves both
        // that nothing was inserted and that nothing was updated.
        t->kindBox()->setCurrentIndex(t->kindBox()->findData(filter));
        t->box(c.box)->setText(QString::fromUtf8(c.typed));
        t->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.typed;
        EXPECT_EQ(msgs.last().title, QString::fromUtf8(c.label));
        EXPECT_TRUE(msgs.last().text.startsWith(QString::fromUtf8(c.label)));
        EXPECT_EQ(statuses(), QStringLiteral("0")) << c.typed;
    }

    // No consumable to choose: refused, nothing written.
    shopSql(QStringLiteral("UPDATE BasicCode SET IsUse = '0' WHERE BasicType = '20'"));
    msgs.clear();
    auto empty = newDialog();
    EXPECT_EQ(empty->kindBox()->count(), 0);
    empty->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("교환항목은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("교환항목"));
    EXPECT_EQ(count(), 1);

    // Typed: 16 digits stop at the box's 15 bytes; 51 syllables of a memo at 100 bytes.
    auto typed = std::make_unique<dlgUpdateCarMM2>(true);
    // Shown because this part sends typed keys, and the limits on typing are what is being
    // checked. The letter in "12a34" is dropped and the remaining 1234 is grouped.
    typed->show();
    TypeText(typed->box(0), QStringLiteral("12a34"));
    EXPECT_EQ(typed->box(0)->text(), QStringLiteral("1,234"));
    typed->box(0)->clear();
    TypeText(typed->box(0), QStringLiteral("1234567890123456"));
    // An upper bound is used because the separators take up room too: twelve digits with three
    // commas already fill the 15 bytes.
    EXPECT_LE(typed->box(0)->text().toUtf8().size(), 15);
    TypeText(typed->box(4), QString(51, QChar(0xAC00)));
    // Fifty syllables in 100 bytes means that a Hangul syllable counts as two, not as the three
    // bytes it takes in UTF-8.
    EXPECT_EQ(typed->box(4)->text(), QString(50, QChar(0xAC00)));
    typed->reject();
}

TEST_F(ExchangeDialogTest, TheCodeListRefillsTheConsumablesInUseAndTheKmBoxTakesTheFocus) {
    auto d = newDialog();
    d->show();
    d->activateWindow();
    // Keyboard focus is given only inside the active window, so the focus check at the end would
    // fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->box(0)->setText(QStringLiteral("7,777"));
    QString group, caller;
    // Runs while BtnRent_Click is still waiting for the code list, so the locals captured by
    // reference are alive. A dialog of another type is rejected at once, which keeps the test from
    // hanging and lets the checks after the call fail.
    DialogScript script([&](QDialog& dialog) {
        auto* codes = qobject_cast<dlgBasicCode*>(&dialog);
        if (!codes)
            return int(QDialog::Rejected);
        group = codes->basicType();
        caller = codes->nFrmNm;
        // A consumable taken into use there, then confirmed (the first row).
        shopSql(QStringLiteral("UPDATE BasicCode SET IsUse = '1' WHERE BasicCd = ?"), {retired});
        codes->show();
        // The grid is read again after the direct update, so that the confirmed list already
        // contains the consumable put into use. F12 confirms the active row and the script passes
        // on the dialog's own result.
        codes->Refresh();
        CodeGrid(*codes)->setActiveCell(dlgBasicCode::ColName, 1);
        Key(CodeGrid(*codes), Qt::Key_F12);
        return codes->result();
    });
    d->BtnRent_Click();
    EXPECT_EQ(group, QStringLiteral("20"));
    EXPECT_EQ(caller, QStringLiteral("dlgUpdateCarMM2"));
    // Refilled with those in use, the first selected; the cycle box keeps its value.
    EXPECT_EQ(d->kindBox()->count(), 3);
    EXPECT_EQ(d->kindBox()->currentIndex(), 0);
    // Picking a consumable normally overwrites the cycle. The value 7,777, which no consumable
    // has, shows that the refill does not count as a pick.
    EXPECT_EQ(d->box(0)->text(), QStringLiteral("7,777"));
    EXPECT_EQ(QApplication::focusWidget(), d->box(1));
    d->reject();
}

TEST_F(ExchangeDialogTest, AFailedLoadDoesNotOpenAndADeletedRowIsAFailure) {
    auto none = std::make_unique<dlgUpdateCarMM2>(false);
    // No row has this key, so the load returns false and reports it once. The caller is expected
    // to look at the result before showing the dialog.
    EXPECT_FALSE(none->Sp_GetCarRepair(987654));
    ASSERT_EQ(msgs.count(), 1);

    const int key = addRow(car, oil, QStringLiteral("0"));
    auto d = editDialog(key);
    d->box(4)->setText(QStringLiteral("필터 포함"));
    // Removes the row behind the open dialog, so the update matches nothing. That must count as a
    // failure, leave the typed memo in its box and insert no replacement row.
    shopSql(QStringLiteral("DELETE FROM CarRepair2 WHERE CarRpID = ?"), {key});
    msgs.clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_NE(msgs.last().text, QStringLiteral("정상적으로 소모품 교환내역을 수정 하였습니다."));
    EXPECT_EQ(d->box(4)->text(), QStringLiteral("필터 포함"));
    EXPECT_EQ(count(), 0);
    d->reject();
    EXPECT_TRUE(d->pFrm.isEmpty()); // a key holds for one opening
}

// The second desk runs the store's own statements for the same car and consumable and holds its
// transaction until the dialog's save is waiting on it. The dialog must then also supersede the
// row the other desk has just added.
TEST_F(ExchangeDialogTest, TwoDesksSavingTheSameCarAndConsumableLeaveOneCurrentRow) {
    addRow(car, oil, QStringLiteral("0"));
    ExchangeRow other;
    other.carId = car;
    other.kind = oil;
    other.date = QStringLiteral("2026-12-17");
    std::vector<SecondDesk::Statement> statements;
    for (const auto& s : ExchangeAddStatements(other, 0))
        statements.push_back(s);
    auto d = newDialog();
    d->kindBox()->setCurrentIndex(d->kindBox()->findData(oil));
    {
        // The block bounds the second desk's life. BtnFunc_Click returns only once the other
        // transaction is over, and sawWaiter confirms that the two really met; without it the test
        // would pass on two saves made one after the other.
        SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
        d->BtnFunc_Click(0);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    // In order these are the original row, the other desk's and the dialog's. "100" would mean
    // that the dialog had missed the row committed while it waited.
    EXPECT_EQ(statuses(), QStringLiteral("110"));
}

} // namespace
