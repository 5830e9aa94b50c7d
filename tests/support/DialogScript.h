// Runs every modal dialog through a test's script instead of showing it, and puts the previous
// runner back when it goes out of scope. The script works the dialog and returns its result.
#pragma once

#include "core/app/DialogRunner.h"

#include <QDialog>
#include <QStringList>

class DialogScript {
public:
    explicit DialogScript(DialogRunner script)
        : m_previous(SetDialogRunner([this, script = std::move(script)](QDialog& d) {
              m_opened << d.objectName();
              return script ? script(d) : int(QDialog::Rejected);
          })) {}
    ~DialogScript() { SetDialogRunner(m_previous); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Object names of the dialogs run, in order.
    const QStringList& opened() const { return m_opened; }

private:
    QStringList m_opened;
    DialogRunner m_previous;
};
