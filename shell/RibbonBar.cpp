/*
 * Builds the ribbon from the tables of menu entries and tabs, and turns each click into the
 * execute signal with the command's id. The constructor creates everything at once, with all tabs
 * hidden; setTabShown reveals them later by id. That id is stored as data on the tab bar, so
 * lookups don't depend on a tab's position. After each change of visibility updateTabsArea must
 * run, since it keeps the tab area and the current page in step with the tabs shown.
 */
#include "shell/RibbonBar.h"

#include "shell/CommandIcons.h"
#include "shell/RibbonLayout.h"
#include "shell/RibbonPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int kIconSize = 32;
const char* const kCommandId = "commandId";

// The application menu shows its icons at full size.
class LargeMenuIcons : public QProxyStyle {
public:
    // Menus take their icon size from PM_SmallIconSize, so 32 is returned for that metric and the
    // others pass through unchanged.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_SmallIconSize)
            return kIconSize;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

RibbonBar::RibbonBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RibbonBar"));
    setWindowTitle(QStringLiteral("Quillon"));
    // The fixed vertical policy holds the ribbon at the height of its size hint, so spare window
    // height goes elsewhere.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    BuildRibbon();
}

void RibbonBar::BuildRibbon() {
    // The application button stands left of the tabs, so that it is there before any tab is.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_appButton = new QToolButton(this);
    m_appButton->setObjectName(QStringLiteral("AppButton"));
    m_appButton->setIcon(CommandIcon(kAppButtonIcon));
    m_appButton->setIconSize(QSize(kIconSize, kIconSize));
    m_appButton->setAutoRaise(true);
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appMenu = new QMenu(m_appButton);
    m_appMenu->setObjectName(QStringLiteral("AppMenu"));
    auto* menuStyle = new LargeMenuIcons;
    // QWidget::setStyle does not take ownership, so the menu is made the style's parent and
    // deletes it along with itself.
    menuStyle->setParent(m_appMenu);
    m_appMenu->setStyle(menuStyle);
    for (const AppMenuEntry& e : AppMenuEntries()) {
        if (e.separatorAbove)
            m_appMenu->addSeparator();
        QAction* a = m_appMenu->addAction(CommandIcon(e.id), e.caption);
        a->setObjectName(QStringLiteral("menu%1").arg(e.id));
        a->setData(e.id);
        // The id is captured by value because the loop's entry is out of scope when the action
        // fires.
        connect(a, &QAction::triggered, this, [this, id = e.id] { Q_EMIT execute(id); });
    }
    m_appButton->setMenu(m_appMenu);
    row->addWidget(m_appButton, 0, Qt::AlignTop | Qt::AlignLeft);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("RibbonTabs"));
    m_tabs->setDocumentMode(true);
    const QList<RibbonTab>& tabs = RibbonTabs();
    for (int i = 0; i < tabs.size(); ++i) {
        // The tab widget takes over the page, which buildTab creates without a parent.
        const int index = m_tabs->addTab(buildTab(i), tabs[i].caption);
        m_tabs->tabBar()->setTabData(index, tabs[i].id);
    }
    row->addWidget(m_tabs, 1);
    // Until a user logs in only the application button is there.
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabVisible(i, false);
    updateTabsArea();
}

// Makes one page from the table's tab at `tabIndex`, which must be a valid position there. Each
// group becomes a frame with its buttons and a caption; the frame gets no layout here, as the
// three are handed to RibbonPage::addGroup together.
QWidget* RibbonBar::buildTab(int tabIndex) {
    const RibbonTab& tab = RibbonTabs().at(tabIndex);
    auto* page = new RibbonPage;
    page->setObjectName(QStringLiteral("tab%1").arg(tab.id));
    for (const RibbonGroup& g : tab.groups) {
        auto* box = new QFrame(page);
        box->setObjectName(QStringLiteral("group%1").arg(g.id));
        box->setProperty("groupId", g.id);
        box->setFrameShape(QFrame::NoFrame);
        QList<RibbonButton*> buttons;
        for (const RibbonControl& c : g.controls) {
            RibbonButton* b = commandButton(c.id, c.caption, box);
            // A drop-down opens its list on a press and has no click connection, so its own id is
            // never emitted, only those of its entries.
            if (c.kind == RibbonKind::DropDown) {
                b->setPopupMode(QToolButton::InstantPopup);
                auto* menu = new QMenu(b);
                menu->setObjectName(QStringLiteral("list%1").arg(c.id));
                for (const RibbonItem& item : c.entries) {
                    QAction* a = menu->addAction(item.caption);
                    a->setObjectName(QStringLiteral("item%1").arg(item.id));
                    a->setData(item.id);
                    connect(a, &QAction::triggered, this, [this, id = item.id] { Q_EMIT execute(id); });
                }
                b->setMenu(menu);
            } else {
                connect(b, &QToolButton::clicked, this, [this, id = c.id] { Q_EMIT execute(id); });
            }
            buttons << b;
        }
        auto* caption = new QLabel(g.caption, box);
        caption->setObjectName(QStringLiteral("caption%1").arg(g.id));
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("color: #5a5a5a;"));
        page->addGroup(box, buttons, caption);
    }
    return page;
}

RibbonButton* RibbonBar::commandButton(int id, const QString& caption, QWidget* parent) {
    auto* b = new RibbonButton(caption, parent);
    b->setObjectName(QStringLiteral("cmd%1").arg(id));
    b->setProperty(kCommandId, id);
    b->setIcon(CommandIcon(id));
    return b;
}

// Every tab with this id follows, and an id that no tab has changes nothing.
void RibbonBar::setTabShown(int id, bool shown) {
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (tabId(i) == id)
            m_tabs->setTabVisible(i, shown);
    }
    updateTabsArea();
}

// Reads each tab's own visibility flag, which stays valid while the whole tab widget is hidden;
// updateTabsArea relies on that to bring the widget back.
QList<int> RibbonBar::shownTabIds() const {
    QList<int> ids;
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->isTabVisible(i))
            ids << tabId(i);
    }
    return ids;
}

// An index outside the tabs yields 0, since the tab bar then returns an empty value.
int RibbonBar::tabId(int index) const {
    return m_tabs->tabBar()->tabData(index).toInt();
}

void RibbonBar::updateTabsArea() {
    // With every tab hidden the page of the last current tab would still show.
    const bool any = !shownTabIds().isEmpty();
    m_tabs->setVisible(any);
    if (!any || m_tabs->isTabVisible(m_tabs->currentIndex()))
        return;
    // The current tab is hidden, so the leftmost shown one takes its place: with tabs 0 and 2
    // shown and 1 current, 0 becomes current.
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->isTabVisible(i)) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
}
