/*
 * Finds the insurers and loads and replaces their rate table. InsurerTypeCode gives the partner
 * type that ReadInsurers filters by. The read, the insert and InsuRates::rates all follow the
 * order of InsuRateColumns, so a rate is known only by its position.
 */
#include "fleet/models/InsuAmtStore.h"

#include "core/db/DBConnect.h"
#include "core/db/ReadRows.h"
#include "core/settings/InstallSettings.h"

// Must yield exactly kInsuRateCount names (2 + 15 = 17), as SaveInsuRates takes its number of
// placeholders from that constant. Index 0 is Amt_T6 and index 16 is Amt15.
QStringList InsuRateColumns() {
    QStringList c{QStringLiteral("Amt_T6"), QStringLiteral("Amt_T12")};
    for (int d = 1; d <= 15; ++d)
        c << QStringLiteral("Amt%1").arg(d);
    return c;
}

QString InsurerTypeCode() {
    if (OpenRs(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE BasicType = '01' AND Value1 LIKE '%보험%' "
                              "ORDER BY BasicCd LIMIT 1")) &&
        !gRs.atEnd())
        return gRs.text(u"BasicCd").trimmed();
    return gInstall.altInsurerTypeCode ? QStringLiteral("315") : QStringLiteral("215");
}

bool ReadInsurers(const QString& typeCode, QList<Insurer>* out) {
    return ReadRows(QStringLiteral("SELECT CorpCd, CorpNm FROM Company WHERE CorpStatus = '1' AND CorpType = ? "
                                   "ORDER BY CorpNm NULLS FIRST, CorpCd"),
                    {typeCode.toInt()}, out,
                    [](const DbRecordset& r) { return Insurer{r.value(u"CorpCd").toInt(), r.text(u"CorpNm")}; });
}

bool ReadInsuRates(QList<InsuRates>* out) {
    return ReadRows(QStringLiteral("SELECT InCorp, IsUse, ") + InsuRateColumns().join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM Insu_AMT ORDER BY InCorp"),
                    {}, out, [](const DbRecordset& row) {
                        InsuRates r{row.value(u"InCorp").toInt(), row.text(u"IsUse").trimmed() == QLatin1String("1"), {}};
                        for (const QString& c : InsuRateColumns())
                            r.rates << row.value(c).toInt();
                        return r;
                    });
}

// Commas are dropped wherever they stand, so "1,2" reads as 12. The percent range is not tested
// here, and `out` is untouched on false.
bool InsuRateValue(const QString& text, int* out) {
    const QString t = text.trimmed().remove(QLatin1Char(','));
    if (t.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        *out = v;
    return ok;
}

bool SaveInsuRates(const QList<InsuRates>& rows) {
    DbTransaction tx;
    // PostgreSQL can roll back a TRUNCATE, so the old rates return if a later insert fails. An
    // empty list leaves the table empty.
    if (!tx.started() || !ExecSQL(QStringLiteral("TRUNCATE TABLE Insu_AMT")))
        return false;
    const QString sql = QStringLiteral("INSERT INTO Insu_AMT (InCorp, IsUse, ") +
                        InsuRateColumns().join(QStringLiteral(", ")) + QStringLiteral(", RegDt) VALUES (?, '1', ") +
                        QStringList(kInsuRateCount, QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QStringLiteral(", getdate())");
    for (const InsuRates& r : rows) {
        QVariantList params{r.corpCd};
        // Missing rates are filled with 0 and surplus ones ignored, so there are 18 parameters for
        // the 18 placeholders: the insurer and 17 rates.
        for (int i = 0; i < kInsuRateCount; ++i)
            params << (i < r.rates.size() ? r.rates[i] : 0);
        if (!ExecSQL(sql, params))
            return false;
    }
    return tx.commit();
}
