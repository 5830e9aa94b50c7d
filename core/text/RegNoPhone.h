// Registration numbers (resident, foreigner, business) and telephone numbers: their checks and the
// formats that number boxes show; the amount texts of statements and grids; small date and path texts.
#pragma once

#include "core/settings/OfficeClock.h"

#include <QDate>
#include <QString>

// The check digit of a 13-digit resident registration number, with or without its dash. A non-digit
// where a digit is read is reported.
bool ChkJuminNo(const QString& number);
// The same for a foreigner registration number; a non-digit counts as 0 and is not reported.
bool ChkForeignNo(const QString& number);
// A business registration number: the ASCII digits of the text (every other character dropped)
// are ten, the last one the check digit over the first nine. Never reports anything.
bool IsValidOwnRegNo(const QString& number);
// The question a business number that fails its check digit gets, after `firstLine` (what the
// number belongs to, "사업자번호 오류 :" in its text), and its title: Yes saves it as typed.
QString BizNoFormatQuestion(const QString& firstLine);
inline constexpr char16_t kBizNoFormatTitle[] = u"사업자번호 형식 오류";
// The ASCII digits "0" to "9" of the trimmed text, in their order; full-width digits, Hangul,
// letters and separators are all dropped.
QString DigitsOnly(const QString& text);

// A resident (or foreigner) registration number as every list and printed document shows it: the
// birth date, the dash and the gender digit, then "******" ("900101-1******"), whatever separators
// it was typed with. A text of ten digits or fewer (a business number, a birth date, a number
// already masked) stays as it is. The text form of the database's dbo.orv_masked_jumin, which
// statements use; the two give the same for every text.
QString MaskedJumin(const QString& number);

// Digits laid into a pattern of "0" places and "-": filled from the right, leading places 0, extra
// digits in front of the first group. A text that is not all digits comes back as it stands.
QString LayIntoPattern(const QString& digits, QStringView pattern);

// The box text grouped by its length: 123-45-67890, 123456-1234567; shorter or longer texts stay.
QString FormatRegNo(const QString& text);
// (The boxes that rewrite themselves with these: core/InputMask.h.)
// Telephone groups by length and area code: 02-1234-5678, 031-123-4567, 010-1234-5678, 1588-1234.
QString FormatTelNo(const QString& text);

// "" and "0" give "0". With a non-empty flag: "#,###,###", and "" for a number that rounds to 0;
// with an empty flag: plain digits and only the decimals needed ("1,234" gives "1234").
// FormatAmt reports a value that is no number and gives ""; FormatAmtStr gives "" with *ok false.
QString FormatAmt(const QString& value, const QString& flag);
QString FormatAmtStr(const QString& value, const QString& flag, bool* ok = nullptr);

// The last day of a month "YYYY-MM" as two digits; "Now" is first replaced by today's month.
// A month that is none is reported and gives "".
QString GetLastDay(QString& month, const QDate& today = OfficeToday());

// "일요일" to "토요일"; a text that is no date is reported and gives "".
QString GetWeekNm(const QString& date);

// The part after the last "\" or "/"; a path ending in one gives "".
QString GetFileNm(const QString& path);
