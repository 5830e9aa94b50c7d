// The customer record's fields: every text box of the customer dialog with its column, byte limit,
// live format and the box that Enter goes to, and the rules that turn what the boxes hold into the
// stored values and back. Plain functions, shared by the store, the dialog and the tests.
#pragma once

#include "core/text/Decimal.h"
#include "core/files/ServerPhoto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

enum class CustBoxKind {
    Text,  // as typed
    Phone, // telephone groups while typing, digits only
    RegNo, // resident or business number groups while typing, digits only
    CorpNo, // six digits, "-", the rest, digits only
    Zip,   // digits only
    Date,  // "YYYY-MM-DD", digits only, the date rule
    Memo,  // several lines
    Code,  // the level: name shown, code in the Tag, never typed into the record
    Key,   // the customer number, read-only
};

struct CustBox {
    int index;           // txtUpdate_<index>
    const char* column;  // Customer column; null for the level, whose code is saved from the Tag
    int bytes;           // byte limit while typing (Korean code page)
    CustBoxKind kind;
    int enterTo;         // the box Enter goes to; -1 when Enter does something else
    const char16_t* caption;
};

// The 19 boxes, by index (no 13).
const QList<CustBox>& CustBoxes();
const CustBox* FindCustBox(int index);

// The columns that both the insert and the update write from the boxes and lists, in this order:
// CustNm, CustLevel, JuminNo, TelNo, HPhoneNo, OfficeNm, OwnRegNo, ZipCode, Address1, Address2,
// UpTae, JongMok, LicenType, LicenNo, LicenLimitDt, Remark, EMail, LicenissueDt, AptTestEndDt,
// OK_SMS, OK_Mail, LPayDt, LVat, ImgPath, AgentCd. UsePoint goes its own way (see below).
QStringList CustomerColumns();

// Trimmed text, Null when nothing is left.
QVariant TextOrNull(const QString& text);
// The level code in the Tag as a number, Null when none is held.
QVariant LevelOrNull(const QString& tag);
// The branch saved for the branch list: its chosen branch, or for the first item the user's own
// branch (Null for the head office, branch 0).
QVariant CustomerAgent(int listIndex, const QVariant& itemData, int userAgentCd);

// How the loader shows a stored point balance: "#,###,###", empty for Null and 0.
QString ShownPoints(const QString& stored);
// The points in a box ("1,234"; empty counts 0); nothing for a text that is no number.
std::optional<Decimal> PointsOf(const QString& text);
// What an edit adds to the stored balance: nothing when the user left the points as loaded, else
// the shown value minus the value shown at the load. Nothing as well for a text that is no number.
std::optional<Decimal> PointsChange(const QString& loadedText, const QString& nowText);
// The spinner: the box's number plus `step` times `direction` (+1 up, -1 down), as "#,##0"; the
// text as it stands when it is empty or no number.
QString StepPoints(const QString& text, int step, int direction);

// Resident or business number: only digits and dashes (empty passes).
bool RegNoCharsOk(const QString& text);

// The user's cache folder for customer photos.
QString CustomerPhotoFolder();

// The rental page's totals: the sum of the rental fees of rows 1 to n.
qint64 SumOfFees(const QList<QVariant>& fees);
