// Connects the contract window's lookups to the customer and partner picker of the customers folder,
// to the car and tariff pickers of the fleet and to the new-rental wizard for another car or period.
#pragma once

void InstallContractPickers();
