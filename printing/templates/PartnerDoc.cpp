// The partner statement of one rental: the discount rate, the partner, the shop that issues it, the
// rental's amounts, its car and its contracted period, on one A4 page. Sheet "거래명세서".
#include "TemplateKit.h"

#include <vector>

namespace tpl {

// Columns A..X; the values sit in F9, F10, C11, L15, G18, G21, G27, G29 and T39, the issuer's in
// R9 to R12.
void WritePartnerDoc(lxw_workbook* book) {
    Sheet s(book, "거래명세서");
    std::vector<double> w(24, 3.4);
    w[0] = 1.5;
    for (int c = 19; c < 24; ++c)
        w[size_t(c)] = 7.4; // T..X: the period text
    s.widths(w);

    const Look cap = captionLook();
    const Look val = valueLook();
    const Look right = valueLook("", 2);
    const Look centre = valueLook("", 1);

    s.title("B2:X2", "거  래  명  세  서", 36);
    s.put("B4:X4", "아래와 같이 대여 거래내역을 알려 드립니다.", plainLook(10, false, 0));

    rows(s, {"B:E", "F:J"}, {{9, {"할 인 율"}}, {10, {"발 행 일"}}}, centre);
    rows(s, {"B", "C:J"}, {{11, {"수신"}}}, val);
    s.put("K11:L11", "귀하", plainLook(10, true, 1));

    // The issuer: the shop's name, registration number, address and telephone.
    s.put("N8:X8", "공  급  자", cap);
    const std::vector<const char*> issuer = {"N:Q", "R:X"};
    rows(s, issuer, {{9, {"상    호"}}, {10, {"등록번호"}}}, val);
    s.put("N11:Q11", "주    소", cap);
    Look address = val;
    address.wrap = true;
    address.size = 9;
    s.height(11, 30);
    s.put("R11:X11", "", address);
    rows(s, issuer, {{12, {"전    화"}}}, val);

    rows(s, {"B:K", "L:P"}, {{15, {"적용 할인율"}}}, centre);

    // The amounts, each with its unit after the box.
    for (const int row : {18, 21}) {
        rows(s, {"B:F", "G:M"}, {{row, {row == 18 ? "총정산금액" : "대여요금"}}}, right);
        s.put(span("N", "O", row).c_str(), "원", plainLook(10, false, 0));
    }

    rows(s, {"B:F", "G:M"}, {{27, {"차량모델"}}, {29, {"차량번호"}}}, val);

    Look period = valueLook("", 1);
    period.size = 9;
    period.wrap = true;
    s.height(39, 30);
    s.put("P39:S39", "계약기간", cap);
    s.put("T39:X39", "", period);
    s.put("B43:X43", "위 금액을 청구합니다.", plainLook(10, false, 1));
    s.printArea("A1:X45");
}

} // namespace tpl
