/*
 * Runs the form that adds or edits one cash-book entry. What the user reads is text in the
 * widgets, while tags carry values that are saved: the entry's key on the section heading, the
 * date on the date box and the payment method's code on its box. The constructor leaves an income
 * entry dated today; for an edit, Sp_GetCashPayment then loads the row over those defaults. On
 * saving, checkInput refuses what cannot be converted and write gathers the controls into a
 * CashEntry without checking again. Handlers that use the database or open another dialog return
 * at once while gBusy is set.
 */
#include "money/cashbook/ui/dlgUpdateCash.h"

#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/text/CodeText.h"
#include "money/cashbook/CashBookRules.h"
#include "money/cashbook/CashBookStore.h"
#include "money/cashbook/ui/dlgCashCode.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Heads the item list of a new entry; checkInput counts index 0 as nothing chosen, so this line
// can never be saved as an item.
const QString kItemPlaceholder = QStringLiteral("   ---    계정과목   ---");
const QColor kGrey(0xF7, 0xF7, 0xF7);

// The palette is copied, changed and set back because QWidget::palette() gives no way to edit it
// in place. Base is the role a line edit paints its background with.
void paintGrey(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kGrey);
    w->setPalette(p);
}

QPushButton* smallButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter in a field
    // could then press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The fields must be built before the date and the items are set, since both write into widgets
// that buildFields creates.
dlgUpdateCash::dlgUpdateCash(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("현금출납정보 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateCash"));
    buildFields();
    setCaptions(QStringLiteral("현금출납 등록"));
    BusyGuard busy(this);
    setDate(OfficeToday());
    // A failed open is tried once more. If both attempts fail the item list is not filled and the
    // dialog still comes up, where checkInput refuses to save without an item. Kind "0" is income,
    // matching the radio button that buildFields checks.
    if (OpenDB() || OpenDB())
        fillItems(QString(), kItemPlaceholder, QStringLiteral("0"));
    CloseDB();
    watchKeys();
    resize(560, 470);
}

// Creates the controls first, then places them on the grid, then attaches limits, keys and tab
// order, because each later step refers to widgets made in the earlier ones.
void dlgUpdateCash::buildFields() {
    auto* hint = new QLabel(QStringLiteral("(수입, 지출을 구분하여 등록하여 주십시오.!)"), this);
    hint->setObjectName(QStringLiteral("Label6"));
    body()->addWidget(hint);
    m_lblKey = MakeSectionHeading(QStringLiteral("1. 출납정보"), this);
    m_lblKey->setObjectName(QStringLiteral("LblKey"));
    body()->addWidget(m_lblKey);
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    body()->addStretch();

    // Kind.
    auto* kinds = new QWidget(this);
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(4, 0, 4, 0);
    auto* group = new QButtonGroup(this);
    const QString optText[2] = {QStringLiteral(" 수  입"), QStringLiteral(" 지 출")};
    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QRadioButton(optText[i], kinds);
        m_opt[i]->setObjectName(QStringLiteral("OptType_%1").arg(i));
        group->addButton(m_opt[i]);
        kindRow->addWidget(m_opt[i]);
        // clicked is not emitted by setChecked, so neither the default set below nor the kind
        // loaded by Sp_GetCashPayment starts a reload of the items.
        connect(m_opt[i], &QRadioButton::clicked, this, [this] { OptType_Click(); });
    }
    kindRow->addStretch();
    m_opt[0]->setChecked(true);
    const Field kind = addField(kinds, QStringLiteral("구   분"), -1, -1);
    kind.caption->setObjectName(QStringLiteral("LblTitle1_1"));

    // Date through the calendar only.
    auto* dateRow = new QWidget(this);
    auto* dateLay = new QHBoxLayout(dateRow);
    dateLay->setContentsMargins(0, 0, 0, 0);
    m_box[0] = new QLineEdit(dateRow);
    m_box[0]->setObjectName(QStringLiteral("txtUpdate_0"));
    // Read-only, so that the visible date cannot drift from the tag; both change only through
    // setDate.
    m_box[0]->setReadOnly(true);
    paintGrey(m_box[0]);
    m_btnDt = smallButton(dateRow, QStringLiteral("BtnDtSelect_0"), QStringLiteral("▼"));
    m_btnDt->setFixedWidth(28);
    dateLay->addWidget(m_box[0]);
    dateLay->addWidget(m_btnDt);
    const Field date = addField(dateRow, QStringLiteral("일   시"), -1, -1);
    date.caption->setObjectName(QStringLiteral("LblTitle1_0"));
    connect(m_btnDt, &QPushButton::clicked, this, [this] { BtnDtSelect_Click(); });

    // Account item and the editor button.
    m_cbType = new QComboBox(this);
    m_cbType->setObjectName(QStringLiteral("CbType"));
    const Field item = addField(m_cbType, QStringLiteral("계정과목"), 0, -1);
    auto* codes = smallButton(this, QStringLiteral("BtnCashCode"), QStringLiteral("계정과목 관리"));
    connect(codes, &QPushButton::clicked, this, [this] { BtnCashCode_Click(); });

    m_box[1] = addBox(1, QStringLiteral("거래대상"));
    m_box[2] = addBox(2, QStringLiteral("수입금액"));
    // The VAT box gets no caption of its own: the check box made below stands to its left on the
    // same grid row and labels it.
    m_box[3] = addBox(3, QString(), -1);
    const Field vat = field(3);
    m_check1 = new QCheckBox(QStringLiteral("부가세(10%)"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    connect(m_check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

    // Payment method: the picker's name and code; typed text is the picker's search.
    auto* payRow = new QWidget(this);
    auto* payLay = new QHBoxLayout(payRow);
    payLay->setContentsMargins(0, 0, 0, 0);
    m_box[4] = new QLineEdit(payRow);
    m_box[4]->setObjectName(QStringLiteral("txtUpdate_4"));
    paintGrey(m_box[4]);
    auto* pick = smallButton(payRow, QStringLiteral("BtnSelect_1"), QStringLiteral("선택"));
    auto* clear = smallButton(payRow, QStringLiteral("BtnCancel_1"), QStringLiteral("지움"));
    payLay->addWidget(m_box[4], 1);
    payLay->addWidget(pick);
    payLay->addWidget(clear);
    const Field pay = addField(payRow, QStringLiteral("결재방식"), 4, -1);
    connect(pick, &QPushButton::clicked, this, [this] { BtnSelect_Click(); });
    connect(clear, &QPushButton::clicked, this, [this] { BtnCancel_Click(); });

    m_memo = addMemo(5, QStringLiteral("내    용"));
    m_memo->setMinimumHeight(90);

    grid->addWidget(kind.caption, 0, 0);
    grid->addWidget(kind.panel, 0, 1, 1, 3);
    grid->addWidget(date.caption, 1, 0);
    grid->addWidget(date.panel, 1, 1, 1, 3);
    grid->addWidget(item.caption, 2, 0);
    grid->addWidget(item.panel, 2, 1, 1, 2);
    grid->addWidget(codes, 2, 3);
    grid->addWidget(field(1).caption, 3, 0);
    grid->addWidget(field(1).panel, 3, 1, 1, 3);
    grid->addWidget(field(2).caption, 4, 0);
    grid->addWidget(field(2).panel, 4, 1);
    grid->addWidget(m_check1, 4, 2);
    grid->addWidget(vat.panel, 4, 3);
    grid->addWidget(pay.caption, 5, 0);
    grid->addWidget(pay.panel, 5, 1, 1, 3);
    grid->addWidget(field(5).caption, 6, 0, Qt::AlignTop);
    grid->addWidget(field(5).panel, 6, 1, 1, 3);
    // Spare width is shared two to one between columns 1 and 3; the captions and the VAT check box
    // keep the width they need.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);

    // Limits and keys.
    LimitByteLen(m_box[1], 50);
    LimitByteLen(m_memo, 100);
    for (int i : {2, 3}) {
        m_box[i]->setAlignment(Qt::AlignRight);
        NumKeyOnly(m_box[i]);
        // The text is formatted first and cut to 15 bytes afterwards, so whatever characters the
        // formatting adds count towards the limit.
        OnBoxChange(m_box[i], [](const BoxText& b) {
            const QString t = FormatAmtText(b.text);
            return LimitByteLen(BoxText{t, int(t.size())}, 15);
        });
    }
    for (int i : {1, 2, 3})
        SelectAllText(m_box[i]);
    EnterToNext(m_box[1], m_box[2]);
    EnterToNext(m_box[2], m_box[3]);
    EnterToNext(m_box[3], m_box[4]);
    // On these three Enter does something other than move to the next box, so eventFilter handles
    // it instead of EnterToNext.
    m_box[0]->installEventFilter(this);
    m_cbType->installEventFilter(this);
    m_box[4]->installEventFilter(this);
    // Tab stops at the VAT check box between the amount and the VAT, whereas the Enter chain above
    // goes from one straight to the other.
    setTabOrder(m_box[0], m_cbType);
    setTabOrder(m_cbType, m_box[1]);
    setTabOrder(m_box[1], m_box[2]);
    setTabOrder(m_box[2], m_check1);
    setTabOrder(m_check1, m_box[3]);
    setTabOrder(m_box[3], m_box[4]);
    setTabOrder(m_box[4], m_memo);

    // The calendar floats beside the date field, over the rows below it.
    m_month = new MonthViewPanel(this);
    m_month->hideYears();
    // A picked day and today both end in takeDate, which stores the date and hides the panel;
    // cancel only hides it, and the stored date stays.
    connect(m_month, &MonthViewPanel::dateTaken, this, &dlgUpdateCash::takeDate);
    connect(m_month, &MonthViewPanel::todayAsked, this, [this] { takeDate(OfficeToday()); });
    connect(m_month, &MonthViewPanel::cancelAsked, m_month, &QWidget::hide);
}

// Stores the date twice, and the two must change together: the tag is what DateFromText reads back
// in write and BtnDtSelect_Click, the text is for the user. For 5 March 2024 the text is "2024년
// 03월 05일 " followed by the weekday.
void dlgUpdateCash::setDate(const QDate& day) {
    SetTag(m_box[0], DateText(day));
    m_box[0]->setText(day.toString(QStringLiteral("yyyy년 MM월 dd일 ")) + GetWeekDayNm(day));
}

// A day counts only if it is valid and the panel carries the tag "0" that BtnDtSelect_Click sets
// on opening, so a call before the calendar was ever opened changes nothing. The panel is hidden
// in either case.
void dlgUpdateCash::takeDate(const QDate& day) {
    if (GetTag(m_month) == QLatin1String("0") && day.isValid()) {
        setDate(day);
        m_cbType->setFocus();
    }
    m_month->hide();
}

// Works as a toggle: pressing the button while the calendar is open closes it and leaves the date
// alone.
void dlgUpdateCash::BtnDtSelect_Click() {
    if (m_month->hideIfOpen())
        return;
    SetTag(m_month, QStringLiteral("0"));
    m_month->popUpBeside(m_btnDt);
    // The calendar starts on the date now in the field, read from the tag because the visible text
    // is in display form.
    const QDate day = DateFromText(GetTag(m_box[0]));
    if (day.isValid())
        m_month->setDate(day);
}

// The constructor and OptType_Click open the connection around this call; it opens none itself.
void dlgUpdateCash::fillItems(const QString& selected, const QString& firstText, const QString& kind) {
    FillCashSubCombo(m_cbType, selected, firstText, kind);
}

QString dlgUpdateCash::amountCaption() const {
    return m_opt[0]->isChecked() ? QStringLiteral("수입금액") : QStringLiteral("지출금액");
}

// The items belong to one kind, so the list is read again with nothing selected and the user has
// to choose anew. Clicking the kind already checked does the same.
void dlgUpdateCash::OptType_Click() {
    if (gBusy)
        return;
    field(2).caption->setText(amountCaption());
    BusyGuard busy(this);
    if (OpenDB() || OpenDB())
        fillItems(QString(), kItemPlaceholder,
                  m_opt[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    CloseDB();
}

// Acts on ticking only: unticking leaves the VAT as it stands, and a blank or unreadable amount
// changes nothing. The tick itself is not saved, only the figure in the VAT box, which the user
// can still overwrite.
void dlgUpdateCash::Check1_Click() {
    if (gBusy || !m_check1->isChecked())
        return;
    qint64 amount = 0;
    bool blank = true;
    if (ParseCashAmount(m_box[2]->text(), &amount, &blank) && !blank)
        m_box[3]->setText(QString::number(CashVatOf(amount)));
}

// Whatever stands in the box is handed to the picker as its search text. Focus moves on to the
// memo whether or not something was picked.
void dlgUpdateCash::BtnSelect_Click() {
    if (gBusy)
        return;
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCash"), QStringLiteral("03"), m_box[4]->text());
    m_memo->setFocus();
}

void dlgUpdateCash::BtnCancel_Click() {
    if (gBusy)
        return;
    m_box[4]->clear();
    // write saves the tag, not the text, so clearing the text alone would still store the old
    // payment method.
    SetTag(m_box[4], QString());
}

void dlgUpdateCash::BtnCashCode_Click() {
    if (gBusy)
        return;
    dlgCashCode dlg(this);
    RunDialog(dlg);
    m_box[1]->setFocus();
}

// Returning true ends the key press here; passed on, Enter could reach the dialog and press its
// default button. While gBusy is set the key goes to the base class.
bool dlgUpdateCash::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !gBusy) {
            if (watched == m_box[0]) {
                BtnDtSelect_Click();
                return true;
            }
            if (watched == m_cbType) {
                m_box[1]->setFocus();
                m_box[1]->selectAll();
                return true;
            }
            if (watched == m_box[4]) {
                BtnSelect_Click();
                return true;
            }
        }
    }
    return EditDialog::eventFilter(watched, e);
}

// Returns false without reading when busy. The entry is read completely before any control is
// touched, so a failed read leaves the form as it was.
bool dlgUpdateCash::Sp_GetCashPayment(int nCashCd) {
    if (gBusy)
        return false;
    return loadRecord([&] {
        CashEntry e;
        const WriteResult r = ReadCashEntry(nCashCd, &e);
        if (r != WriteResult::Done)
            return r;
        // write takes the key of the row to save from this tag.
        SetTag(m_lblKey, QString::number(e.cashCd));
        const bool expense = e.cashType == QLatin1String("1");
        m_opt[expense ? 1 : 0]->setChecked(true);
        setDate(e.cashDt);
        m_box[1]->setText(e.targetNm);
        // An amount or VAT without a value shows as blank, not as 0, and write turns a blank back
        // into "no value", so saving an untouched entry keeps the difference.
        m_box[2]->setText(e.hasAmount ? CashAmountText(e.amount) : QString());
        m_box[3]->setText(e.hasTax ? CashAmountText(e.taxAmt) : QString());
        SetTag(m_box[4], e.payTypeCd);
        m_box[4]->setText(e.payTypeNm);
        m_memo->setPlainText(e.remark);
        // Needed by hand because setChecked above does not run OptType_Click; it has to follow it,
        // as amountCaption reads the radio button.
        field(2).caption->setText(amountCaption());
        fillItems(QString::number(e.cashTypeCd), QString(), QString());
        return WriteResult::Done;
    });
}

// On failure the box is named in the message and its text selected, so the next typing replaces
// it. A blank box is told through blank, not as an error.
bool dlgUpdateCash::readAmount(QLineEdit* box, const QString& caption, qint64* won, bool* blank) {
    if (ParseCashAmount(box->text(), won, blank))
        return true;
    MsgBox(caption + QStringLiteral(" : 금액은 숫자로만 입력하여 주십시오. (-2,147,483,648 ~ 2,147,483,647)"),
           MsgIcon::Critical, MsgButtons::Ok, caption);
    box->setFocus();
    box->selectAll();
    return false;
}

// Stops at the first failure, so the user gets one message at a time: item, then required amount,
// then the figures of amount and VAT.
bool dlgUpdateCash::checkInput() {
    // Index -1 is an empty list and 0 its first line; an entry whose data is 9999 is refused as
    // well.
    if (m_cbType->currentIndex() <= 0 || m_cbType->currentData().toInt() == 9999) {
        MsgBox(QStringLiteral("계정과목은(는) 필수항목입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("계정과목"));
        m_cbType->setFocus();
        return false;
    }
    if (!checkRequired(m_box[2], 2))
        return false;
    // Both values are thrown away: only whether the text converts matters here, and write parses
    // the boxes again.
    qint64 won = 0;
    bool blank = false;
    return readAmount(m_box[2], amountCaption(), &won, &blank) &&
           readAmount(m_box[3], QStringLiteral("부가세"), &won, &blank);
}

WriteResult dlgUpdateCash::write() {
    CashEntry e;
    // Only Sp_GetCashPayment tags the heading, so a new entry has no key to read, and toInt gives
    // 0 for text that is not a number.
    e.cashCd = GetTag(m_lblKey).trimmed().toInt();
    e.cashDt = DateFromText(GetTag(m_box[0]));
    e.cashType = m_opt[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    e.cashTypeCd = m_cbType->currentData().toInt();
    bool blank = false;
    ParseCashAmount(m_box[2]->text(), &e.amount, &blank);
    // blank is shared by both parses, so it has to be taken over before the second call overwrites
    // it.
    e.hasAmount = !blank;
    ParseCashAmount(m_box[3]->text(), &e.taxAmt, &blank);
    e.hasTax = !blank;
    // Text typed into the box without picking a method does not change the code that is saved.
    e.payTypeCd = GetTag(m_box[4]).trimmed();
    e.targetNm = m_box[1]->text();
    e.remark = m_memo->toPlainText();
    return SaveCashEntry(e, pboolAdd, gAdminCd, gAgentCd);
}
