// The contract number: the number of the day drawn in the database inside the insert's
// transaction, the server's day, many workstations at once, and the checks of a typed number.
#include "MessageCapture.h"
#include "QStringPrint.h"
#include "Stations.h"
#include "TestDatabase.h"

#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "rental/contract/OrderNumber.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

// Every test starts with no contracts, no counters and automatic numbering switched on, so the
// first draw of a day must end in 00001.
class OrderNumberTest : public DbTest {
protected:
    // Collects the messages the tested code would show, so that a test can count them, read the
    // last one and set the answer to a question in advance.
    MessageCapture msgs;

    void SetUp() override {
        DbTest::SetUp();
        // Contracts have to go as well as the counters, because the draw passes over numbers that
        // contracts hold; a leftover one would shift the expected 00001.
        shopSql(QStringLiteral("DELETE FROM RentOrder"));
        shopSql(QStringLiteral("DELETE FROM OrderNoCounter"));
        settings(QStringLiteral("1"), QStringLiteral("14"));
    }
    // Replaces the whole Setup row and reads it in again at once, so that the numbering mode and
    // the length in force are those just written. Mode "1" numbers automatically, "0" leaves the
    // number to be typed.
    static void settings(const QString& autoNo, const QString& len) {
        shopSql(QStringLiteral("DELETE FROM Setup"));
        shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, AutoOrderNo, AutoOrderLen, RegDt) "
                               "VALUES ('오르베사렌트카', ?, ?, now())"),
                {autoNo, len});
        ReadSetupData();
    }
    // Asks the database for its own date in the given zone, because the workstation's clock and
    // zone have no say in the number.
    static QString serverDay(const QString& zone = InstallSettings::defaults().timeZone) {
        return shopScalar(QStringLiteral("SELECT to_char(now() AT TIME ZONE ?, 'YYYYMMDD')"), {zone})
            .toString();
    }
    // Draws and inserts one contract in one transaction on gConn, as the save does.
    static QString saveNew(const QString& letter) {
        if (!OpenDB())
            return QString();
        // Each return before the commit ends the transaction without keeping the draw, so the
        // counter moves only together with a stored contract.
        DbTransaction t;
        // The drawn code is the day and five digits without a letter; the caller puts the rent
        // kind's letter in front. An empty code means that nothing was drawn.
        const QString code = GetNewOrderNo();
        if (code.isEmpty())
            return QString();
        if (!ExecSQL(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, RegDt) VALUES (?, "
                                    "'0', ?, getdate())"),
                     {QString(letter + code), QStringLiteral("0")}))
            return QString();
        t.commit();
        CloseDB();
        return letter + code;
    }
    // Each of `stationCount` connections draws and inserts one automatic number at the same moment.
    static void drawAtOnce(int stationCount, QStringList* numbersOut, QStringList* errorsOut) {
        // The size is fixed before the stations start and each one writes only the slot of its own
        // index, so the slots need no lock.
        std::vector<QString> drawn(static_cast<size_t>(stationCount));
        *errorsOut = RunStationsAtOnce(stationCount, shopDb(), [&](int i, QSqlQuery& q) {
            // The draw and the insert share one explicit transaction, so the counter's step and
            // the contract that uses it are committed together. The callback reports a failure by
            // returning its error text and success by returning an empty string.
            if (!q.exec(QStringLiteral("BEGIN")) ||
                !q.exec(QStringLiteral("SELECT 'S' || dbo.func_GetNewOrderNo(getdate())")) || !q.next())
                return q.lastError().text();
            // The number has to be taken out before the same query object is prepared again, since
            // that discards the result of the draw.
            const QString number = q.value(0).toString();
            q.prepare(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderStatus, RegDt) VALUES (?, '0', getdate())"));
            q.addBindValue(number);
            if (!q.exec() || !q.exec(QStringLiteral("COMMIT")))
                return q.lastError().text();
            drawn[size_t(i)] = number;
            return QString();
        });
        numbersOut->clear();
        // A station that failed has left its slot empty and shows up in the errors instead, so the
        // list holds committed numbers only.
        for (const QString& n : drawn)
            if (!n.isEmpty())
                *numbersOut << n;
    }
    // LastCode holds the whole code without a letter, such as 2026121600002, and there is one row
    // for each day.
    static QString counter(const QString& day) {
        return shopScalar(
                   QStringLiteral(
                       "SELECT LastCode FROM OrderNoCounter WHERE CounterDay = to_date(?, 'YYYYMMDD')"),
                   {day})
            .toString();
    }
};

// All rent kinds share one counter: S, B and L take 1, 2 and 3. The next number comes from the
// counter and not from the highest contract, so after a typed 00050 the T contract still gets
// 00004.
TEST_F(OrderNumberTest, FirstOfTheServerDayIsOneAndTheNextOfAnyKindTwo) {
    const QString day = serverDay();
    EXPECT_EQ(saveNew(QStringLiteral("S")), QStringLiteral("S") + day + QStringLiteral("00001"));
    EXPECT_EQ(saveNew(QStringLiteral("B")), QStringLiteral("B") + day + QStringLiteral("00002"));
    EXPECT_EQ(saveNew(QStringLiteral("L")), QStringLiteral("L") + day + QStringLiteral("00003"));
    // A manual number of the day that looks like a later automatic one does not move the counter.
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderNo, RegDt) VALUES (?, now())"),
            {QString(QStringLiteral("S") + day + QStringLiteral("00050"))});
    EXPECT_EQ(saveNew(QStringLiteral("T")), QStringLiteral("T") + day + QStringLiteral("00004"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(OrderNumberTest, EachSideOfTheServersMidnightTakesItsOwnDay) {
    struct Case {
        const char* at;
        const char* code;
    };
    // The moment is passed in, so midnight can be tested at any hour. The fraction .999 still
    // belongs to the 16th and is not rounded up into the next day. The last case goes back to the
    // 16th after two draws on the 17th and gets 00003, which shows that each day keeps its own
    // count.
    const Case cases[] = {
        {"2026-12-16 23:59:58", "2026121600001"}, {"2026-12-16 23:59:59.999", "2026121600002"},
        {"2026-12-17 00:00:00", "2026121700001"}, {"2026-12-17 00:00:01", "2026121700002"},
        {"2026-12-16 23:59:59", "2026121600003"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shopScalar(QStringLiteral("SELECT dbo.func_GetNewOrderNo(CAST(? AS timestamp))"),
                             {QString::fromLatin1(c.at)})
                      .toString(),
                  QString::fromLatin1(c.code))
            << c.at;
}

TEST_F(OrderNumberTest, TheDayIsTheDatabaseSessionsNotTheWorkstations) {
    // Two office zones 26 hours apart are always on different dates; each draws its own day's first number.
    for (const char* zone : {"Etc/GMT+12", "Etc/GMT-14"}) {
        // The signs in these zone names run the other way round: GMT+12 lies 12 hours behind UTC
        // and GMT-14 lies 14 hours ahead, hence the 26 hours. The zone has to be set before
        // saveNew opens the connection and draws.
        gInstall.timeZone = QString::fromLatin1(zone);
        const QString day = serverDay(gInstall.timeZone);
        EXPECT_EQ(saveNew(QStringLiteral("S")), QStringLiteral("S") + day + QStringLiteral("00001")) << zone;
    }
    // Two different dates leave two counter rows; had the zone been ignored, both draws would have
    // shared one.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM OrderNoCounter")).toInt(), 2);
}

TEST_F(OrderNumberTest, AFailedInsertLeavesTheCounterAsItWas) {
    const QString day = serverDay();
    const QString first = saveNew(QStringLiteral("S"));
    ASSERT_EQ(first, QStringLiteral("S") + day + QStringLiteral("00001"));
    {
        ASSERT_TRUE(OpenDB());
        // The inner block closes this transaction without a commit, and does so before the counter
        // is read below.
        DbTransaction t;
        EXPECT_EQ(GetNewOrderNo(), day + QStringLiteral("00002"));
        // The contract's own insert fails: an amount that is no number.
        EXPECT_FALSE(
            ExecSQL(QStringLiteral("INSERT INTO RentOrder (OrderNo, OrderMoney) VALUES (?, ?)"),
                    {QString(QStringLiteral("S") + day + QStringLiteral("00002")), QStringLiteral("1,2,3")}));
    }
    // The one message belongs to the failed insert; the draw itself succeeded and is silent.
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(counter(day), day + QStringLiteral("00001"));
    // 00002 had been drawn before the failure and is given out again, now to an M contract, so a
    // failed save leaves no gap.
    EXPECT_EQ(saveNew(QStringLiteral("M")), QStringLiteral("M") + day + QStringLiteral("00002"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 2);
}

// Five digits end at 99999. With the counter standing there the draw gives an empty code and one
// message that names the limit; the counter neither wraps round nor grows a digit, and no contract
// is stored.
TEST_F(OrderNumberTest, PastTheLastNumberOfTheDayNothingIsDrawn) {
    const QString day = serverDay();
    shopSql(QStringLiteral(
                "INSERT INTO OrderNoCounter (CounterDay, LastCode) VALUES (to_date(?, 'YYYYMMDD'), ?)"),
            {day, QString(day + QStringLiteral("99999"))});
    EXPECT_EQ(saveNew(QStringLiteral("S")), QString());
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("99999"))) << msgs.last().text.toStdString();
    EXPECT_EQ(counter(day), day + QStringLiteral("99999"));
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 0);
}

TEST_F(OrderNumberTest, WorkstationsSavingAtOnceGetDistinctNumbersWithoutGaps) {
    constexpr int kStations = 32;
    QStringList numbers, errors;
    drawAtOnce(kStations, &numbers, &errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("\n")).toStdString();
    const QString day = serverDay();
    // The stations finish in no fixed order. Because the digits are padded to five places, sorting
    // as text is also sorting by number.
    numbers.sort();
    QStringList expected;
    for (int i = 1; i <= kStations; ++i)
        expected << QStringLiteral("S%1%2").arg(day).arg(i, 5, 10, QLatin1Char('0'));
    // Comparing the whole list catches a duplicate and a gap alike; the count below confirms the
    // same from the table.
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT OrderNo) FROM RentOrder")).toInt(), kStations);
}

// A number is taken when a contract holds it with any rent kind's letter or with none, whatever
// its hyphens, case or outer blanks. After 00001 the draw therefore jumps over 2 to 5 and gives
// 00006. X does not block 6, and the four digits of "0007" do not block 00007.
TEST_F(OrderNumberTest, NumbersThatContractsHoldArePassedOverByTheDraw) {
    const QString day = serverDay();
    // Typed by hand ahead of the counter, in the forms the unique index compares alike.
    const struct {
        const char* typed; // "#" stands for the day
        bool blocks;
    } held[] = {
        {"S#00002", true},   {"b-#-00003", true}, {" M#00004 ", true}, {"#00005", true},
        {"X#00006", false}, // no rent kind's letter: an automatic number never takes this form
        {"S#0007", false},
    };
    for (const auto& h : held) {
        shopSql(QStringLiteral("INSERT INTO RentOrder (OrderNo, RegDt) VALUES (?, now())"),
                {QString::fromUtf8(h.typed).replace(QLatin1Char('#'), day)});
    }
    QStringList drawn;
    for (const char* letter : {"S", "S", "T"})
        drawn << saveNew(QLatin1String(letter));
    EXPECT_EQ(drawn, (QStringList{QStringLiteral("S") + day + QStringLiteral("00001"),
                                  QStringLiteral("S") + day + QStringLiteral("00006"),
                                  QStringLiteral("T") + day + QStringLiteral("00007")}));
    // The counter stands at the last number given out, so the numbers passed over are not tried
    // again by the next draw.
    EXPECT_EQ(counter(day), day + QStringLiteral("00007"));
    EXPECT_EQ(msgs.count(), 0);
}

TEST_F(OrderNumberTest, WorkstationsAtOnceAlsoPassOverTypedNumbers) {
    constexpr int kStations = 32;
    const QString day = serverDay();
    QStringList typed;
    for (int n : {1, 2, 7, 20, 33})
        typed << QStringLiteral("S%1%2").arg(day).arg(n, 5, 10, QLatin1Char('0'));
    for (const QString& t : typed)
        shopSql(QStringLiteral("INSERT INTO RentOrder (OrderNo, RegDt) VALUES (?, now())"), {t});
    QStringList numbers, errors;
    drawAtOnce(kStations, &numbers, &errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("\n")).toStdString();
    numbers.sort();
    QStringList expected;
    // The loop runs until there are enough free numbers, not up to a fixed one: with five numbers
    // typed, the 32 stations take the free ones from 3 up to 37.
    for (int i = 1; expected.size() < kStations; ++i) {
        const QString n = QStringLiteral("S%1%2").arg(day).arg(i, 5, 10, QLatin1Char('0'));
        if (!typed.contains(n))
            expected << n;
    }
    EXPECT_EQ(numbers, expected);
    // 32 drawn and 5 typed contracts make 37 different numbers; a clash would lower the count.
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(DISTINCT OrderNo) FROM RentOrder")).toInt(),
              kStations + int(typed.size()));
}

// Only the exact one-character codes "0" to "4" have a letter. "01" is not read as the number 1,
// and unknown or empty kinds give an empty text.
TEST_F(OrderNumberTest, RentKindLetters) {
    const std::pair<const char*, const char*> cases[] = {{"0", "S"}, {"1", "B"}, {"2", "M"},
                                                         {"3", "L"}, {"4", "T"}, {"5", ""},
                                                         {"", ""},   {"01", ""}, {"x", ""}};
    for (const auto& [kind, letter] : cases)
        EXPECT_EQ(RentKindLetter(QString::fromLatin1(kind)), QString::fromLatin1(letter)) << kind;
}

TEST_F(OrderNumberTest, ATypedNumberIsRefusedWhenAnotherHasItHyphensAndCaseIgnored) {
    // Mode "0" is the one in which the user types the number.
    settings(QStringLiteral("0"), QStringLiteral("14"));
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderNo) VALUES ('A100'), ('B-2-00')"));
    ASSERT_TRUE(OpenDB());
    struct Case {
        const char* typed;
        OrderNoCheck result;
    };
    // "B200" meets the stored "B-2-00", so hyphens are ignored on both sides. Quotes are not: they
    // remain part of the number, and "A'1\"00" differs from A100.
    const Case cases[] = {
        {"A-100", OrderNoCheck::Stop}, {" a100 ", OrderNoCheck::Stop}, {"B200", OrderNoCheck::Stop},
        {"A-1000", OrderNoCheck::Go},  {"A'1\"00", OrderNoCheck::Go},
    };
    for (const Case& c : cases) {
        // Clearing for each case lets the count below speak for this one check alone.
        msgs.clear();
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(CheckManualOrderNo(typed), c.result) << c.typed;
        if (c.result == OrderNoCheck::Stop) {
            ASSERT_EQ(msgs.count(), 1) << c.typed;
            EXPECT_EQ(
                msgs.last().text,
                QStringLiteral("계약번호 중복!!! : 이미 등록된 계약번호입니다. 다시 확인하여 주십시오.!"));
            EXPECT_EQ(msgs.last().title, QStringLiteral("계약번호 중복"));
            EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
        } else {
            EXPECT_EQ(msgs.count(), 0) << c.typed;
        }
    }
    // The second argument names the contract being edited. Its own number does not count as taken,
    // otherwise no contract could be saved again under the number it has.
    EXPECT_EQ(FindOrderNo(
                  QStringLiteral("A-100"),
                  shopScalar(QStringLiteral("SELECT OrderID FROM RentOrder WHERE OrderNo = 'A100'")).toInt()),
              OrderNoTaken::Free);
    // The index refuses what a check that came too late would let through.
    EXPECT_FALSE(ExecSQL(QStringLiteral("INSERT INTO RentOrder (OrderNo) VALUES (?)"),
                         {ManualOrderNoForInsert(QStringLiteral("a-10-0"))}));
    // The last case of the loop passed without a message, so this one comes from the insert that
    // the index refused.
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(shopScalar(QStringLiteral("SELECT count(*) FROM RentOrder")).toInt(), 2);
}

// A number of blanks only counts as empty. It is not refused outright: the user is asked, and only
// a Yes lets the save go on.
TEST_F(OrderNumberTest, AnEmptyTypedNumberAsksAndNoStoresNothing) {
    settings(QStringLiteral("0"), QStringLiteral("14"));
    ASSERT_TRUE(OpenDB());
    for (const MsgAnswer a : {MsgAnswer::No, MsgAnswer::Yes}) {
        msgs.clear();
        // The answer has to be set before the check, which asks and goes on within the same call.
        msgs.answer(a);
        EXPECT_EQ(CheckManualOrderNo(QStringLiteral("   ")),
                  a == MsgAnswer::Yes ? OrderNoCheck::Go : OrderNoCheck::Stop);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text,
                  QStringLiteral("필수항목 : 계약번호가 없습니다. 그래도 계속 진행하시겠습니까? \n\n"
                                 "※ 계약번호 자동부여는 [환경설정]-[프로그램 설정]에서 하실수가 있습니다."));
        EXPECT_EQ(msgs.last().title, QStringLiteral("계약번호"));
        EXPECT_EQ(msgs.last().buttons, MsgButtons::YesNo);
    }
    // Contracts without a number do not collide with each other.
    shopSql(QStringLiteral("INSERT INTO RentOrder (OrderNo) VALUES (''), (''), (NULL)"));
}

TEST_F(OrderNumberTest, TheByteLimitFollowsTheNumberingMode) {
    // SetUp left automatic numbering with a length of 14 in force. The limit then follows the
    // length stored with the manual mode, here 10.
    EXPECT_EQ(OrderNoByteLimit(), 14);
    settings(QStringLiteral("0"), QStringLiteral("10"));
    EXPECT_EQ(OrderNoByteLimit(), 10);
    ASSERT_TRUE(OpenDB());
    struct Case {
        const char* typed;
        OrderNoCheck result;
    };
    // A Hangul syllable counts as two bytes here, not the three of UTF-8, and the limit itself is
    // still allowed: five syllables make 10 and pass, six make 12. Three quotes and four syllables
    // make 11, so quotes count towards the length too.
    const Case cases[] = {
        {"가나다라마", OrderNoCheck::Go},     // ten bytes
        {"가나다라마바", OrderNoCheck::Stop}, // twelve
        {"'\"'가나다라", OrderNoCheck::Stop}, // three quotes and eight bytes of Hangul
        {"ABCDEFGHIJ", OrderNoCheck::Go},
    };
    for (const Case& c : cases) {
        msgs.clear();
        EXPECT_EQ(CheckManualOrderNo(QString::fromUtf8(c.typed)), c.result) << c.typed;
        EXPECT_EQ(msgs.count(), c.result == OrderNoCheck::Stop ? 1 : 0) << c.typed;
        if (msgs.count()) {
            EXPECT_EQ(msgs.last().title, QStringLiteral("계약번호"));
        }
    }
    // Only the letters are raised to capitals. Hyphens and the trailing blank are stored as typed,
    // since comparing numbers without them is left to the check and the index.
    EXPECT_EQ(ManualOrderNoForInsert(QStringLiteral("ab-가1 ")), QStringLiteral("AB-가1 "));
}

} // namespace
