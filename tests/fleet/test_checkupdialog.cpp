// The periodic inspection dialog against the real server: its defaults, the kind and due-date
// rules, the load of a stored row, the save's checks, the superseding of older rows, the costs,
// a row deleted elsewhere and two desks saving the same car and kind at once.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/cars/CarCheckups.h"
#include "fleet/upkeep/CheckupStore.h"
#include "fleet/upkeep/ui/dlgUpdateCarMM1.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>
#include <memory>

namespace {

class InspectionDialogTest : public DbTest {
protected:
    FixedClock clock{QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone("Asia/Seoul"))};
    MessageCapture msgs;
    int car = 0;
    int refreshed = 0;

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"CarRepair1", "RentOrder", "Car"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        car = shopScalar(QStringLiteral("INSERT INTO Car (CarNo, CarStatus, RegDt) VALUES ('12가3456', '1', now()) "
                                        "RETURNING CarID"))
                  .toInt();
        gAdminCd = 0;
        gAgentCd = 0;
        gBusy = false;
    }
    static QLineEdit* box(QWidget& d, int i) { return d.findChild<QLineEdit*>(QStringLiteral("txtUpdate_%1").arg(i)); }
    std::unique_ptr<dlgUpdateCarMM1> newDialog() {
        auto d = std::make_unique<dlgUpdateCarMM1>(true);
        d->setCar(car);
        d->setRefresh([this] { ++refreshed; });
        return d;
    }
    std::unique_ptr<dlgUpdateCarMM1> editDialog(int key, bool locked = true) {
        auto d = std::make_unique<dlgUpdateCarMM1>(false);
        d->setCaptions(QStringLiteral("정기점검 수정"));
        d->setCar(car);
        d->pFrm = QStringLiteral("Change1");
        if (locked)
            d->lockKindAndCycle();
        d->setRefresh([this] { ++refreshed; });
        EXPECT_TRUE(d->Sp_GetCarRepair(key));
        return d;
    }
    int addRow(int kind, int cycle, const QString& from, const QString& due, const QVariant& amount = {},
               int seq = -1) {
        return shopScalar(QStringLiteral("INSERT INTO CarRepair1 (CarID, RpStatus, RpSeq, RpType, RpCycle, RpSDt, "
                                         "RpEDt, RpAmt, RegDt) VALUES (?, '0', ?, ?, ?, ?, ?, ?, now()) "
                                         "RETURNING CarRpID"),
                          {car, seq < 0 ? kind : seq, kind, cycle, from, due,
                           amount.isValid() ? amount : QVariant(QMetaType(QMetaType::LongLong))})
            .toInt();
    }
    // The ten automatic rows of a new car.
    void addAutomatic() {
        for (const InspectionPeriod& p : AutomaticInspections(QDate(2020, 3, 2), QStringLiteral("5")))
            addRow(1, p.cycle, p.start.toString(Qt::ISODate), p.end.toString(Qt::ISODate), 0, 0);
    }
    int count(const QString& where) {
        return shopScalar(QStringLiteral("SELECT count(*) FROM CarRepair1 WHERE ") + where).toInt();
    }
    QVariant stored(const char* column, int key) {
        return shopScalar(QStringLiteral("SELECT %1 FROM CarRepair1 WHERE CarRpID = ?").arg(QLatin1String(column)),
                          {key});
    }
    static void pick(dlgUpdateCarMM1& d, int slot, const QDate& day) {
        d.BtnDtSelect_Click(slot);
        d.takeDate(day);
    }
};

TEST_F(InspectionDialogTest, ANewDialogOpensOnTheAskedKindWithThatKindsCycleAndDueDate) {
    struct Case {
        int asked; // -2: nothing asked
        const char* kind;
        const char* cycle;
        const char* due;
    };
    const Case cases[] = {
        {-2, "정기검사", "1년 주기", "2027-12-17"},
        {0, "연장검사", "2년 주기", "2028-12-17"},
        {2, "정밀검사", "1년 주기", "2027-12-17"},
        {3, "정기점검", "2년 주기", "2028-12-17"},
        {6, "차량만료", "1년 주기", "2027-12-17"}, // keeps the cycle it had
        {-1, "정기검사", "1년 주기", "2027-12-17"}, // no kind on the caller's row
    };
    for (const Case& c : cases) {
        auto d = newDialog();
        if (c.asked != -2)
            d->openOnKind(c.asked);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("정기점검 등록"));
        EXPECT_EQ(d->kindBox()->currentText(), QString::fromUtf8(c.kind)) << c.asked;
        EXPECT_EQ(d->cycleBox()->currentText(), QString::fromUtf8(c.cycle)) << c.asked;
        EXPECT_EQ(GetTag(box(*d, 0)), QStringLiteral("2026-12-18"));
        EXPECT_EQ(box(*d, 0)->text(), QStringLiteral("2026년 12월 18일 금요일"));
        EXPECT_EQ(GetTag(box(*d, 1)), QString::fromUtf8(c.due)) << c.asked;
    }
    // An edit is headed as one, in its caption, title panel and banner alike.
    dlgUpdateCarMM1 edit(false);
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("정기점검 수정"));
    EXPECT_EQ(edit.titlePanel()->text(), QStringLiteral("■ 정기점검 수정"));
    EXPECT_EQ(edit.findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("정기점검 수정"));
}

TEST_F(InspectionDialogTest, TheKindSelectsItsCycleAndTheDueDateFollowsUnlessPickedByHand) {
    auto d = newDialog();
    pick(*d, 0, QDate(2024, 2, 29));
    d->kindBox()->setCurrentIndex(2); // 정밀검사
    EXPECT_EQ(d->cycleBox()->currentText(), QStringLiteral("1년 주기"));
    EXPECT_EQ(GetTag(box(*d, 1)), QStringLiteral("2025-02-27"));
    // 차량만료 changes neither the cycle nor the due date.
    d->kindBox()->setCurrentIndex(6);
    EXPECT_EQ(d->cycleBox()->currentText(), QStringLiteral("1년 주기"));
    EXPECT_EQ(GetTag(box(*d, 1)), QStringLiteral("2025-02-27"));
    // A due date picked by hand stays; a cycle change replaces it.
    pick(*d, 1, QDate(2025, 3, 15));
    EXPECT_EQ(GetTag(box(*d, 1)), QStringLiteral("2025-03-15"));
    d->cycleBox()->setCurrentIndex(10); // 1개월 주기
    EXPECT_EQ(GetTag(box(*d, 1)), QStringLiteral("2024-03-28"));
    pick(*d, 1, QDate(2025, 3, 15));
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 차량 점검내용을 등록 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량점검 등록완료"));
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT RpSDt || ' ' || RpEDt || ' ' || RpType || ' ' || RpCycle || ' ' || "
                                        "RpSeq || ' ' || RpStatus FROM CarRepair1")),
              QStringLiteral("2024-02-29 2025-03-15 6 6 6 0"));
    EXPECT_TRUE(shopScalar(QStringLiteral("SELECT Remark IS NULL AND RpAmt IS NULL FROM CarRepair1")).toBool());
}

TEST_F(InspectionDialogTest, ALoadedRowShowsItsStoredValuesAndRunsNoRule) {
    struct Case {
        int cycle;
        int position;
        const char* text;
    };
    for (const Case& c : {Case{7, 11, "3개월 주기"}, Case{12, 8, "8년 주기"}, Case{3, 3, "3년 주기"}}) {
        const int key = addRow(3, c.cycle, QStringLiteral("2025-01-10"), QStringLiteral("2025-02-01"), 0);
        auto d = editDialog(key);
        EXPECT_EQ(d->cycleBox()->currentIndex(), c.position);
        EXPECT_EQ(d->cycleBox()->currentText(), QString::fromUtf8(c.text));
        EXPECT_EQ(d->kindBox()->currentText(), QStringLiteral("정기점검"));
        EXPECT_EQ(GetTag(box(*d, 1)), QStringLiteral("2025-02-01")); // as stored, not by the rule
        EXPECT_EQ(box(*d, 3)->text(), QString()); // a cost of 0 shows empty
        EXPECT_EQ(d->windowTitle(), QStringLiteral("정기점검 수정"));
    }
    // A stored due date that spells no day shows as it stands.
    const int bad = addRow(1, 1, QStringLiteral("2025-01-10"), QStringLiteral("2025-02-30"));
    auto d = editDialog(bad);
    EXPECT_EQ(box(*d, 1)->text(), QStringLiteral("2025-02-30"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(InspectionDialogTest, AFailedLoadDoesNotOpenAndADeletedRowIsAFailure) {
    auto none = std::make_unique<dlgUpdateCarMM1>(false);
    EXPECT_FALSE(none->Sp_GetCarRepair(987654));
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);

    const int key = addRow(1, 1, QStringLiteral("2025-01-10"), QStringLiteral("2026-01-09"));
    auto d = editDialog(key);
    box(*d, 2)->setText(QStringLiteral("합격"));
    shopSql(QStringLiteral("DELETE FROM CarRepair1 WHERE CarRpID = ?"), {key});
    msgs.clear();
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_NE(msgs.last().text, QStringLiteral("정상적으로 차량 점검내용을 수정 하였습니다."));
    EXPECT_EQ(box(*d, 2)->text(), QStringLiteral("합격")); // the input stays
    EXPECT_EQ(refreshed, 1);                                // the list searches again
    EXPECT_EQ(count(QStringLiteral("true")), 0);
}

TEST_F(InspectionDialogTest, ANewRowSupersedesTheOlderRowsOfItsKindOnly) {
    // The automatic rows start on 2020-03-02, 2022-03-02, 2023-03-02 ... 2030-03-02; a 정기검사
    // entered by hand on 2025-05-01 stands among them.
    struct Case {
        const char* name;
        int kind;
        QDate day;             // the inspection day picked; invalid: today, 2026-12-18
        int automaticCurrent;  // of the ten
        const char* older;     // the state of the hand row of 2025-05-01
        const char* added;     // the state of the new row
    };
    const Case cases[] = {
        {"정기검사 today", 1, QDate(), 4, "1", "0"},  // six schedule rows before it, and the older one
        {"연장검사 today", 0, QDate(), 10, "0", "0"}, // another kind: nothing of 정기검사 changes
        {"정기검사 entered late", 1, QDate(2024, 6, 1), 5, "0", "1"}, // the newer one stays current
    };
    for (const Case& c : cases) {
        shopSql(QStringLiteral("DELETE FROM CarRepair1"));
        addAutomatic();
        const int older = addRow(1, 1, QStringLiteral("2025-05-01"), QStringLiteral("2026-04-30"));
        auto d = newDialog();
        d->openOnKind(c.kind);
        if (c.day.isValid())
            pick(*d, 0, c.day);
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.name;
        msgs.clear();
        EXPECT_EQ(count(QStringLiteral("RpSeq = 0 AND RpType = 1 AND RpStatus = '0'")), c.automaticCurrent)
            << c.name;
        EXPECT_EQ(stored("RpStatus", older).toString(), QString::fromUtf8(c.older)) << c.name;
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT RpStatus FROM CarRepair1 WHERE CarRpID = (SELECT max(CarRpID) "
                                            "FROM CarRepair1)")),
                  QString::fromUtf8(c.added))
            << c.name;
    }

    // An edit that moves a row to another kind settles both kinds: the rows it superseded are
    // current again, and it is the current one of its new kind.
    const int late = shopScalar(QStringLiteral("SELECT max(CarRpID) FROM CarRepair1")).toInt();
    const int older = shopScalar(QStringLiteral("SELECT CarRpID FROM CarRepair1 WHERE RpSDt = '2025-05-01'")).toInt();
    auto d = editDialog(older, false);
    d->kindBox()->setCurrentIndex(2);
    d->BtnFunc_Click(0);
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 차량 점검내용을 수정 하였습니다."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("차량점검 수정완료"));
    EXPECT_EQ(stored("RpSeq", older).toInt(), 2);
    EXPECT_EQ(stored("RpStatus", older).toString(), QStringLiteral("0"));
    EXPECT_EQ(stored("RpStatus", late).toString(), QStringLiteral("0"));
    // Only the four schedule rows before 2024-06-01 stay superseded.
    EXPECT_EQ(count(QStringLiteral("RpSeq = 0 AND RpType = 1 AND RpStatus = '0'")), 6);

    // Deleting the current row makes the one it superseded current again.
    const int latest = addRow(1, 1, QStringLiteral("2026-12-01"), QStringLiteral("2027-11-30"));
    ASSERT_TRUE(OpenDB());
    ASSERT_TRUE(ExecSQL(QStringLiteral("SELECT dbo.orv_settle_inspections(?, 1)"), {car}));
    EXPECT_EQ(stored("RpStatus", late).toString(), QStringLiteral("1"));
    EXPECT_EQ(DeleteInspection(latest), WriteResult::Done);
    CloseDB();
    EXPECT_EQ(stored("RpStatus", late).toString(), QStringLiteral("0"));
}

TEST_F(InspectionDialogTest, CostsAndResultsAreCheckedBeforeAnythingIsWritten) {
    addAutomatic();
    struct Case {
        const char* typed;
        bool saves;
        QVariant amount; // invalid: NULL
    };
    const Case cases[] = {
        {"", true, QVariant()}, {"0", true, QVariant(qint64(0))}, {"1,234,500", true, QVariant(qint64(1234500))},
        {"-", false, QVariant()}, {"1-2", false, QVariant()},      {"1/2", false, QVariant()},
    };
    for (const Case& c : cases) {
        shopSql(QStringLiteral("DELETE FROM CarRepair1 WHERE RpType <> 1"));
        shopSql(QStringLiteral("UPDATE CarRepair1 SET RpStatus = '0'"));
        msgs.clear();
        auto d = newDialog();
        d->openOnKind(0); // 연장검사 leaves the automatic 정기검사 rows as they are
        box(*d, 3)->setText(QString::fromUtf8(c.typed));
        d->BtnFunc_Click(0);
        ASSERT_EQ(msgs.count(), 1) << c.typed;
        if (!c.saves) {
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical) << c.typed;
            EXPECT_TRUE(msgs.last().text.endsWith(QStringLiteral("☞ 에러번호 : 13"))) << msgs.last().text.toStdString();
            EXPECT_EQ(count(QStringLiteral("RpStatus = '1'")), 0) << c.typed; // nothing superseded
            EXPECT_EQ(count(QStringLiteral("true")), 10) << c.typed;
            continue;
        }
        const QVariant amount = shopScalar(QStringLiteral("SELECT RpAmt FROM CarRepair1 WHERE RpType = 0"));
        EXPECT_EQ(amount.isNull(), !c.amount.isValid()) << c.typed;
        if (c.amount.isValid()) {
            EXPECT_EQ(amount.toLongLong(), c.amount.toLongLong()) << c.typed;
        }
        EXPECT_EQ(count(QStringLiteral("RpStatus = '1'")), 0) << c.typed;
    }
    // A cost of 0 loads back empty, so saving the edit unchanged stores NULL.
    const int zero = shopScalar(QStringLiteral("SELECT min(CarRpID) FROM CarRepair1")).toInt(); // cost 0
    auto d = editDialog(zero);
    EXPECT_EQ(box(*d, 3)->text(), QString());
    d->BtnFunc_Click(0);
    EXPECT_TRUE(stored("RpAmt", zero).isNull());

    // Typed: letters never enter the cost; 16 digits stop at the box's 15 bytes; 51 syllables of a
    // result stop at 100 bytes.
    auto t = newDialog();
    t->show();
    TypeText(box(*t, 3), QStringLiteral("12a34"));
    EXPECT_EQ(box(*t, 3)->text(), QStringLiteral("1,234"));
    box(*t, 3)->clear();
    TypeText(box(*t, 3), QStringLiteral("1234567890123456"));
    EXPECT_LE(box(*t, 3)->text().toUtf8().size(), 15);
    TypeText(box(*t, 2), QString(51, QChar(0xAC00)));
    EXPECT_EQ(box(*t, 2)->text(), QString(50, QChar(0xAC00)));
}

TEST_F(InspectionDialogTest, AnEmptyDateIsRequiredAndAPickInAListEditFocusesTheResult) {
    auto d = newDialog();
    box(*d, 0)->clear();
    SetTag(box(*d, 0), QString());
    d->BtnFunc_Click(0);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("검사일시은(는) 필수항목입니다. 반드시 입력하여 주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("검사일시"));
    EXPECT_EQ(count(QStringLiteral("true")), 0);

    const int key = addRow(1, 1, QStringLiteral("2025-01-10"), QStringLiteral("2026-01-09"));
    auto e = editDialog(key);
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.get()));
    EXPECT_FALSE(e->findChild<QFrame*>(QStringLiteral("PLtxtBack1"))->isEnabled());
    EXPECT_FALSE(e->findChild<QFrame*>(QStringLiteral("PLtxtBack2"))->isEnabled());
    pick(*e, 0, QDate(2025, 1, 20));
    EXPECT_EQ(QApplication::focusWidget(), box(*e, 2));
    EXPECT_EQ(GetTag(box(*e, 1)), QStringLiteral("2026-01-19")); // the date changed: the rule ran
    e->reject();
    EXPECT_TRUE(e->pFrm.isEmpty()); // a key holds for one opening
}

TEST_F(InspectionDialogTest, TwoDesksSavingTheSameCarAndKindLeaveOneCurrentRow) {
    addAutomatic();
    InspectionRow other;
    other.carId = car;
    other.kind = 0;
    other.cycle = 2;
    other.startDt = QStringLiteral("2026-12-17");
    other.dueDt = QStringLiteral("2028-12-16");
    std::vector<SecondDesk::Statement> statements;
    for (const auto& s : InspectionAddStatements(other, 0))
        statements.push_back(s);
    auto d = newDialog();
    d->openOnKind(0);
    {
        // The other desk holds its new row uncommitted; this save waits on the car's row, then
        // supersedes that row too.
        SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
        d->BtnFunc_Click(0);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("RpType = 0 AND RpStatus = '0'")), 1);
    EXPECT_EQ(count(QStringLiteral("RpType = 0")), 2);
    EXPECT_EQ(count(QStringLiteral("RpType = 1 AND RpStatus = '0'")), 10); // another kind's rows stay
}

TEST_F(InspectionDialogTest, AnEditTakesTheCarBeforeItsRowAsANewInspectionDoes) {
    addAutomatic();
    const int key = addRow(1, 1, QStringLiteral("2025-05-01"), QStringLiteral("2026-04-30"));
    InspectionRow other;
    other.carId = car;
    other.kind = 0;
    other.cycle = 2;
    other.startDt = QStringLiteral("2026-12-17");
    other.dueDt = QStringLiteral("2028-12-16");
    std::vector<SecondDesk::Statement> statements;
    for (const auto& s : InspectionAddStatements(other, 0))
        statements.push_back(s);
    auto d = editDialog(key, false);
    box(*d, 2)->setText(QStringLiteral("합격"));
    {
        // The other desk holds the car for its new 연장검사; the edit waits on the car, not on a row
        // the other desk settles, so neither waits for the other in turn.
        SecondDesk desk(shopDb(), statements, SecondDesk::Then::Commit);
        d->BtnFunc_Click(0);
        desk.finish();
        EXPECT_TRUE(desk.sawWaiter());
        EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    }
    EXPECT_EQ(msgs.last().text, QStringLiteral("정상적으로 차량 점검내용을 수정 하였습니다."));
    EXPECT_EQ(stored("Remark", key).toString(), QStringLiteral("합격"));
    EXPECT_EQ(count(QStringLiteral("RpType = 0 AND RpStatus = '0'")), 1);
    // The edit settled its kind: the schedule rows before 2025-05-01 are superseded.
    EXPECT_EQ(count(QStringLiteral("RpSeq = 0 AND RpType = 1 AND RpStatus = '1'")), 5);
}

} // namespace
