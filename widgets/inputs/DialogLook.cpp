/*
 * Builds the labels and buttons of dialogs, fits a window to its screen and routes the clicks of a
 * save row. The functions keep no state of their own, and the widgets made here belong to the
 * parent passed in.
 */
#include "widgets/inputs/DialogLook.h"

#include "core/settings/Session.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

QLabel* MakeTitleBanner(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { background: rgb(43, 87, 154); color: white; padding: 8px; "
                                    "font-weight: bold; }"));
    return l;
}

QLabel* MakeSectionHeading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f3a60; }"));
    return l;
}

QPushButton* MakeButton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // A button inside a QDialog starts as auto-default, and Enter in a line edit would press it.
    b->setAutoDefault(false);
    return b;
}

void FitInFreeArea(QWidget* window) {
    const QScreen* s = window->screen();
    if (!s)
        return;
    const QRect free = s->availableGeometry();
    QSize frame = window->frameGeometry().size() - window->size();
    // Before the window manager has framed a new window its frame reads as nothing: allow for one,
    // or the button row ends below the screen's edge.
    if (frame.height() <= 0 && !(window->windowFlags() & Qt::FramelessWindowHint))
        frame.setHeight(kUnframedAllowance);
    // With a free height of 1040 and no frame yet, the window itself may take 1040 - 40 = 1000.
    const QSize most = free.size() - frame;
    if (window->width() <= most.width() && window->height() <= most.height() && free.contains(window->frameGeometry()))
        return;
    window->resize(qMin(window->width(), most.width()), qMin(window->height(), most.height()));
    // QRect's right() is left + width - 1, hence the + 1: in a free area 1920 wide from 0, a frame
    // 800 wide starts at 1919 - 800 + 1 = 1120 at most.
    window->move(qBound(free.left(), window->x(), free.right() - window->frameGeometry().width() + 1),
                 qBound(free.top(), window->y(), free.bottom() - window->frameGeometry().height() + 1));
}

void SaveOrClose(QDialog* dialog, int index, const std::function<void()>& save) {
    if (gBusy)
        return;
    // The dialog stays open after `save` unless `save` itself closes it.
    if (index == 0)
        save();
    else
        dialog->reject();
}
