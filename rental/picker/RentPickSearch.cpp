#include "rental/picker/RentPickSearch.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListPager.h"
#include "fleet/status/CarAvailability.h"

namespace {

QDate boxDay(const QString& text) {
    const QString t = text.trimmed();
    return t.size() == 10 ? QDate::fromString(t, QStringLiteral("yyyy-MM-dd")) : QDate();
}

QTime tagTime(const QString& tag) {
    const QString t = tag.trimmed();
    if (t.size() < 4)
        return QTime(0, 0);
    bool okH = false, okM = false;
    const int h = t.left(2).toInt(&okH);
    const int m = t.right(2).toInt(&okM);
    const QTime time(h, m);
    return okH && okM && time.isValid() ? time : QTime(0, 0);
}

QString stamp(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

enum class Plan { Walk, Matches, Letters };
ListQuery pickQuery(const RentPickFilter& f, Plan plan);
// The search word's condition (none without a word), and for Letters the letters' lookup.
void addWord(ListQuery* q, const RentPickFilter& f, Plan plan);

// How many contracts of the list's head (its newest planned ends) a search word looks at, and how
// many of them must match: when they match as densely as a first window in 4,000 contracts, the
// list's order is walked; otherwise the matches are found through the word's indexes and sorted.
// A quarter of that head tells the same: the look costs a quarter of the window's own read.
constexpr int kSearchHead = 1000;
constexpr int kHeadMatches = ListPager::kWindowRows / 4;

// The planned end with an empty text joined: the same values in the same order, which no index
// serves, so that the planner reads the matches instead of walking the list's index.
const char* const kMatchesOrder = "(P.E_Dt || '') DESC NULLS LAST, P.OrderID DESC";

// True when the head of the list's order under the search's other conditions (the period, the
// state, the customer) holds the word's rows as densely as a first window needs. The head is taken after those
// conditions: the newest planned ends are often bookings past the period, and a head of them alone
// would send a common name to its matches (tens of thousands, read and sorted).
bool headFillsWindow(const RentPickFilter& f) {
    RentPickFilter rest = f;
    rest.word.clear();
    const ListQuery base = pickQuery(rest, Plan::Walk);
    ListQuery word;
    addWord(&word, f, Plan::Walk);
    const QString head = QStringLiteral(
        "SELECT count(*) FROM (SELECT 1 FROM (SELECT P.* FROM RentOrder AS P%1 "
        "ORDER BY P.E_Dt DESC NULLS LAST, P.OrderID DESC LIMIT %2) AS P%3 LIMIT %4) AS h")
        .arg(base.whereText()).arg(kSearchHead).arg(word.whereText()).arg(kHeadMatches);
    DbRecordset rs;
    DbError error;
    // Failing, the walk: the window's own read reports what went wrong.
    if (!ListRead(head, base.params + word.params, &rs, &error) || rs.recordCount() == 0)
        return true;
    return rs.cell(0, 0).toInt() >= kHeadMatches;
}

// True when the word holds three letters or digits in a row: the trigram indexes can then look it
// up; a shorter word would read them whole, and the list's order is walked instead.
bool hasTrigramRun(const QString& word) {
    int run = 0;
    for (const QChar c : word) {
        run = c.isLetterOrNumber() ? run + 1 : 0;
        if (run >= 3)
            return true;
    }
    return false;
}

// The word as the letters of the contracts are looked up for it: the phone's without its dashes, as
// the phones are searched.
QString lettersWord(const RentPickFilter& f) {
    QString word = ListQuery::searchText(f.word);
    return f.field == 1 ? word.remove(QLatin1Char('-')) : word;
}


} // namespace

RentPickAsk CheckRentPickRequest(const RentPickFilter& f) {
    if (f.from.trimmed().isEmpty())
        return RentPickAsk::NoStart;
    if (f.to.trimmed().isEmpty())
        return RentPickAsk::NoEnd;
    if (f.custCd.trimmed().isEmpty() && f.word.trimmed().isEmpty())
        return RentPickAsk::NoWord;
    if (!boxDay(f.from).isValid())
        return RentPickAsk::BadStart;
    if (!boxDay(f.to).isValid())
        return RentPickAsk::BadEnd;
    return RentPickAsk::Ok;
}

QDate DefaultPickFrom(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return first.addMonths(-18);
}

QDate DefaultPickTo(const QDate& today) {
    return QDate(today.year(), today.month(), today.daysInMonth());
}

QDateTime PickLowerBound(const QString& day, const QString& time) {
    const QDate d = boxDay(day);
    return d.isValid() ? QDateTime(d, tagTime(time)) : QDateTime();
}

QDateTime PickUpperBound(const QString& day, const QString& time) {
    const QDate d = boxDay(day);
    return d.isValid() ? QDateTime(d.addDays(1), tagTime(time)) : QDateTime();
}

ListQuery RentPickQuery(const RentPickFilter& f) {
    // A word found in few contracts would walk the whole order to fill a window: when the head of
    // the order holds no window of it, its matches are read, through the trigram indexes when they
    // can look the word up, otherwise through the contracts' letters (a word of one or two).
    ListQuery q = pickQuery(f, Plan::Walk);
    const QString word = lettersWord(f);
    const bool indexed = f.field == 0 || f.field == 1 || f.field == 3;
    if (indexed && !word.isEmpty() && !headFillsWindow(f))
        q = pickQuery(f, hasTrigramRun(word) ? Plan::Matches : Plan::Letters);
    return q;
}

namespace {

void addWord(ListQuery* q, const RentPickFilter& f, Plan plan) {
    const bool matches = plan != Plan::Walk;
    const QString word = ListQuery::searchText(f.word);
    if (!word.isEmpty()) {
        switch (f.field) {
        case 1:
            q->addContainsDigits({QStringLiteral("P.TelNo"), QStringLiteral("P.HTelNo")}, word);
            break;
        case 2:
            q->addContains({QStringLiteral("P.InArea"), QStringLiteral("P.OutArea")}, word);
            break;
        case 3:
            q->addContains({QStringLiteral("P.OrderNo")}, word);
            break;
        case 4:
            q->addContains({QStringLiteral("P.Remark")}, word);
            break;
        default: {
            // Walking, the car's number through a subquery that the planner keeps beside the walk;
            // reading the matches, the cars' keys as an array, whose contracts the planner reads
            // beside the name's.
            const QString pattern = ListQuery::containsPattern(word);
            q->add(matches ? QStringLiteral("(P.OrderNm ILIKE ? OR P.CarID = ANY (ARRAY(SELECT CarID FROM Car WHERE CarNo ILIKE ?)))")
                          : QStringLiteral("(P.OrderNm ILIKE ? OR P.CarID IN (SELECT CarID FROM Car WHERE CarNo ILIKE ?))"),
                  {pattern, pattern});
            break;
        }
        }
    }
    if (plan == Plan::Letters) {
        // Every contract whose name, phones or number holds the word holds its letters; for the
        // name field, the contracts of the cars whose number holds it besides.
        const QString letters = QStringLiteral(
            "dbo.orv_letters_and_pairs(dbo.orv_rent_texts(P.OrderNm, P.TelNo, P.HTelNo, P.GaCarNo, P.OrderNo)) "
            "@> dbo.orv_text_keys(?)");
        if (f.field == 0)
            q->add(QStringLiteral("(") + letters +
                      QStringLiteral(" OR P.CarID = ANY (ARRAY(SELECT CarID FROM Car WHERE CarNo ILIKE ?)))"),
                  {lettersWord(f), ListQuery::containsPattern(word)});
        else
            q->add(letters, {lettersWord(f)});
    }
}

// The statement walking the list's order, or reading the matches of the search word through their
// indexes and sorting them: the trigram indexes (Matches) or the contracts' letters (Letters).
ListQuery pickQuery(const RentPickFilter& f, Plan plan) {
    const bool matches = plan != Plan::Walk;
    ListQuery q;
    q.select = QStringLiteral(
        "SELECT P.OrderID, dbo.func_GetSysCodeName('10', P.SgCheck) AS SgCheckNm, "
        "dbo.func_GetSysCodeName('13', P.OrderStatus) AS OrderStatusNm, "
        "left(P.S_Dt, 10) || '일 ~' || coalesce(left(P.E_Dt, 10) || '일', '') AS RentDt, P.OrderNo, "
        "M.CarSubNm AS CarSubIDNm, B.CarNo, P.OrderNm, P.TelNo, P.HTelNo, "
        "coalesce(dbo.orv_masked_jumin(C.JuminNo), '') AS JuminNo, "
        "P.OrderRate, coalesce(P.OrderToTalAmt, 0) AS TotalAmt, P.OrderMoney, P.OverMoney, Y.Paid AS PaidToTalAmt, "
        "coalesce(P.OrderToTalAmt, 0) - coalesce(Y.Paid, 0) - coalesce(Y.Loss, 0) AS DelayAmt, P.Remark, "
        "P.CarID, P.SgCheck, P.CustCd, P.OrderAgentCd, "
        "CASE WHEN P.OrderAgentCd IS NULL THEN '본사' ELSE A.AgentNm END AS OrderAgentNm, "
        "coalesce(C.ZipCode, '') AS ZipCode, coalesce(C.Address1, '') AS Address1, "
        "coalesce(C.Address2, '') AS Address2, P.InDt, P.OutDt, B.CarSubID, "
        // Shown masked; the whole number only for the record the pick writes into.
        "coalesce(C.JuminNo, '') AS WholeJuminNo "
        "FROM RentOrder AS P "
        "JOIN Car AS B ON B.CarID = P.CarID "
        "JOIN CarCode AS M ON M.CarSubID = B.CarSubID "
        "LEFT JOIN Customer AS C ON C.CustCd = P.CustCd "
        "LEFT JOIN Agent AS A ON A.AgentCd = P.OrderAgentCd "
        // Claim losses ("13") apart; a contract without payments has no paid amount at all.
        "LEFT JOIN LATERAL (SELECT CASE WHEN count(*) > 0 THEN coalesce(sum(Q.PaidAmt) FILTER "
        "(WHERE Q.PayType IS DISTINCT FROM '13'), 0) END AS Paid, "
        "sum(Q.PaidAmt) FILTER (WHERE Q.PayType = '13') AS Loss "
        "FROM OrderPayment AS Q WHERE Q.OrderID = P.OrderID) AS Y ON true");
    q.add(QStringLiteral("P.OrderStatus NOT IN ('1', '5')"));
    const QString cust = f.custCd.trimmed();
    if (!cust.isEmpty()) {
        bool ok = false;
        const int code = cust.toInt(&ok);
        if (ok)
            q.add(QStringLiteral("P.CustCd = ?"), {code});
        else
            q.add(QStringLiteral("false"));
    }
    addWord(&q, f, plan);
    if (!f.state.trimmed().isEmpty())
        q.add(QStringLiteral("P.OrderStatus = ?"), {f.state.trimmed()});
    // The rental's span touches the period, both ends included; a period that ends before it
    // starts holds nothing.
    const QDateTime lower = PickLowerBound(f.from, f.fromTime), upper = PickUpperBound(f.to, f.toTime);
    if (!lower.isValid() || !upper.isValid() || upper < lower)
        q.add(QStringLiteral("false"));
    else
        q.add(QStringLiteral("dbo.func_RentPickSpan(P.InDt, P.OutDt, P.RentPeriod) && "
                         "tsrange(?::timestamp, ?::timestamp, '[]')"),
              {stamp(lower), stamp(upper)});
    q.order = matches ? QString::fromLatin1(kMatchesOrder) : QStringLiteral("P.E_Dt DESC NULLS LAST, P.OrderID DESC");
    if (f.outAt.isValid()) {
        // The pager repeats the order's items in its seeks, which take no bound values: the moment
        // is written from the QDateTime (digits alone), never from typed text.
        const QString at = f.outAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
        q.order = QStringLiteral("coalesce(") + RentalOutSpanSql(QStringLiteral("P"), QStringLiteral("getdate()")) +
                  QStringLiteral(" @> TIMESTAMP '") + at + QStringLiteral("', false) DESC, ") + q.order;
    }
    return q;
}

} // namespace
