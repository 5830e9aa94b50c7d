// The received-calls list's statement against the call log: windows read by key walk the whole
// list in its order both ways and from a jump into the middle, the count and the rows ahead of a
// row agree with the list, the anchors are each window's last row, and the filters (taker,
// branch, period) hold in all of them. Also the server's row as the window reads it.
#include "TestDatabase.h"

#include "comms/CidCallList.h"
#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class CidCallListTest : public DbTest {
protected:
    static void SetUpTestSuite() {
        DbTest::SetUpTestSuite();
        // 300 calls over three days: several in one minute (the call number breaks the tie),
        // takers 12 and 13 and none, branches 1 and 2 and none.
        shopSql(QStringLiteral(
            "INSERT INTO CIDLog (rPort, rDate, rTime, rTelNo, rStatus, CustCd, AdminCd, AdminNm, AgentCd, TakenDt) "
            "SELECT (1 + g % 4)::text, to_char(date '2026-03-04' + g % 3, 'YYYYMMDD'), "
            "lpad(((g * 7) % 24)::text, 2, '0') || lpad(((g / 5) % 60)::text, 2, '0'), '010-5555-' || lpad(g::text, 4, '0'), "
            "CASE WHEN g % 3 = 0 THEN '4' ELSE '0' END, NULL, "
            "CASE g % 3 WHEN 0 THEN 12 WHEN 1 THEN 13 END, NULL, NULLIF(g % 3, 0), "
            "CASE WHEN g % 3 = 0 THEN timestamp '2026-03-05 10:00' END "
            "FROM generate_series(1, 300) g"));
    }

    static QList<int> keysOf(const ListQuery& q) {
        QList<int> keys;
        QSqlQuery r = shopSql(q.sql(), q.params);
        while (r.next())
            keys << r.value(0).toInt();
        return keys;
    }
    static int counted(const ListQuery& q, const QVariantList& before) {
        QString sql;
        QVariantList params;
        EXPECT_TRUE(q.counter && q.counter(before, &sql, &params));
        return shopScalar(sql, params).toInt();
    }
    static void windowed(ListPager& pager) {
        pager.setWindowParams([params = pager.query().params](const QVariantList& from, bool forward, int rows,
                                                              QVariantList* out) {
            return CidCallWindowParams(params, from, forward, rows, out);
        });
    }
    // The same calls straight from the log, in the list's order.
    static QList<int> logKeys(const QString& where) {
        QList<int> keys;
        QSqlQuery r = shopSql(QStringLiteral("SELECT CidSeq FROM CIDLog L WHERE ") + where +
                              QStringLiteral(" ORDER BY rDate DESC, rTime DESC, CidSeq DESC"));
        while (r.next())
            keys << r.value(0).toInt();
        return keys;
    }
};

TEST_F(CidCallListTest, WindowsCountsAndAnchorsAgreeWithTheLogUnderEveryFilter) {
    struct Case {
        const char* what;
        QDate from, to;
        std::optional<int> staff;
        int agent;
        const char* where;
    };
    const Case cases[] = {
        {"three days, everyone", {2026, 3, 4}, {2026, 3, 6}, {}, 0, "rDate BETWEEN '20260304' AND '20260306'"},
        {"one day", {2026, 3, 5}, {2026, 3, 5}, {}, 0, "rDate = '20260305'"},
        {"a taker", {2026, 3, 4}, {2026, 3, 6}, 13, 0, "rDate BETWEEN '20260304' AND '20260306' AND AdminCd = 13"},
        // A branch's desk lists its branch's calls and those of a server of no branch.
        {"a branch", {2026, 3, 4}, {2026, 3, 6}, {}, 2,
         "rDate BETWEEN '20260304' AND '20260306' AND (AgentCd = 2 OR AgentCd IS NULL)"},
        {"a taker of a branch", {2026, 3, 4}, {2026, 3, 6}, 13, 1, "(AgentCd = 1 OR AgentCd IS NULL) AND AdminCd = 13"},
        {"a taker of no call", {2026, 3, 4}, {2026, 3, 6}, 99, 0, "false"},
        {"a period that ends before it begins", {2026, 3, 6}, {2026, 3, 4}, {}, 0, "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CidCallFilter f{c.from, c.to, c.staff, c.agent};
        const ListQuery q = CidCallListQuery(CidCallListArgs(f));
        const QList<int> whole = keysOf(q);
        ASSERT_EQ(whole, logKeys(QString::fromUtf8(c.where)));
        EXPECT_EQ(counted(q, {}), whole.size());

        ListPager pager(q, 16);
        windowed(pager);
        DbError error;
        ASSERT_TRUE(pager.start(&error)) << error.description.toStdString();
        ASSERT_TRUE(pager.count(&error));
        ASSERT_EQ(pager.rowCount(), whole.size());
        QList<int> walked;
        QList<QVariantList> values;
        for (int r = 0; r < pager.rowCount(); ++r) {
            walked << pager.keyAt(r).toInt();
            values << pager.orderValuesAt(r);
        }
        EXPECT_EQ(walked, whole);
        // Every row's count of the rows ahead is its place; sampled, as each count is a statement.
        for (int r = 0; r < values.size(); r += 13)
            EXPECT_EQ(counted(q, values[r]), r) << "row " << r;

        // The anchors are the last rows of the windows, in order.
        QString sql;
        QVariantList params;
        ASSERT_TRUE(q.anchors && q.anchors(16, &sql, &params));
        QSqlQuery marks = shopSql(sql, params);
        int k = 0;
        while (marks.next()) {
            ASSERT_LT(16 * k + 15, values.size());
            const QVariantList& v = values[16 * k + 15];
            EXPECT_EQ(marks.value(0).toString(), v[0].toString()) << "anchor " << k;
            EXPECT_EQ(marks.value(1).toString(), v[1].toString()) << "anchor " << k;
            EXPECT_EQ(marks.value(2).toInt(), v[2].toInt()) << "anchor " << k;
            ++k;
        }
        EXPECT_EQ(k, int(values.size()) / 16);

        // From the end backwards, and a jump into the middle of a fresh pager, give the same rows.
        if (whole.size() > 48) {
            ListPager back(q, 16);
            windowed(back);
            ASSERT_TRUE(back.start(&error));
            ASSERT_TRUE(back.count(&error));
            QList<int> reversed;
            for (int r = back.rowCount() - 1; r >= 0; --r)
                reversed.prepend(back.keyAt(r).toInt());
            EXPECT_EQ(reversed, whole);

            ListPager jump(q, 16);
            windowed(jump);
            ASSERT_TRUE(jump.start(&error));
            ASSERT_TRUE(jump.count(&error));
            const int mid = (whole.size() / 32) * 16 + 3;
            EXPECT_EQ(jump.keyAt(mid).toInt(), whole[mid]);
        }
    }
}

TEST_F(CidCallListTest, TheTenColumnsOfACallAndTheWindowsOwnArguments) {
    const ListQuery q = CidCallListQuery(CidCallListArgs({{2026, 3, 4}, {2026, 3, 4}, 12, 0}));
    QSqlQuery r = shopSql(q.sql(), q.params);
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(2).toString(), QStringLiteral("2026-03-04"));
    EXPECT_EQ(r.value(3).toString().mid(2, 1), QStringLiteral(":"));
    EXPECT_EQ(r.value(5).toString(), QStringLiteral("처리완료"));
    EXPECT_EQ(r.value(9).toString(), QStringLiteral("2026-03-05 10:00:00"));

    QVariantList out;
    EXPECT_FALSE(CidCallWindowParams(q.params, {}, true, 0, &out));
    EXPECT_FALSE(CidCallWindowParams(q.params, {QStringLiteral("2026-03-05")}, true, 16, &out));
    EXPECT_FALSE(CidCallWindowParams(q.params.mid(0, 4), {}, true, 16, &out));
    ASSERT_TRUE(CidCallWindowParams(q.params, {QStringLiteral("2026-03-05"), QStringLiteral("10:07"), 40}, false, 16, &out));
    EXPECT_EQ(out.mid(4), (QVariantList{QStringLiteral("2026-03-05"), QStringLiteral("10:07"), 40, -16}));
    // A window of no rows is empty, not the whole list.
    out[7] = 0;
    EXPECT_FALSE(shopSql(q.sql(), out).next());
}

TEST_F(CidCallListTest, TheServerAsTheSettingsRowPublishesIt) {
    struct Case {
        const char* what;
        bool row;
        QVariant ip, port;
        bool found;
        std::optional<QString> host, portText;
    };
    const Case cases[] = {
        {"published", true, QStringLiteral(" 192.168.0.7 "), 7000, true, QStringLiteral("192.168.0.7"), QStringLiteral("7000")},
        {"nothing published", true, QVariant(), QVariant(), true, {}, {}},
        {"an address without a port", true, QStringLiteral("192.168.0.7"), QVariant(), true, QStringLiteral("192.168.0.7"), {}},
        {"no settings row", false, QVariant(), QVariant(), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shopSql(QStringLiteral("DELETE FROM Setup"));
        if (c.row)
            shopSql(QStringLiteral("INSERT INTO Setup (CompanyNm, MorrabIP, MorrabPort) VALUES ('오르베사렌트카', ?, ?)"),
                    {c.ip.isNull() ? QVariant(QMetaType(QMetaType::QString)) : c.ip,
                     c.port.isNull() ? QVariant(QMetaType(QMetaType::Int)) : c.port});
        ASSERT_TRUE(OpenDB());
        CidServerSetting s;
        EXPECT_TRUE(ReadCidServerSetting(&s));
        CloseDB();
        EXPECT_EQ(s.found, c.found);
        EXPECT_EQ(s.host, c.host);
        EXPECT_EQ(s.port, c.portText);
    }
}

TEST(CidCallListRules, TheTakenCallAndTheServerAddress) {
    const auto taken = CidCallTaken(QStringLiteral(" 41 "), QStringLiteral(" CID0000000001 "), 12, QStringLiteral("김상담"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->cidSeq, 41);
    EXPECT_EQ(taken->custCd, QStringLiteral("CID0000000001"));
    EXPECT_EQ(taken->adminCd, QStringLiteral("12"));
    for (const char* bad : {"", "번호", "4a", "-3", "99999999999"})
        EXPECT_FALSE(CidCallTaken(QString::fromUtf8(bad), {}, 12, {})) << bad;

    for (const char* ok : {"127.0.0.1", "morrab-pc", "fe80::1"})
        EXPECT_TRUE(CidServerHostOk(QString::fromUtf8(ok))) << ok;
    for (const QString& bad : {QString(), QStringLiteral("127.0.0.1\n"), QStringLiteral("a b"), QString(300, u'a'),
                               QStringLiteral("pc\x01")})
        EXPECT_FALSE(CidServerHostOk(bad)) << bad.toStdString();
}

} // namespace
