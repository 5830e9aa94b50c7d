/*
 * Runs the program's frameless main window: a title strip, a toolbar and a row of pages of which
 * one is in view. Template texts travel from the category list through GetTempLSub into one hidden
 * grid, from there through SetTempCards onto the cards, and by a click into the message or the
 * editor. The card sets share that grid, so it holds just the category read last. Sending,
 * history, charges, setup and the group page are left to the edition object. gBusy holds back
 * clicks and list changes; Form_Load sets it and firstActivation releases it, so they belong in
 * that order.
 */
#include "sms/ui/frmSMSMain.h"

#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/app/SideProgram.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/settings/AppVersion.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/QtTranslations.h"
#include "core/settings/Session.h"
#include "sms/SmsTemplateStore.h"
#include "sms/ui/SendPage.h"
#include "sms/ui/SmsCombos.h"
#include "sms/ui/SmsEdition.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/ui/TemplateCards.h"
#include "sms/ui/TemplateEditor.h"
#include "widgets/WidgetHandlers.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/inputs/DialogLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The window's measures in twips, as its form gives them, at 15 twips a pixel.
constexpr int px(int twips) { return twips / 15; }
// 12975 / 15 by 9780 / 15 twips makes a window of 865 x 652 pixels; the pages begin at 15, 84.
const QSize kWindowSize(px(12975), px(9780));
const QPoint kPanelAt(px(225), px(1260));

// The toolbar from left to right, by position index, with its caption.
struct ToolbarPosition {
    // The number used in the button names, in m_dis and m_en and in BtnToolbarDis_Click. It is not
    // the place on the screen: 5 stands second.
    int index;
    const char* caption;
};
const ToolbarPosition kToolbar[] = {
    {0, "문자전송"}, {5, "그룹전송"}, {1, "전송내역"}, {2, "요금현황"}, {3, "문구관리"}, {4, "환경설정"},
};

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent) {
    QPushButton* b = MakeButton(name, text, parent);
    // Without focus of its own, a click on the button leaves the keyboard in the text box being
    // edited.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // What the labels show comes from the account and the templates: never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

// The shop database for one action: a second attempt when the first fails.
bool openShop() {
    // The second call runs only when the first returns false. After true the caller has to call
    // CloseDB.
    return OpenDB() || OpenDB();
}

// A list with nothing chosen, such as an empty one, gives code 0.
int comboCode(const QComboBox* list) {
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

} // namespace

// The order matters: buildPanel stores m_send, m_editor and m_editCategory, which the connections
// further down use, and the card sets can be found by name only once their pages exist.
frmSMSMain::frmSMSMain(std::unique_ptr<SmsEdition> edition, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_edition(std::move(edition)) {
    setObjectName(QStringLiteral("frmSMSMain"));
    setWindowTitle(QStringLiteral("Pellum"));
    setFixedSize(kWindowSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("PictBg"));
    m_background->setGeometry(rect());
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->setStyleSheet(QStringLiteral(
        "QWidget#PictBg { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2d5b6b, stop:0.12 #3f7f93, "
        "stop:0.125 #eef5f7, stop:1 #dfeaee); border: 1px solid #21414c; }"));
    // Presses pass through to the window, which is what lets mousePressEvent drag it. Being
    // created first, the background also lies beneath the other children.
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);

    buildStrip();
    buildToolbar();
    // Without the group-send page the edition has four pages.
    const int pages = m_edition->groupSend() ? 5 : 4;
    for (int i = 0; i < pages; ++i) {
        QWidget* panel = buildPanel(i);
        // The same margin of 15 is kept left and right, so a page is 835 wide and 652 - 84 - 24 =
        // 544 high; the last 24 pixels hold the links and the version.
        panel->setGeometry(QRect(kPanelAt, QSize(width() - 2 * kPanelAt.x(), height() - kPanelAt.y() - 24)));
        panel->setVisible(i == 0);
        m_panels << panel;
    }

    m_hidden = new SpreadGrid(this);
    m_hidden->setObjectName(QStringLiteral("fpSpreadHidden"));
    m_hidden->hide();

    // findChild gives null when no page made a set of that name, which is why the loop below skips
    // nulls.
    m_cards = {m_send->cards(), findChild<TemplateCardSet*>(QStringLiteral("Cards_1")),
               findChild<TemplateCardSet*>(QStringLiteral("Cards_2"))};
    for (TemplateCardSet* set : m_cards) {
        if (!set)
            continue;
        // Turning a page draws from the rows already in the hidden grid, without reading the
        // database.
        connect(set, &TemplateCardSet::pageChosen, this, [this, set](int page) { SetTempCards(set->set(), page); });
        // The edition's group page takes its own cards.
        if (set->set() != 2)
            connect(set, &TemplateCardSet::cardClicked, this, [this, set](int card) { cardClicked(set->set(), card); });
    }
    const auto onCategory = [this](QComboBox* list, int set) {
        connect(list, &QComboBox::currentIndexChanged, this, [this, list, set] {
            // firstActivation fills the list while busy; without this test each change of its
            // index there would start another read.
            if (!gBusy)
                fillCards(list, set, true);
        });
    };
    onCategory(m_send->categories(), 0);
    onCategory(m_editCategory, 1);
    // After a save or delete the editor's cards come again at the page their bar remembers.
    connect(m_editor, &TemplateEditor::written, this, [this] { fillCards(m_editCategory, 1, true); });

    connect(m_send, &SendPage::sendRequested, this, [this] { m_edition->send(*this, 0); });
    connect(m_send, &SendPage::closeRequested, this, &QWidget::close);

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                           : QRect(QPoint(0, 0), kWindowSize);
    // Without a primary screen the rectangle is the window's own size at 0, 0, so the window lands
    // in the top left corner.
    move(screen.center() - QPoint(width() / 2, height() / 2));
}

frmSMSMain::~frmSMSMain() = default;

// Places everything at fixed pixels, which works because the window's size is fixed. The logo and
// the count let the mouse through, so the strip can be dragged by them too.
void frmSMSMain::buildStrip() {
    auto* logo = makeLabel(QStringLiteral("lblLogo"), QStringLiteral("Pellum 문자메시지"), this);
    logo->setGeometry(16, 8, 220, 26);
    logo->setStyleSheet(QStringLiteral("color: white; font-size: 14pt; font-weight: bold;"));
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* caption = makeLabel(QStringLiteral("Label7"), QStringLiteral("잔여건수  : "), this);
    caption->setGeometry(250, 12, 70, 20);
    m_left = makeLabel(QStringLiteral("lblSMSCnt"), QString(), this);
    m_left->setGeometry(320, 12, 170, 20);
    for (QLabel* l : {caption, m_left}) {
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    const QString webCaptions[] = {QStringLiteral("가입하기"), QStringLiteral("문자충전")};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = makeButton(QStringLiteral("BtnWebPage_%1").arg(i), webCaptions[i], this);
        b->setGeometry(500 + i * 78, 10, 72, 24);
        connect(b, &QPushButton::clicked, this, [this, i] { openWebPage(i); });
    }

    const QString windowCaptions[] = {QStringLiteral("_"), QStringLiteral("□"), QStringLiteral("X")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = makeButton(QStringLiteral("BtnWindows_%1").arg(i), windowCaptions[i], this);
        // Counted from the right edge: 865 - 96 puts the three buttons at 769, 797 and 825.
        b->setGeometry(width() - 96 + i * 28, 8, 26, 22);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (gBusy)
                return;
            if (i == 0)
                showMinimized();
            else if (i == 1)
                MsgBox(QStringLiteral("창 최대화를 지원하지 않습니다.!!!"), MsgIcon::Critical, MsgButtons::Ok,
                       QStringLiteral("창 최대화"));
            else
                close();
        });
    }

    // The same two pages as links under the pages.
    const QString links[] = {QStringLiteral("※ 문자메시지 가입하기"), QStringLiteral("※ 문자메시지 충전하기")};
    for (int i = 0; i < 2; ++i) {
        QLabel* link = makeLabel(QStringLiteral("LblUrlSend_%1").arg(i), QString(), this);
        // makeLabel sets plain text, which would show the anchor as typed. Rich text is right here
        // because the links are fixed words, not data.
        link->setTextFormat(Qt::RichText);
        link->setText(QStringLiteral("<a href=\"#\" style=\"color:#2d5b6b;\">") + links[i] + QStringLiteral("</a>"));
        link->setGeometry(16 + i * 170, height() - 20, 160, 18);
        connect(link, &QLabel::linkActivated, this, [this, i] { openWebPage(i); });
    }

    m_version = makeLabel(QStringLiteral("lblVersion"), QString(), this);
    m_version->setGeometry(width() - 200, height() - 18, 190, 16);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setStyleSheet(QStringLiteral("color: #46606a; font-size: 8pt;"));
}

void frmSMSMain::openWebPage(int index) {
    if (gBusy)
        return;
    m_edition->webPage(*this, index);
}

// Goes by the pages built, so it holds only after the constructor's panel loop. buildToolbar runs
// before that loop and asks the edition instead.
bool frmSMSMain::hasPosition(int index) const {
    return index != 5 || m_panels.size() > 4;
}

// Each position gets two buttons on the same spot, a dimmed one that opens the page and a bright
// one that marks it as shown; BtnToolbarDis_Click keeps at most one of the two visible.
void frmSMSMain::buildToolbar() {
    m_dis.resize(6);
    m_en.resize(6);
    // The group-send position leaves no gap when the edition has none.
    int place = 0;
    // Example: without group sending, slot 1 does not raise place, so "전송내역" stands at 16 + 104 =
    // 120 instead of 224.
    for (int slot = 0; slot < 6; ++slot) {
        const ToolbarPosition& p = kToolbar[slot];
        const bool placed = p.index != 5 || m_edition->groupSend();
        const QRect at(16 + place * 104, 44, 100, 34);
        if (placed)
            ++place;
        // The pair is made even for a position that is not placed and then stays hidden, so m_dis
        // and m_en have no null entry for the loop in BtnToolbarDis_Click.
        QPushButton* dis = makeButton(QStringLiteral("BtnToolbarDis_%1").arg(p.index), QString::fromUtf8(p.caption), this);
        QPushButton* en = makeButton(QStringLiteral("BtnToolbarEn_%1").arg(p.index), QString::fromUtf8(p.caption), this);
        dis->setGeometry(at);
        en->setGeometry(at);
        dis->setStyleSheet(QStringLiteral("QPushButton { background: #5d97a8; color: #e8f2f5; border: none; "
                                          "border-top-left-radius: 8px; border-top-right-radius: 8px; }"));
        en->setStyleSheet(QStringLiteral("QPushButton { background: #eef5f7; color: #2d5b6b; font-weight: bold; "
                                         "border: none; border-top-left-radius: 8px; border-top-right-radius: 8px; }"));
        const int index = p.index;
        connect(dis, &QPushButton::clicked, this, [this, index] { BtnToolbarDis_Click(index); });
        // The page shown does nothing on a click, but the setup position opens its dialog again.
        connect(en, &QPushButton::clicked, this, [this, index] {
            if (!gBusy && index == 4)
                BtnToolbarDis_Click(4);
        });
        m_dis[index] = dis;
        m_en[index] = en;
        dis->setVisible(placed && index != 0);
        en->setVisible(placed && index == 0);
    }
}

// Besides returning the page, it stores the pointers to the parts that other methods work with, so
// it is meant to run once per index.
QWidget* frmSMSMain::buildPanel(int index) {
    if (index == 0) {
        m_send = new SendPage(this);
        return m_send;
    }
    if (index == 1)
        return m_edition->makeHistoryPage(*this);
    if (index == 2) {
        QWidget* page = m_edition->makeChargesPage(*this);
        // The charges page must contain a combo of this name: Form_Load fills m_year without a
        // null test.
        m_year = page->findChild<QComboBox*>(QStringLiteral("CbMonthYear"));
        return page;
    }
    if (index == 4)
        return m_edition->makeGroupPage(*this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PlToolBg_%1").arg(index));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 6);
    switch (index) {
    case 3: {
        // The template editor on the left, its cards on the right.
        auto* row = new QHBoxLayout;
        m_editor = new TemplateEditor(panel);
        // This list says where a template is saved; m_editCategory, on the right, says which
        // category's cards are shown. cardClicked brings the two in line.
        m_editSaveCategory = m_editor->saveCategory();
        m_placeholders = m_editor->accountDescriptions();
        row->addWidget(m_editor);
        auto* right = new QVBoxLayout;
        m_editCategory = LayCategoryPick(right, QStringLiteral("CbSMSGroup_0"), panel, false);
        auto* cards = new TemplateCardSet(1, panel);
        cards->setObjectName(QStringLiteral("Cards_1"));
        right->addWidget(cards, 1);
        row->addLayout(right, 1);
        layout->addLayout(row, 1);
        break;
    }
    default:
        layout->addStretch(1);
        break;
    }
    return panel;
}

SpreadGrid* frmSMSMain::RecipientGrid() const {
    return m_send->recipients();
}

// Fills in what needs no shop database: the grids' columns, the search fields, the years and the
// dates. It does not release gBusy itself; firstActivation does that once the templates are in.
void frmSMSMain::Form_Load() {
    gBusy = true;
    ShowHourglass();
    for (QWidget* panel : m_panels)
        panel->move(kPanelAt);

    InitSpread(m_hidden);
    SpreadModel* hidden = m_hidden->sheet();
    hidden->setMaxCols(4);
    const QString heads[] = {QStringLiteral("기본키"), QStringLiteral("그룹키"), QStringLiteral("제목"),
                             QStringLiteral("내용")};
    const double widths[] = {7, 7, 20, 60};
    for (int c = 1; c <= 4; ++c) {
        hidden->setHeaderText(1, c, heads[c - 1]);
        m_hidden->setColWidthChars(c, widths[c - 1]);
    }
    // No rows until GetTempLSub reads a category.
    hidden->setMaxRows(0);
    SetSpreadMain(RecipientGrid());

    auto* field = findChild<QComboBox*>(QStringLiteral("CbSerch"));
    field->clear();
    field->addItems({QStringLiteral("받는사람"), QStringLiteral("수신번호"), QStringLiteral("보낸메시지")});
    field->setCurrentIndex(0);

    // The years run to the office's present one, so that it is always on the list.
    const QDate today = OfficeToday();
    m_year->clear();
    // In 2012 the list holds 2010, 2011 and 2012, and index 2 is chosen. With a clock set before
    // 2010, qMax still leaves the one entry 2010, at index 0.
    for (int year = 2010; year <= qMax(2010, today.year()); ++year)
        m_year->addItem(QString::number(year) + QStringLiteral("년"));
    m_year->setCurrentIndex(today.year() >= 2010 ? m_year->count() - 1 : 0);

    // The history search starts with the present month, from its first day to today. Both date
    // boxes are found by name, so the history page must have them.
    findChild<QDateEdit*>(QStringLiteral("DTPSendDt_0"))->setDate(QDate(today.year(), today.month(), 1));
    findChild<QDateEdit*>(QStringLiteral("DTPSendDt_1"))->setDate(today);

    m_edition->load(*this);
}

bool frmSMSMain::firstActivation() {
    gBusy = true;
    m_version->setText(QStringLiteral("Version : ") + AppVersionText());
    showPlaceholders();
    if (openShop()) {
        // The list has to be filled first, because the next line reads the templates of the
        // category chosen in it, and the cards are then drawn from those rows.
        FillTempCombo(m_send->categories());
        GetTempLSub(comboCode(m_send->categories()));
        SetTempCards(0, 0);
        CloseDB();
    }
    // Comes after the templates are on screen and while gBusy is still set, so clicks are held
    // back until the hand-off has been dealt with.
    m_edition->readHandOff(*this);
    gBusy = false;
    return true;
}

// Replaces the hidden grid's rows with the templates of one category; the caller holds the
// connection open and calls SetTempCards afterwards to show them. After a read gBusy gets its
// former value back rather than false, so a call from within firstActivation does not end the busy
// state early.
void frmSMSMain::GetTempLSub(int tempLCd) {
    const bool wasBusy = gBusy;
    gBusy = true;
    ShowHourglass();
    DbRecordset rows;
    if (!ReadTempLSub(tempLCd, &rows))
        return; // reported: the grid keeps what it held
    SpreadModel* m = m_hidden->sheet();
    m_hidden->setRecordset(std::move(rows));
    m->setMaxCols(4);
    RestorePointer();
    gBusy = wasBusy;
}

// A set that does not exist, such as the group page's in an edition without one, is passed over.
void frmSMSMain::SetTempCards(int set, int page) {
    if (TemplateCardSet* cards = cardSet(set))
        cards->showPage(m_hidden->sheet(), page);
}

// Reads the list's category again and redraws the set's cards. If the shop database cannot be
// opened, the cards stay as they were. The set must exist, as its page is asked for without a null
// test; the callers pass 0 and 1.
void frmSMSMain::fillCards(QComboBox* list, int set, bool rememberedPage) {
    if (!openShop())
        return;
    GetTempLSub(comboCode(list));
    SetTempCards(set, rememberedPage ? cardSet(set)->rememberedPage() : 0);
    CloseDB();
}

void frmSMSMain::cardClicked(int set, int card) {
    // The editor gets the Tags along with the texts, so it knows which template and category it is
    // changing.
    if (set == 1) {
        TemplateCardSet* cards = cardSet(1);
        m_editor->LoadCard(cards->text(card)->text(), GetTag(cards->text(card)), cards->title(card)->text(),
                           GetTag(cards->title(card)));
        // Copying the index is enough because BtnToolbarDis_Click fills both lists with the same
        // FillTempCombo.
        m_editSaveCategory->setCurrentIndex(m_editCategory->currentIndex());
        return;
    }
    if (gBusy)
        return;
    const QString text = cardSet(set)->text(card)->text();
    // An empty card would otherwise wipe out the message already typed.
    if (text.trimmed().isEmpty())
        return;
    if (set == 0) {
        // The card replaces the whole message instead of being added to it; the cursor goes to the
        // end so that typing continues after it.
        m_send->message()->setPlainText(text);
        m_send->message()->moveCursor(QTextCursor::End);
    }
}

// Switches the toolbar and the page, then refreshes what the page shows. Numbers outside 0 to 5,
// and 5 without a group page, change nothing.
void frmSMSMain::BtnToolbarDis_Click(int index) {
    if (index < 0 || index > 5 || !hasPosition(index))
        return;
    for (int i = 0; i < 6; ++i) {
        m_dis[i]->setVisible(hasPosition(i) && i != index);
        m_en[i]->setVisible(hasPosition(i) && i == index);
    }
    m_shown = index;
    // The setup dialog leaves the page shown before in view.
    if (index != 4) {
        for (QWidget* panel : m_panels)
            panel->hide();
    }
    switch (index) {
    case 0:
        m_panels[0]->show();
        m_send->message()->setFocus();
        if (openShop()) {
            // The cards are read anew on each visit because the hidden grid may hold the editor's
            // category by now, and templates may have been changed there.
            FillTempCombo(m_send->categories());
            GetTempLSub(comboCode(m_send->categories()));
            SetTempCards(0, 0);
            CloseDB();
        }
        m_edition->showSender(*this);
        break;
    case 1:
        m_panels[1]->show();
        findChild<QLineEdit*>(QStringLiteral("txtSerch"))->setFocus();
        // Opening the history searches at once with the conditions standing in its fields.
        BtnSendListSerch_Click();
        break;
    case 2:
        m_panels[2]->show();
        m_edition->showCharges(*this);
        break;
    case 3:
        m_panels[3]->show();
        if (openShop()) {
            FillTempCombo(m_editCategory);
            FillTempCombo(m_editSaveCategory);
            GetTempLSub(comboCode(m_editCategory));
            SetTempCards(1, 0);
            CloseDB();
        }
        // Painting is held back while the sheet is filled, so that it appears in one go.
        m_editor->setUpdatesEnabled(false);
        m_editor->SetSpreadScDoc();
        m_editor->setUpdatesEnabled(true);
        m_editor->textBox()->setFocus();
        break;
    case 4:
        m_edition->openSetup(*this);
        break;
    case 5:
        // Position 5 shows panel 4; the hasPosition test at the top makes sure that this panel
        // exists.
        m_panels[4]->show();
        m_edition->showGroupPage(*this);
        break;
    }
}

void frmSMSMain::BtnSendListSerch_Click() {
    // The history page is known here only as a QWidget, so its search is called by name. The page
    // must declare it as a slot or invokable under exactly this name, which the compiler cannot
    // check.
    QMetaObject::invokeMethod(m_panels.value(1), "BtnSendListSerch_Click");
}

void frmSMSMain::showPlaceholders() {
    const QStringList values = m_edition->placeholderValues();
    // A value the account lacks, or one the edition sends as written, shows what the word stands for.
    const QString names[] = {QStringLiteral("발송자 명칭"), QStringLiteral("회신 전화번호"), QStringLiteral("회신 팩스번호")};
    for (int i = 0; i < 3; ++i) {
        // value(i) gives an empty string when the edition returns fewer than three values, so a
        // short list falls back to the names above.
        const QString value = values.value(i).trimmed();
        m_placeholders[i]->setText(value.isEmpty() ? names[i] + QStringLiteral(" (변환되지 않고 그대로 보냅니다)")
                                                   : value + QStringLiteral("으로 자동변환"));
    }
}

bool frmSMSMain::event(QEvent* event) {
    // The event still goes to QWidget afterwards, which needs it for its own handling.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmSMSMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWhenShown(this);
}

void frmSMSMain::closeEvent(QCloseEvent* event) {
    // Once the user has agreed, a further close passes without asking again or closing the
    // databases twice.
    if (m_closing) {
        event->accept();
        return;
    }
    if (MsgBox(QStringLiteral("프로그램 종료 : ") + QStringLiteral("문자메시지") + QStringLiteral("을 종료하시겠습니까?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("프로그램 종료")) != MsgAnswer::Yes) {
        // Ignoring the event keeps the window open; nothing has been closed or released up to
        // here.
        event->ignore();
        return;
    }
    // The hand-off file stays as Orvessa wrote it, for the next start.
    CloseDB();
    CloseDB2();
    ReleaseKeptDB();
    m_closing = true;
    // The other visible windows are closed before the program ends. m_closing is already set, so a
    // close of this window during processEvents goes straight through.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != this && other->isVisible()) {
            QApplication::processEvents();
            other->close();
        }
    }
    event->accept();
    EndProgram();
}

void frmSMSMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape closes by way of closeEvent and its question. While busy it is swallowed instead
        // of being passed on.
        if (!gBusy)
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmSMSMain::mousePressEvent(QMouseEvent* event) {
    // The window has no title bar: a press on its background moves it as a drag on one would. A
    // press that a control let through (a card's text) is no press on the background.
    const QWidget* under = childAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && windowHandle() && !under) {
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Start-up shared by the programs that supply their own start function. The handlers, translations
// and end handler are in place before start runs, so the windows it creates find them ready.
int RunSmsProgram(int argc, char* argv[], const QString& name, SmsProgramStart start) {
    const QString password = TakeSidePassword();
    QApplication app(argc, argv);
    QApplication::setApplicationName(name);
    InstallWidgetHandlers();
    LoadQtTranslations();
    SetProgramEndHandler([] { QCoreApplication::exit(0); });
    // mid(1) drops the program's own path. When start returns false the process ends with code 1
    // and the event loop never begins.
    if (!start(QCoreApplication::arguments().mid(1), password))
        return 1;
    return app.exec();
}
