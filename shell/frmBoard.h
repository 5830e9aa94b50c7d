// The maker's online requests board inside a window of the main program. A busy panel covers the
// middle of the window while the first page loads; the window refuses to close while its page is
// still loading (the program's own closing does not wait for it).
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class PageView;

class frmBoard : public QWidget, public FirstActivation {
    Q_OBJECT
public:
    explicit frmBoard(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    QSize sizeHint() const override { return {1000, 700}; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Asks for the page.
    bool firstActivation() override;

private:
    void Web_ProgressChange(int progress, int maximum);
    void Web_DocumentComplete();
    void centrePanel();

    PageView* Web;
    QFrame* PNDataProcess;
    QFrame* Panel2;
    QLabel* Label4;
    QProgressBar* PB;
    bool m_loading = false;
};
