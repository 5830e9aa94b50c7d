/*
 * Builds the timetable's queries and turns their rows into plain structs. The text of the booking
 * statement and its parameters come from two separate functions, so the number and order of the
 * placeholders in one must match the list built by the other. Bookings are read either at once or
 * through a background read that is started first and taken later; both ways share the statement
 * and the mapping of a row. Each reader sets its output to empty, or the key to 0, before it
 * reads, and reports a failure by returning false.
 */
#include "fleet/status/HourTimetableStore.h"

#include "core/stores/ComboStore.h"
#include "core/db/DBConnect.h"
#include "core/db/DbRows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <iterator>
#include <memory>

namespace {

// Gives a null string as a typed null, so that the parameter reaches the database as NULL and
// still has the type of a text. An empty string that is not null stays an empty text.
QVariant nullableText(const QString& t) {
    return t.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

} // namespace

// Each filter that is set adds a condition with its values as bound parameters; a filter left at
// its zero or empty value adds nothing.
ListQuery HourCarQuery(const HourCarFilter& f) {
    ListQuery q;
    q.select = QStringLiteral("SELECT A.CarID, CarStatus, CarSubNm, CarNo FROM Car AS A "
                              "INNER JOIN CarCode AS B ON A.CarSubID = B.CarSubID");
    q.add(QStringLiteral("CarStatus NOT IN ('0','4','5')"));
    switch (f.tab) {
    case HourCarFilter::HeadOfficeTab:
        q.add(QStringLiteral("A.AgentCd IS NULL"));
        break;
    case HourCarFilter::BranchTab: {
        bool ok = false;
        // The tab's tag is text while AgentCd is compared as a number: a tag " 12 " is bound as
        // 12.
        const int code = f.branchCd.trimmed().toInt(&ok);
        // A tag that is no number selects no car at all. Leaving the condition out instead would
        // list the cars of every branch under this one's tab.
        if (ok)
            q.add(QStringLiteral("A.AgentCd = ?"), {code});
        else
            q.add(QStringLiteral("false"));
        break;
    }
    // NoTab and AllTab set no limit by branch, so both give the same rows.
    default:
        break;
    }
    if (f.searchCarNo && !f.carNo.trimmed().isEmpty())
        q.addContains({QStringLiteral("CarNo")}, f.carNo.trimmed());
    if (f.carType > 0)
        q.add(QStringLiteral("B.CarType = ?"), {f.carType});
    if (f.carSubId > 0)
        q.add(QStringLiteral("A.CarSubID = ?"), {f.carSubId});
    // This comes on top of the tab's condition and does not replace it, so the choice of a tab
    // cannot widen what a branch user sees.
    if (f.userAgentCd != 0)
        q.add(QStringLiteral("A.AgentCd = ?"), {f.userAgentCd});
    // Cars of one model must follow each other, because the grid merges equal neighbours in its
    // model column. CarID settles the order of cars with the same model and number.
    q.order = QStringLiteral("CarSubNm, CarNo, A.CarID");
    return q;
}

bool ReadHourCars(const HourCarFilter& filter, QList<HourCar>* out) {
    out->clear();
    const ListQuery q = HourCarQuery(filter);
    // The fields in the order of the statement: CarID, CarStatus, CarSubNm, CarNo; each read once.
    return ReadEachRow(q.sql(), q.params, [out](const QSqlQuery& r) {
        auto text = [&r](int f) {
            const QVariant v = r.value(f);
            return v.isNull() ? QString() : v.toString();
        };
        out->append({text(0), text(1), text(2), text(3)});
    });
}

// The two halves exclude each other by RentPeriodOpen, so UNION ALL gives no booking twice. EE_Dt
// and EE_Time are the end to draw: the stored OutDt when there is one, else the planned end. An
// OutDt of "2024-03-05 14:30" gives "2024-03-05" and the hour "14".
QString HourBookingsSql(bool carNoFilter) {
    // The planned days overlap the shown ones: the period range against the days as a half-open
    // range, on the index of drawable bookings. Bookings whose times form none have no range; their
    // date texts are compared instead, so that they are counted. The state's name and the model's
    // come by join: a code function called per row was most of a month's time on the server.
    static const QString columns = QStringLiteral(
        "SELECT P.OrderID, P.OrderStatus, P.SgCheck, P.CarID, P.S_Dt, P.S_Time, P.S_Min, P.E_Dt, P.E_Time, P.E_Min, "
        "(CASE WHEN P.OutDt IS NOT NULL THEN LEFT(P.OutDt, 10) ELSE P.E_Dt END) AS EE_Dt, "
        "(CASE WHEN P.OutDt IS NOT NULL THEN LEFT(RIGHT(P.OutDt, 5), 2) ELSE P.E_Time END) AS EE_Time, "
        "P.OrderNm, P.TelNo, P.HTelNo, SC.CodeNm AS OrderStatusNm, "
        "P.OrderToTalAmt, P.OrderNo, CC.CarNo, CM.CarSubNm AS CarNm "
        "FROM RentOrder AS P LEFT JOIN Car AS CC ON P.CarID = CC.CarID "
        "LEFT JOIN CarCode AS CM ON CM.CarSubID = CC.CarSubID "
        "LEFT JOIN dbo.SysCode AS SC ON SC.CodeGroup = '13' AND SC.Code = btrim(P.OrderStatus::text) "
        "WHERE P.OrderStatus NOT IN ('1','5') AND ");
    // The searched car number narrows the bookings to the cars whose number holds it.
    const QString carNo = carNoFilter ? QStringLiteral("AND P.CarID IN (SELECT CarID FROM Car WHERE CarNo ILIKE ?) ")
                                      : QString();
    // The placeholders stand in this order: range start, range end, car pattern if any, last date,
    // first date, car pattern if any. HourBookingsParams must be changed together with it.
    return columns +
           QStringLiteral("NOT P.RentPeriodOpen AND P.RentPeriod && tsrange(?::timestamp, ?::timestamp, '[)') ") +
           carNo + QStringLiteral("UNION ALL ") + columns +
           QStringLiteral("P.RentPeriodOpen AND P.S_Dt IS NOT NULL AND P.S_Time IS NOT NULL AND P.E_Dt IS NOT NULL "
                          "AND P.E_Time IS NOT NULL AND P.S_Dt <= ? AND P.E_Dt >= ? ") +
           carNo + QStringLiteral("ORDER BY CarID, S_Dt, S_Time, OrderID");
}

// With 2024-03-01 and 3 days, `w` is 2024-03-04, the day after the last shown one. The range then
// runs from 2024-03-01 00:00:00 up to, but not including, 2024-03-05 00:00:00, and the date
// comparison takes S_Dt up to 2024-03-04 and E_Dt from 2024-03-01.
QVariantList HourBookingsParams(const QDate& firstDay, int days, const QString& carNo) {
    const QString from = firstDay.toString(QStringLiteral("yyyy-MM-dd"));
    const QDate w = firstDay.addDays(days);
    const QString search = carNo.trimmed();
    QVariantList p{QVariant(from + QStringLiteral(" 00:00:00")),
                   QVariant(w.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"))};
    if (!search.isEmpty())
        p << ListQuery::containsPattern(search);
    // The later date goes first, since the second half tests S_Dt before E_Dt.
    p << QVariant(w.toString(QStringLiteral("yyyy-MM-dd"))) << QVariant(from);
    if (!search.isEmpty())
        p << ListQuery::containsPattern(search);
    return p;
}

namespace {

// The fields of a booking, by name as the statement gives them.
enum BookingField { Id, Status, Car, SDt, STime, SMin, EDt, ETime, EMin, EEDt, EETime, Nm, Tel, HTel, StatusNm, Total,
                    No, Kind, CarNo, CarNm, BookingFieldCount };
// Each name stands at the place of its enumerator, so the two lists change together. The order of
// the statement does not matter, as columns are found by name: SgCheck is its third field but has
// index 17 here.
constexpr const char* kBookingFields[BookingFieldCount] = {
    "OrderID", "OrderStatus", "CarID", "S_Dt", "S_Time", "S_Min", "E_Dt", "E_Time", "E_Min", "EE_Dt", "EE_Time",
    "OrderNm", "TelNo", "HTelNo", "OrderStatusNm", "OrderToTalAmt", "OrderNo", "SgCheck", "CarNo", "CarNm"};

// One booking from its row's values, each read once; `value(f)` gives field f.
template <class Value>
void fillBooking(HourBooking& b, const Value& value) {
    // A Null prints as the empty text; the planned times keep Null apart for the display forms.
    auto text = [&](BookingField f) {
        const QVariant v = value(f);
        return v.isNull() ? QString() : v.toString();
    };
    b.orderId = value(Id).toInt();
    // Trimmed because the screen looks the car up by its trimmed key.
    b.carId = text(Car).trimmed();
    b.status = text(Status);
    b.sgCheck = text(Kind);
    b.carNo = text(CarNo);
    b.carNm = text(CarNm);
    HourTipFields& t = b.tip;
    t.statusNm = text(StatusNm);
    t.orderNo = text(No);
    t.orderNm = text(Nm);
    t.telNo = text(Tel);
    t.hTelNo = text(HTel);
    t.sDt = text(SDt);
    t.sTime = text(STime);
    t.sMin = text(SMin);
    t.eDt = text(EDt);
    t.eTime = text(ETime);
    t.eMin = text(EMin);
    t.total = value(Total).toLongLong();
    // The block is drawn up to the EE end, which may be the actual return, while the tip keeps the
    // planned end in eDt and eTime.
    b.times = {t.sDt, t.sTime, text(EEDt), text(EETime)};
}

// The same trimmed test decides on the car condition here and on its patterns in
// HourBookingsParams, so the placeholders and the values stay equal in number.
SqlStatement bookingsStatement(const QDate& firstDay, int days, const QString& carNo) {
    return {HourBookingsSql(!carNo.trimmed().isEmpty()), HourBookingsParams(firstDay, days, carNo)};
}

} // namespace

bool ReadHourBookings(const QDate& firstDay, int days, QList<HourBooking>* out, const QString& carNo) {
    out->clear();
    int at[BookingFieldCount];
    bool mapped = false;
    const SqlStatement s = bookingsStatement(firstDay, days, carNo);
    return ReadEachRow(s.sql, s.params, [&](const QSqlQuery& r) {
        // The columns are looked up by name on the first row only; without rows `at` is never
        // read.
        if (!mapped) {
            const QSqlRecord fields = r.record();
            for (int i = 0; i < BookingFieldCount; ++i)
                at[i] = fields.indexOf(QLatin1String(kBookingFields[i]));
            // The size is -1 when the driver does not know it, hence the lower bound of 0.
            out->reserve(qMax(0, r.size()));
            mapped = true;
        }
        fillBooking(out->emplace_back(), [&](BookingField f) { return r.value(at[f]); });
    });
}

void HourBookingsRead::start(const QDate& firstDay, int days, const QString& carNo) {
    m_bookings.clear();
    m_error = {};
    m_answered = false;
    m_started = true;
    // The rows become bookings on the read's own thread as they come, in one pass; the screen's
    // thread takes the list when the read is done.
    struct Streamed {
        QList<HourBooking> bookings;
        int at[BookingFieldCount] = {};
    };
    // Both callbacks hold this list, so the rows are gathered apart from the members, which change
    // only in the finishing callback.
    auto streamed = std::make_shared<Streamed>();
    m_read.run(
        ListLink{}, bookingsStatement(firstDay, days, carNo),
        [streamed](const QSqlQuery& r) {
            Streamed& s = *streamed;
            // The first row empties the list and finds the columns, so rows delivered again from
            // the start would not be added to earlier ones.
            if (r.at() == 0) {
                s.bookings.clear();
                const QSqlRecord fields = r.record();
                for (int i = 0; i < BookingFieldCount; ++i)
                    s.at[i] = fields.indexOf(QLatin1String(kBookingFields[i]));
                s.bookings.reserve(qMax(0, r.size()));
            }
            fillBooking(s.bookings.emplace_back(), [&](BookingField f) { return r.value(s.at[f]); });
        },
        [this, streamed](const DbRecordset&, const DbError& error) {
            m_answered = true;
            m_error = error;
            if (!error.isSet())
                m_bookings = std::move(streamed->bookings);
        });
}

// Each start() can be taken once: the started flag falls here, and a second call returns false
// with an empty list.
bool HourBookingsRead::take(QList<HourBooking>* out) {
    out->clear();
    if (!m_started)
        return false;
    m_started = false;
    m_read.wait();
    // The flag is set by the finishing callback alone; without it there is no result to hand over.
    if (!m_answered)
        return false;
    if (m_error.isSet()) {
        // The error was only stored by the callback. It is shown here, when the caller asks for
        // the rows.
        gErr = m_error;
        ShowDBError(m_error);
        return false;
    }
    *out = std::move(m_bookings);
    m_bookings.clear();
    return true;
}

bool ReadHourBranches(QList<HourBranch>* out) {
    out->clear();
    QList<ComboItem> branches;
    if (!ReadBranchList(BranchOrder::ByStatus, &branches))
        return false;
    // The key becomes text because it serves as the tab's tag; HourCarQuery turns it back into a
    // number.
    for (const ComboItem& b : branches)
        out->append({QString::number(b.data), b.text});
    return true;
}

bool FindHourOrder(const QString& carId, const QDate& day, int* orderId, int preferred) {
    *orderId = 0;
    bool ok = false;
    const int car = carId.trimmed().toInt(&ok);
    // A car key that is no number or an invalid day means nothing to find, not a failure: the
    // result is true with the key 0.
    if (!ok || !day.isValid())
        return true;
    // True sorts after false, so DESC puts the preferred contract first. Of the matches 5, 9 and
    // 12, a preferred 9 gives 9, while a preferred 0 matches none and gives the lowest, 5.
    if (!OpenRs(QStringLiteral("SELECT OrderID FROM RentOrder WHERE OrderStatus NOT IN ('1','5') "
                               "AND ? BETWEEN S_Dt AND E_Dt AND CarID = ? ORDER BY (OrderID = ?) DESC, OrderID LIMIT 1"),
                {nullableText(day.toString(QStringLiteral("yyyy-MM-dd"))), car, preferred}))
        return false;
    gRs.moveFirst();
    if (!gRs.atEnd())
        *orderId = gRs.value(u"OrderID").toInt();
    return true;
}
