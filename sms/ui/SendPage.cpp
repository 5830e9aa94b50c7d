/*
 * Builds the page for writing a message and gathering its recipients, and checks both before a
 * send. The send and close buttons only emit signals; the receiver does the work, and CheckSend
 * gives it the recipient count or 0. The address book and the Excel import are handed the page's
 * own grid and write straight into it. Deleting a recipient hides its row, so counting and
 * numbering go by the rows shown. The page's buttons do nothing while gBusy is set.
 */
#include "sms/ui/SendPage.h"

#include "core/app/DialogRunner.h"
#include "core/app/MsgBox.h"
#include "core/app/WidgetTag.h"
#include "core/settings/Session.h"
#include "sms/ui/MakeSMSExcel.h"
#include "sms/ui/RecipientGrid.h"
#include "sms/ui/SmsPageParts.h"
#include "sms/ui/TemplateCards.h"
#include "sms/ui/dlgSMSGroupSelect.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/inputs/InputMask.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using Spread::Prop;

namespace {


} // namespace

// Serves both the first layout and the "비우기" button: emptying the grid means laying it out anew.
// The font families are tried in order, so a system without the first falls back to the next.
// Fixed row headers keep the user from dragging row heights.
void SetSpreadMain(SpreadGrid* grid) {
    QFont font;
    font.setFamilies({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("Noto Sans CJK KR")});
    font.setPointSize(9);
    grid->setFont(font);
    SetRecipientGridLayout(*grid);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

int RecipientCount(const SpreadGrid* grid) {
    return int(ShownRecipients(*grid).size());
}

SendPage::SendPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlToolBg_0"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(10);

    // The message, its counter and the sender number.
    QVBoxLayout* left = LayMessageColumn(
        this, QStringLiteral("문자메시지 전송창"), QStringLiteral("TxtPerSendMsg"), 170,
        QStringLiteral("LblPerSendMsg"), QStringLiteral("LblPerSendCnt"), &m_message, &m_counter);
    auto* senderRow = new QHBoxLayout;
    senderRow->addWidget(new QLabel(QStringLiteral("회신번호"), this));
    m_sender = new QLineEdit(this);
    m_sender->setObjectName(QStringLiteral("txtSendNo"));
    // Three, four and four digits with two dashes make exactly 13 characters.
    m_sender->setMaxLength(13);
    m_sender->setProperty("boxCaption", QStringLiteral("회신번호"));
    senderRow->addWidget(m_sender, 1);
    left->addLayout(senderRow);
    auto* sends = new QHBoxLayout;
    QPushButton* send = MakeButton(QStringLiteral("BtnSend_0"), QStringLiteral("문자 보내기"), this);
    QPushButton* close = MakeButton(QStringLiteral("BtnSend_1"), QStringLiteral("닫기"), this);
    LaySendButtons(sends, send, close, 34);
    left->addLayout(sends);
    for (const QString& help :
         {QStringLiteral("총 80 Bytes 단문 문자메세지 전송창입니다. "),
          QStringLiteral("한글은 2Bytes, 영문,숫자 1 Bytes로 책정이 됩니다."),
          QStringLiteral("수신전화번호 입력시 '-' 를 입력하셔도 무방합니다."),
          QStringLiteral("문구자동변환 : [받는사람]은 수신성명, [보내는사람]은 발송자명 변환"),
          QStringLiteral("문구자동변환 : 반드시 '[' 시작기호와 ']' 종료 기호가 있어야 합니다.")})
        left->addWidget(SmsHelpLine(help, this));
    left->addStretch(1);
    layout->addLayout(left);

    // The recipients.
    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("받는사람"), this));
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    middle->addWidget(m_grid, 1);
    auto* funcs = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("주소록"), QStringLiteral("엑셀파일"), QStringLiteral("비우기")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = MakeButton(QStringLiteral("BtnFuncMain_%1").arg(i), captions[i], this);
        funcs->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (gBusy)
                return;
            if (i == 0) {
                // The dialog lives only for this click; what it adds stays behind in m_grid.
                dlgSMSGroupSelect book(m_grid, window());
                RunDialog(book);
            } else if (i == 1) {
                MakeSMSExcel import(m_grid, window());
                RunDialog(import);
            } else {
                SetSpreadMain(m_grid);
            }
        });
    }
    middle->addLayout(funcs);
    layout->addLayout(middle);

    // The templates.
    auto* right = new QVBoxLayout;
    m_categories = LayCategoryPick(right, QStringLiteral("CbTempCd"), this);
    // The filter sees the keys before the box does, which lets eventFilter below hold back typing.
    m_categories->installEventFilter(this);
    m_cards = new TemplateCardSet(0, this);
    right->addWidget(m_cards, 1);
    layout->addLayout(right, 1);

    // Must come before the width is summed, since the layout sets the column widths.
    SetSpreadMain(m_grid);
    // As wide as its four columns, so that the "x" is never scrolled out of view.
    int columns = 0;
    for (int c = 1; c <= 4; ++c)
        columns += m_grid->sheet()->colWidth(c);
    // Room for the scroll bar is kept even while it is not shown, so a longer list does not cover
    // the "x". Columns of 300 with a bar of 17 and a frame of 1 give 300 + 17 + 2 + 2 = 321.
    m_grid->setFixedWidth(columns + m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth() + 2);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_grid, &SpreadGrid::buttonClicked, this, &SendPage::deleteRow);
    m_grid->installEventFilter(this);

    HoldSmsMessage(m_message, [this] { countBytes(); });
    // A number the formatter leaves alone goes back as it came, position included. A reformatted
    // one gets its own length as the position, which is its end.
    OnBoxChange(m_sender, [](const BoxText& now) {
        const QString text = SmsFormatTelNo(now.text);
        return text == now.text ? now : BoxText{text, int(text.size())};
    });
    NumKeyOnly(m_sender);
    SelectAllText(m_sender);
    m_sender->installEventFilter(this);

    connect(send, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            Q_EMIT sendRequested();
    });
    connect(close, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            Q_EMIT closeRequested();
    });
}

// Counts the whole text afresh each time. The label is for reading and its tag for code: 45 bytes
// show as "45 /" while the tag holds "45".
void SendPage::countBytes() {
    const int bytes = SmsCounterBytes(m_message->toPlainText());
    m_counter->setText(QString::number(bytes) + QStringLiteral(" /"));
    SetTag(m_counter, QString::number(bytes));
}

int SendPage::CheckSend() {
    // Counted once, so the number checked is the number returned.
    const int recipients = RecipientCount(m_grid);
    const SendCheck check = CheckSendPage(m_message->toPlainText(), m_sender->text(), recipients);
    if (check == SendCheck::Passed)
        return recipients;
    // The box is shown before the focus moves, so the focus rests on the field to correct once the
    // box is closed.
    MsgBox(SendCheckText(check), MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("문자메시지"));
    switch (check) {
    case SendCheck::NoMessage:
        m_message->setFocus();
        break;
    case SendCheck::NoSender:
    case SendCheck::ShortSender:
        m_sender->setFocus();
        break;
    // Any refusal not about the message or the sender number leads to the recipient grid.
    default:
        m_grid->setFocus();
        break;
    }
    return 0;
}

// Only a press in the "x" column of a real row counts. The row is hidden before the numbering
// runs, because numbering passes over hidden rows: of 01, 02, 03 with the second deleted, the
// third becomes 02. The view counts rows from 0, hence row - 1.
void SendPage::deleteRow(int col, int row) {
    if (gBusy || col != 4 || row < 1)
        return;
    m_grid->setRowHidden(row - 1, true);
    NumberRecipientRows(*m_grid);
}

// Enter goes from the name to the mobile number, then to the name of the next row shown. From
// column 3 of row 4 with row 5 hidden it lands on column 2 of row 6.
void SendPage::walkOnEnter() {
    const int col = m_grid->activeCol();
    const int row = m_grid->activeRow();
    if (row < 1)
        return;
    if (col >= 3) {
        // To the next row shown, to its name.
        int next = row + 1;
        // The end is tested first, so the view is never asked about a row past the last.
        while (next <= m_grid->sheet()->maxRows() && m_grid->isRowHidden(next - 1))
            ++next;
        // On the last row shown the cell stays where it is; no row is added.
        if (next <= m_grid->sheet()->maxRows())
            m_grid->setActiveCell(2, next);
    } else {
        m_grid->setActiveCell(col + 1, row);
    }
}

bool SendPage::eventFilter(QObject* watched, QEvent* event) {
    // Everything but a key press goes on untouched, and the cast below relies on this test.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_categories) {
        // The category is chosen from the list, never typed; the keys that open it still work.
        const bool opens = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
        const bool passes = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                            key->key() == Qt::Key_Escape || key->key() == Qt::Key_F4;
        // True swallows the key. A plain Down is neither an opening nor a passing key and is
        // swallowed; Alt+Down gets through.
        return !opens && !passes;
    }
    if (watched == m_sender && enter) {
        if (m_sender->text().trimmed().isEmpty())
            MsgBox(QStringLiteral("회신 전화번호를 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::Ok,
                   QStringLiteral("문자메시지 전송"));
        // Swallowed whether or not a number is there, so Enter in this box triggers nothing else
        // in the window.
        return true;
    }
    if (watched == m_grid && enter) {
        walkOnEnter();
        // The grid must not see this Enter as well, or its own handling could follow the move just
        // made.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
