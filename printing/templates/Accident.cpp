// The accident reports: the standard report (Acc) with both parties, their damages, the fault
// ratios and the insurers' staff, and the second layout (AccB) with the garage of each car and the
// other car's insurer.
#include "TemplateKit.h"

#include <string>

namespace tpl {

namespace {

std::string at(const char* col, int row) { return std::string(col) + std::to_string(row); }
std::string span(const char* a, const char* b, int row) { return at(a, row) + ":" + at(b, row); }

} // namespace

// Columns A..W: captions B..E and M..O, our side's values F..L, the other side's P..W.
void WriteAcc(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    std::vector<double> w(23, 4.2);
    w[0] = 3;
    w[12] = 7.5; // M: the other insurer's captions stand alone in it
    w[17] = 6.5; // R
    s.widths(w);
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    Look remark = val;
    remark.wrap = true;
    Look side = captionLook();
    side.size = 11;
    Look vertical = captionLook();
    vertical.vertical = true;

    s.height(1, 40);
    s.put("A1:W1", "사  고  보  고  서", titleLook());
    s.put("B5:E5", "영 업 소", cap);
    s.put("F5:L5", "", val);
    s.put("M5:Q5", "작 성 자", cap);
    s.put("R5:W5", "", val);
    s.put("B6:E6", "사고일시", cap);
    s.put("F6:L6", "", val);
    s.put("M6:Q6", "작성일자", cap);
    s.put("R6:W6", "", val);
    s.put("B7:E7", "사고장소", cap);
    s.put("F7:W7", "", val);

    s.put("B9:E9", "구    분", cap);
    s.put("F9:L9", "당    사", side);
    s.put("M9:O9", "구    분", cap);
    s.put("P9:W9", "상    대", side);
    const char* rows[] = {"차량번호", "차    종", "운 전 자", "연 락 처", "피해내용 1", "피해내용 2"};
    for (int i = 0; i < 6; ++i) {
        const int r = 10 + i;
        s.put(span("B", "E", r).c_str(), rows[i], cap);
        s.put(span("F", "L", r).c_str(), "", val);
        s.put(span("M", "O", r).c_str(), rows[i], cap);
        s.put(span("P", "W", r).c_str(), "", val);
    }

    s.put("B17:W17", "사고 경위 및 약도", cap);
    s.put("B18:W26", "", val);
    s.put("B27:E27", "과실비율", cap);
    s.put("F27:L27", "", val);
    s.put("M27:O27", "면 책 금", cap);
    s.put("P27:W27", "", amt);
    s.put("A28:A32", "비  고", vertical);
    s.put("B28:W32", "", remark);

    s.put("B34:L34", "당사 보험 접수", cap);
    s.put("M34:W34", "상대 보험 접수", cap);
    s.put("B35:C35", "보험사", cap);
    s.put("D35:F35", "", val);
    s.put("G35:H35", "담당자", cap);
    s.put("I35:L35", "", val);
    s.put("B36:C36", "접수번호", cap);
    s.put("D36:F36", "", val);
    s.put("G36:H36", "연락처", cap);
    s.put("I36:L36", "", val);
    s.put("M35", "보험사", cap);
    s.put("N35:Q35", "", val);
    s.put("R35", "담당자", cap);
    s.put("S35:W35", "", val);
    s.put("M36", "접수번호", cap);
    s.put("N36:Q36", "", val);
    s.put("R36", "연락처", cap);
    s.put("S36:W36", "", val);
    s.printArea("A1:W38");
}

// Columns A..J: our car and driver, the accident, our car's garage, the other car with its garage,
// the other car's insurer. I13 and C17 take the cars' garages (the accident's "정비공업사"); the
// other car's insurer has its own box at C22.
void WriteAccB(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({7, 7, 10, 10, 10, 10, 9, 10, 14, 12});
    const Look cap = captionLook();
    const Look val = valueLook();
    Look remark = val;
    remark.wrap = true;
    const Look section = plainLook(11, true);

    s.height(1, 40);
    s.put("A1:J1", "사  고  경  위  서", titleLook());
    s.put("A5:J5", "■ 당사 차량", section);
    s.put("A6:B6", "차    종", cap);
    s.put("C6:F6", "", val);
    s.put("G6", "차량번호", cap);
    s.put("H6:J6", "", val);
    s.put("A7:B7", "운 전 자", cap);
    s.put("C7:F7", "", val);
    s.put("G7", "연 락 처", cap);
    s.put("H7:J7", "", val);
    s.put("A8:B8", "사고일시", cap);
    s.put("C8:J8", "", val);
    s.put("A9:B9", "사고장소", cap);
    s.put("C9:J9", "", val);
    s.height(10, 30);
    s.height(11, 30);
    s.put("A10:B11", "사고내용", cap);
    s.put("C10:J11", "", remark);
    s.put("A13:H13", "당사 차량 정비공업사", cap);
    s.put("I13:J13", "", val);

    s.put("A15:J15", "■ 상대 차량", section);
    s.put("A16:B16", "차    종", cap);
    s.put("C16:F16", "", val);
    s.put("G16:H16", "차량번호", cap);
    s.put("I16:J16", "", val);
    s.put("A17:B17", "정비공업사", cap);
    s.put("C17:J17", "", val);
    s.put("A18:B18", "운 전 자", cap);
    s.put("C18:F18", "", val);
    s.put("G18:H18", "연 락 처", cap);
    s.put("I18:J18", "", val);

    s.put("A21:J21", "■ 상대 보험 접수", section);
    s.put("A22:B22", "보 험 사", cap);
    s.put("C22:J22", "", val);
    s.put("A23:B23", "접수번호", cap);
    s.put("C23:J23", "", val);
    s.printArea("A1:J25");
}

} // namespace tpl
