// The accident report of a stored accident, printed by the claim-printing screens: the editor and
// the list call it after their own checks; the program installs the print (until then nothing).
#pragma once

#include <QString>
#include <functional>

class QWidget;

using AccidentReportPrint = std::function<void(const QString& carAcKey, QWidget* parent)>;
void SetAccidentReportPrint(AccidentReportPrint print);
void PrintAccidentReport(const QString& carAcKey, QWidget* parent);
