/*
 * Shows one member's rights as check marks and saves the edited set. Everything turns on m_rows:
 * the cells are painted from it, a double click or the check box changes it first and repaints
 * after, and the save writes it, so the pictures are never read back. The save takes its member
 * from the title's Tag property and not from ShowUserAdmin, so both must be given the same code,
 * as OpenRightsEditor does. Grid rows count from 1 and m_rows from 0.
 */
#include "widgets/dialogs/dlgUpdateAdminView.h"

#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "widgets/screens/EditDialog.h"
#include "widgets/grid/GridHelpers.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Columns the rights store does not define. The kRights constants place the check-mark columns
// between ColSubGroup and ColModule; ColModule is the last column, and its number is also the
// sheet's column count.
enum Col { ColGroup = 1, ColSubGroup = 2, ColModule = 11 };

struct Header {
    const char16_t* caption;
    double width;
};
// Entry c captions column c + 1, so the order here must follow the columns: "전체" at index 2 lands
// in column 3. The ten entries fill columns 1 to 10; the hidden module column gets no caption.
const Header kHeaders[] = {{u"상위메뉴", 10}, {u"하위메뉴", 13}, {u"전체", 8},   {u"조회", 6.5},
                           {u"집계", 6.5},    {u"등록", 6.5},    {u"수정", 6.5}, {u"삭제", 6.5},
                           {u"출력", 6.5},    {u"문자", 6.5}};

// Neighbouring menu groups alternate: codes beginning with every other letter are shaded.
bool shaded(const QString& moduleCd) {
    // Only capital letters are listed, so a code starting with "A" is shaded, one starting with
    // "B" is not, and neither is an empty code, for which at(0) would be out of bounds.
    return !moduleCd.isEmpty() && QStringLiteral("ACEGIKMOQSUWY").contains(moduleCd.at(0));
}

} // namespace

// Lays out the widgets first, then formats the empty grid, and connects the signals last. No
// rights are read here; until ShowUserAdmin runs, m_rows is empty and the grid handlers have
// nothing to change.
dlgUpdateAdminView::dlgUpdateAdminView(QWidget* parent)
    : QDialog(parent), m_title(new QLabel(QStringLiteral(" 사용자 권한설정"), this)),
      m_grid(new SpreadGrid(this)), m_check(new QCheckBox(QStringLiteral("전체권한설정"), this)) {
    setObjectName(QStringLiteral("dlgUpdateAdminView"));
    setWindowTitle(QStringLiteral("사용자 권한설정"));
    m_title->setObjectName(QStringLiteral("PLTitle"));
    m_title->setStyleSheet(
        QStringLiteral("QLabel { font-weight: bold; font-size: 11pt; padding: 6px 10px; "
                       "color: #1f3a60; background: #e4ecf7; border: 1px solid #b7c7de; }"));
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    m_check->setObjectName(QStringLiteral("Check1"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget(tabs);
    auto* pageLayout = new QVBoxLayout(page);
    auto* label1 = new QLabel(QStringLiteral("1. 기본정보"), page);
    label1->setObjectName(QStringLiteral("Label1"));
    pageLayout->addWidget(label1);
    auto* panel2 = new QFrame(page);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QVBoxLayout(panel2);
    panelLayout->addWidget(m_grid);
    auto* legend = new QHBoxLayout;
    auto* label3 = new QLabel(QStringLiteral("※ 권한부여 상태 : "), page);
    label3->setObjectName(QStringLiteral("Label3"));
    auto* imgCheck = new QLabel(page);
    imgCheck->setObjectName(QStringLiteral("imgCheck"));
    imgCheck->setPixmap(CheckPicture());
    auto* label4 = new QLabel(QStringLiteral("※ 권한부여 없음 : (빈 공백) "), page);
    label4->setObjectName(QStringLiteral("Label4"));
    auto* label2 = new QLabel(QStringLiteral("※ 해당항목을 더블클릭하여 설정하시길 바랍니다."), page);
    label2->setObjectName(QStringLiteral("Label2"));
    legend->addWidget(label3);
    legend->addWidget(imgCheck);
    legend->addSpacing(20);
    legend->addWidget(label4);
    legend->addStretch();
    legend->addWidget(m_check);
    panelLayout->addLayout(legend);
    panelLayout->addWidget(label2);
    pageLayout->addWidget(panel2, 1);
    tabs->addTab(page, QStringLiteral("    권한설정    "));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [index, caption] :
         {std::pair{0, QStringLiteral("저장(F2)")}, std::pair{1, QStringLiteral("닫기(E)")}}) {
        // The index is both the button's number and the argument of BtnFunc_Click, so 0 must stay
        // the save and 1 the close; the keys below pass the same numbers.
        QPushButton* b = MakeFuncButton(this, index, caption);
        // The init capture copies the number into the lambda; a structured binding cannot be
        // captured by its plain name in C++17.
        connect(b, &QPushButton::clicked, this, [this, i = index] { BtnFunc_Click(i); });
        buttons->addWidget(b);
    }
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_title);
    outer->addWidget(tabs, 1);
    outer->addLayout(buttons);
    resize(1060, 680);

    {
        BusyGuard busy(this);
        // Resets the sheet, so the column count, captions, widths and colours have to come after
        // it.
        InitSpread(m_grid);
        SpreadModel* s = m_grid->sheet();
        s->setMaxCols(ColModule);
        for (int c = 0; c < int(std::size(kHeaders)); ++c) {
            s->setHeaderText(1, c + 1, QString::fromUtf16(kHeaders[c].caption));
            m_grid->setColWidthChars(c + 1, kHeaders[c].width);
        }
        // Row -1 addresses all rows. SetColAlign and the loop below set only the column and rely
        // on this row staying current.
        s->setRow(-1);
        SetColAlign(m_grid, ColGroup, Spread::AlignCenter);
        // Covers the "전체" column and each single right after it, since both kinds show a check
        // mark.
        for (int c = kRightsAllCol; c < kRightsFirstCol + kRightCount; ++c) {
            s->setCol(c);
            s->setProp(Spread::Prop::CellType, Spread::Picture);
            s->setProp(Spread::Prop::HAlign, Spread::AlignCenter);
            s->setProp(Spread::Prop::VAlign, Spread::AlignVCenter);
        }
        // A colour of 0 tells SetCellColor to leave that colour alone, so only the backgrounds
        // change here.
        SetCellColor(m_grid, ColGroup, -1, RGB(224, 224, 224), 0);
        SetCellColor(m_grid, ColSubGroup, -1, RGB(255, 255, 214), 0);
        SetCellColor(m_grid, kRightsAllCol, -1, RGB(248, 240, 213), 0);
        // The code stays in the sheet, where ShowUserAdmin reads it back to choose the shading.
        HideCol(m_grid, ColModule);
    }

    // The model index counts from 0 and the handler from 1, so the top left cell arrives as column
    // 1, row 1.
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { fpSpread_DblClick(i.column() + 1, i.row() + 1); });
    // clicked comes only from the user, so a setChecked in code would not change any rights.
    connect(m_check, &QCheckBox::clicked, this, &dlgUpdateAdminView::Check1_Click);
    // "저장(F2)" saves on F2; F12 saves as it always has. The grid would take F2 to edit a cell: the
    // save's keys come first.
    const auto save = [this] { BtnFunc_Click(0); };
    (new KeyMap(this))
        ->on({Qt::Key_F2, Qt::Key_F12}, save)
        .on(Qt::Key_Escape, [this] { BtnFunc_Click(1); })
        .noDefaultButton()
        .on(m_grid, Qt::Key_F2, save)
        .on(m_grid, Qt::Key_F12, save);
}

// Reads into a local list and replaces m_rows only when the read succeeds. After a failed read the
// grid is still filled, from whatever m_rows held before, which is nothing in a new dialog.
void dlgUpdateAdminView::ShowUserAdmin(int nUserCd) {
    if (nUserCd == 0)
        return;
    QList<RightsRow> rows;
    {
        BusyGuard busy(this);
        // The second OpenDB runs only when the first fails: one retry. ReadUserRights is reached
        // only with an open connection.
        if ((OpenDB() || OpenDB()) && ReadUserRights(nUserCd, &rows))
            m_rows = rows;
        CloseDB();
    }
    // The rows must exist before the loop, because the cell helpers refuse a row outside the sheet
    // and report an error.
    m_grid->sheet()->setMaxRows(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        SpreadModel* s = m_grid->sheet();
        s->setText(ColGroup, i + 1, m_rows[i].groupNm);
        s->setText(ColSubGroup, i + 1, m_rows[i].subGroupNm);
        s->setText(ColModule, i + 1, m_rows[i].moduleCd);
        paintRow(i + 1);
        // Shades only the single-right columns; the group, subgroup and "전체" columns keep the
        // colours set for the whole column in the constructor.
        if (shaded(GetCellText(m_grid, ColModule, i + 1)))
            for (int c = kRightsFirstCol; c < kRightsFirstCol + kRightCount; ++c)
                SetCellColor(m_grid, c, i + 1, RGB(243, 245, 246), 0);
    }
}

// Takes the grid's 1-based row and needs it within m_rows, as there is no check here. An empty
// pixmap clears the mark of a right that is not granted.
void dlgUpdateAdminView::paintRow(int row) {
    const RightsRow& r = m_rows[row - 1];
    const QPixmap check = CheckPicture();
    SetCellPict(m_grid, kRightsAllCol, row, r.all ? check : QPixmap());
    for (int i = 0; i < kRightCount; ++i)
        SetCellPict(m_grid, kRightsFirstCol + i, row, r.flags[i] ? check : QPixmap());
}

// Clicks on the two name columns do nothing. The whole row is repainted, since the "전체" mark and
// the single marks stand for the same rights.
void dlgUpdateAdminView::fpSpread_DblClick(int col, int row) {
    if (row < 1 || row > m_rows.size() || col <= ColSubGroup)
        return;
    ToggleRightsCell(m_rows[row - 1], col);
    paintRow(row);
}

void dlgUpdateAdminView::Check1_Click() {
    if (gBusy)
        return;
    const bool on = m_check->isChecked();
    SetAllRights(m_rows, on);
    for (int row = 1; row <= m_rows.size(); ++row)
        paintRow(row);
    // The caption names what the next click will do: after everything was granted it offers to
    // take it all away.
    m_check->setText(on ? QStringLiteral("전체권한해제") : QStringLiteral("전체권한설정"));
}

void dlgUpdateAdminView::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        SaveAdminView();
    else if (index == 1)
        reject();
}

// Closes the dialog only when there is nothing to save or the write is done. After any other
// result it stays open with the edits still in m_rows, so the user can try again.
void dlgUpdateAdminView::SaveAdminView() {
    const int adminCd = m_title->property("Tag").toInt();
    // A member without rows (or the built-in login's code 0) has nothing to save.
    if (adminCd == 0 || m_rows.isEmpty()) {
        accept();
        return;
    }
    // Starts as Failed, so a connection that never opens ends like a failed write.
    WriteResult result = WriteResult::Failed;
    {
        BusyGuard busy(this);
        if (OpenDB() || OpenDB()) {
            result = SaveUserRights(adminCd, m_rows);
            // Changes to one's own rights take effect at once.
            if (result == WriteResult::Done)
                LoadAdminView();
        }
        CloseDB();
    }
    // The messages wait until the block above has closed the connection and ended its BusyGuard.
    if (result == WriteResult::Gone)
        ShowRecordGone(QStringLiteral("권한설정"));
    if (result != WriteResult::Done)
        return;
    // The dialog is accepted before the message, so the confirmation comes after the editor has
    // closed.
    accept();
    MsgBox(QStringLiteral("권한설정이 정상적으로 완료되었습니다."), MsgIcon::Information, MsgButtons::Ok,
           QStringLiteral("권한설정"));
}

void OpenRightsEditor(QWidget* parent, int adminCd, const QString& adminNm) {
    dlgUpdateAdminView dlg(parent);
    // Tag is the code the save will write to. Without it toInt gives 0, and SaveAdminView would
    // close without writing.
    dlg.PLTitle()->setProperty("Tag", QString::number(adminCd));
    dlg.PLTitle()->setText(dlg.PLTitle()->text() + QStringLiteral("    (") + adminNm + QLatin1Char(')'));
    dlg.ShowUserAdmin(adminCd);
    RunDialog(dlg);
}
