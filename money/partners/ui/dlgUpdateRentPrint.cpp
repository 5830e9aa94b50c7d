/*
 * Lets the user issue, change and print a statement made of rental lines. The customer and the
 * lines come from a picker, which is handed the dialog and fills it through setRentPickHeader and
 * appendRentPickLine, or from the store through Sp_GetRentPrint. The widgets themselves hold the
 * data: keys sit in Tags, sums in the display panels, and input() reads them all back for
 * FormRentPrint, which both checkInput and write go through before SaveRentPrint. The store's key
 * reaches the heading's Tag only in saved(), and printing works from that key, so a new statement
 * is stored before it is printed. While m_filling is set, rowChanged leaves cells written by code
 * alone.
 */
#include "money/partners/ui/dlgUpdateRentPrint.h"

#include "core/db/DBConnect.h"
#include "core/text/KeyMap.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/app/OpenForms.h"
#include "core/grid/PrintedText.h"
#include "core/settings/Session.h"
#include "core/grid/SpreadModel.h"
#include "core/app/WidgetTag.h"
#include "money/partners/RentPrintRules.h"
#include "money/partners/RentPrintStore.h"
#include "printing/LongTermBill.h"
#include "widgets/inputs/DialogLook.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/inputs/InputMask.h"
#include "widgets/inputs/MonthViewPanel.h"
#include "widgets/grid/SpreadDelegate.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <cmath>

namespace {

// Columns count from 1 as in SpreadModel, so Qt's model indexes are one less. The order is a
// contract: the heading table, the lines appended by the picker, the stored lines and the rows of
// input() all match it by position. ColUnit to ColTotal must stay adjacent because they are tested
// as a range, and ColSupply, ColVat, ColTotal because SetTotalAmt steps through them.
enum Col {
    ColSeq = 1,
    ColCarNo,
    ColCarNm,
    ColStart,
    ColEnd,
    ColUnit,
    ColExtra,
    ColSupply,
    ColVat,
    ColTotal,
    ColRemark,
    ColOrderId,
    ColOrderType,
    ColCount = ColOrderType
};

// Panels PLtxtBack 4 and 6 to 11 in m_panel by their index.
enum Panel { PnlOrderNo = 4, PnlTel = 6, PnlHTel = 7, PnlCnt = 8, PnlAmt = 9, PnlVat = 10, PnlTotal = 11 };

const QString kTitle = QStringLiteral("거래명세서");

// One opener for the whole program, built on first use. It stays empty until setRentPickerOpener
// is called, so BtnSelect_Click tests it before calling.
dlgUpdateRentPrint::RentPickerOpener& pickerOpener() {
    static dlgUpdateRentPrint::RentPickerOpener opener;
    return opener;
}

// Unlike the picker opener this one starts with a working default, and setStatementPrint puts that
// default back when given an empty function, so it can be called without a test.
dlgUpdateRentPrint::StatementPrint& statementPrint() {
    static dlgUpdateRentPrint::StatementPrint print = [](const QString& estCd) { PrintLongTermBill(estCd); };
    return print;
}

// The grid's cells take what their column holds: dates and the remark as text of their length, the
// amounts as whole won within what an amount cell holds; anything else is refused with a message,
// the cell keeping what it had.
class StatementCellDelegate : public SpreadDelegate {
public:
    // The two callbacks show the messages, which keeps the delegate free of any knowledge of the
    // dialog. The first is for a refused amount, the second for a refused day and takes the text
    // to show.
    StatementCellDelegate(QObject* parent, std::function<void()> refused, std::function<void(QString)> periodRefused)
        : SpreadDelegate(parent), m_refused(std::move(refused)), m_periodRefused(std::move(periodRefused)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* w = SpreadDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const int col = index.column() + 1;
            if (col == ColStart || col == ColEnd)
                edit->setMaxLength(10);
            else if (col == ColRemark)
                edit->setMaxLength(50);
        }
        return w;
    }

    // Amount columns go through StatementAmount, the two day columns through CheckRentPeriod, and
    // the remaining ones through the base class. A refusal returns without writing to the model,
    // which is what leaves the old value in the cell.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const int col = index.column() + 1;
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && col >= ColUnit && col <= ColTotal) {
            QVariant amount;
            if (!StatementAmount(edit->text(), &amount)) {
                // The message waits for the event loop, so the view finishes closing the editor
                // before a modal box takes the focus. The callback is copied into the lambda and
                // does not depend on the delegate still being there.
                QTimer::singleShot(0, [r = m_refused] { r(); });
                return;
            }
            // An accepted entry without an amount empties the cell; it does not become 0.
            model->setData(index, amount.isNull() ? QString() : amount.toString(), Qt::EditRole);
            return;
        }
        if (edit && (col == ColStart || col == ColEnd)) {
            // A day the period cannot hold stays out; the cell keeps its day.
            const QString day = edit->text().trimmed();
            // The partner day is read from the model because the editor holds just the one being
            // typed.
            const QString other = model->index(index.row(), (col == ColStart ? ColEnd : ColStart) - 1).data().toString();
            const RentPeriodFault fault =
                col == ColStart ? CheckRentPeriod(day, other) : CheckRentPeriod(other, day);
            // Only a fault of the edited cell refuses the entry. If the start is typed while the
            // end is unreadable, BadEnd lets the start through, otherwise a row with two bad days
            // could never be corrected; checkInput looks at both again. EndBeforeStart counts
            // against whichever cell is edited, so moving a period from March to May means typing
            // the end first: a start in May against an end in March is refused.
            const bool own = fault == RentPeriodFault::EndBeforeStart ||
                             fault == (col == ColStart ? RentPeriodFault::BadStart : RentPeriodFault::BadEnd);
            if (own) {
                // When the start is the cell being typed, the text names the start, so the user is
                // pointed at the value just entered.
                const QString text = fault == RentPeriodFault::EndBeforeStart && col == ColStart
                                         ? QStringLiteral("대여시작 : 대여시작일이 대여종료일보다 늦을 수 없습니다. "
                                                          "다시 확인하여 주십시오.")
                                         : RentPeriodFaultText(fault);
                QTimer::singleShot(0, [r = m_periodRefused, text] { r(text); });
                return;
            }
            model->setData(index, day, Qt::EditRole);
            return;
        }
        SpreadDelegate::setModelData(editor, model, index);
    }

private:
    std::function<void()> m_refused;
    std::function<void(QString)> m_periodRefused;
};

QLabel* displayPanel(QWidget* parent, int index, int minWidth) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("PLtxtBack_%1").arg(index));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(minWidth);
    l->setMinimumHeight(24);
    l->setStyleSheet(QStringLiteral("QLabel { background: #f4f4f4; padding: 0 4px; }"));
    return l;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setMinimumWidth(70);
    return l;
}

// Changes the look only. Box 0 is made read-only separately, while box 4 stays open for typing
// because its text is what BtnSelect_Click searches for.
void greyBox(QLineEdit* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(236, 236, 236));
    box->setPalette(p);
}

// No value becomes an empty text, which keeps a missing amount apart from an amount of 0.
QString amountText(const std::optional<qint64>& v) {
    return v ? QString::number(*v) : QString();
}

} // namespace

// Applies to every dialog of this class, open ones included, since the opener is shared.
void dlgUpdateRentPrint::setRentPickerOpener(RentPickerOpener opener) {
    pickerOpener() = std::move(opener);
}

void dlgUpdateRentPrint::setStatementPrint(StatementPrint print) {
    statementPrint() = print ? std::move(print) : [](const QString& estCd) { PrintLongTermBill(estCd); };
}

// Uses the same print function as PrintStatement, so a replacement set through setStatementPrint
// holds for both.
void dlgUpdateRentPrint::RunStatementPrint(const QString& estCd) {
    statementPrint()(estCd);
}

// The order matters: buildFields creates the widgets the rest works on, the date has to be in box
// 0 before SetRentPrintNo can ask for a number, and the accounts must be listed before the first
// one is selected. For an edit the number and account are left to Sp_GetRentPrint.
dlgUpdateRentPrint::dlgUpdateRentPrint(bool add, QWidget* parent)
    : EditDialog(add, QStringLiteral("PLTitle"), QStringLiteral("거래명세서 "), parent) {
    setObjectName(QStringLiteral("dlgUpdateRentPrint"));
    setWindowTitle(add ? QStringLiteral("거래명세서 발행") : QStringLiteral("거래명세서 수정"));
    titlePanel()->setText((add ? QStringLiteral("거래명세서 발행") : QStringLiteral("거래명세서 수정")) +
                          QStringLiteral(" - 발행된 거래명세서는 보조업무 - 거래명세서 관리에서 확인이 가능합니다."));
    guardRow("EstimateMst", "EstCd");
    buildFields();
    // The 2 is the index extraButton compares with to start PrintStatement.
    addButton(2, QStringLiteral("명세서 출력"));
    setRefresh([this] { refreshOpener(); });
    watchKeys();
    {
        BusyGuard busy(this);
        const QDate today = OfficeToday();
        m_monthView->setDate(today);
        m_box[0]->setText(DateText(today));
        InitRentPrintGrid();
        fillAccounts();
        if (pboolAdd) {
            SetRentPrintNo();
            // Without any account the index is -1; the statement can still be filled in, but
            // accountChosen stops the printing.
            m_bank->setCurrentIndex(m_bank->count() > 0 ? 0 : -1);
        }
    }
    resize(1130, 760);
}

// Creates and wires the widgets but puts no data in them. The object names carry the same indexes
// as m_box, m_panel and m_regDt, so an index changed here has to change in both places.
void dlgUpdateRentPrint::buildFields() {
    auto* grid = new QGridLayout;
    m_key = MakeSectionHeading(QStringLiteral("1. 발행정보"), this);
    m_key->setObjectName(QStringLiteral("LblKey"));
    grid->addWidget(m_key, 0, 0, 1, 6);

    // The issue date is taken from the calendar only.
    m_box[0] = new QLineEdit(this);
    m_box[0]->setObjectName(QStringLiteral("txtUpdate_0"));
    m_box[0]->setReadOnly(true);
    greyBox(m_box[0]);
    const Field dateField = addField(m_box[0], QStringLiteral("발행일시"), 0, -1);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dateField.panel, 1);
    auto* dtSelect = MakeButton(QStringLiteral("BtnDtSelect_1"), QStringLiteral("▼"), this);
    auto* dtCancel = MakeButton(QStringLiteral("BtnDtCancel_1"), QStringLiteral("X"), this);
    for (QPushButton* b : {dtSelect, dtCancel}) {
        b->setFixedWidth(28);
        // A button in a QDialog is auto-default and would react to Enter, which here moves between
        // fields or opens the calendar and the picker.
        b->setAutoDefault(false);
        dateRow->addWidget(b);
    }
    grid->addWidget(dateField.caption, 1, 0);
    grid->addLayout(dateRow, 1, 1);
    // The busy test sits in the connection because BtnDtSelect_Click and BtnDtCancel_Click do not
    // make it themselves, unlike BtnSelect_Click and CommandButtonX1_Click.
    connect(dtSelect, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            BtnDtSelect_Click();
    });
    connect(dtCancel, &QPushButton::clicked, this, [this] {
        if (!gBusy)
            BtnDtCancel_Click();
    });

    m_box[1] = addBox(1, QStringLiteral("발행번호"));
    grid->addWidget(field(1).caption, 1, 2);
    grid->addWidget(field(1).panel, 1, 3);
    m_box[2] = addBox(2, QStringLiteral("계산서번호"));
    grid->addWidget(field(2).caption, 2, 0);
    grid->addWidget(field(2).panel, 2, 1);
    m_bank = new QComboBox(this);
    m_bank->setObjectName(QStringLiteral("CbBank"));
    m_bank->setMinimumWidth(150);
    grid->addWidget(caption(QStringLiteral("입금계좌"), this), 2, 2);
    grid->addWidget(m_bank, 2, 3);
    m_remark = addMemo(3, QStringLiteral("비고사항"));
    m_remark->setFixedHeight(54);
    grid->addWidget(field(3).caption, 3, 0);
    grid->addWidget(field(3).panel, 3, 1, 1, 5);
    auto* note = new QLabel(
        QStringLiteral("(공급자 정보 및 입금계좌 정보는 프로그램 환경설정에 설정된 데이터를 기준으로 합니다. )"), this);
    note->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; }"));
    grid->addWidget(note, 4, 0, 1, 6);

    grid->addWidget(MakeSectionHeading(QStringLiteral("2. 발행대상"), this), 5, 0, 1, 6);
    m_box[4] = new QLineEdit(this);
    m_box[4]->setObjectName(QStringLiteral("txtUpdate_4"));
    greyBox(m_box[4]);
    const Field custField = addField(m_box[4], QStringLiteral("고객성명"), 4, -1);
    auto* custRow = new QHBoxLayout;
    custRow->addWidget(custField.panel, 1);
    auto* select = MakeButton(QStringLiteral("BtnSelect"), QStringLiteral("찾기"), this);
    select->setAutoDefault(false);
    custRow->addWidget(select);
    grid->addWidget(custField.caption, 6, 0);
    grid->addLayout(custRow, 6, 1);
    connect(select, &QPushButton::clicked, this, &dlgUpdateRentPrint::BtnSelect_Click);
    m_panel[PnlOrderNo] = displayPanel(this, PnlOrderNo, 140);
    grid->addWidget(caption(QStringLiteral("계약번호"), this), 6, 2);
    grid->addWidget(m_panel[PnlOrderNo], 6, 3);
    m_panel[PnlTel] = displayPanel(this, PnlTel, 140);
    m_panel[PnlHTel] = displayPanel(this, PnlHTel, 140);
    grid->addWidget(caption(QStringLiteral("전화번호"), this), 7, 0);
    grid->addWidget(m_panel[PnlTel], 7, 1);
    grid->addWidget(caption(QStringLiteral("휴대번호"), this), 7, 2);
    grid->addWidget(m_panel[PnlHTel], 7, 3);
    m_monthly = new QCheckBox(QStringLiteral("※ 중기,장기대여시 발행일시 기준으로 자동으로 월기간 및 차종요금에 등록된 월 "
                                             "대여요금을 가지고 옵니다."),
                              this);
    m_monthly->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(m_monthly, 8, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    body()->addLayout(grid);

    auto* gridHead = new QHBoxLayout;
    gridHead->addStretch(1);
    auto* restart = MakeButton(QStringLiteral("CommandButtonX1"), QStringLiteral("다시작성하기"), this);
    restart->setAutoDefault(false);
    gridHead->addWidget(restart);
    body()->addLayout(gridHead);
    connect(restart, &QPushButton::clicked, this, &dlgUpdateRentPrint::CommandButtonX1_Click);

    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpread"));
    m_grid->setMinimumHeight(260);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // One delegate serves all the listed columns and tells them apart by index. The grid is its
    // parent and owns it, since setItemDelegateForColumn takes no ownership. The callbacks run
    // from a zero timer, possibly after the dialog is gone, hence the QPointer tests.
    auto* cells = new StatementCellDelegate(
        m_grid,
        [self = QPointer<dlgUpdateRentPrint>(this)] {
            if (self)
                self->showAmountRefusal();
        },
        [self = QPointer<dlgUpdateRentPrint>(this)](const QString& text) {
            if (self)
                MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("대여기간"));
        });
    // The columns left out here, the sequence number, the car and the two hidden keys, keep the
    // grid's own delegate.
    for (int c : {ColStart, ColEnd, ColUnit, ColExtra, ColSupply, ColVat, ColTotal, ColRemark})
        m_grid->setItemDelegateForColumn(c - 1, cells);
    body()->addWidget(m_grid, 1);
    // Passes on the top left cell of the change, converted to 1-based numbers. This fires for
    // writes by code as well as by the user, which is why rowChanged needs its guards.
    connect(m_grid->sheet(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex&) { rowChanged(from.column() + 1, from.row() + 1); });

    auto* totals = new QHBoxLayout;
    const std::pair<int, const char16_t*> sums[] = {
        {PnlCnt, u"총 건수"}, {PnlAmt, u"공급가액"}, {PnlVat, u"부가세"}, {PnlTotal, u"총 합계"}};
    for (const auto& [index, text] : sums) {
        totals->addWidget(caption(QString::fromUtf16(text), this));
        m_panel[index] = displayPanel(this, index, 110);
        m_panel[index]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(m_panel[index], 1);
    }
    body()->addLayout(totals);
    for (int i = 0; i < 2; ++i) {
        m_regDt[i] = new QLabel(this);
        m_regDt[i]->setObjectName(QStringLiteral("LblRegDt_%1").arg(i));
        body()->addWidget(m_regDt[i]);
    }

    // A single panel, hidden until it is popped up under the date box. Its day and its today
    // button both end in takeDate, so a date is entered in one way only.
    m_monthView = new MonthViewPanel(this);
    m_monthView->hide();
    connect(m_monthView, &MonthViewPanel::dateTaken, this, [this](const QDate& d) {
        if (!gBusy)
            takeDate(d);
    });
    connect(m_monthView, &MonthViewPanel::todayAsked, this, [this] { btnMonthView_Click(0); });
    connect(m_monthView, &MonthViewPanel::cancelAsked, this, [this] { btnMonthView_Click(1); });

    LimitByteLen(m_box[1], 20);
    LimitByteLen(m_box[2], 20);
    LimitByteLen(m_remark, 250);
    LimitByteLen(m_box[4], 30);
    // Enter walks from the issue number to the bill number and on to the remark. In the date, the
    // customer and the grid it runs an action instead, which is why the key map below switches the
    // default button off.
    EnterToNext(m_box[1], m_box[2]);
    SelectAllText(m_box[2]);
    EnterToNext(m_box[2], m_remark);
    (new KeyMap(this))
        ->noDefaultButton()
        .onEnter(m_box[0], [this] { BtnDtSelect_Click(); })
        .onEnter(m_box[4], [this] { BtnSelect_Click(); })
        .onEnter(m_grid, [this] { enterInGrid(); });
}

// Formats the grid and also empties it, since the row count goes to 0. That makes it the reset
// behind CommandButtonX1_Click and the first step of filling the grid on a load; calling it after
// lines were added would lose them.
void dlgUpdateRentPrint::InitRentPrintGrid() {
    m_grid->setUpdatesEnabled(false);
    InitSpread(m_grid);
    m_grid->setOperationMode(Spread::ModeNormal);
    SpreadModel* s = m_grid->sheet();
    s->setMaxCols(ColCount);
    s->setMaxRows(0);
    s->setHeaderRowHeightPt(18);
    s->setRowHeightPt(20);
    struct Def {
        const char16_t* header;
        double width;
        int align;
        ColorRef back;
    };
    // clang-format off
    const Def defs[ColCount] = {
        {u"순번",     4,    Spread::AlignCenter, RGB(234, 233, 191)},
        {u"차량번호", 10,   Spread::AlignCenter, RGB(228, 234, 244)},
        {u"차량모델", 12.5, Spread::AlignLeft,   RGB(228, 234, 244)},
        {u"대여시작", 9,    Spread::AlignCenter, 0},
        {u"대여종료", 9,    Spread::AlignCenter, 0},
        {u"대여요금", 9,    Spread::AlignRight,  0},
        {u"부대비용", 8,    Spread::AlignRight,  0},
        {u"공급가액", 9,    Spread::AlignRight,  0},
        {u"부가세",   8,    Spread::AlignRight,  0},
        {u"총청구액", 10,   Spread::AlignRight,  0},
        {u"비고사항", 10.2, Spread::AlignLeft,   0},
        {u"",         0,    Spread::AlignLeft,   0},
        {u"",         0,    Spread::AlignLeft,   0},
    };
    // clang-format on
    for (int c = 1; c <= ColCount; ++c) {
        // A background of 0 means no colour of its own, so black cannot be given through this
        // table.
        const Def& d = defs[c - 1];
        s->setHeaderText(1, c, QString::fromUtf16(d.header));
        m_grid->setColWidthChars(c, d.width);
        // Row -1 addresses the whole column. There are no rows yet at this point, so the format is
        // meant for those added later.
        s->setRow(-1);
        s->setCol(c);
        s->setProp(Spread::Prop::HAlign, d.align);
        s->setProp(Spread::Prop::VAlign, Spread::AlignVCenter);
        if (d.back)
            SetCellColor(m_grid, c, -1, d.back, 0);
    }
    // Days and remark are edited as plain text; the delegate does the checking.
    for (int c : {ColStart, ColEnd, ColRemark}) {
        s->setRow(-1);
        s->setCol(c);
        s->setProp(Spread::Prop::CellType, Spread::Edit);
        s->setProp(Spread::Prop::Lock, false);
    }
    // The amounts are unlocked too, the computed ones included, so supply, VAT and total can be
    // corrected by hand.
    for (int c = ColUnit; c <= ColTotal; ++c) {
        SetColNum(m_grid, c);
        SetCellAmt2(m_grid, c, -1);
        s->setRow(-1);
        s->setCol(c);
        s->setProp(Spread::Prop::Lock, false);
    }
    // The order's id and type are not shown but travel with the row: input() reads them back with
    // the visible cells.
    HideCol(m_grid, ColOrderId);
    HideCol(m_grid, ColOrderType);
    m_grid->setUpdatesEnabled(true);
}

// Sets the name and contract number without a customer key. checkInput therefore still refuses the
// save until a rental has been picked and setRentPickHeader has filled the Tag.
void dlgUpdateRentPrint::setRenter(const QString& name, const QString& orderNo) {
    m_box[4]->setText(name);
    m_panel[PnlOrderNo]->setText(orderNo);
}

// Empty for a new statement until its first successful save; toInt() on it then gives 0.
QString dlgUpdateRentPrint::statementKey() const {
    return GetTag(m_key).trimmed();
}

// ---- numbering and the calendar

void dlgUpdateRentPrint::SetRentPrintNo() {
    // Only a new, dated statement is given a number; an edited one keeps the number it was issued
    // under.
    if (m_box[0]->text().trimmed().isEmpty() || !pboolAdd)
        return;
    BusyGuard busy(this);
    // The second OpenDB runs only when the first one failed, as a single retry. If both fail, the
    // number already in the box stays.
    if (OpenDB() || OpenDB()) {
        QString number;
        if (ReadRentPrintNextNo(m_box[0]->text(), &number)) {
            m_box[1]->setText(number);
            // The proposal is remembered so that write() can tell an untouched number from one the
            // user typed.
            m_proposed = number;
        }
    }
    CloseDB();
}

void dlgUpdateRentPrint::BtnDtSelect_Click() {
    // A second press closes the open calendar instead of opening it again.
    if (m_monthView->hideIfOpen())
        return;
    // takeDate accepts a day only while this slot is set, so the two values have to stay the same.
    m_monthView->setSlot(QStringLiteral("1"));
    // The Tag holds the last day taken or loaded. In a new dialog and after BtnDtCancel_Click it
    // is empty, and the calendar then stays on the day it already has.
    const QDate shown = DateFromText(GetTag(m_box[0]));
    if (shown.isValid())
        m_monthView->setDate(shown);
    m_monthView->popUpUnder(m_box[0]);
    m_monthView->labelYears(m_monthView->calendar()->selectedDate().year());
}

// The text and the Tag are set together, and only then is a number requested, because
// SetRentPrintNo reads the date from the box. On a new statement this replaces a number the user
// had typed.
void dlgUpdateRentPrint::takeDate(const QDate& date) {
    const bool forDate = m_monthView->slot() == u"1";
    m_monthView->hide();
    if (!forDate)
        return;
    const QString text = DateText(date);
    SetTag(m_box[0], text);
    m_box[0]->setText(text);
    SetRentPrintNo();
    m_box[1]->setFocus();
}

void dlgUpdateRentPrint::btnMonthView_Click(int index) {
    if (index == 0) {
        const QDate today = OfficeToday();
        m_monthView->setDate(today);
        takeDate(today);
        return;
    }
    m_monthView->hide();
}

// Clears the Tag with the text, so the calendar does not return to the removed day. The issue
// number stays, but saving and picking both ask for a date again.
void dlgUpdateRentPrint::BtnDtCancel_Click() {
    m_box[0]->clear();
    SetTag(m_box[0], QString());
}

// ---- the lines

QString dlgUpdateRentPrint::rentPickIssueDate() const {
    return m_box[0]->text().trimmed();
}

bool dlgUpdateRentPrint::rentPickMonthly() const {
    return m_monthly->isChecked();
}

// Rows and statement lines are the same thing here; the grid holds no spare empty row.
int dlgUpdateRentPrint::rentPickLineCount() const {
    return m_grid->sheet()->maxRows();
}

// Adds one line below the existing ones. m_filling keeps rowChanged from recomputing the split
// when the unit price is written, so the picker's supply and VAT survive. The sums are not updated
// here: SetTotalAmt has to run after the last line for the panels to follow.
void dlgUpdateRentPrint::appendRentPickLine(const StatementRentLine& line) {
    QScopedValueRollback<bool> filling(m_filling, true);
    SpreadModel* s = m_grid->sheet();
    const int row = s->maxRows() + 1;
    s->setMaxRows(row);
    // The split comes as the picker computes it (a quotient, a VAT of four decimals): to the won.
    const std::optional<qint64> supply =
        line.supply ? std::optional<qint64>(qint64(std::llround(*line.supply))) : std::nullopt;
    const std::optional<qint64> vat = line.vat ? std::optional<qint64>(line.vat->rounded()) : std::nullopt;
    // One entry per column in the order of Col. The extra charge and the remark start empty
    // because the picked line brings neither.
    const QStringList cells = {QString::number(row), line.carNo, line.carNm, line.startDay, line.endDay,
                               amountText(CellAmount(line.unit)), QString(), amountText(supply), amountText(vat),
                               amountText(CellAmount(line.total)), QString(), line.orderId, line.orderType};
    for (int c = 1; c <= ColCount; ++c) {
        const QString& v = cells[c - 1];
        const bool amount = c >= ColUnit && c <= ColTotal;
        // Amounts go in as numbers and everything else as text; an empty amount stays an empty
        // text, since converting it would show a 0.
        s->setText(c, row, amount && !v.isEmpty() ? QVariant(v.toLongLong()) : QVariant(v));
    }
}

// The customer's key goes into the Tag of the name box, where input() and checkInput look for it.
void dlgUpdateRentPrint::setRentPickHeader(const StatementRentHeader& header) {
    m_box[4]->setText(header.custNm);
    SetTag(m_box[4], header.custCd);
    m_panel[PnlOrderNo]->setText(header.orderNo);
    m_panel[PnlTel]->setText(header.telNo);
    m_panel[PnlHTel]->setText(header.hTelNo);
}

// Only the unit price and the extra charge trigger a recalculation. A supply, VAT or total typed
// by hand is kept as entered, until the next change to one of those two overwrites it.
void dlgUpdateRentPrint::rowChanged(int col, int row) {
    if (m_filling || gBusy || (col != ColUnit && col != ColExtra))
        return;
    // The three writes below raise dataChanged again; the flag keeps them from coming back into
    // this method.
    QScopedValueRollback<bool> filling(m_filling, true);
    // The total is formed first and then split, so supply and VAT are both taken from the total
    // and not added on top of it.
    const qint64 total =
        LineTotal(CellAmount(GetCellText(m_grid, ColUnit, row)), CellAmount(GetCellText(m_grid, ColExtra, row)));
    const VatSplit split = SplitLineTotal(total);
    SpreadModel* s = m_grid->sheet();
    s->setText(ColTotal, row, QVariant(total));
    s->setText(ColSupply, row, QVariant(split.supply));
    s->setText(ColVat, row, QVariant(split.vat));
    SetTotalAmt();
}

// Sums supply, VAT and total each from its own column; the grand total is not derived from the
// other two. Lines of 100000 + 10000 = 110000 and 50000 + 5000 = 55000 give a count of 2 and sums
// of 150000, 15000 and 165000. Empty cells add nothing. The panels are more than display: input()
// reads the statement's count and sums from them.
void dlgUpdateRentPrint::SetTotalAmt() {
    const int rows = m_grid->sheet()->maxRows();
    qint64 sums[3] = {0, 0, 0};
    for (int r = 1; r <= rows; ++r) {
        for (int k = 0; k < 3; ++k) {
            const QString text = GetCellText(m_grid, ColSupply + k, r).trimmed();
            if (text.isEmpty())
                continue;
            const std::optional<qint64> v = CellAmount(text);
            if (!v)
                return; // an amount cell holds only numbers; nothing is changed otherwise
            sums[k] += *v;
        }
    }
    // Written only after all rows have been read, so the four panels always belong to the same
    // state of the grid.
    m_panel[PnlCnt]->setText(QString::number(rows));
    m_panel[PnlAmt]->setText(PanelAmount(sums[0]));
    m_panel[PnlVat]->setText(PanelAmount(sums[1]));
    m_panel[PnlTotal]->setText(PanelAmount(sums[2]));
}

// Starts the lines over; the date, the numbers, the remark and the customer are left as they are.
void dlgUpdateRentPrint::CommandButtonX1_Click() {
    if (gBusy)
        return;
    BusyGuard busy(this);
    InitRentPrintGrid();
}

void dlgUpdateRentPrint::enterInGrid() {
    const int rows = m_grid->sheet()->maxRows();
    const int col = m_grid->activeCol();
    const int row = m_grid->activeRow();
    if (rows == 0 || row < 1)
        return;
    if (col < ColTotal)
        m_grid->setActiveCell(col + 1, row);
    else if (row < rows)
        m_grid->setActiveCell(ColUnit, row + 1);
}

void dlgUpdateRentPrint::showAmountRefusal() {
    MsgBox(QStringLiteral("금액입력 : 금액은 -99,999,999 ~ 99,999,999 사이의 숫자로 입력하여 주십시오.!!!"),
           MsgIcon::Critical, MsgButtons::Ok, kTitle);
}

void dlgUpdateRentPrint::BtnSelect_Click() {
    if (gBusy)
        return;
    if (m_box[4]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("거래명세서를 발급하실 고객성명을 입력하신후 대여내역을 검색하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, kTitle);
        m_box[4]->setFocus();
        return;
    }
    // The picker's period lies around the issue date, so it needs one.
    if (!CheckRequired(m_box[0], QStringLiteral("발행일시")))
        return;
    const QDate issue = DateFromText(m_box[0]->text().trimmed());
    // The dialog passes itself along, which is how the picker reaches the rentPick methods and
    // adds its lines. The typed name serves as the search text.
    if (pickerOpener())
        pickerOpener()(this, issue, m_box[4]->text().trimmed());
    m_grid->setFocus();
}

// ---- save and print

RentPrintInput dlgUpdateRentPrint::input() const {
    // Collects plain texts without judging them; FormRentPrint does the converting and checking.
    // Any new field has to be added here to reach the store.
    RentPrintInput in;
    in.estDt = m_box[0]->text();
    in.estNo = m_box[1]->text();
    in.estTaxNo = m_box[2]->text();
    in.remark = m_remark->toPlainText();
    in.custCd = GetTag(m_box[4]);
    // Count and sums are taken as the panels show them and are not added up again from the lines.
    in.cnt = m_panel[PnlCnt]->text();
    in.amt = m_panel[PnlAmt]->text();
    in.vat = m_panel[PnlVat]->text();
    in.total = m_panel[PnlTotal]->text();
    // No selected account is handed over as 0.
    in.bankAccount = m_bank->currentIndex() < 0 ? 0 : m_bank->currentData().toInt();
    const int rows = m_grid->sheet()->maxRows();
    for (int r = 1; r <= rows; ++r) {
        // The whole row goes along by position, hidden columns included.
        QStringList cells;
        for (int c = 1; c <= ColCount; ++c)
            cells << GetCellText(m_grid, c, r);
        in.lines << cells;
    }
    return in;
}

// Goes from the missing header fields to the lines and ends with a trial run of FormRentPrint. It
// stops at the first fault, so the user sees one message at a time, mostly with the focus on the
// place to correct.
bool dlgUpdateRentPrint::checkInput() {
    if (!CheckRequired(m_box[0], QStringLiteral("발행일시")) || !CheckRequired(m_box[4], QStringLiteral("발행대상")))
        return false;
    if (m_grid->sheet()->maxRows() == 0) {
        MsgBox(QStringLiteral("거래명세서 발행내역이 없습니다. 발행하실 내역을 추가 하신후 저장하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("발행내역"));
        return false;
    }
    // A statement without its customer could be neither listed nor opened again.
    if (GetTag(m_box[4]).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("발행대상 : 고객이 선택되지 않았습니다. [찾기]로 대여내역을 선택하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("발행대상"));
        m_box[4]->setFocus();
        return false;
    }
    // A period that reached the grid another way (a stored statement) is held to the same rule.
    for (int r = 1; r <= m_grid->sheet()->maxRows(); ++r) {
        const RentPeriodFault period =
            CheckRentPeriod(GetCellText(m_grid, ColStart, r), GetCellText(m_grid, ColEnd, r));
        if (period == RentPeriodFault::None)
            continue;
        MsgBox(QStringLiteral("발행내역 : %1번째 줄의 ").arg(r) + RentPeriodFaultText(period), MsgIcon::Critical,
               MsgButtons::Ok, QStringLiteral("대여기간"));
        // Only BadStart leads to the start cell; an unreadable end and an end before the start
        // both lead to the end cell.
        m_grid->setActiveCell(period == RentPeriodFault::BadStart ? ColStart : ColEnd, r);
        m_grid->setFocus();
        return false;
    }
    RentPrintValues values;
    RentPrintFault fault;
    if (!FormRentPrint(input(), &values, &fault)) {
        // A row above 0 means the fault lies in a line, and its column supplies the heading for
        // the message. Otherwise it concerns a header field, which is known by name only.
        if (fault.row > 0) {
            MsgBox(QStringLiteral("발행내역 : %1번째 줄의 %2 값이 올바르지 않습니다.")
                       .arg(fault.row)
                       .arg(m_grid->sheet()->headerText(1, fault.col)),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("발행내역"));
            m_grid->setActiveCell(fault.col, fault.row);
            m_grid->setFocus();
        } else {
            MsgBox(fault.field + QStringLiteral(" : 값이 올바르지 않습니다."), MsgIcon::Critical, MsgButtons::Ok,
                   fault.field);
        }
        return false;
    }
    return true;
}

WriteResult dlgUpdateRentPrint::write() {
    RentPrintValues values;
    RentPrintFault fault;
    // The values are formed again from the widgets because checkInput keeps none. A failure here
    // gives no message of its own.
    if (!FormRentPrint(input(), &values, &fault))
        return WriteResult::Failed;
    // The store may pick another number only for a new statement whose proposed number is
    // untouched. With 12 proposed and 12 still in the box, draw is true; if the user typed 20, it
    // is false.
    const bool draw = pboolAdd && !m_proposed.isEmpty() && m_box[1]->text().trimmed() == m_proposed;
    RentPrintSaved saved;
    const WriteResult r =
        SaveRentPrint(values, pboolAdd, statementKey().toInt(), draw, gAdminCd, gAgentCd, &saved);
    // Cleared on each attempt, so a notice from an earlier save cannot show up again.
    m_takenNo.clear();
    if (r == WriteResult::Done) {
        // Key and number are only parked here; saved() moves them into the dialog.
        m_savedKey = QString::number(saved.estCd);
        m_savedNo = saved.estNo;
        // If 12 was proposed but the store came back with 13, 12 is kept as the number taken
        // elsewhere, for redrawnText to report.
        if (draw && saved.estNo.trimmed() != m_box[1]->text().trimmed())
            m_takenNo = m_box[1]->text().trimmed();
    }
    return r;
}

// Makes sense only while m_takenNo is filled; both callers test that first.
QString dlgUpdateRentPrint::redrawnText() const {
    return QStringLiteral("발행번호 : ") + m_takenNo +
           QStringLiteral("은(는) 다른 곳에서 먼저 발행되어 이 거래명세서는 발행번호 ") + m_savedNo.trimmed() +
           QStringLiteral("(으)로 저장되었습니다.");
}

void dlgUpdateRentPrint::saved() {
    // Taken over only once stored: a failed save leaves a new statement without a key.
    SetTag(m_key, m_savedKey);
    if (pboolAdd && m_box[1]->text().trimmed() != m_savedNo.trimmed()) {
        m_box[1]->setText(m_savedNo);
        // The proposal moves along with the box, so on a further save write() still sees an
        // untouched number.
        m_proposed = m_savedNo;
    }
}

// The word for registering is replaced by the one for issuing; any other word is reported as a
// change. A number taken elsewhere is added as a second paragraph.
QString dlgUpdateRentPrint::doneText(const QString& word) const {
    const QString done = QStringLiteral("정상적으로 거래명세서를 ") +
                         (word == u"등록" ? QStringLiteral("발행") : QStringLiteral("수정")) +
                         QStringLiteral(" 하였습니다.");
    return m_takenNo.isEmpty() ? done : done + QStringLiteral("\r\n\r\n") + redrawnText();
}

// With no opener named in pFrm, the open list screen is told by name to search again. The payment
// view is refreshed through its callback, if one was set; for any other opener nothing happens.
void dlgUpdateRentPrint::refreshOpener() {
    const QString from = pFrm.trimmed();
    if (from.isEmpty())
        CallOpenForms(QStringLiteral("frmRentPrint"), "BtnSerch_Click");
    else if (from == u"dlgRentPaymentView" && m_viewRefresh)
        m_viewRefresh();
}

void dlgUpdateRentPrint::extraButton(int index) {
    if (index == 2)
        PrintStatement();
}

void dlgUpdateRentPrint::fillAccounts() {
    m_bank->clear();
    QList<ShopAccount> accounts;
    // The read is attempted only on an open connection. On failure the list stays empty, which
    // accountChosen later reports as no registered account.
    const bool read = (OpenDB() || OpenDB()) && ReadShopAccounts(&accounts);
    CloseDB();
    if (!read)
        return;
    for (const ShopAccount& a : accounts) {
        // The account number is stored as the item's data, not just shown: input() saves it and
        // Sp_GetRentPrint finds the item by it.
        m_bank->addItem(QStringLiteral("입금통장 %1").arg(a.number), a.number);
        m_bank->setItemData(m_bank->count() - 1, JoinWords(JoinWords(a.bank, a.accountNo), a.holder), Qt::ToolTipRole);
    }
}

bool dlgUpdateRentPrint::accountChosen() {
    if (m_bank->currentIndex() >= 0)
        return true;
    // Tells an empty list from a list with nothing selected. The second case also arises when a
    // loaded statement names an account the shop no longer lists.
    MsgBox(m_bank->count() == 0
               ? QStringLiteral("입금계좌 : 환경설정에 등록된 입금계좌가 없습니다. 환경설정에서 입금계좌를 등록하신후 "
                                "출력하여 주십시오.!!!")
               : QStringLiteral("입금계좌 : 거래명세서에 출력하실 입금통장을 선택하여 주십시오.!!!"),
           MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("입금계좌"));
    m_bank->setFocus();
    return false;
}

// The order is account, save, key, print. An edited statement is printed and the dialog stays
// open; a new one is stored, printed, and then either kept or deleted according to the answer, and
// the dialog closes in both cases.
void dlgUpdateRentPrint::PrintStatement() {
    if (gBusy)
        return;
    // A bill never goes out with an empty bank box: nothing is stored or printed without an account.
    if (!accountChosen())
        return;
    if (!saveKeepOpen())
        return;
    if (!m_takenNo.isEmpty())
        MsgBox(redrawnText(), MsgIcon::Information, MsgButtons::Ok, kTitle);
    const QString key = statementKey();
    if (key.isEmpty()) {
        MsgBox(QStringLiteral("거래명세서 출력 : 출력하실 대상을 선택하여 주십시오. 저장후 출력가능!!!"),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("거래명세서 출력"));
        return;
    }
    if (!pboolAdd) {
        statementPrint()(key);
        return;
    }
    // Asked before the print but acted on after it. The statement is already stored at this point,
    // so the answer decides whether it remains.
    const MsgAnswer keep = MsgBox(
        QStringLiteral("거래명세서 출력 : 거래명세서를 출력하신후 저장 하시겠습니까?\r\n\r\n"
                       "[예] : 선택시 명세서 출력후 발행내역을 저장합니다.\r\n\r\n"
                       "[아니오] : 선택시 명세서 출력만 지원합니다. (발행내역은 저장되지 않습니다.)"),
        MsgIcon::Question, MsgButtons::YesNo, kTitle);
    // The print function receives nothing but the key, so the stored statement must still exist
    // here; deleting has to come afterwards.
    statementPrint()(key);
    if (keep == MsgAnswer::Yes) {
        refreshOpener();
        accept();
        return;
    }
    // Printed only: the statement goes again, lines and header together, and its number is free.
    if (OpenDB() || OpenDB()) {
        BusyGuard busy(this);
        DeleteRentPrint(key.toInt());
    }
    CloseDB();
    accept();
}

// ---- load

bool dlgUpdateRentPrint::Sp_GetRentPrint(int nEstCd) {
    // The lambda fills the dialog and returns early on a failed read, before any widget is
    // touched.
    return loadRecord(QVariant(nEstCd), [this, nEstCd] {
        RentPrintStored r;
        const WriteResult result = ReadRentPrint(nEstCd, &r);
        if (result != WriteResult::Done)
            return result;
        // Held for the whole fill, so the stored supply and VAT are shown as saved and not
        // recomputed when the unit price is written.
        QScopedValueRollback<bool> filling(m_filling, true);
        SetTag(m_key, r.estCd);
        m_box[0]->setText(r.estDt);
        // The Tag gets the date too, so the calendar opens on the statement's own day.
        SetTag(m_box[0], r.estDt);
        m_box[1]->setText(r.estNo);
        m_box[2]->setText(r.estTaxNo);
        m_remark->setPlainText(r.remark);
        m_box[4]->setText(r.custNm);
        SetTag(m_box[4], r.custCd);
        m_panel[PnlTel]->setText(r.telNo);
        m_panel[PnlHTel]->setText(r.hPhoneNo);
        // The sums come from the stored header and are not added up from the lines.
        m_panel[PnlCnt]->setText(PanelAmount(r.cnt));
        m_panel[PnlAmt]->setText(PanelAmount(r.amt));
        m_panel[PnlVat]->setText(PanelAmount(r.vat));
        m_panel[PnlTotal]->setText(PanelAmount(r.total));
        // A stored account the shop does not have selects none; the load goes on.
        m_bank->setCurrentIndex(m_bank->findData(BillAccount(r.bankType)));
        m_regDt[0]->setText(QStringLiteral("(등록자 : ") + r.regAdminNm + QStringLiteral("), 등록일시 : ") + r.regDt);
        if (!r.editDt.isEmpty())
            m_regDt[1]->setText(QStringLiteral("(수정자 : ") + r.updateAdminNm + QStringLiteral("), 수정일시 : ") +
                                r.editDt);
        // Empties the grid first, so a reload does not leave lines of the earlier state behind;
        // the row count has to be set after it.
        InitRentPrintGrid();
        SpreadModel* s = m_grid->sheet();
        s->setMaxRows(int(r.lines.size()));
        for (int i = 0; i < r.lines.size(); ++i)
            for (int c = 1; c <= ColCount; ++c)
                s->setText(c, i + 1, r.lines[i].value(c - 1));
        return WriteResult::Done;
    });
}

// Runs the same load again with the key of the loaded record, so unsaved entries in the fields it
// fills are replaced by the stored ones.
bool dlgUpdateRentPrint::reloadRecord() {
    return Sp_GetRentPrint(loadedKey().toInt());
}
