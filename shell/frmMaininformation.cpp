#include "shell/frmMaininformation.h"

#include "shell/BoardPanes.h"
#include "shell/CommandIcons.h"
#include "shell/DockingLayout.h"
#include "shell/FleetPanes.h"
#include "shell/OrderPanes.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Bumped when the docks change so that an arrangement of another shape is not applied.
constexpr int kLayoutVersion = 1;

const char* const kTitles[8] = {"공지사항",      "일반게시판",    "당월 차량점검", "금일 배차예정",
                                "금일 반납예정", "예약가능 차량", "소모품 교환",   "당월 보험갱신"};

// Top to bottom in each column of the default arrangement.
constexpr int kLeftColumn[4] = {1, 2, 3, 7};
constexpr int kRightColumn[4] = {4, 5, 6, 8};

QString paneKey(int id) {
    return QStringLiteral("Pane-") + QString::number(id);
}

DocPane* makePane(int id) {
    switch (id) {
    case 1: return new DocPane1;
    case 2: return new DocPane2;
    case 3: return new DocPane3;
    case 4: return new DocPane4;
    case 5: return new DocPane5;
    case 6: return new DocPane6;
    case 7: return new DocPane7;
    case 8: return new DocPane8;
    }
    return nullptr;
}

} // namespace

QString frmMaininformation::paneTitle(int id) {
    return id >= 1 && id <= 8 ? QString::fromUtf8(kTitles[id - 1]) : QString();
}

frmMaininformation::frmMaininformation(QWidget* parent) : QWidget(parent), m_docking(new QMainWindow(this, Qt::Widget)) {
    setObjectName(QStringLiteral("frmMaininformation"));
    setWindowTitle(QStringLiteral("메인화면"));
    setWindowIcon(CommandIcon(2001));
    // A main window is always made a window of its own: this one lives inside the page.
    m_docking->setWindowFlags(Qt::Widget);
    m_docking->setObjectName(QStringLiteral("DockingPaneManager"));
    m_docking->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks |
                              QMainWindow::AllowTabbedDocks);
    QFont paneFont = font();
    paneFont.setPointSize(9);
    m_docking->setFont(paneFont);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_docking);
    resize(1100, 720);
    createPanes();
    m_keptState = readKeptLayout();
    m_defaultLayout = m_keptState.isEmpty();
}

frmMaininformation::~frmMaininformation() {
    // Closed with the main window without a close of its own: the arrangement is kept all the same.
    if (!m_unloaded)
        saveLayout();
}

void frmMaininformation::createPanes() {
    for (int id = 1; id <= 8; ++id) {
        auto* dock = new QDockWidget(paneTitle(id), m_docking);
        dock->setObjectName(QStringLiteral("Pane_%1").arg(id));
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        m_panes[id - 1] = makePane(id);
        dock->setWidget(m_panes[id - 1]);
        m_docks[id - 1] = dock;
    }
    for (int id : kLeftColumn)
        m_docking->addDockWidget(Qt::LeftDockWidgetArea, dock(id), Qt::Vertical);
    for (int id : kRightColumn)
        m_docking->addDockWidget(Qt::RightDockWidgetArea, dock(id), Qt::Vertical);
}

void frmMaininformation::evenColumns() {
    const int half = qMax(1, m_docking->width() / 2);
    m_docking->resizeDocks({dock(kLeftColumn[0]), dock(kRightColumn[0])}, {half, half}, Qt::Horizontal);
    const int quarter = qMax(1, m_docking->height() / 4);
    for (const int* column : {kLeftColumn, kRightColumn}) {
        QList<QDockWidget*> docks;
        for (int i = 0; i < 4; ++i)
            docks << dock(column[i]);
        m_docking->resizeDocks(docks, {quarter, quarter, quarter, quarter}, Qt::Vertical);
    }
}

DocPane* frmMaininformation::pane(int id) const {
    return id >= 1 && id <= 8 ? m_panes[id - 1] : nullptr;
}

QDockWidget* frmMaininformation::dock(int id) const {
    return id >= 1 && id <= 8 ? m_docks[id - 1] : nullptr;
}

QByteArray frmMaininformation::readKeptLayout() const {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kLayoutOrganization, kLayoutApplication);
    s.beginGroup(kMainInforLayoutGroup);
    return s.value(QStringLiteral("Summary/State")).toByteArray();
}

void frmMaininformation::applyKeptLayout() {
    if (m_keptState.isEmpty())
        return;
    // The kept sizes are sizes at the page's size: restored once the page has taken it, so that
    // they are not shared out again from the size the page had while it was built.
    if (QWidget* holder = parentWidget(); holder && holder->layout())
        holder->layout()->activate();
    layout()->activate();
    if (!m_docking->restoreState(m_keptState, kLayoutVersion))
        m_defaultLayout = true;
    m_keptState.clear();
}

void frmMaininformation::saveLayout() {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, kLayoutOrganization, kLayoutApplication);
    s.beginGroup(kMainInforLayoutGroup);
    s.setValue(QStringLiteral("Summary/State"), m_docking->saveState(kLayoutVersion));
    s.setValue(QStringLiteral("Summary/Count"), 8);
    for (int id = 1; id <= 8; ++id) {
        const QDockWidget* d = dock(id);
        s.setValue(paneKey(id) + QStringLiteral("/Id"), id);
        s.setValue(paneKey(id) + QStringLiteral("/Title"), d->windowTitle());
        s.setValue(paneKey(id) + QStringLiteral("/Closed"), d->isHidden());
        s.setValue(paneKey(id) + QStringLiteral("/Floating"), d->isFloating());
        s.setValue(paneKey(id) + QStringLiteral("/Area"), int(m_docking->dockWidgetArea(const_cast<QDockWidget*>(d))));
    }
    s.endGroup();
    s.sync();
}

bool frmMaininformation::isActivePage() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return isActiveWindow();
}

void frmMaininformation::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_watching) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
            m_watching = true;
            // The day at a glance: the page opens over the whole work area.
            sub->setGeometry(QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size()));
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
                // Brought to the front from another window: the day may have moved on meanwhile. A
                // return from outside the program (a message box) reads nothing.
                const bool fromAnother = m_lastActive && m_lastActive != sub;
                m_lastActive = active;
                if (active != sub)
                    return;
                const bool again = firstActivationDone();
                Form_Activate();
                if (again && fromAnother)
                    refreshShownPanes();
            });
        }
    }
    applyKeptLayout();
    // The page may have been made the active window before it watched for it; the showing activates
    // it only as the active page, so it cannot go through activateWhenShown.
    QTimer::singleShot(0, this, [this] {
        if (!activatedBefore() && isVisible() && isActivePage())
            Form_Activate();
    });
}

bool frmMaininformation::firstActivation() {
    if (!isVisible())
        return false;
    applyKeptLayout();
    refreshShownPanes();
    return true;
}

void frmMaininformation::refreshShownPanes() {
    for (int id = 1; id <= 8; ++id) {
        // A pane closed in the arrangement, or behind another's tab, is hidden; the docks may not be
        // laid out yet when the page is first made active.
        if (!dock(id)->isHidden())
            pane(id)->CallData();
    }
}

void frmMaininformation::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    saveLayout();
}

void frmMaininformation::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The default arrangement shares the page evenly at whatever size the page takes; a kept one
    // keeps its own proportions.
    if (m_defaultLayout)
        QTimer::singleShot(0, this, [this] { evenColumns(); });
}

void frmMaininformation::closeEvent(QCloseEvent* e) {
    Form_Unload();
    QWidget::closeEvent(e);
}
