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

// The layouts of the fine letter and whether the seal goes in at M38.
enum class FineLayout { Standard, Fine04, Fine06, Fine07, Fine08 };
struct FineForm {
    FineLayout layout = FineLayout::Standard;
    bool seal = false;
};
// The form of a template name: Fine01 to Fine08 by their table; any other name fills the
// standard layout without seal (its template file decides whether there is a letter at all).
FineForm FineFormFor(const QString& templateName);
// True for a template setting that names a file in the Reports folder and nothing else.
bool IsPlainTemplateName(const QString& name);

// The report's fault ratios: "당사 : 30%,  상대 : 70%,  ", a missing ratio left out between its
// label and its "%".
QString AccidentRatesLine(const QString& own, const QString& other);
