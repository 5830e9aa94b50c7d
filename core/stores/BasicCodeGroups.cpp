#include "core/stores/BasicCodeGroups.h"

const QList<BasicCodeGroup>& BasicCodeGroups() {
    // clang-format off
    static const QList<BasicCodeGroup> groups = {
        {QStringLiteral("01"), QStringLiteral("거래처구분"), QStringLiteral("거래처구분을 설정하여 주십시오.!"), QStringLiteral("거래처구분을 입력하여 주십시오.")},
        {QStringLiteral("02"), QStringLiteral("거래항목"),   QStringLiteral("거래항목을 설정하여 주십시오.!"),   QStringLiteral("거래항목을 입력하여 주십시오.")},
        {QStringLiteral("03"), QStringLiteral("결재방식"),   QStringLiteral("결재방식을 설정하여 주십시오.!"),   QStringLiteral("결재방식을 입력하여 주십시오.")},
        {QStringLiteral("05"), QStringLiteral("위반내용"),   QStringLiteral("위반내용을 설정하여 주십시오.!"),   QStringLiteral("위반내용을 입력하여 주십시오.")},
        {QStringLiteral("11"), QStringLiteral("차량분류"),   QStringLiteral("차량분류를 설정하여 주십시오.!"),   QStringLiteral("차량분류를 입력하여 주십시오.")},
        {QStringLiteral("12"), QStringLiteral("보험회사"),   QStringLiteral("보험회사를 설정하여 주십시오.!"),   QStringLiteral("보험회사를 입력하여 주십시오.")},
        {QStringLiteral("13"), QStringLiteral("할부기관"),   QStringLiteral("할부기관을 설정하여 주십시오.!"),   QStringLiteral("할부기관을 입력하여 주십시오.")},
        {QStringLiteral("15"), QStringLiteral("고객구분"),   QStringLiteral("고객구분을 설정하여 주십시오.!"),   QStringLiteral("고객구분을 입력하여 주십시오.")},
        {QStringLiteral("16"), QStringLiteral("차량위치"),   QStringLiteral("차량위치를 설정하여 주십시오.!"),   QStringLiteral("차량위치를 입력하여 주십시오.")},
        {QStringLiteral("19"), QStringLiteral("등록기관"),   QStringLiteral("등록기관을 설정하여 주십시오.!"),   QStringLiteral("등록기관을 입력하여 주십시오.")},
        {QStringLiteral("20"), QStringLiteral("소 모 품"),   QStringLiteral("소모품을 설정하여 주십시오.!"),     QStringLiteral("소모품을 입력하여 주십시오.")},
        {QStringLiteral("55"), QStringLiteral("처리방법"),   QStringLiteral("처리방법을 설정하여 주십시오.!"),   QStringLiteral("처리방법을 입력하여 주십시오.")},
    };
    // clang-format on
    return groups;
}

const BasicCodeGroup* FindBasicCodeGroup(const QString& type) {
    for (const BasicCodeGroup& g : BasicCodeGroups()) {
        if (g.type == type)
            return &g;
    }
    return nullptr;
}

const QList<BasicCodeUse>& BasicCodeUses() {
    const QString setup = QStringLiteral("환경설정");
    // clang-format off
    static const QList<BasicCodeUse> uses = {
        // Partner kinds preset in the customer and partner picker.
        {QStringLiteral("01"), QStringLiteral("Setup"), QStringLiteral("BasicCd0"), setup},
        {QStringLiteral("01"), QStringLiteral("Setup"), QStringLiteral("BasicCd1"), setup},
        {QStringLiteral("01"), QStringLiteral("Setup"), QStringLiteral("BasicCd2"), setup},
        // Customer levels given by the contract save and to new customers.
        {QStringLiteral("15"), QStringLiteral("Setup"), QStringLiteral("StpType7"), setup},
        {QStringLiteral("15"), QStringLiteral("Setup"), QStringLiteral("StpType11"), setup},
        {QStringLiteral("15"), QStringLiteral("Setup"), QStringLiteral("StpType12"), setup},
        // The vehicle class of each car model.
        {QStringLiteral("11"), QStringLiteral("CarCode"), QStringLiteral("CarType"), QStringLiteral("차종관리")},
        // A car's insurer, instalment lender, registration office and location.
        {QStringLiteral("12"), QStringLiteral("Car"), QStringLiteral("InSuCorp"), QStringLiteral("차량관리")},
        {QStringLiteral("13"), QStringLiteral("Car"), QStringLiteral("HarBuCorp"), QStringLiteral("차량관리")},
        {QStringLiteral("19"), QStringLiteral("Car"), QStringLiteral("CarRegCd"), QStringLiteral("차량관리")},
        {QStringLiteral("16"), QStringLiteral("Car"), QStringLiteral("CarLocation"), QStringLiteral("차량관리")},
        // The partner type of each trading partner, and the customer levels that have a discount rate.
        {QStringLiteral("01"), QStringLiteral("Company"), QStringLiteral("CorpType"), QStringLiteral("거래처관리")},
        {QStringLiteral("15"), QStringLiteral("RentCharge_CustLevel"), QStringLiteral("CustLevel"), QStringLiteral("할인율설정")},
        // A customer's level, and the payment method of a received payment.
        {QStringLiteral("15"), QStringLiteral("Customer"), QStringLiteral("CustLevel"), QStringLiteral("고객")},
        {QStringLiteral("03"), QStringLiteral("OrderPayment"), QStringLiteral("PaidType"), QStringLiteral("입금타입")},
        // The payment method of a cash-book entry.
        {QStringLiteral("03"), QStringLiteral("CashPayment"), QStringLiteral("CashPayType"), QStringLiteral("현금출납")},
        // A traffic-violation notice's kind, processing method and payment method.
        {QStringLiteral("05"), QStringLiteral("CarRule"), QStringLiteral("RuleBCd"), QStringLiteral("위반관리")},
        {QStringLiteral("55"), QStringLiteral("CarRule"), QStringLiteral("RuleProCd"), QStringLiteral("위반관리")},
        {QStringLiteral("03"), QStringLiteral("CarRule"), QStringLiteral("RulePayType"), QStringLiteral("위반관리")},
        // The consumable of each exchange.
        {QStringLiteral("20"), QStringLiteral("CarRepair2"), QStringLiteral("RpTypeCd"), QStringLiteral("소모품교환")},
        // How a customer paid the amount claimed after an accident.
        {QStringLiteral("03"), QStringLiteral("CarAccident"), QStringLiteral("AcPaidType"), QStringLiteral("사고관리")},
        // The item of a partner's trade.
        {QStringLiteral("02"), QStringLiteral("CompanyTrade"), QStringLiteral("TradeCd"), QStringLiteral("거래처 거래내역")},
        // How a car's premium or instalment was paid.
        {QStringLiteral("03"), QStringLiteral("CarInSu"), QStringLiteral("PaidCd"), QStringLiteral("보험료 납부")},
        {QStringLiteral("03"), QStringLiteral("CarHarbu"), QStringLiteral("PaidCd"), QStringLiteral("할부금 납부")},
    };
    // clang-format on
    return uses;
}

QList<BasicCodeUse> BasicCodeUsesOf(const QString& type) {
    QList<BasicCodeUse> out;
    for (const BasicCodeUse& u : BasicCodeUses()) {
        if (u.type == type)
            out << u;
    }
    return out;
}
