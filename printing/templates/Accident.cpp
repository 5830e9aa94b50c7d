// The accident reports: the standard report (Acc) with both parties, their damages, the fault
// ratios and the insurers' staff, and the second layout (AccB) with the garage of each car and the
// other car's insurer.
#include "TemplateKit.h"

#include <string>

namespace tpl {

// Columns A..W: captions B..E and M..O, our side's values F..L, the other side's P..W.
void WriteAcc(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    std::vector<double> w(23, 4.2);
    w[0] = 3;
    w[12] = 7.5; // M: the other insurer's captions stand alone in it
    w[17] = 6.5; // R
    s.widths(w);
    const auto [cap, val, amt] = FormLooks{};
    Look remark = val;
    remark.wrap = true;
    Look side = captionLook();
    side.size = 11;
    Look vertical = captionLook();
    vertical.vertical = true;

    s.title("A1:W1", "사  고  보  고  서", 40);
    rows(s, {"B:E", "F:L", "M:Q", "R:W"}, {{5, {"영 업 소", "작 성 자"}}, {6, {"사고일시", "작성일자"}}}, val);
    rows(s, {"B:E", "F:W"}, {{7, {"사고장소"}}}, val);

    s.put("B9:E9", "구    분", cap);
    s.put("F9:L9", "당    사", side);
    s.put("M9:O9", "구    분", cap);
    s.put("P9:W9", "상    대", side);
    const char* items[] = {"차량번호", "차    종", "운 전 자", "연 락 처", "피해내용 1", "피해내용 2"};
    for (int i = 0; i < 6; ++i) {
        const int r = 10 + i;
        s.put(span("B", "E", r).c_str(), items[i], cap);
        s.put(span("F", "L", r).c_str(), "", val);
        s.put(span("M", "O", r).c_str(), items[i], cap);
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
    // Each side's insurer, its staff, the claim's number and the staff's telephone.
    for (const std::vector<const char*>& columns :
         {std::vector<const char*>{"B:C", "D:F", "G:H", "I:L"}, std::vector<const char*>{"M", "N:Q", "R", "S:W"}})
        rows(s, columns, {{35, {"보험사", "담당자"}}, {36, {"접수번호", "연락처"}}}, val);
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

    s.title("A1:J1", "사  고  경  위  서", 40);
    s.put("A5:J5", "■ 당사 차량", section);
    rows(s, {"A:B", "C:F", "G", "H:J"}, {{6, {"차    종", "차량번호"}}, {7, {"운 전 자", "연 락 처"}}}, val);
    rows(s, {"A:B", "C:J"}, {{8, {"사고일시"}}, {9, {"사고장소"}}}, val);
    s.height(10, 30);
    s.height(11, 30);
    s.put("A10:B11", "사고내용", cap);
    s.put("C10:J11", "", remark);
    s.put("A13:H13", "당사 차량 정비공업사", cap);
    s.put("I13:J13", "", val);

    s.put("A15:J15", "■ 상대 차량", section);
    const std::vector<const char*> pair = {"A:B", "C:F", "G:H", "I:J"}, whole = {"A:B", "C:J"};
    rows(s, pair, {{16, {"차    종", "차량번호"}}}, val);
    rows(s, whole, {{17, {"정비공업사"}}}, val);
    rows(s, pair, {{18, {"운 전 자", "연 락 처"}}}, val);

    s.put("A21:J21", "■ 상대 보험 접수", section);
    rows(s, whole, {{22, {"보 험 사"}}, {23, {"접수번호"}}}, val);
    s.printArea("A1:J25");
}

} // namespace tpl
