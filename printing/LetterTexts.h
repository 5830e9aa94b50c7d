// The texts that the letters print from a record and the office's day: dates and times in the
// letters' own patterns, the sentences and label lines with their fixed blanks.
#pragma once

#include <QDate>
#include <QString>

// "2024-03-05" gives "2024년 03월 05일"; a text that spells no day is printed as it is stored.
QString LetterDate(const QString& storedDay);
// "09:30", "9:5" and the violation dialog's "09시:30분" give " 09시 30분" (" 09시 05분"); empty for
// no time; a text that spells no time follows one blank as it is stored.
QString LetterTime(const QString& storedTime);
// The day as "2024년  03월  05일" (two blanks before the month and before the day).
QString LetterDayLong(const QDate& day);

// The fine letter's second paragraph, fourteen blanks in front, the kind between parentheses.
QString FineViolationSentence(const QString& kindName);
// The shop's address line with its telephone and fax: "<address>  TEL)<tel>  FAX)<fax>".
QString FineCompanyLine(const QString& address, const QString& tel, const QString& fax);

// The sender's name line: "<company>  대표 <representative>", either alone as it is.
QString SenderNameLine(const QString& company, const QString& representative);
// The sender's address with the shop's telephone behind it: "<address> (전화 <tel>)", either alone
// as it is.
QString SenderAddressLine(const QString& address, const QString& tel);

// The layouts of the fine letter and whether the seal goes in over the layout's "(인)".
enum class FineLayout { Standard, Fine04, Fine06, Fine07, Fine08 };
struct FineForm {
    FineLayout layout = FineLayout::Standard;
    bool seal = false;
};
// The form of a template name: Fine01 to Fine08 by their table (Fine06 to Fine08 are signed with
// the seal like Fine02 and Fine03); any other name fills the standard layout without seal (its
// template file decides whether there is a letter at all).
FineForm FineFormFor(const QString& templateName);
// The cell of the layout's "(인)", where its seal goes; empty for a layout without one.
QString FineSealCell(FineLayout layout);
// The refusal of a notice that names no renter: the letter exists to name one. `ruleNo` is the
// notice's number as stored, left out when empty.
QString FineNoRenterText(const QString& ruleNo);
// True for a template setting that names a file in the Reports folder and nothing else.
bool IsPlainTemplateName(const QString& name);

// A contract's period as the letters name it: "2026-12-01 10:00 ~ 2026-12-05 10:00", a part
// without its hour printed as its day alone, a missing end left open ("2026-12-01 10:00 ~").
QString LetterPeriod(const QString& startDay, const QString& startHour, const QString& startMinute,
                     const QString& endDay, const QString& endHour, const QString& endMinute);

// The report's fault ratios: "당사 : 30%,  상대 : 70%,  ", a missing ratio left out between its
// label and its "%".
QString AccidentRatesLine(const QString& own, const QString& other);
