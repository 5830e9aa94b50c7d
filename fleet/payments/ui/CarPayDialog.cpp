/*
 * Enters or corrects one payment of a car, with the terms of the payment kind supplying captions,
 * table and questions. Opening goes from the constructor, which builds the fields, to SetPaidCnt,
 * which reads the instalments and proposes one; an edit then lays the stored row over that
 * proposal with Sp_GetHarPay. On a save, checkInput tests the fields, confirmWrite weighs the
 * instalment against what is paid by now and settles m_paidOff, and write passes it all to the
 * store. The day and the method each live in two places, the visible text and the widget's tag,
 * and which of the two is read matters. OpenNewCarPayment runs the whole course for a new payment.
 */
#include "fleet/payments/ui/CarPayDialog.h"

#include "fleet/upkeep/ui/UpkeepControls.h"

#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/text/CodeText.h"
#include "core/text/Cp949.h"
#include "fleet/cars/CarFields.h"
#include "fleet/payments/CarPayRules.h"
#include "fleet/payments/CarPayStore.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>
#include <utility>

namespace {

const QColor kGrey(0xF0, 0xF0, 0xF0);

// Changes the colour alone and locks nothing: the method box is grey too, yet a search word can be
// typed into it.
void paintGrey(QLineEdit* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, kGrey);
    box->setPalette(p);
}

QLabel* hint(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { color: #5a6b80; }"));
    return l;
}

QPushButton* smallButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // it; here Enter is used to step through the fields.
    b->setAutoDefault(false);
    b->setFixedWidth(26);
    return b;
}

} // namespace

CarPayDialog::CarPayDialog(CarPayKind kind, bool add, QWidget* parent)
    : UpkeepDialog(add, QStringLiteral("Label6"), QStringLiteral("납입내역 "), parent), m_kind(kind) {
    const CarPayTerms& t = PayTerms(kind);
    setObjectName(t.dialogName);
    guardRow(t.table, t.key);
    // The opener's list is searched before the message shows, so that it already holds the payment.
    m_refreshBeforeMessage = true;
    setCaptions(t.caption);
    buildFields();
    {
        BusyGuard busy(this);
        const QString today = DateText(OfficeToday());
        // The day goes into text and tag alike: write stores the text, while the calendar opens on
        // the tag.
        m_date->setText(today);
        SetTag(m_date, today);
    }
    watchKeys();
    resize(520, 420);
}

void CarPayDialog::buildFields() {
    const CarPayTerms& t = PayTerms(m_kind);
    addBodyLabel(QStringLiteral("Label5"), t.note, QStringLiteral("QLabel { color: #1f3a60; }"));
    addKeySection(QStringLiteral("1. 납부정보"), false);

    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    // The cells of one grid line share this number, and the last cell added raises it. A new cell
    // put after that one would land on the next line, away from its caption.
    int row = 0;

    m_carNm = new QLabel(this);
    m_carNm->setObjectName(QStringLiteral("PLCarNm"));
    m_carNm->setMinimumHeight(22);
    const Field car = addField(m_carNm, QStringLiteral("차량번호"), 6, -1);
    grid->addWidget(car.caption, row, 0);
    grid->addWidget(car.panel, row++, 1, 1, 2);

    // The day: only the calendar changes it.
    auto* dateRow = new QWidget(this);
    auto* dl = new QHBoxLayout(dateRow);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(2);
    m_date = new QLineEdit(dateRow);
    m_date->setObjectName(QStringLiteral("txtUpdate_0"));
    m_date->setReadOnly(true);
    m_date->setAlignment(Qt::AlignCenter);
    paintGrey(m_date);
    m_btnDt = smallButton(dateRow, QStringLiteral("BtnDtSelect_0"), QStringLiteral("▼"));
    dl->addWidget(m_date, 1);
    dl->addWidget(m_btnDt);
    const Field date = addField(dateRow, QStringLiteral("납입일시"), 0, 0);
    auto* dateCaption = new QWidget(this);
    auto* dc = new QHBoxLayout(dateCaption);
    dc->setContentsMargins(0, 0, 0, 0);
    dc->setSpacing(2);
    // The caption moves out of the field's own layout into this small row, so that the red mark
    // stands right beside it.
    date.caption->setParent(dateCaption);
    dc->addWidget(date.caption);
    auto* mark = new QLabel(QStringLiteral("(*)"), dateCaption);
    mark->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    dc->addWidget(mark);
    dc->addStretch();
    grid->addWidget(dateCaption, row, 0);
    grid->addWidget(date.panel, row++, 1);

    m_count = new QComboBox(this);
    m_count->setObjectName(QStringLiteral("CbPayType"));
    m_count->setMinimumContentsLength(8);
    const Field count = addField(m_count, QStringLiteral("납입회차"), 4, -1);
    grid->addWidget(count.caption, row, 0);
    grid->addWidget(count.panel, row, 1);
    grid->addWidget(hint(this, QStringLiteral("(최근납부회차 + 1)")), row++, 2);

    auto* methodRow = new QWidget(this);
    auto* ml = new QHBoxLayout(methodRow);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(2);
    m_method = new QLineEdit(methodRow);
    m_method->setObjectName(QStringLiteral("txtUpdate_3"));
    paintGrey(m_method);
    auto* pick = smallButton(methodRow, QStringLiteral("BtnSelect_0"), QStringLiteral("…"));
    auto* clear = smallButton(methodRow, QStringLiteral("BtnSelect_1"), QStringLiteral("×"));
    ml->addWidget(m_method, 1);
    ml->addWidget(pick);
    ml->addWidget(clear);
    const Field method = addField(methodRow, QStringLiteral("납입방법"), 3, 3);
    grid->addWidget(method.caption, row, 0);
    grid->addWidget(method.panel, row, 1);
    grid->addWidget(hint(this, QStringLiteral("(납입하신 방법)")), row++, 2);

    m_amount = addBox(1, QStringLiteral("납입금액"));
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_amount->setStyleSheet(QStringLiteral("QLineEdit { color: blue; }"));
    grid->addWidget(field(1).caption, row, 0);
    grid->addWidget(field(1).panel, row++, 1);

    m_memo = addMemo(2, QStringLiteral("메모사항"));
    m_memo->setFixedHeight(80);
    grid->addWidget(field(2).caption, row, 0, Qt::AlignTop);
    grid->addWidget(field(2).panel, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    body()->addStretch();

    NumKeyOnly(m_amount);
    LimitByteLen(m_amount, 15);
    FormatAmtText(m_amount);
    LimitByteLen(m_method, 50);
    // checkInput holds the trimmed memo to the same 255, so the two limits change together.
    LimitByteLen(m_memo, 255);
    EnterToNext(m_amount, m_memo);
    SelectAllText(m_amount);
    // A typed word is a search for the picker, never a method: the code goes with it.
    connect(m_method, &QLineEdit::textEdited, this, [this] { SetTag(m_method, QString()); });
    for (QWidget* w : {static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_count), static_cast<QWidget*>(m_method)})
        w->installEventFilter(this);
    onEnter(m_date, [this] { m_count->setFocus(); }, true);
    onEnter(
        m_count,
        [this] {
            if (!gBusy)
                m_method->setFocus();
        },
        true);
    // Enter here does what the "…" button does: the picker opens with the typed word as its
    // search.
    onEnter(m_method, [this] { BtnSelect_Click(0); }, true);
    SetTabChain({m_date, m_count, m_method, m_amount, m_memo});

    connect(m_btnDt, &QPushButton::clicked, this, [this] { BtnDtSelect_Click(0); });
    connect(pick, &QPushButton::clicked, this, [this] { BtnSelect_Click(0); });
    connect(clear, &QPushButton::clicked, this, [this] { BtnSelect_Click(1); });

    m_month = new MonthViewPanel(this);
    m_month->hideYears();
    connect(m_month, &MonthViewPanel::dateTaken, this, &CarPayDialog::MonthView_DateClick);
    connect(m_month, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_month, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });
}

void CarPayDialog::setCarCaption(const QString& text) {
    m_carNm->setText(text);
}

// Reads first, with the connection closed again before any widget changes, and fills the list
// afterwards; a failed read therefore leaves list and amount as they were. It replaces the
// selection and may replace the amount, so an edit has to call it before Sp_GetHarPay, or the
// proposal would cover the stored values.
bool CarPayDialog::SetPaidCnt(const QString& nHarCd) {
    const QString car = nHarCd.trimmed();
    if (car.isEmpty())
        return true;
    pHarCd = car;
    PayProposal p;
    bool ok = false;
    {
        BusyGuard busy(this);
        // The second call is a single retry, made when the first attempt does not connect; if both
        // fail, ok stays false and nothing is read.
        if (OpenDB() || OpenDB())
            ok = ReadPayProposal(m_kind, car.toInt(), &p);
        CloseDB();
    }
    if (!ok)
        return false;
    BusyGuard busy(this);
    const QStringList items = PayCountItems(m_kind, p.instalments);
    m_count->clear();
    m_count->addItems(items);
    m_count->setCurrentIndex(ProposedPayPosition(p.instalments, p.firstOpen, int(items.size())));
    // With no amount to propose, the box keeps what it holds.
    if (const std::optional<QString> amount = ProposedPayAmount(m_kind, p.instalments, p.amount))
        m_amount->setText(*amount);
    return true;
}

// Gives loadRow two functions, one that reads the row of this kind and one that lays it into the
// fields. The row key set there is what confirmWrite and write use later to name the edited
// payment.
bool CarPayDialog::Sp_GetHarPay(int HarCd) {
    return loadRow<CarPayRow>(HarCd, [this](int key, CarPayRow* row) { return ReadCarPayment(m_kind, key, row); }, [this](const CarPayRow& r) {
        setRowKey(r.key);
        // The picked day stays as it was: the calendar opens on it, not on the loaded day.
        m_date->setText(r.paidDt);
        // A row without an amount shows an empty box, not a zero.
        m_amount->setText(r.paidAmt ? ShownAmount(*r.paidAmt) : QString());
        m_memo->setPlainText(r.remark);
        m_method->setText(r.paidNm);
        // The name alone is not enough: checkInput and write take the method from the tag, so a
        // row loaded without it could not be saved again.
        SetTag(m_method, r.paidCd);
        // Kept apart from the list because an index of -1 no longer tells which number the row
        // carried; chosenCount passes it on.
        m_loadedCount = r.paidCount;
        // A number the list no longer holds (0, or past a term changed since) selects nothing.
        const int at = r.paidCount ? *r.paidCount - 1 : -1;
        // Instalment 3 sits at index 2. In a list of 12, a stored 13 gives index 12, which is not
        // below 12, so nothing is selected.
        m_count->setCurrentIndex(at >= 0 && at < m_count->count() ? at : -1);
    });
}

bool CarPayDialog::reloadRecord() {
    return Sp_GetHarPay(loadedKey().toInt());
}

void CarPayDialog::BtnDtSelect_Click(int index) {
    if (index != 0)
        return;
    // A second press of the button closes the calendar and leaves the day alone.
    if (m_month->hideIfOpen())
        return;
    // writeDay takes a day only while this tag is "0"; without it a click would just hide the
    // calendar.
    SetTag(m_month, QStringLiteral("0"));
    // The tag is read, not the text. When a payment of 5 March is opened on 20 March, the box
    // shows the 5th and the calendar opens on the 20th, until a day is picked and both agree.
    const QDate picked = DateFromText(GetTag(m_date));
    if (picked.isValid())
        m_month->setDate(picked);
    m_month->popUpUnder(m_date);
}

// Sets tag and text together so that they cannot drift apart after a pick. The calendar is hidden
// even when the day is not taken.
void CarPayDialog::writeDay(const QDate& day) {
    if (GetTag(m_month) == QLatin1String("0") && day.isValid()) {
        SetTag(m_date, DateText(day));
        m_date->setText(DateText(day));
        m_count->setFocus();
    }
    m_month->hide();
}

void CarPayDialog::MonthView_DateClick(const QDate& date) {
    if (gBusy)
        return;
    writeDay(date);
}

void CarPayDialog::btnMonthView_Click(int index) {
    if (index == 0) {
        const QDate today = OfficeToday();
        m_month->setDate(today);
        // Today passes through the same test in writeDay as a clicked day, so the tag has to be
        // set first.
        SetTag(m_month, QStringLiteral("0"));
        writeDay(today);
        return;
    }
    m_month->hide();
}

void CarPayDialog::BtnSelect_Click(int index) {
    if (gBusy)
        return;
    if (index == 1) {
        m_method->clear();
        // Emptying the text alone would leave the old code in the tag, and that code would still
        // pass checkInput and be saved.
        SetTag(m_method, QString());
        return;
    }
    dlgBasicCode::ShowPicker(this, PayTerms(m_kind).dialogName, QStringLiteral("03"), m_method->text().trimmed());
    // Focus moves on whether or not a method was picked; a missing code is caught by checkInput.
    m_amount->setFocus();
}

// Stops at the first field that fails, so the user sees one message at a time. write relies on
// these tests when it converts the amount and the method code without checking again.
bool CarPayDialog::checkInput() {
    if (!checkRequired(m_amount, 1))
        return false;
    if (!ReadPayAmount(m_amount->text())) {
        MsgBox(QStringLiteral("납입금액을 확인하여 주십시오. 금액은 숫자로만 입력할 수 있습니다."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("납입금액"));
        m_amount->setFocus();
        m_amount->selectAll();
        return false;
    }
    bool coded = false;
    // The visible word does not count. A word typed without picking has an empty tag, which toInt
    // rejects, so the save stops here.
    GetTag(m_method).trimmed().toInt(&coded);
    if (!coded) {
        MsgBox(QStringLiteral("납입방식은(는) 필수항목입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("납입방식"));
        m_method->setFocus();
        return false;
    }
    // Measured on the trimmed text, as write stores it. A Hangul syllable takes two bytes in
    // CP949: 127 of them make 254 and pass, 128 make 256 and are refused.
    if (Cp949ByteLen(m_memo->toPlainText().trimmed()) > 255) {
        MsgBox(QStringLiteral("메모사항은(는) 255 바이트(한글 127자)까지 입력할 수 있습니다."), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("메모사항"));
        m_memo->setFocus();
        return false;
    }
    return true;
}

// The check, the refusal message and the save all take the number from here, so they speak of the
// same instalment.
int CarPayDialog::chosenCount() const {
    return StoredPaidCount(m_count->currentIndex(), pboolAdd, m_loadedCount);
}

bool CarPayDialog::confirmWrite() {
    // What is stored now, before the last instalment's question: the list was proposed at opening,
    // and another desk may have paid since. The save weighs it again under its lock.
    PaidFacts f;
    const int count = chosenCount();
    // A new payment has no row yet and passes 0; an edit passes its own key.
    const WriteResult read = ReadPaidFacts(m_kind, pHarCd.trimmed().toInt(), count,
                                           pboolAdd ? 0 : rowKey(), false, &f);
    if (read == WriteResult::Failed)
        return false;
    // Cleared before the question, so that a Yes given in an earlier attempt does not carry over
    // into this one.
    m_paidOff = false;
    // Any other result gives no facts to judge by. The save goes on without the question, and the
    // store's own answer in write decides.
    if (read != WriteResult::Done)
        return true;
    if (const PayRefusal why = RefusePayment(m_kind, f, count, pboolAdd); why != PayRefusal::None) {
        showRefusal(why, f);
        return false;
    }
    // The term is paid in full only by the payment that leaves no instalment open.
    if (pboolAdd && CompletesTerm(m_kind, f, count)) {
        const MsgAnswer a = MsgBox(PayTerms(m_kind).lastQuestion, MsgIcon::Question, MsgButtons::YesNo,
                                   QStringLiteral("완납처리"));
        // Both kinds ask, but only a Yes for an instalment raises the flag. A No does not stop the
        // save: the payment is still written, without marking the car.
        m_paidOff = m_kind == CarPayKind::Instalment && a == MsgAnswer::Yes;
    }
    return true;
}

void CarPayDialog::showRefusal(PayRefusal why, const PaidFacts& f) {
    // Nothing typed is dropped: the user picks another instalment or closes.
    MsgBox(PayRefusalText(m_kind, why, f, chosenCount()), MsgIcon::Warning, MsgButtons::Ok,
           QStringLiteral("납입회차 확인"));
    m_count->setFocus();
}

void CarPayDialog::afterFailedWrite() {
    // Taken and emptied in one step, so a later failure with another cause does not show this
    // refusal again.
    const CarPayRefused refused = std::exchange(m_refused, {});
    if (refused.why != PayRefusal::None)
        showRefusal(refused.why, refused.facts);
}

WriteResult CarPayDialog::write() {
    CarPayWrite w;
    w.key = rowKey();
    w.carId = pHarCd.trimmed().toInt();
    // The text, not the tag: after loading an edit the tag still holds the day of opening, and
    // storing it would move the payment to that day.
    w.paidDt = m_date->text().trimmed();
    w.paidCount = chosenCount();
    w.paidCd = GetTag(m_method).trimmed().toInt();
    w.amount = ReadPayAmount(m_amount->text());
    w.remark = m_memo->toPlainText().trimmed();
    w.paidOff = m_paidOff;
    w.carVersion = carVersion;
    const WriteResult r = SaveCarPayment(m_kind, w, pboolAdd, gAdminCd, &m_carVersionAfter, &m_refused);
    // Raised only once the store reports Done, since the opener acts on it through setCarPaidOff.
    m_wrotePaidOff = r == WriteResult::Done && m_paidOff && m_kind == CarPayKind::Instalment;
    return r;
}

QString CarPayDialog::objectPhrase() const {
    return m_date->text() + PayTerms(m_kind).doneMiddle;
}

void CarPayDialog::saved() {
    pFrm.clear();
}

// False covers both a failed read, where the dialog is not shown, and a dialog closed without
// being accepted.
bool OpenNewCarPayment(const CarPayOpening& o, QWidget* parent) {
    std::unique_ptr<CarPayDialog> dlg;
    if (o.kind == CarPayKind::Premium)
        dlg = std::make_unique<dlgUpdateInSuPay>(true, parent);
    else
        dlg = std::make_unique<dlgUpdateHarPay>(true, parent);
    dlg->pHarCd = QString::number(o.carId);
    dlg->setCarCaption(o.carCaption);
    dlg->pFrm = o.pFrm;
    dlg->carVersion = o.carVersion;
    // The plain pointer stays valid for the callback because dlg outlives RunDialog. The opening
    // is captured by copy.
    CarPayDialog* d = dlg.get();
    dlg->setRefresh([d, o] {
        // The opener learns the car's new version before its refresh runs. Either callback may be
        // empty and is then skipped.
        if (d->setCarPaidOff() && o.carPaidOff)
            o.carPaidOff(d->carVersionAfter());
        if (o.refresh)
            o.refresh();
    });
    if (!dlg->SetPaidCnt(QString::number(o.carId)))
        return false;
    return RunDialog(*dlg) == QDialog::Accepted;
}
