// An exact decimal number for amounts, rates and durations read from text: units / 10^scale.
// Won amounts are whole numbers and convert implicitly; fractions (an amount times a rate) stay exact.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

class Decimal {
public:
    // At most this many significant digits, so that every step stays inside qint64.
    static constexpr int kMaxDigits = 18;

    constexpr Decimal() = default;
    constexpr Decimal(qint64 whole) : m_units(whole) {}
    // units / 10^scale; scale 0 to kMaxDigits.
    static Decimal fromUnits(qint64 units, int scale);

    // Reads a number the way the office's locale writes it: blanks around, one leading sign, ","
    // between digits of the whole part (anywhere: "1,2345" is 12345), "." before the decimals.
    // Nothing else (no exponents, currency signs or parentheses); too many digits is no number.
    static std::optional<Decimal> fromText(QStringView text);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // To a whole number: halves to the even neighbour; toward zero; toward plus infinity.
    qint64 rounded() const;
    qint64 cut() const;
    qint64 ceil() const;

    // Plain digits, a minus sign, and only the decimals the value needs: "1234", "-12.5", "0".
    QString toPlainText() const;

    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    qint64 m_units = 0;
    int m_scale = 0;
};

// An amount times a price or count can pass 64 bits before it is divided back.
__extension__ typedef __int128 WideInt;

// 10^n for n from 0 to 18.
qint64 PowerOfTen(int n);

// "1,234,567" for whole numbers; a minus sign in front of negatives.
QString GroupThousands(qint64 value);
