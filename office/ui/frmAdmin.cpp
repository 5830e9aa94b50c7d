/*
 * Builds the staff list on top of ListScreen: adminSpec fixes the captions, tabs and button
 * numbers, and the constructor adds an employment box and a period before it calls Form_Load.
 * listQuery turns those boxes, the current tab and the session's branch into one StaffFilter.
 * Editing, deleting and the rights editor each ask isAdministrator, with the session's own record
 * as the exception that may be edited but not deleted. The Col numbers tie initGrid, rowRules and
 * the SMS hand-off together.
 */
#include "office/ui/frmAdmin.h"

#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/dialogs/dlgUpdateAdminView.h"
#include "widgets/screens/ListFrame.h"
#include "office/StaffStore.h"
#include "office/ui/dlgUpdateAdmin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace {

// Columns count from 1 in the order initGrid lists them. ColUseType and ColApprove are the two
// untitled zero-width ones at the end, whose text rowRules tests. A column put in or taken out
// there shifts the numbers after it.
enum Col {
    ColCode = 1,
    ColName = 3,
    ColUse = 6,
    ColLevel = 7,
    ColMobile = 9,
    ColUseType = 17,
    ColApprove = 18
};

ListScreenSpec adminSpec() {
    ListScreenSpec s;
    s.moduleCd = QStringLiteral("G0000");
    s.title = QStringLiteral("직원관리");
    s.search.fields = {QStringLiteral("직원성명"), QStringLiteral("직원번호"), QStringLiteral("주민번호"),
                       QStringLiteral("전화번호"), QStringLiteral("부서"),     QStringLiteral("직위"),
                       QStringLiteral("주소"),     QStringLiteral("이메일"),   QStringLiteral("비고사항")};
    // The numbers 6 and 7 are the index values screenButton tests, so both places must change
    // together.
    s.buttons = RecordListButtons({{6, QStringLiteral("권한설정")}, {7, QStringLiteral("문자발송")}});
    s.tabs.captions = {QStringLiteral("       전 체       "), QStringLiteral("       관리자       "),
                       QStringLiteral("       사용자       "), QStringLiteral("       배반차       ")};
    s.summary.rightGates = false; // the staff list has no summary
    s.editTitle = QStringLiteral("직원 수정");
    s.deletion.title = QStringLiteral("직원 삭제");
    s.deletion.nameCol = ColName;
    return s;
}

// The message of a user-level session that acts on another member's record.
void showNotAdministrator() {
    MsgBox(QStringLiteral("현재 접속하신 사용자 : ") + gAdminNm +
               QStringLiteral("님은 사용자권한 상태입니다. 사용하실 권한이 없습니다."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("사용자권한"));
}

bool isAdministrator() {
    return gApprove == QLatin1String("0");
}

} // namespace

frmAdmin::frmAdmin(QWidget* parent) : ListScreen(adminSpec(), parent) {
    setObjectName(QStringLiteral("frmAdmin"));
    m_cbAdminUse = new QComboBox(this);
    m_cbAdminUse->setObjectName(QStringLiteral("CbAdminUse"));
    m_cbAdminUse->addItems(
        {QStringLiteral("- 근무여부 -"), QStringLiteral("근무중"), QStringLiteral("퇴사")});
    m_period.days = new QComboBox(this);
    m_period.days->setObjectName(QStringLiteral("CbDays"));
    m_period.days->addItems(
        {QStringLiteral("- 일시검색 -"), QStringLiteral("등록일시"), QStringLiteral("수정일시")});
    // The period starts as the month so far: on the 17th the boxes hold the 1st and the 17th.
    const QDate today = OfficeToday();
    for (int i = 0; i < 2; ++i) {
        m_period.dtp[i] = new QDateEdit(i == 0 ? QDate(today.year(), today.month(), 1) : today, this);
        m_period.dtp[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        m_period.dtp[i]->setCalendarPopup(true);
        m_period.dtp[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    QHBoxLayout* bar = filterBar();
    // Each widget goes in just before the bar's last item, and count() is read afresh for each
    // one, which keeps the listed order: with one item there at the start, the four land at 0, 1,
    // 2 and 3.
    for (QWidget* w : {static_cast<QWidget*>(m_cbAdminUse), static_cast<QWidget*>(m_period.days),
                       static_cast<QWidget*>(m_period.dtp[0]), static_cast<QWidget*>(m_period.dtp[1])})
        bar->insertWidget(bar->count() - 1, w);
    setSummary(0, QStringLiteral("[관리자 권한] : 등록, 수정, 삭제, 검색, 출력등 전 권한 부여"));
    setSummary(1, QStringLiteral("[사용자 권한] : 각 메뉴별 권한설정(등록,수정,삭제, 출력, 집계등)"));
    connect(m_cbAdminUse, &QComboBox::activated, this, &ListScreen::BtnSerch_Click);
    // Last, because the list's query reads the boxes made above, and m_cbAdminUse has no value
    // before the constructor sets it.
    Form_Load();
}

void frmAdmin::initGrid() {
    const ColorRef branchBack = RGB(0xF1, 0xF3, 0xFA); // &HFAF3F1
    const ColorRef nameBack = RGB(0xFF, 0xFF, 0xD6);   // &HD6FFFF
    setColumns({{QStringLiteral("번호"), 10, Spread::AlignCenter, 0, false, QStringLiteral("a.AdminCd")},
                {QStringLiteral("소속"), 12, Spread::AlignCenter, branchBack},
                {QStringLiteral("직원성명"), 12, Spread::AlignLeft, nameBack, false, QStringLiteral("a.AdminNm")},
                {QStringLiteral("주민번호"), 13},
                {QStringLiteral("로그인ID"), 10},
                {QStringLiteral("근무여부"), 8, Spread::AlignCenter, RGB(0xE0, 0xE0, 0xE0)},
                {QStringLiteral("권한상태"), 9, Spread::AlignCenter},
                {QStringLiteral("전화번호"), 12},
                {QStringLiteral("휴대번호"), 12},
                {QStringLiteral("부서"), 10},
                {QStringLiteral("직위"), 10},
                {QStringLiteral("주소"), 40},
                {QStringLiteral("이메일"), 18},
                {QStringLiteral("비고사항"), 40},
                {QStringLiteral("등록일시"), 18, Spread::AlignLeft, 0, false, QStringLiteral("a.RegDt")},
                {QStringLiteral("수정일시"), 18},
                {QString(), 0, Spread::AlignLeft, 0, true},
                {QString(), 0, Spread::AlignLeft, 0, true}},
               18, 20);
}

ListQuery frmAdmin::listQuery() const {
    StaffFilter f;
    takeSearch(&f, m_period.days, m_period.dtp);
    // The box's index is the filter value: 0 for the caption entry, 1 for "근무중", 2 for "퇴사".
    // Reordering the entries would change what is searched.
    f.useType = m_cbAdminUse->currentIndex();
    f.tab = currentTab();
    f.agentCd = gAgentCd;
    return StaffListQuery(f);
}

QList<SpreadRowRule> frmAdmin::rowRules() const {
    const ColorRef red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // Near-black: a colour 0 would leave the text colour as it was.
    const ColorRef black = RGB(0, 0, 1);
    SpreadRowRule use{ColUse, {}, RGB(253, 241, 227), blue};
    SpreadRowRule level{ColLevel, {}, RGB(247, 247, 247), black};
    // Each column's plain rule comes first and its exception after it. A row with "1" in
    // ColUseType keeps the background of the plain rule but shows red text instead of blue, since
    // the exception passes 0 for the background.
    return {use, SpreadRowRule::textIs(ColUse, ColUseType, QStringLiteral("1"), 0, red), level,
            SpreadRowRule::textIs(ColLevel, ColApprove, QStringLiteral("0"), 0, blue)};
}

void frmAdmin::openEditor(bool add, const QString& key) {
    dlgUpdateAdmin dlg(add, this);
    // Only an edit has a record to load; when that fails the dialog is dropped before it runs.
    if (!add && !dlg.Sp_GetAdmin(key.toInt()))
        return;
    runEditor(dlg);
}

void frmAdmin::editRecord(const QString& key) {
    // A user-level session may open only its own record.
    if (key != QString::number(gAdminCd) && !isAdministrator()) {
        showNotAdministrator();
        return;
    }
    openEditor(false, key);
}

bool frmAdmin::mayDelete(const QString& key) {
    // Tested before the level, so an administrator can't delete their own record either.
    if (key == QString::number(gAdminCd)) {
        MsgBox(QStringLiteral("삭제 : 현재 접속하신 사용자는 삭제하실 수 없습니다."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("직원 삭제"));
        return false;
    }
    if (!isAdministrator()) {
        showNotAdministrator();
        return false;
    }
    return true;
}

WriteResult frmAdmin::deleteRecord(const QString& key) {
    return DeleteStaff(key.toInt());
}

void frmAdmin::screenButton(int index) {
    if (index == 6) {
        // Without the update right, a row or a key the button does nothing; a session below
        // administrator level gets a message instead.
        if (!CanUpdate(spec().moduleCd) || grid()->sheet()->maxRows() == 0)
            return;
        const QString key = selectedKey();
        if (key.isEmpty())
            return;
        if (!isAdministrator()) {
            MsgBox(QStringLiteral(
                       "관리자 권한만이 사용자 권한설정을 변경 하실수가 있습니다. 관리자에게 문의하시길 "
                       "바랍니다."),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("권한설정"));
            return;
        }
        OpenRightsEditor(this, key.toInt(), selectedName());
    } else if (index == 7) {
        if (CanEtcService(spec().moduleCd))
            MakeSMSFileFromGrid(grid(), {ColCode, ColName, ColMobile, 0});
    }
}
