// The code-list dialog's list, edit panel, save, delete and pick.
#include "core/stores/BasicCodeGroups.h"
#include "core/stores/BasicCodeStore.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadFormat.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "widgets/dialogs/dlgBasicCode.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using Spread::Prop;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr ColorRef kWhite = RGB(255, 255, 255);
constexpr ColorRef kMarkedRow = RGB(255, 255, 214);
// Multiplied by the character widths in the column table below: 4 becomes 34 pixels (33.6 rounded)
// and 15.1 becomes 127.
constexpr double kPixelsPerChar = 8.4;

// The second OpenDB runs only when the first returns false, which gives one retry. CloseDB is left
// to the caller.
bool openConnection() {
    return OpenDB() || OpenDB();
}

} // namespace

// Rebuilds the columns before Refresh reads the list. The headers of the name and second value
// come from the edit panel's labels, so those must already carry the captions of the current
// group.
void dlgBasicCode::InitCodeGrid() {
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    s->setMaxCols(ColDelete);
    ClearSpread(m_grid, true);
    s->setRowHeightPt(16);
    m_grid->setSelColors(ColorFromRef(kMarkedRow), Qt::black);
    const bool cycle = isCycle();
    const struct {
        Col col;
        QString header;
        double width;
    } columns[] = {{ColSel, QStringLiteral("선택"), 4},       {ColCode, QString(), 0},
                   {ColName, m_nameLabel->text(), 15.1},      {ColValue2, m_value2Label->text(), 15},
                   {ColIsUse, QStringLiteral("사용여부"), 0}, {ColEdit, QStringLiteral("수정"), 4},
                   {ColDelete, QStringLiteral("삭제"), 4}};
    for (const auto& c : columns) {
        s->setHeaderText(1, c.col, c.header);
        // Widths in characters of the list's narrow font; the Korean fonts' average is wider.
        if (c.width > 0)
            s->setColWidth(c.col, qRound(c.width * kPixelsPerChar));
    }
    // Row -1 stands for the whole column, so the cell types and alignment set below hold for
    // whatever rows the list brings later.
    s->setRow(-1);
    // Hidden but still needed: edit, delete and pick read the code from this column by row.
    HideCol(m_grid, ColCode);
    HideCol(m_grid, ColIsUse);
    s->setCol(ColSel);
    s->setProp(Prop::CellType, Spread::Picture);
    s->setProp(Prop::HAlign, Spread::AlignCenter);
    for (Col c : {ColEdit, ColDelete}) {
        s->setCol(c);
        s->setProp(Prop::CellType, Spread::Button);
        s->setProp(Prop::ButtonText, c == ColEdit ? QStringLiteral("수정") : QStringLiteral("삭제"));
        s->setProp(Prop::BackColor, ColorFromRef(kWhite));
    }
    if (cycle) {
        SetColNum(m_grid, ColValue2);
        s->setRow(-1);
        SetColAlign(m_grid, ColValue2, Spread::AlignRight);
    }
}

void dlgBasicCode::ShowCodeList() {
    int rows = 0;
    {
        BusyGuard busy(this);
        if (BasicCodeStore::List(m_type, m_inUse, m_search->text())) {
            // List leaves its result in the shared gRs, and the move hands it to the grid. When
            // List fails this is skipped, rows stays 0 and the code below treats it like an empty
            // list.
            m_grid->setRecordset(std::move(gRs));
            rows = m_grid->sheet()->maxRows();
        }
        // A cycle that is no number stays readable as the text it was typed as.
        SpreadModel* s = m_grid->sheet();
        const bool cycle = isCycle();
        double n = 0;
        for (int r = 1; cycle && r <= rows; ++r) {
            if (!s->value(ColValue2, r).isNull() && !GridNumber(s->value(ColValue2, r), &n)) {
                s->setRow(r);
                s->setCol(ColValue2);
                s->setProp(Prop::CellType, Spread::StaticText);
            }
        }
    }
    m_count->setText(QStringLiteral("총 %1개").arg(rows));
    if (rows == 0) {
        m_search->setFocus();
        return;
    }
    m_grid->setFocus();
    // BtnFunc_Click picks from the active row, so setting it here lets a pick straight after
    // loading take the first code.
    m_grid->setActiveCell(ColCode, 1);
    markRow(1);
}

void dlgBasicCode::Refresh() {
    InitCodeGrid();
    openConnection();
    ShowCodeList();
    CloseDB();
}

// The calls with -1 wipe colour and picture from all rows first, then the one row gets them; the
// other order would erase the new mark. The range check also keeps a row of -1 from marking the
// whole grid.
void dlgBasicCode::markRow(int row) {
    if (row < 1 || row > m_grid->sheet()->maxRows())
        return;
    SetCellColor(m_grid, -1, -1, kWhite, 0);
    SetCellColor(m_grid, -1, row, kMarkedRow, 0);
    SetCellPict(m_grid, ColSel, -1, QPixmap());
    SetCellPict(m_grid, ColSel, row, SelectPicture());
}

void dlgBasicCode::BtnUse_Click(int index) {
    if (gBusy)
        return;
    m_inUse = index == 0;
    markUseButtons();
    Refresh();
}

void dlgBasicCode::BtnMainFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 1) {
        Refresh();
        return;
    }
    if (panelOpen()) {
        closePanel();
        return;
    }
    openPanel(true, 0);
}

void dlgBasicCode::openPanel(bool add, int row) {
    m_add = add;
    SpreadModel* s = m_grid->sheet();
    m_txt[0]->setText(add ? QString() : GetCellText(m_grid, ColName, row));
    // The code travels in the tag of the name box, because saveCode has no row to go by; it turns
    // this tag into the number that Update changes.
    SetTag(m_txt[0], add ? QString() : GetCellText(m_grid, ColCode, row).trimmed());
    // The second value as stored, not as the number column shows it.
    m_txt[1]->setText(add ? QString() : GridValueText(s->value(ColValue2, row)));
    // Only a stored "0" means not in use, so a blank flag opens as in use, and so does a new code.
    const bool inUse = add || GetCellText(m_grid, ColIsUse, row).trimmed() != QLatin1String("0");
    m_option[1]->setChecked(inUse);
    m_option[0]->setChecked(!inUse);
    m_panel->show();
    m_panel->raise();
    m_txt[0]->setFocus();
}

void dlgBasicCode::closePanel() {
    m_panel->hide();
}

void dlgBasicCode::BtnUpdateFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 1) {
        closePanel();
        return;
    }
    if (saveCode())
        Refresh();
}

// Returns true only after a successful insert or update, which makes the caller read the list
// again. Every exit after openConnection closes the connection first.
bool dlgBasicCode::saveCode() {
    const QString caption = panelCaption();
    if (!CheckRequired(m_txt[0], QString(caption).remove(QLatin1Char(' '))))
        return false;
    const QString name = m_txt[0]->text().trimmed();
    openConnection();
    if (m_add) {
        bool exists = false;
        if (!BasicCodeStore::NameExists(m_type, name, &exists)) {
            CloseDB();
            return false;
        }
        // A duplicate name is allowed after a Yes. Any other answer gives up the entry and closes
        // the panel.
        if (exists &&
            MsgBox(QStringLiteral("중복등록 : 이미 등록된 [") + name +
                       QStringLiteral("] 라는 명칭이 있습니다. 그래도 계속 등록하시겠습니까?"),
                   MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("중복등록")) != MsgAnswer::Yes) {
            CloseDB();
            closePanel();
            return false;
        }
    }
    const BasicCodeInput input{name, m_txt[1]->text(), m_option[1]->isChecked()};
    const bool saved = m_add ? BasicCodeStore::Insert(m_type, input)
                             : BasicCodeStore::Update(GetTag(m_txt[0]).toInt(), input);
    CloseDB();
    // A failed save keeps the panel open with what was typed; the error has been reported.
    if (!saved)
        return false;
    closePanel();
    // m_add still tells the kind of save here, since closePanel only hides the panel.
    const QString verb = m_add ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(QStringLiteral("정상적으로 ") + caption + QStringLiteral("를 ") + verb +
               QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::Ok, caption + QLatin1Char(' ') + verb + QStringLiteral("완료"));
    return true;
}

void dlgBasicCode::fpSpread_ButtonClicked(int col, int row) {
    if (gBusy || m_grid->sheet()->maxRows() == 0 || row < 1)
        return;
    m_grid->setActiveCell(col, row);
    // With the panel already open, the edit button closes it instead of loading the clicked row; a
    // second click then opens it for that row.
    if (col == ColEdit) {
        if (panelOpen())
            closePanel();
        else
            openPanel(false, row);
    } else if (col == ColDelete) {
        deleteCode(row);
    }
}

void dlgBasicCode::deleteCode(int row) {
    const QString code = GetCellText(m_grid, ColCode, row).trimmed();
    const QString name = GetCellText(m_grid, ColName, row).trimmed();
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("삭제확인 : 삭제를 하실 항목을 선택하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("항목 삭제"));
        return;
    }
    if (code.toInt() == kPointPaymentCd) {
        MsgBox(
            QStringLiteral(
                "삭제불가!!! : 시스템 코드입니다. 삭제하실수가 없습니다.관리자에게 문의하시길 바랍니다.!!!"),
            MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("시스템 코드 삭제불가!!!"));
        return;
    }
    if (MsgBox(QStringLiteral("삭제확인 : ") + name + QStringLiteral("을(를) 삭제하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("항목 삭제")) != MsgAnswer::Yes)
        return;
    openConnection();
    QString holder;
    // False means the lookup itself failed, and then nothing is deleted; a code in use is reported
    // through holder instead.
    if (!BasicCodeStore::FindUse(code.toInt(), m_type, &holder)) {
        CloseDB();
        return;
    }
    if (!holder.isEmpty()) {
        CloseDB();
        MsgBox(QStringLiteral("기초코드 삭제 : ") + name + QStringLiteral("으로 등록된 ") + holder +
                   QStringLiteral("이 있습니다. 삭제 하실수 없습니다.") + kCrLf + kCrLf +
                   QStringLiteral("비사용시 '사용안함'으로 수정하시길 바랍니다."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("삭제불가!"));
        return;
    }
    if (BasicCodeStore::Delete(code.toInt()))
        MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information, MsgButtons::Ok,
               QStringLiteral("삭제완료"));
    // Refresh opens a connection of its own, so this one is closed first. The list is read again
    // whether or not Delete succeeded.
    CloseDB();
    Refresh();
}

void dlgBasicCode::fpSpread_DblClick(int col, int row) {
    // Columns 1 to 4 pick on a double click; the edit and delete button cells at 6 and 7 lie
    // outside that range.
    if (gBusy || row < 1 || col < ColSel || col > ColValue2)
        return;
    BtnFunc_Click(0);
}

void dlgBasicCode::BtnFunc_Click(int index) {
    if (gBusy)
        return;
    if (index == 1) {
        reject();
        return;
    }
    // The pick goes by the active row. With no rows or a blank caller id nothing happens and the
    // dialog stays open.
    const int row = m_grid->activeRow();
    if (m_grid->sheet()->maxRows() == 0 || row < 1 || nFrmNm.trimmed().isEmpty())
        return;
    m_picked = {GetCellText(m_grid, ColCode, row).trimmed(), GetCellText(m_grid, ColName, row).trimmed()};
    // The write-back is looked up by caller id and group together, and done before accept so that
    // it has run by the time the dialog ends.
    WriteCodePick(m_caller, FindCodeWriteBack(nFrmNm, m_type), m_picked);
    accept();
}
