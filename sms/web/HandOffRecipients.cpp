#include "sms/web/HandOffRecipients.h"

#include "core/app/MousePointer.h"
#include "sms/RecipientRules.h"

#include <QHash>

namespace {

constexpr int kRowsAfter = 20;
constexpr qint64 kMostRecords = 1'000'000;

} // namespace

std::optional<HandOffFill> ReadHandOffRecipients(const QList<HandOffGridRow>& grid, const QString& path) {
    SmsDataReader reader;
    if (!reader.open(path))
        return std::nullopt;
    ShowHourglass();
    HandOffFill fill;
    // A file far beyond any list's size grows the grid no further.
    fill.rowCount = int(qMin<qint64>(reader.count(), kMostRecords)) + kRowsAfter;
    // The grid as it will stand: its rows cut or grown to the new count, and how many shown rows
    // hold each number key, kept as recipients are written, so that a long file is weighed in one pass.
    QList<HandOffGridRow> rows = grid.mid(0, fill.rowCount);
    while (rows.size() < fill.rowCount)
        rows.append(HandOffGridRow{});
    QHash<QString, int> held;
    for (const HandOffGridRow& r : rows) {
        const QString key = RecipientNumberKey(r.number);
        if (!r.hidden && !key.isEmpty())
            ++held[key];
    }
    int next = 1;
    qint64 at = 0;
    fill.records = reader.count();
    SmsDataFields record;
    while (next <= fill.rowCount && reader.next(&record)) {
        ++at;
        if (!record.decoded) {
            fill.unreadable << at;
            continue;
        }
        const QString number = record.hPhoneNo().trimmed();
        if (number.isEmpty())
            continue;
        if (!IsSendableNumber(number)) {
            ++fill.excluded;
            continue;
        }
        const QString key = RecipientNumberKey(number);
        if (held.value(key) > 0)
            continue;
        fill.places.append({next, record.custNm().trimmed(), number, at});
        HandOffGridRow& row = rows[next - 1];
        if (!row.hidden) {
            const QString before = RecipientNumberKey(row.number);
            if (!before.isEmpty())
                --held[before];
            ++held[key];
        }
        row.number = number;
        ++next;
    }
    RestorePointer();
    return fill;
}
