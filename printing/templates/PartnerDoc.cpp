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

    s.height(2, 36);
    s.put("B2:X2", "거  래  명  세  서", titleLook());
    s.put("B4:X4", "아래와 같이 대여 거래내역을 알려 드립니다.", plainLook(10, false, 0));

    s.put("B9:E9", "할 인 율", cap);
    s.put("F9:J9", "", centre);
    s.put("B10:E10", "발 행 일", cap);
    s.put("F10:J10", "", centre);
    s.put("B11", "수신", cap);
    s.put("C11:J11", "", val);
    s.put("K11:L11", "귀하", plainLook(10, true, 1));

    // The issuer: the shop's name, registration number, address and telephone.
    s.put("N8:X8", "공  급  자", cap);
    s.put("N9:Q9", "상    호", cap);
    s.put("R9:X9", "", val);
    s.put("N10:Q10", "등록번호", cap);
    s.put("R10:X10", "", val);
    s.put("N11:Q11", "주    소", cap);
    Look address = val;
    address.wrap = true;
    address.size = 9;
    s.height(11, 30);
    s.put("R11:X11", "", address);
    s.put("N12:Q12", "전    화", cap);
    s.put("R12:X12", "", val);

    s.put("B15:K15", "적용 할인율", cap);
    s.put("L15:P15", "", centre);

    s.put("B18:F18", "총정산금액", cap);
    s.put("G18:M18", "", right);
    s.put("N18:O18", "원", plainLook(10, false, 0));
    s.put("B21:F21", "대여요금", cap);
    s.put("G21:M21", "", right);
    s.put("N21:O21", "원", plainLook(10, false, 0));

    s.put("B27:F27", "차량모델", cap);
    s.put("G27:M27", "", val);
    s.put("B29:F29", "차량번호", cap);
    s.put("G29:M29", "", val);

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
