// "보기설정": which grid columns a rental list shows on this workstation. Sixty boxes, one per grid
// column (the list's headers as captions); the save writes the mask and the list applies it at once.
// Modeless; every opening starts with a fresh dialog.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QPushButton;

class dlgUpdateView : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    // The list whose columns the dialog edits (1 reservations, 2 contracts, 3 dispatches and
    // returns, 4 insurance replacements).
    int nType = 0;

    // The opening protocol of every list: any open dialog goes, a fresh one shows modeless.
    static dlgUpdateView* Open(int nType, QWidget* parent);
    static dlgUpdateView* existing();

    void Check1_Click();
    // 0 save, 1 close.
    void BtnFunc_Click(int index);

protected:
    // Fills the boxes.
    bool firstActivation() override;
    bool event(QEvent* e) override;

private:
    explicit dlgUpdateView(QWidget* parent = nullptr);
    bool save();

    QCheckBox* m_boxes[60] = {};
    QCheckBox* m_check1 = nullptr;
};
