// The letter to the authority that issued a traffic fine for a rented car, naming the renter so
// that the fine passes to the driver: template, layout and seal by the installation's FineTemplate.
#pragma once

#include <QString>

// `ruleKey` is the notice's RuleKey as text. The user sees the filled copy or a message.
void PrintFineLetter(const QString& ruleKey);
