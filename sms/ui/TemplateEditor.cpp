/*
 * Lets the user write, change or delete one message template and insert symbols or placeholder
 * words into its text. The Tag of the text box decides what a save means: LoadCard puts the
 * template's key there and ClearEditor empties it, so an empty Tag leads to an insert and a filled
 * one to an update. Palette cells and placeholder buttons both end in InsertAtCaret, which keeps
 * the text within its length. The constructor builds an empty palette, so SetSpreadScDoc has to
 * run before the palette has symbols to offer. Click handlers do nothing while gBusy is set, and a
 * completed write emits written() and then empties the editor.
 */
#include "sms/ui/TemplateEditor.h"

#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/db/DBConnect.h"
#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "sms/SmsSendRules.h"
#include "sms/SmsTemplateStore.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SmsPageParts.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

using Spread::Prop;

namespace {

const QString kFormTitle = QStringLiteral("문자서식");
const QString kNewTitle = QStringLiteral("문자서식 등록");
const QString kChangeTitle = QStringLiteral("문자서식 수정");
const QString kDeleteTitle = QStringLiteral("문자서식 삭제");

// An index of -1 means nothing is selected, as in a list not yet filled; the code is then 0.
int comboCode(const QComboBox* list) {
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

// A floating helper panel: a caption strip with its close button over the content.
QFrame* floatingPanel(const QString& name, const QString& caption, const QString& closeName, QWidget* parent,
                      QPushButton** close) {
    // The panel starts hidden and has a QVBoxLayout with the strip as its first item; callers
    // append their content below it. The close button is handed back through `close` without a
    // connection, since each caller hides its own panel.
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    // The rule is bound to the object name because QLabel is itself a QFrame: a plain QFrame rule
    // would also draw the border and background on the labels inside the panel.
    panel->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: #f7fbfc; border: 1px solid #3f7f93; }").arg(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* strip = new QHBoxLayout;
    auto* title = SmsPlainLabel(QString(), caption, panel);
    title->setStyleSheet(QStringLiteral("font-weight: bold; color: #2d5b6b;"));
    strip->addWidget(title, 1);
    *close = MakeButton(closeName, QStringLiteral("X"), panel);
    (*close)->setFixedSize(20, 18);
    strip->addWidget(*close);
    layout->addLayout(strip);
    panel->hide();
    return panel;
}

} // namespace

QStringList SetSpecialChars() {
    // The text is cut at single spaces, so one space has to stand between two symbols, also where
    // the two literals join: without the space after ▤ it would form one entry with ▥. The order
    // is the cell order of the palette.
    return QStringLiteral(
               "☆ ☎ ☏ ☜ ＠ ♪ ℡ ※ ★ ○ ● ◎ ◇ ◆ □ ■ △ ▲ ▽ ▼ → ← ↑ ↓ ↔ 〓 ◁ ◀ ▷ ▶ ♤ ♠ ♡ ♥ ♧ ♣ ⊙ ◈ ▣ ◐ ◑ ▒ ▤ "
               "▥ ▨ ▧ § ÷ ≠")
        .split(QLatin1Char(' '));
}

QStringList TemplatePlaceholders() {
    // The position in this list is the row number used by the panel, by its descriptions and by
    // BtnAutoChangeChr_Click. The insertable words must therefore stay in front, and a word added
    // or moved here needs the same change in the descriptions of buildPlaceholders.
    return {QStringLiteral("[받는사람]"), QStringLiteral("[보내는사람]"), QStringLiteral("[회신번호]"),
            QStringLiteral("[회신팩스]"), QStringLiteral("[계약번호]"),   QStringLiteral("[주민번호]"),
            QStringLiteral("[월출금일]"), QStringLiteral("[출금금액]"),   QStringLiteral("[계좌번호]"),
            QStringLiteral("[은행명]"),   QStringLiteral("[계약시작일]"), QStringLiteral("[계약종료일]"),
            QStringLiteral("[연체건수]"), QStringLiteral("[연체금액]"),   QStringLiteral("[아이디]"),
            QStringLiteral("[비밀번호]")};
}

bool SaveTempLSub(bool isNew, int tempLCd, const QString& title, const QString& text, int key) {
    // A change needs a key. BtnSave_Click converts the Tag with toInt(), which gives 0 for text
    // that is not a number, and such a change ends here before the database is opened.
    if (!isNew && key == 0)
        return false;
    // The former state is put back at the end instead of false, so that a caller which was already
    // busy stays busy after the save.
    const bool wasBusy = gBusy;
    gBusy = true;
    ShowHourglass();
    bool done = false;
    // The second OpenDB() is a retry and runs only when the first one fails. CloseDB() belongs to
    // the successful branch, as there is nothing to close otherwise.
    if (OpenDB() || OpenDB()) {
        const TemplateText values{tempLCd, title, text};
        if (isNew) {
            done = InsertTemplate(values);
        } else {
            const TemplateWrite write = UpdateTemplate(key, values);
            done = write == TemplateWrite::Done;
            // Gone is told apart from other failures because the user has to pick another
            // template. `done` stays false, so the editor keeps the text. The normal pointer
            // returns for the message, and the hourglass is set again so that the RestorePointer()
            // further down still has its counterpart.
            if (write == TemplateWrite::Gone) {
                RestorePointer();
                MsgBox(QStringLiteral("문자서식 수정 : 다른 곳에서 이미 삭제된 문자서식입니다. 목록에서 다시 "
                                      "선택하여 주십시오."),
                       MsgIcon::Warning, MsgButtons::Ok, kChangeTitle);
                ShowHourglass();
            }
        }
        CloseDB();
    }
    RestorePointer();
    gBusy = wasBusy;
    return done;
}

TemplateEditor::TemplateEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TemplateEditor"));
    setFixedWidth(250);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SmsMessageTitle(QStringLiteral("문자메시지 서식편집"), this));

    auto* fields = new QGridLayout;
    fields->addWidget(SmsPlainLabel(QString(), QStringLiteral("분류"), this), 0, 0);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("CbSMSGroup_1"));
    fields->addWidget(m_category, 0, 1);
    fields->addWidget(SmsPlainLabel(QString(), QStringLiteral("제목"), this), 1, 0);
    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("txtEditSubject"));
    m_subject->setMaxLength(kTemplateTitleChars);
    // Two limits apply to the title: 50 characters and 40 bytes. By the help line below, a Korean
    // character counts 2 bytes, so 20 of them already reach the byte limit.
    LimitByteLen(m_subject, kTemplateTitleBytes);
    fields->addWidget(m_subject, 1, 1);
    layout->addLayout(fields);

    m_text = SmsMessageBox(QStringLiteral("txtEditBox"), 170, this);
    layout->addWidget(m_text);
    m_counter =
        LayByteCounter(layout, QStringLiteral("LblEditLength"), QStringLiteral("Label13"), false, this);

    auto* helpers = new QHBoxLayout;
    const QString helperCaptions[] = {QStringLiteral("특수문자"), QStringLiteral("변환문구"),
                                      QStringLiteral("다시쓰기")};
    QPushButton* helper[3];
    for (int i = 0; i < 3; ++i) {
        helper[i] = MakeButton(QStringLiteral("BtnFuncDocEdit_%1").arg(i), helperCaptions[i], this);
        helpers->addWidget(helper[i]);
    }
    layout->addLayout(helpers);
    auto* actions = new QHBoxLayout;
    const QString actionCaptions[] = {QStringLiteral("신규"), QStringLiteral("저장"), QStringLiteral("삭제")};
    QPushButton* action[3];
    for (int i = 0; i < 3; ++i) {
        action[i] = MakeButton(QStringLiteral("BtnFuncDoc_%1").arg(i), actionCaptions[i], this);
        actions->addWidget(action[i]);
    }
    layout->addLayout(actions);

    for (const QString& help :
         {QStringLiteral("문구자동변환 : [받는사람]은 수신성명으로 자동변환 되어 발송됩니다."),
          QStringLiteral(
              "문구자동변환 : [보내는사람]은 환경설정에 지정된 회신명칭으로 자동변환 되어 발송됩니다."),
          QStringLiteral(
              "한글은 2Bytes, 영문,숫자 1 Bytes로 책정이 됩니다. (총 80 Bytes 단문 문자메세지 입니다. )"),
          QStringLiteral("자주 사용하시는 문자메시지 문구를 저장하여 사용하시면 됩니다.")})
        layout->addWidget(SmsHelpLine(help, this));
    layout->addStretch(1);

    // The helpers float over the whole page, not only over the editor's column.
    QWidget* page = parent ? parent : this;
    // The builders create both panels as children of the editor, which is 250 pixels wide and
    // would clip them. Moving them to the page lifts that limit and also makes the page their
    // owner; the editor only keeps pointers. Without a parent the editor serves as its own page.
    m_palette = buildPalette();
    m_palette->setParent(page);
    m_placeholders = buildPlaceholders();
    m_placeholders->setParent(page);
    m_palette->hide();
    m_placeholders->hide();

    // The length is held first, so that the counter shows the text that remains and not the one
    // before the cut.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        holdTextLength();
        countBytes();
    });
    // Each button's handler, none while the program is busy.
    const std::pair<QPushButton*, void (TemplateEditor::*)()> clicks[] = {
        {helper[0], &TemplateEditor::ShowPalette},   {helper[1], &TemplateEditor::ShowPlaceholders},
        {helper[2], &TemplateEditor::ClearEditor},   {action[0], &TemplateEditor::ClearEditor},
        {action[1], &TemplateEditor::BtnSave_Click}, {action[2], &TemplateEditor::BtnDelete_Click}};
    // gBusy is tested at the moment of the click, so one connection per button is enough and no
    // button has to be disabled during a database call.
    for (const auto& [button, handler] : clicks) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            if (!gBusy)
                (this->*handler)();
        });
    }

    // Enter in the title is dropped (the title is one line); Enter in the palette takes the symbol
    // and closes it.
    auto* keys = new KeyMap(this);
    keys->onEnter(m_subject, [] {});
    keys->onEnter(m_paletteGrid, [this] {
        insertPaletteCell(m_paletteGrid->activeCol(), m_paletteGrid->activeRow());
        m_palette->hide();
    });
}

QFrame* TemplateEditor::buildPalette() {
    QPushButton* close = nullptr;
    QFrame* panel = floatingPanel(QStringLiteral("PlDocEdit_0"), QStringLiteral("특수문자"),
                                  QStringLiteral("BtnDocEdit_0"), this, &close);
    m_paletteGrid = new SpreadGrid(panel);
    m_paletteGrid->setObjectName(QStringLiteral("fpSpreadScDoc"));
    panel->layout()->addWidget(m_paletteGrid);
    connect(close, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            m_palette->hide();
    });
    // The view reports cells from 0 while the sheet counts from 1, hence the + 1 on both. A click
    // leaves the palette open for further symbols, unlike Enter, which closes it.
    connect(m_paletteGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        if (!gBusy && at.isValid())
            insertPaletteCell(at.column() + 1, at.row() + 1);
    });
    return panel;
}

QFrame* TemplateEditor::buildPlaceholders() {
    QPushButton* close = nullptr;
    QFrame* panel = floatingPanel(QStringLiteral("PlDocEdit_1"), QStringLiteral("문구 자동변환"),
                                  QStringLiteral("BtnDocEdit_1"), this, &close);
    connect(close, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            m_placeholders->hide();
    });
    const QStringList words = TemplatePlaceholders();
    // One description for each placeholder word, in the same order. The three empty ones are rows
    // 1 to 3, whose text depends on the account.
    const QString fixed[] = {QStringLiteral("받는 사람 성명으로 자동 변환"),
                             QString(),
                             QString(),
                             QString(),
                             QStringLiteral("계약번호으로 자동 변환"),
                             QStringLiteral("주민등록번호로 자동변환 990101-"),
                             QStringLiteral("월출금일로 자동변환 05일, 10일"),
                             QStringLiteral("월출금액으로 자동 변환 10,000~"),
                             QStringLiteral("계좌번호 또는 카드번호로 자동 변환"),
                             QStringLiteral("은행명 또는 카드사명으로 자동변환"),
                             QStringLiteral("계약시작일 및 대여시작일로 자동변환"),
                             QStringLiteral("계약종료일 또는 대여종료일로 자동변환"),
                             QStringLiteral("연체건수로 자동변환 1건, 2건~"),
                             QStringLiteral("연체금액으로 자동변환 10,000원~"),
                             QStringLiteral("로그인 아이디로 자동변환"),
                             QStringLiteral("로그인 비밀번호로 자동변환")};
    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(1);
    for (int i = 0; i < int(words.size()); ++i) {
        QLabel* word = SmsPlainLabel(QStringLiteral("PlAutoSMSChar_%1").arg(i), words[i], panel);
        word->setStyleSheet(QStringLiteral("font-weight: bold;"));
        // Row 0 takes the name Panel3_16, while rows 1 to 15 are named after their own number;
        // code that looks a description up by name has to allow for this.
        QLabel* description =
            SmsPlainLabel(QStringLiteral("Panel3_%1").arg(i == 0 ? 16 : i), fixed[i], panel);
        // These labels are collected so that accountDescriptions() can hand them out for filling,
        // in row order: sender name, call-back number, fax number.
        if (i >= 1 && i <= 3)
            m_accountWords << description;
        QPushButton* insert =
            MakeButton(QStringLiteral("BtnAutoChangeChr_%1").arg(i), QStringLiteral("입력"), panel);
        insert->setFixedHeight(18);
        connect(insert, &QPushButton::clicked, this, [this, i] {
            if (!gBusy)
                BtnAutoChangeChr_Click(i);
        });
        rows->addWidget(word, i, 0);
        rows->addWidget(description, i, 1);
        rows->addWidget(insert, i, 2);
    }
    // The cast relies on floatingPanel() having given the panel a QVBoxLayout; addLayout() is not
    // part of the general QLayout that layout() returns.
    static_cast<QVBoxLayout*>(panel->layout())->addLayout(rows);
    return panel;
}

void TemplateEditor::countBytes() {
    // The label shows the number with a slash behind it, while its Tag keeps the bare number for
    // code that needs the value.
    const int bytes = SmsCounterBytes(m_text->toPlainText());
    m_counter->setText(QString::number(bytes) + QStringLiteral(" /"));
    SetTag(m_counter, QString::number(bytes));
}

void TemplateEditor::holdTextLength() {
    // Removing text below raises textChanged again, which calls this method a second time; the
    // flag makes that inner call return at once.
    if (m_holding)
        return;
    const int excess = int(m_text->toPlainText().size()) - kTemplateTextChars;
    if (excess <= 0)
        return;
    // What went past the length is taken back where it was typed, before the caret.
    m_holding = true;
    // Example: the text has 158 characters and 5 are pasted at position 10. The size is now 163,
    // the excess 3 and the caret at 15, so positions 12 to 15 are removed. The first two pasted
    // characters stay, and so does the old text on both sides.
    QTextCursor cursor = m_text->textCursor();
    const int at = cursor.position();
    cursor.setPosition(qMax(0, at - excess));
    cursor.setPosition(at, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_text->setTextCursor(cursor);
    m_holding = false;
}

void TemplateEditor::LoadCard(const QString& text, const QString& key, const QString& title,
                              const QString& category) {
    // A card holding only spaces counts as empty. Text, key, title and category are then cleared
    // together, so that no key of an earlier template survives and turns the next save into a
    // change of it.
    const bool filled = !text.trimmed().isEmpty();
    m_text->setPlainText(filled ? text : QString());
    SetTag(m_text, filled ? key : QString());
    m_subject->setText(filled ? title : QString());
    // The category goes only into the Tag of the title; the selection of m_category is not moved
    // here, and BtnSave_Click takes the category from that list.
    SetTag(m_subject, filled ? category : QString());
    m_text->moveCursor(QTextCursor::End);
    m_text->setFocus();
}

void TemplateEditor::ClearEditor() {
    // Dropping the key with the text matters: what is typed next is a new template. The button
    // that starts a new template and the one for rewriting both come here, so rewriting also lets
    // go of the loaded template.
    m_text->clear();
    SetTag(m_text, QString());
    m_subject->clear();
    SetTag(m_subject, QString());
    countBytes();
    m_text->setFocus();
}

void TemplateEditor::BtnSave_Click() {
    // The checks look at trimmed text, but the title and text are saved as typed, with their outer
    // spaces.
    if (m_text->toPlainText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("문자서식 :'문자메시지 내용'을 입력해 주십시오."), MsgIcon::Warning,
               MsgButtons::Ok, kFormTitle);
        m_text->setFocus();
        return;
    }
    if (m_subject->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("문자서식 :'문자메시지 제목'을 입력해 주십시오."), MsgIcon::Warning,
               MsgButtons::Ok, kFormTitle);
        m_subject->setFocus();
        return;
    }
    // The key is read once, before the question, and decides the captions, the question and the
    // kind of write alike.
    const QString key = GetTag(m_text).trimmed();
    const bool isNew = key.isEmpty();
    const QString& title = isNew ? kNewTitle : kChangeTitle;
    const QString question =
        isNew ? QStringLiteral("신규 문자서식 등록확인 : 입력한 문자서식을 등록하시겠습니까?")
              : QStringLiteral("문자서식 수정확인 : 입력한 문자서식을 수정하시겠습니까?");
    if (MsgBox(question, MsgIcon::Question, MsgButtons::YesNo, title) != MsgAnswer::Yes)
        return;
    if (!SaveTempLSub(isNew, comboCode(m_category), m_subject->text(), m_text->toPlainText(), key.toInt()))
        return; // told; the editor keeps what it holds
    MsgBox(isNew ? QStringLiteral("등록성공알림 : 신규 문자서식 등록이 정상적으로 완료 되었습니다.")
                 : QStringLiteral("수정성공알림 : 문자서식을 정상적으로 수정완료 되었습니다."),
           MsgIcon::Information, MsgButtons::Ok, title);
    // The signal comes before the clearing, so a directly connected slot still finds the saved
    // text, title and key in the editor.
    Q_EMIT written();
    ClearEditor();
}

void TemplateEditor::BtnDelete_Click() {
    // Without a key the editor holds a text that was never saved, so there is nothing to delete
    // and no question is asked.
    const QString key = GetTag(m_text).trimmed();
    if (key.isEmpty())
        return;
    if (MsgBox(QStringLiteral("삭제확인 :") + QStringLiteral("[") + m_subject->text() +
                   QStringLiteral("]의 문자서식을 삭제하시겠습니까?"),
               MsgIcon::Question, MsgButtons::YesNo, kDeleteTitle) != MsgAnswer::Yes)
        return;
    if (!OpenDB())
        return; // told
    const bool wasBusy = gBusy;
    gBusy = true;
    const bool done = DeleteTemplate(key.toInt());
    // The connection is closed and gBusy restored before the result is looked at, so both also
    // happen after a failed delete, and no message box waits with the connection open.
    CloseDB();
    gBusy = wasBusy;
    if (!done)
        return;
    MsgBox(QStringLiteral("삭제성공알림 : 문자서식 정상적으로 삭제완료 되었습니다."), MsgIcon::Information,
           MsgButtons::Ok, kDeleteTitle);
    Q_EMIT written();
    ClearEditor();
}

void TemplateEditor::InsertAtCaret(const QString& text) {
    // Text and caret are read first because setPlainText() replaces the whole document and resets
    // the caret and the undo history. Only the caret's position counts: selected text is not
    // replaced but stays.
    const QString old = m_text->toPlainText();
    const int at = qBound(0, m_text->textCursor().position(), int(old.size()));
    // What does not fit the text's length is not inserted, so that nothing already written goes.
    const QString fitting = text.left(qMax(0, kTemplateTextChars - int(old.size())));
    // Example: with 158 characters written there is room for 2, so of the six characters of [받는사람]
    // only "[받" goes in. At 160 characters or more nothing is added.
    m_text->setPlainText(old.left(at) + fitting + old.mid(at));
    countBytes();
    m_text->moveCursor(QTextCursor::End);
    m_text->setFocus();
}

void TemplateEditor::SetSpreadScDoc() {
    SpreadGrid* grid = m_paletteGrid;
    SpreadModel* s = grid->sheet();
    InitSpread(grid);
    grid->setUserColAction(0);
    grid->setOperationMode(Spread::ModeNormal);
    s->setMaxCols(kPaletteCols);
    s->setMaxRows(kPaletteRows);
    s->setHeaderRowHeightPt(13);
    s->setRowHeightPt(13);
    for (int c = 1; c <= kPaletteCols; ++c)
        grid->setColWidthChars(c, 3);
    // Row -1 with column -1 addresses the whole sheet, so the alignment below applies to all cells
    // at once.
    s->setRow(-1);
    s->setCol(-1);
    s->setProp(Prop::HAlign, Spread::AlignCenter);
    s->setProp(Prop::VAlign, Spread::AlignVCenter);
    OutlineCells(s);
    // Row by row, left to right; the list's last symbol has no cell.
    const QStringList symbols = SetSpecialChars();
    // Example: index 8, the ★, gives column 8 % 8 + 1 = 1 and row 8 / 8 + 1 = 2. Index 47, the ÷,
    // lands in the last cell, column 8 of row 6.
    for (int i = 0; i < kPaletteCols * kPaletteRows && i < int(symbols.size()); ++i)
        s->setText(i % kPaletteCols + 1, i / kPaletteCols + 1, symbols[i]);
    grid->setActiveCell(1, 1);
    // The palette shows every cell at once, without scrolling.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size is added up from the frame, the visible headers, the columns and the rows. It has
    // to be worked out after the widths and heights above are set, because with the scroll bars
    // off a grid too small would cut cells away.
    int width = 2 * grid->frameWidth() +
                (grid->verticalHeader()->isHidden() ? 0 : grid->verticalHeader()->sizeHint().width());
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        width += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
    int height = 2 * grid->frameWidth() +
                 (grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->sizeHint().height());
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
    m_palette->adjustSize();
}

void TemplateEditor::insertPaletteCell(int col, int row) {
    // Positions below 1 are not symbol cells, for instance when the grid has no active cell as
    // Enter is pressed.
    if (col < 1 || row < 1)
        return;
    const QString symbol = m_paletteGrid->sheet()->text(col, row);
    if (!symbol.isEmpty())
        InsertAtCaret(symbol);
}

void TemplateEditor::placeFloating(QWidget* panel, QPoint windowAt) {
    QWidget* page = panel->parentWidget();
    // The panel takes its final size first, since the limits below depend on it. The given point
    // is in window coordinates and is converted to those of the page.
    panel->adjustSize();
    QPoint at = page->mapFrom(window(), windowAt);
    // Keeps the panel inside the page. With a page 800 wide and a panel 300 wide, an x of 600
    // becomes 500. A panel larger than the page starts at 0, so its caption strip and the start of
    // its content stay in view.
    at.setX(qBound(0, at.x(), qMax(0, page->width() - panel->width())));
    at.setY(qBound(0, at.y(), qMax(0, page->height() - panel->height())));
    panel->move(at);
    panel->show();
    panel->raise();
}

void TemplateEditor::ShowPalette() {
    // The helpers exclude each other: opening one hides the other. The point works out to 224,
    // 468, and the focus goes to the grid so that the arrow keys and Enter work at once.
    m_placeholders->hide();
    placeFloating(m_palette, QPoint(3360 / 15, 7020 / 15));
    m_paletteGrid->setFocus();
}

void TemplateEditor::ShowPlaceholders() {
    m_palette->hide();
    placeFloating(m_placeholders, QPoint(3750 / 15, 2235 / 15));
    // The button is looked up by the name buildPlaceholders() gives to row 0, and the result is
    // used without a test, so both names have to be changed together.
    m_placeholders->findChild<QPushButton*>(QStringLiteral("BtnAutoChangeChr_0"))->setFocus();
}

void TemplateEditor::BtnAutoChangeChr_Click(int row) {
    // Rows 0 to 3 insert their word. Rows 4 to 15, such as row 5 with [주민번호], only show the
    // message and leave the text alone.
    if (row >= 0 && row < kInsertablePlaceholders) {
        InsertAtCaret(TemplatePlaceholders().value(row));
        return;
    }
    MsgBox(QStringLiteral(
               "자동문구변환 : 현재 해당 문구는 자동변환을 지원하지 않습니다. 차후 업데이트 예정입니다."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지"));
}
