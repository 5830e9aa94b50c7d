/*
 * Runs the form for one violation notice: its moment and state, the rental it falls on, the
 * notice's own data and the office's processing and payments. Codes, the rental id and the
 * violation day live in widget tags beside the visible text; pickers, the calendar and the loader
 * write both, and form() gathers them for the save. A save goes through checkInput, confirmWrite
 * and write, and afterFailedWrite reacts to what the store refused. Two small tables tie each
 * picker or calendar button to its box and to the field that follows. The global busy flag
 * silences the date checks while code, not the clerk, fills the boxes.
 */
#include "fleet/incidents/ui/dlgUpdateRule.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/app/HelperError.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "fleet/incidents/RuleOpeners.h"
#include "fleet/incidents/RuleStore.h"
#include "fleet/incidents/RuleValues.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "fleet/incidents/ui/EditorParts.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kModule = QStringLiteral("B0006");
const QString kAdminFirst = QStringLiteral("    --  처리자  --");
const QColor kGrey(0xF7, 0xF7, 0xF7);

// Only the Base role of the widget's own palette copy changes, so its text and highlight colours
// stay as they were.
void paintGrey(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kGrey);
    w->setPalette(p);
}

QLabel* heading(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; padding-top: 6px; }"));
    return l;
}

// No amount and an amount of zero both give an empty box, so a loaded 0 is not shown as a figure;
// anything else passes through FormatAmtText, the same formatter the boxes apply while typing.
QString amountText(const std::optional<qint64>& amount) {
    return amount && *amount != 0 ? FormatAmtText(QString::number(*amount)) : QString();
}

// The code pickers: group, field, the field that takes the focus afterwards.
struct CodeSlot {
    const char* group;
    int box;
    int next;
};
// The position in this table is the index that the pick and clear buttons carry. Index 1, for
// example, opens code group "55" for m_box[11] and then moves the focus to m_box[16]. Reordering
// the rows would break the indexes passed to codeRow in buildFields.
constexpr CodeSlot kCodes[3] = {{"05", 3, 4}, {"55", 11, 16}, {"03", 15, 17}};
// The calendars: the field (0 the violation date) and the focus after a date is written.
struct DateSlot {
    int box;  // 0: txtUpdateDt
    int next; // -1: CbTime(0)
};
// The position here is the calendar slot: the index of the ▼ button and the number kept in the
// calendar's tag. Slot 2 writes m_box[9] and then focuses m_box[10]. Box 0 and next -1 are
// markers, not indexes into m_box.
constexpr DateSlot kDates[5] = {{0, -1}, {5, 11}, {9, 10}, {16, 12}, {17, 14}};

} // namespace

// buildFields has to come before the defaults, since it creates the calendar, date box, state
// buttons and staff list they touch. An existing notice gets only today's date and the first state
// here; its staff list and values arrive later through Sp_GetRule.
dlgUpdateRule::dlgUpdateRule(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("위반내역 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateRule"));
    guardRow("CarRule", "RuleKey");
    m_refreshAfterGone = true;
    buildFields();
    setWindowTitle(QStringLiteral("위반관리 처리"));
    titlePanel()->setText(QStringLiteral("■ 위반관리 처리   (해당 차량을 검색후 대여내역을 선택하여 주십시오.)"));
    {
        // Setting the date below fires textChanged; the guard makes dateCheck return at once
        // instead of judging a value that code has written.
        BusyGuard busy(this);
        const QDate today = OfficeToday();
        m_month->setDate(today);
        m_dt->setText(DateText(today));
        // dateCheck normally copies a whole day into this tag but is silent under the guard, so
        // the tag is set by hand. The rental search reads the tag, not the text.
        SetTag(m_dt, DateText(today));
        m_opt[0]->setChecked(true);
        if (pboolAdd) {
            // A failed open is tried once more. CloseDB follows in either case, so no path leaves
            // the connection open.
            if (OpenDB() || OpenDB()) {
                FillAdminCombo(m_admin, QString(), kAdminFirst);
                // Needs the date box already filled, because the next number is asked for with its
                // text.
                writeNextRuleNo();
            }
            CloseDB();
        }
    }
    watchKeys();
    resize(900, 760);
}

// Rental boxes are registered as fields 100 to 108, clear of the notice's own fields 0 to 18,
// while m_rent keeps the plain index. Layout code therefore asks for field(100 + i) and value code
// for m_rent[i].
QLineEdit* dlgUpdateRule::rentBox(int index, const QString& caption, int width) {
    QLineEdit* box = addBox(100 + index, caption, -1);
    box->setObjectName(QStringLiteral("txtRent_%1").arg(index));
    field(100 + index).panel->setObjectName(QStringLiteral("PLRent_%1").arg(index));
    if (index == 6)
        field(100 + index).caption->setObjectName(QStringLiteral("lblOrderNo"));
    else
        field(100 + index).caption->setObjectName(QStringLiteral("LblTitle11_%1").arg(index));
    if (width > 0)
        box->setMinimumWidth(width);
    m_rent[index] = box;
    return box;
}

// Takes the box's existing panel out of its old parent and lays it in a new row with the calendar
// button, so addBox must have run first. selectIndex is a slot in kDates and must match the box,
// because the click handlers look the box up again by that slot.
QWidget* dlgUpdateRule::dateRow(QLineEdit* box, int selectIndex, bool clearButton) {
    auto* row = new QWidget(this);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    QWidget* panel = box->parentWidget();
    lay->addWidget(panel, 1);
    m_btnDt[selectIndex] = new QPushButton(QStringLiteral("▼"), row);
    m_btnDt[selectIndex]->setObjectName(QStringLiteral("BtnDtSelect_%1").arg(selectIndex));
    // Qt makes push buttons in a dialog auto-default, which would let Enter press one of them;
    // Enter has to stay free for the step-by-step path between fields.
    m_btnDt[selectIndex]->setAutoDefault(false);
    m_btnDt[selectIndex]->setFixedWidth(28);
    lay->addWidget(m_btnDt[selectIndex]);
    connect(m_btnDt[selectIndex], &QPushButton::clicked, this, [this, selectIndex] { BtnDtSelect_Click(selectIndex); });
    if (clearButton) {
        auto* clear = new QPushButton(QStringLiteral("✕"), row);
        clear->setObjectName(QStringLiteral("BtnDtCancel_%1").arg(selectIndex));
        clear->setAutoDefault(false);
        clear->setFixedWidth(28);
        lay->addWidget(clear);
        connect(clear, &QPushButton::clicked, this, [this, selectIndex] { BtnDtCancel_Click(selectIndex); });
    }
    return row;
}

// The same arrangement for a code box; index is the row in kCodes that both button handlers use to
// find the box again.
QWidget* dlgUpdateRule::codeRow(QLineEdit* box, int index) {
    auto* row = new QWidget(this);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(box->parentWidget(), 1);
    AddPickButtons(lay, row, index, QStringLiteral("✕"), 28, [this, index] { BtnSelect_Click(index); },
                   [this, index] { BtnCancel_Click(index); });
    return row;
}

void dlgUpdateRule::buildFields() {
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    body()->addStretch();
    int row = 0;
    // The form has two logical columns, each a caption and control pair: col 1 lands in grid
    // columns 2 and 3. span counts grid columns, so 3 stretches a control from column 1 to the
    // right edge. row is captured by reference and advanced by the caller, so two calls can share
    // a line.
    auto put = [&](QWidget* caption, QWidget* control, int col, int span = 1) {
        grid->addWidget(caption, row, col * 2);
        grid->addWidget(control, row, col * 2 + 1, 1, span);
    };
    auto panelOf = [this](int i) { return static_cast<QWidget*>(field(i).panel); };

    // 1. The violation's moment and the state.
    m_lblKey = heading(this, QStringLiteral("LblKey"), QStringLiteral("1. 위반일시"));
    grid->addWidget(m_lblKey, row++, 0, 1, 4);
    auto* states = new QWidget(this);
    auto* stateLay = new QHBoxLayout(states);
    stateLay->setContentsMargins(0, 0, 0, 0);
    const QString stateText[3] = {QStringLiteral(" 접  수"), QStringLiteral(" 처  리"), QStringLiteral(" 미  결")};
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(stateText[i], states);
        m_opt[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        stateLay->addWidget(m_opt[i]);
    }
    stateLay->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("처리상태"), this), row, 0);
    grid->addWidget(states, row++, 1, 1, 3);

    m_dt = addBox(0, QStringLiteral("위반일시"), -1);
    m_dt->setObjectName(QStringLiteral("txtUpdateDt"));
    field(0).caption->setObjectName(QStringLiteral("LblTitle1_0"));
    field(0).panel->setObjectName(QString());
    paintGrey(m_dt);
    m_dt->setAlignment(Qt::AlignCenter);
    put(field(0).caption, dateRow(m_dt, 0, false), 0);
    auto* timeRow = new QFrame(this);
    timeRow->setObjectName(QStringLiteral("PLtxtBack_0"));
    auto* timeLay = new QHBoxLayout(timeRow);
    timeLay->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        m_time[i] = new QComboBox(timeRow);
        m_time[i]->setObjectName(QStringLiteral("CbTime_%1").arg(i));
        timeLay->addWidget(m_time[i]);
    }
    // Items are added in counting order from 0, so an item's index equals its value: index 9 is
    // "09시" or "09분". Sp_GetRule selects the stored hour and minute by index and depends on this.
    // Hours stop after 23.
    for (int i = 0; i < 60; ++i) {
        const QString two = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (i < 24)
            m_time[0]->addItem(two + QStringLiteral("시"));
        m_time[1]->addItem(two + QStringLiteral("분"));
    }
    auto* search = m_search = new QPushButton(QStringLiteral("내역찾기"), timeRow);
    search->setObjectName(QStringLiteral("BtnSerchRent"));
    search->setAutoDefault(false);
    timeLay->addWidget(search);
    timeLay->addStretch();
    connect(search, &QPushButton::clicked, this, [this] { BtnSerchRent_Click(); });
    auto* timeCaption = new QLabel(QStringLiteral("시간"), this);
    timeCaption->setObjectName(QStringLiteral("LblTitle_0"));
    put(timeCaption, timeRow, 1);
    ++row;

    // 2. The rental running at the time, copied when it is picked.
    grid->addWidget(heading(this, QStringLiteral("Label1"), QStringLiteral("2. 대여정보")), row++, 0, 1, 4);
    rentBox(0, QStringLiteral("대여일시"), 0);
    rentBox(8, QStringLiteral("반납일시"), 0);
    // This panel's tag holds the id of the picked rental; no visible box shows it. The save and
    // the contract print both read it from here.
    m_rentPanel = field(100).panel;
    put(field(100).caption, panelOf(100), 0);
    put(field(108).caption, panelOf(108), 1);
    ++row;
    const QString rentCaption[8] = {QString(), QStringLiteral("차량번호"), QStringLiteral("모델명칭"),
                                    QStringLiteral("고객성명"), QStringLiteral("영업소명"), QStringLiteral("주민(사업)"),
                                    QStringLiteral("휴대번호"), QStringLiteral("고객주소")};
    for (int i = 1; i <= 7; ++i)
        rentBox(i, rentCaption[i], 0);
    // Lays out the pairs 1/2, 3/4 and 5/6; the address, 7, follows alone across the full width.
    for (int i = 1; i <= 6; i += 2) {
        put(field(100 + i).caption, panelOf(100 + i), 0);
        put(field(101 + i).caption, panelOf(101 + i), 1);
        ++row;
    }
    put(field(107).caption, panelOf(107), 0, 3);
    ++row;
    // The caption of the mobile number box doubles as the carrier of the rental's order number:
    // setRentPick stores it in the tag and form() reads it.
    m_lblOrderNo = field(106).caption;
    m_rent[0]->setAlignment(Qt::AlignCenter);
    m_rent[8]->setAlignment(Qt::AlignCenter);

    // 3. The notice.
    grid->addWidget(heading(this, QStringLiteral("Label2"), QStringLiteral("3. 위반정보")), row++, 0, 1, 4);
    m_box[1] = addBox(1, QStringLiteral("발행번호"));
    auto* noRow = new QWidget(this);
    auto* noLay = new QHBoxLayout(noRow);
    noLay->setContentsMargins(0, 0, 0, 0);
    noLay->addWidget(panelOf(1), 1);
    auto* number = new QPushButton(QStringLiteral("생성"), noRow);
    number->setObjectName(QStringLiteral("BtnRuleNo"));
    number->setAutoDefault(false);
    noLay->addWidget(number);
    connect(number, &QPushButton::clicked, this, [this] { BtnRuleNo_Click(); });
    put(field(1).caption, noRow, 0);
    m_box[2] = addBox(2, QStringLiteral("발행기관"));
    put(field(2).caption, panelOf(2), 1);
    ++row;
    m_box[7] = addBox(7, QStringLiteral("전화번호"));
    m_box[8] = addBox(8, QStringLiteral("팩스번호"));
    put(field(7).caption, panelOf(7), 0);
    put(field(8).caption, panelOf(8), 1);
    ++row;
    m_box[3] = addBox(3, QStringLiteral("위반내용"));
    put(field(3).caption, codeRow(m_box[3], 0), 0);
    m_box[4] = addBox(4, QStringLiteral("위반장소"));
    put(field(4).caption, panelOf(4), 1);
    ++row;
    m_box[9] = addBox(9, QStringLiteral("납부기한"));
    put(field(9).caption, dateRow(m_box[9], 2, true), 0);
    m_box[10] = addBox(10, QStringLiteral("과태료(원금/감경)"));
    m_box[18] = addBox(18, QString(), 10);
    auto* fines = new QWidget(this);
    auto* fineLay = new QHBoxLayout(fines);
    fineLay->setContentsMargins(0, 0, 0, 0);
    fineLay->addWidget(panelOf(10));
    fineLay->addWidget(new QLabel(QStringLiteral("/"), fines));
    fineLay->addWidget(panelOf(18));
    // The second fine shares the row and caption of field 10. Its own caption is never placed in
    // the grid, so it would otherwise show at a stray position.
    field(18).caption->hide();
    put(field(10).caption, fines, 1);
    ++row;

    // 4. The office's processing and the money.
    grid->addWidget(heading(this, QStringLiteral("Label3"), QStringLiteral("4. 처리내역")), row++, 0, 1, 4);
    m_admin = new QComboBox(this);
    m_admin->setObjectName(QStringLiteral("CbAdmin"));
    auto* adminCaption = new QLabel(QStringLiteral("처리직원"), this);
    adminCaption->setObjectName(QStringLiteral("LblTitle1_9"));
    put(adminCaption, m_admin, 0);
    m_box[5] = addBox(5, QStringLiteral("처리일시"));
    put(field(5).caption, dateRow(m_box[5], 1, true), 1);
    ++row;
    m_box[11] = addBox(11, QStringLiteral("처리방식"));
    put(field(11).caption, codeRow(m_box[11], 1), 0);
    m_box[16] = addBox(16, QStringLiteral("입금일시"));
    put(field(16).caption, dateRow(m_box[16], 3, true), 1);
    ++row;
    m_box[12] = addBox(12, QStringLiteral("입금금액"));
    m_box[13] = addBox(13, QStringLiteral("입금자명"));
    put(field(12).caption, panelOf(12), 0);
    put(field(13).caption, panelOf(13), 1);
    ++row;
    m_box[15] = addBox(15, QStringLiteral("납부방식"));
    put(field(15).caption, codeRow(m_box[15], 2), 0);
    m_box[17] = addBox(17, QStringLiteral("납부일시"));
    put(field(17).caption, dateRow(m_box[17], 4, true), 1);
    ++row;
    m_box[14] = addBox(14, QStringLiteral("납부금액"));
    put(field(14).caption, panelOf(14), 0);
    ++row;
    m_remark = addMemo(6, QStringLiteral("비고사항"));
    m_remark->setFixedHeight(60);
    put(field(6).caption, panelOf(6), 0, 3);
    ++row;
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The captions of the fields that matter most are marked red (the "※" of the paper form).
    for (QLabel* l : {field(0).caption, field(100).caption, field(3).caption})
        l->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));

    addButton(2, QStringLiteral("공문인쇄"));
    addButton(3, QStringLiteral("계 약 서"));

    // Boxes that the pickers and the calendar fill are grey and never highlighted; the dates are
    // the calendar's alone.
    for (int i : {3, 11, 15, 5, 9, 16, 17})
        paintGrey(m_box[i]);
    // Only the date boxes become read-only. The code boxes 3, 11 and 15 are grey too but stay open
    // to typing, because BtnSelect_Click uses a typed name as the search word.
    for (int i : {5, 9, 16, 17}) {
        m_box[i]->setReadOnly(true);
        m_box[i]->setAlignment(Qt::AlignCenter);
    }
    for (int i : {10, 18, 12, 14})
        m_box[i]->setAlignment(Qt::AlignRight);

    // Byte limits and live formats.
    for (int i : {1, 2, 3, 4, 13})
        LimitByteLen(m_box[i], 50);
    LimitByteLen(m_remark, 250);
    for (int i = 1; i <= 4; ++i)
        LimitByteLen(m_rent[i], 50);
    LimitByteLen(m_rent[5], 15);
    LimitByteLen(m_rent[7], 180);
    // The byte limit is applied to the formatted text, so characters added by the formatting count
    // towards the 15 bytes. Limiting first could let the formatted number outgrow them.
    auto telBox = [](QLineEdit* box) {
        OnBoxChange(box, [](const BoxText& b) {
            const QString t = FormatTelNo(b.text);
            return LimitByteLen(BoxText{t, int(t.size())}, 15);
        });
    };
    telBox(m_rent[6]);
    telBox(m_box[7]);
    telBox(m_box[8]);
    // As with telephone numbers, the amount is formatted first and limited afterwards, so
    // separators use up part of the 15 bytes.
    for (int i : {10, 12, 14, 18}) {
        OnBoxChange(m_box[i], [](const BoxText& b) {
            const QString t = FormatAmtText(b.text);
            return LimitByteLen(BoxText{t, int(t.size())}, 15);
        });
    }
    // The number filter.
    for (QLineEdit* b : {m_rent[0], m_rent[5], m_rent[6], m_rent[8], m_box[7], m_box[8], m_box[10], m_box[12],
                         m_box[14], m_box[18]})
        NumKeyOnly(b);
    // The date checks of the typed dates.
    LimitByteLen(m_dt, 10);
    LimitByteLen(m_rent[0], 10);
    LimitByteLen(m_rent[8], 10);
    // textChanged also fires for text set by code, not just for typing, so whoever fills these
    // boxes in bulk must hold the busy flag or the checks and their message boxes will run.
    connect(m_dt, &QLineEdit::textChanged, this, [this] { dateCheck(m_dt, QStringLiteral("잘못된 일시"), nullptr); });
    connect(m_rent[0], &QLineEdit::textChanged, this,
            [this] { dateCheck(m_rent[0], QStringLiteral("잘못된 날짜형식"), m_rent[8]); });
    connect(m_rent[8], &QLineEdit::textChanged, this,
            [this] { dateCheck(m_rent[8], QStringLiteral("잘못된 날짜형식"), m_rent[1]); });

    // The Enter path: date, hour, minute, rental search, number, authority, telephone, fax, kind,
    // place, deadline, fines, staff, processing, deposit, payment, remarks.
    auto next = [](QLineEdit* box, QLineEdit* to) {
        EnterToNext(box, to);
        SelectAllText(to);
    };
    next(m_rent[0], m_rent[8]);
    next(m_rent[8], m_rent[1]);
    for (int i = 1; i <= 6; ++i)
        next(m_rent[i], m_rent[i + 1]);
    next(m_rent[7], m_box[1]);
    next(m_box[1], m_box[2]);
    next(m_box[2], m_box[7]);
    next(m_box[7], m_box[8]);
    next(m_box[8], m_box[3]);
    next(m_box[4], m_box[9]);
    next(m_box[10], m_box[18]);
    next(m_box[12], m_box[13]);
    next(m_box[13], m_box[15]);
    // These widgets get no EnterToNext link, since they are combo boxes or have a step of their
    // own; eventFilter decides where Enter leads from them.
    for (QWidget* w : {static_cast<QWidget*>(m_dt), static_cast<QWidget*>(m_time[0]),
                       static_cast<QWidget*>(m_time[1]), static_cast<QWidget*>(m_admin),
                       static_cast<QWidget*>(m_box[18]), static_cast<QWidget*>(m_box[14])})
        w->installEventFilter(this);
    for (int i : {3, 11, 15, 5, 9, 16, 17})
        m_box[i]->installEventFilter(this);

    // The calendar floats over the fields.
    m_month = new MonthViewPanel(this);
    m_month->hideYears();
    connect(m_month, &MonthViewPanel::dateTaken, this, &dlgUpdateRule::takeDate);
    connect(m_month, &MonthViewPanel::todayAsked, this, &dlgUpdateRule::takeToday);
    connect(m_month, &MonthViewPanel::cancelAsked, m_month, &QWidget::hide);
}

// Runs on every change of a date box. Up to 7 characters are left alone as still being typed; from
// the 8th the text goes through MaskDate, and only a text of exactly 10 characters is judged as a
// date. selectNext may be null.
void dlgUpdateRule::dateCheck(QLineEdit* box, const QString& title, QLineEdit* selectNext) {
    if (gBusy)
        return;
    const QString t = box->text().trimmed();
    if (t.size() > 7) {
        const QString masked = MaskDate(t);
        // Compared with the raw text, not the trimmed one, so surrounding spaces also cause a
        // rewrite. setText re-enters this method before it returns; the inner run finishes the
        // work, which is why the outer one stops here.
        if (masked != box->text()) {
            box->setText(masked); // runs this check again on the new text
            return;
        }
    }
    if (t.size() != 10)
        return;
    // The date must parse and also spell back to the same text, so ten characters that merely
    // resemble a date, such as 2024-02-30, are refused.
    if (!DateFromText(t).isValid() || DateText(DateFromText(t)) != t) {
        MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"), MsgIcon::Critical,
               MsgButtons::Ok, title);
        // Clearing fires this check once more; the empty text leaves at the length test, so no
        // second message appears.
        box->clear();
        box->setFocus();
        return;
    }
    // A whole day typed into the violation date is the day the rental search centres on, as a
    // day from the calendar is (a clerk types the notice's date far more often than not).
    if (box == m_dt)
        SetTag(m_dt, t);
    // Selects the following box's content without moving the focus there.
    if (selectNext)
        selectNext->setSelection(0, int(selectNext->text().trimmed().size()));
}

// Maps a calendar slot to its box. Slot 0 is the violation date, which lives in m_dt and not in
// m_box; a slot outside 0 to 4 gives null, and callers that take an unchecked index test for that.
QLineEdit* dlgUpdateRule::dateBox(int tagIndex) const {
    if (tagIndex < 0 || tagIndex > 4)
        return nullptr;
    return kDates[tagIndex].box == 0 ? m_dt : m_box[kDates[tagIndex].box];
}

// Null for an index outside kCodes; both button handlers test it before touching the box.
QLineEdit* dlgUpdateRule::codeBox(int index) const {
    return index >= 0 && index < 3 ? m_box[kCodes[index].box] : nullptr;
}

// Expects the caller to have opened the database. The number is worked out for the date now in the
// box, and when none can be had the number box keeps its content.
void dlgUpdateRule::writeNextRuleNo() {
    QString next;
    if (NextRuleNo(m_dt->text(), &next))
        m_box[1]->setText(next);
}

// Works for new and stored notices alike, but fills only an empty box: an assigned number must be
// deleted by the clerk first.
void dlgUpdateRule::BtnRuleNo_Click() {
    if (gBusy)
        return;
    if (!m_box[1]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("발행번호 : 이미 부여된 발행번호가 있습니다. 발행번호 재 설정시 삭제하신후 사용하십시오.!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("발행번호 자동부여"));
        return;
    }
    {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB())
            writeNextRuleNo();
    }
    CloseDB();
}

// Renews the number of a new notice for the date now entered. Unlike BtnRuleNo_Click it does not
// ask whether the box already holds a number. A stored notice, or one with an empty date, keeps
// what it has.
void dlgUpdateRule::SetNewRuleNo() {
    if (m_dt->text().trimmed().isEmpty() || !pboolAdd)
        return;
    {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB())
            writeNextRuleNo();
    }
    CloseDB();
}

// The number is settled before the picker opens. The search is centred on the day in the date
// box's tag, which holds the last whole day typed, picked or loaded, and is narrowed by the time
// and by any plate already in the form.
void dlgUpdateRule::BtnSerchRent_Click() {
    if (gBusy)
        return;
    SetNewRuleNo();
    // A notice stored without a violation date keeps the picker's own period.
    const QDate offence = DateFromText(GetTag(m_dt).trimmed());
    RunRuleRentPicker(this, offence, RuleTimeDigits(m_time[0]->currentText(), m_time[1]->currentText()),
                      m_rent[1]->text().trimmed());
    m_box[1]->setFocus();
}

// Called back by the picker with the chosen rental. The busy flag keeps the two rental date boxes
// from being checked while they are filled, so their values go in as given.
void dlgUpdateRule::setRentPick(const RuleRentValues& v) {
    BusyGuard busy(this);
    SetTag(m_rentPanel, v.orderId.trimmed());
    // The days are optional: a rental without a start or end day leaves the corresponding box
    // unchanged.
    if (v.startDay)
        m_rent[0]->setText(v.startDay->trimmed());
    if (v.endDay)
        m_rent[8]->setText(v.endDay->trimmed());
    // The order of this array is the mapping: entry i goes into m_rent[i + 1], from the plate in 1
    // to the address in 7. Sp_GetRule uses the same order.
    const QString* texts[7] = {&v.carNo, &v.carNm, &v.custNm, &v.agentNm, &v.juminNo, &v.telNo, &v.address};
    for (int i = 0; i < 7; ++i)
        m_rent[i + 1]->setText(texts[i]->trimmed());
    SetTag(m_lblOrderNo, v.orderNo.trimmed());
}

// Opens the code picker for one row of kCodes. Once a code is held in the tag, the search word is
// empty, so the shown name does not narrow the list.
void dlgUpdateRule::BtnSelect_Click(int index) {
    if (gBusy || !codeBox(index))
        return;
    QLineEdit* box = codeBox(index);
    // A name typed while no code is held becomes the search word.
    const QString search = GetTag(box).trimmed().isEmpty() ? box->text().trimmed() : QString();
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateRule"), QLatin1String(kCodes[index].group), search);
    // Runs as soon as ShowPicker returns, without asking whether a code was chosen.
    m_box[kCodes[index].next]->setFocus();
}

void dlgUpdateRule::BtnCancel_Click(int index) {
    if (gBusy || !codeBox(index))
        return;
    codeBox(index)->clear();
    // The save takes the code from the tag, not from the text; without this line an emptied box
    // would still store its old code.
    SetTag(codeBox(index), QString());
}

// One calendar serves all five date boxes. If hideIfOpen reports that it was open, the click only
// closes it, whichever ▼ was pressed.
void dlgUpdateRule::BtnDtSelect_Click(int index) {
    QLineEdit* box = dateBox(index);
    if (!box)
        return;
    if (m_month->hideIfOpen())
        return;
    // Remembers which box asked; writeDate has only this tag to find its target, so it must be set
    // before a day can be taken.
    SetTag(m_month, QString::number(index));
    m_month->popUpBeside(m_btnDt[index]);
    // The calendar starts on the field's date; a text that is no date keeps the calendar's own.
    const QDate day = DateFromText(box->text().trimmed());
    if (day.isValid())
        m_month->setDate(day);
}

// Slot 0 is excluded: the violation date has no clear button. The range test also guarantees that
// dateBox returns a box below.
void dlgUpdateRule::BtnDtCancel_Click(int index) {
    if (gBusy || index < 1 || index > 4)
        return;
    dateBox(index)->clear();
    SetTag(dateBox(index), QString());
}

void dlgUpdateRule::takeDate(const QDate& day) {
    if (gBusy)
        return;
    writeDate(day);
}

// Shared end of both calendar paths. The slot comes from the calendar's tag, so a missing or
// non-numeric tag, like an invalid day, changes nothing in the form.
void dlgUpdateRule::writeDate(const QDate& day) {
    bool ok = false;
    const int slot = GetTag(m_month).toInt(&ok);
    // Hidden before the tests below, so the calendar closes even when no date is written.
    m_month->hide();
    QLineEdit* box = ok ? dateBox(slot) : nullptr;
    if (!box || !day.isValid())
        return;
    // Tag and text are written together here because dateCheck, which would tag a violation date,
    // does nothing while the busy flag is up.
    SetTag(box, DateText(day));
    box->setText(DateText(day));
    // Slot 0 goes on to the hour list, the others to the box named in kDates; slot 4, for
    // instance, fills m_box[17] and moves to m_box[14].
    if (kDates[slot].next < 0)
        m_time[0]->setFocus();
    else
        m_box[kDates[slot].next]->setFocus();
}

void dlgUpdateRule::takeToday() {
    // "오늘로" acts whatever the busy flag says.
    const QDate today = OfficeToday();
    m_month->setDate(today);
    writeDate(today);
}

// Handles Enter for the widgets that buildFields registered with this filter. While the busy flag
// is up, Enter is passed to the base class like any other event.
bool dlgUpdateRule::eventFilter(QObject* watched, QEvent* e) {
    if (IsEnterKey(e) && !gBusy) {
        // Enter takes each box to the form's next step: the code and date boxes open their pickers.
        EnterSteps steps = {
            {m_dt, [this] { m_time[0]->setFocus(); }},   {m_time[0], [this] { m_time[1]->setFocus(); }},
            {m_time[1], [this] { BtnSerchRent_Click(); }}, {m_admin, [this] { m_box[5]->setFocus(); }},
            {m_box[18], [this] { m_admin->setFocus(); }},  {m_box[14], [this] { m_remark->setFocus(); }}};
        for (int i = 0; i < 3; ++i)
            steps.append({m_box[kCodes[i].box], [this, i] { BtnSelect_Click(i); }});
        // Starts at 1 because the violation date is meant to be typed: its Enter step, listed
        // above, leads to the hour and not to the calendar.
        for (int i = 1; i < 5; ++i)
            steps.append({m_box[kDates[i].box], [this, i] { BtnDtSelect_Click(i); }});
        // Returning true consumes the key, so the focused widget and the dialog do not act on the
        // same Enter again.
        if (RunEnterStep(steps, watched))
            return true;
    }
    return EditDialog::eventFilter(watched, e);
}

// Loads one notice into the form through the base class's loadRecord, which gets the reading and
// filling as a callback. A call during other work is refused with false.
bool dlgUpdateRule::Sp_GetRule(int nRuleKey) {
    if (gBusy)
        return false;
    return loadRecord(nRuleKey, [this, nRuleKey] {
        RuleRow r;
        const WriteResult found = ReadRule(nRuleKey, &r);
        // Whatever ReadRule reports is handed on unchanged, before any control has been touched.
        if (found != WriteResult::Done)
            return found;
        int hour = 0, minute = 0;
        if (!ReadRuleTime(r.ruleTime, &hour, &minute)) {
            // A time of another form would be saved back as 00시:00분: the notice is not opened.
            MsgBox(QStringLiteral("위반내역 : 저장된 위반시간(") + r.ruleTime +
                       QStringLiteral(")을 읽을 수 없어 내역을 열 수 없습니다. 관리자에게 문의하여 주십시오."),
                   MsgIcon::Critical, MsgButtons::Ok, windowTitle());
            return WriteResult::Failed;
        }
        // Under the loader's busy flag: no change rule runs on what is loaded.
        SetTag(m_lblKey, QString::number(r.ruleKey));
        // Any state but the first two is pending, as the list shows it.
        const int state = r.status == QLatin1String("0") ? 0 : r.status == QLatin1String("1") ? 1 : 2;
        m_opt[state]->setChecked(true);
        // The tag has to be written explicitly, since dateCheck stays silent during loading;
        // otherwise the rental search would still centre on the day set by the constructor.
        SetTag(m_dt, r.ruleDt);
        m_dt->setText(r.ruleDt);
        m_time[0]->setCurrentIndex(hour);
        m_time[1]->setCurrentIndex(minute);
        m_box[1]->setText(r.ruleNo);
        m_box[2]->setText(r.corp);
        m_box[4]->setText(r.area);
        m_box[5]->setText(r.proDt);
        m_remark->setPlainText(r.remark);
        m_box[7]->setText(r.corpTel);
        m_box[8]->setText(r.corpFax);
        m_box[9]->setText(r.limitDt);
        m_box[13]->setText(r.inName);
        m_box[16]->setText(r.inPaidDt);
        m_box[17]->setText(r.nabuDt);
        m_box[3]->setText(r.bNm);
        // The box shows the name and the tag keeps the code. They must be loaded as a pair,
        // because form() sends back only the code. The same holds for boxes 11 and 15.
        SetTag(m_box[3], r.bCd);
        m_box[11]->setText(r.proNm);
        SetTag(m_box[11], r.proCd);
        m_box[15]->setText(r.payTypeNm);
        SetTag(m_box[15], r.payType);
        m_box[10]->setText(amountText(r.reqAmt));
        m_box[18]->setText(amountText(r.preReqAmt));
        m_box[12]->setText(amountText(r.inAmt));
        m_box[14]->setText(amountText(r.payAmt));
        SetTag(m_rentPanel, r.orderId);
        m_rent[0]->setText(r.sDt);
        m_rent[8]->setText(r.eDt);
        const QString* texts[7] = {&r.carNo, &r.carNm, &r.custNm, &r.agentNm, &r.juminNo, &r.telNo, &r.address};
        for (int i = 0; i < 7; ++i)
            m_rent[i + 1]->setText(*texts[i]);
        // A staff member no longer in Admin keeps an item of their own, so a save keeps the code.
        FillAdminCombo(m_admin, r.adminCd, kAdminFirst);
        return WriteResult::Done;
    });
}

bool dlgUpdateRule::reloadRecord() {
    return Sp_GetRule(loadedKey().toInt());
}

// Collects the controls as they stand, without trimming or converting; RuleColumnValues does the
// conversion. checkInput and write both call it, so they judge and store the form by the same
// rules.
RuleForm dlgUpdateRule::form() const {
    RuleForm f;
    // Anything but the first two buttons counts as 2, matching how Sp_GetRule loads an unknown
    // state.
    f.status = m_opt[0]->isChecked() ? 0 : m_opt[1]->isChecked() ? 1 : 2;
    f.ruleDt = m_dt->text();
    f.hour = m_time[0]->currentText();
    f.minute = m_time[1]->currentText();
    f.orderId = GetTag(m_rentPanel);
    f.ruleNo = m_box[1]->text();
    f.corp = m_box[2]->text();
    f.corpTel = m_box[7]->text();
    f.corpFax = m_box[8]->text();
    f.area = m_box[4]->text();
    f.limitDt = m_box[9]->text();
    f.reqAmt = m_box[10]->text();
    f.preReqAmt = m_box[18]->text();
    f.bCd = GetTag(m_box[3]);
    // Index 0 is the prompt line and -1 an empty list; both give an invalid QVariant, meaning that
    // no staff member was chosen.
    f.adminCd = m_admin->currentIndex() > 0 ? m_admin->currentData() : QVariant();
    f.proDt = m_box[5]->text();
    f.proCd = GetTag(m_box[11]);
    f.inPaidDt = m_box[16]->text();
    f.inAmt = m_box[12]->text();
    f.inName = m_box[13]->text();
    f.payType = GetTag(m_box[15]);
    f.nabuDt = m_box[17]->text();
    f.payAmt = m_box[14]->text();
    f.remark = m_remark->toPlainText();
    f.sDt = m_rent[0]->text();
    f.eDt = m_rent[8]->text();
    f.carNo = m_rent[1]->text();
    f.carNm = m_rent[2]->text();
    f.custNm = m_rent[3]->text();
    f.agentNm = m_rent[4]->text();
    f.juminNo = m_rent[5]->text();
    f.telNo = m_rent[6]->text();
    f.address = m_rent[7]->text();
    f.orderNo = GetTag(m_lblOrderNo);
    return f;
}

// The first gate of a save: the violation kind is required, the date must be whole or empty, and
// all values must convert. Nothing is written here.
bool dlgUpdateRule::checkInput() {
    if (!checkRequired(m_box[3], 3))
        return false;
    // A violation date that spells no day would be listed under no period: refused, as typed.
    const QString day = m_dt->text().trimmed();
    // dateCheck judges only texts of exactly 10 characters, so a shorter leftover such as 2024-03
    // gets this far and is caught here. An empty date is allowed.
    if (!day.isEmpty() && DateText(DateFromText(day)) != day) {
        MsgBox(QStringLiteral("올바른 일시가 아닙니다. 다시 입력하여 주십시오.! 형식 (YYYY-MM-DD)"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("잘못된 일시"));
        m_dt->setFocus();
        return false;
    }
    // A trial conversion: the values are thrown away and write() builds them again. It lets a bad
    // entry stop the save before the clerk is asked about a duplicate number.
    QHash<QString, QVariant> values;
    QString bad;
    if (!RuleColumnValues(form(), gAdminCd, gAgentCd, &values, &bad)) {
        ReportHelperError(HelperErr::TypeMismatch);
        return false;
    }
    return true;
}

// Asks before a notice number is used twice. An empty number needs no question.
bool dlgUpdateRule::confirmWrite() {
    // Reset on each attempt, so a yes given for one number cannot carry over to a later save with
    // another.
    m_duplicateAgreed = false;
    const QString ruleNo = m_box[1]->text().trimmed();
    if (ruleNo.isEmpty())
        return true;
    // A stored notice passes its own key so that it is not taken for its own duplicate; a new one
    // has no key yet and passes 0.
    const int others = CountRuleNo(ruleNo, pboolAdd ? 0 : GetTag(m_lblKey).trimmed().toInt());
    // A negative result means the count failed; the save stops rather than going on without
    // knowing.
    if (others < 0)
        return false;
    if (others == 0)
        return true;
    if (MsgBox(QStringLiteral("이미 등록된 발행번호입니다. 그래도 등록을 계속 진행하시겠습니까?"), MsgIcon::Critical,
               MsgButtons::YesNo, QStringLiteral("이미 등록된 발행번호")) != MsgAnswer::Yes) {
        m_box[1]->setFocus();
        return false;
    }
    // write() hands this to SaveRule, which can then tell an accepted duplicate from one that
    // appeared after the question.
    m_duplicateAgreed = true;
    return true;
}

// The values are read from the controls again rather than kept from checkInput. SaveRule fills
// m_refusal when it turns the notice down, and afterFailedWrite reads it, so it is emptied first.
WriteResult dlgUpdateRule::write() {
    m_refusal = {};
    QHash<QString, QVariant> values;
    QString bad;
    if (!RuleColumnValues(form(), gAdminCd, gAgentCd, &values, &bad))
        return WriteResult::Failed;
    return SaveRule(values, pboolAdd, GetTag(m_lblKey).trimmed().toInt(), m_duplicateAgreed, &m_refusal);
}

// Decides what the clerk does next after a refused save. A rental problem is handled first and
// ends the matter; a failure with neither reason recorded passes without action here.
void dlgUpdateRule::afterFailedWrite() {
    // Works on a copy and empties the member at once, because the retry below can start another
    // save that fills it anew.
    const RuleSaveRefusal refused = m_refusal;
    m_refusal = {};
    if (refused.rental != RuleRentalFit::Fits) {
        // Nothing is cleared: the moment or the rental is wrong, and the clerk knows which.
        MsgBox(RuleRentalRefusal(refused.rental, refused.moment, refused.span), MsgIcon::Critical, MsgButtons::Ok,
               RuleRentalRefusalTitle());
        // If the rental itself is the problem, the focus goes to the search button so another can
        // be picked; otherwise it goes to the violation date.
        const bool pickAgain = refused.rental == RuleRentalFit::Gone || refused.rental == RuleRentalFit::NeverOut;
        if (pickAgain)
            m_search->setFocus();
        else
            m_dt->setFocus();
        return;
    }
    // Another desk stored the number since the question: ask it again, now that the number shows.
    if (refused.numberTaken)
        BtnFunc_Click(0);
}

// Receives the numbers given to addButton in buildFields: 2 prints the official letter, 3 the
// rental contract. Both need the print right for this module.
void dlgUpdateRule::extraButton(int index) {
    if (index == 2) {
        // The letter is printed by the notice's key, which a new notice does not have yet.
        if (pboolAdd || !CanPrint(kModule))
            return;
        const QString key = GetTag(m_lblKey).trimmed();
        if (key.isEmpty()) {
            MsgBox(QStringLiteral("공문 출력 : 출력하실 대상을 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("공문 출력"));
            return;
        }
        RunRuleFineLetterPrint(key, this);
    } else if (index == 3) {
        if (!CanPrint(kModule))
            return;
        // The contract needs only a rental id, so this button has no test for a new notice, unlike
        // the letter.
        const QString orderId = GetTag(m_rentPanel);
        if (orderId.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("계약서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("계약서 출력"));
            return;
        }
        RunRuleContractPrint(orderId, this);
    }
}
