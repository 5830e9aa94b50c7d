/*
 * Attaches input behaviour to text boxes: masks, byte limits, key filters and required-field
 * checks. The formatting rules are plain functions from text and caret to a new text and caret,
 * and OnBoxChange runs them on each change of a line edit and writes the result back. Key and
 * focus behaviour goes through EventHook, an event filter owned by its box. Because a mask sees
 * its own earlier output again, it first strips the separators and then rebuilds the text from the
 * bare characters.
 */
#include "widgets/InputMask.h"

#include "core/CodeText.h"
#include "core/Cp949.h"
#include "core/Decimal.h"
#include "core/HelperError.h"
#include "core/MsgBox.h"
#include "core/RegNoPhone.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <memory>

namespace {

// Hands one kind of event of a widget to a function; a true answer stops the event.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    // The widget becomes the parent and deletes the hook with itself, which is why callers create
    // hooks without keeping a pointer, and why handlers may capture the box directly.
    EventHook(QWidget* widget, QEvent::Type type, Handler handler)
        : QObject(widget), m_type(type), m_handler(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == m_type && m_handler(event); }

private:
    QEvent::Type m_type;
    Handler m_handler;
};

// The cast holds only for key events, so it may be called only from hooks registered for KeyPress.
// Key_Enter is the keypad's key.
bool isEnter(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A separator goes after cuts[0] and cuts[1] characters (0: none) of a bare text of minLen to maxLen
// characters (maxLen 0: no end). A caret at caretFrom steps over the new separator when the bare text
// has just reached caretLen characters, i.e. when the user typed at the end.
struct MaskRule {
    const char16_t* mode;
    int minLen, maxLen;
    QChar separator;
    int cuts[2];
    int caretLen, caretFrom;
};

// clang-format off
const MaskRule kMaskRules[] = {
    {u"0", 3, 0, u':', {2, 0}, 3, 3},   // hh:mm
    {u"1", 3, 4, u'-', {2, 0}, 3, 3},   // 12-34
    {u"1", 5, 6, u'-', {2, 4}, 5, 6},   // 12-34-56
    {u"2", 7, 0, u'-', {6, 0}, 7, 7},   // 123456-1234567
    {u"3", 4, 5, u'-', {3, 0}, 4, 4},   // 123-45
    {u"3", 6, 0, u'-', {3, 5}, 6, 7},   // 123-45-67890
};
// clang-format on

QString stripped(QString text, QStringView characters) {
    for (QChar c : characters)
        text.remove(c);
    return text;
}

// The date and time masks take these out before they count what is left.
constexpr QStringView kDateSeparators = u":-.,`;/|+()[]^*";

} // namespace

void OnBoxChange(QLineEdit* box, BoxRewrite rewrite) {
    // The flag is shared by all calls of the slot. setText emits textChanged before it returns,
    // and without the flag the rewrite would run again inside itself.
    auto writing = std::make_shared<bool>(false);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, rewrite = std::move(rewrite), writing] {
        if (*writing)
            return;
        const BoxText now{box->text(), box->cursorPosition()};
        const BoxText next = rewrite(now);
        QScopedValueRollback<bool> guard(*writing, true);
        // An unchanged text is not written, since setText clears the undo history and moves the
        // caret to the end. The caret is therefore compared only afterwards, against its new
        // position.
        if (next.text != now.text)
            box->setText(next.text);
        if (box->cursorPosition() != next.caret)
            box->setCursorPosition(next.caret);
    });
}

void EnterToNext(QLineEdit* box, QWidget* next) {
    // QPointer turns null when the target is deleted, so a late Enter is reported instead of
    // reaching a dead widget.
    new EventHook(box, QEvent::KeyPress, [target = QPointer<QWidget>(next)](QEvent* event) {
        if (!isEnter(event))
            return false;
        if (target && target->isEnabled() && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
        else
            ReportHelperError(HelperErr::BadCall);
        return true;
    });
}

void EnterNewLine(QPlainTextEdit* box) {
    new EventHook(box, QEvent::KeyPress, [box](QEvent* event) {
        if (!isEnter(event))
            return false;
        QTextCursor cursor = box->textCursor();
        // Moving without KeepAnchor drops any selection, so selected text is not replaced by the
        // new line. The cursor is a copy and takes effect only through setTextCursor.
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        box->setTextCursor(cursor);
        return true;
    });
}

int NumKeyOnly(int keyCode) {
    const bool passes = (keyCode >= 45 && keyCode <= 57) || keyCode == 13 || keyCode == 9 || keyCode == 8;
    return passes ? keyCode : 0;
}

void NumKeyOnly(QLineEdit* box) {
    // Text from an input method never comes as a key; a number field has no use for one.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    new EventHook(box, QEvent::KeyPress, [](QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false; // copy, paste, undo
        // Arrow keys carry no text and skip the loop; Backspace and Delete carry control
        // characters, which are not printable and pass. An "a" is code 97, comes back 0 and is
        // swallowed.
        for (QChar c : key->text()) {
            if (c.isPrint() && NumKeyOnly(c.unicode()) == 0)
                return true;
        }
        return false;
    });
}

void SelectAllText(QLineEdit* box) {
    new EventHook(box, QEvent::FocusIn, [box](QEvent*) {
        // After the focus change is done: a click would otherwise put the caret back.
        QMetaObject::invokeMethod(
            box, [box] { box->setSelection(0, int(box->text().trimmed().size())); }, Qt::QueuedConnection);
        return false;
    });
}

bool CheckRequired(QLineEdit* box, const QString& caption) {
    if (!box->text().trimmed().isEmpty())
        return true;
    MsgBox(caption + QStringLiteral("은(는) 필수항목입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical,
           MsgButtons::Ok, caption);
    box->setFocus();
    return false;
}

bool CheckRequired(QPlainTextEdit* box, const QString& caption) {
    if (!box->toPlainText().trimmed().isEmpty())
        return true;
    MsgBox(caption + QStringLiteral("은(는) 필수항목입니다. 반드시 입력하여 주십시오."), MsgIcon::Critical,
           MsgButtons::Ok, caption);
    box->setFocus();
    return false;
}

// Takes away what stands directly before the caret, normally the text just typed. With limit 4,
// "가나다" has 6 bytes and the caret at 3, so the last syllable goes and 4 bytes remain.
BoxText LimitByteLen(const BoxText& box, int limit) {
    BoxText out = box;
    int over = Cp949ByteLen(out.text) - limit;
    // Text behind the caret is never touched: once the caret reaches 0 the loop ends, even if the
    // text is still over the limit.
    while (over > 0 && out.caret > 0) {
        int from = out.caret - 1;
        // A surrogate pair is removed as a whole, since half of one is not a valid character.
        if (from > 0 && out.text[from].isLowSurrogate() && out.text[from - 1].isHighSurrogate())
            --from;
        // The bytes must be measured before the removal. The count may drop below zero: one byte
        // too many, ending in a two-byte syllable, leaves one byte free.
        over -= Cp949ByteLen(QStringView(out.text).mid(from, out.caret - from));
        out.text.remove(from, out.caret - from);
        out.caret = from;
    }
    return out;
}

void LimitByteLen(QLineEdit* box, int limit) {
    OnBoxChange(box, [limit](const BoxText& now) { return LimitByteLen(now, limit); });
}

void LimitByteLen(QPlainTextEdit* box, int limit) {
    auto writing = std::make_shared<bool>(false);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit, writing] {
        if (*writing)
            return;
        QTextCursor cursor = box->textCursor();
        const BoxText now{box->toPlainText(), cursor.position()};
        const BoxText next = LimitByteLen(now, limit);
        if (next == now)
            return;
        QScopedValueRollback<bool> guard(*writing, true);
        // Only the characters before the caret go, so the rest of the document keeps its place.
        cursor.setPosition(next.caret);
        // Selects exactly the characters that LimitByteLen dropped, from the new caret to the old
        // one. Removing them through the cursor keeps the undo history, which setPlainText would
        // clear.
        cursor.setPosition(now.caret, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    });
}

QString FormatAmtText(const QString& text) {
    const std::optional<Decimal> value = Decimal::fromText(text);
    return value ? GroupThousands(value->rounded()) : text;
}

void FormatAmtText(QLineEdit* box) {
    OnBoxChange(box, [](const BoxText& now) {
        // The text still has the commas of the last rewrite: typing 5 after "1,234" passes in
        // "1,2345".
        const QString text = FormatAmtText(now.text);
        return BoxText{text, int(text.size())};
    });
}

// Strips the text, then applies the first rule that fits the mode and the bare length. In mode
// "1", typing 5 after "12-34" gives "12-345" with the caret at 6; the bare text has five
// characters, so it becomes "12-34-5" and the caret moves to 7.
BoxText MaskInput(const BoxText& box, QStringView mode) {
    const QString bare = stripped(box.text, u":-");
    const int n = int(bare.size());
    for (const MaskRule& rule : kMaskRules) {
        if (mode != QStringView(rule.mode) || n < rule.minLen || (rule.maxLen > 0 && n > rule.maxLen))
            continue;
        QString text = bare;
        // The cuts count bare characters, so the later one goes in first: 123456 becomes 1234-56,
        // then 12-34-56. The other order would shift the second cut by one.
        for (int i = 1; i >= 0; --i) {
            if (rule.cuts[i] > 0)
                text.insert(rule.cuts[i], rule.separator);
        }
        int caret = box.caret;
        if (n == rule.caretLen && caret == rule.caretFrom)
            ++caret;
        return {text, std::min(caret, int(text.size()))};
    }
    // No rule fits, for example after deleting the 3 from "12:3": "12:" becomes "12", and the
    // caret is pulled back from 3 to 2.
    return {bare, std::min(box.caret, n)};
}

void MaskInput(QLineEdit* box, const QString& mode) {
    OnBoxChange(box, [mode](const BoxText& now) { return MaskInput(now, mode); });
}

QString MaskDate(const QString& text) {
    const QString bare = stripped(text, kDateSeparators);
    // Only exactly eight characters are grouped: "2024.03.15" becomes "2024-03-15", while a ninth
    // character turns the text back into bare characters.
    if (bare.size() != 8)
        return bare;
    return bare.left(4) + u'-' + bare.mid(4, 2) + u'-' + bare.right(2);
}

void MaskDate(QLineEdit* box) {
    OnBoxChange(box, [](const BoxText& now) {
        const QString text = MaskDate(now.text);
        // Ten is the length of the finished date; in a longer text the caret stays at 10.
        return BoxText{text, std::min(10, int(text.size()))};
    });
}

QString MaskTime(const QString& text) {
    const QString bare = stripped(text, kDateSeparators);
    // "0930" becomes "09:30"; "9:30" has only three characters left and becomes "930".
    return bare.size() == 4 ? bare.left(2) + u':' + bare.right(2) : bare;
}

void MaskTime(QLineEdit* box) {
    OnBoxChange(box, [](const BoxText& now) {
        const QString text = MaskTime(now.text);
        return BoxText{text, std::min(10, int(text.size()))};
    });
}

namespace {

void attachGrouping(QLineEdit* box, QString (*format)(const QString&)) {
    OnBoxChange(box, [format](const BoxText& now) {
        const QString text = format(now.text);
        return BoxText{text, int(text.size())};
    });
}

} // namespace

void FormatRegNo(QLineEdit* box) {
    // The parameter type of attachGrouping picks the overload that takes and returns a string, not
    // this one.
    attachGrouping(box, &FormatRegNo);
}

void FormatTelNo(QLineEdit* box) {
    attachGrouping(box, &FormatTelNo);
}

bool CheckDateText(QLineEdit* box) {
    if (IsDateTextOk(box->text()))
        return true;
    // clear() emits textChanged, so a mask attached to the box runs here too, on an empty text.
    box->clear();
    box->setFocus();
    MsgBox(QStringLiteral("잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("잘못된 날짜형식"));
    return false;
}
