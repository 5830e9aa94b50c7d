// The save of the contract window as one chain over the model, the message box and the database.
// Each stage is a file that calls only the stage below it, and the end of the save comes back up:
//   OrderSave            a save running, a save in doubt, the stored contract's version
//   OrderSaveInput       rights, period, number, odometer at dispatch, rent, first name, licence dates
//   OrderSaveParties     registration numbers, contact, licence, insurance age; the driver copy
//   OrderSaveValues      number fields whose text reads as no number
//   OrderSaveStatus      the returned and completed states, the start of a direct registration
//   OrderSaveDuplicates  the typed contract number and new parties' registration numbers
//   OrderSaveStore       the one write of the contract writer (OrderWrite.h) in one transaction, then
//                        what stopped it or the completion message, the event messages, the refresh
// Beneath them all: the run that they hand on (OrderSaveRun.h), the window's variables
// (OrderSaveVars.h) and the opener's refresh (OrderOpenerRefresh.h). Every stage can end the save
// with the window open and its input kept.
#pragma once

#include "rental/contract/save/OrderOpenerRefresh.h"
#include "rental/contract/save/OrderSaveVars.h"

class OrderModel;

// A contract changed elsewhere since it was loaded is refused (nothing written) with the offer to show
// the stored contract. A save cut off by a broken link says so: before the commit nothing is stored;
// after it the server is asked once the link is back, and a contract found stored is shown again, so
// that saving again never stores it twice. Until the server has told, every save only asks again.
OrderSaveEnd SaveOrder(OrderModel& model, OrderSaveVars& vars, const OrderSaveHooks& hooks = {});
