/*
 * Builds the SMS dialogs in steps. The frame step sets the window flags and makes the title strip,
 * the body step puts that strip into the dialog's layout, and an entry dialog lays its own rows
 * and a save and close foot beneath it. SmsTitleStrip carries the widgets from the first step to
 * the second, so MakeSmsDialogFrame has to run before MakeSmsDialogBody or layEntry. A frameless
 * window has no system title bar to hold, so an event filter does the dragging.
 */
#include "sms/ui/SmsDialogFrame.h"

#include "core/settings/Session.h"
#include "core/text/KeyMap.h"
#include "widgets/inputs/DialogLook.h"

#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Moves the window while the left button is held down on one of the widgets it watches.
class WindowDrag : public QObject {
public:
    // The window is also the filter's parent, so the filter is deleted along with it.
    explicit WindowDrag(QWidget* window) : QObject(window), m_window(window) {}

protected:
    // Each path answers false, so the watched widgets still receive their mouse events.
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton)
                return false;
            m_dragging = true;
            // Both points are in screen coordinates. A press at (510, 320) on a window at (400,
            // 300) keeps (110, 20); a move to (530, 330) then puts the window at (420, 310).
            m_offset = m->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
            return false;
        }
        case QEvent::MouseMove:
            if (m_dragging)
                m_window->move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - m_offset);
            return false;
        case QEvent::MouseButtonRelease: m_dragging = false; return false;
        default: return false;
        }
    }

private:
    QWidget* m_window;
    bool m_dragging = false;
    QPoint m_offset;
};

} // namespace

SmsTitleStrip MakeSmsDialogFrame(QDialog* dialog, const QString& captionName, const QString& caption,
                                 std::function<void()> close) {
    // Changing the flags hides a window that is already on screen, so this belongs before the
    // first show.
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setWindowTitle(caption);
    dialog->setModal(true);
    dialog->setStyleSheet(QStringLiteral("QDialog { background-color: rgb(247, 247, 247); border: 1px solid rgb(43, 87, 154); }"));
    SmsTitleStrip t;
    t.strip = new QFrame(dialog);
    t.strip->setObjectName(QStringLiteral("Picture1"));
    t.strip->setFixedHeight(34);
    t.strip->setStyleSheet(QStringLiteral("#Picture1 { background-color: rgb(43, 87, 154); }"));
    t.caption = new QLabel(caption, t.strip);
    t.caption->setObjectName(captionName);
    t.caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 11pt;"));
    t.close = new QPushButton(QStringLiteral("✕"), t.strip);
    t.close->setObjectName(QStringLiteral("BtnTopFunc_1"));
    // Push buttons in a dialog start as auto-default, so Enter could otherwise press this one and
    // close the dialog.
    t.close->setAutoDefault(false);
    t.close->setFlat(true);
    t.close->setFixedSize(26, 24);
    t.close->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* row = new QHBoxLayout(t.strip);
    row->setContentsMargins(10, 0, 4, 0);
    row->addWidget(t.caption);
    row->addStretch();
    row->addWidget(t.close);
    // An empty function takes the else branch; a given one runs without a busy check here.
    if (close) {
        QObject::connect(t.close, &QPushButton::clicked, dialog, std::move(close));
    } else {
        QObject::connect(t.close, &QPushButton::clicked, dialog, [dialog] {
            if (!gBusy)
                dialog->reject();
        });
    }
    // An event the caption leaves unhandled goes on to its parents, so the shared filter may meet
    // it more than once. Working from screen positions and a fixed offset, it gets the same result
    // again.
    auto* drag = new WindowDrag(dialog);
    t.strip->installEventFilter(drag);
    t.caption->installEventFilter(drag);
    dialog->installEventFilter(drag);
    return t;
}

// The available area leaves out the taskbar. On one of 1920 by 1040 at (0, 0), a 400 by 300 dialog
// goes to (760, 370).
void CentreOnScreen(QDialog* dialog) {
    if (QScreen* screen = dialog->screen()) {
        QRect r = dialog->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        dialog->move(r.topLeft());
    }
}

QVBoxLayout* MakeSmsDialogBody(QDialog* dialog, const SmsTitleStrip& strip, const QMargins& margins) {
    auto* outer = new QVBoxLayout(dialog);
    // One pixel all round keeps the strip from covering the dialog's border.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->addWidget(strip.strip);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(margins);
    outer->addLayout(body, 1);
    return body;
}

void SmsEntryDialog::BtnFunc_Click(int index) {
    SaveOrClose(this, index, [this] { save(); });
}

void SmsEntryDialog::showEvent(QShowEvent* event) {
    // This runs at each show event, so a dialog that was dragged, hidden and shown again returns
    // to the middle.
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

KeyMap* SmsEntryDialog::entryKeys() {
    auto* keys = new KeyMap(this);
    keys->on(Qt::Key_F12, [this] { save(); }).on(Qt::Key_Escape, [this] { reject(); });
    return keys;
}

SaveCloseRow SmsEntryDialog::layEntry(const SmsTitleStrip& strip, QWidget* head,
                                      std::initializer_list<QLayout*> rows, const QSize& size) {
    const SaveCloseRow foot = LaySaveCloseRow(this, [this](int i) { BtnFunc_Click(i); });
    QVBoxLayout* body = MakeSmsDialogBody(this, strip, {14, 10, 14, 12});
    body->setSpacing(10);
    body->addWidget(head);
    for (QLayout* row : rows)
        body->addLayout(row);
    body->addLayout(foot.layout);
    resize(size);
    return foot;
}

QGridLayout* SmsFieldGrid() {
    // The grid has no parent until a layout takes it, as layEntry does with its rows.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    return grid;
}

QLabel* SmsDialogHead(QDialog* dialog, const QString& name, const QString& text) {
    auto* head = new QLabel(text, dialog);
    head->setObjectName(name);
    head->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(43, 87, 154);"));
    return head;
}
