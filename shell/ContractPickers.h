// Connects the contract window's lookups to the customer and partner picker of the customers folder
// and to the car and tariff pickers of the fleet.
#pragma once

void InstallContractPickers();
