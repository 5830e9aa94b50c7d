/*
 * Keeps one process-wide print function in a function-local static and hands it the accident's key
 * with outer blanks removed.
 */
#include "fleet/incidents/AccidentReport.h"

namespace {

AccidentReportPrint& installed() {
    static AccidentReportPrint print;
    return print;
}

} // namespace

void SetAccidentReportPrint(AccidentReportPrint print) {
    installed() = std::move(print);
}

void PrintAccidentReport(const QString& carAcKey, QWidget* parent) {
    if (installed())
        installed()(carAcKey.trimmed(), parent);
}
