// The contract window's print buttons: "계약서" (BtnFunc_2) prints the contract and "예약서" (BtnFunc_5)
// the order sheet of the stored contract; "상태등록" (BtnCarInsert) opens the car-condition marks.
// Installed once by the program's screen registry.
#pragma once

class dlgUpdateOrderStep2;

void InstallOrderPrintButtons();
// The reservation-sheet button's work: refused while the contract has no number.
void PrintOrderSheetFromWindow(dlgUpdateOrderStep2* window);
void PrintContractFromWindow(dlgUpdateOrderStep2* window);
// Prepares the marks dialog with the contract number and key, the fuel type and the dispatch fuel.
void OpenCarConditionFromWindow(dlgUpdateOrderStep2* window);
