/*
 * Edits one trade of a partner and inserts it into or updates it in CompanyTrade. The date and the
 * item show a readable text and keep the value to be saved in their Tags, while the six numbers
 * are saved from the boxes' texts. The numbers feed each other through amountChanged(): price and
 * quantity give the amount, and the amount gives the VAT while the tick is set. The options then
 * copy amount plus VAT into the paid or the unpaid box. write() takes the partner from the Tag of
 * titlePanel(), so the opener has to set it before a save.
 */
#include "money/partners/ui/dlgUpdateCompanyTrade.h"

#include "core/text/CodeText.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "money/partners/CompanyTradeStore.h"
#include "money/partners/TradeAmounts.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgBasicCode.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <memory>

namespace {

// Casts without a check, so the event must be known to be a key event before the call.
bool isEnter(const QEvent* e) {
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QPushButton* smallButton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // In a QDialog, Enter can click an auto-default button; turning that off keeps Enter in a box
    // from opening a picker by accident.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(28);
    return b;
}

void greyOut(QLineEdit* box) {
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    box->setPalette(p);
}

// For display only: month and day have two digits, so March reads "03월", and the weekday follows.
// The value that is saved is the ISO text in the Tag.
QString longDay(const QDate& d) {
    return d.toString(QStringLiteral("yyyy년 MM월 dd일 ")) + GetWeekDayNm(d);
}

} // namespace

dlgUpdateCompanyTrade::dlgUpdateCompanyTrade(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("거래내역 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateCompanyTrade"));
    buildForm();
    setCaptions(add ? QStringLiteral("거래내역 등록") : QStringLiteral("거래내역 수정"));
    {
        // The starting values are set under the guard. Today is the default for a new trade;
        // Sp_GetCorpTrade() replaces or clears it for a stored one.
        BusyGuard busy(this);
        setDay(OfficeToday());
        m_monthView->setDate(OfficeToday());
        m_monthView->labelYears(OfficeToday().year());
    }
    watchKeys();
    resize(620, 520);
    guardRow("CompanyTrade", "CTradeCd");
}

// The box numbers used from here on are 0 item, 1 unit price, 2 quantity, 3 amount, 4 VAT, 5 paid,
// 6 unpaid and 7 remark. Loading and saving walk boxes 1 to 6 in this order, so a renumbering has
// to be carried through both.
void dlgUpdateCompanyTrade::buildForm() {
    auto* banner = new QLabel(QStringLiteral("거래내역 등록  (거래내역을 등록하여 주십시오.!)"), this);
    banner->setObjectName(QStringLiteral("LblBanner"));
    banner->setStyleSheet(QStringLiteral("QLabel { color: #1f3a60; }"));
    body()->addWidget(banner);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    body()->addLayout(grid);
    m_key = new QLabel(QStringLiteral("1. 거래정보"), this);
    m_key->setObjectName(QStringLiteral("LblKey"));
    m_key->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; }"));
    grid->addWidget(m_key, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(※) : 필수항목"), this), 0, 3, Qt::AlignRight);

    auto withButtons = [this](QFrame* panel, std::initializer_list<QPushButton*> buttons) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        panel->setParent(w);
        h->addWidget(panel, 1);
        for (QPushButton* b : buttons)
            h->addWidget(b);
        return w;
    };

    m_date = new QLineEdit(this);
    m_date->setObjectName(QStringLiteral("txtUpdateDt"));
    greyOut(m_date);
    const Field date = addField(m_date, QStringLiteral("거래일시 ※"), -1, -1);
    date.caption->setObjectName(QStringLiteral("LblTitle1_0"));
    grid->addWidget(date.caption, 1, 0);
    grid->addWidget(withButtons(date.panel, {smallButton(QStringLiteral("BtnDtSelect"), QStringLiteral("…"), this)}), 1,
                    1, 1, 3);

    m_box[0] = addBox(0, QStringLiteral("거래항목"));
    greyOut(m_box[0]);
    const Field item = field(0);
    grid->addWidget(item.caption, 2, 0);
    grid->addWidget(withButtons(item.panel, {smallButton(QStringLiteral("BtnSelect"), QStringLiteral("…"), this),
                                             smallButton(QStringLiteral("BtnCancel"), QStringLiteral("×"), this)}),
                    2, 1, 1, 3);
    // Entry 0 is unused because the item box is added above. Entry 4 is empty because the tick box
    // serves as the VAT's caption, which is why the messages spell out "부가세" for box 4.
    const char* const captions[7] = {"", "단    가", "수    량", "거래금액", "", "입금금액", "미수금액"};
    for (int i = 1; i <= 6; ++i) {
        m_box[i] = addBox(i, QString::fromUtf8(captions[i]));
        m_box[i]->setAlignment(Qt::AlignRight);
    }
    grid->addWidget(field(1).caption, 3, 0);
    grid->addWidget(field(1).panel, 3, 1);
    grid->addWidget(field(2).caption, 3, 2);
    grid->addWidget(field(2).panel, 3, 3);
    grid->addWidget(field(3).caption, 4, 0);
    grid->addWidget(field(3).panel, 4, 1);
    m_vat = new QCheckBox(QStringLiteral("부가세(10%)"), this);
    m_vat->setObjectName(QStringLiteral("Check1"));
    field(4).caption->hide();
    grid->addWidget(m_vat, 4, 2);
    grid->addWidget(field(4).panel, 4, 3);

    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const QString names[3] = {QStringLiteral("수동입력"), QStringLiteral("전액입금"), QStringLiteral("전액미수")};
    for (int i = 0; i < 3; ++i) {
        m_option[i] = new QRadioButton(names[i], this);
        m_option[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        group->addButton(m_option[i], i);
        options->addWidget(m_option[i]);
        connect(m_option[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    options->addStretch();
    // setChecked() does not emit clicked, so this default does not run Option1_Click().
    m_option[0]->setChecked(true);
    grid->addLayout(options, 5, 1, 1, 3);
    grid->addWidget(field(5).caption, 6, 0);
    grid->addWidget(field(5).panel, 6, 1);
    grid->addWidget(field(6).caption, 6, 2);
    grid->addWidget(field(6).panel, 6, 3);
    m_remark = addMemo(7, QStringLiteral("거래내용"));
    m_remark->setMinimumHeight(110);
    grid->addWidget(field(7).caption, 7, 0, Qt::AlignTop);
    grid->addWidget(field(7).panel, 7, 1, 1, 3);
    // The required fields' captions in the mark's colour; the legend explains it.
    for (QLabel* c : {date.caption, field(0).caption, field(3).caption})
        c->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));

    for (int i = 1; i <= 6; ++i) {
        QLineEdit* b = m_box[i];
        NumKeyOnly(b);
        SelectAllText(b);
        // A number too long for the box leaves the one it had, and a note at the box says so.
        auto kept = std::make_shared<QString>();
        // While gBusy holds, the text passes unchanged. Otherwise an accepted text is shown
        // rewritten with the caret at its end, and one that TradeBoxRewrite() refuses is replaced
        // by the kept text.
        OnBoxChange(b, [b, kept, i](const BoxText& now) {
            if (gBusy)
                return now;
            if (const std::optional<QString> t = TradeBoxRewrite(now.text))
                return BoxText{*t, int(t->size())};
            const QString caption = i == 4 ? QStringLiteral("부가세") : BoxCaption(b);
            QToolTip::showText(b->mapToGlobal(QPoint(0, b->height())),
                               caption + QStringLiteral(" : ") + TradeAmountMostText() +
                                   QStringLiteral(" 원을 넘는 금액은 입력되지 않습니다."),
                               b);
            return BoxText{*kept, int(kept->size())};
        });
        // Runs for text set by code too, so a loaded amount is what the box falls back to after a
        // refused entry. The shared pointer keeps the text alive for both lambdas after this loop
        // ends.
        connect(b, &QLineEdit::textChanged, this, [b, kept] { *kept = b->text(); });
        connect(b, &QLineEdit::textChanged, this, [this, i] { amountChanged(i); });
        // Enter runs through boxes 1 to 6 and on to the remark; it visits the VAT box whether or
        // not the tick is set.
        EnterToNext(b, i < 6 ? static_cast<QWidget*>(m_box[i + 1]) : static_cast<QWidget*>(m_remark));
    }
    LimitByteLen(m_remark, kTradeRemarkBytes);
    // These two read-only boxes open their picker on Enter, which eventFilter() handles.
    m_date->installEventFilter(this);
    m_box[0]->installEventFilter(this);
    m_box[0]->setFocusPolicy(Qt::ClickFocus);

    m_monthView = new MonthViewPanel(this);
    m_monthView->setObjectName(QStringLiteral("PlMonthView"));
    m_monthView->setSlot(QStringLiteral("0")); // the one date it serves
    m_monthView->hide();
    connect(m_monthView, &MonthViewPanel::dateTaken, this, [this](const QDate& d) { takeDate(d); });
    connect(m_monthView, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_monthView, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });
    connect(findChild<QPushButton*>(QStringLiteral("BtnDtSelect")), &QPushButton::clicked, this,
            &dlgUpdateCompanyTrade::BtnDtSelect_Click);
    connect(findChild<QPushButton*>(QStringLiteral("BtnSelect")), &QPushButton::clicked, this,
            &dlgUpdateCompanyTrade::BtnSelect_Click);
    connect(findChild<QPushButton*>(QStringLiteral("BtnCancel")), &QPushButton::clicked, this,
            &dlgUpdateCompanyTrade::BtnCancel_Click);
    connect(m_vat, &QCheckBox::clicked, this, &dlgUpdateCompanyTrade::Check1_Click);

    const QList<QWidget*> order = {m_date,   m_box[0], m_box[1], m_box[2], m_box[3], m_vat,
                                   m_box[4], m_option[0], m_option[1], m_option[2], m_box[5], m_box[6], m_remark};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The one place that sets a day, so that the saved Tag and the shown text cannot drift apart.
void dlgUpdateCompanyTrade::setDay(const QDate& day) {
    SetTag(m_date, day.toString(Qt::ISODate));
    m_date->setText(longDay(day));
}

void dlgUpdateCompanyTrade::amountChanged(int index) {
    if (gBusy)
        return;
    // A price of 1000 and a quantity of 3 put 3000 into box 3. That change calls this method again
    // with index 3, which refreshes the VAT if the tick is set.
    if (index == 1 || index == 2) {
        const bool numbers = TradeBoxNumber(m_box[1]->text()) && TradeBoxNumber(m_box[2]->text());
        const std::optional<qint64> product = TradeProduct(m_box[1]->text(), m_box[2]->text());
        if (product && TradeAmountFits(*product)) {
            m_productTooLong = false;
            m_box[3]->setText(TradeAmountText(*product));
        } else if (!numbers) {
            // With one of the two empty or not a number, the amount is left alone, so it can be
            // typed without price and quantity. Resetting the flag lets the next oversized product
            // be reported again.
            m_productTooLong = false;
        } else if (!m_productTooLong) {
            // An amount left from a smaller product would be saved as if it were this one.
            m_productTooLong = true;
            // The flag is set before this, so the warning comes once and not at each further
            // digit; it is rearmed when the product fits or a factor stops being a number.
            m_box[3]->clear();
            // `product` can be empty although both factors are numbers; the message then leaves
            // out the figure in brackets.
            MsgBox(QStringLiteral("거래금액 : 단가 × 수량") +
                       (product ? QStringLiteral("(") + TradeAmountText(*product) + QStringLiteral(")") : QString()) +
                       QStringLiteral("이(가) 거래금액에 들어가지 않습니다. 거래금액은 ") + TradeAmountMostText() +
                       QStringLiteral(" 원까지 입력하실 수 있습니다. 단가와 수량을 확인하여 주십시오."),
                   MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("거래금액"));
        }
    } else if (index == 3 && m_vat->isChecked()) {
        // An amount from which no VAT can be worked out leaves the VAT box as it is.
        if (const std::optional<QString> vat = TradeVatText(m_box[3]->text()))
            m_box[4]->setText(*vat);
    }
}

void dlgUpdateCompanyTrade::Check1_Click() {
    if (gBusy || !m_vat->isChecked())
        return; // clearing the tick keeps the VAT
    // Fills the VAT at once from the amount already there; later changes of the amount are
    // followed by amountChanged().
    if (const std::optional<QString> vat = TradeVatText(m_box[3]->text()))
        m_box[4]->setText(*vat);
}

// Index 0 is entry by hand and changes nothing. The other two copy the total once, at the click:
// amountChanged() does not touch boxes 5 and 6 when the amount changes afterwards.
void dlgUpdateCompanyTrade::Option1_Click(int index) {
    if (gBusy || index < 1 || index > 2)
        return;
    // The whole of the trade is the amount with its VAT.
    const std::optional<qint64> whole = TradeWithVat(m_box[3]->text(), m_box[4]->text());
    if (!whole)
        return;
    // Index 1 fills the paid box and clears the unpaid one, index 2 the reverse. An amount of 3000
    // with a VAT of 300 puts 3300 into the chosen box.
    QLineEdit* take = m_box[index == 1 ? 5 : 6];
    QLineEdit* other = m_box[index == 1 ? 6 : 5];
    // Amount and VAT can each fit their box while their sum does not. Both target boxes then keep
    // what they had.
    if (!TradeAmountFits(*whole)) {
        const QString caption = index == 1 ? QStringLiteral("입금금액") : QStringLiteral("미수금액");
        MsgBox(caption + QStringLiteral(" : 거래금액과 부가세의 합(") + TradeAmountText(*whole) +
                   QStringLiteral(")이(가) ") + caption + QStringLiteral("에 들어가지 않습니다. ") + caption +
                   QStringLiteral("은(는) ") + TradeAmountMostText() + QStringLiteral(" 원까지 입력하실 수 있습니다."),
               MsgIcon::Warning, MsgButtons::Ok, caption);
        return;
    }
    take->setText(TradeAmountText(*whole));
    other->clear();
    take->setFocus();
}

bool dlgUpdateCompanyTrade::Sp_GetCorpTrade(int nTradeCd) {
    return loadRecord(nTradeCd, [this, nTradeCd] {
        DbRecordset row;
        const WriteResult found = ReadTrade(nTradeCd, &row);
        if (found != WriteResult::Done)
            return found;
        SetTag(m_key, row.text(u"CTradeCd").trimmed());
        const QDate day = QDate::fromString(row.text(u"TradeDt").trimmed(), Qt::ISODate);
        // A stored date that cannot be read empties the Tag too. Otherwise the constructor's
        // default of today would be saved unnoticed; this way checkInput() asks for a date.
        if (day.isValid()) {
            setDay(day);
        } else {
            SetTag(m_date, QString());
            m_date->clear();
        }
        SetTag(m_box[0], row.text(u"TradeCd").trimmed());
        m_box[0]->setText(row.text(u"TradeCdNm").trimmed());
        // The order is that of boxes 1 to 6. Filling them upwards lets the stored amount and VAT
        // replace whatever the change handlers might derive from the boxes before them. A null
        // column is shown as the amount 0.
        const char16_t* const cols[6] = {u"UnitAmt", u"TCnt", u"TAmt", u"TVAmt", u"InAmt", u"DelayAmt"};
        for (int k = 0; k < 6; ++k)
            m_box[k + 1]->setText(TradeAmountText(row.value(QStringView(cols[k])).toLongLong()));
        m_remark->setPlainText(row.text(u"TradeRemark").trimmed());
        return WriteResult::Done;
    });
}

// Uses the key of the loaded record, as write() does for an update.
bool dlgUpdateCompanyTrade::reloadRecord() {
    return Sp_GetCorpTrade(loadedKey().toInt());
}

// Item and amount are required, the other five numbers may stay empty, and a date must have been
// chosen. The first failure ends the check, so the user gets one message at a time.
bool dlgUpdateCompanyTrade::checkInput() {
    if (!checkRequired(m_box[0], 0) || !checkRequired(m_box[3], 3))
        return false;
    for (int i = 1; i <= 6; ++i) {
        const QString t = m_box[i]->text().trimmed();
        if (!t.isEmpty() && !TradeBoxNumber(t)) {
            QString caption = i == 4 ? QStringLiteral("부가세") : field(i).caption->text();
            // Captions are padded with blanks to line up on the form; without them "단    가" reads
            // "단가" in the message.
            caption.remove(QLatin1Char(' '));
            MsgBox(caption + QStringLiteral(" : 숫자로 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok, caption);
            m_box[i]->setFocus();
            return false;
        }
    }
    // Tests the Tag, since that is what gets saved, and opens the calendar straight after the
    // message.
    if (GetTag(m_date).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("거래일시 : 거래일자를 선택하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("거래일시"));
        BtnDtSelect_Click();
        return false;
    }
    return true;
}

WriteResult dlgUpdateCompanyTrade::write() {
    TradeInput in;
    // The partner is not part of the form; it comes from the Tag that the opener set on the title
    // panel.
    in.corpCd = GetTag(titlePanel());
    in.tradeDt = GetTag(m_date);
    in.itemCd = GetTag(m_box[0]);
    // amounts[k] belongs to box k + 1, the same shift as in Sp_GetCorpTrade(). The texts go over
    // as shown, and turning them into numbers is left to the store.
    for (int k = 0; k < 6; ++k)
        in.amounts[k] = m_box[k + 1]->text();
    in.remark = m_remark->toPlainText();
    if (pboolAdd)
        return InsertTrade(in, gAdminCd, nullptr);
    return UpdateTrade(loadedKey().toInt(), in, gAdminCd);
}

QString dlgUpdateCompanyTrade::objectPhrase() const {
    return QStringLiteral("거래내역을 ");
}

void dlgUpdateCompanyTrade::BtnSelect_Click() {
    if (gBusy)
        return;
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCompanyTrade"), QStringLiteral("02"), m_box[0]->text());
    // The price is next whether or not an item was picked.
    m_box[1]->setFocus();
}

void dlgUpdateCompanyTrade::BtnCancel_Click() {
    if (gBusy)
        return;
    // Text and Tag are cleared together, because write() saves the Tag and would otherwise store
    // the removed item.
    m_box[0]->clear();
    SetTag(m_box[0], QString());
}

void dlgUpdateCompanyTrade::BtnDtSelect_Click() {
    // A second press of the button, or of Enter on the date, closes the open calendar instead of
    // opening it again.
    if (m_monthView->hideIfOpen())
        return;
    m_monthView->setSlot(QStringLiteral("0"));
    const QDate shown = QDate::fromString(GetTag(m_date).trimmed(), Qt::ISODate);
    // Without a valid date in the Tag the calendar opens on the day it last showed.
    if (shown.isValid()) {
        m_monthView->setDate(shown);
        m_monthView->labelYears(shown.year());
    }
    // Under the box, its right edge on the box's.
    m_monthView->adjustSize();
    // The x offset is the box's width less the calendar's: 500 and 220 give 280, so the right
    // edges meet. The calendar needs its final width for this, hence adjustSize() first.
    m_monthView->popUpAt(
        m_date->mapTo(this, QPoint(m_date->width() - m_monthView->width(), m_date->height())));
}

// An invalid day only closes the calendar and leaves the date as it was.
void dlgUpdateCompanyTrade::takeDate(const QDate& day) {
    if (m_monthView->slot() == u"0" && day.isValid()) {
        setDay(day);
        m_box[0]->setFocus();
    }
    m_monthView->hide();
}

// Today takes the same way as a picked day, so it also moves the focus to the item. Cancelling
// closes the calendar without touching the date.
void dlgUpdateCompanyTrade::btnMonthView_Click(int index) {
    if (index == 0) {
        m_monthView->setDate(OfficeToday());
        takeDate(OfficeToday());
        return;
    }
    m_monthView->hide();
}

// Returning true ends the handling of Enter here, so the base dialog does not see it as well.
// Enter in other widgets and all other keys go on to EditDialog.
bool dlgUpdateCompanyTrade::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isEnter(e)) {
        if (watched == m_date) {
            BtnDtSelect_Click();
            return true;
        }
        if (watched == m_box[0]) {
            BtnSelect_Click();
            return true;
        }
    }
    return EditDialog::eventFilter(watched, e);
}
