/*
 * Keeps the logged-in user's rights in memory and answers permission questions from them.
 * LoadAdminView fills one list entry per module from the database, and the Can functions all go
 * through check, which finds the module's entry and may show a refusal message. The list holds one
 * user's rights at a time, so it has to be loaded again when gAdminCd changes.
 */
#include "core/settings/Rights.h"

#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"

#include <array>
#include <vector>

namespace {

// The values index both kRights and ModuleRights::granted, so a new right goes before RightCount
// and needs its kRights row at the same position.
enum Right { Read, ReadSum, Insert, Update, Delete, Print, EtcService, RightCount };

struct RightInfo {
    const char16_t* column;
    const char16_t* refusal; // the right's name in the refusal message; none for silent rights
};

const std::array<RightInfo, RightCount> kRights = {{
    {u"IsRead", u"[조회권한]"},
    {u"IsReadSum", nullptr},
    {u"IsInsert", u"[등록권한]"},
    {u"IsUpdate", u"[수정권한]"},
    {u"IsDelete", u"[삭제권한]"},
    {u"IsPrint", u"[출력권한]"},
    {u"IsEtcService", u"[부가서비스 사용권한]"},
}};

struct ModuleRights {
    QString moduleCd;
    QString subGroupNm;
    std::array<bool, RightCount> granted{};
};

// One list for the whole program, created on first use.
std::vector<ModuleRights>& rightsList() {
    static std::vector<ModuleRights> list;
    return list;
}

void showNoRightMessage(Right right, const QString& screenName) {
    const QString crLf = QStringLiteral("\r\n");
    const QString text =
        QStringLiteral("※ 해당 메뉴에 대한 사용권한이 없습니다.") + crLf + crLf +
        QStringLiteral("※ 접속자명 : ") + gAdminNm + crLf + crLf + QStringLiteral("※ 【 ") + screenName +
        QStringLiteral(" 】에 대한 ") + QString::fromUtf16(kRights[right].refusal) +
        QStringLiteral("이 없습니다. 시스템관리자에게 문의하십시오.") + crLf + crLf +
        QStringLiteral("※ 권한설정은 [프로그램]-[사용자관리]-[권한설정] 메뉴에서 조정이 가능합니다.") + crLf +
        QStringLiteral("※ 권한설정은 총괄관리자만이 수정을 하실수가 있습니다.");
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, gProductTitle);
}

// The first entry with the module code decides. Screen code calling this for a refused right gets
// a message box as a side effect, so it is no silent test of a button's state.
bool check(Right right, const QString& moduleCd) {
    if (gAdminCd == 0)
        return true;
    for (const ModuleRights& entry : rightsList()) {
        if (entry.moduleCd != moduleCd)
            continue;
        if (entry.granted[right])
            return true;
        // ReadSum has no refusal text: the answer is still false, but nothing is shown, and
        // showNoRightMessage is never given a null text.
        if (kRights[right].refusal)
            showNoRightMessage(right, entry.subGroupNm);
        return false;
    }
    return false;
}

} // namespace

void LoadAdminView() {
    // Cleared before anything can fail, so the previous user's rights don't outlive a failed read.
    rightsList().clear();
    if (gAdminCd == 0)
        return;
    if (!OpenRs(
            QStringLiteral("SELECT v.AdminCd, v.ModuleCd, m.GroupNm, m.SubGroupNm, v.IsRead, v.IsReadSum, "
                           "v.IsInsert, v.IsUpdate, v.IsDelete, v.IsPrint, v.IsEtcService "
                           "FROM AdminView v INNER JOIN AdminModule m ON m.ModuleCd = v.ModuleCd "
                           "WHERE v.AdminCd = ?"),
            {gAdminCd}))
        return;
    for (gRs.moveFirst(); !gRs.atEnd(); gRs.moveNext()) {
        ModuleRights entry{gRs.text(u"ModuleCd"), gRs.text(u"SubGroupNm"), {}};
        // Columns are read by name through kRights, so the order of the SELECT list doesn't matter
        // here.
        for (int r = 0; r < RightCount; ++r)
            entry.granted[r] = gRs.text(kRights[r].column) != QLatin1String("0");
        rightsList().push_back(std::move(entry));
    }
}

bool CanRead(const QString& moduleCd) {
    return check(Read, moduleCd);
}
bool CanReadSum(const QString& moduleCd) {
    return check(ReadSum, moduleCd);
}
bool CanInsert(const QString& moduleCd) {
    return check(Insert, moduleCd);
}
bool CanUpdate(const QString& moduleCd) {
    return check(Update, moduleCd);
}
bool CanDelete(const QString& moduleCd) {
    return check(Delete, moduleCd);
}
bool CanPrint(const QString& moduleCd) {
    return check(Print, moduleCd);
}
bool CanEtcService(const QString& moduleCd) {
    return check(EtcService, moduleCd);
}
