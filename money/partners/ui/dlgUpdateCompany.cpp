/*
 * Fills a tabbed card from one Company row, lets the user edit it and writes it back through the
 * steps of the base dialog. The constructor builds the boxes, tabs and calendar, wires them, and
 * then fills the combos under a BusyGuard, because the handlers that test gBusy must not react to
 * values set by code. A box keeps one index throughout: in CorpBoxes(), in m_box, in field() and
 * in the texts of CompanyInput. Codes are kept beside the shown text, so the partner type's name
 * stands in box 2 and its code in that box's Tag. Enter is routed by eventFilter() and enterKey(),
 * and one calendar serves both date boxes through its slot.
 */
#include "money/partners/ui/dlgUpdateCompany.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"
#include "core/app/WidgetTag.h"
#include "money/partners/CompanyFields.h"
#include "money/partners/CompanyStore.h"
#include "money/partners/ui/PartnerRentTab.h"
#include "money/partners/ui/PartnerTradeTab.h"
#include "widgets/inputs/ComboFillers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgAddressSerch.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "widgets/inputs/DialogLook.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Passed to FillAgentCombo when the card is built; loading a record refills the combo with a
// different wording. write() goes by the index and the code, so the wording is free to change.
const QString kNoBranch = QStringLiteral(" ----  영업소 ----");
// Entry k belongs to the buttons BtnItemSelect_k and BtnItemCancel_k and to calendar slot "k".
// dateBox() spells out the same pairing, so a change here has to be made there too.
const int kDateBoxes[2] = {17, 18};

// The cast is unchecked, so the caller must already know that the event is a key event;
// eventFilter() tests for KeyPress first. Qt reports the main key as Key_Return and the keypad's
// as Key_Enter.
bool isEnter(const QEvent* e) {
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Null, disabled and NoFocus widgets are refused, so enterKey() then leaves the focus where it is.
bool canTakeFocus(const QWidget* w) {
    return w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; padding-top: 4px; }"));
    return l;
}

// The width follows the text: a sign such as "…" or "×" gets 28 pixels, anything over two
// characters gets 96. With NoFocus a click does not pull the focus out of the box being edited,
// and Tab passes the button by.
QPushButton* smallButton(const QString& name, const QString& text, QWidget* parent) {
    QPushButton* b = MakeButton(name, text, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(text.size() > 2 ? 96 : 28);
    return b;
}

// The box is read-only, not disabled: it can still hold the focus and receive Enter, which
// enterKey() turns into opening a picker, and code can still set its text.
void greyOut(QLineEdit* box, bool blueText) {
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    if (blueText)
        p.setColor(QPalette::Text, QColor(0, 0, 255));
    box->setPalette(p);
}

// The text a box of the kind shows after one change, within its byte limit.
BoxText rewrite(const CorpBox& b, const BoxText& now) {
    // The byte limit is applied after the formatting in each case, so characters that the
    // formatting adds count towards it as well.
    switch (b.kind) {
    case CorpBoxKind::Phone: {
        // Formatting can change the length, which makes the old caret position meaningless, so the
        // caret is put behind the last character.
        const QString t = FormatTelNo(now.text);
        return LimitByteLen(BoxText{t, int(t.size())}, b.bytes);
    }
    case CorpBoxKind::BizNo: return LimitByteLen(MaskInput(now, u"3"), b.bytes);
    case CorpBoxKind::JuminNo: return LimitByteLen(MaskInput(now, u"2"), b.bytes);
    // A limit of 0 or less means that the text is not cut.
    default: return b.bytes > 0 ? LimitByteLen(now, b.bytes) : now;
    }
}

} // namespace

dlgUpdateCompany::dlgUpdateCompany(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("거래처 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateCompany"));
    m_refreshAfterFailure = true;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto* record = new QWidget(this);
    buildRecordTab(record);
    m_tabs->addTab(record, QStringLiteral("    기본설정    "));
    // The partner's rentals and its trades outside the rentals, for a saved partner.
    m_rentTab = new PartnerRentTab([this] { return m_box[1]->text(); }, this, this);
    // The tabs get functions, not values: the number is read from the box when the tab asks, so a
    // partner loaded after construction is seen without telling the tabs.
    m_rentTab->setRegNo([this] { return m_box[3]->text(); });
    m_tradeTab = new PartnerTradeTab([this] { return m_box[0]->text().trimmed(); }, this, this);
    // A trade saved or deleted in the ledger changes section 6 at once.
    m_tradeTab->setTradesChanged([this] {
        // On a new card box 0 holds a word instead of a number; toInt() makes that 0 and no sums
        // are read.
        const int corpCd = m_box[0]->text().trimmed().toInt();
        if (corpCd == 0)
            return;
        BusyGuard busy(this);
        // The second OpenDB() is a retry and runs only if the first fails. When both fail the
        // boxes keep the sums they had; CloseDB() runs in either case.
        if (OpenDB() || OpenDB())
            showTradeSums(corpCd);
        CloseDB();
    });
    m_tabs->addTab(m_rentTab, QStringLiteral("    대여내역    "));
    m_tabs->addTab(m_tradeTab, QStringLiteral("    대여외 거래    "));
    body()->addWidget(m_tabs);
    // Connected after the tabs are added, because adding the first tab already makes it current
    // and emits currentChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, &dlgUpdateCompany::SSTab1_Click);

    m_monthView = new MonthViewPanel(this);
    m_monthView->setObjectName(QStringLiteral("PlMonthView"));
    m_monthView->hide();
    // Needs the boxes, the named buttons and the calendar to exist, since it looks the buttons up
    // by name and connects to m_monthView.
    wireInput();
    setCaptions(QStringLiteral("거래처 등록"));
    {
        BusyGuard busy(this);
        // The position is the meaning: Sp_GetCompany() selects index 0 for a stored "0" and
        // write() hands the index on, so the entries must not be reordered.
        m_cbStatus->addItems({QStringLiteral("거래중지"), QStringLiteral("거래중")});
        m_cbStatus->setCurrentIndex(1);
        // This entry takes index 0, so grade g sits at index g: "3 등급" is index 3. write() passes
        // the index, which ties the order to what is saved.
        m_cbLevel->addItem(QStringLiteral("   - 거래등급 -"));
        for (int g = 1; g <= 9; ++g)
            m_cbLevel->addItem(QString::number(g) + QStringLiteral(" 등급"));
        m_cbLevel->setCurrentIndex(0);
        m_monthView->setDate(OfficeToday());
        m_monthView->labelYears(OfficeToday().year());
        m_box[0]->setText(QStringLiteral("자동생성"));
        if (OpenDB() || OpenDB())
            FillAgentCombo(m_cbAgent, QString(), kNoBranch, false);
        // The tabs' filters: the trade items come from the code list on the same connection.
        m_rentTab->Form_Load();
        m_tradeTab->Form_Load();
        CloseDB();
        // A new partner's branch is not chosen here: write() derives it from gAgentCd.
        // Sp_GetCompany() enables the combo for a saved partner.
        m_cbAgent->setEnabled(false);
    }
    watchKeys();
    m_box[1]->setFocus();
    resize(1000, 760);
    guardRow("Company", "CorpCd");
}

// Creates all controls first and lays them out afterwards, because field(i) can only hand back the
// caption and panel of a box already added. An index that gets no line edit stays null in m_box,
// so loops over the array have to test for that.
void dlgUpdateCompany::buildRecordTab(QWidget* page) {
    for (const CorpBox& b : CorpBoxes()) {
        if (b.kind != CorpBoxKind::Memo)
            m_box[b.index] = addBox(b.index, QString::fromUtf8(b.caption));
    }
    m_memo = addMemo(19, QStringLiteral("메모사항"));
    m_memo->setMinimumHeight(90);
    m_cbStatus = new QComboBox(this);
    m_cbStatus->setObjectName(QStringLiteral("CbStatus"));
    // Added with index -1, so it has no number to fetch it by; the returned Field is kept in a
    // local for place(), and its caption is named by hand.
    const Field status = addField(m_cbStatus, QStringLiteral("상    태"), -1, -1);
    status.caption->setObjectName(QStringLiteral("LblTitle1_31"));
    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    const Field agent = addField(m_cbAgent, QStringLiteral("영업소명"), 8, -1);
    m_cbLevel = new QComboBox(this);
    m_cbLevel->setObjectName(QStringLiteral("CbLevel"));
    const Field level = addField(m_cbLevel, QStringLiteral("거래등급"), 35, -1);
    m_btnJuso = smallButton(QStringLiteral("BtnSerchJuSo"), QStringLiteral("우편번호 검색"), this);

    auto* columns = new QHBoxLayout(page);
    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    // Both grids use columns 0 and 2 for captions and 1 and 3 for panels; only the panel columns
    // stretch, so captions keep their natural width.
    for (QGridLayout* g : {left, right}) {
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        g->setVerticalSpacing(3);
    }
    auto place = [](QGridLayout* g, const Field& f, int row, int col, int span = 1) {
        g->addWidget(f.caption, row, col);
        g->addWidget(f.panel, row, col + 1, 1, span);
    };
    // Boxes two to a row from `row` on, in the order given.
    auto placePairs = [this, &place](QGridLayout* g, int row, std::initializer_list<int> boxes) {
        int i = 0;
        for (int box : boxes) {
            // The i-th box goes to row + i / 2 and to column 0 or 2. With row 4 and {3, 4, 5, 6,
            // 7}, boxes 3 and 4 share row 4, 5 and 6 share row 5, and 7 stands alone in row 6,
            // column 0.
            place(g, field(box), row + i / 2, i % 2 * 2);
            ++i;
        }
    };
    // A caption with the red mark of a required field.
    auto marked = [page](const Field& f) {
        auto* w = new QWidget(page);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        f.caption->setParent(w);
        h->addWidget(f.caption);
        auto* mark = new QLabel(QStringLiteral("※"), w);
        mark->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        h->addWidget(mark);
        h->addStretch();
        return w;
    };
    auto withButtons = [page](const Field& f, std::initializer_list<QPushButton*> buttons) {
        auto* w = new QWidget(page);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        f.panel->setParent(w);
        h->addWidget(f.panel, 1);
        for (QPushButton* b : buttons) {
            b->setParent(w);
            h->addWidget(b);
        }
        return w;
    };

    left->addWidget(heading(QStringLiteral("1. 기본정보"), page), 0, 0, 1, 2);
    left->addWidget(new QLabel(QStringLiteral("(※) : 필수항목"), page), 0, 3, Qt::AlignRight);
    left->addWidget(marked(field(0)), 1, 0);
    left->addWidget(field(0).panel, 1, 1);
    place(left, status, 1, 2);
    left->addWidget(marked(field(1)), 2, 0);
    left->addWidget(field(1).panel, 2, 1, 1, 3);
    left->addWidget(marked(field(2)), 3, 0);
    // wireInput() finds these buttons by object name, so a name changed here must be changed there
    // as well.
    left->addWidget(withButtons(field(2), {smallButton(QStringLiteral("BtnSelect_1"), QStringLiteral("…"), this),
                                           smallButton(QStringLiteral("BtnCancel_1"), QStringLiteral("×"), this)}),
                    3, 1);
    place(left, agent, 3, 2);
    placePairs(left, 4, {3, 4, 5, 6, 7});
    // Uses the free right half of row 6, beside box 7, which the five boxes placed above leave
    // open.
    left->addWidget(m_btnJuso, 6, 2, 1, 2, Qt::AlignLeft);
    place(left, field(9), 7, 0, 3);
    place(left, field(10), 8, 0, 3);
    placePairs(left, 9, {11, 12, 13, 14, 15, 16});
    // k picks both the columns and the button names: 0 puts box 17 in columns 0 and 1, 1 puts box
    // 18 in columns 2 and 3.
    for (int k = 0; k < 2; ++k) {
        const Field f = field(kDateBoxes[k]);
        left->addWidget(f.caption, 12, k * 2);
        left->addWidget(
            withButtons(f, {smallButton(QStringLiteral("BtnItemSelect_%1").arg(k), QStringLiteral("…"), this),
                            smallButton(QStringLiteral("BtnItemCancel_%1").arg(k), QStringLiteral("×"), this)}),
            12, k * 2 + 1);
    }
    left->addWidget(heading(QStringLiteral("2. 메모사항"), page), 13, 0, 1, 4);
    place(left, field(19), 14, 0, 3);
    // All spare height goes to the memo's row. On the right side the stretched row 14 is empty and
    // pushes the registration lines to the bottom.
    left->setRowStretch(14, 1);

    right->addWidget(heading(QStringLiteral("3. 담당자정보"), page), 0, 0, 1, 4);
    placePairs(right, 1, {20, 21, 22, 23, 24, 25});
    right->addWidget(heading(QStringLiteral("4. 결제정보"), page), 4, 0, 1, 4);
    placePairs(right, 5, {26, 27, 28, 29, 30, 31});
    right->addWidget(heading(QStringLiteral("5. 사용자정의"), page), 8, 0, 1, 4);
    placePairs(right, 9, {32, 33, 34});
    // Three boxes from row 9 on fill row 9 and the left half of row 10, so the grade takes the
    // right half.
    place(right, level, 10, 2);
    right->addWidget(heading(QStringLiteral("6. 거래정보"), page), 11, 0, 1, 4);
    placePairs(right, 12, {36, 37, 38, 39});
    right->setRowStretch(14, 1);
    // The two labels stay empty until Sp_GetCompany() finds them by name and fills in who
    // registered and who last changed the partner.
    auto* reg = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(page);
        l->setObjectName(QStringLiteral("LblRegDt_%1").arg(i));
        l->setStyleSheet(QStringLiteral("QLabel { color: #555555; }"));
        reg->addWidget(l);
    }
    right->addLayout(reg, 15, 0, 1, 4);
}

// Sets how each box takes input according to its kind, then connects the buttons and the calendar
// and fixes the tab order. It relies on the object names given in buildRecordTab().
void dlgUpdateCompany::wireInput() {
    QFont bold = m_box[0]->font();
    bold.setBold(true);
    m_box[0]->setFont(bold);
    m_box[0]->setAlignment(Qt::AlignCenter);
    for (const CorpBox& b : CorpBoxes()) {
        QLineEdit* box = m_box[b.index];
        if (!box)
            continue;
        switch (b.kind) {
        case CorpBoxKind::Fixed:
        case CorpBoxKind::Date:
            // Fixed and date boxes are filled by code, a picker or the calendar, so they get no
            // rewriting on change. The partner type in box 2 is the one shown in blue.
            greyOut(box, b.index == 2);
            break;
        default:
            // Text set while gBusy holds passes unchanged, so only other changes are formatted and
            // cut. The lambda holds its own copy of b and does not depend on the loop variable.
            OnBoxChange(box, [b](const BoxText& now) { return gBusy ? now : rewrite(b, now); });
            SelectAllText(box);
            break;
        }
        if (b.kind == CorpBoxKind::Digits || b.kind == CorpBoxKind::Phone || b.kind == CorpBoxKind::BizNo ||
            b.kind == CorpBoxKind::JuminNo)
            NumKeyOnly(box);
        // A negative enterTo names no next box. Moves to a combo or to the memo cannot be
        // expressed here, since m_box does not hold those; enterKey() makes them.
        if (b.enterTo >= 0)
            EnterToNext(box, m_box[b.enterTo]);
    }
    // The mouse can still put the focus here, for instance to copy the number, but Tab skips the
    // box.
    m_box[0]->setFocusPolicy(Qt::ClickFocus);
    for (int i : {36, 37, 38, 39})
        m_box[i]->setAlignment(Qt::AlignRight);
    m_box[37]->setToolTip(QStringLiteral("거래금액과 부가세의 합계"));
    for (int i : {15, 16, 23})
        m_box[i]->setInputMethodHints(Qt::ImhPreferLatin);
    LimitByteLen(m_memo, 500);
    // These are exactly the widgets for which enterKey() has a branch. One added here without a
    // branch there gets no special Enter, and a branch without the filter is never reached.
    for (QObject* o : std::initializer_list<QObject*>{m_box[0], m_box[2], m_box[7], m_box[17], m_box[18], m_box[34],
                                                      m_box[39], m_cbStatus, m_cbAgent, m_cbLevel})
        o->installEventFilter(this);

    // findChild() searches the whole tree under the dialog, so it finds the buttons although the
    // layout code moved them into wrapper widgets.
    auto button = [this](const QString& name) { return findChild<QPushButton*>(name); };
    connect(m_btnJuso, &QPushButton::clicked, this, &dlgUpdateCompany::BtnSerchJuSo_Click);
    connect(button(QStringLiteral("BtnSelect_1")), &QPushButton::clicked, this, [this] { BtnSelect_Click(1); });
    connect(button(QStringLiteral("BtnCancel_1")), &QPushButton::clicked, this, [this] { BtnCancel_Click(1); });
    for (int k = 0; k < 2; ++k) {
        connect(button(QStringLiteral("BtnItemSelect_%1").arg(k)), &QPushButton::clicked, this,
                [this, k] { BtnItemSelect_Click(k); });
        connect(button(QStringLiteral("BtnItemCancel_%1").arg(k)), &QPushButton::clicked, this,
                [this, k] { BtnItemCancel_Click(k); });
    }
    connect(m_monthView, &MonthViewPanel::dateTaken, this, [this](const QDate& d) {
        if (!gBusy)
            takeDate(d);
    });
    connect(m_monthView, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_monthView, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });
    const QList<QWidget*> order = {m_box[1],  m_box[2],  m_box[3],  m_box[4],  m_box[5],  m_box[6],  m_box[7],
                                   m_box[9],  m_box[10], m_box[11], m_box[12], m_box[13], m_box[14], m_box[15],
                                   m_box[16], m_box[17], m_box[18], m_memo,    m_box[20], m_box[21], m_box[22],
                                   m_box[23], m_box[24], m_box[25], m_box[26], m_box[27], m_box[28], m_box[29],
                                   m_box[30], m_box[31], m_box[32], m_box[33], m_box[34], m_cbLevel};
    // setTabOrder() places the second widget right after the first, so the pairs have to be
    // chained from front to back. The status and branch combos and the greyed sums are not in the
    // chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool dlgUpdateCompany::Sp_GetCompany(int nCorpCd) {
    return loadRecord(nCorpCd, [this, nCorpCd] {
        DbRecordset row;
        const WriteResult found = ReadCompany(nCorpCd, &row);
        // A row that was not found or not read ends the load before any box is touched, and the
        // caller gets the reason.
        if (found != WriteResult::Done)
            return found;
        for (const CorpBox& b : CorpBoxes()) {
            // A box without a column takes nothing from this loop. The type, grade, status, sums
            // and branch are set one by one below.
            if (!b.column)
                continue;
            const QString text = row.text(QString::fromLatin1(b.column)).trimmed();
            if (b.kind == CorpBoxKind::Memo)
                m_memo->setPlainText(text);
            else
                m_box[b.index]->setText(text);
            // A text longer than its box shows its start (the e-mail's name, the homepage's host).
            if (b.kind != CorpBoxKind::Memo)
                m_box[b.index]->setCursorPosition(0);
        }
        // The name is for the eye and the Tag holds the code that write() saves, so the two have
        // to be set and cleared together.
        m_box[2]->setText(row.text(u"CorpTypeNm").trimmed());
        SetTag(m_box[2], row.text(u"CorpType").trimmed());
        m_cbLevel->setCurrentIndex(CorpLevelIndex(row.text(u"UserFiled4")));
        // Only a stored "0" selects the stopped state; any other text, an empty one included,
        // shows the partner as active.
        m_cbStatus->setCurrentIndex(row.text(u"CorpStatus").trimmed() == u"0" ? 0 : 1);
        auto* reg0 = findChild<QLabel*>(QStringLiteral("LblRegDt_0"));
        auto* reg1 = findChild<QLabel*>(QStringLiteral("LblRegDt_1"));
        reg0->setText(QStringLiteral("(등록자 : ") + row.text(u"RegAdminNm").trimmed() +
                      QStringLiteral("), 등록일시 : ") + row.text(u"RegDt").trimmed());
        // A null UpdateDt leaves the second line empty, so a partner without a recorded change
        // shows only its registration.
        reg1->setText(row.isNull(u"UpdateDt") ? QString()
                                              : QStringLiteral("(수정자 : ") + row.text(u"UpdateAdminNm").trimmed() +
                                                    QStringLiteral("), 수정일시 : ") + row.text(u"UpdateDt").trimmed());
        // Sums that cannot be read fail the whole load, although the partner's own boxes are
        // filled by then.
        if (!showTradeSums(nCorpCd))
            return WriteResult::Failed;
        // Enabled only now, because write() takes the branch from this combo for a saved partner.
        // The list is rebuilt with the row's own AgentCd.
        m_cbAgent->setEnabled(true);
        FillAgentCombo(m_cbAgent, row.text(u"AgentCd").trimmed(), QStringLiteral("- 영업소 -"), false);
        return WriteResult::Done;
    });
}

// Reads into a local first and touches the boxes only on success, so a failed read leaves the old
// four sums together. It opens no connection; the caller must have one open.
bool dlgUpdateCompany::showTradeSums(int corpCd) {
    CompanyTradeSums sums;
    if (!ReadCompanyTradeSums(corpCd, &sums))
        return false;
    m_box[36]->setText(sums.count);
    m_box[37]->setText(sums.total);
    m_box[38]->setText(sums.paid);
    m_box[39]->setText(sums.due);
    return true;
}

// Goes by the key of the loaded record, not by the number shown in box 0.
bool dlgUpdateCompany::reloadRecord() {
    return Sp_GetCompany(loadedKey().toInt());
}

QString dlgUpdateCompany::typedName() const {
    return m_box[1]->text();
}

// Stops at the first box that fails, so a card without name and type is questioned about the name
// first.
bool dlgUpdateCompany::checkInput() {
    return checkRequired(m_box[1], 1) && checkRequired(m_box[2], 2);
}

// Asks or refuses in this order: form of the business number, same name, same business number. An
// empty number skips the form question, and a malformed one may still be saved if the user answers
// yes.
bool dlgUpdateCompany::confirmWrite() {
    const QString regNo = m_box[3]->text().trimmed();
    if (!regNo.isEmpty() && !IsValidOwnRegNo(regNo) &&
        MsgBox(BizNoFormatQuestion(QStringLiteral("사업자번호 오류 :")), MsgIcon::Warning, MsgButtons::YesNo,
               QString::fromUtf16(kBizNoFormatTitle)) != MsgAnswer::Yes) {
        m_box[3]->setFocus();
        return false;
    }
    // Duplicates are looked for on a new card only. The lookups take no key of their own, so on an
    // edit an unchanged name would match the partner itself.
    if (!pboolAdd)
        return true;
    bool exists = false;
    // A failed lookup stops the save, since `exists` then says nothing about duplicates.
    if (!CompanyNameExists(m_box[1]->text(), &exists))
        return false;
    if (exists &&
        MsgBox(QStringLiteral("이미 등록된 거래처명입니다. 확인하여 주십시오.!\r\n\r\n그래도 계속 등록을 진행하시겠습니까?!"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("기 등록된 거래처")) != MsgAnswer::Yes)
        return false;
    if (!CompanyRegNoExists(m_box[3]->text(), &exists))
        return false;
    if (exists) {
        MsgBox(QStringLiteral("이미 등록된 사업자번호입니다.. 확인하여 주십시오.!"), MsgIcon::Critical, MsgButtons::Ok,
               QStringLiteral("기 등록된 거래처"));
        m_box[3]->setFocus();
        return false;
    }
    return true;
}

WriteResult dlgUpdateCompany::write() {
    CompanyInput in;
    // The index in `texts` is the box index. Positions without a line edit are left as
    // CompanyInput made them, and the memo is put into 19 afterwards.
    for (int i = 0; i < 40; ++i) {
        if (m_box[i])
            in.texts[i] = m_box[i]->text();
    }
    in.texts[19] = m_memo->toPlainText();
    in.typeTag = GetTag(m_box[2]);
    in.statusIndex = m_cbStatus->currentIndex();
    in.levelIndex = m_cbLevel->currentIndex();
    // objectPhrase() uses this copy, so the message names the partner as it was written even if
    // the box changes later.
    m_keptName = m_box[1]->text();
    if (pboolAdd) {
        in.agentCd = CorpNewAgent(gAgentCd);
        return InsertCompany(in, gAdminCd, nullptr);
    }
    const QString code = GetComboCode(m_cbAgent);
    // An invalid QVariant stands for "no branch". It is used for the first entry, for no
    // selection, for an empty code and for kComboNone; otherwise the code goes on as a number.
    in.agentCd = m_cbAgent->currentIndex() <= 0 || code.isEmpty() || code.toInt() == kComboNone
                     ? QVariant()
                     : QVariant(code.toInt());
    return UpdateCompany(loadedKey().toInt(), in, gAdminCd);
}

QString dlgUpdateCompany::objectPhrase() const {
    return m_keptName + QStringLiteral("를 ");
}

// m_shownTab remembers the last tab that was accepted, so a signal for the tab already shown does
// not run its search again.
void dlgUpdateCompany::SSTab1_Click(int tab) {
    if (gBusy || tab == m_shownTab)
        return;
    if (pboolAdd && tab != 0) {
        {
            // setCurrentIndex(0) emits currentChanged again, and the guard makes that inner call
            // return at once. The block ends before setFocus(), so the guard is gone when the
            // focus moves.
            BusyGuard busy(this);
            MsgBox(QStringLiteral("거래처의 대여내역은 거래처를 등록하신후 사용하시길 바랍니다.!!"), MsgIcon::Critical,
                   MsgButtons::Ok, QStringLiteral("거래처 등록"));
            m_tabs->setCurrentIndex(0);
        }
        m_box[1]->setFocus();
        return;
    }
    m_shownTab = tab;
    if (tab == 1) {
        // The list is searched anew on each switch to the tab, so it follows changes made in the
        // record tab meanwhile.
        m_rentTab->BtnRentFunc_Click(0);
    } else if (tab == 2) {
        Sp_ShowTradeData();
        m_tradeTab->search()->setFocus();
    }
}

void dlgUpdateCompany::Sp_ShowTradeData() {
    m_tradeTab->Sp_ShowTradeData();
}

void dlgUpdateCompany::BtnTradeFunc_Click(int index) {
    m_tradeTab->BtnTradeFunc_Click(index);
}

void dlgUpdateCompany::BtnRentFunc_Click(int index) {
    m_rentTab->BtnRentFunc_Click(index);
}

void dlgUpdateCompany::BtnSerchJuSo_Click() {
    if (gBusy)
        return;
    ShowAddressSearch(this, QStringLiteral("Company"));
    m_box[11]->setFocus();
    // end(false) puts the caret behind the address and drops any selection, so typing adds to the
    // text instead of replacing it.
    m_box[11]->end(false);
}

void dlgUpdateCompany::BtnSelect_Click(int index) {
    if (gBusy || index != 1)
        return;
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCompany"), QStringLiteral("01"), m_box[2]->text());
    // The focus moves on to the business number whether or not a type was picked.
    m_box[3]->setFocus();
}

void dlgUpdateCompany::BtnCancel_Click(int index) {
    if (gBusy || index != 1)
        return;
    // Both parts go: a Tag left behind would still be saved by write() although the box looks
    // empty.
    m_box[2]->clear();
    SetTag(m_box[2], QString());
}

// BtnItemSelect_Click() sets the slot to "0" or "1". Any other slot gives null, and the callers
// then write no date.
QLineEdit* dlgUpdateCompany::dateBox() const {
    const QString slot = m_monthView->slot();
    return slot == u"0" ? m_box[17] : slot == u"1" ? m_box[18] : nullptr;
}

// One calendar serves both dates, so it is hidden and given the new slot before it opens again.
// With an empty or unreadable date it keeps the day it last showed.
void dlgUpdateCompany::BtnItemSelect_Click(int k) {
    if (gBusy || k < 0 || k > 1)
        return;
    m_monthView->hide();
    m_monthView->setSlot(QString::number(k));
    const QDate shown = DateFromText(m_box[kDateBoxes[k]]->text().trimmed());
    if (shown.isValid()) {
        m_monthView->setDate(shown);
        m_monthView->labelYears(shown.year());
    }
    // Under the date's box, inside the card.
    m_monthView->popUpUnder(field(kDateBoxes[k]).panel, 0);
}

void dlgUpdateCompany::BtnItemCancel_Click(int k) {
    if (gBusy || k < 0 || k > 1)
        return;
    // Closes the calendar whichever of the two dates it was opened for.
    m_monthView->hide();
    m_box[kDateBoxes[k]]->clear();
}

// After the opening date the focus goes to the closing date, after the closing date to the memo.
// Without a matching slot the day is dropped and the calendar only closes.
void dlgUpdateCompany::takeDate(const QDate& date) {
    if (QLineEdit* box = dateBox()) {
        box->setText(DateText(date));
        if (box == m_box[17])
            m_box[18]->setFocus();
        else
            m_memo->setFocus();
    }
    m_monthView->hide();
}

// Both buttons set the calendar back to today, but only index 0 writes the day into the box. The
// focus then stays on that box, unlike after a picked day.
void dlgUpdateCompany::btnMonthView_Click(int index) {
    const QDate today = OfficeToday();
    m_monthView->setDate(today);
    if (index == 0) {
        if (QLineEdit* box = dateBox()) {
            box->setText(DateText(today));
            box->setFocus();
        }
    }
    m_monthView->hide();
}

// Returns true when Enter is used up here; false lets eventFilter() pass the key to the base
// dialog.
bool dlgUpdateCompany::enterKey(QObject* watched) {
    if (watched == m_box[0]) {
        m_cbStatus->setFocus();
        return true;
    }
    if (watched == m_box[2]) {
        BtnSelect_Click(1);
        return true;
    }
    if (watched == m_box[7]) {
        BtnSerchJuSo_Click();
        return true;
    }
    for (int k = 0; k < 2; ++k) {
        if (watched == m_box[kDateBoxes[k]]) {
            BtnItemSelect_Click(k);
            return true;
        }
    }
    if (watched == m_box[39])
        return true; // the last box: the focus stays
    // The moves that involve a combo: box 34 to the grade and on to the memo, the status to the
    // name, the branch to box 9.
    QWidget* next = watched == m_box[34]     ? static_cast<QWidget*>(m_cbLevel)
                    : watched == m_cbStatus ? static_cast<QWidget*>(m_box[1])
                    : watched == m_cbAgent  ? static_cast<QWidget*>(m_box[9])
                    : watched == m_cbLevel  ? static_cast<QWidget*>(m_memo)
                                            : nullptr;
    if (!next)
        return false;
    // Enter counts as handled even if the focus cannot move, so it does not go on to the base
    // dialog.
    if (!gBusy && canTakeFocus(next))
        next->setFocus();
    return true;
}

bool dlgUpdateCompany::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && m_monthView->isVisible() && m_monthView->isAncestorOf(w)) {
            // A letter or digit typed on the calendar closes it and writes nothing; Enter, the
            // arrows, F2 and Esc keep their meaning.
            const QString text = static_cast<QKeyEvent*>(e)->text();
            // Arrows and F2 carry no printable text and Esc carries a control character, so they
            // fall through to the base filter. A space does count as printable and closes the
            // calendar.
            if (!isEnter(e) && !text.isEmpty() && text.at(0).isPrint()) {
                m_monthView->hide();
                return true;
            }
        } else if (isEnter(e) && enterKey(watched)) {
            return true;
        }
    }
    return EditDialog::eventFilter(watched, e);
}
