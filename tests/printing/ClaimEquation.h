// Reads a claim's printed charge line as an insurer checking it would: the parts between "=" that
// hold figures are worked out and must agree, and the last is what the line claims. Units and
// reasons are read as printed: "4일" is 4, "90%" a factor of 0.9, "6시간(90,000)" the fee 90,000,
// "(135,000)" that figure, "[...]" a bracket, and any other "(...)" a reason that counts nothing.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <optional>

struct ClaimEquation {
    bool ok = false;               // every part read and all agree
    std::optional<qint64> result;  // the last part's figure
    QString why;                   // what failed
};

namespace claim_equation_detail {

struct Parser {
    QString s;
    int i = 0;
    bool bad = false;

    void blanks() {
        while (i < s.size() && s[i] == u' ')
            ++i;
    }
    double number() {
        blanks();
        const int from = i;
        while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
            ++i;
        if (from == i) {
            bad = true;
            return 0;
        }
        return s.mid(from, i - from).toDouble();
    }
    double factor() {
        blanks();
        if (i < s.size() && s[i] == u'(') {
            ++i;
            const double v = expr();
            blanks();
            if (i < s.size() && s[i] == u')')
                ++i;
            else
                bad = true;
            return v;
        }
        if (i < s.size() && s[i] == u'-') {
            ++i;
            return -factor();
        }
        return number();
    }
    double term() {
        double v = factor();
        for (;;) {
            blanks();
            if (i < s.size() && s[i] == u'*') {
                ++i;
                v *= factor();
            } else if (i < s.size() && s[i] == u'/') {
                ++i;
                v /= factor();
            } else {
                return v;
            }
        }
    }
    double expr() {
        double v = term();
        for (;;) {
            blanks();
            if (i < s.size() && s[i] == u'+') {
                ++i;
                v += term();
            } else if (i < s.size() && s[i] == u'-') {
                ++i;
                v -= term();
            } else {
                return v;
            }
        }
    }
};

// One part as arithmetic; nullopt for a part with no figure (a caption such as "청구금액").
inline std::optional<double> part(QString t, bool* bad) {
    static const QRegularExpression hourFee(QStringLiteral("\\d+\\s*시간\\s*\\(\\s*([\\d,]+)\\s*\\)"));
    static const QRegularExpression figure(QStringLiteral("\\(\\s*([\\d,]+)\\s*\\)"));
    static const QRegularExpression reason(QStringLiteral("\\([^()]*\\)"));
    static const QRegularExpression days(QStringLiteral("(\\d+)\\s*일"));
    static const QRegularExpression percent(QStringLiteral("([\\d.]+)\\s*%"));
    static const QRegularExpression grouped(QStringLiteral("(\\d),(\\d)"));
    t.replace(hourFee, QStringLiteral(" \\1 "));
    t.replace(figure, QStringLiteral(" \\1 "));
    t.replace(reason, QStringLiteral(" "));
    t.replace(days, QStringLiteral("\\1"));
    while (t.contains(grouped))
        t.replace(grouped, QStringLiteral("\\1\\2"));
    t.replace(percent, QStringLiteral("[\\1/100]"));
    QString kept;
    for (const QChar c : t) {
        if (c.isDigit() || QStringLiteral(".+-*/ ").contains(c))
            kept += c;
        else if (c == u'[')
            kept += u'(';
        else if (c == u']')
            kept += u')';
    }
    if (!std::any_of(kept.begin(), kept.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    Parser p{kept.trimmed()};
    const double v = p.expr();
    p.blanks();
    if (p.bad || p.i != p.s.size())
        *bad = true;
    return v;
}

} // namespace claim_equation_detail

inline ClaimEquation EvaluateClaimEquation(const QString& line) {
    ClaimEquation out;
    std::optional<double> first;
    for (const QString& piece : line.split(u'=')) {
        bool bad = false;
        const std::optional<double> v = claim_equation_detail::part(piece, &bad);
        if (bad) {
            out.why = QStringLiteral("unreadable part \"%1\"").arg(piece);
            return out;
        }
        if (!v)
            continue;
        if (first && std::fabs(*v - *first) >= 0.5) {
            out.why = QStringLiteral("\"%1\" is %2, not %3").arg(piece).arg(*v, 0, 'f', 2).arg(*first, 0, 'f', 2);
            return out;
        }
        if (!first)
            first = v;
        out.result = qint64(std::llround(*v));
    }
    if (!first) {
        out.why = QStringLiteral("no figures");
        return out;
    }
    out.ok = true;
    return out;
}
