#include "shell/ChildWindows.h"

#include "widgets/screens/ListFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTimer>

namespace {

// A minimised or shaded frame hides its form without closing it.
bool isOpen(const QMdiSubWindow* sub) {
    if (!sub || sub->isHidden() || !sub->widget())
        return false;
    return !sub->widget()->isHidden() || sub->isMinimized() || sub->isShaded();
}

// A form that closes or deletes itself would leave its empty frame behind: the frame goes too,
// without asking the form a second time.
class FrameWatch : public QObject {
public:
    FrameWatch(QMdiSubWindow* sub, QWidget* form) : QObject(sub), m_sub(sub) {
        form->installEventFilter(this);
        connect(form, &QObject::destroyed, this, &FrameWatch::check, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide)
            QTimer::singleShot(0, this, &FrameWatch::check);
        return false;
    }

private:
    void check() {
        if (m_sub->isHidden() || isOpen(m_sub))
            return;
        m_sub->hide();
        m_sub->deleteLater();
    }

    QMdiSubWindow* m_sub;
};

QSet<QString>& topLevelForms() {
    static QSet<QString> forms;
    return forms;
}

// A window of its own counts as open while it is shown, minimised included.
bool isShown(const QWidget* w) {
    return w && !w->isHidden();
}

} // namespace

ChildWindows::ChildWindows(QMdiArea* area) : QObject(area), m_area(area) {}

ChildWindows::~ChildWindows() {
    // No parent holds the windows of their own: they go with the main window.
    for (const QPointer<QWidget>& w : std::as_const(m_own))
        delete w.data();
}

void ChildWindows::KeepTopLevel(const QString& form) {
    topLevelForms().insert(form);
}

bool ChildWindows::IsTopLevel(const QString& form) {
    return topLevelForms().contains(form);
}

QWidget* ChildWindows::showTopLevel(const QString& form, const std::function<QWidget*()>& create) {
    QPointer<QWidget> w = m_own.value(form);
    if (!isShown(w.data())) {
        delete w.data();
        // The form's load may look its window up meanwhile: the slot is written once it exists.
        QWidget* made = create();
        if (!made)
            return nullptr;
        made->setParent(nullptr, made->windowFlags() | Qt::Window);
        made->setAttribute(Qt::WA_DeleteOnClose);
        w = made;
        m_own.insert(form, w);
    }
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QMdiSubWindow* ChildWindows::add(QWidget* form) {
    QMdiSubWindow* sub = m_area->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(form->windowIcon());
    sub->setObjectName(QStringLiteral("sub_") + form->objectName());
    new FrameWatch(sub, form);
    // A list or a report opens over the whole work area, where its rows and columns can be read.
    if (IsListFrameWindow(form))
        sub->setGeometry(QRect(QPoint(0, 0), m_area->viewport()->size()));
    return sub;
}

QWidget* ChildWindows::showSingle(const QString& form, bool bringToFront,
                                  const std::function<QWidget*()>& create) {
    if (IsTopLevel(form))
        return showTopLevel(form, create);
    QPointer<QMdiSubWindow>& slot = m_single[form];
    if (!isOpen(slot)) {
        QWidget* w = create();
        if (!w)
            return nullptr;
        slot = add(w);
    }
    QMdiSubWindow* sub = slot;
    if (bringToFront) {
        sub->show();
        sub->raise();
        m_area->setActiveSubWindow(sub);
    } else {
        sub->show();
    }
    sub->widget()->show();
    return sub->widget();
}

QWidget* ChildWindows::showNew(QWidget* form) {
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = add(form);
    sub->show();
    sub->raise();
    m_area->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
    return form;
}

QWidget* ChildWindows::find(const QString& form) const {
    if (const QPointer<QWidget> own = m_own.value(form); isShown(own.data()))
        return own;
    const QPointer<QMdiSubWindow> sub = m_single.value(form);
    if (isOpen(sub))
        return sub->widget();
    // A form shown inside an open window (the start page's panes) is found by its name too.
    for (QMdiSubWindow* s : m_area->subWindowList()) {
        if (!isOpen(s))
            continue;
        if (auto* inner = s->widget()->findChild<QWidget*>(form))
            return inner;
    }
    return nullptr;
}

QList<QWidget*> ChildWindows::findAll(const QString& form) const {
    QList<QWidget*> out;
    if (const QPointer<QWidget> own = m_own.value(form); isShown(own.data()))
        out << own;
    for (QMdiSubWindow* s : m_area->subWindowList()) {
        if (!isOpen(s))
            continue;
        if (s->widget()->objectName() == form)
            out << s->widget();
        else if (auto* inner = s->widget()->findChild<QWidget*>(form))
            out << inner;
    }
    return out;
}

void ChildWindows::forget(const QString& form) {
    QCoreApplication::processEvents();
    m_single.remove(form);
    m_own.remove(form);
    QCoreApplication::processEvents();
}

int ChildWindows::closeAll() {
    // Each window is asked once: one that refuses (a page still loading) must not hold the loop.
    QList<QPointer<QMdiSubWindow>> subs;
    for (QMdiSubWindow* s : m_area->subWindowList())
        subs << s;
    int refused = 0;
    for (const QPointer<QMdiSubWindow>& s : subs) {
        QCoreApplication::processEvents();
        if (isOpen(s) && !s->close())
            ++refused;
        QCoreApplication::processEvents();
    }
    return refused;
}

QList<QWidget*> ChildWindows::forms() const {
    QList<QWidget*> out;
    for (QMdiSubWindow* s : m_area->subWindowList()) {
        if (isOpen(s) && s->widget())
            out << s->widget();
    }
    return out;
}

QWidget* ChildWindows::activeForm() const {
    QMdiSubWindow* s = m_area->activeSubWindow();
    return isOpen(s) ? s->widget() : nullptr;
}
