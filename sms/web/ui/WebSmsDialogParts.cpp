/*
 * Gives dialogs their framed text boxes, the colouring of box and panel by focus, and the
 * arrow-key walk between boxes. AddFramedBox builds a row and returns its panel, which the caller
 * then hands to BoxWalk::watch with the box. From then on the event filter finds the panel through
 * a property kept on the box.
 */
#include "sms/web/ui/WebSmsDialogParts.h"

#include "core/settings/Session.h"
#include "sms/ui/SmsPageParts.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>

namespace {

const char kBackProperty[] = "framedBack";
const QString kFocusBack = QStringLiteral("background-color: rgb(255, 224, 192);");
const QString kPlainBack = QStringLiteral("background-color: white;");

// The application's style with "*" for a password's characters.
class StarMaskStyle : public QProxyStyle {
public:
    // Only the mask character is answered here; every other hint goes on to the proxied style, so
    // the box otherwise looks like its neighbours.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Moves the focus on as Tab does, or back as Shift+Tab does, within the dialog.
bool moveFocus(QDialog* dialog, QWidget* from, bool next) {
    // The focus chain is a ring through the whole window, so the walk ends on coming back to its
    // start. It then returns false, and the key goes to the box as usual.
    for (QWidget* w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && dialog->isAncestorOf(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace

FramedBox AddFramedBox(QDialog* dialog, QGridLayout* grid, int row, int index, const QString& caption, QWidget* box) {
    FramedBox out;
    out.label = new QLabel(caption, dialog);
    out.label->setObjectName(QStringLiteral("lblTitle_%1").arg(index));
    out.back = MakeSetupFrame(dialog, index, true);
    // A note about the box names it without the label's colon.
    box->setProperty("boxCaption", QString(caption).remove(QLatin1Char(' ')).remove(QLatin1Char(':')));
    FrameSetupBox(out.back, box, kPlainBack);
    out.label->setBuddy(box);
    grid->addWidget(out.label, row, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(out.back, row, 1);
    return out;
}

BoxWalk::BoxWalk(QDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

void BoxWalk::watch(QWidget* box, QFrame* back) {
    box->setProperty(kBackProperty, QVariant::fromValue(static_cast<QObject*>(back)));
    box->installEventFilter(this);
}

bool BoxWalk::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QWidget*>(watched);
    auto* back = box ? qobject_cast<QFrame*>(box->property(kBackProperty).value<QObject*>()) : nullptr;
    if (!back)
        return false;
    // The focus branches fall through to the final false, because the box must still receive the
    // event to show its cursor.
    if (event->type() == QEvent::FocusIn) {
        PaintFramedBox(box, back, kFocusBack);
    } else if (event->type() == QEvent::FocusOut) {
        PaintFramedBox(box, back, kPlainBack);
    } else if (event->type() == QEvent::KeyPress && !gBusy) {
        // Multi-line boxes are coloured but keep their arrow keys, which they need for moving
        // between lines.
        auto* line = qobject_cast<QLineEdit*>(box);
        if (!line)
            return false;
        const int step = ArrowFocusStep(line, static_cast<QKeyEvent*>(event)->key());
        if (step != 0)
            return moveFocus(m_dialog, line, step > 0);
    }
    return false;
}

void MaskWithStars(QLineEdit* box) {
    auto* style = new StarMaskStyle;
    // QWidget::setStyle does not take ownership, so the box is made the parent and the style is
    // deleted with it.
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

QString CaptionWithoutBlanks(const QLabel* label) {
    return label->text().remove(QLatin1Char(' '));
}
