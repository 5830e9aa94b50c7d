/*
 * Keeps two discount grids in one dialog, index 0 for customer levels and index 1 for date
 * periods, and most handlers take that index to choose a side. Form_Activate refills the level
 * list and both grids when the dialog is shown and after the code editor returns. A save checks
 * its inputs first, then opens the database, writes, reloads the grid it changed and closes the
 * connection. The grids hold each record's key in a hidden column, and removeRow reads it back to
 * know what to delete or release. The handlers do nothing while gBusy is set, so one action cannot
 * start inside another.
 */
#include "fleet/models/ui/dlgUpdateCarCodeAmtDiscount.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "widgets/dialogs/dlgBasicCode.h"
#include "fleet/models/DiscountStore.h"
#include "fleet/models/ui/RateActivation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Goes into the level list as its heading. Form_Activate selects entry 0 after filling, and
// saveLevelRate takes an index of 0 or less as no level chosen.
const QString kLevelHeading = QStringLiteral("   ---  고객등급  ----");
const QString kLevelTitle = QStringLiteral("고객구분별 할인율");
const QString kPeriodTitle = QStringLiteral("기간별 할인율");
constexpr ColorRef kYellow = RGB(255, 255, 214);
constexpr ColorRef kBlueGrey = RGB(241, 243, 250);

// A grid's columns from the first on.
struct Column {
    // The defaults describe a hidden, left-aligned column without a heading, so an empty {} entry
    // is enough for a column that only carries data.
    const char16_t* header = u"";
    double width = 0; // 0: hidden
    int align = Spread::AlignLeft;
    // 0 means no colour of its own, so black cannot be asked for here.
    ColorRef back = 0;
};

// The order must match LevelCol: entry 0 is column LvNo (1) and the tenth entry is LvDelete (10).
// The first three stay hidden because their width is 0; they hold the row number, the record key
// and the level code.
const Column kLevelColumns[] = {
    {u"선택", 0, Spread::AlignCenter},
    {},
    {},
    {u"고객등급", 33, Spread::AlignLeft, kYellow},
    {u"할인율", 8, Spread::AlignCenter, kBlueGrey},
    {u"등록자", 8, Spread::AlignCenter},
    {u"등록일시", 20, Spread::AlignCenter},
    {u"수정자", 8, Spread::AlignCenter},
    {u"수정일시", 20, Spread::AlignCenter},
    {u"삭제", 5, Spread::AlignCenter},
};
// The order must match PeriodCol, from PdNo (1) to PdRelease (8). The row number and the record
// key are the two hidden columns.
const Column kPeriodColumns[] = {
    {u"", 0, Spread::AlignCenter},
    {},
    {u"기간설명", 37},
    {u"기간", 25, Spread::AlignCenter, kYellow},
    {u"할인율", 8, Spread::AlignCenter, kBlueGrey},
    {u"등록일시", 20, Spread::AlignCenter},
    {u"상태", 6, Spread::AlignCenter},
    {u"해제", 6, Spread::AlignCenter},
};

// Sets up a grid from its column table. N comes from the array itself, so adding an entry widens
// the grid, and the last column always becomes the button column. A new column therefore has to go
// before the button entry, with the enum and the texts given to fillRows changed to match.
template <size_t N> void layOut(SpreadGrid* g, const Column (&columns)[N], const QString& button) {
    g->setUpdatesEnabled(false);
    InitSpread(g);
    SpreadModel* s = g->sheet();
    s->setMaxCols(int(N));
    ClearSpread(g, true);
    s->setRowHeightPt(16);
    g->setUserColAction(0);
    // Row -1 addresses a column as a whole rather than one cell, so the layout does not depend on
    // how many rows are filled in later.
    s->setRow(-1);
    for (int col = 1; col <= int(N); ++col) {
        // Grid columns count from 1 and the array from 0, hence col - 1.
        const Column& c = columns[col - 1];
        s->setHeaderText(1, col, QString::fromUtf16(c.header));
        if (c.width > 0)
            g->setColWidthChars(col, c.width);
        else
            HideCol(g, col);
        SetColAlign(g, col, c.align);
        if (c.back)
            SetCellColor(g, col, -1, c.back, 0);
    }
    // Selects the whole last column before the cell type and the button caption are set, as both
    // properties apply to the current row and column.
    s->setRow(-1);
    s->setCol(int(N));
    s->setProp(Spread::Prop::CellType, Spread::Button);
    s->setProp(Spread::Prop::ButtonText, button);
    g->setUpdatesEnabled(true);
}

QLabel* note(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; }"));
    return l;
}

// Shows an error and then puts the cursor in the field to correct. focus may be null when there is
// no such field, as in removeRow.
void refuse(const QString& text, const QString& title, QWidget* focus) {
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, title);
    if (focus)
        focus->setFocus();
}

// One grid row per stored row: the texts that `texts` gives it from the first column on (both grids'
// columns follow their fields' order).
template <typename Row, typename Texts>
void fillRows(SpreadGrid* g, const QList<Row>& rows, Texts texts) {
    SpreadModel* s = g->sheet();
    // The rows must exist before texts runs, because the callback may also colour cells of its
    // row, as ShowPeriodDiscounts does.
    s->setMaxRows(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = texts(g, i + 1, rows[i]);
        // Only as many columns are written as there are texts. The level grid gets 9 texts for 10
        // columns and the period grid 7 for 8, which leaves the button column untouched.
        for (int c = 0; c < cells.size(); ++c)
            s->setText(1 + c, i + 1, cells[c]);
    }
}

} // namespace

dlgUpdateCarCodeAmtDiscount::dlgUpdateCarCodeAmtDiscount(QWidget* parent) : QDialog(parent) {
    (new KeyMap(this))->on(Qt::Key_Escape, [this] { reject(); }).noDefaultButton();
    setObjectName(QStringLiteral("dlgUpdateCarCodeAmtDiscount"));
    setWindowTitle(QStringLiteral("대여요금 할인율 설정"));
    auto* title =
        MakeTitleBanner(QStringLiteral("고객구분별 할인율 및 기간별 할인율을 설정합니다. \n"
                                       "(가산일 경우 할인율 앞에 마이너스(-)를 붙여서 등록하여 주십시오. "
                                       "ex. 10% 가산일 경우 -10%)"),
                        this);
    title->setObjectName(QStringLiteral("lblTitle"));

    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("CbCustLevel"));
    m_level->setMinimumWidth(200);
    // The three boxes are the level rate (0), the period description (1) and the period rate (2).
    // Only 0 and 2 are numbers, so only they are narrowed and right-aligned below.
    for (int i = 0; i < 3; ++i) {
        m_rate[i] = new QLineEdit(this);
        m_rate[i]->setObjectName(QStringLiteral("txtRate_%1").arg(i));
    }
    m_rate[0]->setMaximumWidth(60);
    m_rate[2]->setMaximumWidth(60);
    m_rate[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rate[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Here the index means two things: for buttons and grids 0 is the level side and 1 the period
    // side, while both date boxes belong to the period, 0 its first day and 1 its last.
    for (int i = 0; i < 2; ++i) {
        m_save[i] = MakeButton(QStringLiteral("BtnSave_%1").arg(i), QStringLiteral("저장"), this);
        m_date[i] = new QDateEdit(this);
        m_date[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        m_date[i]->setCalendarPopup(true);
        m_date[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        m_grid[i] = new SpreadGrid(this);
        m_grid[i]->setObjectName(QStringLiteral("fpSpread_%1").arg(i));
        // i is captured by value, so each button and grid keeps its own side after the loop ends.
        connect(m_save[i], &QPushButton::clicked, this, [this, i] { BtnSave_Click(i); });
        connect(m_grid[i], &SpreadGrid::buttonClicked, this,
                [this, i](int col, int row) { fpSpread_ButtonClicked(i, col, row); });
    }
    auto* codeAdd = MakeButton(QStringLiteral("BtnCodeAdd"), QStringLiteral("고객구분 관리"), this);
    connect(codeAdd, &QPushButton::clicked, this, &dlgUpdateCarCodeAmtDiscount::BtnCodeAdd_Click);

    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(new QLabel(QStringLiteral("고객구분"), this));
    levelRow->addWidget(m_level);
    levelRow->addSpacing(12);
    levelRow->addWidget(new QLabel(QStringLiteral("할인율"), this));
    levelRow->addWidget(m_rate[0]);
    levelRow->addWidget(new QLabel(QStringLiteral("%"), this));
    levelRow->addWidget(m_save[0]);
    levelRow->addWidget(codeAdd);
    levelRow->addStretch();

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PlDtKey"));
    auto* panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    panelRow->addWidget(new QLabel(QStringLiteral("기간설명"), panel));
    panelRow->addWidget(m_rate[1], 1);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(new QLabel(QStringLiteral("기간"), this));
    periodRow->addWidget(m_date[0]);
    periodRow->addWidget(new QLabel(QStringLiteral("~"), this));
    periodRow->addWidget(m_date[1]);
    periodRow->addSpacing(12);
    periodRow->addWidget(panel, 1);
    periodRow->addSpacing(12);
    periodRow->addWidget(new QLabel(QStringLiteral("할인율"), this));
    periodRow->addWidget(m_rate[2]);
    periodRow->addWidget(new QLabel(QStringLiteral("%"), this));
    periodRow->addWidget(m_save[1]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(MakeSectionHeading(QStringLiteral("1. 고객구분별 할인율 설정"), this));
    layout->addLayout(levelRow);
    layout->addWidget(
        note(QStringLiteral("(저장시 기존 등록된 고객구분의 할인율은 자동으로 수정이 됩니다.)"), this));
    layout->addWidget(m_grid[0], 1);
    layout->addWidget(MakeSectionHeading(QStringLiteral("2. 기간별 할인율"), this));
    layout->addLayout(periodRow);
    layout->addWidget(
        note(QStringLiteral("(기간별은 수정모드를 지원하지 않습니다. 기존 기간에 대해서 수정시 해제후 신규 "
                            "등록하십시오.)"),
             this));
    layout->addWidget(m_grid[1], 1);

    // The rates take number keys and three bytes, the description fifty.
    NumKeyOnly(m_rate[0]);
    NumKeyOnly(m_rate[2]);
    // Three bytes leave room for a sign and two digits, as in -10 for a 10% surcharge, or for 100
    // without a sign.
    LimitByteLen(m_rate[0], 3);
    LimitByteLen(m_rate[2], 3);
    LimitByteLen(m_rate[1], 50);
    EnterToNext(m_rate[1], m_rate[2]);
    SelectAllText(m_rate[2]);
    // Enter in a rate box saves its own side: box 0 calls index 0, box 2 calls index 1.
    connect(m_rate[0], &QLineEdit::returnPressed, this, [this] { BtnSave_Click(0); });
    connect(m_rate[2], &QLineEdit::returnPressed, this, [this] { BtnSave_Click(1); });
    // activated is emitted for a choice made by the user and not for setCurrentIndex, so resetting
    // the list after a save does not pull the focus to the rate.
    connect(m_level, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_rate[0]->setFocus();
    });

    {
        BusyGuard busy(this);
        InitLevelGrid();
        InitPeriodGrid();
        m_date[0]->setDate(OfficeToday());
        m_date[1]->setDate(OfficeToday());
    }
    resize(860, 720);
}

void dlgUpdateCarCodeAmtDiscount::InitLevelGrid() {
    layOut(m_grid[0], kLevelColumns, QStringLiteral("삭제"));
}

void dlgUpdateCarCodeAmtDiscount::InitPeriodGrid() {
    layOut(m_grid[1], kPeriodColumns, QStringLiteral("해제"));
}

void dlgUpdateCarCodeAmtDiscount::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void dlgUpdateCarCodeAmtDiscount::Form_Activate() {
    // The level list is filled before entry 0 is selected, and the grids follow in the same
    // callback, so list and grids are renewed together.
    ActivateRates(this, [this] {
        FillBasicCombo(m_level, QStringLiteral("15"), QString(), kLevelHeading);
        m_level->setCurrentIndex(0);
        ShowLevelRates();
        ShowPeriodDiscounts();
    });
}

void dlgUpdateCarCodeAmtDiscount::ShowLevelRates() {
    // The grid is laid out anew before the read. If the read fails, the method returns without
    // filling any rows.
    InitLevelGrid();
    QList<LevelRateRow> rows;
    if (!ReadLevelRates(&rows))
        return;
    // The texts follow LevelCol from LvNo to LvEditDt. The key in the second place is what
    // removeRow later passes to DeleteLevelRate, so it must stay there although nobody sees it.
    fillRows(m_grid[0], rows, [](SpreadGrid*, int row, const LevelRateRow& r) {
        return QStringList{QString::number(row), QString::number(r.key), QString::number(r.level), r.levelNm,
                           QString(r.rate + QLatin1Char('%')), r.adminNm, r.regDt, r.updateAdminNm, r.editDt};
    });
}

void dlgUpdateCarCodeAmtDiscount::ShowPeriodDiscounts() {
    InitPeriodGrid();
    QList<PeriodDiscountRow> rows;
    if (!ReadPeriodDiscounts(&rows))
        return;
    fillRows(m_grid[1], rows, [](SpreadGrid* g, int row, const PeriodDiscountRow& r) {
        // Only the status "0" counts as active and is shown white on blue; any other value is
        // shown as released, on red.
        const bool active = r.status == QLatin1String("0");
        if (active)
            SetCellColor(g, PdStatus, row, RGB(0, 0, 255), RGB(255, 255, 255));
        else
            SetCellColor(g, PdStatus, row, RGB(255, 0, 0), 0);
        // The texts follow PeriodCol from PdNo to PdStatus. The rate is shown as it was read,
        // whereas the level grid appends the percent sign itself.
        return QStringList{QString::number(row), QString::number(r.key), r.remark, r.period, r.rate, r.regDt,
                           active ? QStringLiteral("적용") : QStringLiteral("해제")};
    });
}

void dlgUpdateCarCodeAmtDiscount::BtnSave_Click(int index) {
    if (gBusy)
        return;
    if (index == 0)
        saveLevelRate();
    else if (index == 1)
        savePeriodDiscount();
}

// Every check returns before the database is opened, so a refused input keeps what was typed and
// leaves the stored rates alone.
void dlgUpdateCarCodeAmtDiscount::saveLevelRate() {
    if (!CheckRequired(m_rate[0], QStringLiteral("할인율")))
        return;
    if (m_level->currentIndex() <= 0) {
        refuse(QStringLiteral("고객구분별 할인율 : 고객구분을 선택하여 주십시오.!"), kLevelTitle, m_level);
        return;
    }
    const QString text = m_rate[0]->text().trimmed();
    if (text == QLatin1String("0")) {
        refuse(QStringLiteral("고객구분별 할인율 : 할인율을 기재하여 주십시오.!"), kLevelTitle, m_rate[0]);
        return;
    }
    int rate = 0;
    if (!LevelRateValue(text, &rate)) {
        refuse(QStringLiteral("고객구분별 할인율 : 할인율은 숫자로 입력하여 주십시오.!"), kLevelTitle,
               m_rate[0]);
        return;
    }
    // The code is taken from the list before the reset at the end of the method puts it back to
    // the heading.
    const int level = GetComboCode(m_level).toInt();
    {
        BusyGuard busy(this);
        // The second OpenDB runs only if the first one fails, which gives one retry.
        if (OpenDB() || OpenDB()) {
            if (SaveLevelRate(level, rate) == WriteResult::Done) {
                // The grid is reloaded while the connection is still open and before the message,
                // so the new rate is already visible behind it.
                ShowLevelRates();
                MsgBox(QStringLiteral("할인율 설정완료!!! : 정상적으로 할인율을 설정하였습니다.!"),
                       MsgIcon::Information, MsgButtons::Ok, QStringLiteral("할인율 설정완료!!!"));
            }
        }
        CloseDB();
    }
    // The guard has ended here. With the list back on its heading, the next save needs a fresh
    // choice of level.
    m_level->setCurrentIndex(0);
    m_rate[0]->clear();
}

// Registers a new period in the order required texts, rate, dates, duplicate check, insert. The
// first four can each refuse, and none of them changes stored data.
void dlgUpdateCarCodeAmtDiscount::savePeriodDiscount() {
    if (!CheckRequired(m_rate[1], QStringLiteral("기간설명")) ||
        !CheckRequired(m_rate[2], QStringLiteral("할인율")))
        return;
    const QString text = m_rate[2]->text().trimmed();
    if (text == QLatin1String("0")) {
        refuse(QStringLiteral("기간별 할인율 : 할인율을 기재하여 주십시오.!"), kPeriodTitle, m_rate[2]);
        return;
    }
    QString rate;
    if (!PeriodRateValue(text, &rate)) {
        refuse(QStringLiteral("기간별 할인율 : 할인율은 숫자로 입력하여 주십시오.!"), kPeriodTitle,
               m_rate[2]);
        return;
    }
    const QString first = m_date[0]->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString last = m_date[1]->date().toString(QStringLiteral("yyyy-MM-dd"));
    // Without the hyphens both dates are eight digits with the year first, so comparing text
    // compares time: 20240309 sorts before 20240310. Equal dates pass, which allows a period of a
    // single day.
    if (QString(first).remove(QLatin1Char('-')) > QString(last).remove(QLatin1Char('-'))) {
        refuse(
            QStringLiteral(
                "기간별 할인율 : 종료일시가 시작일시보다 과거일수 없습니다. 일시를 다시 선택하여 주십시오."),
            kPeriodTitle, m_date[0]);
        return;
    }
    {
        BusyGuard busy(this);
        if (!OpenDB() && !OpenDB()) {
            m_rate[1]->clear();
            m_rate[2]->clear();
            return;
        }
        bool exists = false;
        // The duplicate check needs the open connection, so it comes after OpenDB. On a duplicate
        // the connection is closed before the message waits for the user, and the typed values
        // stay for correction.
        if (ActivePeriodExists(first, last, &exists) && exists) {
            CloseDB();
            MsgBox(QStringLiteral("기간별 할인율 : 이미 동일한 기간에 대한 할인율이 설정되어 있습니다. "
                                  "확인하여 주십시오.!!!"),
                   MsgIcon::Critical, MsgButtons::Ok, kPeriodTitle);
            return;
        }
        // The connection is tested again because the lookup above has used it in the meantime; no
        // insert is tried on a closed one.
        if (gConn.isOpen() &&
            InsertPeriodDiscount(first, last, rate, m_rate[1]->text()) == WriteResult::Done) {
            ShowPeriodDiscounts();
            MsgBox(QStringLiteral("할인율 설정완료!!! : 정상적으로 할인율을 설정하였습니다.!"),
                   MsgIcon::Information, MsgButtons::Ok, QStringLiteral("할인율 설정완료!!!"));
        }
        CloseDB();
    }
    m_rate[1]->clear();
    m_rate[2]->clear();
}

void dlgUpdateCarCodeAmtDiscount::fpSpread_ButtonClicked(int index, int col, int row) {
    // An index other than 0 or 1 would read past m_grid, so it is ruled out before the grid is
    // asked for its rows.
    if (gBusy || index < 0 || index > 1 || m_grid[index]->sheet()->maxRows() == 0)
        return;
    if ((index == 0 && col == LvDelete) || (index == 1 && col == PdRelease))
        removeRow(index, row);
}

void dlgUpdateCarCodeAmtDiscount::removeRow(int index, int row) {
    // A level's rate is deleted, a period's discount released: the same steps in their own words.
    struct Removal {
        int keyCol, nameCol;
        const char16_t *verb, *pick, *pickTitle, *done, *doneTitle;
    };
    static const Removal kRemovals[2] = {
        {LvKey, LvName, u"삭제", u"삭제확인 : 삭제를 하실 항목을 선택하여 주십시오.!", u"항목 삭제",
         u"삭제완료 : 정상적으로 고객구분별 할인율을 삭제 되었습니다.", u"삭제완료"},
        {PdKey, PdRemark, u"해제", u"해제확인 : 해제 하실 항목을 선택하여 주십시오.!", u"할인율 해제",
         u"해제완료 : 정상적으로 기간별 할인율을 삭제 되었습니다.", u"해제완료"}};
    const Removal& m = kRemovals[index];
    const QString verb = QString::fromUtf16(m.verb);
    const QString title = QStringLiteral("할인율 ") + verb;
    SpreadGrid* g = m_grid[index];
    // The key comes from the hidden column of the clicked row. An empty one means the row has no
    // record behind it, and nothing is asked or written.
    const QString key = GetCellText(g, m.keyCol, row).trimmed();
    if (key.isEmpty()) {
        refuse(QString::fromUtf16(m.pick), QString::fromUtf16(m.pickTitle), nullptr);
        return;
    }
    // Builds the question from the verb and the row's name or description. For grid 0 the verb 삭제
    // appears both before the name and in the closing question. Anything but Yes leaves before the
    // database is opened.
    if (MsgBox(verb + QStringLiteral("확인 : ") + GetCellText(g, m.nameCol, row).trimmed() +
                   QStringLiteral("에 대한 할인율을 ") + verb + QStringLiteral("하시겠습니까.?"),
               MsgIcon::Question, MsgButtons::YesNo, title) != MsgAnswer::Yes)
        return;
    BusyGuard busy(this);
    if (!OpenDB() && !OpenDB())
        return;
    // Both calls report one of the results told apart below. Done and Gone each have their own
    // message, while Failed shows none here.
    const WriteResult r = index == 0 ? DeleteLevelRate(key.toInt()) : ReleasePeriodDiscount(key.toInt());
    if (r == WriteResult::Done)
        MsgBox(QString::fromUtf16(m.done), MsgIcon::Information, MsgButtons::Ok, QString::fromUtf16(m.doneTitle));
    else if (r == WriteResult::Gone)
        ShowRecordGone(title);
    // Gone reloads the grid as well as Done, since the row shown no longer matches the stored
    // data. A connection that is closed by now is opened again first; after Failed the grid stays
    // as it was.
    if (r != WriteResult::Failed && (gConn.isOpen() || OpenDB())) {
        if (index == 0)
            ShowLevelRates();
        else
            ShowPeriodDiscounts();
    }
    CloseDB();
}

void dlgUpdateCarCodeAmtDiscount::BtnCodeAdd_Click() {
    if (gBusy)
        return;
    // The code "15" must be the same one that Form_Activate passes to FillBasicCombo, or the
    // editor would change a different list from the one shown here.
    dlgBasicCode::ShowPicker(this, QStringLiteral("dlgUpdateCarCodeAmtDiscount"), QStringLiteral("15"));
    // The editor writes nothing back; this dialog is active again and refills itself.
    Form_Activate();
}

