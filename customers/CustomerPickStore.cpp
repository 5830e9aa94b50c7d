#include "customers/CustomerPickStore.h"

#include "core/DBConnect.h"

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
    if (!OpenRs(QStringLiteral("SELECT * FROM sR_Serch_Customer(?::varchar, ?::integer)"), {text, kind}))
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
