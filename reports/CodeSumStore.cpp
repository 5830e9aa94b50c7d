#include "reports/CodeSumStore.h"

#include "core/DBConnect.h"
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
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        CodeSumRecord rec;
        // The helper's text is its key as stored; the other codes are numbers.
        rec.code = q.group == CodeGroup::Helper ? gRs.text(u"Code") : gRs.text(u"Code").trimmed();
        rec.cars = gRs.value(u"CarCnt").toLongLong();
        rec.figures = ReadSalesFigures();
        out->append(rec);
    }
    return true;
}
