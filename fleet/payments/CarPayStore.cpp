#include "fleet/payments/CarPayStore.h"

#include "core/db/RowVersion.h"
#include "core/db/DBConnect.h"
#include "core/db/TypedNull.h"
#include "fleet/cars/CarFields.h"
#include "fleet/upkeep/UpkeepSql.h"

#include <QRegularExpression>

namespace {

QString tableOf(CarPayKind kind) {
    return QLatin1String(PayTerms(kind).table);
}

QString keyOf(CarPayKind kind) {
    return QLatin1String(PayTerms(kind).key);
}

// Whether a condition of the list lies on the car (B) rather than on the payment alone.
bool OnCar(const ListQuery& q) {
    static const QRegularExpression car(QStringLiteral("\\bB\\."));
    for (const QString& c : q.conditions)
        if (c.contains(car))
            return true;
    return false;
}

QVariant userOrNull(int adminCd) {
    return adminCd != 0 ? QVariant(adminCd) : NullInt();
}

} // namespace

bool ReadPayProposal(CarPayKind kind, int carId, PayProposal* out) {
    *out = {};
    // The payments of the car's term, counted as the save counts them.
    const QString sql =
        QStringLiteral("SELECT B.InSuAmt, B.BuyPayAmt, F.Instalments, F.Paid, F.Recorded FROM Car AS B "
                       "CROSS JOIN LATERAL dbo.orv_car_pay_facts(?, B.CarID, 0, 0, false) AS F "
                       "WHERE B.CarID = ?");
    if (!OpenRs(sql, {kind == CarPayKind::Premium, carId}))
        return false;
    if (gRs.atEnd())
        return true;
    out->paid = gRs.value(u"Paid").toInt();
    out->instalments = gRs.value(u"Instalments").toInt();
    out->amount = gRs.value(kind == CarPayKind::Premium ? u"InSuAmt" : u"BuyPayAmt").toLongLong();
    PaidFacts f;
    f.instalments = out->instalments;
    f.recorded = RecordedInstalments(gRs.text(u"Recorded"));
    const QList<int> open = OpenInstalments(kind, f);
    out->firstOpen = open.isEmpty() ? 0 : open.first();
    return true;
}

QList<int> RecordedInstalments(const QString& text) {
    QList<int> out;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int k = part.trimmed().toInt(&ok);
        if (ok)
            out << k;
    }
    return out;
}

PaidFacts PaidFactsOf(const QVariantList& row) {
    PaidFacts f;
    auto at = [&row](int i) { return i < row.size() ? row[i] : QVariant(); };
    f.instalments = at(0).toInt();
    f.paid = at(1).toInt();
    f.held = at(2).toBool();
    f.heldDay = at(3).toString().trimmed();
    if (!at(4).isNull())
        f.ownCount = at(4).toInt();
    if (!at(5).isNull())
        f.lastCount = at(5).toInt();
    f.lastDay = at(6).toString().trimmed();
    f.recorded = RecordedInstalments(at(7).toString());
    f.amount = at(8).toLongLong();
    return f;
}

QString PaidFactsSql() {
    return QStringLiteral(
        "SELECT Instalments, Paid, Held, HeldDt, OwnCount, LastCount, LastDt, Recorded, Amount "
        "FROM dbo.orv_car_pay_facts(?, ?, ?, ?, ?)");
}

WriteResult ReadPaidFacts(CarPayKind kind, int carId, int paidCount, int key, bool lock, PaidFacts* out) {
    DbRecordset rs;
    if (!ExecSQL(PaidFactsSql(), {kind == CarPayKind::Premium, carId, paidCount, key, lock}, &rs))
        return WriteResult::Failed;
    if (rs.recordCount() == 0)
        return WriteResult::Gone;
    QVariantList row;
    for (int col = 0; col < 9; ++col)
        row << rs.cell(0, col);
    *out = PaidFactsOf(row);
    return WriteResult::Done;
}

WriteResult ReadCarPayment(CarPayKind kind, int key, CarPayRow* out) {
    const QString sql =
        QStringLiteral("SELECT A.%2 AS PayKey, A.CarID, A.PaidDt, A.PaidCount, A.PaidCd, "
                       "(SELECT Value1 FROM BasicCode WHERE BasicType = '03' AND BasicCd = A.PaidCd) AS PaidNm, "
                       "A.PaidAmt, A.Remark FROM %1 AS A WHERE A.%2 = ?")
            .arg(tableOf(kind), keyOf(kind));
    return ReadUpkeepRow(sql, {key}, out, [](CarPayRow& r) {
        r.key = gRs.value(u"PayKey").toInt();
        r.carId = gRs.value(u"CarID").toInt();
        r.paidDt = gRs.text(u"PaidDt").trimmed();
        if (!gRs.isNull(u"PaidCount"))
            r.paidCount = gRs.value(u"PaidCount").toInt();
        if (!gRs.isNull(u"PaidCd"))
            r.paidCd = gRs.text(u"PaidCd").trimmed();
        r.paidNm = gRs.text(u"PaidNm").trimmed();
        if (!gRs.isNull(u"PaidAmt"))
            r.paidAmt = gRs.value(u"PaidAmt").toLongLong();
        r.remark = gRs.text(u"Remark").trimmed();
    });
}

QString CarPayInsertSql(CarPayKind kind) {
    return QStringLiteral(
               "INSERT INTO %1 (CarID, PaidDt, PaidCount, PaidCd, PaidAmt, Remark, AdminCd, RegDt) "
               "SELECT B.CarID, ?, ?, ?, ?, ?, ?, getdate() FROM Car AS B WHERE B.CarID = ? "
               "RETURNING %2")
        .arg(tableOf(kind), keyOf(kind));
}

WriteResult SaveCarPayment(CarPayKind kind, const CarPayWrite& r, bool add, int adminCd,
                           QString* carVersionAfter, CarPayRefused* refused) {
    if (carVersionAfter)
        carVersionAfter->clear();
    if (refused)
        *refused = {};
    DbTransaction tx;
    if (!tx.started())
        return WriteResult::Failed;
    // Weighed under the car's totals row, so that what another desk stored meanwhile counts.
    PaidFacts facts;
    const WriteResult weighed = ReadPaidFacts(kind, r.carId, r.paidCount, add ? 0 : r.key, true, &facts);
    if (weighed != WriteResult::Done)
        return weighed;
    const bool paidOff = r.paidOff && kind == CarPayKind::Instalment;
    if (const PayRefusal why = RefusePayment(kind, facts, r.paidCount, add, paidOff);
        why != PayRefusal::None) {
        if (refused)
            *refused = {why, facts};
        return WriteResult::Failed;
    }
    QVariantList values{UpkeepText(r.paidDt), r.paidCount, r.paidCd ? QVariant(*r.paidCd) : NullInt(),
                        r.amount ? QVariant(*r.amount) : QVariant(QMetaType(QMetaType::LongLong)),
                        UpkeepText(r.remark), userOrNull(adminCd)};
    DbRecordset back;
    if (add) {
        values << r.carId;
        if (!ExecSQL(CarPayInsertSql(kind), values, &back))
            return WriteResult::Failed;
    } else {
        values << r.key << r.carId;
        if (!ExecSQL(QStringLiteral("UPDATE %1 SET PaidDt = ?, PaidCount = ?, PaidCd = ?, PaidAmt = ?, Remark = ?, "
                                    "UpdateAdminCd = ?, EditDt = getdate() WHERE %2 = ? AND CarID = ? RETURNING %2")
                         .arg(tableOf(kind), keyOf(kind)),
                     values, &back))
            return WriteResult::Failed;
    }
    if (back.recordCount() == 0)
        return WriteResult::Gone;
    QString after;
    if (paidOff) {
        // An open vehicle record that loaded the car as it still is may take this write as its own;
        // a car changed at another desk meanwhile leaves the record's guard as it was.
        const StoredRow car{"Car", "CarID", r.carId};
        bool asLoaded = false;
        if (!r.carVersion.isEmpty()) {
            const WriteResult lock = LockRowVersion(car, r.carVersion);
            if (lock == WriteResult::Failed || lock == WriteResult::Gone)
                return lock;
            asLoaded = lock == WriteResult::Done;
        }
        DbRecordset back;
        if (!ExecSQL(QStringLiteral("UPDATE Car SET BuyType = '0' WHERE CarID = ? RETURNING CarID"), {r.carId}, &back))
            return WriteResult::Failed;
        if (back.recordCount() == 0)
            return WriteResult::Gone;
        if (asLoaded && ReadRowVersion(car, &after) != WriteResult::Done)
            return WriteResult::Failed;
    }
    if (!tx.commit())
        return WriteResult::Failed;
    if (carVersionAfter)
        *carVersionAfter = after;
    return WriteResult::Done;
}

WriteResult DeleteCarPayment(CarPayKind kind, int key) {
    DbRecordset back;
    if (!ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ? RETURNING %2").arg(tableOf(kind), keyOf(kind)), {key},
                 &back))
        return WriteResult::Failed;
    return back.recordCount() > 0 ? WriteResult::Done : WriteResult::Gone;
}

ListQuery CarPayListQuery(CarPayKind kind, const CarPayFilter& f) {
    const CarPayTerms& t = PayTerms(kind);
    const QString company = QLatin1String(t.companyColumn);
    ListQuery q;
    // The names are subqueries of the columns, so that the server looks them up for the rows of a
    // window only.
    q.select = QStringLiteral("SELECT A.%1, A.CarID, A.PaidDt, B.CarNo, "
                              "(SELECT CarSubNm FROM CarCode WHERE CarSubID = B.CarSubID) AS CarSubNm, "
                              "(SELECT Value1 FROM BasicCode WHERE BasicType = '%3' AND BasicCd = B.%2) AS CorpNm, "
                              "(SELECT Value1 FROM BasicCode WHERE BasicType = '03' AND BasicCd = A.PaidCd) AS PaidNm, "
                              "A.PaidCount, A.PaidAmt, "
                              "(CASE WHEN B.AgentCd IS NULL THEN '본사' ELSE (SELECT AgentNm FROM Agent WHERE "
                              "AgentCd = B.AgentCd) END) AS AgentNm, A.Remark, ")
                   .arg(QLatin1String(t.key), company, t.companyGroup) +
               UpkeepAudit(QStringLiteral("A")) +
               QStringLiteral("FROM %1 AS A INNER JOIN Car AS B ON (A.CarID = B.CarID)").arg(QLatin1String(t.table));
    AddUpkeepSearch(&q, f.text, f.field, {QStringLiteral("B.CarNo"), QStringLiteral("A.Remark")});
    if (f.days == 1) {
        // The tables' check keeps every stored PaidDt a day: the range alone, on the list's index,
        // with no test of each text.
        q.add(QStringLiteral("A.PaidDt >= ? AND A.PaidDt < ?"),
              {f.from.toString(Qt::ISODate), f.to.addDays(1).toString(Qt::ISODate)});
    }
    q.addDayKind(f.days, {{}, {QStringLiteral("A.RegDt")}, {QStringLiteral("A.EditDt")}}, f.from, f.to);
    if (f.branch.isValid() && !f.branch.isNull())
        q.add(QStringLiteral("B.AgentCd = ?"), {f.branch.toInt()});
    if (f.paidCd.isValid() && !f.paidCd.isNull())
        q.add(QStringLiteral("A.PaidCd = ?"), {f.paidCd.toInt()});
    if (!f.company.trimmed().isEmpty())
        q.add(QStringLiteral("B.%1 = ?").arg(company), {f.company.trimmed().toInt()});
    if (f.userAgentCd != 0)
        q.add(QStringLiteral("B.AgentCd = ?"), {f.userAgentCd});
    // A registration or edit period reads its rows on the time index and sorts them, as the
    // list's index would walk every later payment to find those entered in an old month.
    // The list counts with its totals' statement: the count reads what the totals read, and the
    // screen's totals panels take the count's answer instead of sending the statement again.
    q.counter = [kind, q](const QVariantList& before, QString* sql, QVariantList* params) {
        if (!before.isEmpty())
            return false;
        const SqlStatement st = CarPayTotalsStatement(kind, q);
        *sql = st.sql;
        *params = st.params;
        return true;
    };
    q.order = (f.days >= 2 ? QStringLiteral("(A.PaidDt || '') DESC NULLS LAST, A.%1 DESC")
                           : QStringLiteral("A.PaidDt DESC NULLS LAST, A.%1 DESC"))
                  .arg(QLatin1String(t.key));
    // A far jump's anchors: without a condition on the car the payments alone, numbered in the
    // list's order on its index (the list has no header sort, so its order is this one).
    q.anchors = [q, table = QLatin1String(t.table)](int every, QString* sql, QVariantList* params) {
        if (every <= 0 || OnCar(q))
            return false;
        *sql = q.anchorsSql(every, QStringLiteral("FROM %1 AS A").arg(table));
        *params = q.params;
        return true;
    };
    return q;
}

SqlStatement CarPayTotalsStatement(CarPayKind kind, const ListQuery& q) {
    static const QRegularExpression payment(QStringLiteral("\\bA\\."));
    const bool onCar = OnCar(q);
    bool onPayment = false;
    for (const QString& c : q.conditions)
        onPayment = onPayment || c.contains(payment);
    const QString table = QLatin1String(PayTerms(kind).table);
    // Without a condition on the payments the cars' payment totals (kept by the payments' triggers)
    // hold the answer: one row per car instead of every payment of the history.
    if (!onPayment)
        return {QStringLiteral("SELECT coalesce(sum(T.TCnt), 0)::bigint AS Cnt, coalesce(sum(T.TAmt), 0)::bigint AS Amt "
                               "FROM %1Total AS T%2")
                        .arg(table, onCar ? QStringLiteral(" INNER JOIN Car AS B ON (T.CarID = B.CarID)") : QString()) +
                    q.whereText(),
                q.params};
    // Every payment has its one car: without a condition on the car the payments alone, on the
    // list's own index.
    const QString from = onCar ? q.fromPart() : QStringLiteral("FROM %1 AS A").arg(table);
    return {QStringLiteral("SELECT count(*) AS Cnt, coalesce(sum(A.PaidAmt), 0)::bigint AS Amt ") + from + q.whereText(),
            q.params};
}

CarPayTotals CarPayTotalsOf(const DbRecordset& rs) {
    const auto [count, amount] = UpkeepCountSumOf(rs);
    return {count, amount};
}
