/*
 * Turns the setup tables into widgets and then attaches their behaviour, two steps tied together
 * by object names. BuildSetupPage() goes through a page's rows, makeRow() splits a row into items,
 * and makeControl() looks a name up in the tables and makes the widget. The wiring functions find
 * these widgets by name, so the pages have to be built under the dialog first; names not found are
 * passed over. Key and focus behaviour comes from Hook filters owned by the widget they watch.
 * While gBusy is set, the typing rules for line boxes stand still.
 */
#include "office/ui/SetupPageBuilder.h"

#include "widgets/inputs/InputMask.h"
#include "core/text/RegNoPhone.h"
#include "core/settings/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

// Dynamic property of a framed box that points to its frame panel: makeBox() sets it, and
// PaintSetupBox() reads it to colour both.
const char* const kFrameProperty = "setupFrame";

// Hands one kind of event of a widget to a function; a true answer stops the event.
class Hook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    // The watched widget becomes the parent, so the filter is deleted with it and callers need not
    // keep the pointer.
    Hook(QWidget* widget, Handler handler) : QObject(widget), m_handler(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    // True keeps the event from the widget; false lets it go on to the normal handling.
    bool eventFilter(QObject*, QEvent* event) override { return m_handler(event); }

private:
    Handler m_handler;
};

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The key is stopped after the action, so a multi-line box gets no line break from it and it does
// not travel on to the dialog's default button.
void onEnter(QWidget* widget, std::function<void()> action) {
    new Hook(widget, [action = std::move(action)](QEvent* e) {
        if (!isEnter(e))
            return false;
        action();
        return true;
    });
}

// Window and Plain share a colour here. They differ elsewhere: makeBox() leaves a Plain box
// unpainted, and WireSetupBoxes() gives it no focus colour.
QColor normalColour(BoxColour colour) {
    switch (colour) {
    case BoxColour::Window:
    case BoxColour::Plain:
        return QApplication::palette().color(QPalette::Base);
    case BoxColour::White:
        return Qt::white;
    case BoxColour::Grey:
        break;
    }
    return kGreyBox;
}

// Cuts characters before the caret until the text has at most `limit` of them.
BoxText limitChars(const BoxText& box, int limit) {
    BoxText out = box;
    // The characters just typed stand before the caret, so those are the ones to go. With 12
    // characters, a limit of 10 and the caret at 5, `over` is 2, characters 3 and 4 are removed
    // and the caret moves to 3.
    const int over = int(out.text.size()) - limit;
    if (over > 0) {
        const int from = std::max(0, out.caret - over);
        out.text.remove(from, out.caret - from);
        out.caret = from;
    }
    return out;
}

// What a typed change becomes: formatted first, then held to the limits. The load fills the
// boxes while the busy flag is set, and stored values show whole.
BoxText rewrite(const SetupBox& entry, const BoxText& now) {
    if (gBusy)
        return now;
    BoxText t = now;
    switch (entry.format) {
    case BoxFormat::BizNo:
        t = MaskInput(t, u"3");
        break;
    case BoxFormat::TelNo:
        // The formatter works on the text alone, and separators may shift the old caret position,
        // so the caret goes to the end.
        t.text = FormatTelNo(t.text);
        t.caret = int(t.text.size());
        break;
    case BoxFormat::Amount:
        t.text = FormatAmtText(t.text);
        t.caret = int(t.text.size());
        break;
    case BoxFormat::None:
        break;
    }
    // A limit of 0 means none. The byte limit is applied to what the character limit has left.
    if (entry.chars > 0)
        t = limitChars(t, entry.chars);
    if (entry.bytes > 0)
        t = LimitByteLen(t, entry.bytes);
    return t;
}

// Returns the outermost widget, the box or the frame around it, for the caller to lay out. The
// table's name stays on the inner box, where the wiring looks for it.
QWidget* makeBox(const SetupBox& entry, QWidget* parent) {
    QWidget* box = nullptr;
    if (entry.multiLine) {
        auto* text = new QPlainTextEdit;
        text->setFrameShape(QFrame::NoFrame);
        text->setTabChangesFocus(true);
        // Room for two lines: with a line spacing of 15 this is 2 * 15 + 10 = 40 pixels.
        text->setFixedHeight(text->fontMetrics().lineSpacing() * 2 + 10);
        box = text;
    } else {
        auto* line = new QLineEdit;
        line->setAlignment(entry.rightAlign ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter);
        // Inside a frame panel the box drops its own border, so that there is one border and not
        // two.
        line->setFrame(entry.frame.isEmpty());
        box = line;
    }
    box->setObjectName(entry.name);
    if (entry.frame.isEmpty()) {
        box->setParent(parent);
    } else {
        auto* frame = new QFrame(parent);
        frame->setObjectName(entry.frame);
        frame->setFrameShape(QFrame::Box);
        frame->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(frame);
        layout->setContentsMargins(2, 1, 2, 1);
        // Adding the box to the frame's layout makes the frame its parent, which parentWidget()
        // below relies on.
        layout->addWidget(box);
        box->setProperty(kFrameProperty, QVariant::fromValue<QObject*>(frame));
    }
    if (entry.colour != BoxColour::Plain)
        PaintSetupBox(box, normalColour(entry.colour));
    QWidget* outer = entry.frame.isEmpty() ? box : box->parentWidget();
    // The fixed width includes the frame. A width of 0 leaves the box free to grow, and
    // makeControl() reports it as expanding.
    if (entry.width > 0)
        outer->setFixedWidth(entry.width);
    return outer;
}

// Looks the name up as a box, then as a list, then as another control, and the first match
// decides. Gives null when none matches. `expands` is written on each path and must not be null.
QWidget* makeControl(const QString& name, QWidget* parent, bool* expands) {
    *expands = false;
    if (const SetupBox* box = FindSetupBox(name)) {
        *expands = box->width == 0;
        return makeBox(*box, parent);
    }
    if (FindSetupList(name)) {
        auto* list = new QComboBox(parent);
        list->setObjectName(name);
        list->setMinimumWidth(260);
        return list;
    }
    const SetupControl* c = FindSetupControl(name);
    if (!c)
        return nullptr;
    QWidget* w = nullptr;
    switch (c->widget) {
    case SetupWidget::Button: {
        auto* b = new QPushButton(c->caption, parent);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a box
        // could then click one.
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case SetupWidget::Check:
        w = new QCheckBox(c->caption, parent);
        break;
    case SetupWidget::Label:
        w = new QLabel(c->caption, parent);
        break;
    case SetupWidget::Picture: {
        auto* picture = new QLabel(parent);
        picture->setFrameShape(QFrame::Box);
        picture->setAlignment(Qt::AlignCenter);
        picture->setFixedSize(120, 90);
        // The caption is a child label because a QLabel holds either a text or a picture; this way
        // it can be shown and hidden apart from the picture. Its 112 by 82 pixels leave a margin
        // of 4 on each side.
        auto* empty = new QLabel(c->caption, picture);
        empty->setObjectName(QStringLiteral("Label10"));
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignCenter);
        empty->setGeometry(4, 4, 112, 82);
        w = picture;
        break;
    }
    }
    // A new SetupWidget value needs its own case above, since w is used here without a null test.
    w->setObjectName(name);
    return w;
}

QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    return label;
}

// An item is a prefixed text ("note:" or "label:"), the word "line", or else the name of a
// control. A name that makeControl() does not know leaves no gap in the row.
QWidget* makeRow(const SetupRow& row, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    bool anyExpands = false;
    for (const QString& item : row.items) {
        if (item.startsWith(QLatin1String("note:"))) {
            layout->addWidget(note(item.mid(5), line));
        } else if (item.startsWith(QLatin1String("label:"))) {
            layout->addWidget(new QLabel(item.mid(6), line));
        } else if (item == QLatin1String("line")) {
            auto* rule = new QFrame(line);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            layout->addWidget(rule);
            // The rule counts as expanding, because the closing stretch would otherwise take the
            // room it should fill.
            anyExpands = true;
        } else {
            bool expands = false;
            if (QWidget* w = makeControl(item, line, &expands))
                layout->addWidget(w, expands ? 1 : 0);
            anyExpands = anyExpands || expands;
        }
    }
    // Without an expanding item the stretch takes the spare width and keeps the controls at the
    // left at their own size.
    if (!anyExpands)
        layout->addStretch();
    return line;
}

} // namespace

// A text box draws its field in the Base colour and a frame its area in the Window colour, so each
// palette needs a different role. A box without a frame panel has no property, the cast gives null
// and only the box is painted.
void PaintSetupBox(QWidget* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
    if (auto* frame = qobject_cast<QWidget*>(box->property(kFrameProperty).value<QObject*>())) {
        QPalette f = frame->palette();
        f.setColor(QPalette::Window, colour);
        frame->setPalette(f);
    }
}

QColor SetupBoxColour(const QWidget* box) {
    return box->palette().color(QPalette::Base);
}

// Makes the widgets without their input rules; WireSetupBoxes() and WireSetupLists() add those
// once the page is in the dialog.
QWidget* BuildSetupPage(const SetupPage& page, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(page.panel);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(QStringLiteral("  ") + page.title, panel);
    if (!page.titlePanel.isEmpty())
        title->setObjectName(page.titlePanel);
    title->setStyleSheet(
        QStringLiteral("background: #3b5f8a; color: white; font-weight: bold; padding: 5px;"));
    layout->addWidget(title);
    auto* heading = new QLabel(QStringLiteral("■ ") + page.heading, panel);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; padding-top: 4px;"));
    layout->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 130);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(5);
    int r = 0;
    for (const SetupRow& row : SetupPageRows(page.key)) {
        QWidget* line = makeRow(row, panel);
        // A row without a label takes both columns.
        if (row.label.isEmpty()) {
            grid->addWidget(line, r++, 0, 1, 2);
            continue;
        }
        bool unused = false;
        // A row's label may itself name a control, such as a check box that heads its row;
        // otherwise it is shown as plain text. The expanding flag has no use in the caption
        // column.
        QWidget* caption = FindSetupControl(row.label) ? makeControl(row.label, panel, &unused)
                                                       : new QLabel(row.label, panel);
        grid->addWidget(caption, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(line, r++, 1);
    }
    layout->addLayout(grid);
    // Takes the spare height, so the rows stay together at the top.
    layout->addStretch();
    return panel;
}

// To be called once for a dialog, after its pages are built: a second call would install a second
// set of hooks on the same boxes.
void WireSetupBoxes(QWidget* dialog, const std::function<void(BoxEnter)>& handler) {
    for (const SetupBox& entry : SetupBoxList()) {
        auto* box = dialog->findChild<QWidget*>(entry.name);
        if (!box)
            continue;
        auto* line = qobject_cast<QLineEdit*>(box);
        if (line) {
            // The table entry is captured by value, so the rule does not depend on the loop's
            // reference later.
            OnBoxChange(line, [entry](const BoxText& now) { return rewrite(entry, now); });
            if (entry.numKeys)
                NumKeyOnly(line);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
            // A multi-line box gets the byte limit only; the formats and the character limit of
            // rewrite() are for line boxes.
            LimitByteLen(text, entry.bytes);
        }
        if (entry.input == BoxInput::English)
            box->setInputMethodHints(Qt::ImhPreferLatin);
        // The input method is switched off so that no composed text enters a password. The style
        // sheet names the mask character by its Unicode number, and 42 is the asterisk.
        if (entry.input == BoxInput::Password && line) {
            line->setEchoMode(QLineEdit::Password);
            line->setAttribute(Qt::WA_InputMethodEnabled, false);
            line->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        }
        if (entry.colour != BoxColour::Grey && entry.colour != BoxColour::Plain) {
            const QColor normal = normalColour(entry.colour);
            // The normal colour is fixed at wiring time. On focus a box takes the focus colour
            // only if it shows its normal one, so a colour set by other code stays visible while
            // typing; leaving the box restores the normal colour in either case.
            new Hook(box, [box, normal](QEvent* e) {
                if (e->type() == QEvent::FocusIn && SetupBoxColour(box) == normal)
                    PaintSetupBox(box, kFocusColour);
                else if (e->type() == QEvent::FocusOut && SetupBoxColour(box) != normal)
                    PaintSetupBox(box, normal);
                // The box still needs the focus event itself, for its caret among other things.
                return false;
            });
        }
        if (entry.enter == BoxEnter::None)
            continue;
        // Actions other than Next go to the dialog's handler; Next is settled here by the kind of
        // the two boxes.
        if (entry.enter != BoxEnter::Next) {
            onEnter(box, [handler, action = entry.enter] { handler(action); });
            continue;
        }
        QWidget* next = dialog->findChild<QWidget*>(entry.next);
        if (line && qobject_cast<QLineEdit*>(next)) {
            EnterToNext(line, next);
            SelectAllText(static_cast<QLineEdit*>(next));
        } else if (auto* nextText = qobject_cast<QPlainTextEdit*>(next)) {
            onEnter(box, [nextText] {
                nextText->setFocus(Qt::OtherFocusReason);
                QTextCursor c(nextText->document());
                // A new cursor has its anchor at 0, so moving it with KeepAnchor selects the text.
                // The trimmed length leaves trailing blanks out: "abc" followed by two line breaks
                // selects positions 0 to 3.
                c.setPosition(int(nextText->toPlainText().trimmed().size()), QTextCursor::KeepAnchor);
                nextText->setTextCursor(c);
            });
        }
    }
}

// An entry is wired only if both the list and its target exist. gBusy is tested when the key
// comes, not at wiring; while it is set, Enter is still swallowed but the focus stays.
void WireSetupLists(QWidget* dialog) {
    for (const SetupList& entry : SetupListList()) {
        auto* list = dialog->findChild<QComboBox*>(entry.name);
        QWidget* next = dialog->findChild<QWidget*>(entry.next);
        if (list && next)
            onEnter(list, [next] {
                if (!gBusy)
                    next->setFocus(Qt::OtherFocusReason);
            });
    }
}
