/*
 * Builds and drives a frameless modal dialog. A derived constructor makes the bar with
 * makeTitleBar, fills a body layout and passes both to layOut; dragging by the bar also needs an
 * event filter that calls dragByTitle. gBusy blocks both ways of closing, and m_dragFrom carries
 * the grip point from a press to the moves after it.
 */
#include "widgets/dialogs/CodeDialog.h"

#include "core/settings/Session.h"
#include "widgets/inputs/DialogLook.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

CodeDialog::CodeDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
}

QFrame* CodeDialog::makeTitleBar(QLabel* title, const QString& closeName) {
    m_titleBar = Named(new QFrame(this), QStringLiteral("Picture1"));
    m_titleBar->setFixedHeight(40);
    // The #Picture1 selector keeps the blue on the bar; a bare background-color would spread to
    // the label and button inside.
    m_titleBar->setStyleSheet(QStringLiteral("#Picture1 { background-color: rgb(43, 87, 154); }"));
    title->setParent(m_titleBar);
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 12pt;"));
    QPushButton* close = MakeButton(closeName, QStringLiteral("✕"), m_titleBar);
    close->setFixedSize(26, 24);
    close->setFlat(true);
    close->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* row = new QHBoxLayout(m_titleBar);
    row->setContentsMargins(12, 4, 6, 4);
    row->addWidget(title, 1);
    row->addWidget(close);
    connect(close, &QPushButton::clicked, this, &CodeDialog::reject);
    return m_titleBar;
}

QVBoxLayout* CodeDialog::makeTab(int index, const QString& text, int width, FilterTab* tab) {
    tab->button = MakeButton(QStringLiteral("BtnUse_%1").arg(index), text, this);
    tab->button->setFixedWidth(width);
    tab->line = Named(new QFrame(this), QStringLiteral("PicTolBtnLine_%1").arg(index));
    tab->line->setFixedHeight(2);
    tab->line->setStyleSheet(QStringLiteral("background-color: rgb(43, 87, 154);"));
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(tab->button);
    column->addWidget(tab->line);
    return column;
}

void FilterTab::mark(bool chosen, const QString& chosenLook, const QString& otherLook) const {
    button->setStyleSheet(chosen ? chosenLook : otherLook);
    line->setVisible(chosen);
    if (chosen)
        button->raise();
}

void CodeDialog::layOut(QFrame* titleBar, QVBoxLayout* body) {
    body->setContentsMargins(10, 6, 10, 10);
    auto* outer = new QVBoxLayout(this);
    // One pixel is left free on each side so that the children do not cover the border set below.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);
    outer->addWidget(titleBar);
    outer->addLayout(body, 1);
    // metaObject() is virtual, so a call from dlgBasicCode's constructor yields "dlgBasicCode {
    // border: ... }", and child widgets of other classes get no border.
    setStyleSheet(QString::fromLatin1(metaObject()->className()) +
                  QStringLiteral(" { border: 1px solid rgb(43, 87, 154); }"));
}

bool CodeDialog::dragByTitle(QObject* watched, QEvent* e) {
    if (watched != m_titleBar || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseMove))
        return false;
    // The offsets are reckoned from global positions, so an event addressed to the bar serves the
    // window's handlers without conversion.
    auto* m = static_cast<QMouseEvent*>(e);
    e->type() == QEvent::MouseButtonPress ? mousePressEvent(m) : mouseMoveEvent(m);
    return true;
}

void CodeDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void CodeDialog::closeEvent(QCloseEvent* e) {
    // A close request from the window system arrives here, while Escape and the close button go
    // straight to reject(); hence a check in both.
    if (gBusy) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void CodeDialog::reject() {
    if (!gBusy)
        QDialog::reject();
}

void CodeDialog::mousePressEvent(QMouseEvent* e) {
    // The distance from the window's corner to the grip. A window at (100, 100) pressed at (150,
    // 120) stores (50, 20); with the pointer at (170, 130) it moves to (120, 110).
    if (e->button() == Qt::LeftButton)
        m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

void CodeDialog::mouseMoveEvent(QMouseEvent* e) {
    // The window has no title bar of its own: its title bar and body move it.
    if (e->buttons() & Qt::LeftButton)
        move(e->globalPosition().toPoint() - m_dragFrom);
    QDialog::mouseMoveEvent(e);
}
