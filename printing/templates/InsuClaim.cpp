// The insurance-replacement claims: the standard layout (Insu3 with the seal, Insu6 without, Insu7
// with the company's name further right and the day tariff line, Insu11 with the discount and
// fault lines), the short layout without bank, contact and company block (Insu1, Insu2), and the
// numbered layout InsuB with the supply value, VAT and the six-digit claim number.
#include "TemplateKit.h"

#include <string>
#include <vector>

namespace tpl {

namespace {

enum class Claim { Insu1, Insu2, Insu3, Insu6, Insu7, Insu11 };

bool isShort(Claim c) { return c == Claim::Insu1 || c == Claim::Insu2; }

// Thirty narrow columns A..AD, so that the claim's cells fall where its map names them.
std::vector<double> claimColumns() { return std::vector<double>(30, 3.1); }

void writeClaim(lxw_workbook* book, Claim kind) {
    Sheet s(book, "Quillon");
    s.widths(claimColumns());
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    // The amount lines take a text that begins with "=" as text.
    const Look line = valueLook("@");
    const Look section = plainLook(11, true);
    const Look small = plainLook(9);
    const Look digit = valueLook("@", 1);

    s.height(1, 36);
    s.put("A1:AD1", kind == Claim::Insu2 ? "대 차 료  청 구 서" : "보 험 대 차  청 구 서", titleLook());
    s.put("V3:Y3", "접수번호", cap);
    s.put("Z3:AD3", "", val);
    s.put("A5:E5", "임 차 인", cap);
    s.put("F5:P5", "", val);
    s.put("Q5:T5", "주민/사업자", cap);
    s.put("U5:AD5", "", val);

    s.put("A7:AD7", "■ 사고 및 청구 내용", section);
    s.put("A8:E8", "피해차종", cap);
    s.put("F8:P8", "", val);
    s.put("Q8:T8", "피해차량번호", cap);
    s.put("U8:AD8", "", val);
    s.put("A9:E9", "정비공업사", cap);
    s.put("F9:P9", "", val);
    s.put("Q9:T9", "과실비율(%)", cap);
    s.put("U9:AD9", "", val);
    s.put("A10:E10", "보험사(담당)", cap);
    s.put("F10:P10", "", val);
    s.put("Q10:T10", "전화/팩스", cap);
    s.put("U10:AD10", "", val);
    if (!isShort(kind)) {
        s.put("A12:G12", "입 금 계 좌", cap);
        s.put("H12:AD12", "", val);
    }
    s.put("A13:E13", "대차차종", cap);
    s.put("F13:P13", "", val);
    s.put("Q13:T13", "차량번호", cap);
    s.put("U13:AD13", "", val);
    s.put("A14:E14", "출고일시", cap);
    s.put("F14:P14", "", val);
    s.put("Q14:T14", "반납일시", cap);
    s.put("U14:AD14", "", val);
    s.put("A15:E15", "대여시간", cap);
    s.put("F15:AD15", "", line);
    s.put("A16:E16", kind == Claim::Insu7 ? "일 요금표" : "대여요금", cap);
    s.put("F16:AD16", "", line);
    s.put("A17:E17", kind == Claim::Insu11 ? "할인 적용" : "시간요금", cap);
    s.put("F17:AD17", "", line);
    s.put("A18:E18", kind == Claim::Insu11 ? "과실 적용" : "청구내역", cap);
    s.put("F18:U18", "", line);
    s.put("V18:Y18", "청구금액", cap);
    Look total = amt;
    total.bold = true;
    s.put("Z18:AD18", "", total);
    if (!isShort(kind))
        s.put("B19:P19", "", plainLook(9));
    s.put("S20:W20", "청 구 일", cap);
    s.put("X20:AD20", "", val);
    s.height(21, 26);
    s.put("A21:AD21", "위와 같이 보험대차 요금을 청구합니다.", plainLook(10, false, 1));

    if (!isShort(kind)) {
        // Tall enough for the 45-point seal that the claim lays on "(인)" at AA22.
        s.height(22, 48);
        // Insu7 names the company further right, under its own caption.
        if (kind == Claim::Insu7) {
            s.put("A22:P22", "청 구 인 (상호)", cap);
            s.put("Q22:V22", "", val);
        } else {
            s.put("A22:M22", "청 구 인 (상호)", cap);
            s.put("N22:V22", "", val);
        }
        s.put("W22:Z22", "", val);
        s.put("AA22:AC22", "(인)", plainLook(9, false, 1));
        s.put("A24:AD24", "■ 공급자", section);
        s.put("A28:C28", "등록번호", cap);
        for (const char* ref : {"D28", "E28", "F28", "H28", "I28", "K28", "L28", "M28", "N28", "O28"})
            s.put(ref, "", digit);
        s.put("G28", "-", plainLook(10, false, 1));
        s.put("J28", "-", plainLook(10, false, 1));
        s.put("A30:C30", "상  호", cap);
        s.put("D30:H30", "", val);
        s.put("I30:J30", "대표", cap);
        s.put("K30:P30", "", val);
        s.put("A32:C32", "주  소", cap);
        s.put("D32:P32", "", val);
        s.put("A34:C34", "업  태", cap);
        s.put("D34:H34", "", val);
        s.put("I34:J34", "종목", cap);
        s.put("K34:P34", "", val);
    }
    s.put("Q32:S32", "임차인주소", cap);
    Look address = val;
    address.wrap = true;
    s.height(32, 30);
    s.put("T32:AD32", "", address);

    s.put("A36:AD36", "", plainLook());
    s.put("A37:F37", "", val);
    s.put("G37:M37", "청구서 발행일", small);
    s.put("A40", "", digit);
    s.put("B40", "", digit);
    s.put("C40:J40", "(월 / 일) 청구분", small);
    s.printArea("A1:AD40");
}

} // namespace

void WriteInsu1(lxw_workbook* book) { writeClaim(book, Claim::Insu1); }
void WriteInsu2(lxw_workbook* book) { writeClaim(book, Claim::Insu2); }
void WriteInsu3(lxw_workbook* book) { writeClaim(book, Claim::Insu3); }
void WriteInsu6(lxw_workbook* book) { writeClaim(book, Claim::Insu6); }
void WriteInsu7(lxw_workbook* book) { writeClaim(book, Claim::Insu7); }
void WriteInsu11(lxw_workbook* book) { writeClaim(book, Claim::Insu11); }

// The numbered claim: columns A..AD; the claim number's six digits in W31 to AC31 around the
// separator in Y31.
void WriteInsuB(lxw_workbook* book) {
    Sheet s(book, "Quillon");
    s.widths(claimColumns());
    const Look cap = captionLook();
    const Look val = valueLook();
    const Look amt = valueLook("#,##0", 2);
    const Look digit = valueLook("@", 1);
    const Look section = plainLook(11, true);

    s.height(1, 36);
    s.put("A1:AD1", "대 차 료  청 구 서", titleLook());
    s.put("A5:AD5", "■ 청구 내용", section);
    s.put("A7:C7", "정비공장", cap);
    s.put("D7:M7", "", val);
    s.put("N7:P7", "보험사", cap);
    s.put("Q7:AD7", "", val);
    s.put("A9:C9", "피해차량", cap);
    s.put("D9:M9", "", val);
    s.put("N9:P9", "접수번호", cap);
    s.put("Q9:AD9", "", val);
    s.put("A11:C11", "피해차종", cap);
    s.put("D11:M11", "", val);
    s.put("N11:P11", "담 당 자", cap);
    s.put("Q11:AD11", "", val);
    s.put("A13:C13", "대여기간", cap);
    s.put("D13:G13", "", val);
    s.put("H13", "~", plainLook(10, false, 1));
    s.put("I13:L13", "", val);
    s.put("M13:R13", "청 구 금 액", cap);
    Look total = amt;
    total.bold = true;
    s.put("S13:AD13", "", total);

    s.height(17, 30);
    s.put("A17:AD17", "위 차량의 대차 요금을 위와 같이 청구하오니 아래 계좌로 입금하여 주시기 바랍니다.",
          plainLook(10, false, 1));
    s.put("A22:AD22", "", plainLook(11, false, 1));
    s.put("A25:AD25", "", plainLook(10));
    s.put("A27:M27", "", plainLook(10));
    s.put("N27:AD27", "", plainLook(10));

    s.put("A30:N30", "공  급  자", cap);
    s.put("O30:AD30", "공급받는자 (임차인)", cap);
    s.put("Q31:V31", "청구번호", cap);
    for (const char* ref : {"W31", "X31", "Z31", "AA31", "AB31", "AC31"})
        s.put(ref, "", digit);
    s.put("Y31", "-", plainLook(10, false, 1));
    s.put("A32:C32", "등록번호", cap);
    s.put("D32:N32", "", val);
    s.put("O32:Q32", "주민/사업", cap);
    s.put("R32:AD32", "", val);
    s.put("A33:C33", "상  호", cap);
    s.put("D33:H33", "", val);
    s.put("I33", "대표", cap);
    s.put("J33:N33", "", val);
    s.put("O33:Q33", "상  호", cap);
    s.put("R33:V33", "", val);
    s.put("W33", "성명", cap);
    s.put("X33:AD33", "", val);
    Look address = val;
    address.wrap = true;
    s.height(35, 30);
    s.put("A35:C35", "주  소", cap);
    s.put("D35:N35", "", address);
    s.put("O35:Q35", "주  소", cap);
    s.put("R35:AD35", "", address);
    s.put("A37:C37", "업  태", cap);
    s.put("D37:G37", "", val);
    s.put("H37", "종목", cap);
    s.put("I37:N37", "", val);
    s.put("O37:Q37", "업  태", cap);
    s.put("R37:V37", "", val);
    s.put("W37", "종목", cap);
    s.put("X37:AD37", "", val);

    s.put("A41:H41", "", val);
    s.put("I41:N41", "작성일", plainLook(9));
    s.put("A42:P43", "공급가액 및 세액", cap);
    s.put("Q42:V42", "공급가액", cap);
    s.put("W42:AD42", "세  액", cap);
    s.put("Q43:V43", "", amt);
    s.put("W43:AD43", "", amt);
    s.printArea("A1:AD44");
}

} // namespace tpl
