#include "customers/CustomerPickStore.h"

#include "core/db/DBConnect.h"

QVariant PickSearchArg(const QString& text) {
    // A NUL would end the statement's text.
    QString t = text.trimmed();
    t.remove(QChar(0));
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

QVariant PickKindArg(const QVariant& itemData) {
    bool ok = false;
    const int kind = itemData.toInt(&ok);
    return !ok || kind == 9999 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(kind);
}

bool SerchCustomers(const QVariant& text, const QVariant& kind, DbRecordset* rows) {
    // The grid shows the resident number masked; the whole number rides along at the end for the
    // record the pick fills in.
    if (!OpenRs(QStringLiteral(
                    "SELECT c.CustCd, c.CustNm, dbo.orv_masked_jumin(c.JuminNo) AS JuminNo, c.TelNo, c.HPhoneNo, "
                    "c.Address1, c.Address2, c.OwnRegNo, c.OfficeNm, c.UpTae, c.JongMok, c.LicenType, c.LicenNo, "
                    "c.LicenLimitDt, c.ZipCode, c.CustLevel, c.LicenissueDt, c.CustLevelNm, c.AptTestEndDt, "
                    "c.UsePoint, c.UseCnt, c.EMail, c.JuminNo AS WholeJuminNo "
                    "FROM sR_Serch_Customer(?::varchar, ?::integer) AS c ORDER BY c.CustNm NULLS FIRST, c.CustCd"),
                {text, kind}))
        return false;
    *rows = gRs;
    return true;
}

bool SerchCompanies(const QVariant& text, const QVariant& kind, DbRecordset* rows) {
    if (!OpenRs(QStringLiteral("SELECT * FROM sR_Serch_Company(?::varchar, ?::integer)"), {text, kind}))
        return false;
    *rows = gRs;
    return true;
}
