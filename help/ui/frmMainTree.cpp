/*
 * Builds the help window and ties together the topic tree, the page view and the loading panel.
 * Mouse clicks, Enter and keyboard moves in the tree all end in TreeVSerchRult_NodeClick, which
 * shows the panel and passes the node's stored key to navigate. The page view's signals then fill
 * the bar and keep m_loading, and its loadFinished signal takes the panel away again.
 * OpenHelpViewer stands in front of all this and makes the window after the start arguments have
 * matched.
 */
#include "help/ui/frmMainTree.h"

#include "core/app/MousePointer.h"
#include "core/app/MsgBox.h"
#include "help/HelpTopics.h"
#include "widgets/web/PageView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// A twip is a fifteenth of a pixel at the designed 96 dots an inch.
constexpr int twips(int t) {
    // Integer division drops the remainder: twips(13245) is 883 exactly, while twips(130) gives 8.
    return t / 15;
}

// The tree's three pictures: a closed book for a root, a page for a topic, a page with an arrow
// for the update topic.
QIcon topicIcon(int image) {
    QPixmap p(16, 16);
    // A new pixmap holds undefined pixels, so it has to be cleared before anything is drawn on it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (image == 1) {
        g.setPen(QColor(20, 60, 120));
        g.setBrush(QColor(60, 120, 200));
        g.drawRoundedRect(2, 1, 12, 14, 2, 2);
        g.setPen(Qt::white);
        g.drawLine(5, 4, 11, 4);
        g.drawLine(5, 7, 11, 7);
    } else {
        g.setPen(QColor(110, 110, 110));
        g.setBrush(Qt::white);
        g.drawRect(3, 1, 10, 14);
        g.setPen(QColor(150, 150, 150));
        // Draws the page's text lines at y = 4, 7 and 10.
        for (int y = 4; y <= 10; y += 3)
            g.drawLine(5, y, 11, y);
        // The arrow is painted over the finished page: a shaft down to (8, 14) and two strokes
        // that meet at its tip.
        if (image == 4) {
            g.setPen(QPen(QColor(0, 128, 0), 2));
            g.drawLine(8, 8, 8, 14);
            g.drawLine(5, 11, 8, 14);
            g.drawLine(11, 11, 8, 14);
        }
    }
    return QIcon(p);
}

// The topic tree: a topic the keyboard moves to (arrows, Home, End, a typed letter), and Enter on
// one, shows its page as a click does.
class TopicTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // Set by the window. Both calls test it first, because calling an empty std::function throws.
    std::function<void(QTreeWidgetItem*)> chosen;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Enter is used up here and does not reach the base class. It reports the current topic
        // even when that has not changed, so its page loads again.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (currentItem() && chosen)
                chosen(currentItem());
            event->accept();
            return;
        }
        // The base class moves the selection, so the item is compared before and after it. A key
        // that moves nothing, such as Up on the first row, loads nothing.
        QTreeWidgetItem* before = currentItem();
        QTreeWidget::keyPressEvent(event);
        if (currentItem() && currentItem() != before && chosen)
            chosen(currentItem());
    }
};

} // namespace

frmMainTree::frmMainTree(const QString& baseUrl, QWidget* parent) : QWidget(parent), m_baseUrl(baseUrl) {
    setObjectName(QStringLiteral("frmMainTree"));
    setWindowTitle(QStringLiteral("Ostrel"));
    // 883 by 625 pixels. The window is still hidden, so Qt holds the resize event back until it is
    // shown; by then m_panel, which resizeEvent uses, exists.
    resize(twips(13245), twips(9375));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(twips(30), 0, twips(30), twips(30));
    outer->setSpacing(twips(30));
    m_top = new QFrame(this);
    m_top->setObjectName(QStringLiteral("Panel1"));
    m_top->setFrameShape(QFrame::HLine);
    m_top->setFixedHeight(2);
    outer->addWidget(m_top);

    auto* row = new QHBoxLayout;
    row->setSpacing(twips(60));
    m_left = new QFrame(this);
    m_left->setObjectName(QStringLiteral("PlLeftBar"));
    m_left->setFrameShape(QFrame::Box);
    // Without the auto fill the frame would not paint the white Window colour set below.
    m_left->setAutoFillBackground(true);
    QPalette white = m_left->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_left->setPalette(white);
    m_left->setFixedWidth(twips(3600));
    auto* leftBox = new QVBoxLayout(m_left);
    leftBox->setContentsMargins(1, 1, 1, twips(130));
    auto* tree = new TopicTree(m_left);
    // Keyboard choices take this way, mouse clicks the itemClicked connection further down. The
    // local pointer is needed because m_tree's type has no `chosen`.
    tree->chosen = [this](QTreeWidgetItem* node) { TreeVSerchRult_NodeClick(node); };
    m_tree = tree;
    m_tree->setObjectName(QStringLiteral("TreeVSerchRult"));
    m_tree->setHeaderHidden(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    leftBox->addWidget(m_tree);
    row->addWidget(m_left);

    m_web = new PageView(this);
    m_web->setObjectName(QStringLiteral("WebBHelp"));
    m_web->refuseContextMenu();
    // Stretch 1 gives the page the width left over by the fixed 240 pixel tree frame.
    row->addWidget(m_web, 1);
    outer->addLayout(row, 1);

    // This panel belongs to no layout: it floats over the tree and the page, and resizeEvent keeps
    // it centred.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("PNDataProcess"));
    m_panel->setStyleSheet(
        QStringLiteral("#PNDataProcess { background: white; border: 1px solid rgb(98,167,209); }"));
    auto* panelBox = new QVBoxLayout(m_panel);
    auto* text = new QLabel(QStringLiteral("도움말 로딩중......"), m_panel);
    text->setObjectName(QStringLiteral("Label1"));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    text->setStyleSheet(QStringLiteral("color: rgb(0,128,0);"));
    panelBox->addWidget(text);
    auto* barFrame = new QFrame(m_panel);
    barFrame->setObjectName(QStringLiteral("Panel3"));
    auto* barBox = new QVBoxLayout(barFrame);
    barBox->setContentsMargins(0, 0, 0, 0);
    m_bar = new QProgressBar(barFrame);
    m_bar->setObjectName(QStringLiteral("PB"));
    m_bar->setTextVisible(false);
    barBox->addWidget(m_bar);
    panelBox->addWidget(barFrame);
    m_panel->resize(twips(5000), twips(1000));
    m_panel->hide();

    connect(m_tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TreeVSerchRult_NodeClick(node); });
    // Set for any load, the first page included, which shows no panel. closeEvent relies on it.
    connect(m_web, &PageView::loadStarted, this, [this] { m_loading = true; });
    connect(m_web, &PageView::loadProgress, this, [this](int progress) {
        m_bar->setMaximum(100);
        m_bar->setValue(progress);
    });
    // No result is looked at, so the panel goes away whenever a load ends, whatever its outcome.
    connect(m_web, &PageView::loadFinished, this, [this] {
        m_loading = false;
        m_panel->hide();
    });

    buildTree();
    // Called directly and not through the click handler, so the panel stays hidden at the start.
    // Setting the current item below does not load the page twice, since the tree reports clicks
    // and key presses, not changes made by code.
    navigate(kHelpFirstTopic);
    // The keyboard starts in the tree, on the topic whose page shows.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    m_tree->setFocus();
}

void frmMainTree::buildTree() {
    ShowHourglass();
    m_tree->clear();
    // Finds a root's node by its key. A root must come before its children in HelpTopics();
    // otherwise the lookup gives null and the child is created outside the tree.
    QHash<QString, QTreeWidgetItem*> roots;
    for (const HelpTopic& t : HelpTopics()) {
        QTreeWidgetItem* node =
            t.parent.isEmpty() ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(roots.value(t.parent));
        node->setText(0, t.caption);
        // The key travels with the node; the click handler reads it back from this role to find
        // the page.
        node->setData(0, Qt::UserRole, t.key);
        node->setIcon(0, topicIcon(t.image));
        if (t.parent.isEmpty())
            roots.insert(t.key, node);
        if (t.key == kHelpVisibleTopic)
            if (QTreeWidgetItem* up = node->parent()) {
                up->setExpanded(true); // its root opens
                m_tree->scrollToItem(node);
            }
    }
    RestorePointer();
}

// A key or base address that gives no valid URL loads nothing.
void frmMainTree::navigate(const QString& key) {
    const QUrl url = HelpPageUrl(m_baseUrl, key);
    if (url.isValid())
        m_web->load(url);
}

// Shows the panel, then starts the load. It does not hide the panel itself, as the page may still
// be loading when this returns; loadFinished does that.
void frmMainTree::TreeVSerchRult_NodeClick(QTreeWidgetItem* node) {
    if (!node)
        return;
    ShowHourglass();
    // Events are run between the steps so that the pointer and then the panel get painted before
    // the load begins.
    QCoreApplication::processEvents();
    m_panel->show();
    m_panel->raise();
    QCoreApplication::processEvents();
    navigate(node->data(0, Qt::UserRole).toString());
    QCoreApplication::processEvents();
    RestorePointer();
}

void frmMainTree::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // For a window of 883 by 625 and the panel of 333 by 66 this gives (275, 279).
    m_panel->move((width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
}

void frmMainTree::closeEvent(QCloseEvent* event) {
    // A page that never ends loading must not keep the window open: the close stops it.
    if (m_loading)
        m_web->stop();
    event->accept();
}

// Returns null after the message when the arguments do not match, which main turns into exit code
// 1. Otherwise the caller owns the window, and it must outlive the event loop.
std::unique_ptr<frmMainTree> OpenHelpViewer(const QStringList& arguments) {
    const HelpSettings settings = ReadHelpSettings();
    if (!IsHelpStartLine(arguments, settings.token)) {
        MsgBox(
            QStringLiteral(
                "이 프로그램은 단독으로 사용 하실수가 없습니다.!\r\n\r\n프로그램에서 실행하시길 바랍니다.!"),
            MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Tarvano 도움말"));
        return nullptr;
    }
    return std::make_unique<frmMainTree>(settings.baseUrl);
}
