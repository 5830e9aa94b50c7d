// The letters to the authorities on traffic fines: the standard letter (Fine01, Fine02, Fine03 and
// Fine05 share it; the seal of Fine02 and Fine03 goes over "(인)" at M38) and the layouts Fine04,
// Fine06, Fine07 and Fine08 of single installations. Every letter ends with the shop as its sender,
// signed by the representative; where that line has "(인)" the print sets the seal on it.
#include "TemplateKit.h"

#include <string>

namespace tpl {

namespace {

Look wrapped(Look l) {
    l.wrap = true;
    return l;
}

const char* kAttachment = "※ 첨    부 : 자동차 임대차 계약서 사본 1부.  끝.";

// Rows 1 to 16 of the letters on columns A..P: the title, the shop's line (A3), the number (A5),
// the addressee (A6), the subject, the greeting, the violation sentence (A13) and "다음".
void letterHead(Sheet& s, const char* title) {
    const Look line = plainLook(10.5);
    s.title("A1:P1", title, 40);
    s.put("A3:P3", "", plainLook(9, false, 1));
    s.put("A5:P5", "", line);
    s.put("A6:P6", "", line);
    s.put("A7:P7", "참    조 : 과태료 담당자", line);
    s.put("A8:P8", "제    목 : 법규위반 차량의 임차인 통보 (업무협조)", plainLook(10.5, true));
    s.put("A10:P10", "              1. 귀 기관의 무궁한 발전을 기원합니다.", line);
    s.put("A13:P13", "", line);
    s.put("A14:P14", "                 임차인을 통보하오니 과태료 부과 업무에 참고하여 주시기 바랍니다.", line);
    s.put("A16:P16", "- 다      음 -", plainLook(10.5, true, 1));
}

// The sender under the letters on columns A..P: the shop on `row`, its representative under it,
// the seal over "(인)" in column M.
void sealedSender(Sheet& s, int row) {
    s.height(row, 28);
    s.height(row + 1, 26);
    s.put(span("A", "L", row).c_str(), "", plainLook(16, true, 2));
    s.put(cell("M", row).c_str(), "(인)", plainLook(9, false, 1));
    s.put(span("A", "L", row + 1).c_str(), "", plainLook(12, false, 2));
}

} // namespace

// Columns A..P. The notice's row 19 takes car, renter, the moment and place (two lines) and kind.
void WriteFineStandard(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths(std::vector<double>(16, 5.6));
    const Look cap = captionLook();
    const Look val = valueLook("", 1);
    const Look line = plainLook(10.5);

    letterHead(s, "");
    s.put("A18:B18", "번호", cap);
    s.put("C18:E18", "차량번호", cap);
    s.put("F18:H18", "임 차 인", cap);
    s.put("I18:M18", "위반일시 및 장소", cap);
    s.put("N18:P18", "위반내용", cap);
    s.height(19, 42);
    s.put("A19:B19", "1", val);
    s.put("C19:E19", "", val);
    s.put("F19:H19", "", val);
    s.put("I19:M19", "", wrapped(val));
    s.put("N19:P19", "", wrapped(val));
    s.put("A21:P21", kAttachment, line);
    s.put("A35:P35", "", plainLook(11, false, 1));
    sealedSender(s, 38);
    s.printArea("A1:P41");
}

// Columns A..J: the firm's letterhead, the document number behind the firm's prefix, and the
// representative under the body; no renter block (the contract's copy goes with it).
void WriteFine04(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({10, 12, 9, 9, 9, 9, 9, 9, 10, 10});
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look line = plainLook(10.5);

    s.title("A2:J2", "", 36);
    s.put("A5:G5", "", plainLook(9));
    s.put("H5:J5", "", plainLook(9));
    s.put("H6:J6", "", plainLook(9));
    s.put("A9", "문서번호", cap);
    s.put("B9", "", valueLook("", 2));
    s.put("C9:G9", "", val);
    s.put("H9", "시행일자", cap);
    s.put("I9:J9", "", val);
    s.put("A10", "수    신", cap);
    s.put("B10:J10", "", val);
    s.put("A11", "참    조", cap);
    s.put("B11:J11", "과태료 담당자", val);
    s.put("A12", "제    목", cap);
    s.put("B12:J12", "과태료 부과 대상자(임차인) 변경 요청", val);
    s.put("A15:J15", "1. 귀 기관의 무궁한 발전을 기원합니다.", line);
    s.put("A17:J17", "2. 위 문서번호로 통지하신 과태료 부과 건의 차량은 당사의 대여차량으로, 위반 당시", line);
    s.put("A18:J18", "    임차인이 운행하던 중 발생한 것입니다.", line);
    s.put("A20:J20", "3. 관계법령에 따라 과태료를 임차인에게 부과하여 주시기 바라며, 임차인의 인적사항은", line);
    s.put("A21:J21", "    첨부한 자동차 임대차 계약서 사본과 같습니다.", line);
    s.put("A24:J24", kAttachment, line);
    s.height(44, 28);
    s.put("A44:J44", "", plainLook(14, true, 1));
    s.printArea("A1:J46");
}

// Columns A..F: the violation, the request and the renter as a numbered list, the day and the
// sender; the addressee last.
void WriteFine06(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({2, 14, 22, 12, 16, 16});
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look line = plainLook(10.5);

    s.title("A1:F1", "임 차 인  통 보 서", 40);
    s.put("B3:F3", "■ 위반 내용", plainLook(11, true));
    rows(s, {"B", "C", "D", "E:F"}, {{5, {"차량번호", "차    종"}}}, val);
    rows(s, {"B", "C:F"}, {{6, {"임 차 인"}}, {7, {"위반일시"}}, {8, {"위반장소"}}, {9, {"위반내용"}}}, val);
    s.height(10, 24);
    s.put("B10:F10", "", line);
    s.put("B11:F11", "      임차인에게 부과하여 주시기 바라며, 임차인의 인적사항은 다음과 같습니다.", line);
    s.put("B13:F13", "- 다      음 -", plainLook(10.5, true, 1));
    for (const char* ref : {"B14:F14", "B15:F15", "B16:F16", "B17:F17", "B18:F18"})
        s.put(ref, "", line);
    s.put("B19:F19", kAttachment, line);
    s.height(21, 24);
    s.put("A21:F21", "위와 같이 통보합니다.", plainLook(11, false, 1));
    s.put("A22:F22", "", plainLook(11, false, 1));
    // The sender: the shop, its address and telephone, its representative over the seal at F25.
    s.height(23, 20);
    s.height(24, 20);
    s.height(25, 48); // the seal's height
    const Look label = plainLook(10.5, true);
    s.put("B23", "상    호 :", label);
    s.put("C23:E23", "", plainLook(11, true));
    s.put("B24", "주    소 :", label);
    s.put("C24:F24", "", plainLook(9.5));
    s.put("B25", "대 표 자 :", label);
    s.put("C25:E25", "", plainLook(11, true));
    // At the cell's left, where the seal's corner is set.
    s.put("F25", "(인)", plainLook(9));
    s.height(26, 28);
    s.put("A26:F26", "", plainLook(14, true));
    s.printArea("A1:F28");
}

// Columns A..D: the form of the installation that answers with a renter confirmation, signed by
// the shop below it.
void WriteFine07(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths({16, 30, 16, 24});
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look section = plainLook(11, true);

    s.title("A1:D1", "임 차 인  확 인 서", 40);
    const std::vector<const char*> line = {"A", "B:D"};
    rows(s, line, {{3, {"발송일자"}}, {4, {"수    신"}}}, val);
    s.put("A7:D7", "아래 위반사항의 차량은 당사의 대여차량으로, 위반 당시의 임차인(운전자)을 확인하여 드립니다.",
          plainLook(10.5));
    s.put("A11:D11", "■ 위반사항", section);
    rows(s, line, {{12, {"고지서번호"}}, {13, {"위반일시"}}, {14, {"차량번호"}}, {15, {"위반장소"}}, {16, {"위반내용"}}},
         val);
    s.put("A18:D18", "■ 임차인(운전자)", section);
    rows(s, line, {{19, {"성    명"}}, {20, {"주민등록번호"}}, {21, {"연 락 처"}}, {22, {"주    소"}}}, val);
    s.put("A25:D25", kAttachment, plainLook(10.5));
    s.put("A27:D27", "위와 같이 위반 당시의 임차인(운전자)을 확인합니다.", plainLook(11, false, 1));
    // The confirming shop, signed by its representative over the seal at D33.
    s.put("A29:D29", "■ 확인인(대여사업자)", section);
    rows(s, line, {{30, {"상    호"}}}, val);
    rows(s, {"A", "B", "C", "D"}, {{31, {"사업자등록번호", "전화번호"}}}, val);
    rows(s, line, {{32, {"주    소"}}}, val);
    s.height(33, 48); // the seal's height
    rows(s, {"A", "B:C"}, {{33, {"대 표 자"}}}, val);
    s.put("D33", "(인)", valueLook()); // at the left, under the seal's corner
    s.printArea("A1:D35");
}

// Columns A..P like the standard letter, the renter's particulars in a two-column block.
void WriteFine08(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths(std::vector<double>(16, 5.6));
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look line = plainLook(10.5);

    letterHead(s, "업  무  협  조  전");
    const struct {
        int row;
        const char* left;
        const char* right;
        double height;
    } rows[] = {{19, "차량번호", "임 차 인", 20}, {21, "위반내용", "주민번호", 20},
                {23, "위반일시/장소", "연 락 처", 40}, {25, "대여기간", "주    소", 34}};
    for (const auto& r : rows) {
        const std::string n = std::to_string(r.row);
        s.height(r.row, r.height);
        s.put(("A" + n + ":C" + n).c_str(), r.left, cap);
        s.put(("D" + n + ":I" + n).c_str(), "", wrapped(val));
        s.put(("J" + n + ":K" + n).c_str(), r.right, cap);
        s.put(("L" + n + ":P" + n).c_str(), "", wrapped(val));
    }
    // The rows between the pairs keep them apart as thin gaps.
    for (const int gap : {20, 22, 24})
        s.height(gap, 5);
    s.put("A28:P28", kAttachment, line);
    s.put("A33:P33", "", plainLook(11, false, 1));
    // The sender as the standard letter signs: the shop and its representative, the seal at M35.
    sealedSender(s, 35);
    s.printArea("A1:P38");
}

} // namespace tpl
