/*
 * Fills the hand-off grid with the mobile numbers of an SMS data file. Records pass from the
 * reader through the decode, prefix and duplicate checks, and each one kept becomes a place
 * numbered from 1. The result is a plan of row count and places; the caller's grid is only read,
 * never changed.
 */
#include "sms/HandOffRecipients.h"

#include "core/MousePointer.h"
#include "sms/RecipientRules.h"

namespace {

constexpr int kRowsAfter = 20;

} // namespace

bool IsHandOffPrefix(const QString& number) {
    static const QStringList prefixes = {QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"),
                                         QStringLiteral("017"), QStringLiteral("018"), QStringLiteral("019")};
    return prefixes.contains(number.left(3));
}

std::optional<HandOffFill> ReadHandOffRecipients(const QList<HandOffGridRow>& grid, const QString& path) {
    SmsDataReader reader;
    if (!reader.open(path))
        return std::nullopt;
    ShowHourglass();
    HandOffFill fill;
    // The cap comes before the cast to int, so a huge count cannot overflow: at most 1,000,020
    // rows.
    fill.rowCount = int(qMin<qint64>(reader.count(), 1'000'000)) + kRowsAfter;
    // The grid as it will stand: its rows cut or grown to the new count, each written one taken in.
    QList<HandOffGridRow> rows = grid.mid(0, fill.rowCount);
    while (rows.size() < fill.rowCount)
        rows.append(HandOffGridRow{});
    // Advances only when a record is taken, so skipped records leave no blank rows between places.
    int next = 1;
    SmsDataFields record;
    while (next <= fill.rowCount && reader.next(&record)) {
        if (!record.decoded)
            continue;
        const QString number = record.hPhoneNo().trimmed();
        if (number.isEmpty() || !IsHandOffPrefix(number))
            continue;
        const QString key = RecipientNumberKey(number);
        bool held = false;
        // Compares with visible rows, including those filled earlier in this loop, so a number
        // repeated in the file is placed once.
        for (const HandOffGridRow& r : rows) {
            if (!r.hidden && RecipientNumberKey(r.number.trimmed()) == key)
                held = true;
        }
        if (held)
            continue;
        fill.places.append({next, record.custNm().trimmed(), number});
        rows[next - 1].number = number;
        ++next;
    }
    RestorePointer();
    return fill;
}
