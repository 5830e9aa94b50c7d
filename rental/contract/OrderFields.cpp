/*
 * Holds the table that ties each contract field to its window control, database columns, text form
 * and limits, and answers lookups into it. An index built on first use finds a row by key, control
 * name, field name or box number; the pointers it hands out lead into the constant table and stay
 * valid. The helpers after it describe the boxes of the renter and the two drivers, the box that
 * follows a date, and the entries of the lists. Box numbers and list positions must agree among
 * these parts and with the charge rules, which choose amounts by position.
 */
#include "rental/contract/OrderFields.h"

#include "core/settings/SetupData.h"

#include <QHash>

namespace {

using K = OrderKey;
using C = OrderControl;
using P = OrderParty;
using Fm = OrderForm;
using Ft = OrderFormat;

// The rows of both drivers have no contract column and carry Fm::None; the contract refers to
// these people through the tag columns of their name boxes, DriCustCd and DriCustCdSub. The renter
// stands in between: name, insurance age and the two telephone numbers have a column in the
// contract as well as one of the customer, while the renter's other rows have a customer column
// alone.
constexpr P Ct = P::Contract, Rn = P::Renter, Dr = P::Driver, Sd = P::SecondDriver, In = P::Insurance;
// Five rows carry it: the overtime charge, the return mileage, the return time, the exceeded time
// and the returner. These values arise when the car comes back, so a new contract has none of them
// yet. The other rows hold 0 in that place.
constexpr bool U = true; // written by the update only

// clang-format off
const QList<OrderField> kFields = {
//   key                    name                   control         kind      party column          form          upd  tagColumn       custColumn      bytes format            digits enter                              caption
    {K::deliveryPlace,      "deliveryPlace",       "txtUpdate_0",  C::Box,   Ct, "InArea",         Fm::Text,     0, nullptr,        nullptr,        50,  Ft::None,          0, "txtUpdate_1",                     u"인도장소"},
    {K::returnPlace,        "returnPlace",         "txtUpdate_1",  C::Box,   Ct, "OutArea",        Fm::Text,     0, nullptr,        nullptr,        50,  Ft::None,          0, "txtUpdate_4",                     u"반납장소"},
    {K::discountRate,       "discountRate",        "txtUpdate_2",  C::Box,   Ct, "OrderRate",      Fm::Number,   0, nullptr,        nullptr,        3,   Ft::None,          1, "!BtnAmtRate>txtUpdate_57",        u"할 인 율"},
    {K::rent,               "rent",                "txtUpdate_3",  C::Box,   Ct, "OrderMoney",     Fm::Number,   0, nullptr,        nullptr,        15,  Ft::Amount,        1, "txtUpdate_58",                    u"대여요금"},
    {K::renterName,         "renterName",          "txtUpdate_4",  C::Box,   Rn, "OrderNm",        Fm::Text,     0, "CustCd",       "CustNm",       50,  Ft::PartyName,     0, "!BtnCarSelect_0>txtUpdate_23",    u"예약자명"},
    {K::renterInsuAge,      "renterInsuAge",       "txtUpdate_5",  C::Box,   Rn, "InSuYear",       Fm::Number,   0, nullptr,        "InsuAge",      3,   Ft::None,          1, "txtUpdate_24",                    u"보험연령"},
    {K::renterTel,          "renterTel",           "txtUpdate_6",  C::Box,   Rn, "TelNo",          Fm::Text,     0, nullptr,        "TelNo",        15,  Ft::Phone,         1, "txtUpdate_7",                     u"전화번호"},
    {K::renterMobile,       "renterMobile",        "txtUpdate_7",  C::Box,   Rn, "HTelNo",         Fm::Text,     0, nullptr,        "HPhoneNo",     15,  Ft::Phone,         1, "CbLiseType_0",                    u"휴대번호"},
    {K::overtimeCharge,     "overtimeCharge",      "txtUpdate_8",  C::Box,   Ct, "OverMoney",      Fm::Number,   U, nullptr,        nullptr,        15,  Ft::Amount,        1, "txtUpdate_10",                    u"초과요금"},
    {K::remark,             "remark",              "txtUpdate_9",  C::Memo,  Ct, "Remark",         Fm::Text,     0, nullptr,        nullptr,        250, Ft::None,          0, "\n",                              u"비고사항"},
    {K::returnMile,         "returnMile",          "txtUpdate_10", C::Box,   Ct, "CurMile",        Fm::Number,   U, nullptr,        nullptr,        15,  Ft::Amount,        1, "txtUpdate_62",                    u"반납계기"},
    {K::helper,             "helper",              "txtUpdate_11", C::Box,   In, "GaCarNo",        Fm::Text,     0, "InSuJoCd",     nullptr,        50,  Ft::None,          0, "!BtnSelect_4>txtUpdate_64",       u"조 력 자"},
    {K::victimCarNo,        "victimCarNo",         "txtUpdate_12", C::Box,   In, "PiCarNo",        Fm::Text,     0, nullptr,        nullptr,        20,  Ft::None,          0, "txtUpdate_13",                    u"피해차량번호"},
    {K::insurer,            "insurer",             "txtUpdate_13", C::Box,   In, "InSuCorp",       Fm::Text,     0, "InSuCorpCd",   nullptr,        50,  Ft::None,          0, "!BtnSelect_2>txtUpdate_14",       u"보험회사"},
    {K::claimNo,            "claimNo",             "txtUpdate_14", C::Box,   In, "InSuNo",         Fm::Text,     0, nullptr,        nullptr,        30,  Ft::None,          0, "txtUpdate_15",                    u"접수번호"},
    {K::insurerStaff,       "insurerStaff",        "txtUpdate_15", C::Box,   In, "InSuStaff",      Fm::Text,     0, nullptr,        nullptr,        30,  Ft::None,          0, "!BtnSelect_5>txtUpdate_19",       u"대물담당자"},
    {K::repairShop,         "repairShop",          "txtUpdate_16", C::Box,   In, "InSuCarCorp",    Fm::Text,     0, "InSuCarCorpCd",nullptr,        50,  Ft::None,          0, "!BtnSelect_3>txtUpdate_65",       u"정비공업사"},
    {K::insurerStaffTel,    "insurerStaffTel",     "txtUpdate_17", C::Box,   In, "InSuStaffTelNo", Fm::Text,     0, nullptr,        nullptr,        15,  Ft::Phone,         1, "txtUpdate_30",                    u"전화번호(보험)"},
    {K::victimModel,        "victimModel",         "txtUpdate_18", C::Box,   In, "InSuCarNm",      Fm::Text,     0, "InSuPHCarCd",  nullptr,        50,  Ft::None,          0, "!BtnEtcSelect_0>txtUpdate_12",    u"피해차종"},
    {K::claimModel,         "claimModel",          "txtUpdate_19", C::Box,   In, "SgArea",         Fm::Text,     0, "InSuCGCarCd",  nullptr,        250, Ft::None,          0, "!BtnEtcSelect_1>txtUpdate_17",    u"청구차량"},
    {K::claimDate,          "claimDate",           "txtUpdate_20", C::Box,   In, "SgAdminNm",      Fm::Text,     0, nullptr,        nullptr,        10,  Ft::Date,          1, "CbAdmin_2",                       u"청구일"},
    {K::faultRatio,         "faultRatio",          "txtUpdate_21", C::Box,   In, "SgRate",         Fm::Text,     0, nullptr,        nullptr,        15,  Ft::Amount,        1, "txtUpdate_20",                    u"과실비"},
    {K::guaranteeTime,      "guaranteeTime",       "txtUpdate_22", C::Box,   In, "InSuInPaySuNo1", Fm::Text,     0, nullptr,        nullptr,        5,   Ft::Time,          1, "txtUpdate_21",                    u"지불보증시"},
    {K::renterRegNo,        "renterRegNo",         "txtUpdate_23", C::Box,   Rn, nullptr,          Fm::None,     0, nullptr,        "JuminNo",      14,  Ft::RegNo,         1, "txtUpdate_6",                     u"주민/사업"},
    {K::renterLicenceNo,    "renterLicenceNo",     "txtUpdate_24", C::Box,   Rn, nullptr,          Fm::None,     0, nullptr,        "LicenNo",      50,  Ft::None,          0, "txtUpdate_25",                    u"면허번호"},
    {K::renterLicenceEnd,   "renterLicenceEnd",    "txtUpdate_25", C::Box,   Rn, nullptr,          Fm::None,     0, nullptr,        "LicenLimitDt", 10,  Ft::Date,          1, "!BtnItemSelect_0>txtUpdate_26",   u"유효기간"},
    {K::renterLicenceIssued,"renterLicenceIssued", "txtUpdate_26", C::Box,   Rn, nullptr,          Fm::None,     0, nullptr,        "LicenissueDt", 10,  Ft::Date,          1, "txtUpdate_44",                    u"발행일"},
    {K::renterZip,          "renterZip",           "txtUpdate_27", C::Box,   Rn, nullptr,          Fm::None,     0, nullptr,        "ZipCode",      8,   Ft::None,          1, "!BtnSerchJuSo_0>txtUpdate_28",    u"우편번호"},
    {K::renterAddress,      "renterAddress",       "txtUpdate_28", C::Box,   Rn, nullptr,          Fm::None,     0, nullptr,        "Address1",     80,  Ft::None,          0, "txtUpdate_29",                    u"주소"},
    {K::renterAddress2,     "renterAddress2",      "txtUpdate_29", C::Box,   Rn, nullptr,          Fm::None,     0, nullptr,        "Address2",     80,  Ft::None,          0, "txtUpdate_18 txtUpdate_9",        u"상세주소"},
    {K::insurerStaffFax,    "insurerStaffFax",     "txtUpdate_30", C::Box,   In, "InSuStaffFaxNo", Fm::Text,     0, nullptr,        nullptr,        15,  Ft::Phone,         0, "txtUpdate_16",                    u"팩스번호(보험)"},
    {K::guaranteeDate,      "guaranteeDate",       "txtUpdate_31", C::Box,   In, "InSuInPaySuNo",  Fm::Text,     0, nullptr,        nullptr,        10,  Ft::GuaranteeDate, 1, "txtUpdate_22",                    u"지불보증일"},
    {K::driverName,         "driverName",          "txtUpdate_32", C::Box,   Dr, nullptr,          Fm::None,     0, "DriCustCd",    "CustNm",       50,  Ft::PartyName,     0, "!BtnCarSelect_1>txtUpdate_33",    u"운전자명"},
    {K::driverRegNo,        "driverRegNo",         "txtUpdate_33", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "JuminNo",      14,  Ft::RegNo,         1, "txtUpdate_34",                    u"주민/사업"},
    {K::driverTel,          "driverTel",           "txtUpdate_34", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "TelNo",        15,  Ft::Phone,         1, "txtUpdate_35",                    u"전화번호"},
    {K::driverMobile,       "driverMobile",        "txtUpdate_35", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "HPhoneNo",     15,  Ft::Phone,         1, "CbLiseType_1",                    u"휴대번호"},
    {K::driverInsuAge,      "driverInsuAge",       "txtUpdate_36", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "InsuAge",      3,   Ft::None,          1, "txtUpdate_37",                    u"보험연령"},
    {K::driverLicenceNo,    "driverLicenceNo",     "txtUpdate_37", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "LicenNo",      50,  Ft::None,          0, "txtUpdate_41",                    u"면허번호"},
    {K::driverZip,          "driverZip",           "txtUpdate_38", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "ZipCode",      8,   Ft::None,          1, "!BtnSerchJuSo_1>txtUpdate_39",    u"우편번호"},
    {K::driverAddress,      "driverAddress",       "txtUpdate_39", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "Address1",     80,  Ft::None,          0, "txtUpdate_40",                    u"주소"},
    {K::driverAddress2,     "driverAddress2",      "txtUpdate_40", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "Address2",     80,  Ft::None,          0, "txtUpdate_9",                     u"상세주소"},
    {K::driverLicenceEnd,   "driverLicenceEnd",    "txtUpdate_41", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "LicenLimitDt", 10,  Ft::Date,          1, "!BtnItemSelect_1>txtUpdate_42",   u"유효기간"},
    {K::driverLicenceIssued,"driverLicenceIssued", "txtUpdate_42", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "LicenissueDt", 10,  Ft::Date,          1, "txtUpdate_43",                    u"발행일"},
    {K::driverAptTestEnd,   "driverAptTestEnd",    "txtUpdate_43", C::Box,   Dr, nullptr,          Fm::None,     0, nullptr,        "AptTestEndDt", 10,  Ft::Date,          1, "txtUpdate_38",                    u"적성일"},
    {K::renterAptTestEnd,   "renterAptTestEnd",    "txtUpdate_44", C::Box,   Rn, nullptr,          Fm::None,     0, nullptr,        "AptTestEndDt", 10,  Ft::Date,          1, "txtUpdate_27",                    u"적성일"},
    {K::secondName,         "secondName",          "txtUpdate_45", C::Box,   Sd, nullptr,          Fm::None,     0, "DriCustCdSub", "CustNm",       50,  Ft::PartyName,     0, "!BtnCarSelect_2>txtUpdate_46",    u"제 2운전자명"},
    {K::secondRegNo,        "secondRegNo",         "txtUpdate_46", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "JuminNo",      14,  Ft::RegNo,         1, "txtUpdate_47",                    u"주민/사업"},
    {K::secondTel,          "secondTel",           "txtUpdate_47", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "TelNo",        15,  Ft::Phone,         1, "txtUpdate_48",                    u"전화번호"},
    {K::secondMobile,       "secondMobile",        "txtUpdate_48", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "HPhoneNo",     15,  Ft::Phone,         1, "CbLiseType_2",                    u"휴대번호"},
    {K::secondInsuAge,      "secondInsuAge",       "txtUpdate_49", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "InsuAge",      3,   Ft::None,          1, "txtUpdate_50",                    u"보험연령"},
    {K::secondLicenceNo,    "secondLicenceNo",     "txtUpdate_50", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "LicenNo",      50,  Ft::None,          0, "txtUpdate_54",                    u"면허번호"},
    {K::secondZip,          "secondZip",           "txtUpdate_51", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "ZipCode",      8,   Ft::None,          1, "!BtnSerchJuSo_2>txtUpdate_52",    u"우편번호"},
    {K::secondAddress,      "secondAddress",       "txtUpdate_52", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "Address1",     80,  Ft::None,          0, "txtUpdate_53",                    u"주소"},
    {K::secondAddress2,     "secondAddress2",      "txtUpdate_53", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "Address2",     80,  Ft::None,          0, "txtUpdate_9",                     u"상세주소"},
    {K::secondLicenceEnd,   "secondLicenceEnd",    "txtUpdate_54", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "LicenLimitDt", 10,  Ft::Date,          1, "!BtnItemSelect_2>txtUpdate_55",   u"유효기간"},
    {K::secondLicenceIssued,"secondLicenceIssued", "txtUpdate_55", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "LicenissueDt", 10,  Ft::Date,          1, "txtUpdate_56",                    u"발행일"},
    {K::secondAptTestEnd,   "secondAptTestEnd",    "txtUpdate_56", C::Box,   Sd, nullptr,          Fm::None,     0, nullptr,        "AptTestEndDt", 10,  Ft::Date,          1, "txtUpdate_51",                    u"적성일"},
    {K::discountAmount,     "discountAmount",      "txtUpdate_57", C::Box,   Ct, "OrderRateAmt",   Fm::Number,   0, nullptr,        nullptr,        15,  Ft::Amount,        1, "txtUpdate_58",                    u"할인금액"},
    {K::total,              "total",               "txtUpdate_58", C::Box,   Ct, "OrderToTalAmt",  Fm::Number,   0, nullptr,        nullptr,        15,  Ft::Amount,        1, "CbAddAmt_0",                      u"총정산요금"},
    {K::startMile,          "startMile",           "txtUpdate_59", C::Box,   Ct, "PreMile",        Fm::Number,   0, nullptr,        nullptr,        15,  Ft::Amount,        1, "txtUpdate_10 txtUpdate_61 BtnFunc_0", u"출발계기"},
    {K::startFuel,          "startFuel",           "txtUpdate_61", C::Box,   Ct, "PreOil",         Fm::Number,   0, nullptr,        nullptr,        15,  Ft::Amount,        1, "txtUpdate_62",                    u"출발주유량"},
    {K::returnFuel,         "returnFuel",          "txtUpdate_62", C::Box,   Ct, "CurOil",         Fm::Number,   0, nullptr,        nullptr,        15,  Ft::Amount,        1, "txtUpdate_63",                    u"반납주유량"},
    {K::carRemark,          "carRemark",           "txtUpdate_63", C::Box,   Ct, "RCarRemark",     Fm::Text,     0, nullptr,        nullptr,        80,  Ft::None,          0, "BtnFunc_0",                       u"차량특이사항"},
    {K::helperTel,          "helperTel",           "txtUpdate_64", C::Box,   In, "InSuJoTelNo",    Fm::Text,     0, nullptr,        nullptr,        15,  Ft::Phone,         0, "txtUpdate_31 txtUpdate_9",        u"조력연락처"},
    {K::repairShopTel,      "repairShopTel",       "txtUpdate_65", C::Box,   In, "InSuCarCorpTelNo",Fm::Text,    0, nullptr,        nullptr,        15,  Ft::Phone,         1, "txtUpdate_11 txtUpdate_9",        u"전화번호(공업)"},
    {K::userText1,          "userText1",           "txtUpdate_66", C::Box,   Ct, "UseTxt1",        Fm::Text,     0, nullptr,        nullptr,        50,  Ft::None,          0, "txtUpdate_67",                    u"사용자정의1"},
    {K::userText2,          "userText2",           "txtUpdate_67", C::Box,   Ct, "UseTxt2",        Fm::Text,     0, nullptr,        nullptr,        50,  Ft::None,          0, "BtnFunc_0",                       u"사용자정의2"},

    {K::registered,         "registered",          "PlOrder_0",    C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"예약일시"},
    {K::carClass,           "carClass",            "PlOrder_1",    C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"차량분류"},
    {K::carNo,              "carNo",               "PlOrder_2",    C::Panel, Ct, nullptr,          Fm::None,     0, "RCarSubID",    nullptr,        0,   Ft::None,          0, nullptr,                           u"차량번호"},
    {K::model,              "model",               "PlOrder_3",    C::Panel, Ct, nullptr,          Fm::None,     0, "CarID",        nullptr,        0,   Ft::None,          0, nullptr,                           u"차량모델"},
    {K::branchPanel,        "branchPanel",         "PlOrder_4",    C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"영 업 소"},
    {K::fuelGear,           "fuelGear",            "PlOrder_5",    C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"변속/연료"},
    {K::specialTerms,       "specialTerms",        "PlOrder_6",    C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"특약사항"},
    {K::period,             "period",              "PlOrder_7",    C::Panel, Ct, "OrderPeriod",    Fm::Text,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"계약기간"},
    {K::standardRent,       "standardRent",        "PlOrder_8",    C::Panel, Ct, "OrderDeMoney",   Fm::Number,   0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"표준요금"},
    {K::dispatchTime,       "dispatchTime",        "PlOrder_9",    C::Panel, Ct, "InDt",           Fm::Text,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"배차일시"},
    {K::dispatcherFrame,    "dispatcherFrame",     "PlOrder_10",   C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"배 차 자"},
    {K::returnTime,         "returnTime",          "PlOrder_11",   C::Panel, Ct, "OutDt",          Fm::Text,     U, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"반납일시"},
    {K::returnerFrame,      "returnerFrame",       "PlOrder_12",   C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"반 납 자"},
    {K::overTime,           "overTime",            "PlOrder_13",   C::Panel, Ct, "OverTime",       Fm::Text,     U, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"초과시간"},
    {K::totalPanel,         "totalPanel",          "PlOrder_14",   C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"총액"},
    {K::washFrame,          "washFrame",           "PlOrder_15",   C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"세차상태"},
    {K::paid,               "paid",                "PlOrder_16",   C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"입금금액"},
    {K::outstanding,        "outstanding",         "PlOrder_17",   C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"미수금액"},
    {K::carCondition,       "carCondition",        "PlOrder_19",   C::Panel, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"차량상태"},

    {K::overtimeKind,       "overtimeKind",        "LblOrder_8",   C::Label, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"초과요금"},
    {K::guaranteeStaffLoaded,"guaranteeStaffLoaded","LblOrder_22", C::Label, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"보증담당자"},
    {K::orderKey,           "orderKey",            "LblTitle_0",   C::Label, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"예약일시"},
    {K::useCaption1,        "useCaption1",         "LblTitle_25",  C::Label, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"사용자정의1"},
    {K::useCaption2,        "useCaption2",         "LblTitle_26",  C::Label, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"사용자정의2"},

    {K::orderNo,            "orderNo",             "lblOrderNo",   C::Box,   Ct, "OrderNo",        Fm::Text,     0, nullptr,        nullptr,        14,  Ft::None,          0, nullptr,                           u"계약번호"},
    {K::statusName,         "statusName",          "LblOrderNo1",  C::Box,   Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"계약상태"},
    {K::rentType,           "rentType",            "OptRentType",  C::Options,Ct,"SgCheck",        Fm::ListPosText,0,nullptr,       nullptr,        0,   Ft::None,          0, nullptr,                           u"대여구분"},

    {K::status,             "status",              "CbStatus",     C::Combo, Ct, "OrderStatus",    Fm::CodeText, 0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"계약상태"},
    {K::branch,             "branch",              "CBAgent",      C::Combo, Ct, "OrderAgentCd",   Fm::Code,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"영 업 소"},
    {K::dispatcher,         "dispatcher",          "CbAdmin_0",    C::Combo, Ct, "InAdminCd",      Fm::Code,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"배 차 자"},
    {K::returner,           "returner",            "CbAdmin_1",    C::Combo, Ct, "OutAdminCd",     Fm::Code,     U, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"반 납 자"},
    {K::guaranteeStaff,     "guaranteeStaff",      "CbAdmin_2",    C::Combo, In, "SgInPayDt",      Fm::CodeText, 0, nullptr,        nullptr,        0,   Ft::None,          0, "txtUpdate_9",                     u"보증담당자"},
    {K::discountChoice,     "discountChoice",      "CbRateApply",  C::Combo, Ct, "OrderRateNm",    Fm::ChoiceName,0,nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"할 인 율"},
    {K::renterLicence,      "renterLicence",       "CbLiseType_0", C::Combo, Rn, nullptr,          Fm::None,     0, nullptr,        "LicenType",    0,   Ft::None,          0, "txtUpdate_5",                     u"면허종별"},
    {K::driverLicence,      "driverLicence",       "CbLiseType_1", C::Combo, Dr, nullptr,          Fm::None,     0, nullptr,        "LicenType",    0,   Ft::None,          0, "txtUpdate_36",                    u"면허종별"},
    {K::secondLicence,      "secondLicence",       "CbLiseType_2", C::Combo, Sd, nullptr,          Fm::None,     0, nullptr,        "LicenType",    0,   Ft::None,          0, "txtUpdate_49",                    u"면허종별"},
    {K::sameDriver,         "sameDriver",          "ChkCust",      C::Check, Dr, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"상동"},
    {K::washed,             "washed",              "ChkCleanType", C::Check, Ct, "CleanType",      Fm::Flag,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"세차완료"},
    {K::samePlace,          "samePlace",           "Check1",       C::Check, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, "txtUpdate_1",                     u"인도/반납 상동"},
    {K::chargeDefault,      "chargeDefault",       "ChkDeFaultAmt",C::Check, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"표준요금"},

    {K::startDate,          "startDate",           "txtSDt_0",     C::Box,   Ct, "S_Dt",           Fm::Text,     0, nullptr,        nullptr,        0,   Ft::None,          1, nullptr,                           u"대여예정일"},
    {K::startHour,          "startHour",           "txtSDt_1",     C::Box,   Ct, "S_Time",         Fm::Hour,     0, nullptr,        nullptr,        2,   Ft::None,          1, nullptr,                           u"대여예정시"},
    {K::startMin,           "startMin",            "txtSDt_2",     C::Box,   Ct, "S_Min",          Fm::Hour,     0, nullptr,        nullptr,        2,   Ft::None,          1, nullptr,                           u"대여예정분"},
    {K::endDate,            "endDate",             "txtEDt_0",     C::Box,   Ct, "E_Dt",           Fm::Text,     0, nullptr,        nullptr,        0,   Ft::None,          1, nullptr,                           u"반납예정일"},
    {K::endHour,            "endHour",             "txtEDt_1",     C::Box,   Ct, "E_Time",         Fm::Hour,     0, nullptr,        nullptr,        2,   Ft::None,          1, nullptr,                           u"반납예정시"},
    {K::endMin,             "endMin",              "txtEDt_2",     C::Box,   Ct, "E_Min",          Fm::Hour,     0, nullptr,        nullptr,        2,   Ft::None,          1, nullptr,                           u"반납예정분"},

    {K::extraKind0, "extraKind0", "CbAddAmt_0", C::Combo, Ct, "OrderAddChk0", Fm::ListPosText, 0, nullptr, nullptr, 0, Ft::None, 0, nullptr, u"배/회차요금"},
    {K::extraKind1, "extraKind1", "CbAddAmt_1", C::Combo, Ct, "OrderAddChk1", Fm::ListPosText, 0, nullptr, nullptr, 0, Ft::None, 0, nullptr, u"보 험 료"},
    {K::extraKind2, "extraKind2", "CbAddAmt_2", C::Combo, Ct, "OrderAddChk2", Fm::ListPosText, 0, nullptr, nullptr, 0, Ft::None, 0, nullptr, u"네비게이션"},
    {K::extraKind3, "extraKind3", "CbAddAmt_3", C::Combo, Ct, "OrderAddChk3", Fm::ListPosText, 0, nullptr, nullptr, 0, Ft::None, 0, nullptr, u"편도요금"},
    {K::extraKind4, "extraKind4", "CbAddAmt_4", C::Combo, Ct, "OrderAddChk4", Fm::ListPosText, 0, nullptr, nullptr, 0, Ft::None, 0, nullptr, u"유류비용"},
    {K::extraKind5, "extraKind5", "CbAddAmt_5", C::Combo, Ct, "OrderAddChk5", Fm::ListPosText, 0, nullptr, nullptr, 0, Ft::None, 0, nullptr, u"사고/수리등"},
    {K::extraKind6, "extraKind6", "CbAddAmt_6", C::Combo, Ct, "OrderAddChk6", Fm::ListPosText, 0, nullptr, nullptr, 0, Ft::None, 0, nullptr, u"기타요금"},
    {K::extraKind7, "extraKind7", "CbAddAmt_7", C::Combo, Ct, "OrderAddChk7", Fm::ListPosText, 0, nullptr, nullptr, 0, Ft::None, 0, nullptr, u"초과(환불)"},
    {K::extraAmount0, "extraAmount0", "txtUpdateRentAmt_0", C::Box, Ct, "OrderAddAmt0", Fm::Number, 0, nullptr, nullptr, 0, Ft::None, 1, "CbAddAmt_1", u"배/회차요금"},
    {K::extraAmount1, "extraAmount1", "txtUpdateRentAmt_1", C::Box, Ct, "OrderAddAmt1", Fm::Number, 0, nullptr, nullptr, 0, Ft::None, 1, "CbAddAmt_2", u"보 험 료"},
    {K::extraAmount2, "extraAmount2", "txtUpdateRentAmt_2", C::Box, Ct, "OrderAddAmt2", Fm::Number, 0, nullptr, nullptr, 0, Ft::None, 1, "CbAddAmt_3", u"네비게이션"},
    {K::extraAmount3, "extraAmount3", "txtUpdateRentAmt_3", C::Box, Ct, "OrderAddAmt3", Fm::Number, 0, nullptr, nullptr, 0, Ft::None, 1, "CbAddAmt_4", u"편도요금"},
    {K::extraAmount4, "extraAmount4", "txtUpdateRentAmt_4", C::Box, Ct, "OrderAddAmt4", Fm::Number, 0, nullptr, nullptr, 0, Ft::None, 1, "CbAddAmt_5", u"유류비용"},
    {K::extraAmount5, "extraAmount5", "txtUpdateRentAmt_5", C::Box, Ct, "OrderAddAmt5", Fm::Number, 0, nullptr, nullptr, 0, Ft::None, 1, "CbAddAmt_6", u"사고/수리등"},
    {K::extraAmount6, "extraAmount6", "txtUpdateRentAmt_6", C::Box, Ct, "OrderAddAmt6", Fm::Number, 0, nullptr, nullptr, 0, Ft::None, 1, "CbAddAmt_7", u"기타요금"},
    {K::extraAmount7, "extraAmount7", "txtUpdateRentAmt_7", C::Box, Ct, "OrderAddAmt7", Fm::Number, 0, nullptr, nullptr, 0, Ft::None, 1, "BtnFunc_0", u"초과(환불)"},

    {K::instantDispatchMark,"instantDispatchMark", "BtnFunc_3",    C::Label, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"즉시배차"},
    {K::dispatchMark,       "dispatchMark",        "BtnFunc_4",    C::Label, Ct, nullptr,          Fm::None,     0, nullptr,        nullptr,        0,   Ft::None,          0, nullptr,                           u"배차처리"},
};
// clang-format on

struct Index {
    // Indexed by the number of the key. The entries point at the rows of kFields itself, which is
    // constant and lives as long as the program, so no row is copied and none can move.
    QList<const OrderField*> byKey;
    // Both maps compare with case, and the table mixes its spellings (lblOrderNo beside
    // LblOrderNo1, CBAgent beside CbStatus), so a lookup needs the exact text of the row. Control
    // and field names must be unique: a second row with the same text would replace the first in
    // the map without a sign.
    QHash<QString, const OrderField*> byControl, byName;
    // Places 0 to 67 for the boxes named txtUpdate_ with a number. The initializer sets them to
    // null, and place 60 stays null because the table has no txtUpdate_60. A box numbered 68 or
    // higher needs a larger array here and the same new bound in BoxField.
    const OrderField* byBox[68] = {};
    // One pass over the table fills all four lookups, so a new row is found by each of them
    // without further work. After construction nothing changes the index.
    Index() {
        // Sized before the loop because rows are placed by key, not appended; the table may
        // therefore list its rows in another order than the enum. A key that has no row keeps a
        // null pointer.
        byKey.resize(kOrderKeyCount);
        // The loop variable has to stay a reference: its address is stored, and the address of a
        // copy would be dead after the round.
        for (const OrderField& f : kFields) {
            byKey[int(f.key)] = &f;
            byControl.insert(QLatin1String(f.control), &f);
            byName.insert(QLatin1String(f.name), &f);
            // The prefix is ten characters long with its underscore, so mid(10) leaves the number:
            // txtUpdate_57 gives 57 and lands in byBox[57]. The extra-charge boxes do not match,
            // since txtUpdateRentAmt_0 differs from the prefix right after txtUpdate; they are
            // reached by key, control or name instead.
            const QLatin1String control(f.control);
            if (control.startsWith(QLatin1String("txtUpdate_")))
                byBox[control.mid(10).toString().toInt()] = &f;
        }
    }
};

// The index is built at the first call and kept, and the language makes that first construction
// happen once even with several threads. It reads kFields, which is itself filled during start-up,
// so a static initializer in another source file must not call in here: it could run before the
// table exists and fix an empty index for good.
const Index& index() {
    static const Index i;
    return i;
}

} // namespace

// Gives the table itself in row order, not a copy. Code that walks it meets the numbered boxes
// first, then the panels and labels, then the order number, options, lists, checks, date boxes and
// extra charges.
const QList<OrderField>& OrderFields() {
    return kFields;
}

// The key is trusted to be a real one with a row: there is no range check and no test for null. A
// key added to the enum therefore needs its row in kFields before anything asks for it, and a
// number cast to OrderKey must lie within the enum.
const OrderField& Field(OrderKey key) {
    return *index().byKey[int(key)];
}

// Returns null for a number outside 0 to 67 and also for 60, which lies inside the range but has
// no row, so a caller that loops over the numbers must test each result.
const OrderField* BoxField(int i) {
    return i >= 0 && i < 68 ? index().byBox[i] : nullptr;
}

// An unknown control gives null, as QHash::value returns a default pointer for a missing key. For
// example txtUpdate_3 gives the row of the rent, and PlOrder_18, which the table does not list,
// gives null.
const OrderField* FieldByControl(QStringView control) {
    return index().byControl.value(control.toString());
}

// Searches by the second column of the table, which repeats the spelling of the key, so that a
// field can be named in text. The result is null when no row has that name.
const OrderField* FieldByName(QStringView name) {
    return index().byName.value(name.toString());
}

// The way back from a key to its box number, using the same prefix test as the index:
// discountAmount gives 57, while startDate (txtSDt_0) and extraAmount0 (txtUpdateRentAmt_0) give
// -1. Callers that calculate with the result must rule out -1 first.
int BoxIndex(OrderKey key) {
    const QLatin1String control(Field(key).control);
    return control.startsWith(QLatin1String("txtUpdate_")) ? control.mid(10).toString().toInt() : -1;
}

// The opposite direction of FieldByControl: the text returned here leads back to the same row when
// looked up there.
QString ControlName(OrderKey key) {
    return QLatin1String(Field(key).control);
}

// Lists the text boxes of one person, twelve for each of the three, in the order in which the
// caller gets them; the name box comes first in all three lists. The licence kind is a list and
// has no box number, so it is not included and has to be fetched through PartyLicenceKey. The
// contract and insurance parties give an empty result.
QList<OrderKey> PartyClearOrder(OrderParty party) {
    QList<int> boxes;
    switch (party) {
    // The renter's boxes are scattered over the numbering: 4 to 7 hold name, age and telephones,
    // 23 to 29 registration, licence and address, and 44 the aptitude test date. Age (5) and test
    // date (44) come at the end of this order.
    case P::Renter: boxes = {4, 23, 6, 7, 24, 25, 26, 27, 28, 29, 5, 44}; break;
    // These are the boxes 32 to 43, but not in rising order: the licence dates 41 to 43 come
    // before the address, and the zip code (38) comes last, after both address lines.
    case P::Driver: boxes = {32, 33, 34, 35, 36, 37, 41, 42, 43, 39, 40, 38}; break;
    case P::SecondDriver:
        // The second driver's boxes 45 to 56 follow one another without a gap and without a box of
        // someone else between them, so the plain range is enough. A new box for this person with
        // a number outside it would have to be added by hand.
        for (int i = 45; i <= 56; ++i)
            boxes << i;
        break;
    default: break;
    }
    QList<OrderKey> keys;
    // Each number listed above has a row in the table, so the keys made here can be passed on to
    // Field.
    for (int b : boxes)
        keys << BoxKey(b);
    return keys;
}

// The name box is also where the person is identified: its row has a tag column for the customer
// number (CustCd, DriCustCd, DriCustCdSub), and BtnRateApply_Click reads the renter's number from
// that tag. A party other than the two drivers, the contract and insurance included, gives the
// renter's key.
OrderKey PartyNameKey(OrderParty party) {
    return party == P::Driver ? K::driverName : party == P::SecondDriver ? K::secondName : K::renterName;
}

// Names the licence kind list, CbLiseType_0 to CbLiseType_2 for renter, driver and second driver.
// These keys complete the boxes of PartyClearOrder and the pairs of RenterToDriverCopy, which go
// by box number and so leave the lists out. Other parties fall back to the renter.
OrderKey PartyLicenceKey(OrderParty party) {
    return party == P::Driver ? K::driverLicence : party == P::SecondDriver ? K::secondLicence : K::renterLicence;
}

// The insurance age stands in box 5 for the renter, 36 for the driver and 49 for the second
// driver. Of the three, the renter's alone has a column in the contract (InSuYear); the drivers'
// ages come with a customer column only. Other parties fall back to the renter.
OrderKey PartyAgeKey(OrderParty party) {
    return party == P::Driver ? K::driverInsuAge : party == P::SecondDriver ? K::secondInsuAge : K::renterInsuAge;
}

// Pairs the driver's boxes with the renter's boxes of the same meaning, for a driver who is the
// renter. In each pair the first key is the driver's, the one to be written, and the second the
// renter's, the one to be read; swapping them would copy the driver over the renter.
QList<QPair<OrderKey, OrderKey>> RenterToDriverCopy() {
    // Each of the driver's boxes 32 to 43 occurs once as a target. The numbers do not run in
    // parallel: {32, 4} is the name, {36, 5} the insurance age, {43, 44} the aptitude test date
    // and {38, 27} the zip code. A pair has to join rows with the same customer column, or the
    // value lands in a field of another kind.
    const int pairs[][2] = {{32, 4},  {33, 23}, {34, 6},  {35, 7},  {36, 5},  {37, 24}, {41, 25},
                            {42, 26}, {43, 44}, {38, 27}, {39, 28}, {40, 29}};
    QList<QPair<OrderKey, OrderKey>> out;
    // The pairs keep the order of the array, so the name comes first and the address last. The
    // licence kind is not among them, as it has no box number.
    for (const auto& p : pairs)
        out << qMakePair(BoxKey(p[0]), BoxKey(p[1]));
    return out;
}

// Finds the field that follows a date box. The default is the box with the next number, which fits
// where the dates stand in a row: 25 leads to 26, 41 to 42, 42 to 43 and 54 to 55. The cases hold
// the dates whose successor has some other number. The key must belong to a numbered box;
// startDate and endDate do not, and BoxIndex gives -1 for them.
OrderKey NextAfterDate(OrderKey dateBox) {
    switch (BoxIndex(dateBox)) {
    // From the claim date the path goes to box 31, the guarantee date, not to box 21, which is the
    // fault ratio.
    case 20: return K::guaranteeDate;
    // The renter's aptitude test date has number 44, away from the other licence boxes, so the
    // issue date in box 26 jumps there and box 44 jumps back to the zip code in 27.
    case 26: return K::renterAptTestEnd;
    // Box 43 is the driver's last date, and the number after it belongs to the renter. Going back
    // to the zip code in box 38 stays with the driver, as the enter column of that row does.
    case 43: return K::driverZip;
    case 44: return K::renterZip;
    // The same step back for the second driver, from box 56 to the zip code in box 51; the next
    // number would be the discount amount.
    case 56: return K::secondZip;
    default: return BoxKey(BoxIndex(dateBox) + 1);
    }
}

// Pairs the text of each status with its code. Position and code are different things here:
// position 4 has code 5, position 5 has code 4, and the last entry, position 6, has code 9. Code
// that stores or compares a status must therefore use the code and not the place in the list.
// Codes 0 and 2 are the ones under which OrderCarHold counts the car as held.
const QList<StatusEntry>& StatusEntries() {
    static const QList<StatusEntry> e = {{u"예약접수", 0}, {u"예약취소", 1}, {u"출차중", 2},  {u"반납처리", 3},
                                         {u"대여취소", 5}, {u"대여완료", 4}, {u"임시예약", 9}};
    return e;
}

// Three texts without codes beside them, unlike the statuses, so an entry is known by its text or
// its place. The list is built once and returned by reference, which stays valid for the whole
// run.
const QStringList& LicenceEntries() {
    static const QStringList e = {QStringLiteral("1종대형"), QStringLiteral("1종보통"), QStringLiteral("2종보통")};
    return e;
}

// Gives the entries of one slot's list. Entry 0 means no item for each slot: ExtraChargeSum skips
// a slot at position 0 and CbAddAmt_Click closes its amount. The places after it carry meaning
// too, since ExtraChargeDefault chooses the amount by position; a new entry belongs at the end,
// and reordering needs the same change there.
QStringList ExtraChargeEntries(int slot) {
    const QString none = QStringLiteral("     X");
    const QString yes = QStringLiteral("     ○");
    switch (slot) {
    // Delivery, collection and both together stand at positions 1, 2 and 3, for which
    // ExtraChargeDefault takes GetStpTypeAmt1, GetStpTypeAmt2 and GetStpTypeAmt3.
    case 0: return {none, QStringLiteral("배차"), QStringLiteral("회차"), QStringLiteral("배회차")};
    // Position 1 takes its default from gIN10Amt and position 2 from gIN30Amt.
    case 1: return {none, QStringLiteral("자차 A"), QStringLiteral("자차 B")};
    case 2:
    case 3:
    case 4:
    // Slots 2 to 5 share the plain yes or no list. Slots 2 and 3 have a default amount for yes;
    // for 4 and 5 ExtraChargeDefault reports none, so the amount stays as the user typed it.
    case 5: return {none, yes};
    // An excess or a refund has no default amount, and the choice does not set a sign:
    // ExtraChargeSum adds the amount as it is written, so a refund lowers the total only when the
    // amount itself is negative.
    case 7: return {none, QStringLiteral("초과액"), QStringLiteral("환불액")};
    // Slot 6 ends here on purpose of its caller: ExtraChargeEntriesWithSettings starts from this
    // single entry. A number that is no slot gets the same one-entry list.
    default: return {none};
    }
}

// Builds the list of slot 6 from the settings. It is returned by value and put together anew at
// each call, unlike the fixed lists around it, because its texts are not constants.
QStringList ExtraChargeEntriesWithSettings() {
    QStringList e = ExtraChargeEntries(6);
    // Eleven texts follow the empty choice, so the list has twelve entries and text k stands at
    // position k + 1: text 0 at position 1, text 10 at position 11. A blank text is added like the
    // others; leaving it out would move the entries after it to other positions.
    for (int k = 0; k <= 10; ++k)
        e << GetEtcAddTxt(k);
    return e;
}

// Eight captions in slot order, one for each of the kChargeSlots. They repeat the captions of the
// extraKind and extraAmount rows in the table, so a changed wording has to be made in both places.
const QStringList& ExtraChargeCaptions() {
    static const QStringList c = {QStringLiteral("배/회차요금"), QStringLiteral("보 험 료"),   QStringLiteral("네비게이션"),
                                  QStringLiteral("편도요금"),    QStringLiteral("유류비용"),   QStringLiteral("사고/수리등"),
                                  QStringLiteral("기타요금"),    QStringLiteral("초과(환불)")};
    return c;
}

// The place in this list is the value of the rent type: position 1, the insurance replacement, is
// the "1" that ChargesOf tests for and that ReadHeldCar looks for in SgCheck. The order must
// therefore stay as it is, and a new type goes at the end. The leading blanks are part of the
// captions.
const QStringList& RentTypeCaptions() {
    static const QStringList c = {QStringLiteral(" 일  반"), QStringLiteral(" 보험대차(사고)"), QStringLiteral(" 중  기"),
                                  QStringLiteral(" 장  기"), QStringLiteral(" 임  시")};
    return c;
}

// Counts on from extraKind0, which needs the eight keys to stand one after another in the enum, in
// slot order. The slot is not checked: 0 to 7 are valid, and a larger number would give whatever
// key comes next. CbAddAmt_Click tests the range before it asks, and ChargesOf loops below
// kChargeSlots.
OrderKey ExtraKindKey(int slot) {
    return OrderKey(int(K::extraKind0) + slot);
}

// Works like ExtraKindKey and needs the same unbroken run of keys from extraAmount0 on. The same
// slot number in both calls gives the list and the amount that belong together: slot 3 gives
// extraKind3 and extraAmount3, both rows of the one-way charge.
OrderKey ExtraAmountKey(int slot) {
    return OrderKey(int(K::extraAmount0) + slot);
}
