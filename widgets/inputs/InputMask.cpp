#include "widgets/inputs/InputMask.h"

#include "core/text/CodeText.h"
#include "core/app/HelperError.h"
#include "core/app/MsgBox.h"
#include "core/text/RegNoPhone.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QToolTip>
#include <memory>

namespace {

// Hands one kind of event of a widget to a function; a true answer stops the event.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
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

} // namespace

bool IsEnterKey(const QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void OnBoxChange(QLineEdit* box, BoxRewrite rewrite) {
    auto writing = std::make_shared<bool>(false);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, rewrite = std::move(rewrite), writing] {
        if (*writing)
            return;
        const BoxText now{box->text(), box->cursorPosition()};
        const BoxText next = rewrite(now);
        QScopedValueRollback<bool> guard(*writing, true);
        if (next.text != now.text)
            box->setText(next.text);
        if (box->cursorPosition() != next.caret)
            box->setCursorPosition(next.caret);
    });
}

void EnterToNext(QLineEdit* box, QWidget* next) {
    new EventHook(box, QEvent::KeyPress, [target = QPointer<QWidget>(next)](QEvent* event) {
        if (!IsEnterKey(event))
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
        if (!IsEnterKey(event))
            return false;
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        box->setTextCursor(cursor);
        return true;
    });
}

QString BoxCaption(const QLineEdit* box) {
    QString caption = box->property("boxCaption").toString();
    if (caption.isEmpty()) {
        for (const QLabel* l : box->window()->findChildren<QLabel*>()) {
            if (l->buddy() == box) {
                caption = l->text();
                break;
            }
        }
    }
    caption.remove(QLatin1Char(' '));
    return caption;
}

namespace {

// What a number field shows besides what NumKeyOnly lets through: the separators that the masks
// and the amount format write themselves.
bool numberText(const QString& text) {
    for (QChar c : text) {
        if (NumKeyOnly(c.unicode()) == 0 && c != u',' && c != u':' && c != u' ')
            return false;
    }
    return true;
}

// "4만5천" must never stand as 45 unseen: at the box, the clerk reads which box took nothing of
// what and why, while the box keeps only what it may hold.
void tellLeftOut(QLineEdit* box, const QString& what, bool pasted) {
    const QString caption = BoxCaption(box);
    const QString head = (caption.isEmpty() ? QString() : caption + QStringLiteral(" : ")) +
                         QStringLiteral("숫자만 입력하실 수 있습니다. ");
    // Keys typed on while the note shows join it: "4만5천" names 만 and 천, not the last alone.
    QString shown = what;
    const QString before = box->property("leftOutKeys").toString();
    if (!pasted && QToolTip::isVisible() && QToolTip::text().startsWith(head + u'"' + before + u'"'))
        shown = before + what;
    box->setProperty("leftOutKeys", pasted ? QString() : shown);
    const QString note = head + (pasted ? QStringLiteral("붙여넣은 \"") : QStringLiteral("\"")) + shown +
                         QStringLiteral("\"은(는) 입력되지 않았습니다.");
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), note, box);
}

} // namespace

void NumKeyOnly(QLineEdit* box) {
    // Text from an input method never comes as a key; a number field has no use for one.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    new EventHook(box, QEvent::KeyPress, [box](QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false; // copy, paste, undo
        for (QChar c : key->text()) {
            if (c.isPrint() && NumKeyOnly(c.unicode()) == 0) {
                tellLeftOut(box, QString(c), false);
                return true;
            }
        }
        return false;
    });
    // A paste passes the key filter: a text that is no number leaves the box as it was.
    auto kept = std::make_shared<QString>(box->text());
    QObject::connect(box, &QLineEdit::textChanged, box, [box, kept] {
        if (numberText(box->text()))
            *kept = box->text();
    });
    QObject::connect(box, &QLineEdit::textEdited, box, [box, kept] {
        const QString edited = box->text();
        if (numberText(edited))
            return;
        // What came in is the edited text less what stood around it before.
        int head = 0;
        while (head < kept->size() && head < edited.size() && (*kept)[head] == edited[head])
            ++head;
        int tail = 0;
        while (tail < kept->size() - head && tail < edited.size() - head &&
               (*kept)[kept->size() - 1 - tail] == edited[edited.size() - 1 - tail])
            ++tail;
        QString pasted = edited.mid(head, edited.size() - head - tail);
        // A prefix shared by chance ("45,000" and "4만5천") cuts the paste short: the clipboard's
        // text, when the edit holds it, is what came in.
        const QString clip = QGuiApplication::clipboard()->text();
        if (!clip.isEmpty() && edited.contains(clip))
            pasted = clip;
        box->setText(*kept);
        box->setCursorPosition(int(kept->size()));
        tellLeftOut(box, pasted, true);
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
        cursor.setPosition(now.caret, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        box->setTextCursor(cursor);
    });
}

void FormatAmtText(QLineEdit* box) {
    OnBoxChange(box, [](const BoxText& now) {
        const QString text = FormatAmtText(now.text);
        return BoxText{text, int(text.size())};
    });
}

void MaskInput(QLineEdit* box, const QString& mode) {
    OnBoxChange(box, [mode](const BoxText& now) { return MaskInput(now, mode); });
}

void MaskDate(QLineEdit* box) {
    OnBoxChange(box, [](const BoxText& now) {
        const QString text = MaskDate(now.text);
        return BoxText{text, std::min(10, int(text.size()))};
    });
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
    attachGrouping(box, &FormatRegNo);
}

void FormatTelNo(QLineEdit* box) {
    attachGrouping(box, &FormatTelNo);
}

bool CheckDateText(QLineEdit* box) {
    if (IsDateTextOk(box->text()))
        return true;
    box->clear();
    box->setFocus();
    MsgBox(QStringLiteral("잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오."),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("잘못된 날짜형식"));
    return false;
}
