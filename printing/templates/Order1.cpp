// The rental order sheet of layout 1: sixteen narrow columns, the firm name at the foot.
#include "TemplateKit.h"

#include <vector>

namespace tpl {

void WriteOrder1(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths(std::vector<double>(16, 5.6));
    const auto [cap, val, amt] = FormLooks{};
    const Look section = plainLook(11, true);

    s.title("A1:P1", "예  약  확  인  서", 36);
    // Two boxes a line (captions in A..C and K..L), or one box across the line.
    const std::vector<const char*> pair = {"A:C", "D:J", "K:L", "M:P"}, whole = {"A:C", "D:P"};
    rows(s, pair, {{4, {"등록일시", "계약번호"}}, {6, {"고 객 명", "연 락 처"}}}, val);

    s.put("A8:P8", "■ 차량 및 대여기간", section);
    rows(s, whole, {{9, {"차    종"}}, {10, {"대여기간"}}}, val);
    rows(s, pair, {{11, {"인도장소", "반납장소"}}}, val);

    s.put("A13:P13", "■ 요금", section);
    // The overtime or the refund of a return beside the extra charge; the print names which.
    rows(s, pair, {{14, {"대 여 료"}}, {15, {"배/회차요금"}}, {16, {"기타요금"}}, {17, {"추가요금", "초과/환불"}}}, amt);
    const Look total = bolder(amt);
    rows(s, pair, {{18, {"합    계"}}}, total);

    rows(s, pair, {{20, {"지    점", "담 당 자"}}}, val);
    rows(s, whole, {{21, {"연 락 처"}}}, val);

    s.height(23, 28);
    s.put("A23:P23", "", plainLook(16, true, 1));
    s.printArea("A1:P24");
}

} // namespace tpl
