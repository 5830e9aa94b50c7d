// The accident report of one accident record, on Acc.xlsx or, where the installation's AccTemplate
// is "AccB", on AccB.xlsx in its second layout. The screens reach it through their print opener.
#pragma once

#include <QString>

// `carAcKey` is the accident's key as text. The user sees the filled copy or a message.
void PrintAccidentReport(const QString& carAcKey);

// The template of an AccTemplate value: "AccB.xlsx" for "AccB", "Acc.xlsx" for anything else.
QString AccidentTemplateFile(const QString& accTemplate);
