/*
 * Keeps three replaceable functions in static holders that the Set calls fill, and each Run call
 * tests its holder first, so a command with nothing installed, or an empty function installed,
 * does nothing.
 */
#include "fleet/incidents/RuleOpeners.h"

#include <utility>

namespace {

// Built on first use, so a Set call made during static initialisation still finds it constructed.
RuleRentPicker& rentPicker() {
    static RuleRentPicker picker;
    return picker;
}
RulePrint& contractPrint() {
    static RulePrint print;
    return print;
}
RulePrint& letterPrint() {
    static RulePrint print;
    return print;
}

} // namespace

void SetRuleRentPicker(RuleRentPicker picker) {
    rentPicker() = std::move(picker);
}
void SetRuleContractPrint(RulePrint print) {
    contractPrint() = std::move(print);
}
void SetRuleFineLetterPrint(RulePrint print) {
    letterPrint() = std::move(print);
}

void RunRuleRentPicker(QWidget* editor, const QDate& offence, const QString& timeHHMM, const QString& carNo) {
    if (rentPicker())
        rentPicker()(editor, offence, timeHHMM, carNo);
}
void RunRuleContractPrint(const QString& orderId, QWidget* parent) {
    if (contractPrint())
        contractPrint()(orderId, parent);
}
void RunRuleFineLetterPrint(const QString& ruleKey, QWidget* parent) {
    if (letterPrint())
        letterPrint()(ruleKey, parent);
}
