/*
 * Holds the rules for recording a premium or instalment payment: which instalment and amount to
 * propose, whether a payment may be saved, and the wording when it may not. The functions work
 * only on the values passed in and share nothing but the constant text tables. OpenInstalments is
 * the base: the skipped instalments, the test for a completed term and the refusal all derive from
 * its list. RefusePayment picks the reason, and PayRefusalText then words it, which needs the same
 * facts and instalment number that gave the reason.
 */
#include "fleet/payments/CarPayRules.h"

#include "core/text/Decimal.h"

#include <QRegularExpression>
#include <limits>

const CarPayTerms& PayTerms(CarPayKind kind) {
    // Both tables are filled by position, so the values must follow the field order of
    // CarPayTerms; two swapped texts would still compile. They are built once and live until the
    // program ends, so callers may keep the returned reference.
    static const CarPayTerms premium{
        "CarInSu",
        "InSuCd",
        QStringLiteral("dlgUpdateInSuPay"),
        QStringLiteral("보험료 납부등록"),
        QStringLiteral("보험료 납부수정"),
        QStringLiteral("(보험료 납부등록시 자동으로 잔여개월 및 회차를 정산합니다.)"),
        QStringLiteral("일에 납부한 보험료 내역을 "),
        QStringLiteral("보험료 완납 : 해당 차량에 대한 보험료 납입이 완납 되었습니다."),
        QStringLiteral("보험료는"),
        QStringLiteral("frmCarInSuPayList"),
        QStringLiteral("보험료 납부관리"),
        QStringLiteral("보험료 납부관리"),
        "InSuCorp",
        QStringLiteral("12"),
        QStringLiteral("보험회사"),
        QStringLiteral("에 납부하신 보험료의 납입내역을 삭제하시겠습니까.?"),
    };
    static const CarPayTerms instalment{
        "CarHarbu",
        "HarCd",
        QStringLiteral("dlgUpdateHarPay"),
        QStringLiteral("할부금 납부등록"),
        QStringLiteral("할부금 납부수정"),
        QStringLiteral("(할부금 납부등록시 자동으로 잔여개월 및 회차를 정산합니다.)"),
        QStringLiteral("일에 납부한 할부금 내역을 "),
        QStringLiteral("할부금 : 할부대금 납입 마지막 회차입니다. 할부금 정보를 완납으로 설정 하시겠습니까?"),
        QStringLiteral("할부금은"),
        QStringLiteral("frmCarHarbuPayList"),
        QStringLiteral("할부관리"),
        QStringLiteral("할부금 지급내역"),
        "HarBuCorp",
        QStringLiteral("13"),
        QStringLiteral("할부회사"),
        QStringLiteral("에 납부하신 할부금 납입내역을 삭제하시겠습니까.?"),
    };
    return kind == CarPayKind::Premium ? premium : instalment;
}

QStringList PayCountItems(CarPayKind kind, int n) {
    QStringList items;
    // Instalment i lands at index i - 1, and the proposed position, the stored number and the
    // refusal texts all count on that offset.
    for (int i = 1; i <= n; ++i)
        items << QString::number(i) + QStringLiteral("회차");
    if (n <= 0 && kind == CarPayKind::Premium)
        items << QStringLiteral("일시불");
    return items;
}

int ProposedPayPosition(int n, int firstOpen, int itemCount) {
    if (itemCount <= 0)
        return -1;
    if (n == 1)
        return 0;
    // Turns a number counted from 1 into a list position, capped at the last item: with 3 items,
    // firstOpen 2 gives 1 and firstOpen 5 gives 2. A firstOpen of 0 means nothing is open and
    // picks the last item.
    return firstOpen >= 1 ? qMin(firstOpen, itemCount) - 1 : itemCount - 1;
}

qint64 PremiumShare(qint64 premium, int n) {
    if (n <= 0)
        return premium;
    qint64 q = premium / n;
    const qint64 r = premium % n;
    // Rounds halves away from zero. The remainder carries the premium's sign, hence the absolute
    // value: 1000 over 7 is 142 remainder 6, and 12 >= 7 makes it 143. Seven such shares come to
    // 1001, so the shares need not add up to the premium.
    if (2 * (r < 0 ? -r : r) >= n)
        q += premium < 0 ? -1 : 1;
    return q;
}

std::optional<QString> ProposedPayAmount(CarPayKind kind, int n, qint64 amount) {
    qint64 won = amount;
    if (kind == CarPayKind::Premium) {
        if (n <= 0)
            return std::nullopt;
        won = PremiumShare(amount, n);
    }
    // A zero amount gives an empty string, which clears the box, unlike nullopt, which leaves it
    // alone.
    return won == 0 ? QString() : GroupThousands(won);
}

namespace {

// A premium paid at once is one instalment.
int termCount(CarPayKind kind, int n) {
    // An instalment term of 0 stays 0, so it has no open instalments and a new payment on it is
    // refused as AllPaid.
    return kind == CarPayKind::Premium && n <= 0 ? 1 : n;
}

// "3회차", or "일시불" for a premium paid at once.
QString instalmentName(CarPayKind kind, int n, int count) {
    const QStringList items = PayCountItems(kind, n);
    // A number outside the term has no list item, so it is named from the number itself.
    return count >= 1 && count <= items.size() ? items[count - 1] : QString::number(count) + QStringLiteral("회차");
}

QString onDay(const QString& day) {
    return day.isEmpty() ? QString() : day + QStringLiteral("일에 ");
}

} // namespace

QList<int> OpenInstalments(CarPayKind kind, const PaidFacts& f) {
    QList<int> open;
    const int n = termCount(kind, f.instalments);
    // Recorded numbers beyond the term are ignored: a term of 5 with 1, 2, 4 and 9 recorded leaves
    // 3 and 5 open.
    for (int k = 1; k <= n; ++k)
        if (!f.recorded.contains(k))
            open << k;
    return open;
}

QList<int> SkippedInstalments(CarPayKind kind, const PaidFacts& f, int paidCount) {
    QList<int> skipped;
    for (int k : OpenInstalments(kind, f))
        if (k < paidCount)
            skipped << k;
    return skipped;
}

bool CompletesTerm(CarPayKind kind, const PaidFacts& f, int paidCount) {
    const QList<int> open = OpenInstalments(kind, f);
    // The facts leave out the edited row's own number, so an empty list means other rows already
    // cover the whole term.
    return open.isEmpty() || (open.size() == 1 && open.first() == paidCount);
}

qint64 InstalmentAmount(CarPayKind kind, const PaidFacts& f) {
    return kind == CarPayKind::Premium ? PremiumShare(f.amount, f.instalments) : f.amount;
}

PayRefusal RefusePayment(CarPayKind kind, const PaidFacts& f, int paidCount, bool add, bool paidOff) {
    // An edit that keeps its number passes even if another row holds it or earlier ones are open.
    // An edited row without a number compares unequal to any number and so counts as moved.
    const bool moves = add || f.ownCount != paidCount;
    if (f.held && moves)
        return PayRefusal::AlreadyPaid;
    if (add && OpenInstalments(kind, f).isEmpty())
        return PayRefusal::AllPaid;
    // An instalment is the month it names: one recorded past an open one would leave that one
    // unpaid for good, and the term would read paid in full without it.
    if (moves && paidCount > 0 && !SkippedInstalments(kind, f, paidCount).isEmpty())
        return PayRefusal::Skipped;
    if (add && paidOff && !CompletesTerm(kind, f, paidCount))
        return PayRefusal::NotAllPaid;
    return PayRefusal::None;
}

QString InstalmentRuns(CarPayKind kind, int n, const QList<int>& counts) {
    QStringList runs;
    for (qsizetype i = 0; i < counts.size();) {
        // Needs ascending numbers: j runs to the end of the consecutive stretch and i resumes
        // after it, so 1, 2, 4 gives one run and one single.
        qsizetype j = i;
        while (j + 1 < counts.size() && counts[j + 1] == counts[j] + 1)
            ++j;
        runs << (j == i ? instalmentName(kind, n, counts[i])
                        : instalmentName(kind, n, counts[i]) + QStringLiteral(" ~ ") +
                              instalmentName(kind, n, counts[j]));
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

namespace {

// "미납 회차 : 27회차 ~ 35회차 (9회, 6,345,000 원)".
QString openLine(CarPayKind kind, const PaidFacts& f, const QList<int>& open) {
    // The sum is one rounded instalment times the number open: 705,000 x 9 = 6,345,000.
    return QStringLiteral("미납 회차 : ") + InstalmentRuns(kind, f.instalments, open) +
           QStringLiteral(" (%1회, %2 원)")
               .arg(open.size())
               .arg(GroupThousands(InstalmentAmount(kind, f) * open.size()));
}

} // namespace

QString PayRefusalText(CarPayKind kind, PayRefusal why, const PaidFacts& f, int paidCount) {
    const CarPayTerms& t = PayTerms(kind);
    const int n = termCount(kind, f.instalments);
    QString text;
    if (why == PayRefusal::AlreadyPaid) {
        text = instalmentName(kind, f.instalments, paidCount) + QStringLiteral(" ") + t.paidTopic +
               QStringLiteral(" ") + onDay(f.heldDay) + QStringLiteral("이미 납부 되었습니다.");
    } else if (why == PayRefusal::Skipped) {
        // Not empty when RefusePayment gave Skipped for these same facts and number; first() below
        // relies on that.
        const QList<int> skipped = SkippedInstalments(kind, f, paidCount);
        text = instalmentName(kind, f.instalments, paidCount) +
               QStringLiteral(" 앞의 회차가 아직 납부되지 않았습니다. ") + t.paidTopic +
               QStringLiteral(" 회차 순서대로 등록하여 주십시오.\n") + openLine(kind, f, skipped) +
               QStringLiteral("\n다음 납부 회차 : ") + instalmentName(kind, f.instalments, skipped.first());
    } else if (why == PayRefusal::NotAllPaid) {
        QList<int> open = OpenInstalments(kind, f);
        // The chosen instalment would be paid by this very payment, so it is not listed as
        // missing.
        open.removeAll(paidCount);
        text = QStringLiteral("아직 납부되지 않은 회차가 있어 완납으로 설정할 수 없습니다.\n") +
               openLine(kind, f, open);
    } else {
        text = t.paidTopic + QStringLiteral(" %1회 모두 납부 되었습니다.").arg(n);
    }
    text += QStringLiteral("\n\n납부현황 : 전체 %1회 중 %2회 납부").arg(n).arg(f.paid);
    if (f.lastCount || !f.lastDay.isEmpty()) {
        text += QStringLiteral(", 최근 납부 ");
        if (f.lastCount && *f.lastCount > 0)
            text += instalmentName(kind, f.instalments, *f.lastCount) + QStringLiteral(" ");
        text += f.lastDay.isEmpty() ? QStringLiteral("(납입일 없음)") : f.lastDay;
    }
    return text;
}

std::optional<qint64> ReadPayAmount(const QString& text) {
    // Turns away empty text, a lone sign, fractions and decimal points before any conversion.
    static const QRegularExpression grouped(QStringLiteral("^-?[0-9][0-9,]*$"));
    const QString t = text.trimmed();
    if (!grouped.match(t).hasMatch())
        return std::nullopt;
    const std::optional<Decimal> value = Decimal::fromText(t);
    if (!value || value->scale() != 0)
        return std::nullopt;
    return value->units();
}

int StoredPaidCount(int position, bool add, std::optional<int> loaded) {
    // Position 2 is stored as 3. A result of 0 names no instalment, and RefusePayment does not
    // test it for skipped ones.
    if (position >= 0)
        return position + 1;
    return !add && loaded ? *loaded : 0;
}
