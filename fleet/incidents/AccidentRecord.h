// One accident (CarAccident) as the accident editor holds it: the column table that ties each
// column to its control, its kind and its byte limit, and the plain rules that turn what the
// controls show into the values the save binds, and the stored row back into what they show.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// How a control's content becomes a column's value.
enum class AccKind {
    Status,   // AccStatus: "0", "1" or "2", never NULL
    Day,      // AccDt: the Tag of txtUpdateDt, blanks removed, stored even when empty
    Time,     // AccTime: "HH시:MM분"
    Text,     // the box's text, blanks removed; empty is NULL
    Rate,     // a fault ratio: empty is NULL, else the number typed ("0" is 0)
    Amount,   // whole won: empty is NULL, else the number with its separators gone
    Key,      // a panel's Tag, blanks removed; empty is NULL, else a number
    Caption,  // a rental panel's caption, blanks removed; empty is NULL
    PaidType, // box 29: NULL when its text is empty, 0 when its Tag is, else the Tag's code
    Path,     // the photo's server path as held; empty is NULL
};

struct AccidentColumn {
    const char* column;
    AccKind kind;
    int control; // txtUpdate_<n> for Text/Rate/Amount/PaidType, PLRent_<n> for Key/Caption; else -1
    int bytes;   // the box's byte limit (CP949); 0 none
};

// The 45 data columns in the order the save writes them.
const QList<AccidentColumn>& AccidentColumns();
// The position of a column in AccidentColumns(); -1 when it is none of them.
int AccidentColumnIndex(const char* column);

// What the editor shows, control by control (texts as typed, Tags as held).
struct AccidentScreen {
    int status = 0;          // the OptType that is on
    QString dayTag;          // txtUpdateDt's Tag
    int hour = 0, minute = 0; // CbTime(0), CbTime(1)
    QString box[32];         // txtUpdate(0..31) texts
    QString paidTypeTag;     // txtUpdate(29)'s Tag
    QString rentTag[4];      // PLRent(1..3) Tags (index 0 unused)
    QString rentCaption[7];  // PLRent(1..6) captions (index 0 unused)
    QString imgPath;         // PlImgSource(0)'s Tag
};

// The 45 values for the save. False when a number box holds a text that is no number; `badBox`
// then names it (the txtUpdate index, or -1 for a panel's key).
bool AccidentValues(const AccidentScreen& s, QVariantList* values, int* badBox);

// The single value rules, by kind.
QVariant AccTextValue(const QString& text);
// False for a text that is no number.
bool AccRateValue(const QString& text, QVariant* out);
bool AccAmountValue(const QString& text, QVariant* out);
bool AccKeyValue(const QString& tag, QVariant* out);
QVariant AccPaidTypeValue(const QString& text, const QString& tag);

// "09시:05분" for 9 and 5.
QString AccidentTimeText(int hour, int minute);
// The hour (its first two characters) and the minute (the two digits before the trailing "분");
// false when the text spells no time, both then 0.
bool ParseAccidentTime(const QString& text, int* hour, int* minute);

// The fault ratios together: box 3 rounded to a whole number, box 19 added, the sum rounded
// (halves to the even number), at most 100; an empty box counts 0.
enum class FaultRatio { Ok, NotNumber1, NotNumber2, Over };
FaultRatio CheckFaultRatios(const QString& rate1, const QString& rate2);

// A stored amount as the editor shows it: "#,###,###", a zero or no amount as an empty box.
QString AccidentAmountText(const QVariant& stored);
// A stored fault ratio as typed: "60", "12.5"; empty for none.
QString AccidentRateText(const QVariant& stored);

// The accident's date as the editor's box shows it: "2024년 05월 10일 금요일"; the text itself
// when it spells no day.
QString AccidentDayText(const QString& dayTag);

// The local copies of the accident photos, in the user's cache folder.
QString AccidentPhotoFolder();
