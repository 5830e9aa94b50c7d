// The demand letter (최고서) with its certified-content block (내용증명): the renter, what the
// contract still owes, the day, the contract's number and period, twice; the renter's address in
// the second block; the shop as the sender at the foot.
#include "TemplateKit.h"

namespace tpl {

// Columns A..H; the values in E, the amounts in E..G with "원" in H.
void WriteDemandLetter(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({3, 10, 4, 6, 18, 14, 14, 8});
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    Look body = plainLook(10.5);
    body.wrap = true;
    Look address = val;
    address.wrap = true;

    s.height(1, 44);
    s.put("A1:H1", "최    고    서", titleLook());
    s.put("B4:D4", "수 신 인", cap);
    s.put("E4:H4", "", val);
    s.put("B5:D5", "미 수 금 액", cap);
    s.put("E5:G5", "", amt);
    s.put("H5", "원", valueLook("", 1));
    s.put("B6:D6", "최 고 일 자", cap);
    s.put("E6:H6", "", val);
    s.put("B7:D7", "계 약 번 호", cap);
    s.put("E7:H7", "", val);
    s.put("B8:D8", "대 여 기 간", cap);
    s.put("E8:H8", "", val);
    for (int r = 9; r <= 12; ++r)
        s.height(r, 20);
    s.put("B9:H12",
          "귀하께서 당사와 체결하신 위 자동차 임대차 계약의 대여요금 중 위 금액이 현재까지 납부되지 않았습니다. "
          "이 최고서를 받으신 날부터 7일 이내에 위 금액을 납부하여 주시기 바랍니다. 기한 안에 납부하지 "
          "않으시면 부득이 법적 절차를 밟게 됨을 알려 드립니다.",
          body);

    s.put("A13:H13", "■ 내  용  증  명", plainLook(12, true));
    s.put("B14:D14", "수 신 인", cap);
    s.put("E14:H14", "", val);
    s.height(15, 32);
    s.put("B15:D15", "주    소", cap);
    s.put("E15:H15", "", address);
    s.put("B16:D16", "미 수 금 액", cap);
    s.put("E16:G16", "", amt);
    s.put("H16", "원", valueLook("", 1));
    s.put("B17:D17", "발 송 일 자", cap);
    s.put("E17:H17", "", val);
    s.put("B18:D18", "계 약 번 호", cap);
    s.put("E18:H18", "", val);
    s.put("B19:D19", "대 여 기 간", cap);
    s.put("E19:H19", "", val);
    s.height(21, 20);
    s.put("B21:H21", "위 금액의 납부를 최고한 사실을 내용증명 우편으로 통지합니다.", body);

    // The sender a certified letter must name: the shop and its representative over the seal at
    // H24, its address and telephone.
    s.height(24, 48); // the seal's height
    s.put("B24:D24", "발 신 인", cap);
    s.put("E24:G24", "", val);
    s.put("H24", "(인)", valueLook("", 1));
    s.height(25, 32);
    s.put("B25:D25", "주    소", cap);
    s.put("E25:H25", "", address);
    s.put("B26:D26", "전 화 번 호", cap);
    s.put("E26:H26", "", val);
    s.printArea("A1:H28");
}

} // namespace tpl
