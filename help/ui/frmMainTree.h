// The help viewer's window: the topic tree on the left, the help page beside it, and the loading
// panel over both while a chosen topic's page loads.
#pragma once

#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class PageView;

class frmMainTree : public QWidget {
    Q_OBJECT
public:
    explicit frmMainTree(const QString& baseUrl, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    PageView* browser() const { return m_web; }
    bool loading() const { return m_loading; }

    // A click on a node: its page, with the loading panel until it has loaded.
    void TreeVSerchRult_NodeClick(QTreeWidgetItem* node);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTree();
    void navigate(const QString& key);

    QString m_baseUrl;
    QFrame* m_top;
    QFrame* m_left;
    QTreeWidget* m_tree;
    PageView* m_web;
    QFrame* m_panel;
    QProgressBar* m_bar;
    bool m_loading = false;
};

// The viewer's start: the window when the arguments are the installation's start token, else
// nothing, after the message that it cannot be used on its own.
std::unique_ptr<frmMainTree> OpenHelpViewer(const QStringList& arguments);
