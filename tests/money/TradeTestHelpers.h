// The trade tests' shop: the partner tests' rows, two trade items and a trade written straight
// into the table.
#pragma once

#include "CompanyTestHelpers.h"

#include <QDate>

// Adds two codes of type '02' and one partner company to the base fixture's rows and keeps their
// keys for the tests. The base SetUp runs first, and trade() then stores a row with a fixed
// registration time, which tradeColumn() can read back by its key.
class TradeTest : public CompanyTest {
protected:
    int repair = 0, fuel = 0;
    int partner = 0;

    void SetUp() override {
        CompanyTest::SetUp();
        // Clears the type first, so the two codes below are the only ones of it.
        shopSql(QStringLiteral("DELETE FROM BasicCode WHERE BasicType = '02'"));
        const QString code =
            QStringLiteral("INSERT INTO BasicCode (BasicType, Value1) VALUES ('02', ?) RETURNING BasicCd");
        repair = shopScalar(code, {QStringLiteral("수리비")}).toInt();
        fuel = shopScalar(code, {QStringLiteral("유류대")}).toInt();
        partner = addCompany(QStringLiteral("강서모터스"), garage);
    }
    // A stored trade; amounts as given (Null for an invalid QVariant).
    int trade(int corpCd, const QDate& day, const QVariant& item, const QString& remark, const QVariant& unit,
              const QVariant& cnt, const QVariant& amount, const QVariant& vat, const QVariant& in = {},
              const QVariant& delay = {}) {
        // An omitted amount becomes a typed NULL, while an explicit 0 is stored as 0.
        auto n = [](const QVariant& v) { return v.isValid() ? v : QVariant(QMetaType::fromType<qint64>()); };
        return shopScalar(QStringLiteral("INSERT INTO CompanyTrade (CorpCd, TradeDt, TradeCd, TradeRemark, UnitAmt, "
                                         "TCnt, TAmt, TVAmt, InAmt, DelayAmt, AdminCd, RegDt) VALUES "
                                         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2024-03-01 10:00') RETURNING CTradeCd"),
                          {corpCd, day, item.isValid() ? item : QVariant(QMetaType::fromType<int>()), remark, n(unit),
                           n(cnt), n(amount), n(vat), n(in), n(delay), kim})
            .toInt();
    }
    // `col` is pasted into the SQL text and only the key is bound, so pass a column name or
    // expression, not data.
    QVariant tradeColumn(const QString& col, int key) {
        return shopScalar(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM CompanyTrade WHERE CTradeCd = ?"),
                          {key});
    }
};
