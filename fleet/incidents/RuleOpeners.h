// What the violation editor and list reach in other folders, installed by
// wiring/FeatureScreens.cpp: the rental picker (rental/ links fleet/, never the reverse), the rental
// contract's print and the letter to the issuing authority. Until one is installed its command opens nothing.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

// The rental picker over `editor` (a RuleRentTarget): the violation day (invalid: the picker's own
// period), the time as "HHMM" for both day boxes, and the car's number as the notice holds it
// (empty: none), whose rentals out at that moment the picker proposes first.
using RuleRentPicker =
    std::function<void(QWidget* editor, const QDate& offence, const QString& timeHHMM, const QString& carNo)>;
// A print of one key (a rental's OrderID, a notice's RuleKey) as text.
using RulePrint = std::function<void(const QString& key, QWidget* parent)>;

void SetRuleRentPicker(RuleRentPicker picker);
void SetRuleContractPrint(RulePrint print);
void SetRuleFineLetterPrint(RulePrint print);

void RunRuleRentPicker(QWidget* editor, const QDate& offence, const QString& timeHHMM, const QString& carNo);
void RunRuleContractPrint(const QString& orderId, QWidget* parent);
void RunRuleFineLetterPrint(const QString& ruleKey, QWidget* parent);
