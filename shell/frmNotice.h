// The maker's notices to this program: the list of the central customer database's notices for it,
// and the chosen one as its web page. The close and list buttons hide while a page loads; a page
// that has not loaded within the limit is stopped, so the window never stays locked. The check
// box decides whether the login's notice shows the current notice again.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class PageView;
class SpreadGrid;

class frmNotice : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    explicit frmNotice(QWidget* parent = nullptr);

    void fpSpread_DblClick(int row);
    void BtnList_Click();
    void BntQuit_Click();
    void Check1_Click();

    SpreadGrid* grid() const { return fpSpread; }
    bool isLoading() const { return m_loading; }
    bool pageShown() const;
    // How long a page may take before it is stopped; tests shorten it.
    static void setLoadLimitMs(int ms);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Reads the list; an empty one (or a busy program) leaves it to the next activation.
    bool firstActivation() override;

private:
    void InitNoticeGrid();
    void pageDone();
    void moveWindow();
    bool mayClose() const;

    QFrame* Picture1;
    QLabel* LblTitle;
    QPushButton* BtnTopFunc;
    SpreadGrid* fpSpread;
    PageView* Web;
    QFrame* PNDataProcess;
    QProgressBar* PB;
    QCheckBox* Check1;
    QPushButton* BtnList;
    QPushButton* BntQuit;
    QTimer* m_limit;
    bool m_loading = false;
    bool m_asked = false;
    bool m_queued = false;
};
