// The rules the SMS sender's recipient lists share: when two numbers are one recipient, the send
// page's running numbers, and the reading of a workbook's rows as recipients.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One recipient as the send page holds it.
struct RecipientEntry {
    QString name;
    QString phone;
    friend bool operator==(const RecipientEntry&, const RecipientEntry&) = default;
};

// Whether a number can be sent to, the one place every list of the senders asks: trimmed, digits
// and "-" only, a mobile prefix (010, 011, 016, 017, 018, 019; 013 where `take013`), at least
// kMinNumberChars and at most kMaxNumberChars characters.
enum class NumberFault { None, Empty, NotDigits, NotMobile, TooShort, TooLong };
inline constexpr int kMinNumberChars = 10;
inline constexpr int kMaxNumberChars = 13;
NumberFault CheckRecipientNumber(const QString& number, bool take013 = false);
inline bool IsSendableNumber(const QString& number, bool take013 = false) {
    return CheckRecipientNumber(number, take013) == NumberFault::None;
}
// The reason a list shows beside a number left out ("번호 없음" ...); empty for None.
QString NumberFaultText(NumberFault fault);

// The number a recipient is known by: trimmed, every "-", "/" and "." removed.
QString RecipientNumberKey(const QString& phone);

// The send page's number of its n-th row (from 1): two digits, "00" again at 100 ("01" ... "99",
// "00", "01" ...).
QString RecipientRowNumber(int n);

// The most rows a workbook may bring to the send page.
constexpr int kMaxImportRows = 66000;

// A workbook's first sheet read as recipients: the rows before the first one whose column A is
// empty after trimming, each taken when its column B (trimmed) can be sent to
// (CheckRecipientNumber), dropped and counted otherwise. A number cell that lost the leading zero of a
// mobile number (1012345678) is taken with it.
struct RecipientImport {
    int read = 0;    // the rows before the first empty name
    int dropped = 0; // of those, the rows without a mobile number
    QList<RecipientEntry> taken;
    bool tooMany() const { return read > kMaxImportRows; }
};

// Called after each row weighed: the row (from 1), the rows to weigh, and the counts so far.
using ImportProgress = std::function<void(int row, int rows, int taken, int dropped)>;

// Reads the recipients of a sheet's rows (column A the name, B the number). Past kMaxImportRows
// rows it weighs nothing and only counts them (tooMany()).
RecipientImport ImportRecipientRows(const QList<QStringList>& rows, const ImportProgress& progress = {});
