/*
 * Writes out the whole ribbon and application menu as constant data. Small helpers turn an id and
 * a UTF-8 caption into a control or group, buildTabs() nests those into tabs, and the two
 * functions at the end each keep their finished list in a static of their own. A list is therefore
 * built on the first call and handed out by reference from then on. Ids and captions are only
 * carried here: nothing in this code draws a control or runs a command.
 */
#include "shell/RibbonLayout.h"

namespace {

// The caption's bytes are read as UTF-8, so the compiler must store narrow literals as UTF-8, or
// the Korean text comes out garbled. The empty last member is the entries list, which a plain
// button does not use.
RibbonControl button(int id, const char* caption) {
    return {id, RibbonKind::Button, QString::fromUtf8(caption), {}};
}

// The list keeps the order in which the entries are written, whatever their ids: 차량현황 has id 2023
// and lists 2018 and 2019. The drop-down's own id is separate from the ids of its entries.
RibbonControl dropDown(int id, const char* caption,
                       std::initializer_list<std::pair<int, const char*>> entries) {
    // Filled by position, so the order id, kind, caption, entries must stay that of
    // RibbonControl's fields.
    RibbonControl c{id, RibbonKind::DropDown, QString::fromUtf8(caption), {}};
    for (const auto& [entryId, entryCaption] : entries)
        c.entries << RibbonItem{entryId, QString::fromUtf8(entryCaption)};
    return c;
}

// Every sales drop-down lists daily, weekly and monthly, with ids from `first` on.
RibbonControl salesDropDown(int id, const char* caption, int first) {
    // With first = 5008 the entries get 5008, 5009 and 5010. The three ids need not follow the
    // drop-down's own: 5056 takes 5052 to 5054. A new call must keep all three clear of ids
    // already in use, since only the first is visible at the call.
    return dropDown(id, caption, {{first, "일별현황"}, {first + 1, "주 간 별"}, {first + 2, "월별현황"}});
}

// The controls come by value and are moved on, so a list written in the call ends up in the group
// without a second copy.
RibbonGroup group(int id, const char* caption, QList<RibbonControl> controls) {
    return {id, QString::fromUtf8(caption), std::move(controls)};
}

// Written order is the order of the lists; ids do not sort them, as 3012 before 3011 shows. An id
// alone does not identify a group: 1068 labels both 불량고객 and 영업소관리, 1079 occurs on two tabs, and
// 1077 is a group as well as the drop-down inside it. A search for the first 1068 would stop at
// 불량고객.
QList<RibbonTab> buildTabs() {
    // Each tab is an id, a caption and its groups, by position. kRibbonTabIds in the header
    // repeats the tab ids in this order, so a tab added, moved or removed here needs the same
    // change there.
    return {
        {130,
         QStringLiteral("대여관리"),
         {group(1051, "메인화면", {button(2001, "메인화면")}),
          group(1052, "대여관리", {button(2002, "예약관리"), button(2003, "대여관리")}),
          group(1053, "금일현황",
                {button(2004, "금일배차"), button(2005, "금일반납"), button(2006, "배차지연"),
                 button(2007, "반납지연")}),
          group(1054, "대여현황",
                {dropDown(2022, "대여현황", {{2025, "일별 (도표)"}, {2026, "시별 (도표)"}}),
                 dropDown(2023, "차량현황", {{2018, "영업소별"}, {2019, "차량별"}}),
                 dropDown(2024, "운행현황",
                          {{2009, "임시운행"},
                           {2010, "일반운행"},
                           {2011, "중기운행"},
                           {2012, "장기운행"},
                           {2013, "보험대차"}}),
                 button(2020, "장기관리"), button(2027, "보험대차")}),
          group(1055, "입금 및 미수", {button(2014, "입금현황"), button(2015, "미납현황")}),
          group(1079, "고객지원",
                {button(9812, "원격지원"), button(9817, "요청사항"), button(9819, "  도움말 ")})}},
        {131,
         QStringLiteral("차량관리"),
         {group(1057, "차종 및 차량관리", {button(3001, "차종관리"), button(3002, "차량관리")}),
          group(1058, "위반.사고.정비등",
                {button(3003, "위반관리"), button(3004, "사고관리"), button(3005, "정비관리"),
                 button(3006, "현장출동"), button(3007, "  차고지  ")}),
          group(1060, "검사관리", {button(3012, "검사대상"), button(3011, "검사현황")}),
          group(1061, "소모품관리", {button(3014, "교환대상"), button(3013, "교환현황")}),
          group(1059, "보험관리", {button(3008, "보험현황"), button(3010, "  보험료  ")}),
          group(1062, "할부관리",
                {button(3015, "할부현황"), button(3017, "  할부금  "), button(3018, "완납현황")}),
          group(1063, "주유관리", {button(3019, "주유관리"), button(3020, "주유요금")}),
          group(1064, "기타관리", {button(3021, "제세금관리"), button(3022, "네비게이션")}),
          group(1065, "할인율 설정", {button(3023, "할인율설정"), button(3024, " 기사요금")})}},
        {132,
         QStringLiteral("고객.업체관리"),
         {group(1066, "고객관리",
                {button(4001, "고객관리"), button(4006, "등급관리"), button(4002, "  포인트  ")}),
          group(1068, "불량고객", {button(4007, "불량고객")}),
          group(1067, "업체관리", {button(4003, "업체관리")}),
          group(1068, "영업소관리", {button(4005, "  영업소  ")})}},
        {133,
         QStringLiteral("매출현황"),
         {group(1069, "매출현황",
                {button(5001, "시간별현황"), button(5002, "요일별현황"), button(5003, " 일별현황"),
                 button(5004, "주간별현황"), button(5005, " 월별현황")}),
          group(1070, "구분별 매출현황",
                {salesDropDown(5007, "영업소별", 5008), salesDropDown(5012, "  차종별 ", 5013),
                 salesDropDown(5017, "차량모델", 5018), salesDropDown(5022, "차량번호", 5023),
                 salesDropDown(5027, "  직원별 ", 5028), salesDropDown(5056, "  조력자 ", 5052)}),
          group(1071, "고객별 매출현황",
                {salesDropDown(5032, "  고객별 ", 5033), salesDropDown(5037, "고객구분", 5038)}),
          group(1072, "수금별 매출현황",
                {salesDropDown(5042, "수납방식", 5043), salesDropDown(5047, "입금타입", 5048)})}},
        {134,
         QStringLiteral("보조.부가서비스"),
         {group(1073, "보조업무",
                {button(6001, "현금출납"), button(6002, "  계산서  "), button(6003, "  명세서  "),
                 button(6014, "  명세현황"), button(6004, "  견적서  ")}),
          group(1074, "부가서비스",
                {button(6005, "문자메시지"), button(6006, "발신자번호"), button(6007, "현금영수증"),
                 button(6008, "  이메일  ")}),
          group(1075, "공지관리", {button(6009, "공지사항"), button(6010, "일반게시")}),
          group(1076, "일정관리",
                {button(6011, "차량일정"), button(6012, "업무일정"), button(6013, "  공휴일  ")})}},
        {135,
         QStringLiteral("환경설정"),
         {group(1077, "기초코드설정",
                {dropDown(1077, "기초코드설정",
                          {{7001, "차량분류"},
                           {7002, "고객구분"},
                           {7003, "보험회사"},
                           {7004, "할부기관"},
                           {7005, "등록기관"},
                           {7006, "차량위치"},
                           {7007, "소모품 "},
                           {7008, "업체구분"},
                           {7009, "거래항목"},
                           {7010, "결제방식"},
                           {7011, "위반내용"},
                           {7012, "처리방법정"}})}),
          group(1078, "환경설정",
                {button(7030, "직원관리"), dropDown(7031, "환경설정",
                                                    {{7033, "사업자설정"},
                                                     {7034, "프로그램설정"},
                                                     {7044, "맞춤형설정"},
                                                     {7035, "기타요금설정"},
                                                     {7043, "보험사별할인"},
                                                     {7036, "입금계좌설정"},
                                                     {7037, "출력물 설정"},
                                                     {7038, "FTP서버 설정"},
                                                     {7039, "전자세금계산서"},
                                                     {7040, "신분증스캐너"},
                                                     {7041, "스마트폰 설정"},
                                                     {7042, "팩스 설정"}})}),
          group(1079, "고객센터", {button(9811, "공지사항"), button(9813, "홈페이지")}),
          group(1081, "종  료", {button(9814, "  종 료  ")})}},
    };
}

} // namespace

// Ids 9811 to 9814 also belong to ribbon buttons, partly under other captions: 9812 is 원격접속 here
// and 원격지원 there. A caption therefore cannot be looked up from the id without knowing which list
// is meant.
const QList<AppMenuEntry>& AppMenuEntries() {
    // The flag asks for a line above the entry; only 9811 sets it, which parts the two window
    // entries from the rest.
    static const QList<AppMenuEntry> menu{
        {9815, QStringLiteral("모든 창 닫기"), false}, {9816, QStringLiteral("화면 초기화"), false},
        {9811, QStringLiteral("공지사항"), true},      {9812, QStringLiteral("원격접속"), false},
        {9813, QStringLiteral("고객센터"), false},     {9814, QStringLiteral("프로그램종료"), false},
    };
    // The static lives until the program ends, so callers may keep the reference.
    return menu;
}

const QList<RibbonTab>& RibbonTabs() {
    // buildTabs() runs once, at the first call. As the list is const afterwards, references to its
    // tabs, groups and controls stay valid too.
    static const QList<RibbonTab> tabs = buildTabs();
    return tabs;
}
