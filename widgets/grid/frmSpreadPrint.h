// "인쇄미리보기": the one print preview of the program's grids. It shows the caller's grid as it will
// print, with the margins and options of PrintS.ini written into the grid's own print settings
// (where they stay), pages through it, zooms, opens the print setup and prints.
#pragma once

#include "core/grid/PreviewPaging.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class SpreadGrid;
class SpreadPreview;
class dlgPrintSetup;

class frmSpreadPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmSpreadPrint(QWidget* parent = nullptr);

    // The usual call of a list screen: bind, then show modally.
    static void ShowPreview(SpreadGrid* spd, QWidget* parent, int nMonth = 0);

    // Binds the preview to the grid and applies PrintS.ini. A non-zero nMonth shows the pages in
    // landscape, fitted to the width; 0 in portrait at 100%.
    void SetPreviewPrint(SpreadGrid* spd, int nMonth);
    // Applies what the setup dialog holds to the bound grid, shows the pages again and unloads it.
    void SetPreviewPrintSetup(dlgPrintSetup& setup);

    SpreadGrid* boundGrid() const { return m_spd; }
    SpreadPreview* preview() const { return m_preview; }

public Q_SLOTS:
    void BtnMovePage_Click(int index);
    void BtnPrint_Click();
    void BtnSetup_Click();
    void BtnExit_Click();
    void mnuPopupItem_Click(int index);

private:
    void Form_Load();
    void SetPreviewZoom(int index);
    void rebind();
    void writePageLine();
    void showZoomMenu();

    QPointer<SpreadGrid> m_spd;
    PreviewPaging m_paging;
    SpreadPreview* m_preview;
    QPushButton* m_move[2];
    QPushButton* m_print;
    QPushButton* m_setup;
    QToolButton* m_zoom;
    QPushButton* m_exit;
    QLabel* m_pageLine;
    QMenu* m_menu;
};
