// The most an amount box takes: the range of 32 bits that the payment, cash-book and tax-invoice
// boxes hold. Far above any fee, price or payment a shop handles, and inside every amount column
// with room for the lists' sums.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

constexpr qint64 kAmountBoxMost = 2147483647;
constexpr qint64 kAmountBoxLeast = -kAmountBoxMost - 1;

// The whole won of a box's text, separators and blanks allowed; nothing for a text that is no
// whole number or an amount outside `least` to kAmountBoxMost. An empty text is nothing too.
std::optional<qint64> ReadBoxAmount(const QString& text, qint64 least = kAmountBoxLeast);

// "-2,147,483,648 ~ 2,147,483,647", or from `least` when it is another.
QString AmountBoxRangeText(qint64 least = kAmountBoxLeast);
