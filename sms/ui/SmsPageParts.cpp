/*
 * Builds the widgets that the SMS pages and setup dialogs share and hands them back as pointers or
 * in small structs. The widgets belong to the parent the caller gives, while a layout that is
 * returned still has to be placed by the caller. Some helpers add behaviour as well as looks: a
 * message box is cut back to its limit, and setup boxes answer the arrow and Enter keys. The
 * search column's focus jump and the arrow keys do nothing while the shared gBusy flag is set.
 */
#include "sms/ui/SmsPageParts.h"

#include "core/app/WidgetTag.h"
#include "core/grid/SpreadModel.h"
#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "sms/SmsSendRules.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/inputs/DialogLook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

QLabel* SmsPlainLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    // Under Qt's automatic format a text such as "<b>A</b>" would show as a bold A.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

QLabel* SmsHelpLine(const QString& text, QWidget* parent) {
    QLabel* l = SmsPlainLabel(QString(), text, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #46606a; font-size: 8pt;"));
    return l;
}

QLabel* SmsMessageTitle(const QString& text, QWidget* parent) {
    QLabel* l = SmsPlainLabel(QString(), text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #2d5b6b; font-size: 11pt;"));
    return l;
}

QPlainTextEdit* SmsMessageBox(const QString& name, int height, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFixedSize(190, height);
    box->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #f4fbff; border: 2px solid #b6ccd3; "
                                      "border-radius: 10px; }"));
    return box;
}

// `changed` is copied into a connection that lasts as long as `box`, so whatever it captures has
// to live that long too.
void HoldSmsMessage(QPlainTextEdit* box, const std::function<void()>& changed) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, changed] {
        QTextCursor cursor = box->textCursor();
        // The caret stands just after what was typed or pasted, which is how the surplus can be
        // found in the middle of a text and not only at its end.
        const BoxText now{box->toPlainText(), cursor.position()};
        const BoxText fit = LimitSmsMessage(now);
        if (fit != now) {
            // The removal below changes the text again and would re-enter this handler. The
            // blocker ends with this block, so `changed` runs with the signals back on and sees
            // the text already cut.
            const QSignalBlocker quiet(box);
            // Selects from the limited text's caret to the present one and removes just that. With
            // carets 40 and 45, the characters at 40 to 44 go and the text after them stays.
            // Editing through the cursor also keeps the undo history, which setPlainText would
            // clear.
            cursor.setPosition(fit.caret);
            cursor.setPosition(now.caret, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            box->setTextCursor(cursor);
        }
        changed();
    });
}

QLabel* LayByteCounter(QBoxLayout* column, const QString& counterName, const QString& mostName,
                       bool bytesWord, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The slash is part of the counter's own text, so an update has to write it again, as in "12
    // /".
    QLabel* counter = SmsPlainLabel(counterName, QStringLiteral("0 /"), parent);
    row->addWidget(counter);
    // This number is only shown; the cutting is done by LimitSmsMessage, called from
    // HoldSmsMessage.
    row->addWidget(SmsPlainLabel(mostName, QStringLiteral("80"), parent));
    if (bytesWord)
        row->addWidget(new QLabel(QStringLiteral("Bytes"), parent));
    column->addLayout(row);
    return counter;
}

// `text` and `counter` are written without a check, so neither may be null. The limit is not
// connected here: a page that wants it calls HoldSmsMessage on the box it gets back.
QVBoxLayout* LayMessageColumn(QWidget* page, const QString& title, const QString& textName, int height,
                              const QString& counterName, const QString& mostName, QPlainTextEdit** text,
                              QLabel** counter) {
    auto* column = new QVBoxLayout;
    column->addWidget(SmsMessageTitle(title, page));
    *text = SmsMessageBox(textName, height, page);
    column->addWidget(*text);
    *counter = LayByteCounter(column, counterName, mostName, true, page);
    // The tag starts at the same count as the label shows, without the slash.
    SetTag(*counter, QStringLiteral("0"));
    return column;
}

QComboBox* LayCategoryPick(QVBoxLayout* column, const QString& name, QWidget* parent, bool wide) {
    auto* pick = new QHBoxLayout;
    pick->addWidget(new QLabel(QStringLiteral("문구분류"), parent));
    auto* categories = new QComboBox(parent);
    categories->setObjectName(name);
    if (wide) {
        pick->addWidget(categories, 1);
    } else {
        pick->addWidget(categories);
        pick->addStretch(1);
    }
    // The row goes after whatever `column` holds by now, so the order of the calls decides its
    // place.
    column->addLayout(pick);
    return categories;
}

void LaySendButtons(QHBoxLayout* row, QPushButton* send, QPushButton* other, int height) {
    send->setMinimumHeight(height);
    send->setStyleSheet(QStringLiteral("QPushButton { background: #3f7f93; color: white; font-weight: bold; "
                                       "border-radius: 6px; }"));
    other->setMinimumHeight(height);
    row->addWidget(send, 2);
    row->addWidget(other, 1);
}

// This heading and the note below keep Qt's automatic text format, which suits fixed captions;
// text that must not be read as markup goes through SmsPlainLabel.
QLabel* SmsPageHeading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(43, 87, 154);"));
    return l;
}

QLabel* SmsPageNote(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #46606a;"));
    return l;
}

// The reference to an array of four makes the compiler refuse an array of another size, so the
// loop over the states stays inside it.
SendListControls LaySendList(QWidget* page, QVBoxLayout* layout, const QString (&stateCaptions)[4]) {
    SendListControls c;
    layout->addWidget(SmsPageHeading(QStringLiteral("문자메시지 내역검색"), page));
    auto* bar = new QHBoxLayout;
    c.field = new QComboBox(page);
    c.field->setObjectName(QStringLiteral("CbSerch"));
    c.text = new QLineEdit(page);
    c.text->setObjectName(QStringLiteral("txtSerch"));
    bar->addWidget(c.field);
    bar->addWidget(c.text, 1);
    // The group makes these four exclusive among themselves, apart from other radio buttons on the
    // page, and gives each its index as id. SendListControls does not carry it; a button's group()
    // leads to it.
    auto* states = new QButtonGroup(page);
    for (int i = 0; i < 4; ++i) {
        c.state[i] = new QRadioButton(stateCaptions[i], page);
        c.state[i]->setObjectName(QStringLiteral("OptSendStatus_%1").arg(i));
        states->addButton(c.state[i], i);
        bar->addWidget(c.state[i]);
    }
    c.state[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        c.day[i] = new QDateEdit(page);
        c.day[i]->setObjectName(QStringLiteral("DTPSendDt_%1").arg(i));
        c.day[i]->setCalendarPopup(true);
        c.day[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        bar->addWidget(c.day[i]);
    }
    c.search = MakeButton(QStringLiteral("BtnSendListSerch"), QStringLiteral("검색"), page);
    bar->addWidget(c.search);
    layout->addLayout(bar);
    // `c` is a local that is gone once this function returns, so the handler captures a copy of
    // the pointer instead.
    QLineEdit* text = c.text;
    // The activated signal comes from a user's choice only, so filling the combo or setting its
    // index in code does not pull the focus away.
    QObject::connect(c.field, &QComboBox::activated, text, [text] {
        if (!gBusy)
            text->setFocus();
    });

    auto* head = new QHBoxLayout;
    head->addWidget(SmsPageHeading(QStringLiteral("문자메시지 발송내역"), page));
    c.count = new QLabel(page);
    c.count->setObjectName(QStringLiteral("LblSendListCnt"));
    c.count->setTextFormat(Qt::PlainText);
    // The stretch gives the count the free width and pushes the check box to the right edge.
    head->addWidget(c.count, 1);
    c.all = new QCheckBox(QStringLiteral("선택"), page);
    c.all->setObjectName(QStringLiteral("chkAll"));
    c.all->setEnabled(false);
    head->addWidget(c.all);
    layout->addLayout(head);

    c.grid = new SpreadGrid(page);
    c.grid->setObjectName(QStringLiteral("fpSpreadSendList"));
    layout->addWidget(c.grid, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString funcs[3] = {QStringLiteral("상세보기"), QStringLiteral("예약취소"), QStringLiteral("엑셀변환")};
    for (int i = 0; i < 3; ++i) {
        c.func[i] = MakeButton(QStringLiteral("BtnSendListFun_%1").arg(i), funcs[i], page);
        buttons->addWidget(c.func[i]);
    }
    layout->addLayout(buttons);
    return c;
}

void LayMonthStatGrid(SpreadGrid* grid, const QString& countRow) {
    InitSpread(grid);
    grid->setUserColAction(0);
    SpreadModel* s = grid->sheet();
    // Columns count from 1, so a month's number is its column, and the total's column 13 is also
    // the number of columns.
    s->setMaxCols(kMonthStatTotalCol);
    ClearSpread(grid, true);
    s->setMaxRows(4);
    s->setHeaderRowHeightPt(17);
    s->setRowHeightPt(20);
    // The twelve months and their total side by side on the page, as the form lays them out: the
    // form's widths of 7 and 8 scaled to this grid's wider characters.
    for (int m = 1; m <= 12; ++m) {
        s->setHeaderText(1, m, QString::number(m) + QStringLiteral("월"));
        grid->setColWidthChars(m, 4.5);
        SetColNum(grid, m);
    }
    s->setHeaderText(1, kMonthStatTotalCol, QStringLiteral("전체합계"));
    grid->setColWidthChars(kMonthStatTotalCol, 6);
    SetColNum(grid, kMonthStatTotalCol);
    grid->setColWidthChars(0, 8);
    const QString rows[4] = {countRow, QStringLiteral("성공"), QStringLiteral("실패"), QStringLiteral("수신율")};
    // Rows count from 1 but the array from 0, hence the step back by one.
    for (int r = 1; r <= 4; ++r)
        s->setRowHeaderText(r, rows[r - 1]);
    // The colours go by row number and cover the total column too: blue for row 2 (성공) and red for
    // row 3 (실패). Reordering the captions above means reordering these lines as well.
    for (int c = 1; c <= kMonthStatTotalCol; ++c) {
        SetCellColor(grid, c, 1, RGB(240, 240, 240), 0);
        SetCellColor(grid, c, 2, RGB(232, 236, 243), RGB(0, 0, 255));
        SetCellColor(grid, c, 3, RGB(253, 241, 227), RGB(255, 0, 0));
        SetCellColor(grid, c, 4, RGB(240, 240, 240), 0);
    }
}

// The labels are appended, so `values` has to arrive empty if its entry i is to be LblSendSMS_i.
QGridLayout* LayDetailFields(QWidget* dialog, QList<QLabel*>* values) {
    auto* fields = new QGridLayout;
    const QString captions[4] = {QStringLiteral("전송상태"), QStringLiteral("받는사람"), QStringLiteral("수신번호"),
                                 QStringLiteral("보낸시간")};
    for (int i = 0; i < 5; ++i) {
        auto* value = new QLabel(dialog);
        value->setObjectName(QStringLiteral("LblSendSMS_%1").arg(i));
        value->setTextFormat(Qt::PlainText);
        *values << value;
        if (i < 4) {
            fields->addWidget(new QLabel(captions[i] + QStringLiteral(" :"), dialog), i, 0);
            fields->addWidget(value, i, 1);
        } else {
            // The fifth value has no caption. It spans both columns and wraps, so a long reason
            // makes the row taller instead of the dialog wider.
            value->setWordWrap(true);
            value->setStyleSheet(QStringLiteral("color: red;"));
            fields->addWidget(value, i, 0, 1, 2);
        }
    }
    // Row 5 lies below the last one used and takes the spare height, which keeps the five above it
    // close together.
    fields->setRowStretch(5, 1);
    return fields;
}

QPixmap SendTickPicture(int tick) {
    QPixmap p(13, 13);
    // A new pixmap's pixels are undefined until filled, and the parts not painted must stay
    // see-through.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (tick == int(SendTick::Fixed)) {
        g.setPen(QPen(QColor(170, 170, 170), 1.5));
        g.drawLine(QPointF(3, 6.5), QPointF(10, 6.5));
        return p;
    }
    // A value that is neither Fixed nor Ticked ends up as the plain empty box.
    g.setPen(QPen(QColor(90, 110, 130), 1));
    g.setBrush(Qt::white);
    // With antialiasing, a line one pixel wide centred on 0.5 fills pixel 0 exactly; centred on 0
    // it would blur over two.
    g.drawRect(QRectF(0.5, 0.5, 11.5, 11.5));
    if (tick == int(SendTick::Ticked)) {
        g.setPen(QPen(QColor(30, 100, 40), 2));
        g.drawPolyline(QPolygonF({QPointF(2.5, 6.5), QPointF(5, 9.5), QPointF(10, 3)}));
    }
    return p;
}

// `onButton` is copied into both connections, so the caller may pass a temporary, as layEntry does
// with its lambda.
SaveCloseRow LaySaveCloseRow(QWidget* dialog, const std::function<void(int)>& onButton) {
    SaveCloseRow row;
    row.save = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("저장(F12)"), dialog);
    row.close = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("취소(ESC)"), dialog);
    QObject::connect(row.save, &QPushButton::clicked, dialog, [onButton] { onButton(0); });
    QObject::connect(row.close, &QPushButton::clicked, dialog, [onButton] { onButton(1); });
    row.layout = new QHBoxLayout;
    row.layout->addStretch();
    row.layout->addWidget(row.save);
    row.layout->addWidget(row.close);
    return row;
}

QFrame* MakeSetupFrame(QWidget* dialog, int index, bool autoFill) {
    auto* back = new QFrame(dialog);
    // PaintFramedBox builds its style rule from this name, so it has to be set before the frame is
    // painted.
    back->setObjectName(QStringLiteral("PLtxtBack_%1").arg(index));
    back->setFrameShape(QFrame::StyledPanel);
    if (autoFill)
        back->setAutoFillBackground(true);
    auto* inner = new QHBoxLayout(back);
    inner->setContentsMargins(3, 2, 3, 2);
    return back;
}

// `back` must already have a layout, as one from MakeSetupFrame does. A line edit or plain text
// edit loses its own border so that only the outer frame shows; adding the box to the layout also
// makes it a child of `back`.
void FrameSetupBox(QFrame* back, QWidget* box, const QString& colour) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setFrame(false);
    if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->setFrameShape(QFrame::NoFrame);
    PaintFramedBox(box, back, colour);
    back->layout()->addWidget(box);
}

void PaintFramedBox(QWidget* box, QWidget* back, const QString& colour) {
    box->setStyleSheet(colour);
    // The rule is tied to the frame's name so that it does not spread to the widgets inside:
    // "PLtxtBack_2" with "background-color: white;" gives "#PLtxtBack_2 { background-color: white;
    // }". Both calls replace the earlier style sheet, so `colour` must hold everything that is to
    // remain.
    back->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(back->objectName(), colour));
}

FramedLine AddFramedLine(QWidget* dialog, QGridLayout* grid, int row, int index, const QString& caption,
                         const QString& boxName, const QString& colour, bool autoFill) {
    FramedLine out;
    out.label = new QLabel(caption, dialog);
    out.label->setObjectName(QStringLiteral("lblTitle_%1").arg(index));
    out.back = MakeSetupFrame(dialog, index, autoFill);
    out.box = new QLineEdit(out.back);
    out.box->setObjectName(boxName);
    FrameSetupBox(out.back, out.box, colour);
    // With a buddy set, an "&" in the caption turns the next letter into a shortcut to the box.
    out.label->setBuddy(out.box);
    grid->addWidget(out.label, row, 0);
    grid->addWidget(out.back, row, 1);
    // The box's events reach the dialog's eventFilter first, which is where SetupBoxEvent can be
    // called.
    out.box->installEventFilter(dialog);
    return out;
}

int SetupBoxEvent(QLineEdit* box, QWidget* back, QEvent* event, bool tints) {
    const bool focus = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // Without `tints` a focus event falls through both branches and answers 0.
    if (tints && focus) {
        PaintFramedBox(box, back,
                       event->type() == QEvent::FocusIn
                           ? QStringLiteral("background-color: rgb(255, 224, 192);")
                           : QStringLiteral("background-color: white;"));
    } else if (event->type() == QEvent::KeyPress && !gBusy) {
        // The step is only answered: moving the focus, and keeping the key from the box, is left
        // to the caller.
        return ArrowFocusStep(box, static_cast<QKeyEvent*>(event)->key());
    }
    return 0;
}

void EnterWalksBoxes(KeyMap* keys, QLineEdit* const* boxes, int count) {
    // With three boxes, 0 leads to 1 and 1 to 2, while Enter in box 2 is left to the dialog. A
    // count of 0 or 1 connects nothing.
    for (int i = 0; i + 1 < count; ++i) {
        // The pointer itself is captured, so the array need not outlive this call.
        QLineEdit* next = boxes[i + 1];
        keys->onEnter(boxes[i], [next] {
            next->setFocus();
            // The length comes from the trimmed text, so trailing blanks stay unselected: "abc"
            // followed by two blanks selects 3 of its 5 characters.
            next->setSelection(0, int(next->text().trimmed().size()));
        });
    }
}

// In "abc", Right answers 1 with the caret at 3 and 0 with it at 1. An empty box is at its start
// and its end at once, so the arrows leave it both ways. Over a selection Left and Up answer 0,
// while Right and Down go on, which lets a box just filled by EnterWalksBoxes be passed with one
// key.
int ArrowFocusStep(const QLineEdit* box, int key) {
    if ((key == Qt::Key_Left || key == Qt::Key_Up) && box->cursorPosition() == 0 && !box->hasSelectedText())
        return -1;
    if ((key == Qt::Key_Right || key == Qt::Key_Down) &&
        (box->cursorPosition() == box->text().size() || box->hasSelectedText()))
        return 1;
    return 0;
}
