/*
 * Runs the search dialog in which the user picks a customer or a partner for another window. The
 * constructor builds the controls and loads the grid and filter for the mode; activation then
 * applies the remaining mode settings and may start the first search. The index of m_cbSerch
 * decides which list is searched and how a picked row is read, even while that combo is hidden.
 * Searches go through BtnSerch_Click to showFound, and a pick goes through writeBack to ApplyPick.
 * Handlers test gBusy so that events arriving during a load or a query start no second one.
 */
#include "customers/ui/dlgSerchCustom.h"

#include "core/text/KeyMap.h"
#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "core/app/DialogRunner.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "customers/CustomerPickStore.h"
#include "customers/ui/PickApply.h"
#include "customers/ui/dlgUpdateCustomer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Describes one grid column; the entry at index i belongs to column i + 1. An empty entry has
// width 0, so its column is hidden but still holds its place in the numbering.
struct PickCol {
    const char16_t* caption = u"";
    double width = 0; // 0: hidden
    int align = Spread::AlignLeft;
    ColorRef back = 0;
    bool number = false;
};
constexpr ColorRef kYellow = RGB(255, 255, 214);
constexpr ColorRef kBlue = RGB(228, 234, 244);
using A = Spread::HAlign;

// Positions must match the columns that PickerWriteBack reads from customer rows: the level name
// stands at index 17 here and is read there as c(18). Hidden columns count as well, since
// writeParty takes the licence data from columns 12 to 14.
const PickCol kCustomerCols[kWholeJuminCol] = {
    {},
    {u"고객성명", 10, A::AlignLeft, kYellow},
    {u"주민번호", 12},
    {u"전화번호", 11},
    {u"휴대번호", 11},
    {u"주소", 15},
    {u"상세주소", 14.5},
    {u"사업자번호", 0},
    {u"상호명", 0},
    {u"업태", 0},
    {u"종목", 0},
    {},
    {},
    {},
    {},
    {},
    {},
    {u"고객구분", 10, A::AlignCenter, kYellow},
    {},
    {u"포인트", 8, A::AlignRight, 0, true},
    {u"대여횟수", 8, A::AlignCenter, 0, true},
    {},
    {}, // the whole resident number, never shown
};

// Same rule for partner rows: the partner's name at index 3 is c(4), the e-mail at index 19 is
// c(20). Inserting an entry shifts every column after it.
const PickCol kPartnerCols[20] = {
    {},
    {},
    {u"구분", 10, A::AlignLeft, kBlue},
    {u"거래처명", 15},
    {u"사업자번호", 11, A::AlignCenter},
    {u"대표자명", 10},
    {u"대표번호", 11},
    {u"휴대번호", 11},
    {u"주소", 25},
    {u"상세주소", 25},
    {u"업태", 10},
    {u"종목", 10},
    {},
    {},
    {u"담당자명", 10},
    {u"전화번호", 11},
    {u"팩스번호", 11},
    {u"직책", 10},
    {u"부서", 10},
    {u"이메일", 20},
};

// One opener shared by all instances of the dialog, created on first use. It is empty until
// setCompanyCardOpener is called, so callers must test it.
dlgSerchCustom::CompanyCardOpener& companyCard() {
    static dlgSerchCustom::CompanyCardOpener opener;
    return opener;
}

} // namespace

dlgSerchCustom::dlgSerchCustom(const QString& mode, PickTarget* target, QWidget* parent)
    : PickerDialog(parent), nType(mode), m_mode(PickerModeOf(mode)), m_target(target) {
    // The order is fixed: Form_Load works on the controls that buildForm creates.
    buildForm();
    Form_Load();
}

void dlgSerchCustom::setCompanyCardOpener(CompanyCardOpener opener) {
    companyCard() = std::move(opener);
}

int dlgSerchCustom::Run(const QString& mode, PickTarget* target, const QString& start, QWidget* parent) {
    dlgSerchCustom dlg(mode, target, parent);
    // Set before the dialog runs, so that the search on first activation already finds the text.
    // The text is stored as given; trimming happens when it is searched.
    if (!start.trimmed().isEmpty())
        dlg.m_txtSerch->setText(start);
    return RunDialog(dlg);
}

void dlgSerchCustom::buildForm() {
    setObjectName(QStringLiteral("dlgSerchCustom"));
    setWindowTitle(QStringLiteral("고객찾기"));
    auto* bar = new QHBoxLayout;
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("Label1_0"));
    m_cbSerch = new QComboBox(this);
    m_cbSerch->setObjectName(QStringLiteral("CbSerch"));
    m_cbSerch->addItems({QStringLiteral("고객성명"), QStringLiteral("거래처명")});
    m_cbSerch->setVisible(false);
    m_txtSerch = new QLineEdit(this);
    m_txtSerch->setObjectName(QStringLiteral("TxtSerch"));
    m_txtSerch->setFont(QFont(QStringLiteral("굴림체")));
    m_cbType = new QComboBox(this);
    m_cbType->setObjectName(QStringLiteral("CbType"));
    m_cbType->setMinimumWidth(150);
    m_btnSerch = new QPushButton(QStringLiteral("검색(F5)"), this);
    m_btnSerch->setObjectName(QStringLiteral("BtnSerch"));
    // Keeps Enter in the search box from pressing this button as the dialog's automatic default.
    m_btnSerch->setAutoDefault(false);
    bar->addWidget(m_hint);
    bar->addWidget(m_cbSerch);
    bar->addWidget(m_txtSerch, 1);
    bar->addWidget(m_cbType);
    bar->addWidget(m_btnSerch);
    frame()->addLayout(bar);
    m_help = addHint(QStringLiteral("▶ 선택하신 고객을 더블클릭 하거나 선택버튼을 누르시면 적용이 됩니다."),
                     QStringLiteral("Label1_1"));
    m_grid = addGrid();
    QHBoxLayout* buttons = addButtonRow();
    m_note = new QLabel(QStringLiteral("(예약시 등록되지 않은 고객은 자동으로 저장됩니다.)"), this);
    m_note->setObjectName(QStringLiteral("Label3"));
    buttons->insertWidget(0, m_note);
    m_add = new QPushButton(QStringLiteral("고객등록"), this);
    m_add->setObjectName(QStringLiteral("BtnFunc_2"));
    m_add->setAutoDefault(false);
    m_add->setMinimumSize(90, 30);
    connect(m_add, &QPushButton::clicked, this, [this] { BtnFunc_Click(2); });
    buttons->insertWidget(2, m_add);
    // Tab goes through the buttons as they stand.
    setTabOrder(m_grid, m_add);
    setTabOrder(m_add, button(0));
    setTabOrder(button(0), button(1));
    connect(m_btnSerch, &QPushButton::clicked, this, &dlgSerchCustom::BtnSerch_Click);
    // activated comes from a choice by the user, not from setCurrentIndex, so the selection made
    // in Form_Load does not get here.
    connect(m_cbSerch, &QComboBox::activated, this, [this](int index) {
        if (gBusy)
            return;
        // Switching the kind rebuilds the columns and the type filter and then searches again,
        // because rows of one kind do not fit the other's columns.
        InitSerchGrid(index);
        m_txtSerch->setFocus();
    });
    connect(m_cbType, &QComboBox::activated, this, [this] {
        if (!gBusy)
            BtnSerch_Click();
    });
    pickerKeys(m_txtSerch, m_grid).on(Qt::Key_F5, [this] { BtnSerch_Click(); });
    resize(1180, 580);
}

void dlgSerchCustom::Form_Load() {
    {
        BusyGuard busy(this);
        if (m_mode.partners) {
            // The kind is passed as an argument, since the combo's index is set only afterwards.
            InitSerchGrid(1);
            m_cbSerch->setCurrentIndex(1);
            m_cbSerch->setEnabled(false);
        } else {
            InitSerchGrid(0);
            m_cbSerch->setCurrentIndex(0);
        }
    }
    // Cleared last: while it is set, InitSerchGrid does not search, which leaves the first search
    // to the activation.
    m_loading = false;
}

bool dlgSerchCustom::customerList() const {
    return m_cbSerch->currentIndex() == 0;
}

// Lays out the grid for one kind (0 customers, otherwise partners), refills the type filter to
// match and, after the load, searches.
void dlgSerchCustom::InitSerchGrid(int kind) {
    const bool customers = kind == 0;
    m_grid->setUpdatesEnabled(false);
    InitSpread(m_grid);
    SpreadModel* s = m_grid->sheet();
    s->setMaxRows(0);
    // Table and count must be switched together, because the loops below index cols up to n - 1.
    const PickCol* cols = customers ? kCustomerCols : kPartnerCols;
    const int n = customers ? kWholeJuminCol : 20;
    s->setMaxCols(n);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
    m_grid->setColsFrozen(customers ? 2 : 4);
    // Vertical for customers; a narrow screen still reaches the last columns.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    s->setRow(-1);
    for (int col = 1; col <= n; ++col) {
        const PickCol& c = cols[col - 1];
        // Shows the column again first, as the previous kind may have hidden it; the pass below
        // hides what this kind leaves out.
        s->setColHidden(col, false);
        s->setHeaderText(1, col, QString::fromUtf16(c.caption));
        if (c.width > 0)
            m_grid->setColWidthChars(col, c.width);
        if (c.number)
            SetColNum(m_grid, col);
        if (c.align != A::AlignLeft)
            SetColAlign(m_grid, col, c.align);
        if (c.back != 0)
            SetCellColor(m_grid, col, -1, c.back, 0);
    }
    for (int col = n; col >= 1; --col) {
        // Two reasons to hide: no width in the table, or an address column in an ORDER_ mode. For
        // ORDER_Fac, columns 9 to 12 get a width above and are hidden all the same.
        const bool hide =
            cols[col - 1].width == 0 || (!customers && m_mode.hideAddressCols && col >= 9 && col <= 12);
        if (hide)
            HideCol(m_grid, col);
    }
    m_grid->setUpdatesEnabled(true);

    // Stays empty for customers and for partner modes without a preset.
    QString preset;
    if (!customers) {
        switch (m_mode.preset) {
        case PickPreset::BasicCd0:
            preset = GetBasicCd0();
            break;
        case PickPreset::BasicCd1:
            preset = GetBasicCd1();
            break;
        case PickPreset::BasicCd2:
            preset = GetBasicCd2();
            break;
        case PickPreset::None:
            break;
        }
    }
    // The second call is one retry, made only when the first fails. If both fail, the filter is
    // not refilled, and CloseDB runs in either case.
    if (OpenDB() || OpenDB()) {
        if (customers)
            FillBasicCombo(m_cbType, QStringLiteral("15"), QString(),
                           QStringLiteral("    --  고객 구분  --"));
        else
            FillBasicCombo(m_cbType, QStringLiteral("01"), preset, QStringLiteral("  --  거래처 구분 --"));
    }
    CloseDB();
    // Outside the load the refilled filter's selection searches.
    if (!m_loading)
        BtnSerch_Click();
}

void dlgSerchCustom::searchWithText() {
    if (!m_txtSerch->text().trimmed().isEmpty())
        BtnSerch_Click();
}

// EveryActive modes return before the base class's activation, so this branch sets the tag and
// hint itself. The window title, the add button's caption and the hidden switch from buildForm
// already agree with customerMode.
void dlgSerchCustom::Form_Activate() {
    if (gBusy)
        return;
    m_activatedOnce = true;
    if (m_mode.first == PickFirstSearch::EveryActive) {
        SetTag(m_add, QString());
        m_hint->setText(CustomerHint());
        searchWithText();
        return;
    }
    PickerDialog::Form_Activate();
}

bool dlgSerchCustom::firstActivation() {
    setWindowTitle(m_mode.caption);
    m_hint->setText(m_mode.customerHint ? CustomerHint() : PartnerHint());
    m_cbSerch->setVisible(m_mode.switchShown);
    m_note->setVisible(m_mode.autoSaveNote);
    SetTag(m_add, m_mode.addTag);
    m_add->setVisible(!m_mode.addCaption.isEmpty());
    if (!m_mode.addCaption.isEmpty())
        m_add->setText(m_mode.addCaption);
    // The ORDER_ modes search even with an empty box; the others wait for text.
    if (m_mode.first == PickFirstSearch::Always)
        BtnSerch_Click();
    else
        searchWithText();
    return true;
}

void dlgSerchCustom::BtnSerch_Click() {
    if (gBusy)
        return;
    if (m_cbSerch->currentIndex() == 0)
        ShowCustomerList();
    else
        ShowCompanyList();
}

void dlgSerchCustom::ShowCustomerList() {
    showFound(SerchCustomers);
}

void dlgSerchCustom::ShowCompanyList() {
    showFound(SerchCompanies);
}

// Shared by both lists; the caller supplies the query function. It reads the text and the selected
// type afresh, so a repeated search picks up changes in either.
void dlgSerchCustom::showFound(Search search) {
    const QString text = m_txtSerch->text().trimmed();
    {
        BusyGuard busy(this);
        DbRecordset rows;
        if (OpenDB() || OpenDB()) {
            // The rows are handed over only if the query succeeds; otherwise the grid keeps what
            // it showed before.
            if (search(PickSearchArg(text), PickKindArg(m_cbType->currentData()), &rows))
                m_grid->setRecordset(std::move(rows));
        }
        CloseDB();
    }
    // With a search text, focus moves to the rows found, or back to the box so the text can be
    // corrected. An unfiltered search leaves focus where it was.
    if (!text.isEmpty()) {
        if (m_grid->sheet()->maxRows() > 0)
            m_grid->setFocus();
        else
            m_txtSerch->setFocus();
    }
}

void dlgSerchCustom::funcButton(int index) {
    if (index == 2)
        addNew();
}

void dlgSerchCustom::writeBack(const QStringList& cells) {
    PickRow picked{cells};
    // The record the pick fills in takes the whole resident number, not the one shown.
    if (customerList() && picked.cells.size() >= kWholeJuminCol) {
        // The full number sits in the last described column, so taking it out does not shift
        // columns 1 to 22. It then replaces the displayed number at index 2, which the mapping
        // reads as c(3).
        const QString whole = picked.cells.takeAt(kWholeJuminCol - 1);
        picked.cells[2] = whole;
    }
    ApplyPick(nType, m_target, picked, customerList());
}

void dlgSerchCustom::addNew() {
    // The tag chooses the path: empty opens the customer dialog, anything else the company card,
    // and without a registered opener nothing happens.
    if (GetTag(m_add).isEmpty()) {
        dlgUpdateCustomer dlg(true, this);
        dlg.pFrm = QStringLiteral("Serch");
        auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("txtUpdate_1"));
        // The callback holds a pointer to a control inside dlg, so it is valid only while dlg
        // exists. It copies the name into the search box and searches, which brings the saved
        // customer into the list.
        dlg.setRefresh([this, name] {
            if (name)
                m_txtSerch->setText(name->text());
            BtnSerch_Click();
        });
        RunDialog(dlg);
    } else if (companyCard()) {
        companyCard()(this);
    }
}
