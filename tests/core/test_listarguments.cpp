// The list functions of the shop database at the edges of their page and window arguments: no
// value a caller can send ends in an error, and the rows a range holds are the rows it gives.
#include "QStringPrint.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <climits>
#include <optional>

namespace {

QString nulls(int n) {
    return QStringList(n, QStringLiteral("NULL")).join(QStringLiteral(", "));
}

// A list function called with its filters empty; the four "?" are the first row, the last row, the
// seek key and the seek direction. The statement counts the function's rows, or, for a function
// that builds the statement of a page, says whether it built one.
struct PageFunction {
    const char* name;
    QString sql;
    bool buildsStatement = false;
};

std::vector<PageFunction> pageFunctions() {
    return {
        {"sR_Customer_CTE", QStringLiteral("SELECT count(*) FROM sR_Customer_CTE(%1, ?, ?, NULL, ?, ?)").arg(nulls(19))},
        {"sR_PayDelayAmt_CTE",
         QStringLiteral("SELECT count(*) FROM sR_PayDelayAmt_CTE(%1, ?, ?, '', ?, ?)").arg(nulls(18))},
        {"sR_RentOrder_Long", QStringLiteral("SELECT count(*) FROM sR_RentOrder_Long(%1, ?, ?, '', ?, ?)").arg(nulls(15))},
        {"sR_Payment_CTE", QStringLiteral("SELECT count(*) FROM sR_Payment_CTE(%1, ?, ?, '', ?, ?)").arg(nulls(19))},
        {"sR_Payment_CTE_Sql",
         QStringLiteral("SELECT (sR_Payment_CTE_Sql(%1, ?, ?, '', ?, ?) IS NOT NULL)::int").arg(nulls(19)), true},
    };
}

class ListArgumentsTest : public DbTest {
protected:
    static constexpr qint64 kRows = 3; // in every list below

    void SetUp() override {
        DbTest::SetUp();
        for (const char* t : {"OrderPayment", "RentOrder", "Customer"})
            shopSql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Three customers, three long-term contracts returned with a balance open, a payment on each.
        shopSql(QStringLiteral("INSERT INTO Customer (CustNm, CusStatus, RegDt) VALUES ('가', '1', now()), "
                               "('나', '1', now() - interval '1 day'), ('다', '1', NULL)"));
        shopSql(QStringLiteral(
            "INSERT INTO RentOrder (OrderNo, OrderStatus, SgCheck, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min, "
            "InDt, OutDt, OrderToTalAmt, CustCd, RegDt) SELECT 'N' || g, '3', '3', '2026-01-0' || g, '09', '00', "
            "'2026-01-1' || g, '09', '00', '2026-01-0' || g || ' 09:00', '2026-01-1' || g || ' 09:00', 100000, "
            "(SELECT min(CustCd) FROM Customer), now() FROM generate_series(1, 3) AS g"));
        shopSql(QStringLiteral("INSERT INTO OrderPayment (OrderID, PaidDt, PayType, PaidAmt, RegDt) "
                               "SELECT OrderID, '2026-01-05', '1', 1000, now() FROM RentOrder"));
    }

    // The first column of the statement's row; the server's error in `error` when it failed.
    static std::optional<qint64> scalar(const QString& sql, const QVariantList& params, QString* error) {
        QSqlQuery q(TestConnection(shopDb()));
        bool ok = q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        ok = ok && q.exec() && q.next();
        if (!ok) {
            *error = q.lastError().databaseText();
            return std::nullopt;
        }
        return q.value(0).toLongLong();
    }
};

TEST_F(ListArgumentsTest, PageArgumentsAtTheirEdges) {
    const QVariant none(QMetaType::fromType<int>());
    const struct {
        QVariant first, last, seekId, seekDir;
        std::optional<qint64> rows; // none: any count up to the list's
    } cases[] = {
        {1, 1000, none, 0, kRows},
        {INT_MIN, INT_MIN, none, 0, 0},
        {INT_MIN, INT_MAX, none, 0, kRows},
        {1, INT_MAX, none, 0, kRows},
        {INT_MAX, INT_MAX, none, 0, 0},
        {INT_MAX, INT_MIN, none, 0, 0},
        {2, 2, none, 0, 1},
        {none, none, none, 0, 0},
        {1, INT_MIN, 1, 1, 0},
        {INT_MIN, INT_MAX, INT_MAX, INT_MIN, std::nullopt},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX, std::nullopt},
        {INT_MAX, INT_MAX, 0, -1, std::nullopt},
    };
    for (const PageFunction& f : pageFunctions()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1(%2, %3, seek %4 dir %5)")
                             .arg(QLatin1String(f.name), c.first.toString(), c.last.toString(), c.seekId.toString(),
                                  c.seekDir.toString())
                             .toStdString());
            QString error;
            const std::optional<qint64> n = scalar(f.sql, {c.first, c.last, c.seekId, c.seekDir}, &error);
            ASSERT_TRUE(n.has_value()) << error.toStdString();
            // A statement is built whenever the range asks for rows, held by the list or not.
            const qint64 first = c.first.isNull() ? 1 : qMax<qint64>(c.first.toLongLong(), 1);
            const qint64 asked = (c.last.isNull() ? 0 : c.last.toLongLong()) - first + 1;
            if (f.buildsStatement)
                EXPECT_EQ(*n, asked > 0 ? 1 : 0);
            else if (!c.rows)
                EXPECT_TRUE(*n >= 0 && *n <= kRows) << *n;
            else
                EXPECT_EQ(*n, *c.rows);
        }
    }
}

TEST_F(ListArgumentsTest, TheContractListsWindowAtItsEdges) {
    // sR_RentOrder runs the statement that sR_RentOrder_Sql builds; the window is the 38th argument.
    const QString rows = QStringLiteral("SELECT count(*) FROM sR_RentOrder(%1, ?, ?, ?, NULL)").arg(nulls(35));
    const QString built =
        QStringLiteral("SELECT (length(sR_RentOrder_Sql(%1, ?, ?, ?, NULL)) > 0)::int").arg(nulls(35));
    const QVariant none(QMetaType::fromType<int>());
    const QVariant noText(QMetaType::fromType<QString>());
    const struct {
        QVariant seekSort, seekId, window;
        std::optional<qint64> rows;
    } cases[] = {
        {noText, none, none, kRows},
        {noText, none, INT_MIN, kRows},
        {noText, none, INT_MAX, kRows},
        {noText, none, -1, 1},
        {noText, none, 1, 1},
        {noText, none, 0, 0},
        {QStringLiteral("9999"), INT_MAX, INT_MIN, 0},
        {QStringLiteral("9999"), INT_MAX, INT_MAX, kRows},
        {QStringLiteral(""), INT_MIN, INT_MIN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("window %1 after (%2, %3)")
                         .arg(c.window.toString(), c.seekSort.toString(), c.seekId.toString())
                         .toStdString());
        QString error;
        const std::optional<qint64> n = scalar(rows, {c.seekSort, c.seekId, c.window}, &error);
        ASSERT_TRUE(n.has_value()) << error.toStdString();
        if (c.rows)
            EXPECT_EQ(*n, *c.rows);
        else
            EXPECT_TRUE(*n >= 0 && *n <= kRows) << *n;
        const std::optional<qint64> text = scalar(built, {c.seekSort, c.seekId, c.window}, &error);
        ASSERT_TRUE(text.has_value()) << error.toStdString();
        EXPECT_EQ(*text, 1);
    }
    // A window bigger than any the program reads is held to 100000 rows.
    QString error;
    const QString limit = QStringLiteral("SELECT substring(sR_RentOrder_Sql(%1, NULL, NULL, ?, NULL) FROM "
                                         "'LIMIT [0-9]+$') = 'LIMIT 100000'")
                              .arg(nulls(35));
    for (const int window : {INT_MIN, INT_MAX}) {
        const std::optional<qint64> held = scalar(limit, {window}, &error);
        ASSERT_TRUE(held.has_value()) << error.toStdString();
        EXPECT_EQ(*held, 1) << window;
    }
}

} // namespace
