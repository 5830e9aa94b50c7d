/*
 * Enters or edits one accident: our car and its rental, the other party, the claim and its
 * payment, a description and a photo. Boxes go by number, the same number that the columns of
 * AccidentColumns() carry as their control, and codes are kept in widget tags behind the shown
 * text. Sp_GetCarAcc spreads a stored row over boxes and tags; screen() gathers them again for
 * checkInput and write. The photo upload belongs between those two, because write takes the image
 * path from a tag. The pickers for rentals and partners are plugged in through static setters.
 */
#include "fleet/incidents/ui/dlgUpdateAccident.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/app/HelperError.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/app/OpenForms.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/app/WidgetTag.h"
#include "fleet/incidents/AccidentReport.h"
#include "fleet/incidents/AccidentStore.h"
#include "widgets/inputs/FileChooser.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "widgets/dialogs/RecordPhoto.h"
#include "widgets/inputs/DialogLook.h"
#include "fleet/incidents/ui/EditorParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QColor kGrey(0xF7, 0xF7, 0xF7);
// Qt's file filters match letter case as written: both cases are named.
const QString kImageFilter =
    QStringLiteral("이미지 파일(*.jpg;*.jpeg;*.gif;*.bmp) (*.jpg *.jpeg *.gif *.bmp *.JPG *.JPEG *.GIF *.BMP)");

// A function-local static exists from its first use, whatever the order of start-up, and the
// returned reference lets the setter replace it. All dialogs of this class share the one opener.
dlgUpdateAccident::RentPickerOpener& rentPickerOpener() {
    static dlgUpdateAccident::RentPickerOpener opener;
    return opener;
}

dlgUpdateAccident::PartnerPickerOpener& partnerPickerOpener() {
    static dlgUpdateAccident::PartnerPickerOpener opener;
    return opener;
}

// Changes only the Base colour, the ground of an edit box; making the box read-only is a separate
// call.
void paintGrey(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kGrey);
    w->setPalette(p);
}

QLabel* section(const QString& text, const QString& name, QWidget* parent) {
    QLabel* l = MakeSectionHeading(text, parent);
    l->setObjectName(name);
    return l;
}

// Boxes that take a number: the fault ratios and the amounts.
bool isAmountBox(int i) {
    // The fault ratios, boxes 3 and 19, are not in this set; isDigitBox adds them. Being listed
    // here also brings right alignment and live amount formatting in buildFields.
    return i == 4 || i == 20 || i == 28 || i == 31;
}
bool isTelBox(int i) {
    return i == 8 || i == 9 || i == 15 || i == 16 || i == 24 || i == 25;
}
bool isDigitBox(int i) {
    return i == 3 || i == 19 || isAmountBox(i) || isTelBox(i);
}

// The pickers beside boxes 5, 10, 21, 26 and 29, the box each fills and where the focus goes after.
struct PickerSlot {
    // Both numbers are indexes into m_box; the mode is the text that tells the partner picker
    // which slot is asking.
    int box;
    int focusAfter;
    const char* mode;
};
// The position in this table is the n of BtnSelect_n and the index partnerBox is given, so the
// order must stay. Slot 3 sends the focus from box 26 to 28, because 27 is the memo and is not
// reached through m_box. Slot 4 has no mode, as payment types come from the basic-code picker.
constexpr PickerSlot kPickers[5] = {
    {5, 6, "CarAcc1_Insu"}, {10, 11, "CarAcc1_Fac"}, {21, 22, "CarAcc2_Insu"}, {26, 28, "CarAcc2_Fac"}, {29, 30, ""}};

} // namespace

// Replaces the opener for every dialog of the class. With none set, BtnSerchRent_Click opens
// nothing and only moves the focus.
void dlgUpdateAccident::setRentPickerOpener(RentPickerOpener opener) {
    rentPickerOpener() = std::move(opener);
}

void dlgUpdateAccident::setPartnerPickerOpener(PartnerPickerOpener opener) {
    partnerPickerOpener() = std::move(opener);
}

// buildFields has to come before the dates are set, since it creates both the calendar and the day
// box.
dlgUpdateAccident::dlgUpdateAccident(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("사고내용 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateAccident"));
    guardRow("CarAccident", "CarAcKey");
    m_refreshAfterGone = true;
    setRefresh([this] { refreshByFrm(); });
    buildFields();
    setCaptions(QStringLiteral("사고내역 등록"));
    BusyGuard busy(this);
    const QDate today = OfficeToday();
    m_month->setDate(today);
    setDay(DateText(today));
    // All four server settings must be non-blank; a port made of spaces counts as missing. They
    // are read once per dialog, so settings entered while it is open count only for the next one.
    mFtpReady = !(GetRFTP_HOST().trimmed().isEmpty() || GetRFTP_PORT().trimmed().isEmpty() ||
                  GetRFTP_USER().trimmed().isEmpty() || GetRFTP_PASS().trimmed().isEmpty());
    watchKeys();
    resize(980, 760);
}

// Creates the widgets section by section and wires them afterwards, because the loops near the end
// go over m_box by number and need the boxes in place. Number 27 is the memo m_remark, which those
// loops have to leave out.
void dlgUpdateAccident::buildFields() {
    auto* hint = new QLabel(QStringLiteral("(사고일시를 선택하시면 해당일시에 대여된 차량 내역을 보실수가 있습니다.!)"), this);
    hint->setObjectName(QStringLiteral("Label5"));
    body()->addWidget(hint);

    // 1. The accident: state, date and time, the rental search, the place.
    auto* states = new QWidget(this);
    auto* stateLay = new QHBoxLayout(states);
    stateLay->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(this);
    const QString stateText[3] = {QStringLiteral(" 접  수"), QStringLiteral(" 완  결"), QStringLiteral(" 보  류")};
    // The index is the status value: screen() returns it and Sp_GetCarAcc checks the button by it,
    // so the order of the three texts must not change.
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(stateText[i], states);
        m_opt[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        group->addButton(m_opt[i], i);
        stateLay->addWidget(m_opt[i]);
    }
    m_opt[0]->setChecked(true);
    stateLay->addStretch();
    body()->addWidget(states);
    m_lblKey = section(QStringLiteral("1. 사고정보"), QStringLiteral("LblKey"), this);
    body()->addWidget(m_lblKey);

    auto* top = new QGridLayout;
    body()->addLayout(top);
    auto* when = new QWidget(this);
    auto* whenLay = new QHBoxLayout(when);
    whenLay->setContentsMargins(0, 0, 0, 0);
    m_day = new QLineEdit(when);
    m_day->setObjectName(QStringLiteral("txtUpdateDt"));
    m_day->setReadOnly(true);
    paintGrey(m_day);
    m_btnDt[0] = new QPushButton(QStringLiteral("▼"), when);
    m_btnDt[0]->setObjectName(QStringLiteral("BtnDtSelect_0"));
    m_btnDt[0]->setAutoDefault(false);
    m_btnDt[0]->setFixedWidth(28);
    whenLay->addWidget(m_day, 1);
    whenLay->addWidget(m_btnDt[0]);
    for (int i = 0; i < 2; ++i) {
        m_cbTime[i] = new QComboBox(when);
        m_cbTime[i]->setObjectName(QStringLiteral("CbTime_%1").arg(i));
        // Items run from 00 without a gap, so a list's index is the hour or minute itself;
        // screen() and Sp_GetCarAcc rely on that. The two leading digits let the rental search cut
        // 09 out of "09시".
        for (int n = 0; n < (i == 0 ? 24 : 60); ++n)
            m_cbTime[i]->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) +
                                 (i == 0 ? QStringLiteral("시") : QStringLiteral("분")));
        whenLay->addWidget(m_cbTime[i]);
        m_cbTime[i]->installEventFilter(this);
    }
    auto* search = new QPushButton(QStringLiteral("대여내역"), when);
    search->setObjectName(QStringLiteral("BtnSerchRent"));
    search->setAutoDefault(false);
    whenLay->addWidget(search);
    const Field whenField = addField(when, QStringLiteral("사고일시"), -1, -1);
    whenField.caption->setObjectName(QStringLiteral("LblTitle1_0"));
    top->addWidget(whenField.caption, 0, 0);
    top->addWidget(whenField.panel, 0, 1);
    m_box[0] = addBox(0, QStringLiteral("사고장소"));
    top->addWidget(field(0).caption, 1, 0);
    top->addWidget(field(0).panel, 1, 1);
    top->setColumnStretch(1, 1);
    m_day->installEventFilter(this);
    connect(m_btnDt[0], &QPushButton::clicked, this, [this] { BtnDtSelect_Click(0); });
    connect(search, &QPushButton::clicked, this, [this] { BtnSerchRent_Click(); });

    // 2. Our car and side, 3. the other party, side by side.
    auto* sides = new QGridLayout;
    body()->addLayout(sides);
    sides->addWidget(section(QStringLiteral("2. 당사차량"), QStringLiteral("Label1"), this), 0, 0, 1, 2);
    sides->addWidget(section(QStringLiteral("3. 상대차량"), QStringLiteral("Label2"), this), 0, 2, 1, 2);
    // The rental labels take rows 1 to 3 of the left half, so our own boxes start at row 4: box 1
    // sits in row 4 and box 10 in row 13.
    sides->addWidget(buildRentPanels(), 1, 0, 3, 2);
    int row = 4;
    const char* ours[] = {"인적피해", "피해정도", "과실비율", "면책금액", "보험회사", "접수번호", "담 당 자", "전화번호", "팩스번호", "정비공업사"};
    for (int i = 1; i <= 10; ++i) {
        if (i == 5 || i == 10)
            m_box[i] = partnerBox(i, QString::fromUtf8(ours[i - 1]), i == 5 ? 0 : 1);
        else
            m_box[i] = addBox(i, QString::fromUtf8(ours[i - 1]));
        sides->addWidget(field(i).caption, row + i - 1, 0);
        sides->addWidget(field(i).panel, row + i - 1, 1);
    }
    const char* theirs[] = {"차량번호", "모델명칭", "운전자명", "영업소명", "전화번호", "휴대번호", "인적피해", "피해정도",
                            "과실비율", "면책금액", "보험회사", "접수번호", "담 당 자", "전화번호", "팩스번호", "정비공업사"};
    // Box 11 lands in row 1 and box 26 in row 16 of the right half. Boxes 21 and 26 use slots 2
    // and 3 of kPickers.
    for (int i = 11; i <= 26; ++i) {
        if (i == 21 || i == 26)
            m_box[i] = partnerBox(i, QString::fromUtf8(theirs[i - 11]), i == 21 ? 2 : 3);
        else
            m_box[i] = addBox(i, QString::fromUtf8(theirs[i - 11]));
        sides->addWidget(field(i).caption, 1 + i - 11, 2);
        sides->addWidget(field(i).panel, 1 + i - 11, 3);
    }
    sides->setColumnStretch(1, 1);
    sides->setColumnStretch(3, 1);

    // The claim and its payment, across both sides.
    auto* claim = new QHBoxLayout;
    body()->addLayout(claim);
    m_box[28] = addBox(28, QStringLiteral("고객청구액"), 31);
    m_box[29] = partnerBox(29, QStringLiteral("입금타입"), 4);
    // The payment type is passed on by its tag, not its text, so typing here would change the name
    // shown and leave the code as it was.
    m_box[29]->setReadOnly(true);
    paintGrey(m_box[29]);
    m_box[30] = addBox(30, QStringLiteral("입금일시"), 29);
    m_box[30]->setReadOnly(true);
    paintGrey(m_box[30]);
    // Button 1 opens the calendar for box 30 and button 2 empties the box; typing is closed there,
    // so these are the user's ways to change the date.
    for (int b = 1; b <= 2; ++b) {
        m_btnDt[b] = new QPushButton(b == 1 ? QStringLiteral("▼") : QStringLiteral("X"), field(30).panel);
        m_btnDt[b]->setObjectName(QStringLiteral("BtnDtSelect_%1").arg(b));
        m_btnDt[b]->setAutoDefault(false);
        m_btnDt[b]->setFixedWidth(28);
        field(30).panel->layout()->addWidget(m_btnDt[b]);
        connect(m_btnDt[b], &QPushButton::clicked, this, [this, b] { BtnDtSelect_Click(b); });
    }
    m_box[31] = addBox(31, QStringLiteral("입 금 액"), 28);
    for (int i : {28, 29, 30, 31}) {
        claim->addWidget(field(i).caption);
        claim->addWidget(field(i).panel, 1);
    }

    // 4. The description, 5. the photo.
    auto* lower = new QGridLayout;
    body()->addLayout(lower);
    lower->addWidget(section(QStringLiteral("4. 사고내용"), QStringLiteral("Label3"), this), 0, 0);
    lower->addWidget(section(QStringLiteral("5. 사고사진"), QStringLiteral("Label6"), this), 0, 1);
    m_remark = addMemo(27, QStringLiteral("사고내용"));
    // The section heading above the memo already shows the same words.
    field(27).caption->hide();
    lower->addWidget(field(27).panel, 1, 0);
    lower->addWidget(buildPhoto(), 1, 1);
    lower->setColumnStretch(0, 3);
    lower->setColumnStretch(1, 2);
    for (int i = 0; i < 2; ++i) {
        m_regDt[i] = new QLabel(this);
        m_regDt[i]->setObjectName(QStringLiteral("LblRegDt_%1").arg(i));
        body()->addWidget(m_regDt[i]);
    }

    // Limits, live formats, digit keys and the Enter walk.
    for (int i = 0; i < 32; ++i) {
        if (i == 27 || !m_box[i])
            continue;
        // The byte limit comes from the column that the box feeds. Key and Caption columns are
        // passed over because their control number counts the rental labels in m_rent: a caption
        // column for label 1 would otherwise set the limit of box 1.
        int limit = 0;
        for (const AccidentColumn& c : AccidentColumns()) {
            if (c.control == i && c.kind != AccKind::Key && c.kind != AccKind::Caption)
                limit = c.bytes;
        }
        if (isDigitBox(i))
            NumKeyOnly(m_box[i]);
        if (isAmountBox(i)) {
            m_box[i]->setAlignment(Qt::AlignRight);
            OnBoxChange(m_box[i], [limit](const BoxText& b) {
                // Formatting comes first and the cut second, so the characters that formatting
                // adds count towards the column's bytes as well.
                const QString t = FormatAmtText(b.text);
                return LimitByteLen(BoxText{t, int(t.size())}, limit);
            });
        } else if (isTelBox(i)) {
            OnBoxChange(m_box[i], [limit](const BoxText& b) {
                const QString t = FormatTelNo(b.text);
                return LimitByteLen(BoxText{t, int(t.size())}, limit);
            });
        } else if (limit > 0) {
            // Plain boxes get a byte limit only when a column names one.
            LimitByteLen(m_box[i], limit);
        }
        if (i == 3 || i == 19) {
            m_box[i]->setAlignment(Qt::AlignCenter);
            m_box[i]->setStyleSheet(QStringLiteral("QLineEdit { color: #000080; }"));
        }
        // This second cap counts characters, not bytes, and Qt applies it to setText too, so a
        // longer stored text is cut when it is shown.
        m_box[i]->setMaxLength(i == 0 ? 300 : 100);
        if (i != 29 && i != 30)
            SelectAllText(m_box[i]);
    }
    LimitByteLen(m_remark, 500);
    // Left out are the boxes with an Enter step of their own in eventFilter. That also keeps i + 1
    // from reaching 27, which has no line edit, and 32, which is past the last box.
    for (int i = 0; i < 32; ++i) {
        if (i == 27 || i == 29 || i == 30 || i == 5 || i == 10 || i == 21 || i == 26 || i == 31)
            continue;
        EnterToNext(m_box[i], m_box[i + 1]);
    }
    // Together with the day box and the two time lists these are the widgets that eventFilter has
    // steps for; a step for a box without the filter would not run.
    for (int i : {5, 10, 21, 26, 29, 30, 31})
        m_box[i]->installEventFilter(this);

    // The calendar floats over the fields; its Tag names the box it serves.
    m_month = new MonthViewPanel(this);
    m_month->hideYears();
    connect(m_month, &MonthViewPanel::dateTaken, this, &dlgUpdateAccident::takeDate);
    // Today goes through takeDate like a clicked day, so it reaches the same box and moves the
    // focus in the same way.
    connect(m_month, &MonthViewPanel::todayAsked, this, [this] {
        m_month->setDate(OfficeToday());
        takeDate(OfficeToday());
    });
    connect(m_month, &MonthViewPanel::cancelAsked, m_month, &QWidget::hide);

    // The number is the one extraButton answers to.
    addButton(2, QStringLiteral("보고서 출력"));
}

// Makes the six rental labels, numbered from 1 so that they match the control numbers of the Key
// and Caption columns; entry 0 is not filled here.
QWidget* dlgUpdateAccident::buildRentPanels() {
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    const QString caption[7] = {{},
                                QStringLiteral("차량번호"),
                                QStringLiteral("모델명칭"),
                                QStringLiteral("고객성명"),
                                QStringLiteral("영업소명"),
                                QStringLiteral("전화번호"),
                                QStringLiteral("휴대번호")};
    for (int i = 1; i <= 6; ++i) {
        auto* label = new QLabel(caption[i], w);
        label->setObjectName(i <= 3 ? QStringLiteral("LblRent_%1").arg(i - 1) : QStringLiteral("LblTitle11_%1").arg(i));
        m_rent[i] = new QLabel(w);
        m_rent[i]->setObjectName(QStringLiteral("PLRent_%1").arg(i));
        m_rent[i]->setFrameShape(QFrame::StyledPanel);
        // Without this a label would not paint its Window colour, and the grey set below would not
        // show.
        m_rent[i]->setAutoFillBackground(true);
        QPalette p = m_rent[i]->palette();
        p.setColor(QPalette::Window, kGrey);
        m_rent[i]->setPalette(p);
        m_rent[i]->setMinimumHeight(22);
        // Two label pairs to a row: number 4 gives row 1 and column 2, so its caption is in column
        // 2 and its value in column 3.
        const int r = (i - 1) / 2, c = ((i - 1) % 2) * 2;
        g->addWidget(label, r, c);
        g->addWidget(m_rent[i], r, c + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return w;
}

// addBox has to run first, because field(index) is then asked for the panel. That panel must be
// laid out by a QHBoxLayout, or the cast yields null and there is no row for the buttons. The
// actions copy pickIndex, as they run long after this call.
QLineEdit* dlgUpdateAccident::partnerBox(int index, const QString& caption, int pickIndex) {
    QLineEdit* box = addBox(index, caption, index == 29 ? 30 : index);
    auto* lay = qobject_cast<QHBoxLayout*>(field(index).panel->layout());
    AddPickButtons(lay, field(index).panel, pickIndex, QStringLiteral("X"), 26,
                   [this, pickIndex] { BtnSelect_Click(pickIndex); }, [this, pickIndex] { BtnCancel_Click(pickIndex); });
    return box;
}

// Two tags carry the photo's state: the one on m_picture names a local file still to be sent, the
// one on m_imgSource the stored path that screen() reports.
QWidget* dlgUpdateAccident::buildPhoto() {
    m_imgSource = new QFrame(this);
    m_imgSource->setObjectName(QStringLiteral("PlImgSource_0"));
    m_imgSource->setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(m_imgSource);
    m_picture = new QLabel(m_imgSource);
    m_picture->setObjectName(QStringLiteral("PicImage_0"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(240, 150);
    lay->addWidget(m_picture, 1);
    auto* buttons = new QHBoxLayout;
    lay->addLayout(buttons);
    const QString text[3] = {QStringLiteral("사진선택"), QStringLiteral("사진삭제"), QStringLiteral("사진보기")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(text[i], m_imgSource);
        b->setObjectName(QStringLiteral("BtnPic_%1").arg(i));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { BtnPic_Click(i); });
    }
    showPlaceholder();
    return m_imgSource;
}

// Changes only what is seen; both photo tags stay, so callers that mean to drop a photo must clear
// them too.
void dlgUpdateAccident::showPlaceholder() {
    m_picture->setPixmap(QPixmap());
    m_picture->setText(QStringLiteral("사진 없음"));
}

// A file that Qt cannot read as an image shows the placeholder. Others are fitted into the label's
// minimum size of 240 by 150 with their shape kept: 1200 by 600 becomes 240 by 120.
void dlgUpdateAccident::showPicture(const QString& file) {
    const QPixmap pix(file);
    if (pix.isNull()) {
        showPlaceholder();
        return;
    }
    m_picture->setPixmap(pix.scaled(m_picture->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The flag is shared and not this dialog's own, so work elsewhere that sets it also holds back the
// buttons here.
bool dlgUpdateAccident::busyHere() const {
    return gBusy;
}

// The tag holds the day that screen() and the calendar read; the text is only its display form.
// Setting one without the other would show a day different from the one saved.
void dlgUpdateAccident::setDay(const QString& dayTag) {
    SetTag(m_day, dayTag.trimmed());
    m_day->setText(AccidentDayText(dayTag));
}

// Sets the caption alone and leaves the order, customer and branch tags as they are. That caption
// is what checkInput looks at to see whether a car is given.
void dlgUpdateAccident::setCarNo(const QString& carNo) {
    m_rent[1]->setText(carNo.trimmed());
}

// Tags 1 to 3 take the order, customer and branch codes, while captions 1 to 6 take the readable
// texts. All of them are overwritten, even by empty values, so nothing of an earlier pick is left
// among the new ones.
void dlgUpdateAccident::setRentPick(const AccidentRentValues& v) {
    SetTag(m_rent[1], v.orderId);
    SetTag(m_rent[2], v.custCd);
    SetTag(m_rent[3], v.agentCd);
    const QString captions[7] = {{}, v.carNo, v.carNm, v.custNm, v.agentNm, v.telNo, v.hTelNo};
    for (int i = 1; i <= 6; ++i)
        m_rent[i]->setText(captions[i].trimmed());
}

// Takes one snapshot of the form, used by both checkInput and write, so that the check and the
// save read the same sources. A status that is neither of the first two buttons counts as 2, and
// the list indexes serve directly as hour and minute.
AccidentScreen dlgUpdateAccident::screen() const {
    AccidentScreen s;
    s.status = m_opt[0]->isChecked() ? 0 : m_opt[1]->isChecked() ? 1 : 2;
    s.dayTag = GetTag(m_day);
    s.hour = m_cbTime[0]->currentIndex();
    s.minute = m_cbTime[1]->currentIndex();
    for (int i = 0; i < 32; ++i)
        s.box[i] = i == 27 ? m_remark->toPlainText() : m_box[i]->text();
    s.paidTypeTag = GetTag(m_box[29]);
    for (int i = 1; i <= 3; ++i)
        s.rentTag[i] = GetTag(m_rent[i]);
    for (int i = 1; i <= 6; ++i)
        s.rentCaption[i] = m_rent[i]->text();
    s.imgPath = GetTag(m_imgSource);
    return s;
}

void dlgUpdateAccident::BtnSerchRent_Click() {
    if (busyHere())
        return;
    // The lists' texts "09시" and "30분" become "0930".
    const QString time = m_cbTime[0]->currentText().left(2) + m_cbTime[1]->currentText().left(2);
    QDate day = DateFromText(GetTag(m_day));
    // Without a readable accident day the search starts from today.
    if (!day.isValid())
        day = OfficeToday();
    if (rentPickerOpener())
        rentPickerOpener()(this, day, time, m_rent[1]->text().trimmed());
    m_box[0]->setFocus();
}

// Index 4 asks for a payment type, 0 to 3 for a partner under the slot's mode. The focus moves to
// the next box whether or not anything was picked.
void dlgUpdateAccident::BtnSelect_Click(int index) {
    if (busyHere() || index < 0 || index > 4)
        return;
    const PickerSlot& slot = kPickers[index];
    if (index == 4) {
        // Payment methods: the box's text searches when no code is held yet.
        const QString search = GetTag(m_box[29]).trimmed().isEmpty() ? m_box[29]->text() : QString();
        dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateAccident"), QStringLiteral("03"), search);
    } else if (partnerPickerOpener()) {
        partnerPickerOpener()(this, QString::fromLatin1(slot.mode));
    }
    m_box[slot.focusAfter]->setFocus();
}

// Text and tag go together: for the payment type screen() reads the tag, so a code left behind
// would still be saved under an empty box.
void dlgUpdateAccident::BtnCancel_Click(int index) {
    if (busyHere() || index < 0 || index > 4)
        return;
    QLineEdit* box = m_box[kPickers[index].box];
    box->clear();
    SetTag(box, QString());
}

void dlgUpdateAccident::BtnDtSelect_Click(int index) {
    // The date buttons act even while the busy flag is set.
    if (index == 2) {
        m_box[30]->clear();
        SetTag(m_box[30], QString());
        return;
    }
    // One calendar serves both dates. If it was open, the press only closes it and its tag is left
    // alone; choosing for the other box takes a second press.
    if (m_month->hideIfOpen())
        return;
    SetTag(m_month, QString::number(index));
    m_month->popUpBeside(index == 0 ? m_btnDt[0] : m_btnDt[1]);
    // The accident day is read from the tag because its box shows a display form; box 30 shows the
    // date text itself. When no valid date comes out, the calendar stays on the one it had.
    const QDate day = DateFromText(index == 0 ? GetTag(m_day) : m_box[30]->text());
    if (day.isValid())
        m_month->setDate(day);
}

// The calendar's tag, set by BtnDtSelect_Click, decides where the day goes: "0" is the accident
// day and leads on to the hour, "1" is the payment date and leads on to the amount. An invalid day
// closes the calendar and changes nothing.
void dlgUpdateAccident::takeDate(const QDate& day) {
    const QString slot = GetTag(m_month);
    m_month->hide();
    if (!day.isValid())
        return;
    if (slot == QLatin1String("0")) {
        setDay(DateText(day));
        m_cbTime[0]->setFocus();
    } else if (slot == QLatin1String("1")) {
        m_box[30]->setText(DateText(day));
        SetTag(m_box[30], DateText(day));
        m_box[31]->setFocus();
    }
}

void dlgUpdateAccident::BtnPic_Click(int index) {
    if (busyHere())
        return;
    // Only choosing a photo needs the file server settings; the other two buttons go on without
    // them.
    if (index == 0) {
        if (!mFtpReady) {
            MsgBox(QStringLiteral("파일서버 : 첨부파일을 사용하실 경우 FTP서버를 [환경설정]-[FTP서버 설정]에 관련 계정을 "
                                  "입력하신후 사용하시길 바랍니다.\r\n\r\n") +
                       QStringLiteral("자세한 문의사항은 Quillon 고객센터 ") + gInstall.supportTel.trimmed() +
                       QStringLiteral("으로 문의하여 주십시오.!"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("첨부파일"));
            return;
        }
    }
    RunPhotoButton({m_picture, m_imgSource, [this] { return ChooseFile(this, QStringLiteral("이미지 선택"), kImageFilter); },
                    [this](const QString& file) { showPicture(file); }, [this] { showPlaceholder(); }},
                   index);
}

// Returns true when there is nothing to send or no server is set up, so a save without a photo
// goes on. It must run before write gathers the form: SendPickedPhoto is handed m_imgSource, whose
// tag becomes the image path of the row.
bool dlgUpdateAccident::uploadPhoto() {
    const QString local = GetTag(m_picture).trimmed();
    if (local.isEmpty() || !mFtpReady)
        return true;
    if (!SendPickedPhoto(this, QStringLiteral("dlgUpdateAccident"), local, m_imgSource))
        return false;
    // The photo is on the server now: a second save does not send it again.
    SetTag(m_picture, QString());
    return true;
}

// When no local copy comes back, the placeholder that the load put up stays and the record remains
// usable.
void dlgUpdateAccident::fetchPhoto(const QString& imgPath) {
    const QString local = FetchStoredPhoto(AccidentPhotoFolder(), imgPath);
    if (!local.isEmpty())
        showPicture(local);
}

// Returning true consumes the key, so Enter in these boxes does not go on to the dialog's default
// handling. While the busy flag is set, no step runs and the key passes to the base class.
bool dlgUpdateAccident::eventFilter(QObject* watched, QEvent* e) {
    if (IsEnterKey(e) && !gBusy) {
        // Enter takes each box to the form's next step.
        EnterSteps steps = {
            {m_day, [this] { BtnDtSelect_Click(0); }},
            {m_box[30], [this] { BtnDtSelect_Click(1); }},
            {m_cbTime[0], [this] { m_cbTime[1]->setFocus(); }},
            {m_cbTime[1], [this] { BtnSerchRent_Click(); }}};
        // Each step copies p; a reference would be dangling by the time the step runs.
        for (int p = 0; p < 5; ++p)
            steps.append({m_box[kPickers[p].box], [this, p] { BtnSelect_Click(p); }});
        steps.append({m_box[31], [this] {
                          m_remark->setFocus();
                          m_remark->selectAll();
                      }});
        if (RunEnterStep(steps, watched))
            return true;
    }
    return EditDialog::eventFilter(watched, e);
}

// Fills the form from one stored row and returns whether that worked. The photo path is carried
// out of the callback in a local variable, so the download starts only after loadRecord has
// returned successfully.
bool dlgUpdateAccident::Sp_GetCarAcc(int nCarAccKey) {
    if (gBusy)
        return false;
    QString photo;
    const bool loaded = loadRecord(nCarAccKey, [this, nCarAccKey, &photo] {
        AccidentStored r;
        const WriteResult found = ReadAccident(nCarAccKey, &r);
        if (found != WriteResult::Done)
            return found;
        const QList<AccidentColumn>& cols = AccidentColumns();
        // Looks a value up by column name; r.values runs in the order of AccidentColumns(), which
        // the loop below uses as well.
        auto text = [&](const char* column) { return r.values.value(AccidentColumnIndex(column)).toString().trimmed(); };
        SetTag(m_lblKey, QString::number(nCarAccKey));
        const int status = text("AccStatus").toInt();
        // A status outside 0 to 2 selects the third button, so 7 shows as 2; an empty one reads as
        // 0 and selects the first.
        m_opt[status >= 0 && status <= 2 ? status : 2]->setChecked(true);
        setDay(text("AccDt"));
        int hour = 0, minute = 0;
        ParseAccidentTime(text("AccTime"), &hour, &minute);
        m_cbTime[0]->setCurrentIndex(hour);
        m_cbTime[1]->setCurrentIndex(minute);
        for (int i = 0; i < cols.size(); ++i) {
            const AccidentColumn& c = cols[i];
            const QVariant v = r.values.value(i);
            // The kind says where a value goes and how it is formed: Key and Caption go to the
            // rental labels, the others to the boxes. Kinds without a case are skipped; status,
            // day, time and image path are fetched by name outside the loop.
            switch (c.kind) {
            case AccKind::Key:
                SetTag(m_rent[c.control], v.isNull() ? QString() : v.toString().trimmed());
                break;
            case AccKind::Caption:
                // Label 4 shows the branch name that was read along with the row instead of the
                // column's own value.
                m_rent[c.control]->setText(c.control == 4 ? r.agentNm : v.toString().trimmed());
                break;
            case AccKind::Text:
                if (c.control == 27)
                    m_remark->setPlainText(v.toString().trimmed());
                else
                    m_box[c.control]->setText(v.toString().trimmed());
                break;
            case AccKind::Rate:
                m_box[c.control]->setText(AccidentRateText(v));
                break;
            case AccKind::Amount:
                m_box[c.control]->setText(AccidentAmountText(v));
                break;
            case AccKind::PaidType:
                m_box[29]->setText(r.paidTypeNm);
                // Name and code are set as a pair, so saving without a new pick hands back the
                // same code. NULL gives an empty tag.
                SetTag(m_box[29], v.isNull() ? QString() : v.toString().trimmed());
                break;
            default:
                break;
            }
        }
        m_regDt[0]->setText(QStringLiteral("등록일시 : ") + r.regDt + QStringLiteral(", 등록자 : ") + r.adminNm);
        m_regDt[1]->setText(r.editDt.isEmpty() ? QString()
                                               : QStringLiteral("수정일시 : ") + r.editDt + QStringLiteral(", 수정자 : ") +
                                                     r.updateAdminNm);
        mImgPath = text("AcImgPath");
        SetTag(m_imgSource, mImgPath);
        // Drops a file picked before this load; otherwise the next save would send it for the
        // record now shown.
        SetTag(m_picture, QString());
        showPlaceholder();
        photo = mImgPath;
        return WriteResult::Done;
    });
    // The photo comes over the web once the row is in and the connection closed.
    if (loaded && !photo.isEmpty())
        fetchPhoto(photo);
    return loaded;
}

// Reads the row again under the key already loaded, which also discards edits and a photo picked
// but not sent.
bool dlgUpdateAccident::reloadRecord() {
    return Sp_GetCarAcc(loadedKey().toInt());
}

// Checks in turn the place, the car, the fault ratios and every number, and stops at the first
// failure with a message. Nothing is sent or written here.
bool dlgUpdateAccident::checkInput() {
    if (!checkRequired(m_box[0], 0))
        return false;
    if (m_rent[1]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("사고관리 : 사고차량을 선택하여 주십시오.!!!"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("사고관리 ") + (pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정")));
        return false;
    }
    const FaultRatio ratio = CheckFaultRatios(m_box[3]->text(), m_box[19]->text());
    if (ratio != FaultRatio::Ok) {
        // Only a bad text in the other party's ratio points to box 19; a bad text in ours, or a
        // sum above 100 such as 60 and 50, points to box 3.
        QLineEdit* focus = ratio == FaultRatio::NotNumber2 ? m_box[19] : m_box[3];
        MsgBox(ratio == FaultRatio::Over
                   ? QStringLiteral("과실비율 : 과실비율은 쌍방 100%를 넘을수가 없습니다. 확인하여 주십시오!!!")
                   : QStringLiteral("과실비율 : 과실비율은 숫자로 입력하여 주십시오. 확인하여 주십시오!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("과실비율"));
        focus->setFocus();
        focus->selectAll();
        return false;
    }
    // Every number is read before anything is written: a text that is no number is reported as the
    // error reporter reports a failed conversion.
    QVariantList values;
    int bad = -1;
    if (!AccidentValues(screen(), &values, &bad)) {
        ReportHelperError(HelperErr::TypeMismatch);
        // The reported number is an m_box index, or -1 when no box is named. The memo, 27, has no
        // line edit to focus.
        if (bad >= 0 && bad != 27 && m_box[bad]) {
            m_box[bad]->setFocus();
            m_box[bad]->selectAll();
        }
        return false;
    }
    return true;
}

bool dlgUpdateAccident::confirmWrite() {
    // A photo that did not reach the server stops the save: nothing is written half.
    return uploadPhoto();
}

// Forms the values afresh instead of keeping those of checkInput, so the image path is the one in
// the tag after the upload. After an insert the new key goes into the tag of m_lblKey, where the
// report looks for it.
WriteResult dlgUpdateAccident::write() {
    QVariantList values;
    int bad = -1;
    if (!AccidentValues(screen(), &values, &bad))
        return WriteResult::Failed;
    int key = 0;
    const WriteResult r = SaveAccident(values, pboolAdd, GetTag(m_lblKey).trimmed().toInt(), gAdminCd, &key);
    if (r == WriteResult::Done && pboolAdd && key > 0)
        SetTag(m_lblKey, QString::number(key));
    return r;
}

// An empty pFrm means the accident list: its callback runs if one is set, otherwise the open list
// form is called by name. Opened from dlgUpdateCar, the car's own refresh runs with the car number
// now shown. With any other opener nothing is refreshed.
void dlgUpdateAccident::refreshByFrm() {
    if (pFrm.isEmpty()) {
        if (m_listRefresh)
            m_listRefresh();
        else
            CallOpenForm(QStringLiteral("frmCarAccident"), "BtnSerch_Click");
    } else if (pFrm == QLatin1String("dlgUpdateCar")) {
        const QString carNo = m_rent[1]->text().trimmed();
        if (!carNo.isEmpty() && m_carRefresh)
            m_carRefresh(carNo);
    }
}

void dlgUpdateAccident::extraButton(int index) {
    if (index != 2)
        return;
    const QString key = GetTag(m_lblKey).trimmed();
    // The report is printed by the stored row's key, so it is refused in add mode, even if a key
    // tag exists, and when no record is loaded. Edits not yet saved are not passed to it.
    if (pboolAdd || key.isEmpty()) {
        MsgBox(pboolAdd ? QStringLiteral("보고서 출력 : 보고서 출력은 사고내용을 저장하신후 사용하시길 바랍니다.")
                        : QStringLiteral("보고서 출력 : 출력하실 대상을 선택하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("보고서 출력"));
        return;
    }
    PrintAccidentReport(key, this);
}
