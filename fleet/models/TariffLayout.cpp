/*
 * Works out which grid cell a stored tariff column is edited in, how a view looks under a scheme,
 * and where Enter goes next. A layout starts from the plain band captions; each row of the rule
 * table that matches both view and scheme is then laid over them in table order. Cell lookup and
 * the Enter walk do not use those rules: the walk asks its caller which columns are hidden.
 */
#include "fleet/models/TariffLayout.h"

#include <QByteArray>
#include <algorithm>

namespace {

// One bit per view, so that a single rule can serve several of them, as DR | DI does for scheme
// "5".
enum : unsigned { DR = 1, DI = 2, LR = 4, LI = 8, All = DR | DI | LR | LI };

unsigned viewBit(TariffView v) {
    switch (v) {
    case TariffView::DialogRent:
        return DR;
    case TariffView::DialogInsu:
        return DI;
    case TariffView::ListRent:
        return LR;
    case TariffView::ListInsu:
        return LI;
    }
    return 0;
}

// One rule: for the schemes listed (single digits), in the views named, hide the band column
// ranges and caption the columns from `captionFrom` on.
struct Rule {
    // A set of digits, not one name: "78" serves scheme "7" and scheme "8".
    const char* schemes;
    unsigned views;
    const char* hide; // "1-5,13-15"
    // Counted from 1 like the band columns; 0 goes with empty captions, where it is never used as
    // an index.
    int captionFrom;
    const char16_t* captions; // separated by "|"
};

// clang-format off
const Rule kRules[] = {
    // Month and year columns of the insurance-replacement grid are never shown in the dialog; the
    // list hides them only under the day schemes.
    {"0123456789", DI, "16-22", 0, u""},
    {"01235",      LI, "16-22", 0, u""},
    {"0", All,     "1-5,13-15", 9, u"1일~2일|3일~4일|5일~6일|7일이상"},
    {"1", All,     "1-5",       0, u""},
    {"2", All,     "1-5,12-15", 9, u"1일~2일|3일~6일|7일이상"},
    {"3", All,     "10-15",     0, u""},
    {"5", DR | DI, "1-5,13-15", 9, u"1일~5일|6일~10일|11~15일|16일이상"},
    {"5", LR | LI, "1-5,13-15", 9, u"1일~5일|6일~10일|11일~15일|16일이상"},
    {"78", DR, "", 1, u"1시간|6시간|12시간|24시간|30시간|36시간|48시간|54시간|60시간|72시간|78시간|84시간|96시간|102시|108시|120시"},
    {"78", LR, "", 1, u"1시간|6시간|12시간|24시간|30시간|36시간|48시간|54시간|60시간|72시간|78시간|84시간|96시간|102시간|108시간|120시간"},
    {"9", DR, "2-8,10-22", 0, u""},
    {"9", LR, "2-8,10-15", 0, u""},
};
// clang-format on

// A stored scheme is one digit; anything else matches no rule (no rule is the basic layout).
bool matches(const char* schemes, const QString& scheme) {
    return scheme.size() == 1 && scheme[0].isDigit() && QByteArray(schemes).contains(char(scheme[0].unicode()));
}

void hideRanges(const char* ranges, QList<int>* hidden) {
    for (const QByteArray& part : QByteArray(ranges).split(',')) {
        // An empty range text still splits into one empty part, which would otherwise be read as
        // column 0.
        if (part.isEmpty())
            continue;
        const QList<QByteArray> ends = part.split('-');
        const int from = ends[0].toInt();
        const int to = ends.size() > 1 ? ends[1].toInt() : from;
        for (int c = from; c <= to; ++c) {
            if (!hidden->contains(c))
                hidden->append(c);
        }
    }
}

} // namespace

TariffCell TariffFamilyRow(TariffFamily family) {
    switch (family) {
    case TariffFamily::Rent:
        return {TariffGridId::Rent, 1, 0};
    case TariffFamily::Nav:
        return {TariffGridId::Rent, 2, 0};
    case TariffFamily::In10:
        return {TariffGridId::Rent, 3, 0};
    case TariffFamily::In30:
        return {TariffGridId::Rent, 4, 0};
    case TariffFamily::InsuRent:
        return {TariffGridId::Insu, 1, 0};
    }
    return {};
}

TariffCell TariffCellOf(const QString& column) {
    // Longest prefix first: "InsuRentAmt" must not be read as "RentAmt" (it does not start so, but
    // keep the match exact all the same).
    for (int f = 0; f < kTariffFamilyCount; ++f) {
        const TariffFamily family = TariffFamilyAt(f);
        const QString prefix = TariffPrefix(family);
        if (!column.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString suffix = column.mid(prefix.size());
        for (const TariffBand& b : TariffBands()) {
            // Bands without a grid column are passed over, so a D8 name falls through to the empty
            // cell.
            if (b.gridCol > 0 && suffix.compare(QLatin1String(b.suffix), Qt::CaseInsensitive) == 0) {
                TariffCell cell = TariffFamilyRow(family);
                cell.col = b.gridCol;
                return cell;
            }
        }
    }
    return {};
}

TariffLayout TariffLayoutFor(TariffView view, const QString& scheme) {
    TariffLayout out;
    for (const TariffBand& b : TariffBands()) {
        if (b.gridCol > 0)
            out.bandCaptions << QString::fromUtf16(b.caption);
    }
    if (view == TariffView::DialogRent) {
        out.rowCaptions = scheme == QLatin1String("6")
                              ? QStringList{QStringLiteral("표준요금"), QStringLiteral("주중요금"), QStringLiteral("주말요금"), QStringLiteral("보험료")}
                              : QStringList{QStringLiteral("표준요금"), QStringLiteral("네비게이션"), QStringLiteral("일반자차"), QStringLiteral("슈퍼자차")};
    } else if (view == TariffView::DialogInsu) {
        out.rowCaptions = QStringList{QStringLiteral("보험대차")};
    }
    const unsigned bit = viewBit(view);
    for (const Rule& r : kRules) {
        if (!(r.views & bit) || !matches(r.schemes, scheme))
            continue;
        // More than one rule can match: ListInsu under "0" collects 16-22 and then 1-5 and 13-15,
        // hence the sort below.
        hideRanges(r.hide, &out.hidden);
        const QStringList captions = QString::fromUtf16(r.captions).split(u'|', Qt::SkipEmptyParts);
        // Band column 9 is index 8, so scheme "2" replaces the captions of columns 9, 10 and 11
        // and leaves the rest basic.
        for (int i = 0; i < captions.size(); ++i)
            out.bandCaptions[r.captionFrom - 1 + i] = captions[i];
    }
    std::sort(out.hidden.begin(), out.hidden.end());
    return out;
}

// Takes the step first and looks for hidden columns after. With columns 1 to 5 hidden, Enter on
// (22, 1) of the rent grid tries columns 1, 2 and 3 of row 2, finds all three hidden and returns
// (22, 1). The row may come back one past the grid's last, which the caller has to check.
TariffStep NextTariffCell(int col, int row, bool insuGrid, const std::function<bool(int)>& hidden) {
    int c = col + 1;
    int r = row;
    if (c > kTariffGridBands) {
        if (insuGrid)
            return {col, row, true};
        ++r;
        c = 1;
    }
    // Keeps the callback from being asked about column 23, which the second look reaches from
    // column 21 when 22 is hidden.
    auto isHidden = [&](int x) { return x <= kTariffGridBands && hidden(x); };
    if (isHidden(c)) {
        ++c;
        if (isHidden(c)) {
            ++c;
            if (isHidden(c))
                return {col, row, false};
        }
    }
    if (c > kTariffGridBands)
        return {col, row, false};
    return {c, r, false};
}
