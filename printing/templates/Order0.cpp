// The rental order sheet in its standard layout: renter, car and period, charges, the shop's foot.
#include "TemplateKit.h"

namespace tpl {

void WriteOrder0(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({14, 22, 16, 14, 26});
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    const Look section = plainLook(11, true);

    s.height(1, 36);
    s.put("A1:E1", "렌 트 카  예 약 서", titleLook());
    s.put("D2", "출력일자", cap);
    s.put("E2", "", val);
    s.put("A4", "예약일시", cap);
    s.put("B4:C4", "", val);
    s.put("D4", "계약번호", cap);
    s.put("E4", "", val);

    s.put("A6:E6", "■ 고객정보", section);
    s.put("A7", "성    명", cap);
    s.put("B7:C7", "", val);
    s.put("D7", "주민번호", cap);
    s.put("E7", "", val);
    s.put("A8", "전화번호", cap);
    s.put("B8:C8", "", val);
    s.put("D8", "휴 대 폰", cap);
    s.put("E8", "", val);
    s.put("A9", "주    소", cap);
    s.put("B9:E9", "", val);

    s.put("A11:E11", "■ 차량 및 대여기간", section);
    s.put("A12", "차    급", cap);
    s.put("B12:C12", "", val);
    s.put("D12", "차    종", cap);
    s.put("E12", "", val);
    s.put("A13", "차량번호", cap);
    s.put("B13:C13", "", val);
    s.put("D13", "변속/연료", cap);
    s.put("E13", "", val);
    s.put("A14", "대여기간", cap);
    s.put("B14:E14", "", val);
    s.put("A15", "인도장소", cap);
    s.put("B15:E15", "", val);
    s.put("A16", "반납장소", cap);
    s.put("B16:E16", "", val);

    s.put("A18:E18", "■ 요금", section);
    s.put("A19", "대 여 료", cap);
    s.put("B19:C19", "", amt);
    s.put("D19", "배/회차요금", cap);
    s.put("E19", "", amt);
    s.put("A20", "보 험 료", cap);
    s.put("B20:C20", "", amt);
    s.put("D20", "네비게이션", cap);
    s.put("E20", "", amt);
    s.put("A21", "할인(%/금액)", cap);
    s.put("B21", "", valueLook("General\"%\"", 2));
    s.put("C21", "", amt);
    s.put("D21", "기타추가요금", cap);
    s.put("E21", "", amt);
    s.put("A22", "합계금액", cap);
    Look total = amt;
    total.bold = true;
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
