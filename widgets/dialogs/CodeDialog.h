// The frame the code-table dialogs share: a frameless modal window under a blue title bar with its
// heading and close button, moved by a drag on its body or bar, that neither closes nor cancels
// while busy; its filter tabs (a button over the underline that marks the chosen one) and the
// first activation when it shows.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// A filter tab: its button and the underline under it.
struct FilterTab {
    QPushButton* button = nullptr;
    QFrame* line = nullptr;
    // Chosen: the underline shows and the button stands in front in `chosenLook`; else `otherLook`.
    void mark(bool chosen, const QString& chosenLook, const QString& otherLook) const;
};

class CodeDialog : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    explicit CodeDialog(QWidget* parent);

    // Not while the dialog is busy.
    void reject() override;

protected:
    // The title bar "Picture1" holding `title` and the close button named `closeName`, which
    // rejects the dialog.
    QFrame* makeTitleBar(QLabel* title, const QString& closeName);
    // Filter tab `index`: the button "BtnUse_<index>" over its underline "PicTolBtnLine_<index>".
    QVBoxLayout* makeTab(int index, const QString& text, int width, FilterTab* tab);
    // The title bar over the body, in the dialog's blue border.
    void layOut(QFrame* titleBar, QVBoxLayout* body);
    // A press or move on the title bar moves the window as one on its body does.
    bool dragByTitle(QObject* watched, QEvent* e);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QFrame* m_titleBar = nullptr;
    QPoint m_dragFrom;
};
