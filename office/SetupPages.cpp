/*
 * Holds the settings dialog's layout as data: its pages, text boxes, option lists and remaining
 * controls, with captions, limits, initial positions and the way Enter moves on. Each table is
 * built once, on first use, and then handed out by reference or searched by control name.
 * SetupControlName spells the numbered names for these tables and for the field table in
 * SetupForm, which is what ties a box here to its column there. DefaultSmsText adds the message
 * templates, numbered by event from 1.
 */
#include "office/SetupPages.h"

#include <QHash>

namespace {

// The literals are read as UTF-8 because they hold Korean; fromLatin1 would garble them.
QStringList texts(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* t : items)
        out << QString::fromUtf8(t);
    return out;
}

// The first item whose name matches exactly, upper and lower case included, or null. The pointer
// refers into the vector passed in, so it lasts only as long as that vector stays unchanged; the
// static tables below meet this.
template <typename T> const T* findByName(const std::vector<T>& list, const QString& wanted) {
    for (const T& item : list) {
        if (item.name == wanted)
            return &item;
    }
    return nullptr;
}

// The company, account and file-server boxes: index, bytes, input, format, number keys, Enter.
struct UpdateBox {
    // The number in txtUpdate_N and PLtxtBack_N. It is written out because the numbers are not
    // continuous: 21 is not used.
    int index;
    int bytes;
    BoxInput input;
    BoxFormat format;
    bool numKeys;
    BoxEnter enter;
    int width;
};

// Short names that keep the table's rows on one line each.
constexpr auto K = BoxInput::Korean;
constexpr auto E = BoxInput::English;

// clang-format off
const UpdateBox kUpdateBoxes[] = {
    {0, 12, K, BoxFormat::BizNo, true, BoxEnter::Next, 130},
    {1, 40, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {2, 30, K, BoxFormat::None, false, BoxEnter::Next, 180},
    {3, 14, K, BoxFormat::None, true, BoxEnter::Next, 130},
    {4, 14, K, BoxFormat::None, true, BoxEnter::Next, 130},
    {5, 7, K, BoxFormat::None, true, BoxEnter::Postcode, 80},
    {6, 80, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {7, 80, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {8, 40, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {9, 40, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {10, 15, K, BoxFormat::TelNo, true, BoxEnter::Next, 130},
    {11, 15, K, BoxFormat::TelNo, true, BoxEnter::Next, 130},
    {12, 80, E, BoxFormat::None, false, BoxEnter::Next, 0},
    {13, 80, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {14, 15, K, BoxFormat::None, true, BoxEnter::Save, 100},
    {15, 40, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {16, 40, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {17, 30, K, BoxFormat::None, true, BoxEnter::Next, 0},
    {18, 40, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {19, 40, K, BoxFormat::None, false, BoxEnter::Next, 0},
    {20, 30, K, BoxFormat::None, true, BoxEnter::Save, 0},
    {22, 30, E, BoxFormat::None, false, BoxEnter::Next, 0},
    {23, 30, E, BoxFormat::None, false, BoxEnter::Next, 0},
    {24, 30, BoxInput::Password, BoxFormat::None, false, BoxEnter::Next, 0},
    {25, 0, BoxInput::Keep, BoxFormat::None, true, BoxEnter::FtpTest, 80},
};
// clang-format on

constexpr int kEtcItems = 11;
// The field table in SetupForm.cpp repeats these two counts as plain numbers (i <= 10 and i < 8),
// so a change here has to be made there too. The event captions in makeControls and the templates
// in DefaultSmsText also hold eight entries.
constexpr int kSmsEvents = 8;

// Collects the boxes group by group: company, account and server boxes, rental amounts, extra
// charges, SMS templates, tax invoice, captions and the report path. Within a group Enter leads
// from box to box through `next`, and the last box has an action of its own. The braces fill a
// SetupBox by position: name, frame, bytes, characters, input, format, number keys.
std::vector<SetupBox> makeBoxes() {
    std::vector<SetupBox> boxes;
    for (const UpdateBox& u : kUpdateBoxes) {
        SetupBox b;
        b.name = SetupControlName("txtUpdate", u.index);
        b.frame = SetupControlName("PLtxtBack", u.index);
        b.bytes = u.bytes;
        b.input = u.input;
        b.format = u.format;
        b.numKeys = u.numKeys;
        b.enter = u.enter;
        b.width = u.width;
        // Box 14 is the points rate (UsePoint), a number among the text boxes.
        b.rightAlign = u.index == 14;
        // Box 25, the server's port, has 0 in the byte column of its row; its length is given in
        // characters instead.
        b.chars = u.index == 25 ? 4 : 0;
        // The following box is simply the next number, so a row marked Next needs a row with index
        // + 1. Box 19 leads to txtUpdate_20; box 20 is marked Save and therefore never points at
        // the unused 21. Rows with another action, such as the postcode box 5, get no `next`.
        if (u.enter == BoxEnter::Next)
            b.next = SetupControlName("txtUpdate", u.index + 1);
        boxes.push_back(b);
    }

    // These four have no frame of their own. Enter runs from 0 to 3, and the last one saves.
    for (int i = 0; i < 4; ++i) {
        SetupBox b{
            SetupControlName("txtUpdateRentAmt", i), {}, 15, 0, BoxInput::Keep, BoxFormat::Amount, true};
        b.rightAlign = true;
        b.colour = BoxColour::Grey;
        b.enter = i < 3 ? BoxEnter::Next : BoxEnter::Save;
        b.next = i < 3 ? SetupControlName("txtUpdateRentAmt", i + 1) : QString();
        b.width = 100;
        boxes.push_back(b);
    }
    // Title and amount alternate, so Enter fills one charge at a time: title 0, amount 0, title 1
    // and so on to amount 10, which saves.
    for (int i = 0; i < kEtcItems; ++i) {
        SetupBox title{SetupControlName("txtUpdateEtcTitle", i), SetupControlName("PLEtcTitle", i), 80, 0, K};
        title.colour = BoxColour::White;
        title.enter = BoxEnter::Next;
        title.next = SetupControlName("txtUpdateEtcAmt", i);
        boxes.push_back(title);
        SetupBox amount{SetupControlName("txtUpdateEtcAmt", i),
                        SetupControlName("PLtEtcAmt", i),
                        15,
                        0,
                        BoxInput::Keep,
                        BoxFormat::Amount};
        amount.rightAlign = true;
        amount.colour = BoxColour::White;
        amount.enter = i < kEtcItems - 1 ? BoxEnter::Next : BoxEnter::Save;
        amount.next = i < kEtcItems - 1 ? SetupControlName("txtUpdateEtcTitle", i + 1) : QString();
        amount.width = 120;
        boxes.push_back(amount);
    }
    // Although these boxes take several lines, Enter is still assigned to moving on, and to saving
    // in the last one.
    for (int i = 0; i < kSmsEvents; ++i) {
        SetupBox b{SetupControlName("txtUpdateSMSTitle", i), SetupControlName("PLSMSTitle", i), 160, 0, K};
        b.multiLine = true;
        b.colour = BoxColour::Grey;
        b.enter = i < kSmsEvents - 1 ? BoxEnter::Next : BoxEnter::Save;
        b.next = i < kSmsEvents - 1 ? SetupControlName("txtUpdateSMSTitle", i + 1) : QString();
        boxes.push_back(b);
    }
    // The rows follow the column order of the tax fields in SetupForm: T_Domain, T_ID, T_PWD,
    // T_KEY, T_man, T_Tel, T_Email. Moving a row here would give a box the limits and input mode
    // of another column.
    const struct {
        int bytes, chars;
        BoxInput input;
        BoxFormat format;
    } tax[] = {{255, 100, E, BoxFormat::None},
               {50, 0, E, BoxFormat::None},
               {50, 0, BoxInput::Password, BoxFormat::None},
               {255, 100, BoxInput::Password, BoxFormat::None},
               {50, 0, K, BoxFormat::None},
               {15, 0, BoxInput::Keep, BoxFormat::TelNo},
               {80, 0, E, BoxFormat::None}};
    for (int i = 0; i < 7; ++i) {
        SetupBox b{SetupControlName("txtUpdateTax", i),
                   SetupControlName("PLtxTax", i),
                   tax[i].bytes,
                   tax[i].chars,
                   tax[i].input,
                   tax[i].format};
        b.colour = BoxColour::White;
        // The last box, the mail address, leads to the sign-up instead of a save.
        b.enter = i < 6 ? BoxEnter::Next : BoxEnter::ETaxSignUp;
        b.next = i < 6 ? SetupControlName("txtUpdateTax", i + 1) : QString();
        boxes.push_back(b);
    }
    for (int i = 0; i < 2; ++i) {
        // Limited to 20 characters, with no byte limit given. No Enter action is set, so the box
        // keeps SetupBox's own default.
        SetupBox caption{SetupControlName("Text1", i), {}, 0, 20, K};
        caption.colour = BoxColour::Plain;
        caption.width = 200;
        boxes.push_back(caption);
    }
    SetupBox report{QStringLiteral("txtReportFilePath"), {}, 0, 300, E};
    report.colour = BoxColour::Plain;
    report.enter = BoxEnter::ReportSearch;
    boxes.push_back(report);
    return boxes;
}

// First entry of the three lists that make an item compulsory (CbRentType_3, 4 and 9). All three
// start on position 1, so the item is required until someone chooses otherwise.
const char* const kNotRequired = "필수항목 제외";

// Builds the option lists. For most of them the chosen position itself is stored, so entries must
// keep their order: a new one belongs at the end, or rows already saved would change meaning. The
// lists given no entries here (CbRentType_7, 10, 12 and the CbBasicCd ones) carry a code and a
// heading text instead; they are the fields of kind Code, which store the chosen code and not a
// position.
std::vector<SetupList> makeLists() {
    const QStringList schemes =
        texts({"1일~2일, 3일~4일, 5일~6일, 7일이상", "1일, 2일, 3일, 4일, 5일, 6일, 7일이상",
               "1일~2일, 3일~6일, 7일이상", "6시간, 10시간, 12시간, 24시간, 시간당 초과",
               "업체전용 요금제 - A 타입", "6시,10시,12시, 1~5일, 6~10일, 11~15일이상",
               "표준,주중,주말,보험료 타입", "12시간, 24시, 30시, 36시, 48시, 54시, 시간당 초과",
               "1시,6시,12시, 24시, 30시, 36시, 48시, 54시~", "1시,24시 요금제"});
    // The heading takes position 0, which makes position n mean n visits; the position is stored
    // as that number.
    QStringList visits = texts({"  --  대여횟수  --"});
    for (int n = 1; n <= 10; ++n)
        visits << QString::number(n) + QStringLiteral("회 이용");
    // Entries "7" to "20". SetupValuesFromForm turns a position back into a length by adding 7, so
    // the first entry cannot change here alone. The list below starts on position 7, which is
    // "14".
    QStringList lengths;
    for (int n = 7; n <= 20; ++n)
        lengths << QString::number(n);

    const QString amount0 = SetupControlName("txtUpdateRentAmt", 0);
    // The fourth value of a list names another control, and these names form a chain that does not
    // follow the numbers: 0, 1, 6, 2, 3, 4, 5, 7, 10, 11, 12, 8, 9, then the first rental amount.
    // The lists 13, 14 and 15 form a second chain that ends at the same amount box.
    auto rent = [](int i) { return SetupControlName("CbRentType", i); };
    // List 6 offers the first six of the ten schemes of list 1. Because it is cut from the front,
    // a position means the same scheme in both lists; a scheme added at the end of `schemes`
    // appears in list 1 only.
    std::vector<SetupList> lists = {
        {rent(0),
         texts({"메인화면", "예약관리", "대여관리", "차량관리", "업무스케줄", "빈 화면", "차량현황"}), 0,
         rent(1)},
        {rent(1), schemes, 0, rent(6)},
        {rent(2), texts({"예약자 / 운전자 통합", "예약자 / 운전자 구분", "예약자 / 운전자1 / 운전자2 구분"}),
         0, rent(3)},
        {rent(3), texts({kNotRequired, "주민등록번호 필수"}), 1, rent(4)},
        {rent(4), texts({kNotRequired, "전화번호 필수"}), 1, rent(5)},
        {rent(5), texts({"YY년 MM월 DD일 HH시 MM분 형식", "YYYY-MM-DD HH:MM 형식", "YY-MM-DD HH:MM 형식"}), 0,
         rent(7)},
        {rent(6), schemes.mid(0, 6), 0, rent(2)},
        {rent(7), {}, 0, rent(10), QStringLiteral("15"), QStringLiteral("  --  일반대여시  --")},
        {rent(8),
         texts({"보험연령 제한 해제", "만 21세미만 연령제한 및 승합 26세미만 제한", "전 차종 만21세 이상",
                "전 차종 만26세 이상"}),
         0, rent(9)},
        {rent(9), texts({kNotRequired, "면허번호 및 유효기간 필수"}), 1, amount0},
        {rent(10), {}, 0, rent(11), QStringLiteral("15"), QStringLiteral("  --  보험대차시  --")},
        {rent(11), visits, 0, rent(12)},
        {rent(12), {}, 0, rent(8), QStringLiteral("15"), QStringLiteral("  --  몇회 이용후  --")},
        {rent(13), lengths, 7, rent(14)},
        {rent(14), texts({"  --  금일대상  --", "금일 ~ 1일 이후", "금일 ~ 2일 이후", "금일 ~ 3일 이후"}), 0,
         rent(15)},
        {rent(15),
         texts({"  --  중.장기요금 계산방식  --", "명세서 기준으로 총요금 및 미수금 책정",
                "총 입금금액을 대여요금 총액으로 책정"}),
         0, amount0},
    };
    // The three basic code lists differ only in their number: they share one code and one heading,
    // and name no following control.
    for (int i = 0; i < 3; ++i)
        lists.push_back({SetupControlName("CbBasicCd", i),
                         {},
                         0,
                         {},
                         QStringLiteral("01"),
                         QStringLiteral("    - 거래처구분 - ")});
    return lists;
}

// The buttons, check boxes, labels and the picture, each with its caption. LblFTPStatus starts
// without a text.
std::vector<SetupControl> makeControls() {
    std::vector<SetupControl> c = {
        {QStringLiteral("BtnSerchJuSo"), SetupWidget::Button, QStringLiteral("우편번호 검색")},
        {QStringLiteral("ChkAutoOrderNo"), SetupWidget::Check,
         QStringLiteral(" (대여타입+년월일+일련번호 5자리)")},
        {QStringLiteral("CommandButtonX1"), SetupWidget::Button,
         QStringLiteral("보험사별 요금 설정 및 현황 바로가기")},
        {QStringLiteral("BtnReportsrh"), SetupWidget::Button, QStringLiteral("출력물 검색")},
        {QStringLiteral("PicRptimg"), SetupWidget::Picture, QStringLiteral("이미지  파일 설정되지 않음")},
        {SetupControlName("BtnReport", 0), SetupWidget::Button, QStringLiteral("도장이미지 찾기")},
        {SetupControlName("BtnReport", 1), SetupWidget::Button, QStringLiteral("삭제")},
        {QStringLiteral("ChkPassive"), SetupWidget::Check, QStringLiteral("Passive Mode")},
        {QStringLiteral("BtnFTPServer"), SetupWidget::Button, QStringLiteral("연결 테스트")},
        {QStringLiteral("LblFTPStatus"), SetupWidget::Label, QString()},
        {QStringLiteral("BtnE_Tax"), SetupWidget::Button, QStringLiteral("가비아 전자세금계산서 가입하기")},
    };
    // In event order, the same as the templates in DefaultSmsText: entry 0 is event 1, whose
    // switch ChkSMS_0 is stored in SMS_Auto1. The loop reads kSmsEvents entries, so the list must
    // not be shorter than that.
    const QStringList events = texts({"고객가입시", "고객탈퇴/삭제", "대여예약시", "대여완료시",
                                      "대여예정일 변경", "반납예정일 변경", "차량변경시", "대여취소시"});
    for (int i = 0; i < kSmsEvents; ++i)
        c.push_back({SetupControlName("ChkSMS", i), SetupWidget::Check, events[i]});
    const QStringList ftp = texts({"FTP 주소", "사용자ID", "비밀번호", "포    트"});
    // These labels count from 1: LblTitle_1 is the address and LblTitle_4 the port, whose boxes
    // are txtUpdate_22 and txtUpdate_25.
    for (int i = 0; i < 4; ++i)
        c.push_back({SetupControlName("LblTitle", i + 1), SetupWidget::Label, ftp[i]});
    return c;
}

} // namespace

// ("txtUpdate", 5) gives "txtUpdate_5". smsEvent in SetupForm.cpp reads the number back from
// behind the last underscore, so the separator has to stay.
QString SetupControlName(const char* stem, int index) {
    return QString::fromLatin1(stem) + QLatin1Char('_') + QString::number(index);
}

// The lambda runs once, when the static is initialised. Its rows are plain literals: keys and
// control names are ASCII, while the captions are Korean and need fromUtf8. The order of the rows
// is the order of the list.
const std::vector<SetupPage>& SetupPageList() {
    static const std::vector<SetupPage> pages = [] {
        const struct {
            const char *key, *node, *panel, *title, *titlePanel, *heading, *focus;
        } rows[] = {
            {"COMPANY", " 사업자설정", "PLSetup", "사업자 설정", "Panel7", "사업자 설정", ""},
            {"SETUP", " 프로그램 설정", "PLRent", "프로그램 설정", "", "프로그램 설정", "CbRentType_0"},
            {"CCUSTOMER", " 맞춤형 설정", "PLCCUSTOMER", "맞춤형 설정", "", "기초코드", "CbBasicCd_0"},
            {"ETCAMT", " 기타요금 설정", "PLETCAMT", "기타요금 설정", "", "기타요금 설정",
             "txtUpdateEtcTitle_0"},
            {"INSUAMT", " 보험사별 할인", "PLInsuAMT", "보험사별 할인율", "", "할 인 율", ""},
            {"ACCOUNT", " 입금계좌 설정", "PLACCOUNT", "입금계좌 설정", "", "계좌설정", "txtUpdate_15"},
            {"REPORTIMG", " 출력물 설정", "PLREPORTIMG", "출력물 설정", "", "출력물 설정", ""},
            {"FtpServer", " FTP서버 설정", "PLFtpServer", "환경설정", "Panel3", "FTP설정", "txtUpdate_22"},
            {"SMSAUTO", " SMS (문자)", "PLSMSAUTO", "문자메시지 자동발송 설정", "",
             "문자메시지 자동발송 설정", "txtUpdateSMSTitle_0"},
            {"ETAX", " 전자세금계산서", "PLETAX", "전자세금계산서", "", "전자세금계산서", "txtUpdateTax_0"},
        };
        std::vector<SetupPage> out;
        for (const auto& r : rows) {
            out.push_back({QString::fromLatin1(r.key), QString::fromUtf8(r.node),
                           QString::fromLatin1(r.panel), QString::fromUtf8(r.title),
                           QString::fromLatin1(r.titlePanel), QString::fromUtf8(r.heading),
                           QString::fromLatin1(r.focus)});
        }
        return out;
    }();
    return pages;
}

// Has its own loop because a page is identified by `key`, whereas findByName compares `name`. The
// case must match: "FtpServer" is found, "FTPSERVER" is not.
const SetupPage* FindSetupPage(const QString& key) {
    for (const SetupPage& p : SetupPageList()) {
        if (p.key == key)
            return &p;
    }
    return nullptr;
}

// The vector is never changed after it is built, so pointers from FindSetupBox remain valid; the
// lists and controls below work the same way.
const std::vector<SetupBox>& SetupBoxList() {
    static const std::vector<SetupBox> boxes = makeBoxes();
    return boxes;
}

const SetupBox* FindSetupBox(const QString& wanted) {
    return findByName(SetupBoxList(), wanted);
}

const std::vector<SetupList>& SetupListList() {
    static const std::vector<SetupList> lists = makeLists();
    return lists;
}

// Null for a name that is no option list; initialIndex and itemCount in SetupForm.cpp rely on that
// and fall back to 0.
const SetupList* FindSetupList(const QString& wanted) {
    return findByName(SetupListList(), wanted);
}

const std::vector<SetupControl>& SetupControlList() {
    static const std::vector<SetupControl> controls = makeControls();
    return controls;
}

const SetupControl* FindSetupControl(const QString& wanted) {
    return findByName(SetupControlList(), wanted);
}

// The template for events 1 to 8; event 3, for example, is defaults[2], the reservation message.
// Any other number gives an empty text and never reads outside the list. The bracketed words are
// returned as they stand, not filled in here.
QString DefaultSmsText(int event) {
    static const QStringList defaults = texts({
        "[보내는사람]입니다. [받는사람]님 회원가입이 완료되었습니다. 감사합니다. -[보내는사람]",
        "[받는사람]님 그 동안 [보내는사람]을 이용하여 주셔서 감사합니다. - [보내는사람]",
        "[받는사람] 고객님! [대여예정일],[차량명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
        "[받는사람]고객님 [보내는사람]를 이용해 주셔서 감사합니다. 다음에 또 뵙겠습니다.[보내는사람]",
        "[받는사람] 고객님! [대여예정일]로 변경,[차량명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
        "[받는사람] 고객님! [반납예정일]로 변경,[차량명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
        "[받는사람] 고객님! [차량명칭]으로 변경, 계약번호:[계약번호]입니다.-[보내는사람]",
        "[받는사람] 고객님! [대여예정일]에 계약번호 :[계약번호]가 취소완료!-[보내는사람]",
    });
    return event >= 1 && event <= defaults.size() ? defaults[event - 1] : QString();
}
