/*
 * Passes an error to the one installed reporter, which starts out as a plain critical message box
 * with the description above the error number.
 */
#include "core/app/ErrorReport.h"

#include "core/app/MsgBox.h"
#include "core/settings/Session.h"

namespace {

void showMessage(const DbError& error) {
    const QString crlf = QStringLiteral("\r\n");
    MsgBox(QStringLiteral("☞ : ") + error.description + crlf + crlf + QStringLiteral("☞ 에러번호 : ") +
               QString::number(error.number),
           MsgIcon::Critical, MsgButtons::Ok, gProductTitle + QStringLiteral(" - 오류!!!"));
}

ErrorReporter& reporter() {
    static ErrorReporter r = showMessage;
    return r;
}

} // namespace

void ReportError(const DbError& error) {
    reporter()(error);
}

void SetErrorReporter(ErrorReporter r) {
    // The reporter is never left empty, so ReportError can call it unchecked.
    reporter() = r ? std::move(r) : ErrorReporter(showMessage);
}
