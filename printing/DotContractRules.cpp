#include "printing/DotContractRules.h"

#include "core/text/AmountRound.h"
#include "core/text/Decimal.h"
#include "core/text/RegNoPhone.h"
#include "printing/ContractLayoutRules.h"

#include <optional>

const QStringList& DotFontNames() {
    static const QStringList names = {
        QStringLiteral("굴림"), QStringLiteral("굴림체"), QStringLiteral("돋움"), QStringLiteral("돋움체"),
        QStringLiteral("바탕"), QStringLiteral("바탕체"), QStringLiteral("궁서"), QStringLiteral("궁서체"),
        QStringLiteral("신명조"), QStringLiteral("중고딕"), QStringLiteral("견고딕")};
    return names;
}

namespace {

// The value without its last `keep` characters plus the stars, for values longer than 9.
QString maskTail(const QString& value, int cut, const QString& stars) {
    const QString v = value.trimmed();
    return v.size() > 9 ? v.left(v.size() - cut) + stars : QString();
}

// "#,###,###": no digit for zero or empty; a text that is no number is reported.
bool amount(const QString& text, QString* out, QString* bad) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out->clear();
        return true;
    }
    const std::optional<Decimal> d = Decimal::fromText(t);
    if (!d) {
        *bad = t;
        return false;
    }
    const qint64 whole = d->rounded();
    *out = whole == 0 ? QString() : GroupThousands(whole);
    return true;
}

// a * b / 100 exactly; nullopt when it leaves the decimal range.
std::optional<Decimal> percentOf(const Decimal& a, const Decimal& b) {
    const int scale = a.scale() + b.scale() + 2;
    if (scale > Decimal::kMaxDigits)
        return std::nullopt;
    qint64 units = 0;
    if (__builtin_mul_overflow(a.units(), b.units(), &units))
        return std::nullopt;
    return Decimal::fromUnits(units, scale);
}

// Whole won / 1.1, an exact half to the even neighbour.
qint64 supplyOf(qint64 total) {
    // total * 10 / 11 without overflowing: split total into its multiple of 11 and the rest.
    const qint64 rest10 = (total % 11) * 10;
    qint64 q = total / 11 * 10 + rest10 / 11;
    const qint64 r = rest10 % 11;
    if (2 * std::llabs(r) > 11 || (2 * std::llabs(r) == 11 && (q % 2) != 0))
        q += r < 0 ? -1 : 1;
    return q;
}

} // namespace

QString MaskJumin(const QString& juminNo) { return MaskedJumin(juminNo.trimmed()); }
QString MaskMobile(const QString& hPhoneNo) { return maskTail(hPhoneNo, 9, QStringLiteral("****")); }
QString MaskLicence(const QString& licenNo) { return maskTail(licenNo, 9, QStringLiteral("*********")); }
QString MaskAddress(const QString& address1) {
    const QString a = address1.trimmed();
    return a.isEmpty() ? QString() : a + QStringLiteral("******");
}

QString DotRenterCode(const QString& custCd) { return QString(QStringLiteral("0000000000") + custCd.trimmed()).right(10); }

bool BuildDotContractPage(const QHash<QString, QString>& rental, const DotParty& renter, bool renterFound,
                          const DotParty& driver, const DotParty& second, QList<DotItem>* items, QString* bad) {
    auto v = [&rental](const char* col) { return rental.value(QString::fromLatin1(col)).trimmed(); };
    QList<DotItem> page;
    auto put = [&page](double x, double y, const QString& text) { page.append(DotItem{x, y, text}); };

    // Every amount first, so that a bad one stops the page before any item exists.
    QString deMoney, money, rateAmt, add[8];
    if (!amount(v("OrderDeMoney"), &deMoney, bad) || !amount(v("OrderMoney"), &money, bad))
        return false;
    for (int i = 0; i < 8; ++i)
        if (!amount(v(QStringLiteral("OrderAddAmt%1").arg(i).toLatin1().constData()), &add[i], bad))
            return false;
    if (!v("OrderDeMoney").isEmpty() && !v("OrderRate").isEmpty()) {
        const std::optional<Decimal> d = Decimal::fromText(v("OrderDeMoney")), r = Decimal::fromText(v("OrderRate"));
        if (!r) {
            *bad = v("OrderRate");
            return false;
        }
        // D - D * (100 - R) / 100 is D * R / 100.
        const std::optional<Decimal> part = percentOf(*d, *r);
        if (!part) {
            *bad = v("OrderRate");
            return false;
        }
        const qint64 cut = CutHundred(*part);
        rateAmt = cut == 0 ? QString() : GroupThousands(cut);
    }
    QString vat, supply;
    const bool withMoney = !v("OrderMoney").isEmpty() && v("OrderMoney") != u"0";
    if (withMoney) {
        const qint64 total = Decimal::fromText(v("OrderMoney"))->rounded();
        const qint64 s = supplyOf(total);
        vat = (total - s) == 0 ? QString() : GroupThousands(total - s);
        supply = s == 0 ? QString() : GroupThousands(s);
    }
    auto chk = [&v](int slot) { return v(QStringLiteral("OrderAddChk%1").arg(slot).toLatin1().constData()); };

    if (!v("OrderNo").isEmpty())
        put(223, 18, v("OrderNo"));
    // A car let out before its planned start was let from that moment.
    const PrintedStart start = ContractPrintedStart(v("S_Dt"), v("S_Time"), v("S_Min"), v("InDt"));
    // The form's fixed places, row by row: the car and the places, the renter and the period, the
    // readings, the two drivers, the standard rent and the discount rate.
    page += QList<DotItem>{
        {5, 30, v("CarSubIDNm") + QLatin1Char('(') + v("FuelTypeNm") + QLatin1Char(')')},
        {80, 30, v("CarNo")}, {150, 30, v("InAreaNm")}, {223, 30, v("OutAreaNm")},
        {5, 38, renter.custNm}, {80, 38, DotRenterCode(renterFound ? v("CustCd") : QString())},
        {150, 38, start.date + u' ' + start.hour + u' ' + start.minute + u' '}, {223, 38, v("OutDt")},
        {150, 46, v("E_Dt") + u' ' + v("E_Time") + u' ' + v("E_Min") + u' '}, {223, 46, v("OutAreaNm")},
        {5, 42.5, MaskJumin(renter.juminNo)}, {80, 42.5, QStringLiteral("KOREA")},
        {5, 48, MaskAddress(renter.address1)}, {80, 48, MaskMobile(renter.hPhoneNo)},
        {150, 54, v("PreMile")}, {200, 54, v("CurMile")},
        {5, 58, MaskLicence(renter.licenNo)}, {80, 58, renter.licenLimitDt.trimmed()},
        {5, 70, driver.custNm}, {80, 70, MaskJumin(driver.juminNo)},
        {5, 75, MaskAddress(driver.address1)}, {80, 75, MaskMobile(driver.hPhoneNo)},
        {5, 81, MaskLicence(driver.licenNo)}, {80, 81, driver.licenLimitDt.trimmed()},
        {5, 87, second.custNm}, {80, 87, MaskMobile(second.hPhoneNo)},
        {5, 92, MaskJumin(second.juminNo)}, {5, 97, MaskAddress(second.address1)},
        {260, 79, deMoney}, {237, 86, v("OrderRate")}};
    if (!v("OrderDeMoney").isEmpty() && !v("OrderRate").isEmpty())
        put(260, 86, rateAmt);
    put(260, 92, money);
    // An extra charge prints on its own line of the amounts where its slot holds the line's choice.
    struct ExtraLine {
        int slot;
        QStringView choice;
        double y;
    };
    const auto extraLines = [&](std::initializer_list<ExtraLine> lines) {
        for (const ExtraLine& l : lines)
            if (chk(l.slot) == l.choice)
                put(260, l.y, add[l.slot]);
    };
    extraLines({{3, u"1", 98}, {0, u"1", 104}, {0, u"2", 110}, {1, u"1", 116}, {2, u"1", 123}, {6, u"1", 129}});
    if (withMoney) {
        put(260, 135, money);
        put(260, 141, vat);
        put(260, 147, supply);
    }
    extraLines({{4, u"1", 154}, {5, u"1", 160}});
    put(260, 172, money);
    put(10, 202, v("AgentNm") + QStringLiteral("☎ : ") + v("AgentTelNo"));
    put(10, 205, v("AgentAddr1") + u' ' + v("AgentAddr2"));
    *items = page;
    return true;
}
