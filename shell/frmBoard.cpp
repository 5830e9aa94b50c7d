/*
 * Shows the requests board's web page in a window and holds the window open while a page loads.
 * The first activation shows the busy panel and starts the load; the view's progress signals feed
 * the bar, and the end of the load hides the panel. m_loading links the two sides: the load sets
 * and clears it, and closeEvent reads it.
 */
#include "shell/frmBoard.h"

#include "core/settings/InstallSettings.h"
#include "widgets/web/PageView.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmBoard::frmBoard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBoard"));
    setWindowTitle(QStringLiteral("Tarva 요청사항"));

    Web = new PageView(this);
    Web->setObjectName(QStringLiteral("Web"));
    // A later load, such as a followed link, sets the flag again and holds the window, but does
    // not bring the panel back.
    connect(Web, &PageView::loadStarted, this, [this] { m_loading = true; });
    connect(Web, &PageView::loadProgress, this,
            [this](int progress) { Web_ProgressChange(progress, 100); });
    connect(Web, &PageView::loadFinished, this, &frmBoard::Web_DocumentComplete);

    PNDataProcess = new QFrame(this);
    PNDataProcess->setObjectName(QStringLiteral("PNDataProcess"));
    PNDataProcess->setFixedSize(320, 90);
    PNDataProcess->setFocusPolicy(Qt::StrongFocus);
    PNDataProcess->setStyleSheet(
        QStringLiteral("QFrame#PNDataProcess { background: white; border: 1px solid #8da2bd; }"));
    Panel2 = new QFrame(PNDataProcess);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label4 = new QLabel(QStringLiteral("요청사항 로딩중......"), Panel2);
    Label4->setObjectName(QStringLiteral("Label4"));
    PB = new QProgressBar(Panel2);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setRange(0, 100);
    PB->setValue(0);
    auto* inner = new QVBoxLayout(Panel2);
    inner->addWidget(Label4);
    inner->addWidget(PB);
    auto* outer = new QVBoxLayout(PNDataProcess);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(Panel2);
    PNDataProcess->hide();
}

void frmBoard::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activateWhenShown(this);
}

// Returns true even without an address, so the activation counts as done.
bool frmBoard::firstActivation() {
    const QUrl url = QUrl::fromUserInput(gInstall.requestBoardUrl.trimmed());
    // Without an address there is nothing to wait for: the window stays closable.
    if (!gInstall.requestBoardUrl.trimmed().isEmpty() && url.isValid()) {
        PNDataProcess->show();
        PNDataProcess->raise();
        PNDataProcess->setFocus();
        // Paints the panel at once, before the load gets going.
        PNDataProcess->repaint();
        // Set here and not left to loadStarted, so a close between the request and that signal is
        // refused too.
        m_loading = true;
        Web->load(url);
    }
    return true;
}

void frmBoard::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // View and panel are placed by hand, not by a layout, because the panel must lie over the
    // view.
    Web->setGeometry(rect());
    centrePanel();
}

// Example: in a window of 1000 by 700 the panel of 320 by 90 goes to 340, 305.
void frmBoard::centrePanel() {
    PNDataProcess->move(width() / 2 - PNDataProcess->width() / 2, height() / 2 - PNDataProcess->height() / 2);
}

void frmBoard::Web_ProgressChange(int progress, int maximum) {
    if (maximum <= 0)
        return; // the bar takes no empty range
    PB->setMaximum(maximum);
    PB->setValue(qBound(0, progress, maximum));
}

// Takes no result, so a load that ends in failure also frees the window.
void frmBoard::Web_DocumentComplete() {
    m_loading = false;
    PNDataProcess->hide();
}

void frmBoard::closeEvent(QCloseEvent* e) {
    if (m_loading) {
        e->ignore();
        return;
    }
    e->accept();
}
