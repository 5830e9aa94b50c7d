/*
 * Turns an entry of the command table into its effect: a screen, a message box, a web page or an
 * action on the main window. run switches on the entry's action, and form commands go on to
 * openForm, which chooses between a single window, a further window and a modal dialog. On these
 * routes the form comes from CreateForm, is dropped if it refused, and gets its presets before it
 * is shown. When CreateForm returns null, a placeholder takes the form's place.
 */
#include "shell/CommandDispatcher.h"

#include "core/files/Desktop.h"
#include "core/app/DialogRunner.h"
#include "core/settings/InstallSettings.h"
#include "core/app/MsgBox.h"
#include "core/app/OpenRefusal.h"
#include "shell/ChildWindows.h"
#include "shell/CommandIcons.h"
#include "shell/DockingLayout.h"
#include "core/app/FormRegistry.h"
#include "shell/PlaceholderWindow.h"

#include <QDialog>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kStartPage = QStringLiteral("frmMaininformation");

// A form that refused while it was built is dropped: null, nothing to show.
QWidget* refusedOrForm(QWidget* w) {
    if (!OpenRefused(w))
        return w;
    delete w;
    return nullptr;
}

// Null from here means that the form refused, and callers then show nothing. A null from
// CreateForm is a different case and yields a placeholder instead.
QWidget* createOrPlaceholder(const CommandEntry& e) {
    if (QWidget* w = CreateForm(e.form)) {
        // refusedOrForm has already deleted w when it returns null, so w must not be touched on
        // that path.
        if (!refusedOrForm(w))
            return nullptr;
        ApplyPresets(w, e.presets);
        return w;
    }
    auto* placeholder = new PlaceholderWindow(e.form, e.caption, e.presets);
    if (const QIcon icon = CommandIcon(e.id); !icon.isNull())
        placeholder->setWindowIcon(icon);
    return placeholder;
}

// A registered modal form that is a plain widget gets a dialog around it.
QDialog* asDialog(QWidget* w, QWidget* parent) {
    if (auto* d = qobject_cast<QDialog*>(w)) {
        // The flags are passed along because setParent with a parent alone clears the window
        // flags, which would embed the dialog in the main window as a plain child.
        d->setParent(parent, d->windowFlags());
        return d;
    }
    auto* d = new QDialog(parent);
    d->setObjectName(w->objectName());
    d->setWindowTitle(w->windowTitle());
    auto* layout = new QVBoxLayout(d);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the dialog the parent of w, so deleting the dialog in runModal deletes the
    // form as well.
    layout->addWidget(w);
    return d;
}

} // namespace

void ApplyPresets(QWidget* form, const QList<FormPreset>& presets) {
    for (const FormPreset& p : presets) {
        switch (p.kind) {
        case FormPreset::Property:
            form->setProperty(p.name.toLatin1().constData(), p.value);
            break;
        case FormPreset::Call:
            // A direct call finishes before the loop goes on, so a later preset, such as a tab,
            // finds the form as this method left it. The argument is handed over as a QString
            // whatever type the variant holds.
            QMetaObject::invokeMethod(form, p.name.toLatin1().constData(), Qt::DirectConnection,
                                      Q_ARG(QString, p.value.toString()));
            break;
        case FormPreset::Tab:
            // Selecting the tab runs the form's own tab-change search.
            if (auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("TabControl")))
                tabs->setCurrentIndex(p.value.toInt());
            break;
        }
    }
}

CommandDispatcher::CommandDispatcher(QWidget* mainWindow, ChildWindows* children, std::function<void()> exit)
    : m_main(mainWindow), m_children(children), m_exit(std::move(exit)) {}

void CommandDispatcher::run(int id) {
    if (const CommandEntry* e = FindCommand(id))
        run(*e);
}

void CommandDispatcher::run(const CommandEntry& e) {
    switch (e.action) {
    case CommandAction::OpenForm:
        openForm(e);
        break;
    case CommandAction::Message:
        MsgBox(e.text, e.icon, MsgButtons::Ok, e.title);
        break;
    case CommandAction::HomePage:
        RunWebPage(gInstall.homeUrl, QStringLiteral("HOMEURL"));
        break;
    case CommandAction::ManualPage:
        RunWebPage(gInstall.manualUrl, QStringLiteral("MANUALURL"));
        break;
    case CommandAction::Exit:
        m_exit();
        break;
    case CommandAction::CloseAll:
        m_children->closeAll();
        break;
    case CommandAction::ResetStartPage:
        resetStartPage();
        break;
    case CommandAction::Service:
        // For a service entry the form field holds the service's name. When RunService returns
        // false, that same name is opened as a form, which ends in a placeholder if CreateForm
        // returns null for it.
        if (!RunService(e.form))
            showSingleForm(e.form, e.caption);
        break;
    }
}

void CommandDispatcher::openForm(const CommandEntry& e) {
    switch (e.mode) {
    case OpenMode::Front:
    case OpenMode::Show:
        // An open screen left behind another would look as if the command did nothing: both
        // modes bring it forward.
        m_children->showSingle(e.form, true, [&e] { return createOrPlaceholder(e); });
        break;
    case OpenMode::New:
        if (QWidget* w = createOrPlaceholder(e))
            m_children->showNew(w);
        break;
    case OpenMode::Modal:
        runModal(e);
        break;
    }
}

void CommandDispatcher::runModal(const CommandEntry& e) {
    QDialog* dialog = nullptr;
    if (QWidget* w = CreateForm(e.form)) {
        if (!refusedOrForm(w))
            return;
        ApplyPresets(w, e.presets);
        dialog = asDialog(w, m_main);
    } else {
        dialog = new PlaceholderDialog(e.form, e.caption, e.presets, m_main);
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    // The dialog may be destroyed while it runs, for example by a delete-on-close attribute. The
    // guard is then null and the delete below does nothing; otherwise the dialog is freed here.
    const QPointer<QDialog> guard(dialog);
    RunDialog(*dialog);
    delete guard.data();
}

// The lambda applies no presets, unlike createOrPlaceholder, because only a form name and a
// caption are known here.
QWidget* CommandDispatcher::showSingleForm(const QString& form, const QString& caption) {
    return m_children->showSingle(form, true, [&]() -> QWidget* {
        QWidget* w = CreateForm(form);
        if (w)
            return refusedOrForm(w);
        return new PlaceholderWindow(form, caption);
    });
}

void CommandDispatcher::resetStartPage() {
    // An open start page stays as it is; the next start-page command makes a new one.
    m_children->forget(kStartPage);
    ResetDockingLayout();
    MsgBox(QStringLiteral("메인화면 배치 초기화가 완료되었습니다.!!!"), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("메인화면 초기화"));
}
