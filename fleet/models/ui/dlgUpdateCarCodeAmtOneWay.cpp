/*
 * Shows the one-way fees as a square matrix and saves the fee of one pair of branches at a time.
 * Form_Activate builds the matrix from the branch list and writes each branch's code into an extra
 * hidden row and column. LoadOnewayFees and fpSpread_Click both depend on those codes to get from
 * a fee to its cells and from a cell to its branches. The codes must therefore be in place before
 * any fee is loaded. After a save only the fees are reloaded, and the matrix itself stays.
 */
#include "fleet/models/ui/dlgUpdateCarCodeAmtOneWay.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "core/settings/InstallSettings.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "fleet/models/OnewayStore.h"
#include "fleet/models/ui/RateActivation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("편도배차 요금");
constexpr ColorRef kEvenRow = RGB(247, 247, 247);

} // namespace

dlgUpdateCarCodeAmtOneWay::dlgUpdateCarCodeAmtOneWay(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgUpdateCarCodeAmtOneWay"));
    setWindowTitle(QStringLiteral("편도배차 요금설정"));
    auto* title = MakeTitleBanner(QStringLiteral("편도배차 요금설정을 설정합니다. "), this);
    auto* section = MakeSectionHeading(QStringLiteral("1. 편도배차 요금설정"), this);
    // Index 0 is the departure branch and 1 the arrival branch, though the object names count from
    // 1.
    for (int i = 0; i < 2; ++i) {
        m_agent[i] = new QComboBox(this);
        m_agent[i]->setObjectName(QStringLiteral("CBAgent_%1").arg(i + 1));
        m_agent[i]->setMinimumWidth(190);
    }
    m_amt = new QLineEdit(this);
    m_amt->setObjectName(QStringLiteral("txtAmt"));
    m_amt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_amt->setMaximumWidth(110);
    // Enter in a branch box goes on to the amount.
    auto* keys = new KeyMap(this);
    keys->on(Qt::Key_Escape, [this] { reject(); }).noDefaultButton();
    for (QComboBox* agent : m_agent)
        keys->onEnter(agent, [this] { m_amt->setFocus(); });
    auto* save = MakeButton(QStringLiteral("BtnSave"), QStringLiteral("저장"), this);
    auto* excel = MakeButton(QStringLiteral("BtnExcel"), QStringLiteral("엑셀변환"), this);
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("출발영업소"), this));
    row->addWidget(m_agent[0]);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("도착영업소"), this));
    row->addWidget(m_agent[1]);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("편도요금"), this));
    row->addWidget(m_amt);
    row->addWidget(save);
    row->addStretch();
    row->addWidget(excel);
    QString support = QStringLiteral("※ 영업소간 편도요금이 있는 업체는 별도 문의하시길 바랍니다.");
    // The telephone number is added only if the installation has one, so the note never ends in
    // empty brackets.
    if (!gInstall.supportTel.trimmed().isEmpty())
        support += QStringLiteral(" (고객지원센터 ☎ ") + gInstall.supportTel.trimmed() + QLatin1Char(')');
    auto* noteLabel = new QLabel(support, this);
    noteLabel->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; }"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(section);
    layout->addLayout(row);
    layout->addWidget(m_grid, 1);
    layout->addWidget(noteLabel);

    NumKeyOnly(m_amt);
    // The 15-byte limit is applied to the formatted text, so characters added by the formatting
    // count towards it.
    OnBoxChange(m_amt, [](const BoxText& b) {
        const QString t = FormatAmtText(b.text);
        return LimitByteLen(BoxText{t, int(t.size())}, 15);
    });
    connect(m_amt, &QLineEdit::returnPressed, this, &dlgUpdateCarCodeAmtOneWay::BtnSave_Click);
    connect(save, &QPushButton::clicked, this, &dlgUpdateCarCodeAmtOneWay::BtnSave_Click);
    connect(excel, &QPushButton::clicked, this, &dlgUpdateCarCodeAmtOneWay::BtnExcel_Click);
    // A QModelIndex counts rows and columns from 0 and the sheet from 1, hence the + 1 on both.
    connect(m_grid, &SpreadGrid::clicked, this,
            [this](const QModelIndex& i) { fpSpread_Click(i.column() + 1, i.row() + 1); });
    {
        BusyGuard busy(this);
        InitOnewayGrid();
    }
    resize(900, 600);
}

// Sets only what does not depend on the branches; the size and the headings of the matrix come
// with each Form_Activate.
void dlgUpdateCarCodeAmtOneWay::InitOnewayGrid() {
    InitSpread(m_grid);
    m_grid->setOperationMode(Spread::ModeNormal);
    m_grid->setUserColAction(0);
    SpreadModel* s = m_grid->sheet();
    // 18 * 0.75 gives 13.5 points, the same height for the heading and the rows.
    s->setHeaderRowHeightPt(18 * 0.75);
    s->setRowHeightPt(18 * 0.75);
    m_grid->verticalHeader()->setFixedWidth(8 * m_grid->fontMetrics().averageCharWidth() + 12);
}

void dlgUpdateCarCodeAmtOneWay::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void dlgUpdateCarCodeAmtOneWay::Form_Activate() {
    ActivateRates(this, [this] {
        QList<OnewayBranch> branches;
        ReadOnewayBranches(&branches);
        const int n = int(branches.size());
        SpreadModel* s = m_grid->sheet();
        m_grid->setUpdatesEnabled(false);
        ClearSpread(m_grid, true);
        // One row and one column more than there are branches, to hold the codes. Three branches
        // give a 4 by 4 sheet with the fees in 1 to 3 and the codes in 4; no branches give an
        // empty sheet, which the other methods test for.
        s->setMaxCols(n > 0 ? n + 1 : 0);
        s->setMaxRows(n > 0 ? n + 1 : 0);
        for (int c = 1; c <= n; ++c) {
            m_grid->setColWidthChars(c, 8.5);
            SetColNum(m_grid, c);
        }
        for (int i = 1; i <= n; ++i) {
            // Row i and column i stand for the same branch. The name is cut to five characters to
            // suit the narrow columns.
            const QString name = branches[i - 1].agentNm.left(5);
            const QString code = QString::number(branches[i - 1].agentCd);
            s->setHeaderText(1, i, name);
            s->setRowHeaderText(i, name);
            // setText takes the column first: this line fills the code row below the matrix, the
            // next one the code column to its right.
            s->setText(i, n + 1, code);
            s->setText(n + 1, i, code);
            if (i % 2 == 0)
                SetCellColor(m_grid, -1, i, kEvenRow, 0);
        }
        // Both lines hide the codes. HideCol counts from 1, while setRowHidden belongs to the Qt
        // view and counts from 0, so n there means row n + 1.
        if (n > 0) {
            HideCol(m_grid, n + 1);
            m_grid->setRowHidden(n, true);
        }
        m_grid->setUpdatesEnabled(true);
        FillAgentCombo(m_agent[0], QString(), QStringLiteral("          ----  출발 영업소 ----"), false);
        FillAgentCombo(m_agent[1], QString(), QStringLiteral("          ----  도착 영업소 ----"), false);
        // Comes last because it finds its cells by the codes written above.
        LoadOnewayFees();
    });
}

void dlgUpdateCarCodeAmtOneWay::LoadOnewayFees() {
    QList<OnewayFee> fees;
    if (!ReadOnewayFees(&fees))
        return;
    SpreadModel* s = m_grid->sheet();
    const int last = s->maxRows();
    if (last == 0)
        return;
    // Looks the code up in the hidden last column. last is a row count but serves as the column
    // too, which holds only while the sheet is square. Rows count from 1, so 0 can mean not found.
    auto rowOf = [&](int code) {
        for (int r = 1; r < last; ++r) {
            if (s->value(last, r).toString().trimmed() == QString::number(code))
                return r;
        }
        return 0;
    };
    // The same search along the hidden last row, giving the column of an arrival branch.
    auto colOf = [&](int code) {
        for (int c = 1; c < s->maxCols(); ++c) {
            if (s->value(c, last).toString().trimmed() == QString::number(code))
                return c;
        }
        return 0;
    };
    for (const OnewayFee& f : fees) {
        // The pair's fee in both cells; a fee of 0 shows as an empty cell.
        const QVariant shown = f.amount == 0 ? QVariant() : QVariant(f.amount);
        // A fee between branches 3 and 7 is written at row 3's branch and column 7's, then the
        // other way round. Writing the empty value for 0 also wipes an older fee from the cell.
        for (const auto& [dep, arr] :
             {std::pair{f.sAgentCd, f.eAgentCd}, std::pair{f.eAgentCd, f.sAgentCd}}) {
            // A fee whose branch is not in the matrix gets 0 from the lookup and is passed over.
            const int r = rowOf(dep), c = colOf(arr);
            if (r > 0 && c > 0)
                s->setText(c, r, shown);
        }
    }
}

void dlgUpdateCarCodeAmtOneWay::fpSpread_Click(int col, int row) {
    SpreadModel* s = m_grid->sheet();
    if (gBusy || s->maxRows() == 0 || s->maxCols() == 0)
        return;
    const int last = s->maxRows();
    // Reads the two branch codes from the hidden column and row, at the clicked row and the
    // clicked column.
    const int dep = s->value(s->maxCols(), row).toInt();
    const int arr = s->value(col, last).toInt();
    for (int i = 0; i < 2; ++i) {
        // findData returns -1 for a code the list does not have, and that list then keeps its
        // present choice.
        const int index = m_agent[i]->findData(i == 0 ? dep : arr);
        if (index >= 0)
            m_agent[i]->setCurrentIndex(index);
    }
    m_amt->setText(GetCellText(m_grid, col, row).trimmed());
}

void dlgUpdateCarCodeAmtOneWay::BtnSave_Click() {
    if (gBusy)
        return;
    if (!CheckRequired(m_amt, kTitle))
        return;
    // Entry 0 of each list is its heading, so an index of 0 or less means no branch was chosen.
    if (m_agent[0]->currentIndex() <= 0) {
        MsgBox(QStringLiteral("출발영업소 : 출발영업소를 선택하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
        m_agent[0]->setFocus();
        return;
    }
    if (m_agent[1]->currentIndex() <= 0) {
        MsgBox(QStringLiteral("도착영업소 : 도착영업소를 선택하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
        m_agent[1]->setFocus();
        return;
    }
    // The conversion gets the text as formatted in the box, so it has to accept whatever
    // FormatAmtText produces.
    qint64 amount = 0;
    if (!OnewayAmountValue(m_amt->text(), &amount)) {
        MsgBox(QStringLiteral("편도배차 요금 : 요금은 숫자로 입력하여 주십시오.!"), MsgIcon::Critical,
               MsgButtons::Ok, kTitle);
        m_amt->setFocus();
        return;
    }
    BusyGuard busy(this);
    // Tries to open the database a second time if the first attempt fails, and gives up without a
    // write if both do.
    if (!OpenDB() && !OpenDB())
        return;
    if (SaveOnewayFee(GetComboCode(m_agent[0]).toInt(), GetComboCode(m_agent[1]).toInt(), amount) ==
        WriteResult::Done) {
        // Reloads the fees into the existing matrix while the connection is open. The chosen
        // branches and the typed amount stay as they are.
        LoadOnewayFees();
        MsgBox(QStringLiteral("편도배차 요금 설정완료!!! : 정상적으로 편도배차 요금을 설정하였습니다.!"),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("편도배차 요금 설정완료!!!"));
    }
    CloseDB();
}

void dlgUpdateCarCodeAmtOneWay::BtnExcel_Click() {
    // Exporting needs the same right that CanPrint checks for printing; without it nothing is
    // exported.
    if (gBusy || !CanPrint(QStringLiteral("B0000")))
        return;
    ExportSpreadToExcel(m_grid, this, QStringLiteral("편도배차 요금설정"), false);
}

