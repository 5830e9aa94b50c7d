// The rental order sheet of layout 1: sixteen narrow columns, the firm name at the foot.
#include "TemplateKit.h"

#include <vector>

namespace tpl {

void WriteOrder1(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths(std::vector<double>(16, 5.6));
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    const Look section = plainLook(11, true);

    s.height(1, 36);
    s.put("A1:P1", "예  약  확  인  서", titleLook());
    s.put("A4:C4", "등록일시", cap);
    s.put("D4:J4", "", val);
    s.put("K4:L4", "계약번호", cap);
    s.put("M4:P4", "", val);
    s.put("A6:C6", "고 객 명", cap);
    s.put("D6:J6", "", val);
    s.put("K6:L6", "연 락 처", cap);
    s.put("M6:P6", "", val);

    s.put("A8:P8", "■ 차량 및 대여기간", section);
    s.put("A9:C9", "차    종", cap);
    s.put("D9:P9", "", val);
    s.put("A10:C10", "대여기간", cap);
    s.put("D10:P10", "", val);
    s.put("A11:C11", "인도장소", cap);
    s.put("D11:J11", "", val);
    s.put("K11:L11", "반납장소", cap);
    s.put("M11:P11", "", val);

    s.put("A13:P13", "■ 요금", section);
    s.put("A14:C14", "대 여 료", cap);
    s.put("D14:J14", "", amt);
    s.put("A15:C15", "배/회차요금", cap);
    s.put("D15:J15", "", amt);
    s.put("A16:C16", "기타요금", cap);
    s.put("D16:J16", "", amt);
    s.put("A17:C17", "추가요금", cap);
    s.put("D17:J17", "", amt);
    // The overtime or the refund of a return; the print names which.
    s.put("K17:L17", "초과/환불", cap);
    s.put("M17:P17", "", amt);
    s.put("A18:C18", "합    계", cap);
    Look total = amt;
    total.bold = true;
    s.put("D18:J18", "", total);

    s.put("A20:C20", "지    점", cap);
    s.put("D20:J20", "", val);
    s.put("K20:L20", "담 당 자", cap);
    s.put("M20:P20", "", val);
    s.put("A21:C21", "연 락 처", cap);
    s.put("D21:P21", "", val);

    s.height(23, 28);
    s.put("A23:P23", "", plainLook(16, true, 1));
    s.printArea("A1:P24");
}

} // namespace tpl
