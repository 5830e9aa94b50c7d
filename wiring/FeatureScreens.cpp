// Every feature's screen and operation that the commands open is registered here by its documented
// name, e.g. RegisterForm(QStringLiteral("frmCar"), [](QWidget* p) { return new frmCar(p); }), with
// the openers through which screens of different folders open each other.
// A name without an entry opens the placeholder window.
#include "wiring/FeatureScreens.h"

#include "comms/AutoSmsSender.h"
#include "comms/callstats/ui/dlgCIDCallSum.h"
#include "comms/ui/CidListOpeners.h"
#include "comms/ui/dlgCIDList.h"
#include "comms/SmsFileHandOff.h"
#include "core/app/DialogRunner.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/files/WebHelpers.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "core/app/WidgetTag.h"
#include "customers/ui/dlgSerchCustom.h"
#include "customers/ui/dlgUpdateCustomer.h"
#include "customers/ui/dlgUpdateCustomerLevel.h"
#include "customers/ui/frmCustomer.h"
#include "customers/ui/frmBlacklist.h"
#include "fleet/cars/CarRecordOpen.h"
#include "fleet/status/ui/CarStateGrid.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"
#include "fleet/vehicles/ui/FleetOpeners.h"
#include "fleet/models/ui/dlgUpdateCarCodeAmtDiscount.h"
#include "fleet/models/ui/dlgUpdateInSuAmt.h"
#include "fleet/vehicles/ui/frmCar.h"
#include "fleet/models/ui/frmCarCode.h"
#include "fleet/status/ui/frmCarCurOrder.h"
#include "fleet/status/ui/frmCarCurOrderTime.h"
#include "fleet/status/ui/frmCarCurStatus.h"
#include "fleet/vehicles/ui/frmCarBuy.h"
#include "fleet/vehicles/ui/frmCarHarbu.h"
#include "fleet/vehicles/ui/frmCarInsu.h"
#include "fleet/incidents/RuleOpeners.h"
#include "fleet/incidents/ui/frmCarRule.h"
#include "fleet/upkeep/ui/frmCarService.h"
#include "fleet/upkeep/ui/frmCarServiceTarget.h"
#include "fleet/upkeep/RepairPicker.h"
#include "fleet/upkeep/ui/frmCarRepair3.h"
#include "fleet/upkeep/ui/frmCarRepair4.h"
#include "fleet/payments/ui/CarPayList.h"
#include "fleet/upkeep/ui/frmCarSomo.h"
#include "fleet/upkeep/ui/frmCarSomoTarget.h"
#include "fleet/incidents/AccidentReport.h"
#include "fleet/incidents/ui/dlgUpdateAccident.h"
#include "fleet/incidents/ui/frmCarAccident.h"
#include "fleet/upkeep/ui/frmCarLocation.h"
#include "money/tax/ui/dlgUpdateTax.h"
#include "money/cashbook/ui/frmCashPayment.h"
#include "money/cashbook/ui/frmCashPaymentReport.h"
#include "money/partners/ui/dlgSerchTradeList.h"
#include "money/partners/ui/dlgUpdateCompany.h"
#include "money/partners/ui/frmCompany.h"
#include "money/received/ui/frmRenterPayment.h"
#include "money/tax/ui/frmTaxReport.h"
#include "money/partners/ui/dlgUpdateRentPrint.h"
#include "money/partners/ui/frmRentPrint.h"
#include "reports/ui/dlgRentSumList.h"
#include "reports/ui/frmRentDayCodeSum.h"
#include "reports/ui/frmRentDaybyDaySum.h"
#include "reports/ui/frmRentMonthSum.h"
#include "reports/ui/frmPrintMonthSum.h"
#include "reports/ui/frmRentSum.h"
#include "office/ui/dlgSetup.h"
#include "office/ui/dlgUpdateAgent.h"
#include "office/ui/frmAdmin.h"
#include "office/ui/frmAgent.h"
#include "office/ui/dlgHoliday.h"
#include "office/ui/frmMonthCar.h"
#include "office/ui/dlgUpdateMonth.h"
#include "office/ui/frmMonthDays.h"
#include "office/ui/BoardForm.h"
#include "rental/print/ContractPrint.h"
#include "rental/contract/ui/OpenOrder.h"
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"
#include "rental/print/ui/OrderPrintButtons.h"
#include "rental/picker/ui/RunRentPicker.h"
#include "rental/payments/ui/dlgRentPaymentView.h"
#include "rental/payments/ui/dlgUpdatePayment.h"
#include "rental/contract/ui/StatementRefresh.h"
#include "rental/lists/ui/frmOrder.h"
#include "rental/lists/ui/frmOrder_INSU.h"
#include "rental/lists/ui/frmRenter.h"
#include "rental/lists/ui/frmRenterDelay.h"
#include "rental/lists/ui/frmRenterLong.h"
#include "rental/lists/ui/frmRenterType.h"
#include "rental/lists/ui/frmRenterTypeSub.h"
#include "printing/ui/dlgCarImgStatus.h"
#include "printing/ui/dlgDotReportPrint.h"
#include "printing/AccidentReportPrint.h"
#include "printing/DemandLetter.h"
#include "printing/FineLetter.h"
#include "printing/InsuranceClaim.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"
#include "core/app/FormRegistry.h"
#include "wiring/ContractPickers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

void RegisterFeatureScreens() {
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterForm(QStringLiteral("dlgBasicCode"), [](QWidget* p) { return new dlgBasicCode(p); });
    RegisterForm(QStringLiteral("dlgSetup"), [](QWidget* p) {
        auto* dlg = new dlgSetup(p);
        dlg->setInsuListOpener(
            [] { ShowFormWindow(QStringLiteral("frmOrder_INSU"), QStringLiteral("보험대차")); });
        return dlg;
    });
    RegisterService(QStringLiteral("OpenRemoteSupport"), [] { OpenRemoteSupport(); });
    // Customer and contract events send their automatic messages through the central SMS service.
    SetAutoSmsSender(SendAutoSmsCentral);
    // The lists' "문자발송" and the contract window's SMS buttons write the hand-off file and start
    // the SMS program; the ribbon's "문자메시지" starts it on one blank record.
    InstallSmsHandOffs();
    RegisterService(QStringLiteral("MakeSMSFileFromGrid"), [] { MakeEmptySMSFile(); });
    // The received-calls list; its double click and buttons open the wizard, the customer record and
    // the call statistics.
    RegisterForm(QStringLiteral("dlgCIDList"), [](QWidget* p) { return new dlgCIDList(p); });
    SetCidNewRentalOpener([](QWidget*) {
        dlgUpdateOrderStep1* w = dlgUpdateOrderStep1::instance();
        w->pboolAdd = true;
        w->nShowStep2 = false;
        RunDialog(*w);
    });
    SetCidCustomerOpener([](int custCd, std::function<void()> refresh, QWidget* parent) {
        dlgUpdateCustomer::ShowCustomer(custCd, QStringLiteral("dlgCIDList"), std::move(refresh), parent);
    });
    SetCidNewCustomerOpener([](std::function<void()> refresh, QWidget* parent) {
        dlgUpdateCustomer::RunNew(QStringLiteral("dlgCIDList"), std::move(refresh), parent);
    });
    SetCidCallSumOpener(RunCidCallSum);
    RegisterForm(QStringLiteral("frmAdmin"), [](QWidget* p) { return new frmAdmin(p); });
    RegisterForm(QStringLiteral("frmAgent"), [](QWidget* p) { return new frmAgent(p); });
    RegisterForm(QStringLiteral("frmCompany"), [](QWidget* p) { return new frmCompany(p); });
    // The picker's new-partner button: the partner card, after which the picker searches the name.
    dlgSerchCustom::setCompanyCardOpener([](dlgSerchCustom* picker) {
        if (!CanInsert(QStringLiteral("K0000")))
            return;
        dlgUpdateCompany dlg(true, picker);
        dlg.pFrm = QStringLiteral("Serch");
        dlg.setRefresh([picker, &dlg] {
            picker->TxtSerch()->setText(dlg.typedName());
            picker->BtnSerch_Click();
        });
        RunDialog(dlg);
    });
    // The branch editor's cars tab: the fleet's grid of cars with their state, seven columns.
    dlgUpdateAgent::setCarsTab({[](SpreadGrid* grid) { InitCarsTabGrid(grid, 7, 14.5); },
                                [](SpreadGrid* grid, DbRecordset cars) { ShowCarsWithState(grid, std::move(cars)); }});
    RegisterForm(QStringLiteral("frmTaxReport"), [](QWidget* p) { return new frmTaxReport(p); });
    RegisterForm(QStringLiteral("frmRenterPayment"), [](QWidget* p) { return new frmRenterPayment(p); });
    frmRenterPayment::setContractOpener([](int orderId) { OpenStoredOrder(orderId, QStringLiteral("RENTAMT")); });
    frmRenterPayment::setPaymentEditor([](int orderPayId, const QString& sgCheck, QWidget* parent) {
        dlgUpdatePayment dlg(false, parent);
        dlg.setCorrection(QString(), sgCheck);
        if (dlg.Sp_GetPayment(orderPayId))
            RunDialog(dlg);
    });
    RegisterForm(QStringLiteral("frmCashPaymentReport"), [](QWidget* p) { return new frmCashPaymentReport(p); });
    RegisterForm(QStringLiteral("frmRentDaybyDaySum"), [](QWidget* p) { return new frmRentDaybyDaySum(p); });
    // A report figure opens the contracts behind it, modeless beside the report, replacing any list.
    frmRentDaybyDaySum::setDrillOpener([](const DrillCondition& terms, QWidget* report) {
        dlgRentSumList::OpenFresh(terms, report);
    });
    RegisterForm(QStringLiteral("frmRentMonthSum"), [](QWidget* p) { return new frmRentMonthSum(p); });
    frmRentMonthSum::setDrillOpener([](const DrillCondition& terms, QWidget* report) {
        dlgRentSumList::OpenFresh(terms, report);
    });
    RegisterForm(QStringLiteral("frmRentSum"), [](QWidget* p) { return new frmRentSum(p); });
    frmRentSum::setDrillOpener([](const DrillCondition& terms, QWidget* report) {
        dlgRentSumList::OpenFresh(terms, report);
    });
    RegisterForm(QStringLiteral("frmPrintMonthSum"), [](QWidget* p) { return new frmPrintMonthSum(p); });
    frmPrintMonthSum::setDrillOpener([](const DrillCondition& terms, QWidget* report) {
        dlgRentSumList::OpenFresh(terms, report);
    });
    RegisterForm(QStringLiteral("frmRentDayCodeSum"), [](QWidget* p) { return new frmRentDayCodeSum(p); });
    frmRentDayCodeSum::setDrillOpener([](const DrillCondition& terms, QWidget* report) {
        dlgRentSumList::OpenFresh(terms, report);
    });
    // The tax editor's line pickers: a customer's rentals through the rental picker, a partner's
    // trades through the trade picker.
    dlgUpdateTax::setRentPickerOpener([](dlgUpdateTax* editor, const QString& tag, const QDate& from,
                                         const QDate& to, const QString& custCd) {
        RentPickerPreset preset = TaxLinePickPreset(tag.right(1).toInt(), custCd, OfficeToday());
        preset.tag = tag;
        preset.from = from;
        preset.to = to;
        RunRentPicker(editor, preset);
    });
    dlgUpdateTax::setCustomerPickerOpener([](dlgUpdateTax* editor, const QString& search) {
        dlgSerchCustom::Run(QStringLiteral("TAX"), editor, search, editor);
    });
    dlgUpdateTax::setTradePickerOpener([](dlgUpdateTax* editor, const QString& tag, const QString& corpCd) {
        dlgSerchTradeList dlg(editor, editor);
        dlg.setProperty("Tag", tag);
        dlg.TxtSerch()->setProperty("Tag", corpCd);
        RunDialog(dlg);
    });
    // The cash book; its summary report opens as the report window.
    RegisterForm(QStringLiteral("frmCashPayment"), [](QWidget* p) { return new frmCashPayment(p); });
    frmCashPayment::setReportOpener(
        [](QWidget*) { ShowFormWindow(QStringLiteral("frmCashPaymentReport"), QStringLiteral("집계현황")); });
    RegisterForm(QStringLiteral("frmCarCode"), [](QWidget* p) { return new frmCarCode(p); });
    RegisterForm(QStringLiteral("dlgUpdateCarCodeAmtDiscount"),
                 [](QWidget* p) { return new dlgUpdateCarCodeAmtDiscount(p); });
    RegisterForm(QStringLiteral("frmCar"), [](QWidget* p) { return new frmCar(p); });
    RegisterForm(QStringLiteral("frmCarService"), [](QWidget* p) { return new frmCarService(p); });
    RegisterForm(QStringLiteral("frmCarServiceTarget"), [](QWidget* p) { return new frmCarServiceTarget(p); });
    // The traffic-violation list; its editor ties a notice to a rental through the rental picker and
    // prints the rental's contract and the letter to the authority.
    RegisterForm(QStringLiteral("frmCarRule"), [](QWidget* p) { return new frmCarRule(p); });
    SetRuleRentPicker([](QWidget* editor, const QDate& offence, const QString& timeHHMM, const QString& carNo) {
        RunRentPicker(editor, RulePickPreset(offence, timeHHMM, carNo));
    });
    SetRuleContractPrint([](const QString& orderId, QWidget*) { PrintContract(orderId); });
    SetRuleFineLetterPrint([](const QString& ruleKey, QWidget*) { PrintFineLetter(ruleKey); });
    RegisterForm(QStringLiteral("frmCarRepair3"), [](QWidget* p) { return new frmCarRepair3(p); });
    RegisterForm(QStringLiteral("frmCarRepair4"), [](QWidget* p) { return new frmCarRepair4(p); });
    RegisterForm(QStringLiteral("frmCarInSuPayList"), [](QWidget* p) { return new frmCarInSuPayList(p); });
    RegisterForm(QStringLiteral("frmCarHarbuPayList"), [](QWidget* p) { return new frmCarHarbuPayList(p); });
    // The repair editor's garage and customer and the repair list's filter take their pick here.
    SetRepairPickerOpener([](const QString& mode, PickTarget* target, const QString& start, QWidget* parent) {
        dlgSerchCustom::Run(mode, target, start, parent);
    });
    RegisterForm(QStringLiteral("frmCarSomo"), [](QWidget* p) { return new frmCarSomo(p); });
    RegisterForm(QStringLiteral("frmCarSomoTarget"), [](QWidget* p) { return new frmCarSomoTarget(p); });
    // The accidents: the list, the editor's rental search and partner pickers, and the accident
    // report.
    RegisterForm(QStringLiteral("frmCarAccident"), [](QWidget* p) { return new frmCarAccident(p); });
    dlgUpdateAccident::setRentPickerOpener([](dlgUpdateAccident* editor, const QDate& day, const QString& timeHHMM,
                                              const QString& carNo) {
        RunRentPicker(editor, AccidentPickPreset(day, timeHHMM, carNo));
    });
    dlgUpdateAccident::setPartnerPickerOpener([](dlgUpdateAccident* editor, const QString& mode) {
        dlgSerchCustom::Run(mode, editor, QString(), editor);
    });
    SetAccidentReportPrint([](const QString& carAcKey, QWidget*) { PrintAccidentReport(carAcKey); });
    RegisterForm(QStringLiteral("frmCarLocation"), [](QWidget* p) { return new frmCarLocation(p); });
    RegisterForm(QStringLiteral("frmCarCurOrderTime"), [](QWidget* p) { return new frmCarCurOrderTime(p); });
    // The timetable opens the contract under the pointer; a save there refreshes it by its name.
    frmCarCurOrderTime::setOrderOpener(
        [](int orderId) { OpenStoredOrder(orderId, QStringLiteral("frmCarCurOrderTime")); });
    RegisterForm(QStringLiteral("frmCarCurOrder"), [](QWidget* p) { return new frmCarCurOrder(p); });
    frmCarCurOrderTime::setDayOrderOpener(
        [](int orderId) { OpenStoredOrder(orderId, QStringLiteral("frmCarCurOrder")); });
    RegisterForm(QStringLiteral("frmCarCurStatus"), [](QWidget* p) { return new frmCarCurStatus(p); });
    // The upkeep and payment lists open the vehicle record above them.
    InstallFleetOpeners();
    // A car of the start page's inspection pane opens in the vehicle record; its save refreshes the pane.
    RegisterRecordOpener(QStringLiteral("dlgUpdateCar"),
                         [](int carId, QWidget* caller, std::function<void()> refresh) {
                             return OpenCarRecord({carId, caller ? caller->objectName() : QString(),
                                                   std::move(refresh)},
                                                  caller);
                         });
    RegisterForm(QStringLiteral("frmBlacklist"), [](QWidget* p) { return new frmBlacklist(p); });
    // The rentals of one car: an open list keeps its date filter; over the vehicle dialog it is modal.
    dlgUpdateCar::setRentListOpener([](int carId, QWidget* parent) {
        dlgRentSumList::OpenKeeping({DrillTerm{DrillTerm::Car, DateBasis::Registered, carId}}, parent);
    });
    // The purchase and insurance lists; their "납부" buttons open the payment dialog themselves.
    RegisterForm(QStringLiteral("frmCarHarbu"), [](QWidget* p) { return new frmCarHarbu(p); });
    RegisterForm(QStringLiteral("frmCarBuy"), [](QWidget* p) { return new frmCarBuy(p); });
    RegisterForm(QStringLiteral("frmCarInsu"), [](QWidget* p) { return new frmCarInsu(p); });
    // The dealer button and the customer dialog's company button take a partner from the picker.
    dlgUpdateCar::setPartnerPickerOpener([](dlgUpdateCar* dialog, const QString& search) {
        dlgSerchCustom::Run(QStringLiteral("CUSCORPCAR"), dialog, search, dialog);
    });
    RegisterForm(QStringLiteral("frmCustomer"), [](QWidget* p) { return new frmCustomer(p); });
    RegisterForm(QStringLiteral("dlgUpdateCustomerLevel"), [](QWidget* p) { return new dlgUpdateCustomerLevel(p); });
    dlgUpdateCustomer::setCorpPickerOpener([](dlgUpdateCustomer* dialog) {
        const auto* company = dialog->findChild<QLineEdit*>(QStringLiteral("txtUpdate_5"));
        dlgSerchCustom::Run(QStringLiteral("CUSCORP"), dialog, company ? company->text() : QString(), dialog);
    });
    // The customer's rentals page opens a contract in the contract window; its save refreshes no list.
    dlgUpdateCustomer::setContractOpener([](int orderId, QWidget*) { OpenStoredOrder(orderId, QStringLiteral("CUSTOMER")); });
    // The contract window's reservation-sheet button prints the order sheet, its claim button the
    // insurance claim.
    InstallOrderPrintButtons();
    SetOrderCarConditionOpener([](const CarConditionOpen& open, QWidget* parent) {
        dlgCarImgStatus dlg(parent);
        auto* label = dlg.findChild<QLabel*>(QStringLiteral("lblOrderNo"));
        label->setText(open.caption);
        SetTag(label, open.orderKey);
        dlg.setFuelTick(open.fuelTick);
        dlg.setFuelBar(open.fuelBar);
        RunDialog(dlg);
    });
    // An office that prints on pre-printed forms hands every contract to the dot-matrix dialog.
    SetDotContractOpener([](const QString& orderId) { OpenDotReportPrint(orderId); });
    // A contract of the start page's panes opens as the detail view: the window's title says so and a
    // medium-term contract is not started from there. Its save refreshes the pane by its name.
    RegisterRecordOpener(QStringLiteral("dlgUpdateOrderStep2"), [](int orderId, QWidget* caller, std::function<void()>) {
        if (!OpenStoredOrder(orderId, caller ? caller->objectName() : QString()))
            return false;
        if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing()) {
            w->setWindowTitle(QStringLiteral("대여 상세보기"));
            if (auto* medium = w->findChild<QWidget*>(QStringLiteral("OptRentType_2")))
                medium->setEnabled(false);
        }
        return true;
    });
    SetOrderClaimPrint([](const QString& orderId, QWidget*) { PrintInsuranceClaim(orderId); });
    // "명세서" of the contract window: a new statement for the renter; its save refreshes nothing there.
    SetOrderStatementOpener([](const QString& renterName, const QString& orderNo, QWidget* parent) {
        dlgUpdateRentPrint dlg(true, parent);
        dlg.pFrm = QStringLiteral("dlgUpdateOrderStep2");
        dlg.setRenter(renterName, orderNo);
        RunDialog(dlg);
    });
    // The contract window's party, partner and car lookups.
    InstallContractPickers();
    // "명세서 발행" of the payments view: a new statement for the renter; its save reloads the view's
    // statements and the contract window's billed amount.
    dlgRentPaymentView::setStatementOpener([](dlgRentPaymentView* view, const QString& renterName,
                                              const QString& orderNo) {
        dlgUpdateRentPrint dlg(true, view);
        dlg.pFrm = QStringLiteral("dlgRentPaymentView");
        dlg.setRenter(renterName, orderNo);
        dlg.setViewRefresh([shown = QPointer<dlgRentPaymentView>(view)] { RefreshAfterViewStatement(shown); });
        RunDialog(dlg);
    });
    // The statement list (명세서) and the statement editor's rental picker.
    RegisterForm(QStringLiteral("frmRentPrint"), [](QWidget* p) { return new frmRentPrint(p); });
    dlgUpdateRentPrint::setRentPickerOpener([](dlgUpdateRentPrint* editor, const QDate& issue, const QString& name) {
        RunRentPicker(editor, StatementPickPreset(issue, name));
    });
    // The reservation list; its "계약서" prints the rental contract.
    RegisterForm(QStringLiteral("frmOrder"), [](QWidget* p) { return new frmOrder(p); });
    frmOrder::setContractPrint([](const QString& orderId, QWidget*) { PrintContract(orderId); });
    // The contract list prints the claim and the demand letter.
    RegisterForm(QStringLiteral("frmRenter"), [](QWidget* p) { return new frmRenter(p); });
    frmRenter::setContractPrint([](const QString& orderId, QWidget*) { PrintContract(orderId); });
    frmRenter::setClaimPrint([](const QString& orderId, QWidget*) { PrintInsuranceClaim(orderId); });
    frmRenter::setDemandLetterPrint([](const QString& orderId, QWidget*) { PrintDemandLetter(orderId); });
    // The insurance-replacement list and its claim print.
    RegisterForm(QStringLiteral("frmOrder_INSU"), [](QWidget* p) { return new frmOrder_INSU(p); });
    frmOrder_INSU::setInsuTariffOpener([](QWidget* parent) {
        dlgUpdateInSuAmt dlg(parent);
        RunDialog(dlg);
    });
    frmOrder_INSU::setContractPrint([](const QString& orderId, QWidget*) { PrintContract(orderId); });
    frmOrder_INSU::setClaimPrint([](const QString& orderId, QWidget*) { PrintInsuranceClaim(orderId); });
    // The day's dispatch and return list and the rental list by rent type: a window per command;
    // the same prints as the contract list.
    RegisterForm(QStringLiteral("frmRenterTypeSub"), [](QWidget* p) { return new frmRenterTypeSub(p); });
    RegisterForm(QStringLiteral("frmRenterType"), [](QWidget* p) { return new frmRenterType(p); });
    RentDayList::setContractPrint([](const QString& orderId, QWidget*) { PrintContract(orderId); });
    RentDayList::setClaimPrint([](const QString& orderId, QWidget*) { PrintInsuranceClaim(orderId); });
    // The unpaid list.
    RegisterForm(QStringLiteral("frmRenterDelay"), [](QWidget* p) { return new frmRenterDelay(p); });
    RentDayList::setDemandLetterPrint([](const QString& orderId, QWidget*) { PrintDemandLetter(orderId); });
    // The long-term contracts with their year of monthly payments.
    RegisterForm(QStringLiteral("frmRenterLong"), [](QWidget* p) { return new frmRenterLong(p); });
    // The shop's holidays and the car events calendar, whose events open the customer, the car and
    // the contract with the caller tag "Month"; each save there rebuilds the calendar's month.
    RegisterForm(QStringLiteral("dlgHoliday"), [](QWidget* p) { return new dlgHoliday(p); });
    RegisterForm(QStringLiteral("frmMonthCar"), [](QWidget* p) { return new frmMonthCar(p); });
    // The office schedule; an entry opened by its key elsewhere asks the calendar's update right,
    // since the entry dialog asks none itself.
    RegisterForm(QStringLiteral("frmMonthDays"), [](QWidget* p) { return new frmMonthDays(p); });
    RegisterRecordOpener(QStringLiteral("dlgUpdateMonth"),
                         [](int monthId, QWidget* caller, std::function<void()> refresh) {
                             if (!CanUpdate(QStringLiteral("E0001")))
                                 return false;
                             dlgUpdateMonth dlg(false, caller);
                             dlg.setRefresh(std::move(refresh));
                             if (!dlg.Sp_GetMonth(monthId))
                                 return false;
                             RunDialog(dlg);
                             return true;
                         });
    frmMonthCar::setOpeners(
        {[](int custCd, std::function<void()> refresh, QWidget* parent) {
             dlgUpdateCustomer::ShowCustomer(custCd, QStringLiteral("Month"), std::move(refresh), parent);
         },
         [](int carId, std::function<void()> refresh, QWidget* parent) {
             OpenCarRecord({carId, QStringLiteral("Month"), std::move(refresh)}, parent);
         },
         [](int orderId) {
             if (!OpenStoredOrder(orderId, QStringLiteral("Month")))
                 return;
             if (dlgUpdateOrderStep2* w = dlgUpdateOrderStep2::existing())
                 w->setWindowTitle(QStringLiteral("대여 상세보기"));
         }});
    // The office's boards.
    RegisterForm(QStringLiteral("frmBoardFree"), [](QWidget* p) { return new frmBoardFree(p); });
    RegisterForm(QStringLiteral("frmBoardNotice"), [](QWidget* p) { return new frmBoardNotice(p); });
}
