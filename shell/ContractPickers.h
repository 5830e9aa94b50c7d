// Connects the contract window's lookups to the customer and partner picker of the customers folder.
#pragma once

void InstallContractPickers();
