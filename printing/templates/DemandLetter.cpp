// The demand letter (최고서) with its certified-content block (내용증명): the renter, what the
// contract still owes, the day, the contract's number and period, twice; the renter's address in
// the second block; the shop as the sender at the foot.
#include "TemplateKit.h"

namespace tpl {

// Columns A..H; the values in E, the amounts in E..G with "원" in H.
void WriteDemandLetter(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({3, 10, 4, 6, 18, 14, 14, 8});
    const auto [cap, val, amt] = FormLooks{};
    Look body = plainLook(10.5);
    body.wrap = true;
    Look address = val;
    address.wrap = true;

    s.title("A1:H1", "최    고    서", 44);
    // Each line a caption in B..D and its box in E..H; a box to G leaves H to the unit or the seal.
    const std::vector<const char*> line = {"B:D", "E:H"}, toG = {"B:D", "E:G"};
    rows(s, line, {{4, {"수 신 인"}}}, val);
    rows(s, toG, {{5, {"미 수 금 액"}}}, amt);
    s.put("H5", "원", valueLook("", 1));
    rows(s, line, {{6, {"최 고 일 자"}}, {7, {"계 약 번 호"}}, {8, {"대 여 기 간"}}}, val);
    for (int r = 9; r <= 12; ++r)
        s.height(r, 20);
    s.put("B9:H12",
          "귀하께서 당사와 체결하신 위 자동차 임대차 계약의 대여요금 중 위 금액이 현재까지 납부되지 않았습니다. "
          "이 최고서를 받으신 날부터 7일 이내에 위 금액을 납부하여 주시기 바랍니다. 기한 안에 납부하지 "
          "않으시면 부득이 법적 절차를 밟게 됨을 알려 드립니다.",
          body);

    s.put("A13:H13", "■ 내  용  증  명", plainLook(12, true));
    rows(s, line, {{14, {"수 신 인"}}}, val);
    s.height(15, 32);
    rows(s, line, {{15, {"주    소"}}}, address);
    rows(s, toG, {{16, {"미 수 금 액"}}}, amt);
    s.put("H16", "원", valueLook("", 1));
    rows(s, line, {{17, {"발 송 일 자"}}, {18, {"계 약 번 호"}}, {19, {"대 여 기 간"}}}, val);
    s.height(21, 20);
    s.put("B21:H21", "위 금액의 납부를 최고한 사실을 내용증명 우편으로 통지합니다.", body);

    // The sender a certified letter must name: the shop and its representative over the seal at
    // H24, its address and telephone.
    s.height(24, 48); // the seal's height
    rows(s, toG, {{24, {"발 신 인"}}}, val);
    s.put("H24", "(인)", valueLook("", 1));
    s.height(25, 32);
    rows(s, line, {{25, {"주    소"}}}, address);
    rows(s, line, {{26, {"전 화 번 호"}}}, val);
    s.printArea("A1:H28");
}

} // namespace tpl
