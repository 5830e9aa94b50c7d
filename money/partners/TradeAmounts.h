// The arithmetic of the trade entry dialog, on the texts of its boxes: whole won, exact. A box
// holds "#,##0" text while the user types; these say what the dialog proposes from it.
#pragma once

#include <QString>
#include <optional>

// A box's whole number: the digits with their separators and one leading sign; none for an empty
// text or one that is no number ("-", "1-2").
std::optional<qint64> TradeBoxNumber(const QString& text);
// "#,###,###": 0 shows empty, negatives with their sign.
QString TradeAmountText(qint64 value);
// What an amount box shows after a change: "#,##0" (a point and what follows are dropped, so
// amounts stay whole); none when that passes the box's 15 bytes, so that the box keeps the number
// it had rather than a number cut to fit.
std::optional<QString> TradeBoxRewrite(const QString& text);
// The amount from unit price and quantity when both are numbers; none when either is not, or
// when the product does not fit the amount's 15 bytes (the amount then stays as it was).
std::optional<QString> TradeProductText(const QString& unitPrice, const QString& quantity);
// 10 % of the amount, halves away from zero; none when the amount is no number.
std::optional<QString> TradeVatText(const QString& amount);
// Unit price times quantity, when both are numbers and the product is within the arithmetic's
// range; whether it fits the amount box is TradeAmountFits.
std::optional<qint64> TradeProduct(const QString& unitPrice, const QString& quantity);
// The amount with its VAT (an empty VAT box counts 0), what "전액입금" and "전액미수" propose; none
// when the amount, or a VAT that is not empty, is no number.
std::optional<qint64> TradeWithVat(const QString& amount, const QString& vat);
// Whether the value's "#,##0" text fits an amount box's 15 bytes.
bool TradeAmountFits(qint64 value);
// The most an amount box shows, for the message of one that does not fit.
QString TradeAmountMostText();

inline constexpr int kTradeAmountBytes = 15;
inline constexpr int kTradeRemarkBytes = 300;
