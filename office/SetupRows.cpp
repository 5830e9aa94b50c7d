// The rows of each settings page, top to bottom.
#include "office/SetupPages.h"

#include <QHash>

namespace {

// A table row as it stands in the source: bare pointers to string literals. The inner
// initializer_list only refers to its items and does not own them, so a Row is good for the length
// of the rows() call and must not be kept; rows() makes the lasting copy.
struct Row {
    const char* label;
    std::initializer_list<const char*> items;
};

// Turns the literal tables into QString rows in the same order. Captions and items are decoded as
// UTF-8, so the source has to stay in that encoding for the Korean text to come out right.
std::vector<SetupRow> rows(std::initializer_list<Row> list) {
    std::vector<SetupRow> out;
    for (const Row& r : list) {
        SetupRow row{QString::fromUtf8(r.label), {}};
        for (const char* item : r.items)
            row.items << QString::fromUtf8(item);
        out.push_back(row);
    }
    return out;
}

// Builds the rows of all ten pages under their keys. The keys are compared with letter case, and
// inserting a key a second time would replace the rows of the first.
QHash<QString, std::vector<SetupRow>> makeRows() {
    QHash<QString, std::vector<SetupRow>> pages;
    // The txtUpdate numbers run on from page to page: 0 to 14 here, 15 to 20 under ACCOUNT and 22
    // to 25 under FtpServer. A number must therefore not be given out again on another page.
    pages.insert(QStringLiteral("COMPANY"),
                 rows({{"사업자번호", {"txtUpdate_0", "note:(세금계산서 발행시 사용되는 정보)"}},
                       {"상 호 명", {"txtUpdate_1"}},
                       {"대표자명", {"txtUpdate_2"}},
                       {"법인번호", {"txtUpdate_3"}},
                       {"주민등록번호", {"txtUpdate_4"}},
                       {"우편번호", {"txtUpdate_5", "BtnSerchJuSo"}},
                       {"주    소", {"txtUpdate_6"}},
                       {"상세주소", {"txtUpdate_7"}},
                       {"업    태", {"txtUpdate_8"}},
                       {"종    목", {"txtUpdate_9"}},
                       {"대표번호", {"txtUpdate_10"}},
                       {"팩스번호", {"txtUpdate_11"}},
                       {"홈페이지", {"txtUpdate_12"}},
                       {"기타사항", {"txtUpdate_13"}},
                       {"이용포인트", {"txtUpdate_14", "note:(대여 1회 이용시 포인트 증가액)"}}}));
    // The number in a CbRentType name is not its position: the first row holds 0 and 14, the third
    // holds 6. Rows can be moved without renaming the controls. The last row has no caption, so
    // its four small captions and boxes start at the left edge.
    pages.insert(QStringLiteral("SETUP"),
                 rows({{"초기메인화면 설정", {"CbRentType_0", "CbRentType_14"}},
                       {"일반렌트 요금제", {"CbRentType_1"}},
                       {"보험대차 요금제", {"CbRentType_6"}},
                       {"운전자/ 예약자구분", {"CbRentType_2"}},
                       {"주민번호/전화번호 필수", {"CbRentType_3", "CbRentType_4"}},
                       {"대여일시 날짜 형식", {"CbRentType_5"}},
                       {"처음 대여시 고객구분", {"CbRentType_7", "CbRentType_10"}},
                       {"몇회이상 이용시 고객구분", {"CbRentType_11", "CbRentType_12"}},
                       {"대여시 보험연령 제한", {"CbRentType_8"}},
                       {"면허번호/유효기간 필수", {"CbRentType_9"}},
                       {"계약번호 자동부여", {"ChkAutoOrderNo", "CbRentType_13"}},
                       {"중.장기요금 계산방식", {"CbRentType_15"}},
                       {"", {"line"}},
                       {"",
                        {"label:편도요금", "txtUpdateRentAmt_3", "label:배차요금", "txtUpdateRentAmt_0",
                         "label:회차", "txtUpdateRentAmt_1", "label:배회차", "txtUpdateRentAmt_2"}}}));
    pages.insert(QStringLiteral("CCUSTOMER"),
                 rows({{"", {"note:※ 해당 코드 검색시 바로 검색을 지원 합니다."}},
                       {"보 험 사   ->", {"CbBasicCd_0"}},
                       {"정 비 사   ->", {"CbBasicCd_1"}},
                       {"조 력 자   ->", {"CbBasicCd_2"}},
                       {"사용자정의1   ->", {"Text1_0"}},
                       {"사용자정의2   ->", {"Text1_1"}}}));
    std::vector<SetupRow> etc;
    // Captions count from 1 and control names from 0: i = 0 gives row "1" with txtUpdateEtcTitle_0
    // and txtUpdateEtcAmt_0, i = 10 gives row "11" with the names ending in _10.
    for (int i = 0; i < 11; ++i) {
        etc.push_back(
            {QString::number(i + 1),
             {QStringLiteral("txtUpdateEtcTitle_%1").arg(i), QStringLiteral("txtUpdateEtcAmt_%1").arg(i)}});
    }
    // The notes go below the eleven rows. The loop keeps the vector returned by rows() alive until
    // it ends, so r stays valid throughout.
    for (const SetupRow& r : rows({{"", {"note:※ 항목명, 금액을 빈칸의 순서대로 입력하여 주십시오.!"}},
                                   {"", {"note:※ 정확한 집계를 위해서 순서변경을 자제하여 주십시오.!"}}}))
        etc.push_back(r);
    pages.insert(QStringLiteral("ETCAMT"), etc);
    pages.insert(QStringLiteral("INSUAMT"),
                 rows({{"", {"note:※ 보험사별 보험(사고)대차 요금을 설정하실 수가 있습니다."}},
                       {"", {"note:-> 메인화면 [입금 및 미수] - [보험대차] 메뉴에서 설정"}},
                       {"", {"note:-> 청구일시별,보험사별 입금 및 미수 파악가능"}},
                       {"", {"CommandButtonX1"}}}));
    // Both accounts use the same three captions; only the box numbers tell them apart, 15 to 17
    // above the separator and 18 to 20 below it.
    pages.insert(QStringLiteral("ACCOUNT"),
                 rows({{"", {"note:※ 인쇄물 출력시 표기되는 입금계좌를 입력하여 주십시오.!"}},
                       {"", {"note:※ 입금계좌는 현재 최대 2계좌까지 지원합니다."}},
                       {"입금은행", {"txtUpdate_15"}},
                       {"예금주명", {"txtUpdate_16"}},
                       {"계좌번호", {"txtUpdate_17"}},
                       {"", {"line"}},
                       {"입금은행", {"txtUpdate_18"}},
                       {"예금주명", {"txtUpdate_19"}},
                       {"계좌번호", {"txtUpdate_20"}}}));
    pages.insert(QStringLiteral("REPORTIMG"),
                 rows({{"출력파일", {"txtReportFilePath", "BtnReportsrh"}},
                       {"", {"note:※ 출력파일 : 사용업체 사용자 정의 파일 설정"}},
                       {"", {"line"}},
                       {"도장이미지", {"PicRptimg", "BtnReport_0", "BtnReport_1"}},
                       {"", {"note:이미지 사이즈는 가로 픽셀 60, 세로 픽셀 60  (60 * 60)"}},
                       {"", {"note:지정된 경로에 이미지파일이 있어야 합니다."}},
                       {"", {"note:※ 이미지 파일 경로는 설치경로\\Reports\\Sign.jpg로 파일이 "}},
                       {"", {"note:저장되며 파일 부재시 출력되지 않습니다."}}}));
    // This key is in mixed case, unlike the others, and has to be asked for exactly so. The
    // LblTitle captions are control names and not texts to show.
    pages.insert(QStringLiteral("FtpServer"),
                 rows({{"", {"note:※ 공지사항 및 게시판 파일 업로드 FTP서버 설정"}},
                       {"", {"note:※ FTP서버의 읽기,쓰기,삭제권한이 있어야 합니다."}},
                       {"", {"note:※ 서버변경시 업로드파일을 이동하셔야 합니다."}},
                       {"LblTitle_1", {"txtUpdate_22"}},
                       {"LblTitle_2", {"txtUpdate_23"}},
                       {"LblTitle_3", {"txtUpdate_24"}},
                       {"LblTitle_4", {"txtUpdate_25", "ChkPassive"}},
                       {"", {"BtnFTPServer", "LblFTPStatus"}}}));
    std::vector<SetupRow> sms =
        rows({{"", {"note:※ 주의 [받는사람],[보내는사람],[회신번호],[대여예정일],[반납예정일]"}},
              {"", {"note:[차량명칭],[계약번호] 는 괄호를 포함하여 그대로 두어야 자동으로 바뀝니다."}}});
    // The check box itself serves as the caption of its row. Names run from ChkSMS_0 to ChkSMS_7,
    // while DefaultSmsText counts its events from 1.
    for (int i = 0; i < 8; ++i)
        sms.push_back({QStringLiteral("ChkSMS_%1").arg(i), {QStringLiteral("txtUpdateSMSTitle_%1").arg(i)}});
    pages.insert(QStringLiteral("SMSAUTO"), sms);
    // These boxes have their own stem and count from 0 again, so txtUpdateTax_0 does not clash
    // with txtUpdate_0 of the company page.
    pages.insert(QStringLiteral("ETAX"),
                 rows({{"개설주소", {"txtUpdateTax_0"}},
                       {"사용자ID", {"txtUpdateTax_1"}},
                       {"비밀번호", {"txtUpdateTax_2"}},
                       {"연동 KEY", {"txtUpdateTax_3"}},
                       {"담당자명", {"txtUpdateTax_4"}},
                       {"연 락 처", {"txtUpdateTax_5"}},
                       {"이 메 일", {"txtUpdateTax_6"}},
                       {"", {"BtnE_Tax"}},
                       {"", {"note:※ 가비아 전자세금계산서(하이웍스빌)은 기본료가 없으며 건당 발행"}},
                       {"", {"note:요금 또한 발생하지 않습니다. "}},
                       {"", {"note:※ 가입 하신후 상단 정보를 기재 하시면 프로그램과 자동연동이 되어"}},
                       {"", {"note:전자세금계산서 발행이 가능합니다."}},
                       {"", {"note:※ 가비아는 본 프로그램 제작사의 제휴업체입니다."}}}));
    return pages;
}

} // namespace

// The table is built on the first call and not changed afterwards, so a returned reference stays
// good while the program runs. An unknown key gives the shared empty list, and a caller can loop
// over the result without a check.
const std::vector<SetupRow>& SetupPageRows(const QString& key) {
    static const QHash<QString, std::vector<SetupRow>> pages = makeRows();
    static const std::vector<SetupRow> none;
    // The iterator leads to the stored vector itself. QHash::value() would hand back a copy, and a
    // reference to that would dangle after the return.
    const auto it = pages.constFind(key);
    return it == pages.constEnd() ? none : *it;
}
