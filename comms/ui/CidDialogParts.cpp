/*
 * Builds the pieces the caller-ID dialogs share from plain Qt widgets and layouts. A dialog gets
 * its title strip from StartCidDialog, passes it to LayCidPage, and then fills the returned body.
 * The labels and buttons are children of the dialog, so Qt deletes them with it, and nothing is
 * kept here between calls.
 */
#include "comms/ui/CidDialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* CidTitleStrip(const QString& text, QWidget* dialog) {
    auto* title = new QLabel(text, dialog);
    title->setObjectName(QStringLiteral("PlMstTitle"));
    title->setStyleSheet(QStringLiteral("#PlMstTitle { background-color: rgb(43, 87, 154); color: white; "
                                        "font-weight: bold; font-size: 12pt; padding: 8px 12px; }"));
    return title;
}

QLabel* StartCidDialog(QDialog* dialog, const QString& name, const QString& title) {
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    return CidTitleStrip(title, dialog);
}

// The returned row has no parent yet: the caller must add it to a layout, which then owns it.
SaveExitButtons MakeSaveExit(QWidget* dialog, const QString& saveCaption, const QString& exitCaption,
                             const std::function<void()>& onSave, const std::function<void()>& onExit) {
    SaveExitButtons b;
    b.save = new QPushButton(saveCaption, dialog);
    b.save->setObjectName(QStringLiteral("BtnSave"));
    b.exit = new QPushButton(exitCaption, dialog);
    b.exit->setObjectName(QStringLiteral("BtnExit"));
    b.row = new QHBoxLayout;
    // Added before the buttons, the stretch takes the spare width and pushes them right.
    b.row->addStretch();
    for (QPushButton* button : {b.save, b.exit}) {
        button->setAutoDefault(false);
        b.row->addWidget(button);
    }
    // With the dialog as context, the handlers are disconnected once it is destroyed.
    QObject::connect(b.save, &QPushButton::clicked, dialog, onSave);
    QObject::connect(b.exit, &QPushButton::clicked, dialog, onExit);
    return b;
}

CidPage LayCidPage(QWidget* dialog, QWidget* title, const QMargins& inset) {
    CidPage out;
    out.page = new QVBoxLayout(dialog);
    out.page->setContentsMargins(0, 0, 0, 10);
    out.page->addWidget(title);
    out.body = new QVBoxLayout;
    out.body->setContentsMargins(inset);
    out.page->addLayout(out.body);
    return out;
}
