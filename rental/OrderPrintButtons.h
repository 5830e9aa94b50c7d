// The contract window's print buttons that are built: "예약서" (BtnFunc_5) prints the order sheet of
// the stored contract. Installed once by the program's screen registry.
#pragma once

class dlgUpdateOrderStep2;

void InstallOrderPrintButtons();
// The reservation-sheet button's work: refused while the contract has no number.
void PrintOrderSheetFromWindow(dlgUpdateOrderStep2* window);
