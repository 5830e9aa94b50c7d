// The rental contract in its standard layout, on a fine grid of narrow columns so that every box
// starts at the cell its value is written to. Four templates share it: Contract05 (the shop's
// particulars at the top), Contract08 (the same with a signature line and a privacy note),
// Contract01 and Contract02 (firms whose paper carries its own heading; 02 adds the payment box).
#include "TemplateKit.h"

#include <string>

namespace tpl {

namespace {

enum class Kind { Standard, Privacy, Plain, Payments };

constexpr int kColumns = 92; // A to CN
constexpr int kRows = 120;
constexpr int kFirstChargeRow = 41; // the charge lines fill rows 41 to 48, the total is at row 49
constexpr int kTotalRow = 49;

void terms(Sheet& s, int row, const char* lastCol, const std::vector<std::string>& lines) {
    const Look small = plainLook(8);
    for (const std::string& l : lines) {
        const std::string ref = "A" + std::to_string(row) + ":" + lastCol + std::to_string(row);
        s.put(ref.c_str(), l, small);
        ++row;
    }
}

void writeContract(lxw_workbook* book, Kind kind) {
    Sheet s(book, "Quillon");
    s.widths(std::vector<double>(kColumns, 0.85));
    for (int r = 1; r <= kRows; ++r)
        s.height(r, 9);
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    const Look section = plainLook(10, true);

    s.put("A1:CN2", "자 동 차 대 여 계 약 서", titleLook());
    s.put("A3:L4", "계약번호", cap);
    s.put("M3:AD4", "", val);
    s.put("BO5:BX6", "계약번호", cap);
    s.put("BY5:CN6", "", val);
    s.put("A6:L7", "전화번호", cap);
    s.put("M6:AD7", "", val);

    // The heading block: the shop's particulars, or the firm's own heading on its paper.
    if (kind == Kind::Standard || kind == Kind::Privacy) {
        s.put("A9:Z11", "", plainLook(14, true));
        s.put("A13:Z13", "", plainLook(8));
        s.put("A15:Z15", "", plainLook(8));
        s.put("AA9:AT11", "", plainLook(9));
        s.put("AA13:AT13", "", plainLook(8));
        s.put("AA15:AT15", "", plainLook(8));
    } else {
        s.put("A9:Z11", "대여회사 보관용", plainLook(14, true));
        s.put("A13:Z13", "본 계약서는 대여회사와 임차인이 각 1부씩 보관합니다.", plainLook(8));
        s.put("A15:Z15", "자동차대여약관에 따라 아래와 같이 계약합니다.", plainLook(8));
        s.put("AA9:AT11", "고객센터 문의", plainLook(9));
        s.put("AA13:AT13", "Fax.", plainLook(8));
        s.put("AA15:AT15", "", plainLook(8));
    }
    s.put("BQ9:CB11", "배차담당", cap);
    s.put("CC9:CN11", "", val);
    s.put("BQ13:CB15", "회차담당", cap);
    s.put("CC13:CN15", "", val);

    s.put("A17:H19", "차 종", cap);
    s.put("I17:AF19", "", val);
    s.put("AG17:AP19", "차량번호", cap);
    s.put("AQ17:AW19", "", val);
    s.put("AX17:BP19", "", val);
    s.put("BQ17:CB19", "인도장소", cap);
    s.put("CC17:CN19", "", val);

    s.put("A21:R23", "임 차 인", cap);
    s.put("S21:AN23", "", val);
    s.put("AO21:AW23", "주민번호", cap);
    s.put("AX21:BP23", "", val);
    s.put("BQ21:CB23", "휴 대 폰", cap);
    s.put("CC21:CN23", "", val);
    s.put("A25:R27", "면허번호", cap);
    s.put("S25:AN27", "", val);
    s.put("AO25:AW27", "면허종류", cap);
    s.put("AX25:BE27", "", val);
    s.put("BF25:BP27", "", valueLook("", 1));
    s.put("BQ25:CN27", "← 면허 만료일", plainLook(8));
    s.put("A29:R31", "주 소", cap);
    s.put("S29:CN31", "", val);

    s.put("A33:CN33", "■ 대여 및 반납", section);
    const struct {
        int row;
        const char* caption;
    } times[] = {{45, "대여일시"}, {49, "반납예정"}, {53, "실제반납"}};
    terms(s, 35, "CN",
          {"1. 임차인은 대여기간 중 차량을 선량한 관리자의 주의로 사용하며, 제3자에게 전대할 수 없습니다.",
           "2. 반납이 늦어질 때에는 미리 연락하여야 하며, 연장된 시간에 대하여 추가요금을 지불합니다.",
           "3. 대여기간 중 발생한 교통법규 위반 과태료와 통행료는 임차인이 부담합니다.",
           "4. 사고가 나면 즉시 회사에 알리고, 보험처리 범위를 넘는 손해는 임차인이 부담합니다.",
           "5. 차량은 출고 당시의 연료량으로 반납하며, 부족한 연료는 정산합니다.",
           "6. 차량 내 흡연과 애완동물 동승은 금지되며, 위반 시 실내 세차비를 청구합니다."});
    for (const auto& t : times) {
        const std::string r1 = std::to_string(t.row), r2 = std::to_string(t.row + 2);
        s.put(("A" + r1 + ":V" + r2).c_str(), t.caption, cap);
        // Each part with its unit beside it: the parts go in as text ("05"), so no format adds one.
        const char* parts[5][3] = {{"W", "AA", "AB"}, {"AD", "AF", "AG"}, {"AI", "AK", "AL"},
                                   {"AN", "AP", "AQ"}, {"AS", "AU", "AV"}};
        const char* lastCol[5] = {"AC", "AH", "AM", "AR", "AW"};
        const char* units[5] = {"년", "월", "일", "시", "분"};
        for (int i = 0; i < 5; ++i) {
            s.put((std::string(parts[i][0]) + r1 + ":" + parts[i][1] + r2).c_str(), "", valueLook("", 1));
            s.put((std::string(parts[i][2]) + r1 + ":" + lastCol[i] + r2).c_str(), units[i], plainLook(9, false, 1));
        }
    }
    // What the total holds, one line each above it (the print writes the captions, the last line
    // right above the total); taller rows so that the lines read at the size of the boxes.
    Look lineAmount = plainLook(9, false, 2);
    lineAmount.numFormat = "#,##0";
    for (int r = kFirstChargeRow; r < kTotalRow; ++r) {
        s.height(r, 12);
        const std::string n = std::to_string(r);
        s.put(("BQ" + n + ":CA" + n).c_str(), "", plainLook(9));
        s.put(("CB" + n + ":CN" + n).c_str(), "", lineAmount);
    }
    s.put("BQ49:CA51", "합계금액", cap);
    Look total = amt;
    total.bold = true;
    s.put("CB49:CN51", "", total);
    if (kind == Kind::Payments) {
        s.put("BQ53:CA55", "미 수 금", cap);
        s.put("CB53:CN55", "", amt);
        s.put("BQ57:CA59", "입 금 액", cap);
        s.put("CB57:CN59", "", amt);
    }

    s.put("A57:H59", "반납장소", cap);
    s.put("I57:R59", "", val);
    s.put("S57:AA59", "", val);
    Look remark = val;
    remark.wrap = true;
    remark.size = 8;
    s.put("AB57:BP59", "", remark);

    s.put("A61:L63", "보 험 사", cap);
    s.put("M61:AK63", "", val);
    s.put("AL61:AU63", "접수번호", cap);
    s.put("AV61:BP63", "", val);
    s.put("BQ61:CA63", "담 당 자", cap);
    s.put("CB61:CN63", "", val);
    s.put("A65:L67", "사고차종", cap);
    s.put("M65:AK67", "", val);
    s.put("AL65:AU67", "사고차번호", cap);
    s.put("AV65:BP67", "", val);
    s.put("BQ65:CA67", "담당 전화", cap);
    s.put("CB65:CN67", "", val);
    s.put("A69:L71", "대여기간", cap);
    s.put("M69:AK71", "", val);
    s.put("AL69:AU71", "정비공장", cap);
    s.put("AV69:BP71", "", val);
    s.put("BQ69:CA71", "담당 팩스", cap);
    s.put("CB69:CN71", "", val);

    s.put("A73:CN73", "■ 특약사항", section);
    terms(s, 75, "CN",
          {"· 자차보험 미가입 시 차량 손해는 임차인이 전액 부담합니다.",
           "· 면허 취득 1년 미만 또는 만 21세 미만은 운전할 수 없습니다.",
           "· 계약서에 기재되지 않은 운전자가 운전하다 난 사고는 보험 처리가 되지 않습니다."});
    // The car-condition picture goes at B83 (240 x 220 points); the checks sit to its right.
    s.put("A81:AZ81", "■ 출고시 차량상태", section);
    s.put("BC81:CN81", "■ 인수 확인", section);
    const Look small = plainLook(8);
    const char* checks[] = {"□ 외관 상태를 함께 확인하였습니다.", "□ 실내 청결 상태를 확인하였습니다.",
                            "□ 스페어타이어와 공구를 확인하였습니다.", "□ 연료량과 계기를 확인하였습니다.",
                            "□ 차량 등록증 사본을 받았습니다."};
    int row = 84;
    for (const char* c : checks) {
        s.put(("BC" + std::to_string(row) + ":CN" + std::to_string(row + 1)).c_str(), c, small);
        row += 3;
    }

    s.put("A112:AZ113", "       년       월       일", plainLook(10, false, 1));
    s.put("BG112:CN113", kind == Kind::Privacy ? "" : "임   차   인                              (인)",
          plainLook(10, true));
    if (kind == Kind::Privacy)
        terms(s, 115, "CN", {"※ 개인정보는 계약 이행 목적으로만 사용하며, 보관기간이 지나면 파기합니다."});
    s.put("A118:CN118", "", plainLook(9, true));
    s.printArea("A1:CN119");
}

} // namespace

void WriteContract05(lxw_workbook* book) { writeContract(book, Kind::Standard); }
void WriteContract08(lxw_workbook* book) { writeContract(book, Kind::Privacy); }
void WriteContract01(lxw_workbook* book) { writeContract(book, Kind::Plain); }
void WriteContract02(lxw_workbook* book) { writeContract(book, Kind::Payments); }

} // namespace tpl
