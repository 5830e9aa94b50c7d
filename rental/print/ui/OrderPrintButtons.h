// The contract window's print buttons: "계약서" (BtnFunc_2) prints the contract, "예약서" (BtnFunc_5)
// the order sheet and "청구서" (BtnFunc_6) the insurance claim of the stored contract; "명세서"
// (BtnFunc_7) opens a new transaction statement; "상태등록" (BtnCarInsert) opens the car-condition
// marks. Installed once by the program's screen registry.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class dlgUpdateOrderStep2;

void InstallOrderPrintButtons();

// The claim print of another folder, given the contract key as the window holds it.
using OrderClaimPrint = std::function<void(const QString& orderId, QWidget* parent)>;
void SetOrderClaimPrint(OrderClaimPrint print);
// The new-statement editor of another folder, given the renter's name and the contract number.
using OrderStatementOpener = std::function<void(const QString& renterName, const QString& orderNo, QWidget* parent)>;
void SetOrderStatementOpener(OrderStatementOpener opener);
// The car-condition marks dialog of another folder, prepared with what the window holds: the
// caption "계약번호 : <number>", the contract key, the fuel-type tick and the dispatch fuel bar.
struct CarConditionOpen {
    QString caption, orderKey;
    std::optional<int> fuelTick;
    std::optional<double> fuelBar;
};
using OrderCarConditionOpener = std::function<void(const CarConditionOpen& open, QWidget* parent)>;
void SetOrderCarConditionOpener(OrderCarConditionOpener opener);

// "청구서": refused while the contract has no number; after the print, under VariantClaimSerialNo,
// user field 1 is read back from the stored contract.
void PrintClaimFromWindow(dlgUpdateOrderStep2* window);
// "명세서": the statement editor for the renter as typed and the contract number.
void OpenStatementFromWindow(dlgUpdateOrderStep2* window);
// The reservation-sheet button's work: refused while the contract has no number.
void PrintOrderSheetFromWindow(dlgUpdateOrderStep2* window);
void PrintContractFromWindow(dlgUpdateOrderStep2* window);
// Prepares the marks dialog with the contract number and key, the fuel type and the dispatch fuel.
void OpenCarConditionFromWindow(dlgUpdateOrderStep2* window);
