#include "MessageCapture.h"
#include "SecondDesk.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TypeText.h"

#include "core/DBConnect.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "office/HolidayStore.h"
#include "office/ui/dlgHoliday.h"
#include "widgets/GridHelpers.h"
#include "widgets/SpreadGrid.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace {

class HolidayTest : public DbTest {
protected:
    MessageCapture msgs;
    FixedClock clock{QDateTime(QDate(2026, 2, 3), QTime(9, 0))};

    void SetUp() override {
        DbTest::SetUp();
        shopSql(QStringLiteral("DELETE FROM Holiday"));
        shopSql(QStringLiteral("DELETE FROM AdminView"));
        gAdminCd = 0;
    }
    void TearDown() override {
        gAdminCd = 0;
        DbTest::TearDown();
    }
    // A user whose rights on the holidays are the flags read, read-sum, insert, update, delete, print.
    void actAs(int adminCd, const char* flags) {
        const QString f = QString::fromLatin1(flags);
        shopSql(QStringLiteral("INSERT INTO AdminView (AdminCd, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                               "IsDelete, IsPrint) VALUES (?, 'E0002', ?, ?, ?, ?, ?, ?)"),
                {adminCd, f.mid(0, 1), f.mid(1, 1), f.mid(2, 1), f.mid(3, 1), f.mid(4, 1), f.mid(5, 1)});
        gAdminCd = adminCd;
        gAdminNm = QStringLiteral("이사용");
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    static void shown(dlgHoliday& d) {
        d.show();
        QTest::qWait(20);
    }
    static QStringList listed(dlgHoliday& d) {
        QStringList out;
        for (int row = 1; row <= d.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(d.grid(), 1, row) + QLatin1Char(' ') + GetCellText(d.grid(), 2, row);
        return out;
    }
    static QStringList stored() {
        QStringList out;
        QSqlQuery q = shopSql(QStringLiteral("SELECT HolidayDt, HolidayNm FROM Holiday ORDER BY HolidayDt"));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return out;
    }
    static void pick(dlgHoliday& d, const QDate& day, const QString& name) {
        d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->setDate(day);
        d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->setText(name);
    }
};

TEST_F(HolidayTest, SavesNewDatesInDateOrderAndRenamesAListedOne) {
    dlgHoliday d;
    shown(d);
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->date(), QDate(2026, 2, 3));
    pick(d, QDate(2026, 5, 5), QStringLiteral("  어린이날 "));
    d.BtnFunc_Click(0);
    // Enter in the name box saves too.
    pick(d, QDate(2026, 3, 1), QStringLiteral("삼일절"));
    QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate")), Qt::Key_Return);
    EXPECT_EQ(listed(d), (QStringList{QStringLiteral("2026-03-01 삼일절"), QStringLiteral("2026-05-05 어린이날")}));
    // A listed date saved under another name is renamed; F2 saves.
    pick(d, QDate(2026, 5, 5), QStringLiteral("어린이 날"));
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026-03-01 삼일절"), QStringLiteral("2026-05-05 어린이 날")}));
    EXPECT_EQ(listed(d), stored());
    // The boxes keep what was typed, and nothing was said.
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->text(), QStringLiteral("어린이 날"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(HolidayTest, NamesAreStoredAsTypedOrNotAtAll) {
    const struct {
        QString name;
        QStringList after;
    } cases[] = {
        {QStringLiteral("   "), {}},
        {QString(), {}},
        {QStringLiteral("''"), {QStringLiteral("2026-02-17 ''")}},
        {QStringLiteral("설날'); DELETE FROM Holiday; --"), {QStringLiteral("2026-02-17 설날'); DELETE FROM Holiday; --")}},
    };
    for (const auto& c : cases) {
        shopSql(QStringLiteral("DELETE FROM Holiday"));
        dlgHoliday d;
        shown(d);
        pick(d, QDate(2026, 2, 17), c.name);
        d.BtnFunc_Click(0);
        EXPECT_EQ(stored(), c.after) << c.name.toStdString();
        EXPECT_EQ(listed(d), c.after) << c.name.toStdString();
    }
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(HolidayTest, ARowClickedAndMovedAddsTheNewDateAndKeepsTheOld) {
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-09-24', '추석'), ('2026-10-03', '개천절')"));
    dlgHoliday d;
    shown(d);
    d.fpSpread_Click(1);
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->date(), QDate(2026, 9, 24));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->text(), QStringLiteral("추석"));
    d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->setDate(QDate(2026, 9, 25));
    d.BtnFunc_Click(0);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026-09-24 추석"), QStringLiteral("2026-09-25 추석"),
                                     QStringLiteral("2026-10-03 개천절")}));
    // "신규" (F3) goes back to today with an empty name and writes nothing.
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_EQ(d.findChild<QDateEdit*>(QStringLiteral("DTPicker"))->date(), QDate(2026, 2, 3));
    EXPECT_TRUE(d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"))->text().isEmpty());
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(HolidayTest, DeleteRemovesTheActiveRowWithoutAQuestionAndAnEmptyListNothing) {
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-06-06', '현충일'), ('2026-08-15', '광복절')"));
    dlgHoliday d;
    shown(d);
    d.grid()->setActiveCell(1, 2);
    d.BtnFunc_Click(3);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2026-06-06 현충일")});
    EXPECT_EQ(listed(d), stored());
    d.grid()->setActiveCell(1, 1);
    QTest::keyClick(&d, Qt::Key_F4);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(d.grid()->sheet()->maxRows(), 0);
    QTest::keyClick(&d, Qt::Key_F4);
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(HolidayTest, TheNameTakesFortyBytesOfTheKoreanCodePage) {
    dlgHoliday d;
    shown(d);
    auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtUpdate"));
    box->setFocus();
    const QString syllables = QStringLiteral("가나다라마바사아자차카타파하거너더러머버서");
    TypeText(box, syllables);
    EXPECT_EQ(box->text(), syllables.left(20));
    box->clear();
    TypeText(box, QString(41, QLatin1Char('a')));
    EXPECT_EQ(box->text(), QString(40, QLatin1Char('a')));
}

TEST_F(HolidayTest, TheRightsGovernListingSavingAndDeleting) {
    shopSql(QStringLiteral("INSERT INTO Holiday VALUES ('2026-12-25', '성탄절')"));
    actAs(8, "111010"); // reads, may not update, may delete
    {
        dlgHoliday d;
        shown(d);
        EXPECT_EQ(listed(d), QStringList{QStringLiteral("2026-12-25 성탄절")});
        EXPECT_EQ(msgs.count(), 0);
        pick(d, QDate(2026, 1, 1), QStringLiteral("신정"));
        d.BtnFunc_Click(0);
        EXPECT_EQ(msgs.count(), 1);
        EXPECT_EQ(stored(), QStringList{QStringLiteral("2026-12-25 성탄절")});
    }
    msgs.clear();
    shopSql(QStringLiteral("DELETE FROM AdminView"));
    actAs(9, "011111"); // no read right
    dlgHoliday d;
    shown(d);
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(d.grid()->sheet()->maxRows(), 0);
    d.BtnFunc_Click(3); // nothing listed: nothing deleted
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(HolidayTest, TwoDesksSavingOneNewDateLeaveOneRowAndNoError) {
    // The other desk has inserted the date and not yet committed; this save waits for it and
    // then renames the row the other desk wrote.
    SecondDesk desk(shopDb(), {{QStringLiteral("INSERT INTO Holiday VALUES ('2026-05-24', '부처님 오신 날')"), {}}},
                    SecondDesk::Then::Commit);
    ASSERT_TRUE(OpenDB());
    EXPECT_TRUE(SaveHoliday(QStringLiteral("2026-05-24"), QStringLiteral("석가탄신일")));
    CloseDB();
    desk.finish();
    EXPECT_TRUE(desk.error().isEmpty()) << desk.error().toStdString();
    EXPECT_TRUE(desk.sawWaiter());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2026-05-24 석가탄신일")});
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
