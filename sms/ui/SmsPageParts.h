// What the pages of both SMS editions lay out alike: the captions of their sections, the send list's
// controls (the search bar, the count with "선택", the grid and its three buttons) under the names
// both editions' handlers look for, and the grid of the year's counts by month.
#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <functional>

class QBoxLayout;
class KeyMap;
class QCheckBox;
class QEvent;
class QHBoxLayout;
class QGridLayout;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class SpreadGrid;

// A label that shows its text as it stands, never as markup (the account's names, the templates and
// the file's rows reach these); an empty `name` leaves it unnamed.
QLabel* SmsPlainLabel(const QString& name, const QString& text, QWidget* parent);
// The pages' small wrapped help under their message, and a message page's title.
QLabel* SmsHelpLine(const QString& text, QWidget* parent);
QLabel* SmsMessageTitle(const QString& text, QWidget* parent);
// The message in its rounded frame, 190 wide and `height` high.
QPlainTextEdit* SmsMessageBox(const QString& name, int height, QWidget* parent);
// A message never grows past its bytes: after each change to `box` what was just typed or pasted
// beyond them goes again (the change itself is not heard twice); then `changed` runs.
void HoldSmsMessage(QPlainTextEdit* box, const std::function<void()>& changed);
// The byte counter under the message, at the right: "0 /" (`counterName`, answered), the most "80"
// (`mostName`) and, with `bytesWord`, "Bytes".
QLabel* LayByteCounter(QBoxLayout* column, const QString& counterName, const QString& mostName,
                       bool bytesWord, QWidget* parent);
// A message page's left column: its title, the message `height` high (`text`) and its byte counter
// "0 / 80 Bytes" (`counter`, its tag "0"), for the page to go on filling.
QVBoxLayout* LayMessageColumn(QWidget* page, const QString& title, const QString& textName, int height,
                              const QString& counterName, const QString& mostName, QPlainTextEdit** text,
                              QLabel** counter);
// The templates' category choice ("문구분류" and the combo named `name`) laid on top of `column`; the
// combo takes the row's width, or with `wide` false its own, the rest left empty.
QComboBox* LayCategoryPick(QVBoxLayout* column, const QString& name, QWidget* parent, bool wide = true);
// A send button and the one beside it, `height` high, the send in white on the pages' teal; the
// send takes two parts of `row`, the other one.
void LaySendButtons(QHBoxLayout* row, QPushButton* send, QPushButton* other, int height);

// A section's caption, and a grey note under it.
QLabel* SmsPageHeading(const QString& text, QWidget* parent);
QLabel* SmsPageNote(const QString& text, QWidget* parent);

struct SendListControls {
    QComboBox* field = nullptr;       // CbSerch
    QLineEdit* text = nullptr;        // txtSerch
    QRadioButton* state[4] = {};      // OptSendStatus_0 to _3, the first checked
    QDateEdit* day[2] = {};           // DTPSendDt_0 and _1
    QPushButton* search = nullptr;    // BtnSendListSerch
    QLabel* count = nullptr;          // LblSendListCnt
    QCheckBox* all = nullptr;         // chkAll, disabled until a search finds something
    SpreadGrid* grid = nullptr;       // fpSpreadSendList
    QPushButton* func[3] = {};        // BtnSendListFun_0 to _2: 상세보기, 예약취소, 엑셀변환
};

// Lays the send list into `layout` of `page` with the state choices' captions of the edition; the
// page connects the controls to its handlers. Choosing a search column puts the focus in the text
// unless the program is busy.
SendListControls LaySendList(QWidget* page, QVBoxLayout* layout, const QString (&stateCaptions)[4]);

// The year's counts by month: a column a month and the year's total column, and four rows (the
// messages, named `countRow`, the successes, the failures, the rate), in their colours.
inline constexpr int kMonthStatTotalCol = 13;
void LayMonthStatGrid(SpreadGrid* grid, const QString& countRow);

// A message's detail in both editions: its state, recipient, number and time, each captioned
// (LblSendSMS_0 to _3), and the reason of a failure in red under them (LblSendSMS_4); the labels
// show their texts as they stand, never as markup. The labels go into `values` in that order.
QGridLayout* LayDetailFields(QWidget* dialog, QList<QLabel*>* values);

// imgCheck2(0), (1) and (2): a box to tick, the box ticked, and the mark of a row that cannot be
// (SendTick's values), shared by both editions' send lists.
QPixmap SendTickPicture(int tick);

// A setup dialog's foot: "저장(F12)" (BtnFunc_0) and "취소(ESC)" (BtnFunc_1) at the right, each
// calling `onButton` with its index.
struct SaveCloseRow {
    QHBoxLayout* layout = nullptr;
    QPushButton* save = nullptr;
    QPushButton* close = nullptr;
};
SaveCloseRow LaySaveCloseRow(QWidget* dialog, const std::function<void(int)>& onButton);

// A setup box's frame PLtxtBack_<index> (filling its background with `autoFill`), empty; and a box
// put into it without a frame of its own, both painted `colour` (PaintFramedBox).
QFrame* MakeSetupFrame(QWidget* dialog, int index, bool autoFill);
void FrameSetupBox(QFrame* back, QWidget* box, const QString& colour);
void PaintFramedBox(QWidget* box, QWidget* back, const QString& colour);
// A setup dialog's line: the caption lblTitle_<index> and the line box `boxName` inside its frame
// PLtxtBack_<index> (filling its background with `autoFill`), both in `colour`, on `row` of `grid`;
// the caption is the box's buddy, and `dialog` watches the box's events.
struct FramedLine {
    QLabel* label = nullptr;
    QFrame* back = nullptr;
    QLineEdit* box = nullptr;
};
FramedLine AddFramedLine(QWidget* dialog, QGridLayout* grid, int row, int index, const QString& caption,
                         const QString& boxName, const QString& colour, bool autoFill);
// A setup dialog's text box (in its frame `back`) at an event: with `tints`, the box and its frame
// take the focus colour on focus in and white on focus out; a key while the program is not busy
// answers the arrow's step (ArrowFocusStep), for the dialog to move the focus by; else 0.
int SetupBoxEvent(QLineEdit* box, QWidget* back, QEvent* event, bool tints);
// Enter in each of `boxes` but the last goes on to the next, its text selected.
void EnterWalksBoxes(KeyMap* keys, QLineEdit* const* boxes, int count);

// Where an arrow key takes the focus from a setup dialog's text box: -1 back (Left or Up at the
// box's start), 1 on (Right or Down at its end, or over a selection), 0 nowhere (the caret moves).
int ArrowFocusStep(const QLineEdit* box, int key);
