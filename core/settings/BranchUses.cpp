/*
 * Tells whether a branch code still occurs in one of a fixed list of tables, and under which
 * label. FindBranchUse asks the tables one after another in the order of BranchUses() and stops at
 * the first that has a row, so only one use is reported.
 */
#include "core/settings/BranchUses.h"

#include "core/db/DBConnect.h"

// Built at the first call and kept, so the reference stays valid. A table missing here is not
// searched.
const QList<BranchUse>& BranchUses() {
    // clang-format off
    static const QList<BranchUse> uses = {
        {QStringLiteral("Admin"), QStringLiteral("AgentCd"), QStringLiteral("직원")},
        {QStringLiteral("Car"), QStringLiteral("AgentCd"), QStringLiteral("차량")},
        {QStringLiteral("RentOrder"), QStringLiteral("OrderAgentCd"), QStringLiteral("대여계약")},
        {QStringLiteral("TaxMst"), QStringLiteral("AgentCd"), QStringLiteral("세금계산서")},
        {QStringLiteral("CashPayment"), QStringLiteral("AgentCd"), QStringLiteral("현금출납")},
        {QStringLiteral("CarRule"), QStringLiteral("RAgentCd"), QStringLiteral("위반관리")},
        {QStringLiteral("CarRepair3"), QStringLiteral("AgentCd"), QStringLiteral("정비내역")},
        {QStringLiteral("CarRepair4"), QStringLiteral("AgentCd"), QStringLiteral("현장출동")},
        {QStringLiteral("CarAccident"), QStringLiteral("AgentCd"), QStringLiteral("사고내역")},
        {QStringLiteral("Company"), QStringLiteral("AgentCd"), QStringLiteral("거래처")},
        {QStringLiteral("EstimateMst"), QStringLiteral("AgentCd"), QStringLiteral("거래명세서")},
        {QStringLiteral("Board_Board1"), QStringLiteral("AgentCd"), QStringLiteral("게시물")},
        {QStringLiteral("Board_Notice"), QStringLiteral("AgentCd"), QStringLiteral("공지사항")},
        {QStringLiteral("CIDNotCustom"), QStringLiteral("AgentCd"), QStringLiteral("발신자 연락처")},
    };
    // clang-format on
    return uses;
}

// The result tells whether the queries ran, not whether the code is in use: true with an empty
// `holder` means no use was found, and false, also with an empty `holder`, means the answer is
// unknown.
bool FindBranchUse(int agentCd, QString* holder) {
    holder->clear();
    for (const BranchUse& use : BranchUses()) {
        // Table and column come from the fixed list, never from input.
        if (!OpenRs(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(use.table, use.column),
                    {agentCd}))
            return false;
        // The answer is read from the shared gRs, so a caller should not count on rows it held
        // there before.
        if (gRs.recordCount() > 0) {
            *holder = use.what;
            return true;
        }
    }
    return true;
}
