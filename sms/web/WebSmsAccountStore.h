// Every write of Nerrow's own rows: the account of the SMSSetup row as its dialog edits it (the
// password protected with the installation's key, the counter and the two pages never touched) and
// a booked charge (SMSCharge) with its raise of the counter in one transaction. A bulk run moves the
// counter with each message it logs (sms/web/SmsWebService).
#pragma once

#include "core/text/TextMasks.h"
#include "core/db/WriteResult.h"

#include <QDate>
#include <QString>
#include <optional>

// The account as the dialog shows it: the password in clear, the switches on or off.
struct WebSmsAccountForm {
    QString id, password, domain, telNo, orgNm;
    bool auto1 = false, auto2 = false;
};

enum class AccountRead { Read, NoRow, Failed };
// The row on the open shop database; a switch is on only when it holds "1". A password that cannot
// be revealed reads empty, after one word of it.
AccountRead ReadWebSmsAccount(WebSmsAccountForm* out);
// One UPDATE of the seven values, bound, each text trimmed, the password protected (a plain one
// stored earlier is so at this save). Gone when the shop has no row; Failed after the report (the
// key missing included).
WriteResult SaveWebSmsAccount(const WebSmsAccountForm& form);
// What the dialog says when the shop has no row to save into.
QString NoWebSmsAccountText();

// A whole number as the charge boxes hold it: an optional sign, digits with or without thousands
// separators, and nothing after a point but zeros. Nothing for any other text ("-", ".", "1.5").
std::optional<qint64> ReadWholeNumber(const QString& text);
// The charge boxes while typing: the digits before any point grouped by thousands, the rest kept
// as typed, so that a fraction stays visible for the save to refuse; the caret at the end.
BoxText GroupWholeDigits(const BoxText& box);

struct ChargeEntry {
    QDate date;
    QString count, amount, unit, remark;
};
enum class ChargeCheck { Ok, BadCount, BadAmount };
// The count and the amount as whole numbers within the columns (a sign allowed, for corrections).
ChargeCheck CheckChargeEntry(const ChargeEntry& entry);
QString ChargeCheckText(ChargeCheck check);

// The row and the raise of the counter by its count, both or neither, on the open shop database.
// Gone (nothing booked) when the shop has no account row; Failed after the report.
WriteResult BookCharge(const ChargeEntry& entry);
