#include "sms/RecipientRules.h"

#include "core/SmsHandOff.h"

QString RecipientNumberKey(const QString& phone) {
    QString key = phone.trimmed();
    key.remove(QLatin1Char('-'));
    key.remove(QLatin1Char('/'));
    key.remove(QLatin1Char('.'));
    return key;
}

QString RecipientRowNumber(int n) {
    return QStringLiteral("%1").arg(((n % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

RecipientImport ImportRecipientRows(const QList<QStringList>& rows, const ImportProgress& progress) {
    RecipientImport out;
    while (out.read < rows.size() && !rows[out.read].value(0).trimmed().isEmpty())
        ++out.read;
    if (out.tooMany())
        return out;
    out.taken.reserve(out.read);
    for (int i = 0; i < out.read; ++i) {
        const QStringList& row = rows[i];
        const QString phone = row.value(1).trimmed();
        if (IsMobileNumber(phone))
            out.taken.append({row.value(0).trimmed(), phone});
        else
            ++out.dropped;
        if (progress)
            progress(i + 1, out.read, int(out.taken.size()), out.dropped);
    }
    return out;
}
