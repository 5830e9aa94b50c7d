// The rental order sheet in its standard layout: renter, car and period, charges, the shop's foot.
#include "TemplateKit.h"

namespace tpl {

void WriteOrder0(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({14, 22, 16, 14, 26});
    const auto [cap, val, amt] = FormLooks{};
    const Look section = plainLook(11, true);

    s.title("A1:E1", "렌 트 카  예 약 서", 36);
    // Two boxes a line (captions in A and D), or one box across the line.
    const std::vector<const char*> pair = {"A", "B:C", "D", "E"}, whole = {"A", "B:E"};
    rows(s, {"D", "E"}, {{2, {"출력일자"}}}, val);
    rows(s, pair, {{4, {"예약일시", "계약번호"}}}, val);

    s.put("A6:E6", "■ 고객정보", section);
    rows(s, pair, {{7, {"성    명", "주민번호"}}, {8, {"전화번호", "휴 대 폰"}}}, val);
    rows(s, whole, {{9, {"주    소"}}}, val);

    s.put("A11:E11", "■ 차량 및 대여기간", section);
    rows(s, pair, {{12, {"차    급", "차    종"}}, {13, {"차량번호", "변속/연료"}}}, val);
    rows(s, whole, {{14, {"대여기간"}}, {15, {"인도장소"}}, {16, {"반납장소"}}}, val);

    s.put("A18:E18", "■ 요금", section);
    rows(s, pair, {{19, {"대 여 료", "배/회차요금"}}, {20, {"보 험 료", "네비게이션"}}}, amt);
    s.put("A21", "할인(%/금액)", cap);
    s.put("B21", "", valueLook("General\"%\"", 2));
    s.put("C21", "", amt);
    s.put("D21", "기타추가요금", cap);
    s.put("E21", "", amt);
    s.put("A22", "합계금액", cap);
    const Look total = bolder(amt);
    s.put("B22:C22", "", total);
    // The overtime or the refund of a return; the print names which.
    s.put("D22", "초과/환불요금", cap);
    s.put("E22", "", amt);

    s.height(24, 26);
    s.put("A24:E24", "", plainLook(14, true, 1));
    s.put("A25:E25", "", plainLook(10, false, 1));
    s.put("A27:E27", "위와 같이 예약합니다.", plainLook(10, false, 1));
    s.printArea("A1:E28");
}

} // namespace tpl
