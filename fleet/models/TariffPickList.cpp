/*
 * Builds the picker's SELECT over the car models and opens it as the current recordset. The select
 * list follows the grid's column order, so a column added or moved here must be matched in
 * TariffPickCol. Filters left blank add no condition, and the values of the others travel as bound
 * parameters.
 */
#include "fleet/models/TariffPickList.h"

#include "core/db/DBConnect.h"
#include "core/lists/ListQuery.h"
#include "fleet/models/TariffBands.h"

namespace {

QString bands(TariffFamily family) {
    QStringList cols;
    for (int c = 1; c <= kTariffGridBands; ++c)
        cols << QStringLiteral("M.") + TariffColumn(family, c);
    return cols.join(QStringLiteral(", "));
}

} // namespace

QString TariffPickSql(const TariffPickFilter& f, QVariantList* params) {
    QString sql = QStringLiteral("SELECT M.CarSubID, "
                                 "CASE WHEN M.KorType = '0' THEN '국산' ELSE '수입' END || '/' || "
                                 "CASE WHEN M.CarAmtType = '0' THEN '일반' ELSE '사고' END AS KorTypeNm, "
                                 "(SELECT B.Value1 FROM BasicCode AS B WHERE B.BasicType = '11' AND "
                                 "B.BasicCd = M.CarType) AS CarTypeNm, "
                                 "M.CarSubNm, ");
    sql += bands(TariffFamily::Rent);
    // Six columns for grid columns 27 to 32; the empty Blank holds place 32, so that the insurance
    // family starts at 33.
    sql += QStringLiteral(", M.WeekRate0, M.WeekRate1, M.NavAmtD1, M.IN10AmtD1, M.IN30AmtD1, '' AS Blank, ");
    sql += bands(TariffFamily::InsuRent);
    sql += QStringLiteral(", M.Remark, M.RegDt, M.EditDt FROM CarCode AS M");
    ListQuery q;
    q.select = sql;
    if (!f.classCd.trimmed().isEmpty())
        q.add(QStringLiteral("M.CarType = ?"), {f.classCd.trimmed().toInt()});
    // Origin 1 becomes KorType '0' and 2 becomes '1'; any other value leaves both kinds in.
    if (f.origin == 1 || f.origin == 2)
        q.add(QStringLiteral("M.KorType = ?"), {QString::number(f.origin - 1)});
    if (!f.search.trimmed().isEmpty())
        q.addContains({QStringLiteral("M.CarSubNm")}, f.search.trimmed());
    *params << q.params;
    sql += q.whereText();
    return sql + QStringLiteral(" ORDER BY M.CarType NULLS FIRST, M.CarSubNm, M.CarSubID");
}

bool OpenTariffPickList(const TariffPickFilter& f) {
    QVariantList params;
    const QString sql = TariffPickSql(f, &params);
    return OpenRs(sql, params);
}
