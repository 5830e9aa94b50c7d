/*
 * Reads and writes the car models in CarCode with their tariffs, rates and image paths, and builds
 * the statements for the model list and its totals. A save takes its column names and its values
 * from two functions that must keep the same order. Most single reads go through the shared
 * recordset gRs, from which the values are copied out before returning, because the next OpenRs
 * replaces them. Results tell a failed statement (Failed) from a key that no longer exists (Gone),
 * and on either the caller's output is left untouched.
 */
#include "fleet/models/CarCodeStore.h"

#include "core/db/DBConnect.h"
#include "core/db/ReadRows.h"
#include "core/stores/KeyedWrite.h"
#include "fleet/models/TariffBands.h"

namespace {

// Blank text is stored as NULL: " K5 " becomes "K5", while "   " becomes a null of type string.
// The null keeps its type so that the parameter is still bound as text.
QVariant textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Text that is empty, not a whole number or too large for an int becomes NULL and not 0: "12"
// gives 12, "12a" gives NULL.
QVariant intOrNull(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::Int));
}

// Keeps an amount that was not entered apart from an amount of zero: an invalid or null value is
// stored as NULL, 0 as 0.
QVariant amountOrNull(const QVariant& v) {
    return v.isNull() || !v.isValid() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(v.toLongLong());
}

// Reads from the current row of gRs. NULL comes back as an invalid variant, which amountOrNull
// turns into NULL again on a save.
QVariant readNumber(const char16_t* name) {
    const QVariant v = gRs.value(name);
    return v.isNull() ? QVariant() : QVariant(v.toLongLong());
}

// The columns that a save writes, in statement order: identity, tariffs, rates, remark.
QStringList writtenColumns() {
    // writtenValues must follow this order exactly, since the placeholders are matched by position
    // alone. A column added here needs its value there.
    return QStringList{QStringLiteral("KorType"), QStringLiteral("CarAmtType"), QStringLiteral("CarType"),
                       QStringLiteral("CarSubNm")} +
           TariffCellColumns() +
           QStringList{QStringLiteral("WeekRate0"), QStringLiteral("WeekRate1"), QStringLiteral("Remark")};
}

// Gives four values, then kTariffCellCount tariff cells, then three more. Both flags are forced to
// '0' or '1': anything but "1", empty text included, is stored as '0'.
QVariantList writtenValues(const CarModel& m) {
    QVariantList v{m.korType == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"),
                   m.carAmtType == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"),
                   intOrNull(m.carType), textOrNull(m.carSubNm)};
    // Runs to the fixed count and not to the size of the list, so a model with too few cells is
    // padded with NULL and the number of values still fits the placeholders.
    for (int i = 0; i < kTariffCellCount; ++i)
        v << amountOrNull(i < m.tariffs.cells.size() ? m.tariffs.cells[i] : QVariant());
    v << amountOrNull(m.tariffs.weekRate0) << amountOrNull(m.tariffs.weekRate1) << textOrNull(m.remark);
    return v;
}

// Needs gRs to stand on a row selected with tariffSelect. The cells come in the order of
// TariffCellColumns, so an index means the same tariff here and in writtenValues.
void readTariffs(CarTariffs* out) {
    out->cells.clear();
    for (const QString& c : TariffCellColumns()) {
        const QVariant v = gRs.value(c);
        out->cells << (v.isNull() ? QVariant() : QVariant(v.toLongLong()));
    }
    out->weekRate0 = readNumber(u"WeekRate0");
    out->weekRate1 = readNumber(u"WeekRate1");
}

// Names each column that readTariffs looks up; the two have to change together.
QString tariffSelect() {
    return TariffCellColumns().join(QStringLiteral(", ")) + QStringLiteral(", WeekRate0, WeekRate1");
}

// Model keys and names (as stored) of a statement over CarCode.
bool readModelNames(const QString& sql, const QVariantList& params, QList<CarModelName>* out) {
    return ReadRows(sql, params, out, [](const DbRecordset& r) {
        return CarModelName{r.value(u"CarSubID").toInt(), r.text(u"CarSubNm")};
    });
}

} // namespace

WriteResult ReadCarModel(int carSubId, CarModel* out) {
    if (!OpenRs(QStringLiteral("SELECT CarSubID, KorType, CarAmtType, CarSubNm, Remark, CarType, ") +
                    tariffSelect() + QStringLiteral(" FROM CarCode WHERE CarSubID = ?"),
                {carSubId}))
        return WriteResult::Failed;
    // The statement ran but found no row, so the model has been deleted or never existed.
    if (gRs.atEnd())
        return WriteResult::Gone;
    out->carSubId = gRs.value(u"CarSubID").toInt();
    out->korType = gRs.text(u"KorType").trimmed();
    out->carAmtType = gRs.text(u"CarAmtType").trimmed();
    out->carSubNm = gRs.text(u"CarSubNm").trimmed();
    out->remark = gRs.text(u"Remark").trimmed();
    // Kept as text although the column is filled through intOrNull on a save, which turns it into
    // a number again.
    out->carType = gRs.text(u"CarType").trimmed();
    readTariffs(&out->tariffs);
    return WriteResult::Done;
}

WriteResult ReadCarTariffs(int carSubId, CarTariffs* out) {
    if (!OpenRs(QStringLiteral("SELECT ") + tariffSelect() + QStringLiteral(" FROM CarCode WHERE CarSubID = ?"),
                {carSubId}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    readTariffs(out);
    return WriteResult::Done;
}

// The return value tells whether the question could be asked, and exists holds the answer, set
// only on true. Case and outer blanks do not count, so " Sonata" finds "SONATA ". No key is left
// out, so a model being edited finds its own name too.
bool CarModelNameExists(const QString& name, bool* exists) {
    if (!OpenRs(QStringLiteral("SELECT CarSubNm FROM CarCode WHERE lower(trim(CarSubNm)) = lower(?)"),
                {name.trimmed()}))
        return false;
    *exists = gRs.recordCount() > 0;
    return true;
}

// carSubId of the model is not used and the new key is not handed back. RegDt is set by the
// database clock, so it stands in the column list but has no placeholder value.
WriteResult InsertCarModel(const CarModel& m) {
    const QStringList names = writtenColumns();
    return ExecSQL(QStringLiteral("INSERT INTO CarCode (") + names.join(QStringLiteral(", ")) +
                       QStringLiteral(", RegDt) VALUES (") +
                       QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                       QStringLiteral(", getdate())"),
                   writtenValues(m))
               ? WriteResult::Done
               : WriteResult::Failed;
}

WriteResult UpdateCarModel(const CarModel& m) {
    QStringList sets;
    for (const QString& c : writtenColumns())
        sets << c + QStringLiteral(" = ?");
    QVariantList params = writtenValues(m);
    // The key goes last because its placeholder stands in the WHERE clause, after those of the SET
    // list.
    params << m.carSubId;
    // RETURNING yields a row only when the key still exists, which tells an update that hit
    // nothing from one that was done.
    return RunKeyedWrite(QStringLiteral("UPDATE CarCode SET ") + sets.join(QStringLiteral(", ")) +
                             QStringLiteral(", EditDt = getdate() WHERE CarSubID = ? RETURNING CarSubID"),
                         params);
}

WriteResult DeleteCarModel(int carSubId) {
    // The test and the delete are one statement, so that no car can be given the model between
    // them; the key of Car.CarSubID refuses a car that names a model deleted meanwhile.
    DbRecordset back;
    // The key is passed twice, once for the delete and once for the Used test. Both answers come
    // back in one row: 1 and false for a model deleted, 0 and true for one that a car still has, 0
    // and false for one that was already gone.
    if (!ExecSQL(QStringLiteral(
                     "WITH gone AS (DELETE FROM CarCode m WHERE m.CarSubID = ? AND NOT EXISTS "
                     "(SELECT 1 FROM Car c WHERE c.CarSubID = m.CarSubID) RETURNING m.CarSubID) "
                     "SELECT (SELECT count(*) FROM gone) AS Deleted, "
                     "EXISTS (SELECT 1 FROM Car WHERE CarSubID = ?) AS Used"),
                 {carSubId, carSubId}, &back))
        return WriteResult::Failed;
    // Deleted is looked at first; only when nothing was deleted does Used decide between InUse and
    // Gone.
    if (back.recordCount() > 0 && back.cell(0, 0).toInt() > 0)
        return WriteResult::Done;
    return back.recordCount() > 0 && back.cell(0, 1).toBool() ? WriteResult::InUse : WriteResult::Gone;
}

// Models without a name come first, and the key settles the order of equal names.
bool ReadCarModelNames(QList<CarModelName>* out) {
    return readModelNames(
        QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode ORDER BY CarSubNm NULLS FIRST, CarSubID"), {}, out);
}

bool ReadClassModelNames(int carType, QList<CarModelName>* out) {
    return readModelNames(
        QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode WHERE CarType = ? ORDER BY CarSubNm, CarSubID"), {carType},
        out);
}

// The code is trimmed for comparing, the name is passed on as stored.
bool ReadCarClasses(QList<CarClass>* out) {
    return ReadRows(QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode WHERE BasicType = '11' ORDER BY BasicCd"), {},
                    out, [](const DbRecordset& r) { return CarClass{r.text(u"BasicCd").trimmed(), r.text(u"Value1")}; });
}

// A model whose KorType is neither '0' nor '1' counts in Count0 but in neither origin total, and
// the same holds for CarAmtType. Over an empty table count gives 0 while the sums are NULL.
SqlStatement CarModelTotalsStatement() {
    return {QStringLiteral("SELECT count(*) AS Count0, "
                           "sum(CASE WHEN KorType = '0' THEN 1 ELSE 0 END) AS Count1, "
                           "sum(CASE WHEN KorType = '1' THEN 1 ELSE 0 END) AS Count2, "
                           "sum(CASE WHEN CarAmtType = '0' THEN 1 ELSE 0 END) AS CarAmtType0, "
                           "sum(CASE WHEN CarAmtType = '1' THEN 1 ELSE 0 END) AS CarAmtType1 FROM CarCode"),
            {}};
}

// Kept apart from the reading so that a recordset fetched elsewhere with the same statement can be
// used. Count0 is not taken over.
bool CarModelTotalsFrom(DbRecordset rs, CarModelTotals* out) {
    rs.moveFirst();
    if (rs.atEnd())
        return false;
    *out = {rs.text(u"Count1").trimmed(), rs.text(u"Count2").trimmed(), rs.text(u"CarAmtType0").trimmed(),
            rs.text(u"CarAmtType1").trimmed()};
    return true;
}

// The order matters: gRs is looked at only when the statement has succeeded.
bool ReadCarModelTotals(CarModelTotals* out) {
    return OpenRs(CarModelTotalsStatement().sql) && CarModelTotalsFrom(gRs, out);
}

// The select list is positional, so a column moved here moves in the result as well. The first
// CASE pair shows '0' and '1' as "국산/사고". Each filter that is not set adds no condition.
ListQuery CarModelListQuery(const CarModelFilter& f) {
    QStringList cols{
        QStringLiteral("P.CarSubID"),
        QStringLiteral("CASE WHEN P.KorType = '0' THEN '국산' ELSE '수입' END || '/' || "
                       "CASE WHEN P.CarAmtType = '0' THEN '일반' ELSE '사고' END AS KorTypeNm"),
        QStringLiteral("(SELECT Value1 FROM BasicCode WHERE BasicCd = P.CarType) AS CarTypeNm"),
        QStringLiteral("P.CarSubNm")};
    // Band numbers start at 1. Only kTariffGridBands bands of each family are selected here, while
    // ReadCarTariffs fetches all the cells.
    for (int c = 1; c <= kTariffGridBands; ++c)
        cols << QStringLiteral("P.") + TariffColumn(TariffFamily::Rent, c);
    cols << QStringLiteral("P.WeekRate0") << QStringLiteral("P.WeekRate1") << QStringLiteral("P.NavAmtD1")
         << QStringLiteral("P.IN10AmtD1") << QStringLiteral("P.IN30AmtD1") << QStringLiteral("'' AS Blank");
    for (int c = 1; c <= kTariffGridBands; ++c)
        cols << QStringLiteral("P.") + TariffColumn(TariffFamily::InsuRent, c);
    cols << QStringLiteral("P.Remark") << QStringLiteral("to_char(P.RegDt, 'YYYY-MM-DD HH24:MI:SS') AS RegDt")
         << QStringLiteral("to_char(P.EditDt, 'YYYY-MM-DD HH24:MI:SS') AS EditDt");
    ListQuery q;
    q.select = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM CarCode AS P");
    // Field 0 searches the name and field 1 the remark; with another field number the text is left
    // out of the search.
    if (!f.text.isEmpty()) {
        if (f.field == 0)
            q.addContains({QStringLiteral("P.CarSubNm")}, f.text);
        else if (f.field == 1)
            q.addContains({QStringLiteral("P.Remark")}, f.text);
    }
    if (!f.tabCode.isEmpty())
        q.add(QStringLiteral("P.CarType = ?"), {f.tabCode.toInt()});
    // The filter is one higher than the stored code, as 0 stands for no choice: 1 asks for '0' and
    // 2 for '1'. Other values add no condition.
    if (f.korType == 1 || f.korType == 2)
        q.add(QStringLiteral("P.KorType = ?"), {QString::number(f.korType - 1)});
    if (f.amtType == 1 || f.amtType == 2)
        q.add(QStringLiteral("P.CarAmtType = ?"), {QString::number(f.amtType - 1)});
    // The key as second term gives models of the same name a fixed order from one search to the
    // next.
    q.order = QStringLiteral("P.CarSubNm NULLS FIRST, P.CarSubID");
    return q;
}

// The name comes back trimmed, unlike the names of the model lists, which stay as stored.
WriteResult ReadCarModelName(int carSubId, QString* name) {
    if (!OpenRs(QStringLiteral("SELECT CarSubID, CarSubNm FROM CarCode WHERE CarSubID = ?"), {carSubId}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    *name = gRs.text(u"CarSubNm").trimmed();
    return WriteResult::Done;
}

WriteResult ReadCarImagePaths(int carSubId, CarImagePaths* out) {
    if (!OpenRs(QStringLiteral("SELECT CarSubID, CarSubNm, M_Img_Path, H_Img_Path FROM CarCode WHERE CarSubID = ?"),
                {carSubId}))
        return WriteResult::Failed;
    if (gRs.atEnd())
        return WriteResult::Gone;
    *out = {gRs.text(u"M_Img_Path").trimmed(), gRs.text(u"H_Img_Path").trimmed()};
    return WriteResult::Done;
}

// Both paths are written each time and an empty one becomes NULL, so a caller that changes only
// one has to pass the other as ReadCarImagePaths gave it.
WriteResult UpdateCarImagePaths(int carSubId, const CarImagePaths& paths) {
    return RunKeyedWrite(
        QStringLiteral("UPDATE CarCode SET M_Img_Path = ?, H_Img_Path = ?, EditDt = getdate() "
                       "WHERE CarSubID = ? RETURNING CarSubID"),
        {textOrNull(paths.mobile), textOrNull(paths.homepage), carSubId});
}
