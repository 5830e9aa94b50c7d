/*
 * Shows a grid as it will print and lets the user page, zoom, change the setup and print. Binding
 * writes the settings of PrintS.ini into the grid's own print settings, and rebind then hands
 * sheet and settings to the preview widget, so a changed setting shows only after a rebind. The
 * current page is held twice: rebind copies it from the preview into m_paging, a page move copies
 * it back. While the global gBusy flag is up, the button and menu handlers return at once.
 */
#include "widgets/grid/frmSpreadPrint.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "core/app/MousePointer.h"
#include "core/grid/PrintSettings.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadPrintLayout.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/grid/SpreadPreview.h"
#include "widgets/grid/SpreadPrinter.h"
#include "widgets/grid/dlgPrintSetup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Both are indexes for PreviewZoomAt, in the same numbering as the popup menu's items, so
// reordering that list means changing them too.
constexpr int kZoomPageWidth = 7;
constexpr int kZoom100 = 2;

// A page box's text as a whole number; 1 when it holds none.
int wholePage(const QString& text) {
    // Decimals are rounded in the default mode, halves to the even number: "2.5" gives 2 and "3.5"
    // gives 4.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? int(std::nearbyint(v)) : 1;
}

} // namespace

frmSpreadPrint::frmSpreadPrint(QWidget* parent) : QDialog(parent), m_preview(new SpreadPreview(this)) {
    setObjectName(QStringLiteral("frmSpreadPrint"));
    setWindowTitle(QStringLiteral("인쇄미리보기"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1024, 768);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* bar = new QHBoxLayout(panel);
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default otherwise, and Enter would then click one of
        // them.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    m_move[0] = button(QStringLiteral("BtnMovePage_0"), QStringLiteral("다음(&N)"));
    m_move[1] = button(QStringLiteral("BtnMovePage_1"), QStringLiteral("이전(&P)"));
    m_print = button(QStringLiteral("BtnPrint"), QStringLiteral("인쇄(&T)"));
    m_setup = button(QStringLiteral("BtnSetup"), QStringLiteral("설정(&S)"));
    m_zoom = new QToolButton(panel);
    m_zoom->setObjectName(QStringLiteral("BtnZoom"));
    m_zoom->setText(QStringLiteral("확대/축소"));
    m_zoom->setArrowType(Qt::NoArrow);
    m_zoom->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(m_zoom);
    bar->addStretch();
    m_exit = button(QStringLiteral("BtnExit"), QStringLiteral("종료(&C)"));

    m_preview->setObjectName(QStringLiteral("FpspreadPreview"));
    m_pageLine = new QLabel(this);
    m_pageLine->setObjectName(QStringLiteral("PLPageView"));
    m_pageLine->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuPopup"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(panel);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_pageLine);

    connect(m_move[0], &QPushButton::clicked, this, [this] { BtnMovePage_Click(0); });
    connect(m_move[1], &QPushButton::clicked, this, [this] { BtnMovePage_Click(1); });
    connect(m_print, &QPushButton::clicked, this, &frmSpreadPrint::BtnPrint_Click);
    connect(m_setup, &QPushButton::clicked, this, &frmSpreadPrint::BtnSetup_Click);
    connect(m_exit, &QPushButton::clicked, this, &frmSpreadPrint::BtnExit_Click);
    connect(m_zoom, &QToolButton::clicked, this, &frmSpreadPrint::showZoomMenu);
    // Comes last because it fills m_menu, which must exist by then.
    Form_Load();
}

void frmSpreadPrint::Form_Load() {
    ShowHourglass();
    gBusy = true;
    for (int i = 0; i < kPreviewZoomItems; ++i) {
        QAction* item = m_menu->addAction(PreviewZoomCaption(i));
        item->setObjectName(QStringLiteral("mnuPopupItem_") + QString::number(i));
        connect(item, &QAction::triggered, this, [this, i] { mnuPopupItem_Click(i); });
    }
    gBusy = false;
    RestorePointer();
}

void frmSpreadPrint::ShowPreview(SpreadGrid* spd, QWidget* parent, int nMonth) {
    frmSpreadPrint preview(parent);
    preview.SetPreviewPrint(spd, nMonth);
    RunDialog(preview);
}

void frmSpreadPrint::SetPreviewPrint(SpreadGrid* spd, int nMonth) {
    // m_spd is a QPointer and turns null when the grid is destroyed, which is why later handlers
    // test it again. Binding a null grid leaves printing without effect.
    m_spd = spd;
    if (!spd)
        return;
    // The file's margins go in first, since fittingOrientation below is given these same settings.
    // The orientation must be final before rebind passes the settings on.
    ApplyPrintIni(ReadPrintIni(), spd->printSettings());
    if (nMonth != 0) {
        SetPreviewZoom(kZoomPageWidth);
        spd->printSettings().orientation = SpreadPrintSettings::Landscape;
    } else {
        // Columns too wide for portrait print across the landscape page.
        spd->printSettings().orientation = SpreadPrintLayout::fittingOrientation(*spd->sheet(), spd->printSettings());
        SetPreviewZoom(kZoom100);
    }
    rebind();
    writePageLine();
}

// Runs as the setup dialog's save callback. The values are read out of the dialog before Unload,
// which this method has to call itself, even without a grid, because a save with a callback leaves
// the unloading to it.
void frmSpreadPrint::SetPreviewPrintSetup(dlgPrintSetup& setup) {
    ShowHourglass();
    gBusy = true;
    if (SpreadGrid* spd = m_spd) {
        SpreadPrintSettings& s = spd->printSettings();
        // A margin that is no number counts as its default, as the next preview reads it from the file.
        s.marginLeft = MarginCm(setup.marginText(MarginLeft), MarginLeft) * kTwipsPerCm;
        s.marginRight = MarginCm(setup.marginText(MarginRight), MarginRight) * kTwipsPerCm;
        s.marginTop = MarginCm(setup.marginText(MarginTop), MarginTop) * kTwipsPerCm;
        s.marginBottom = MarginCm(setup.marginText(MarginBottom), MarginBottom) * kTwipsPerCm;
        s.orientation = setup.portrait() ? SpreadPrintSettings::Portrait : SpreadPrintSettings::Landscape;
        s.colHeaders = setup.option(0);
        s.rowHeaders = setup.option(1);
        s.border = setup.option(3);
        s.color = setup.option(5);
        // Set whatever the dialog holds, as it has no choice for this; its option indexes skip 2.
        s.grid = true;
        s.shadows = setup.option(6);
        s.useDataMax = setup.option(4);
        switch (setup.range()) {
        case 0:
            s.type = SpreadPrintSettings::WholeGrid;
            break;
        case 1:
            s.block = spd->selBlock();
            s.type = SpreadPrintSettings::CellRange;
            break;
        case 2:
            s.type = SpreadPrintSettings::CurrentPage;
            break;
        // Range 3, the pages typed in: "2" and "5" give pages 2 to 5, and an empty first box
        // counts as page 1.
        default:
            s.pageStart = wholePage(setup.pageText(0));
            s.pageEnd = wholePage(setup.pageText(1));
            s.type = SpreadPrintSettings::PageRange;
            break;
        }
        rebind();
        // The page count may have changed with the settings: the line tells the pages as they are now.
        writePageLine();
    }
    setup.Unload();
    gBusy = false;
    RestorePointer();
}

// Gives the preview the grid's present state, then takes over the page the preview settled on, so
// that the next page move starts from what is on screen.
void frmSpreadPrint::rebind() {
    SpreadGrid* spd = m_spd;
    if (!spd)
        return;
    m_preview->setSource(spd->sheet(), spd->printSettings(), spd->activeCol(), spd->activeRow());
    m_paging.setPageCurrent(m_preview->pageCurrent());
}

// The count comes from the preview but the current page from m_paging, so call this only after the
// two have been brought together by rebind or a page move.
void frmSpreadPrint::writePageLine() {
    m_pageLine->setText(PreviewPaging::pageLine(m_preview->pageCount(), m_paging.pageCurrent()));
}

void frmSpreadPrint::SetPreviewZoom(int index) {
    PreviewZoom zoom;
    if (PreviewZoomAt(index, &zoom))
        m_preview->setZoom(zoom);
}

void frmSpreadPrint::BtnMovePage_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        m_paging.next(m_preview->pageCount(), m_preview->pagesPerScreen());
    else
        m_paging.previous(m_preview->pagesPerScreen());
    // m_paging has settled the new page by now; the preview, the button states and the page line
    // all follow from it.
    m_preview->setPageCurrent(m_paging.pageCurrent());
    m_move[0]->setEnabled(m_paging.nextEnabled());
    m_move[1]->setEnabled(m_paging.prevEnabled());
    writePageLine();
}

void frmSpreadPrint::BtnPrint_Click() {
    if (gBusy || !m_spd)
        return;
    gBusy = true;
    DbError error;
    const bool ok = PrintSpreadSheet(*m_spd, this, &error);
    // The flag is lowered and the pointer restored whether or not printing worked, before an error
    // message opens.
    gBusy = false;
    RestorePointer();
    if (!ok)
        ShowDBError(error);
}

void frmSpreadPrint::BtnSetup_Click() {
    if (gBusy)
        return;
    // A save unloads the dialog while RunDialog is still running, so this pointer may be null
    // afterwards; a cancel leaves it set.
    QPointer<dlgPrintSetup> setup = dlgPrintSetup::instance();
    // Set at each opening, because one dialog is shared by the previews and the callback must
    // reach this one.
    setup->setOnSaved([this](dlgPrintSetup& d) { SetPreviewPrintSetup(d); });
    RunDialog(*setup);
    // A cancelled dialog outlives this preview: it must not call back into it.
    if (setup)
        setup->setOnSaved(nullptr);
}

void frmSpreadPrint::BtnExit_Click() {
    if (gBusy)
        return;
    reject();
}

void frmSpreadPrint::mnuPopupItem_Click(int index) {
    if (gBusy)
        return;
    SetPreviewZoom(index);
}

void frmSpreadPrint::showZoomMenu() {
    if (gBusy)
        return;
    m_menu->popup(m_zoom->mapToGlobal(QPoint(0, m_zoom->height())));
}
