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
    const auto [cap, val, amt] = FormLooks{};
    const Look section = plainLook(10, true);

    s.put("A1:CN2", "자 동 차 대 여 계 약 서", titleLook());
    rows(s, {"A:L", "M:AD"}, {{3, {"계약번호"}}}, val, 2);
    rows(s, {"BO:BX", "BY:CN"}, {{5, {"계약번호"}}}, val, 2);
    rows(s, {"A:L", "M:AD"}, {{6, {"전화번호"}}}, val, 2);

    // The heading block: the shop's particulars, which the print fills, or the firm's own heading
    // on its paper.
    const bool firmPaper = kind == Kind::Plain || kind == Kind::Payments;
    const struct {
        const char* ref;
        const char* firmText;
        double size;
    } heading[] = {{"A9:Z11", "대여회사 보관용", 14},
                   {"A13:Z13", "본 계약서는 대여회사와 임차인이 각 1부씩 보관합니다.", 8},
                   {"A15:Z15", "자동차대여약관에 따라 아래와 같이 계약합니다.", 8},
                   {"AA9:AT11", "고객센터 문의", 9},
                   {"AA13:AT13", "Fax.", 8},
                   {"AA15:AT15", "", 8}};
    for (const auto& h : heading)
        s.put(h.ref, firmPaper ? h.firmText : "", plainLook(h.size, h.size == 14));
    // The boxes are three rows high from here on.
    const std::vector<const char*> right = {"BQ:CB", "CC:CN"};
    rows(s, right, {{9, {"배차담당"}}, {13, {"회차담당"}}}, val, 3);

    rows(s, {"A:H", "I:AF", "AG:AP", "AQ:AW"}, {{17, {"차 종", "차량번호"}}}, val, 3);
    s.put("AX17:BP19", "", val);
    rows(s, right, {{17, {"인도장소"}}}, val, 3);

    rows(s, {"A:R", "S:AN", "AO:AW", "AX:BP", "BQ:CB", "CC:CN"}, {{21, {"임 차 인", "주민번호", "휴 대 폰"}}}, val, 3);
    rows(s, {"A:R", "S:AN", "AO:AW", "AX:BE"}, {{25, {"면허번호", "면허종류"}}}, val, 3);
    s.put("BF25:BP27", "", valueLook("", 1));
    s.put("BQ25:CN27", "← 면허 만료일", plainLook(8));
    rows(s, {"A:R", "S:CN"}, {{29, {"주 소"}}}, val, 3);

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
    const Look total = bolder(amt);
    s.put("CB49:CN51", "", total);
    if (kind == Kind::Payments) {
        rows(s, {"BQ:CA", "CB:CN"}, {{53, {"미 수 금"}}, {57, {"입 금 액"}}}, amt, 3);
    }

    rows(s, {"A:H", "I:R"}, {{57, {"반납장소"}}}, val, 3);
    s.put("S57:AA59", "", val);
    Look remark = val;
    remark.wrap = true;
    remark.size = 8;
    s.put("AB57:BP59", "", remark);

    rows(s, {"A:L", "M:AK", "AL:AU", "AV:BP", "BQ:CA", "CB:CN"},
         {{61, {"보 험 사", "접수번호", "담 당 자"}},
          {65, {"사고차종", "사고차번호", "담당 전화"}},
          {69, {"대여기간", "정비공장", "담당 팩스"}}},
         val, 3);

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
