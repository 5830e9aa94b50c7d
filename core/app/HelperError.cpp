/*
 * Turns a helper's error number into its message and hands both to ShowDBError.
 */
#include "core/app/HelperError.h"

#include "core/db/DBConnect.h"

#include <QString>

void ReportHelperError(long number) {
    static const struct {
        long number;
        const char16_t* text;
    } kTexts[] = {
        {HelperErr::BadCall, u"프로시저 호출 또는 인수가 잘못되었습니다."},
        {HelperErr::Overflow, u"오버플로"},
        {HelperErr::TypeMismatch, u"형식이 일치하지 않습니다."},
    };
    // A number not in the table is still reported, with an empty text.
    QString text;
    for (const auto& t : kTexts) {
        if (t.number == number)
            text = QString::fromUtf16(t.text);
    }
    ShowDBError(DbError{number, text, QString()});
}
