/*
 * Shows one tick box for each grid column of a rental list and stores the ticks as that list's
 * column mask. Open replaces any dialog still open and sets the list type before showing the new
 * one; the first activation then takes captions from the open list's grid and ticks from the
 * stored mask. A save writes all 60 positions, closes the dialog and has the open list apply the
 * mask. Box i stands for grid column i + 1 throughout.
 */
#include "rental/lists/ui/dlgUpdateView.h"

#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/app/OpenForms.h"
#include "core/settings/Session.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "rental/lists/ui/ColumnView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The QPointer turns null by itself when the dialog is destroyed, so existing() returns null after
// a close has been carried out.
QPointer<dlgUpdateView>& shared() {
    static QPointer<dlgUpdateView> dlg;
    return dlg;
}

// Null when the list is not open or has no child named fpSpread; the dialog then has no captions
// to show.
SpreadGrid* listGrid(int nType) {
    QWidget* form = FindOpenForm(ColumnViewOf(nType).form);
    return form ? form->findChild<SpreadGrid*>(QStringLiteral("fpSpread")) : nullptr;
}

} // namespace

dlgUpdateView::dlgUpdateView(QWidget* parent) : QDialog(parent) {
    (new KeyMap(this))->on(Qt::Key_F12, [this] { BtnFunc_Click(0); }).on(Qt::Key_Escape, [this] { close(); });
    setObjectName(QStringLiteral("dlgUpdateView"));
    setWindowTitle(QStringLiteral("보기설정"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    QLabel* banner = MakeTitleBanner(QStringLiteral("보기설정"), this);
    banner->setObjectName(QStringLiteral("Label6"));
    v->addWidget(banner);
    auto* note = new QLabel(QStringLiteral("(사용 PC별 보기설정이 저장됩니다.)"), this);
    note->setObjectName(QStringLiteral("Label5"));
    v->addWidget(note);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(panel);
    g->setVerticalSpacing(2);
    // Three columns of twenty, filled downwards: box 23 goes to row 3 of the second column.
    for (int i = 0; i < kColumnViewBoxes; ++i) {
        m_boxes[i] = new QCheckBox(panel);
        m_boxes[i]->setObjectName(QStringLiteral("ChkView_%1").arg(i));
        g->addWidget(m_boxes[i], i % 20, i / 20);
    }
    // The key column and the contract number are not the user's to choose.
    m_boxes[0]->setEnabled(false);
    m_boxes[2]->setEnabled(false);
    v->addWidget(panel, 1);
    auto* row = new QHBoxLayout;
    m_check1 = new QCheckBox(QStringLiteral("전체 설정"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    connect(m_check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    row->addWidget(m_check1);
    row->addStretch(1);
    QPushButton* saveBtn = MakeButton(QStringLiteral("BtnFunc_0"), QStringLiteral("저장(F2)"), this);
    QPushButton* closeBtn = MakeButton(QStringLiteral("BtnFunc_1"), QStringLiteral("닫기(E)"), this);
    connect(saveBtn, &QPushButton::clicked, this, [this] { BtnFunc_Click(0); });
    connect(closeBtn, &QPushButton::clicked, this, [this] { BtnFunc_Click(1); });
    row->addWidget(saveBtn);
    row->addWidget(closeBtn);
    v->addLayout(row);
    resize(560, 560);
}

dlgUpdateView* dlgUpdateView::existing() {
    return shared().data();
}

dlgUpdateView* dlgUpdateView::Open(int type, QWidget* parent) {
    if (dlgUpdateView* old = shared().data()) {
        QCoreApplication::processEvents();
        delete old;
        QCoreApplication::processEvents();
    }
    auto* dlg = new dlgUpdateView(parent ? parent->window() : nullptr);
    dlg->setWindowFlag(Qt::Window, true);
    shared() = dlg;
    // Set before show(), because showing can already trigger the first activation, which picks the
    // list by nType.
    dlg->nType = type;
    dlg->show();
    return dlg;
}

bool dlgUpdateView::event(QEvent* e) {
    const bool r = QDialog::event(e);
    // A window can be shown without being activated, so a Show event counts as well, but only
    // while no activation has been counted.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && activateCount() == 0))
        Form_Activate();
    return r;
}

bool dlgUpdateView::firstActivation() {
    const ColumnViewList list = ColumnViewOf(nType);
    if (SpreadGrid* grid = listGrid(nType)) {
        const int cols = qMin(grid->sheet()->maxCols(), kColumnViewBoxes);
        for (int col = 1; col <= cols; ++col) {
            const QString header = grid->sheet()->headerText(1, col).trimmed();
            m_boxes[col - 1]->setText(header.isEmpty() ? QString() : header + QStringLiteral("  "));
        }
    }
    // With a mask, a box is unticked only by a "0" at its position: "101" unticks box 1 and ticks
    // every box from 3 on. Without one, the enabled boxes that have a caption are ticked, so box 0
    // stays clear. Boxes without a caption are hidden but still count in the saved mask.
    const QString mask = ReadColumnMask(list.key);
    for (int i = 0; i < kColumnViewBoxes; ++i) {
        if (!mask.isEmpty()) {
            m_boxes[i]->setChecked(!(i < mask.size() && mask.at(i) == QLatin1Char('0')));
        } else if (m_boxes[i]->isEnabled() && !m_boxes[i]->text().trimmed().isEmpty()) {
            m_boxes[i]->setChecked(true);
        }
        m_boxes[i]->setVisible(!m_boxes[i]->text().trimmed().isEmpty());
    }
    // The contract number is ticked whatever the mask says, so the next save writes "1" for column
    // 3.
    m_boxes[2]->setChecked(true);
    return true;
}

void dlgUpdateView::Check1_Click() {
    if (gBusy)
        return;
    const bool all = m_check1->isChecked();
    // Enabled boxes without a caption change too, although they cannot be seen. The disabled boxes
    // 0 and 2 keep their ticks.
    for (QCheckBox* b : m_boxes) {
        if (b->isEnabled())
            b->setChecked(all);
    }
    m_check1->setText(all ? QStringLiteral("전체 해제") : QStringLiteral("전체 설정"));
}

bool dlgUpdateView::save() {
    const ColumnViewList list = ColumnViewOf(nType);
    if (list.nType == 0)
        return false;
    QList<bool> ticks;
    for (QCheckBox* b : m_boxes)
        ticks << b->isChecked();
    bool ok = false;
    {
        BusyGuard busy(this);
        ok = WriteColumnMask(list.key, MaskFromTicks(ticks));
    }
    if (!ok) {
        MsgBox(QStringLiteral("보기설정 : 설정 파일에 저장하지 못했습니다. 설정 폴더를 확인하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("보기설정"));
        return false;
    }
    return true;
}

void dlgUpdateView::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 1) {
        close();
        return;
    }
    // A failed save leaves the dialog open with its ticks, so the user can try again.
    if (index != 0 || !save())
        return;
    // close() marks the dialog for deletion (WA_DeleteOnClose), so the form name is copied first
    // and nothing after it uses a member.
    const QString form = ColumnViewOf(nType).form;
    close();
    // The method is named as text, so renaming UseColView in a list must be matched here.
    CallOpenForms(form, "UseColView");
    MsgBox(QStringLiteral("보기설정 : 정상적으로 보기 설정이 완료 되었습니다."), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("보기설정"));
}

