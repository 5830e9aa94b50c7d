/*
 * Shows a partner's rental contracts in a paged grid and adds a totals row once a separate
 * background read returns. A search empties the grid, builds one query from the filter controls,
 * starts a ListPager on it and shows its rows at once; the totals statement derived from the same
 * query then runs through m_totalsRead. Both stages end in showRows, which keeps m_pager, m_tail,
 * m_rows and the sheet's row source in step. m_pager also identifies the current search, so totals
 * that come late for an older list are dropped. Form_Load has to run before the first search,
 * since it fills the combos and dates.
 */
#include "money/partners/ui/PartnerRentTab.h"

#include "core/lists/BackgroundRead.h"
#include "core/db/DBConnect.h"
#include "core/settings/InstallSettings.h"
#include "core/lists/ListPager.h"
#include "core/app/MsgBox.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "core/settings/SetupData.h"
#include "core/grid/SpreadModel.h"
#include "core/lists/TailedRows.h"
#include "money/partners/PartnerRentStore.h"
#include "money/partners/PartnerStatement.h"
#include "widgets/screens/ListFrame.h"
#include "widgets/grid/ExcelExport.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A colour of 0 means that none is set: InitPartnerRentGrid colours a column only when back or
// fore is not 0.
struct RentCol {
    const char16_t* caption;
    double width;
    int align; // 0 left, 2 centred
    ColorRef back;
    ColorRef fore;
    bool number;
};

// The position is the grid column less one, and other code counts on it: the totals fill indexes 9
// to 13 (columns 10 to 14), and the partner statement reads its cells by column number. Moving an
// entry means changing those places too. Column 7 has no caption here because its heading depends
// on a setup value.
const RentCol kCols[24] = {
    {u"계약번호", 12, 2, RGB(255, 255, 214), 0, false},
    {u"대여상태", 9, 2, 0, 0, false},
    {u"차량분류", 9, 2, 0, 0, false},
    {u"차량모델", 14, 0, RGB(243, 245, 246), 0, false},
    {u"차량번호", 9, 2, 0, 0, false},
    {u"계약기간", 24, 2, 0, 0, false},
    {u"", 15, 0, RGB(248, 240, 213), 0, false},
    {u"전화번호", 11, 0, 0, 0, false},
    {u"대여기간", 24, 2, RGB(243, 245, 246), 0, false},
    {u"총정산금액", 8, 0, RGB(255, 255, 214), 0, true},
    {u"대여요금", 8, 0, RGB(243, 245, 246), 0, true},
    {u"초과요금", 8, 0, RGB(243, 245, 246), 0, true},
    {u"입금금액", 8, 0, RGB(255, 255, 214), RGB(0, 0, 255), true},
    {u"미수금액", 8, 0, RGB(255, 255, 214), RGB(255, 0, 0), true},
    {u"할인율", 8, 2, 0, 0, false},
    {u"차량소유", 10, 2, 0, 0, false},
    {u"접수번호", 10, 0, 0, 0, false},
    {u"피해차량번호", 10, 0, 0, 0, false},
    {u"보험사청구일", 10, 0, 0, 0, false},
    {u"비고사항", 40, 0, 0, 0, false},
    {u"등록자", 9, 2, 0, 0, false},
    {u"등록일시", 18, 0, 0, 0, false},
    {u"수정자", 9, 2, 0, 0, false},
    {u"수정일시", 18, 0, 0, 0, false},
};

const QString kTotalsLabel = QStringLiteral("                                 --  합   계  --");

} // namespace

// Builds the controls but leaves the combos empty and the dates unset; Form_Load does that. The
// name is kept as a function and asked for at each search, so a name changed on the card counts
// from the next search on.
PartnerRentTab::PartnerRentTab(std::function<QString()> name, QWidget* owner, QWidget* parent)
    : QWidget(parent), m_name(std::move(name)), m_owner(owner) {
    m_totalsRead = new BackgroundRead(this);
    auto* v = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("※ 대여내역은 : 고객, 보험사, 공업사, 정비사등의 대여내역이 나타납니다. (고객 "
                                           "대여내역은 거래처에 기재된 사업자번호가 고객정보의 사업자번호와 동일해야 "
                                           "합니다.)"),
                            this);
    note->setObjectName(QStringLiteral("Label5"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("QLabel { color: #1f3a60; }"));
    v->addWidget(note);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    m_cbStatus = new QComboBox(this);
    m_cbStatus->setObjectName(QStringLiteral("CbOrderStatus"));
    m_period.days = new QComboBox(this);
    m_period.days->setObjectName(QStringLiteral("CbDays"));
    bar->addWidget(m_cbStatus);
    bar->addWidget(m_period.days);
    for (int i = 0; i < 2; ++i) {
        m_period.dtp[i] = new QDateEdit(this);
        m_period.dtp[i]->setObjectName(QStringLiteral("DTPRent_%1").arg(i));
        m_period.dtp[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        m_period.dtp[i]->setCalendarPopup(true);
        bar->addWidget(m_period.dtp[i]);
        if (i == 0)
            bar->addWidget(new QLabel(QStringLiteral("~"), this));
    }
    m_cbField = new QComboBox(this);
    m_cbField->setObjectName(QStringLiteral("CbRentSerch"));
    m_txtSerch = new QLineEdit(this);
    m_txtSerch->setObjectName(QStringLiteral("txtRentSerch"));
    LimitSearchBox(m_txtSerch);
    m_txtSerch->setMinimumWidth(140);
    bar->addSpacing(6);
    bar->addWidget(m_cbField);
    bar->addWidget(m_txtSerch, 1);
    const QString captions[3] = {QStringLiteral("검색"), QStringLiteral("엑셀"), QStringLiteral(" 거래명세서")};
    // The index is the function code that BtnRentFunc_Click switches on, so the order of the
    // captions must match its cases.
    for (int i = 0; i < 3; ++i) {
        m_func[i] = new QPushButton(captions[i], this);
        m_func[i]->setObjectName(QStringLiteral("BtnRentFunc_%1").arg(i));
        m_func[i]->setAutoDefault(false);
        m_func[i]->setMinimumWidth(64);
        connect(m_func[i], &QPushButton::clicked, this, [this, i] { BtnRentFunc_Click(i); });
        bar->addWidget(m_func[i]);
    }
    v->addLayout(bar);
    m_grid = new SpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("fpSpreadRent"));
    v->addWidget(m_grid, 1);

    // QComboBox::activated comes only from a choice by the user, so filling the combos in
    // Form_Load starts no search.
    connect(m_cbStatus, &QComboBox::activated, this, [this] { BtnRentFunc_Click(0); });
    // Choosing another field only moves the cursor to the search text; the list is read again on
    // Enter or the search button.
    connect(m_cbField, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_txtSerch->setFocus();
    });
    connect(m_txtSerch, &QLineEdit::returnPressed, this, [this] { BtnRentFunc_Click(0); });
}

PartnerRentTab::~PartnerRentTab() = default;

void PartnerRentTab::Form_Load() {
    m_cbStatus->clear();
    // The filter receives both the position and the code of the chosen state, so reordering these
    // entries changes what is passed as f.state even when the codes stay the same.
    const std::pair<const char*, const char*> states[] = {{" - 대여상태 -", "99"}, {"운행중", "2"},
                                                          {"반납완료", "3"},     {"대여완료", "4"},
                                                          {"예약접수", "0"},     {"취소", "5"},
                                                          {"임시예약", "9"}};
    for (const auto& s : states)
        m_cbStatus->addItem(QString::fromUtf8(s.first), QString::fromLatin1(s.second));
    m_cbStatus->setCurrentIndex(0);
    m_period.days->clear();
    m_period.days->addItems({QStringLiteral(" - 일시선택 - "), QStringLiteral("예약일시"), QStringLiteral("대여예정일"),
                        QStringLiteral("반납예정일"), QStringLiteral("배차일시"), QStringLiteral("반납일시"),
                        QStringLiteral("수정일시"), QStringLiteral("취소일시")});
    m_period.days->setCurrentIndex(0);
    const QDate today = OfficeToday();
    // From 1 January to the last day of the current month: on 2024-02-10 that is 2024-01-01 to
    // 2024-02-29.
    m_period.dtp[0]->setDate(QDate(today.year(), 1, 1));
    m_period.dtp[1]->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    m_cbField->clear();
    // The filter gets the position of the field and not its caption, so the order must stay. The
    // first caption follows the same setup value as the heading of grid column 7.
    m_cbField->addItems({GetStpType2() == u"0" ? QStringLiteral("운전자명") : QStringLiteral("예약자명"),
                         QStringLiteral("전화번호"), QStringLiteral("차량번호"), QStringLiteral("인계장소"),
                         QStringLiteral("피해차량번호"), QStringLiteral("비고사항")});
    m_cbField->setCurrentIndex(0);
    InitPartnerRentGrid();
}

// Brings the grid back to headings without rows. As m_pager becomes null here, a totals result
// still on its way no longer matches and is ignored.
void PartnerRentTab::InitPartnerRentGrid() {
    m_grid->setUpdatesEnabled(false);
    m_grid->clearSpans();
    InitSpread(m_grid);
    m_grid->setUserColAction(0); // the totals row stays last
    SpreadModel* s = m_grid->sheet();
    // The sheet lets go of its row source before the pager and the totals row behind it are
    // released.
    s->setRowSource(nullptr, 0);
    m_pager.reset();
    m_tail.reset();
    m_rows = 0;
    s->setMaxRows(0);
    s->setMaxCols(24);
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(18);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QString driver = GetStpType2() == u"0" ? QStringLiteral("운전자명") : QStringLiteral("예약자명");
    for (int col = 1; col <= 24; ++col) {
        const RentCol& c = kCols[col - 1];
        s->setHeaderText(1, col, col == 7 ? driver : QString::fromUtf16(c.caption));
        m_grid->setColWidthChars(col, c.width);
        if (c.number)
            SetColNum(m_grid, col);
        if (c.align != 0)
            SetColAlign(m_grid, col, c.align);
        if (c.back != 0 || c.fore != 0)
            SetCellColor(m_grid, col, -1, c.back, c.fore);
    }
    m_grid->setUpdatesEnabled(true);
}

// Reads the filters as they stand and shows the first rows without waiting for the totals. It
// expects a grid that InitPartnerRentGrid has just emptied.
void PartnerRentTab::ShowPartnerRentList() {
    PartnerRentFilter f;
    f.name = m_name();
    // The function for the business number is optional; without it the filter keeps its default.
    if (m_regNo)
        f.regNo = m_regNo();
    // currentIndex() is -1 while a combo has no items; such a combo counts as its first entry.
    f.state = qMax(0, m_cbStatus->currentIndex());
    f.stateCode = m_cbStatus->currentData().toString();
    f.days = qMax(0, m_period.days->currentIndex());
    f.from = m_period.dtp[0]->date();
    f.to = m_period.dtp[1]->date();
    f.field = qMax(0, m_cbField->currentIndex());
    f.text = m_txtSerch->text().trimmed();
    f.periodForm = GetStpType5();
    ListQuery q = PartnerRentQuery(f);
    // The totals statement has to be made before the query is moved into the pager below.
    const SqlStatement totals = PartnerRentTotalsStatement(q);
    m_totalsRead->cancel();

    BusyGuard busy(m_owner);
    auto pager = std::make_shared<ListPager>(std::move(q));
    // The message is put off to the next turn of the event loop, so that no message box opens from
    // inside the pager's own call. The error is copied into the timer's function because the
    // reference ends with the handler.
    pager->setErrorHandler([](const DbError& error) { QTimer::singleShot(0, [error] { ShowDBError(error); }); });
    DbError error;
    // The layout stays when the search fails.
    if (!pager->start(&error)) {
        ShowDBError(error);
        return;
    }
    // The empty tail means no totals row yet.
    showRows(pager, std::make_shared<QVariantList>());
    if (pager->rowCount() == 0)
        return;
    m_grid->setActiveCell(1, 1);
    // The totals' statement counts the list too; a newer search cancels it.
    m_totalsRead->run({}, totals, [this, pager](const DbRecordset& rs, const DbError& failed) {
        // Another search or a reset has replaced m_pager since this read began, so its sums belong
        // to a list that is no longer shown.
        if (pager != m_pager)
            return;
        if (failed.number != DbErr::None) {
            ShowDBError(failed);
            return;
        }
        // The count goes in before showRows below, which asks the pager for rowCount() again and
        // places the totals row after that many rows.
        if (!pager->counted())
            pager->setCount(rs);
        PartnerRentTotals sums;
        auto tail = std::make_shared<QVariantList>();
        if (PartnerRentTotalsFrom(DbRecordset(rs), &sums) && sums.rows > 0) {
            QVariantList values;
            for (int c = 1; c <= 24; ++c)
                values << QVariant();
            // Indexes are columns less one, so the sums at 9 to 13 stand in columns 10 to 14; the
            // other cells stay blank.
            values[0] = kTotalsLabel;
            values[9] = sums.total;
            values[10] = sums.rent;
            values[11] = sums.over;
            values[12] = sums.paid;
            values[13] = sums.due;
            *tail = values;
        }
        // The user may have moved in the list while the totals were being read, so the active cell
        // is noted before the row source is exchanged and set again afterwards. setActiveCell
        // takes the column first.
        const int row = m_grid->activeRow(), col = m_grid->activeCol();
        showRows(pager, tail);
        if (row >= 1 && row <= m_rows)
            m_grid->setActiveCell(col, row);
    });
}

// Exchanges the row source and the members that describe it in one step, between beginRowSource
// and endRowSource. m_rows counts contracts only, while the sheet has one row more when there is a
// tail: 120 contracts with totals give m_rows 120 and 121 sheet rows.
void PartnerRentTab::showRows(const std::shared_ptr<ListPager>& pager,
                              const std::shared_ptr<QVariantList>& tail) {
    const int rows = pager->rowCount();
    SpreadModel* sheet = m_grid->sheet();
    sheet->beginRowSource();
    m_pager = pager;
    m_tail = tail;
    m_rows = rows;
    const int shown = rows + (tail->isEmpty() ? 0 : 1);
    sheet->endRowSource(std::make_shared<TailedRows>(pager, tail), shown);
    if (!tail->isEmpty()) {
        // Column -1 colours the whole row. The merge spans columns 1 to 9 and so ends just before
        // the first sum in column 10.
        SetCellColor(m_grid, -1, shown, RGB(204, 255, 204), 0);
        sheet->addMerge(shown, 1, 9);
        // The label reads from the left, its blanks before it, as in the trade ledger.
        sheet->setPropRange(shown, 1, 1, Spread::Prop::HAlign, 0);
    }
}

bool PartnerRentTab::settled() const {
    return !m_totalsRead->running();
}

// Keeps processing events, because the loop ends only when the background read is no longer
// running. User input is handled meanwhile as well, so anything read from the grid before this
// call may have changed after it.
void PartnerRentTab::countRows() {
    while (!settled())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

// Also true when no row is active. With m_rows 120, row 120 is a contract and row 121 the totals
// row.
bool PartnerRentTab::onTotalsRow() const {
    const int row = m_grid->activeRow();
    return row < 1 || row > m_rows;
}

void PartnerRentTab::BtnRentFunc_Click(int index) {
    if (gBusy)
        return;
    switch (index) {
    case 0:
        // The reset comes first, so a search that fails leaves an empty grid and not the rows of
        // the previous one.
        InitPartnerRentGrid();
        ShowPartnerRentList();
        m_txtSerch->setFocus();
        break;
    case 1:
        if (!CanPrint(QStringLiteral("K0000")))
            return;
        // The file holds the whole list and its totals row.
        countRows();
        if (m_grid->sheet()->maxRows() > 0)
            ExportSpreadToExcel(m_grid, m_owner, m_name() + QStringLiteral("-대여내역"), false);
        break;
    case 2: {
        if (m_rows == 0 || onTotalsRow())
            return;
        if (!gInstall.usePartnerStatement) {
            MsgBox(QStringLiteral("거래명세서 출력 : 해당 업체에 대한 거래명세서 양식이 없습니다.\r\n\r\n"
                                  "거래명세서 양식을 제공하신 업체만 출력이 됩니다.\r\n\r\n"
                                  "자세한 사항은 ") +
                       gInstall.makerSiteName + QStringLiteral("에게 문의하시길 바랍니다.!!!"),
                   MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("거래명세서 출력"));
            return;
        }
        const int row = m_grid->activeRow();
        auto cell = [this, row](int col) { return GetCellText(m_grid, col, row); };
        // Passes, by the headings above, the discount rate, the partner's name, the settled total,
        // the rental charge, the car model, the plate number and the contract period.
        PrintPartnerStatement({cell(15), m_name(), cell(10), cell(11), cell(4), cell(5), cell(6)});
        break;
    }
    default:
        break;
    }
}
