/*
 * Builds a small modal dialog on the stack, runs it and copies the answer out before the dialog
 * and its child widgets are destroyed. Both buttons and Enter end in accept or reject, and that
 * result decides what the caller gets.
 */
#include "widgets/inputs/InputBox.h"

#include "widgets/inputs/DialogLook.h"
#include "core/app/DialogRunner.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool InputBox(const QString& prompt, const QString& title, QString* text, QWidget* parent,
              const QString& start) {
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("InputBox"));
    dlg.setWindowTitle(title);
    auto* v = new QVBoxLayout(&dlg);
    auto* label = new QLabel(prompt, &dlg);
    label->setObjectName(QStringLiteral("lblPrompt"));
    label->setWordWrap(true);
    v->addWidget(label);
    auto* box = new QLineEdit(start, &dlg);
    box->setObjectName(QStringLiteral("txtInput"));
    box->setMinimumWidth(360);
    v->addWidget(box);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // MakeButton turns auto-default off, so Enter in the box is answered by the returnPressed
    // connection below.
    QPushButton* ok = MakeButton(QStringLiteral("BtnOk"), QStringLiteral("확인"), &dlg);
    QPushButton* cancel = MakeButton(QStringLiteral("BtnCancel"), QStringLiteral("취소"), &dlg);
    row->addWidget(ok);
    row->addWidget(cancel);
    v->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    // Enter in the box answers as 확인 does.
    QObject::connect(box, &QLineEdit::returnPressed, &dlg, &QDialog::accept);
    const bool accepted = RunDialog(dlg) == QDialog::Accepted;
    *text = accepted ? box->text() : QString();
    // 확인 on an empty box gives true with an empty text; the return value alone tells that from a
    // cancel.
    return accepted;
}
