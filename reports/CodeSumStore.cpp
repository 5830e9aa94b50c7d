#include "reports/CodeSumStore.h"

#include "core/db/DBConnect.h"
#include "reports/DaySumStore.h"

QString CodeSumStatement() { return QStringLiteral("SELECT * FROM sR_CodeSum(?, ?, ?, ?, ?, ?)"); }

QVariantList CodeSumParams(const CodeSumQuery& q) {
    return {int(q.group), int(q.basis), q.first.toString(Qt::ISODate), q.last.toString(Qt::ISODate), q.kind,
            q.userAgentCd};
}

bool ReadCodeSum(const CodeSumQuery& q, QList<CodeSumRecord>* out) {
    out->clear();
    if (!OpenRs(CodeSumStatement(), CodeSumParams(q)))
        return false;
    // Thousands of records: each column is found once.
    const SalesFigureColumns columns = FindSalesFigureColumns();
    const int code = gRs.fieldIndex(u"Code");
    const int cars = gRs.fieldIndex(u"CarCnt");
    out->reserve(gRs.recordCount());
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        CodeSumRecord rec;
        // The helper's text is its key as stored; the other codes are numbers. Null is the empty text.
        const QVariant v = gRs.value(code);
        rec.code = v.isNull() ? QString() : q.group == CodeGroup::Helper ? v.toString() : v.toString().trimmed();
        rec.cars = gRs.value(cars).toLongLong();
        rec.figures = ReadSalesFigures(columns);
        out->append(rec);
    }
    return true;
}
