/*
 * Builds the list that says what each command does, and answers lookups by id and by form. Small
 * helper functions turn one line each into an entry, and buildTable joins the fixed rows with the
 * generated sales-report rows. The list is created once on first use and does not change
 * afterwards, which lets FindCommand index it by pointers into the list. Row order matters to
 * FormCaption, which takes the first match.
 */
#include "shell/CommandTable.h"

#include <QHash>

namespace {

using P = FormPreset;

// Leaves action at its default, OpenForm, so an entry made here goes through
// CommandDispatcher::openForm. Captions are decoded as UTF-8 because they contain Korean text.
CommandEntry open(int id, const char* caption, OpenMode mode, const char* form,
                  QList<FormPreset> presets = {}) {
    CommandEntry e;
    e.id = id;
    e.caption = QString::fromUtf8(caption);
    e.mode = mode;
    e.form = QString::fromUtf8(form);
    e.presets = std::move(presets);
    return e;
}

// For forms with one window and no presets; a row that needs either a preset or another mode calls
// open directly.
CommandEntry front(int id, const char* caption, const char* form) {
    return open(id, caption, OpenMode::Front, form);
}

// The name stays empty because ApplyPresets looks for the tab widget under a fixed object name and
// reads only the index. Indexes count from 0. When a row also sets a property, the tab comes after
// it, so that the search started by the tab change already sees the property.
P tab(int index) {
    return {P::Tab, QString(), index};
}
// The name must match what the form reads. QObject::setProperty accepts an undeclared name by
// adding a dynamic property, so a misspelt one passes without an error.
P prop(const char* name, const QVariant& value) {
    return {P::Property, QString::fromLatin1(name), value};
}

// The openers of the code lists and the sales reports.
CommandEntry ShowBasicCode(int id, const char* caption, const char* group) {
    // An editor here: it writes no pick back into a caller.
    return open(id, caption, OpenMode::Modal, "dlgBasicCode",
                {{P::Call, QStringLiteral("SetBasicType"), QString::fromLatin1(group)},
                 prop("nFrmNm", QStringLiteral("MDI"))});
}

// One form serves several reports and pType tells them apart: command 5001 passes 2, 5002 passes
// 3, 5003 passes 0 and 5004 passes 1. The ids and the types do not run in the same order.
CommandEntry ShowRentDaybyDaySum(int id, const char* caption, int pType) {
    return open(id, caption, OpenMode::New, "frmRentDaybyDaySum", {prop("pType", pType)});
}

// gType selects the grouping and pDtType the period, 0 for the daily and 1 for the weekly report,
// as addGroupings passes them.
CommandEntry ShowRentDayCodeSum(int id, const char* caption, int gType, int pDtType) {
    return open(id, caption, OpenMode::New, "frmRentDayCodeSum",
                {prop("gType", gType), prop("pDtType", pDtType)});
}

// This gType has its own numbering and must not be taken from ShowRentDayCodeSum: the car grouping
// is 4 here and 3 there, the customer grouping 3 here and 4 there.
CommandEntry ShowRentSum(int id, const char* caption, int gType) {
    return open(id, caption, OpenMode::New, "frmRentSum", {prop("gType", gType)});
}

// Takes no grouping, so the form opens with its own defaults.
CommandEntry ShowRentMonthSum(int id, const char* caption) {
    return open(id, caption, OpenMode::New, "frmRentMonthSum");
}

// nodeKey names the page to open, and the preset hands it to the dialog's node-click method as if
// the user had chosen it in the tree. Several commands may share a key; five of them lead to
// COMPANY.
CommandEntry settingsPage(int id, const char* caption, const char* nodeKey) {
    QList<FormPreset> presets;
    // Only the first character is read, so nodeKey must point to a terminated string and not be
    // null. An empty key adds no call and the dialog opens on its own default page.
    if (*nodeKey)
        presets << P{P::Call, QStringLiteral("TreeView1_NodeClick"), QString::fromLatin1(nodeKey)};
    return open(id, caption, OpenMode::Modal, "dlgSetup", presets);
}

// The service name travels in the form field, where the dispatcher picks it up for RunService. The
// mode keeps its default but has no effect, since only openForm looks at it.
CommandEntry action(int id, const char* caption, CommandAction a, const char* service = "") {
    CommandEntry e;
    e.id = id;
    e.caption = QString::fromUtf8(caption);
    e.action = a;
    e.form = QString::fromLatin1(service);
    return e;
}

// Starts from a plain action entry and adds what the message box needs. The form stays unset, and
// the dispatcher shows the text with a single OK button.
CommandEntry message(int id, const char* caption, const QString& text, const QString& title, MsgIcon icon) {
    CommandEntry e = action(id, caption, CommandAction::Message);
    e.text = text;
    e.title = title;
    e.icon = icon;
    return e;
}

// The sales drop-downs: daily and weekly by one report form, monthly by another, whose
// grouping numbers differ for the car and customer groupings.
struct Grouping {
    // The first, second and fourth numbers are command ids. dayType goes to the daily and weekly
    // form, sumType to the monthly one.
    int daily, weekly, dayType, monthly, sumType;
};

// Each row yields three entries, so the ten groupings add thirty commands. The car row, for
// example, gives 5023 with grouping 3 and period 0, 5024 with grouping 3 and period 1, and 5025
// with grouping 4 on the monthly form.
void addGroupings(QList<CommandEntry>& t) {
    const Grouping groupings[] = {
        {5008, 5009, 0, 5010, 0}, // branch
        {5013, 5014, 1, 5015, 1}, // car class
        {5018, 5019, 2, 5020, 2}, // car model
        {5023, 5024, 3, 5025, 4}, // car
        {5028, 5029, 8, 5030, 8}, // staff
        {5052, 5053, 9, 5054, 9}, // helper
        {5033, 5034, 4, 5035, 3}, // customer
        {5038, 5039, 5, 5040, 5}, // customer level
        {5043, 5044, 6, 5045, 6}, // payment method
        {5048, 5049, 7, 5050, 7}, // payment item
    };
    for (const Grouping& g : groupings) {
        t << ShowRentDayCodeSum(g.daily, "일별현황", g.dayType, 0)
          << ShowRentDayCodeSum(g.weekly, "주 간 별", g.dayType, 1)
          << ShowRentSum(g.monthly, "월별현황", g.sumType);
    }
}

// Each id should appear once: FindCommand would keep the last of two rows with the same id, while
// FormCaption would still see both. Moving rows that open the same form changes the caption
// FormCaption reports.
QList<CommandEntry> buildTable() {
    const QString later = QStringLiteral("서비스 준비중 : 업데이트 예정사항입니다.!!!");
    const QString laterTitle = QStringLiteral("업데이트 예정");
    const QString askTitle = QStringLiteral("별도문의");
    QList<CommandEntry> t{
        front(2001, "메인화면", "frmMaininformation"),
        front(2002, "예약관리", "frmOrder"),
        front(2003, "대여관리", "frmRenter"),
        front(2014, "입금현황", "frmRenterPayment"),
        front(2015, "미납현황", "frmRenterDelay"),
        front(2020, "장기관리", "frmRenterLong"),
        front(2025, "일별 (도표)", "frmCarCurOrder"),
        front(2026, "시별 (도표)", "frmCarCurOrderTime"),
        front(2027, "보험대차", "frmOrder_INSU"),
        front(3001, "차종관리", "frmCarCode"),
        front(3002, "차량관리", "frmCar"),
        front(3003, "위반관리", "frmCarRule"),
        front(3004, "사고관리", "frmCarAccident"),
        front(3005, "정비관리", "frmCarRepair3"),
        front(3006, "현장출동", "frmCarRepair4"),
        front(3007, "차고지", "frmCarLocation"),
        front(3010, "보험료", "frmCarInSuPayList"),
        front(3011, "검사현황", "frmCarService"),
        front(3012, "검사대상", "frmCarServiceTarget"),
        front(3013, "교환현황", "frmCarSomo"),
        front(3014, "교환대상", "frmCarSomoTarget"),
        front(3017, "할부금", "frmCarHarbuPayList"),
        front(3018, "완납현황", "frmCarBuy"),
        front(4001, "고객관리", "frmCustomer"),
        front(4003, "업체관리", "frmCompany"),
        front(4005, "영업소", "frmAgent"),
        front(4007, "불량고객", "frmBlacklist"),
        front(6001, "현금출납", "frmCashPayment"),
        front(6002, "계산서", "frmTaxReport"),
        front(6011, "차량일정", "frmMonthCar"),
        front(6012, "업무일정", "frmMonthDays"),
        front(kCmdRequestBoard, "요청사항", "frmBoard"),

        open(6006, "발신자번호", OpenMode::Show, "dlgCIDList"),
        open(6009, "공지사항", OpenMode::Show, "frmBoardNotice"),
        open(6010, "일반게시", OpenMode::Show, "frmBoardFree"),
        open(7030, "직원관리", OpenMode::Show, "frmAdmin"),

        open(2004, "금일배차", OpenMode::New, "frmRenterTypeSub", {tab(0)}),
        open(2005, "금일반납", OpenMode::New, "frmRenterTypeSub", {tab(1)}),
        open(2006, "배차지연", OpenMode::New, "frmRenterTypeSub", {tab(2)}),
        open(2007, "반납지연", OpenMode::New, "frmRenterTypeSub", {tab(3)}),
        open(2009, "임시운행", OpenMode::New, "frmRenterType", {tab(0)}),
        open(2010, "일반운행", OpenMode::New, "frmRenterType", {tab(1)}),
        open(2011, "중기운행", OpenMode::New, "frmRenterType", {tab(2)}),
        open(2012, "장기운행", OpenMode::New, "frmRenterType", {tab(3)}),
        open(2013, "보험대차", OpenMode::New, "frmRenterType", {tab(4)}),
        open(2018, "영업소별", OpenMode::New, "frmCarCurStatus", {prop("gType", 0), tab(0)}),
        open(2019, "차량별", OpenMode::New, "frmCarCurStatus", {prop("gType", 1), tab(1)}),
        open(3008, "보험현황", OpenMode::New, "frmCarInsu"),
        open(3015, "할부현황", OpenMode::New, "frmCarHarbu", {prop("nType", QStringLiteral("DAY"))}),
        open(6003, "명세서", OpenMode::New, "frmRentPrint", {tab(0)}),
        open(6014, "명세현황", OpenMode::New, "frmPrintMonthSum"),

        ShowRentDaybyDaySum(5001, "시간별현황", 2),
        ShowRentDaybyDaySum(5002, "요일별현황", 3),
        ShowRentDaybyDaySum(5003, "일별현황", 0),
        ShowRentDaybyDaySum(5004, "주간별현황", 1),
        ShowRentMonthSum(5005, "월별현황"),

        open(3023, "할인율설정", OpenMode::Modal, "dlgUpdateCarCodeAmtDiscount"),
        open(4006, "등급관리", OpenMode::Modal, "dlgUpdateCustomerLevel"),
        open(6013, "공휴일", OpenMode::Modal, "dlgHoliday"),
        open(kCmdNotice, "공지사항", OpenMode::Modal, "frmNotice"),

        ShowBasicCode(7001, "차량분류", "11"),
        ShowBasicCode(7002, "고객구분", "15"),
        ShowBasicCode(7003, "보험회사", "12"),
        ShowBasicCode(7004, "할부기관", "13"),
        ShowBasicCode(7005, "등록기관", "19"),
        ShowBasicCode(7006, "차량위치", "16"),
        ShowBasicCode(7007, "소모품", "20"),
        ShowBasicCode(7008, "업체구분", "01"),
        ShowBasicCode(7009, "거래항목", "02"),
        ShowBasicCode(7010, "결제방식", "03"),
        ShowBasicCode(7011, "위반내용", "05"),
        ShowBasicCode(7012, "처리방법정", "55"),

        settingsPage(7031, "환경설정", ""),
        settingsPage(7033, "사업자설정", "COMPANY"),
        settingsPage(7034, "프로그램설정", "SETUP"),
        settingsPage(7035, "기타요금설정", "ETCAMT"),
        settingsPage(7036, "입금계좌설정", "ACCOUNT"),
        settingsPage(7037, "출력물 설정", "REPORTIMG"),
        settingsPage(7038, "FTP서버 설정", "FtpServer"),
        settingsPage(7039, "전자세금계산서", "COMPANY"),
        settingsPage(7040, "신분증스캐너", "COMPANY"),
        settingsPage(7041, "스마트폰 설정", "COMPANY"),
        settingsPage(7042, "팩스 설정", "COMPANY"),
        settingsPage(7043, "보험사별할인", "INSUAMT"),
        settingsPage(7044, "맞춤형설정", "CCUSTOMER"),

        action(6005, "문자메시지", CommandAction::Service, "MakeSMSFileFromGrid"),
        action(kCmdRemoteSupport, "원격접속", CommandAction::Service, "OpenRemoteSupport"),
        action(kCmdHomePage, "고객센터", CommandAction::HomePage),
        action(kCmdManual, "도움말", CommandAction::ManualPage),
        action(kCmdExit, "프로그램종료", CommandAction::Exit),
        action(kCmdCloseAll, "모든 창 닫기", CommandAction::CloseAll),
        action(kCmdResetStartPage, "화면 초기화", CommandAction::ResetStartPage),

        message(3019, "주유관리", later, laterTitle, MsgIcon::Information),
        message(3020, "주유요금", later, laterTitle, MsgIcon::Information),
        message(3021, "제세금관리", later, laterTitle, MsgIcon::Information),
        message(3022, "네비게이션", later, laterTitle, MsgIcon::Information),
        message(3024, "기사요금", later, laterTitle, MsgIcon::Information),
        message(4002, "포인트", later, laterTitle, MsgIcon::Information),
        message(6004, "견적서", later, laterTitle, MsgIcon::Information),
        message(6007, "현금영수증",
                QStringLiteral("현금영수증 실시간 발행 및 일괄발행 서비스는 ★별도 문의★ 하셔야 합니다. "),
                askTitle, MsgIcon::Critical),
        message(
            6008, "이메일",
            QStringLiteral("이메일 발송 및 사용환경에 의하여 ★별도 문의★ 하셔야 합니다. (Outlook 기본환경)"),
            askTitle, MsgIcon::Critical),
    };
    addGroupings(t);
    return t;
}

} // namespace

// The list is const and lives until the program ends, so callers may hold references and pointers
// to its entries. Adding entries at run time would break that, because a growing list can move its
// elements.
const QList<CommandEntry>& CommandTable() {
    static const QList<CommandEntry> table = buildTable();
    return table;
}

const CommandEntry* FindCommand(int id) {
    // Filled once, by a lambda that is called on the spot, so later lookups cost a single hash
    // access.
    static const QHash<int, const CommandEntry*> byId = [] {
        QHash<int, const CommandEntry*> h;
        // The loop variable has to be a reference: its address is stored in the hash, and the
        // address of a copy would dangle after each pass.
        for (const CommandEntry& e : CommandTable())
            h.insert(e.id, &e);
        return h;
    }();
    return byId.value(id, nullptr);
}

// Several rows can open one form with different presets, and the first gives the caption:
// frmRenterType is reported with the caption of 2009, not with that of 2010 to 2013. Service
// entries are compared too, because their names share the field.
QString FormCaption(const QString& form) {
    for (const CommandEntry& e : CommandTable()) {
        if (e.form == form)
            return e.caption;
    }
    return form;
}
