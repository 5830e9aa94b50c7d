/*
 * Draws one report grid that moves from tab to tab, with five summary panels. The tab index
 * decides both the column layout and what is read, so a search runs InitCashReportGrid first and
 * then ShowCashReport on the open connection. ShowCashReport takes the user's choices from
 * filter(), has the lines and m_totals built from the rows it read, and hands the lines to a
 * LineSource that the grid reads. The first showing goes through firstActivation, later searches
 * through BtnSerch_Click. The button, search and branch handlers do nothing while gBusy is set.
 */
#include "money/cashbook/ui/frmCashPaymentReport.h"

#include "widgets/inputs/ComboFillers.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Rights.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "core/grid/SpreadModel.h"
#include "core/grid/SpreadRows.h"
#include "widgets/screens/StatusLine.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPen>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

const QString kModule = QStringLiteral("K0001");
// The order matters: the tab's index becomes CashReportFilter::kind, and index 0 selects the
// summary columns and the per-item read.
const QString kTabs[3] = {QStringLiteral("     전체집계     "), QStringLiteral("     계정과목     "),
                          QStringLiteral("     결제방식     ")};
// These numbers go to BuildListFrame and come back unchanged through BtnFunc_Click to
// ReportFrameButton, which gets no other hint of which button was pressed.
enum Btn { BtnExcel = 3, BtnPrint = 4, BtnClose = 5 };

constexpr ColorRef kItemBack = RGB(228, 234, 244);
constexpr ColorRef kTotalBack = RGB(204, 255, 204);
constexpr ColorRef kBlue = RGB(0, 0, 255);
constexpr ColorRef kRed = RGB(255, 0, 0);
const QColor kLine(128, 128, 128);

// The report's lines as the grid's rows, kept as they were built.
class LineSource : public SpreadRowSource {
public:
    LineSource(QList<CashReportLine> lines, int cols) : m_lines(std::move(lines)), m_cols(cols) {
        // row() gives out a pointer with m_cols as its length, so a line with fewer cells must be
        // filled up here, or the last columns would be read past the end of the array.
        for (CashReportLine& line : m_lines)
            line.cells.resize(cols);
    }
    int fieldCount() const override { return m_cols; }
    // Counts from 0, so sheet row 1 is index 0. The result is built on a pointer into m_lines,
    // which is not changed after construction; an index out of range gives an empty row.
    SpreadRow row(int index) override {
        if (index < 0 || index >= int(m_lines.size()))
            return {};
        return {m_lines[index].cells.constData(), m_cols};
    }
    // Stops with false as soon as the sink refuses a row; with no lines the loop is skipped and
    // the result is true.
    bool stream(const SpreadRowSink& each) override {
        const qint64 total = qint64(m_lines.size());
        for (qint64 i = 0; i < total; ++i) {
            if (!each(row(int(i)), i, total))
                return false;
        }
        return true;
    }

private:
    QList<CashReportLine> m_lines;
    int m_cols;
};

} // namespace

frmCashPaymentReport::frmCashPaymentReport(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCashPaymentReport"));
    setWindowTitle(QStringLiteral("현금출납관리 - 집계현황"));
    m_frame = BuildListFrame(this, QStringLiteral("현금출납관리 - 집계현황"),
                             {{BtnExcel, QStringLiteral("엑셀(F6)")},
                              {BtnPrint, QStringLiteral("인쇄(F7)")},
                              {BtnClose, QStringLiteral("닫기(E)")}},
                             [this](int index) { BtnFunc_Click(index); }, 6);
    // Two rows of three panels, all hidden until a search fills them; the sixth is never shown.
    if (auto* help = qobject_cast<QGridLayout*>(m_frame.summary[0]->parentWidget()->layout())) {
        // Fills column by column: panel 1 goes to row 1, column 0, and panel 4 to row 0, column 2.
        for (int i = 0; i < 6; ++i) {
            help->removeWidget(m_frame.summary[i]);
            help->addWidget(m_frame.summary[i], i % 2, i / 2);
        }
    }
    for (QLabel* l : m_frame.summary)
        l->hide();

    m_cbAgent = new QComboBox(this);
    m_cbAgent->setObjectName(QStringLiteral("CBAgent"));
    m_cbAgent->addItem(QStringLiteral(" - 영업소 -"));
    m_period.days = new QComboBox(this);
    m_period.days->setObjectName(QStringLiteral("CbDays"));
    m_period.days->addItems({QStringLiteral("- 일시검색 -"), QStringLiteral("출납일시")});
    const QDate today = OfficeToday();
    const QDate first(today.year(), today.month(), 1);
    for (int i = 0; i < 2; ++i) {
        // The last day of the current month is found by going one month on and one day back: from
        // 2024-02-01 to 2024-03-01 and then to 2024-02-29.
        m_period.dtp[i] = new QDateEdit(i == 0 ? first : first.addMonths(1).addDays(-1), this);
        m_period.dtp[i]->setObjectName(QStringLiteral("DtpDt_%1").arg(i));
        m_period.dtp[i]->setCalendarPopup(true);
        m_period.dtp[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto* tilde = new QLabel(QStringLiteral("~"), this);
    tilde->setObjectName(QStringLiteral("Label1"));
    // Inserting before the bar's last item keeps that item last, and as the count grows with each
    // insert the boxes stand in the order of this list.
    for (QWidget* w : std::initializer_list<QWidget*>{m_cbAgent, m_period.days, m_period.dtp[0], tilde, m_period.dtp[1]})
        m_frame.filterBar->insertWidget(m_frame.filterBar->count() - 1, w);
    connect(m_frame.btnSerch, &QPushButton::clicked, this, &frmCashPaymentReport::BtnSerch_Click);
    // The activated signal comes only from a choice by the user, so filling the combo in code
    // starts no search.
    connect(m_cbAgent, &QComboBox::activated, this, [this] {
        if (!gBusy)
            BtnSerch_Click();
    });
    connect(m_frame.cbSerch, &QComboBox::activated, this, [this] {
        if (!gBusy)
            m_frame.txtSerch->setFocus();
    });

    // Form_Load
    BusyGuard busy(this);
    for (const QString& caption : kTabs) {
        auto* page = new QWidget(m_frame.tabs);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 4, 4, 4);
        m_frame.tabs->addTab(page, caption);
    }
    // The grid needs a page to stand in, and InitCashReportGrid reads the current tab, so both
    // follow the adding of the pages.
    PlaceGridInTab(m_frame.tabs, m_frame.grid, 0);
    InitCashReportGrid();
    m_frame.cbSerch->clear();
    // The order is that of CashReportFilter::textField: 0 the counterparty, 1 the description.
    m_frame.cbSerch->addItems({QStringLiteral("거래대상"), QStringLiteral("거래내용")});
    m_frame.cbSerch->setCurrentIndex(0);
    m_period.days->setCurrentIndex(1);
    // Connected only after the pages are added, because adding the first tab already changes the
    // current index and would start a search before the form is ready.
    connect(m_frame.tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        PlaceGridInTab(m_frame.tabs, m_frame.grid, tab);
        BtnSerch_Click();
    });
    // Key presses go to the widget with the focus, so the filter is put on every child as well. A
    // widget created after this loop would not be covered.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

CashReportFilter frmCashPaymentReport::filter() const {
    CashReportFilter f;
    f.kind = m_frame.tabs->currentIndex();
    f.period = m_period.days->currentIndex() == 1;
    f.from = m_period.dtp[0]->date();
    f.to = m_period.dtp[1]->date();
    f.textField = m_frame.cbSerch->currentIndex();
    f.text = m_frame.txtSerch->text();
    // Entry 0 is the heading " - 영업소 -" and stands for no choice, so the branch is left unset.
    if (m_cbAgent->currentIndex() > 0)
        f.branch = m_cbAgent->currentData();
    f.userAgent = gAgentCd;
    return f;
}

void frmCashPaymentReport::InitCashReportGrid() {
    SpreadGrid* g = m_frame.grid;
    // The former state is put back rather than plain true, so a caller that had already switched
    // updates off keeps them off.
    const bool drawing = g->updatesEnabled();
    g->setUpdatesEnabled(false);
    const auto redraw = qScopeGuard([g, drawing] { g->setUpdatesEnabled(drawing); });
    InitSpread(g);
    SpreadModel* s = g->sheet();
    s->setMaxRows(0);
    s->setHeaderRowHeightPt(13.5); // 18 pixels
    s->setRowHeightPt(15);         // 20 pixels
    struct Col {
        const char16_t* caption;
        double width;
        bool number;
        ColorRef back, fore;
        bool centred;
    };
    // The columns follow the tab at this moment; ShowCashReport relies on the same tab still being
    // current when it fills them.
    const bool summary = m_frame.tabs->currentIndex() == 0;
    const QList<Col> cols =
        summary ? QList<Col>{{u"계정과목", 41, false, kItemBack, 0, false}, {u"건수", 10, true, 0, 0, false},
                             {u"수입금액", 11, true, 0, kBlue, false},        {u"지출금액", 11, true, 0, kRed, false},
                             {u"부가세", 10, true, 0, 0, false},              {u"영업소", 10, false, 0, 0, true}}
                : QList<Col>{{u"", 0, false, 0, 0, false},
                             {u"계정과목", 40, false, kItemBack, 0, false},
                             {u"거래대상", 18, false, 0, 0, false},
                             {u"일시", 10, false, 0, 0, true},
                             {u"수입금액", 10, true, 0, kBlue, false},
                             {u"지출금액", 10, true, 0, kRed, false},
                             {u"부가세", 10, true, 0, 0, false},
                             {u"거래내용", 40, false, 0, 0, false},
                             {u"영업소", 10, false, 0, 0, true}};
    s->setMaxCols(int(cols.size()));
    // Grid columns count from 1 and the list from 0. A colour of 0 means none in this table, so a
    // column with 0 for both keeps the grid's own colours.
    for (int c = 1; c <= cols.size(); ++c) {
        const Col& col = cols[c - 1];
        s->setHeaderText(1, c, QString::fromUtf16(col.caption));
        g->setColWidthChars(c, col.width);
        if (col.number)
            SetColNum(g, c);
        if (col.centred)
            SetColAlign(g, c, Spread::AlignCenter);
        if (col.back || col.fore)
            SetCellColor(g, c, -1, col.back, col.fore);
    }
    if (summary) {
        g->setColsFrozen(1);
    } else {
        // Column 1 is hidden, so two columns are frozen to keep the account item in column 2 in
        // view while scrolling sideways.
        g->setColsFrozen(2);
        HideCol(g, 1);
    }
}

void frmCashPaymentReport::ShowCashReport() {
    // Tested here as well as in BtnSerch_Click, because firstActivation calls this method without
    // a test of its own.
    if (!CanRead(kModule)) {
        m_frame.loading->hide();
        return;
    }
    m_frame.loading->show();
    // The read below blocks the event loop, so show() alone would not get the label painted in
    // time.
    m_frame.loading->repaint();
    // Hides the label on every way out, including the early returns after a failed read or an
    // empty result.
    const auto done = qScopeGuard([this] { m_frame.loading->hide(); });
    BusyGuard busy(this);
    const CashReportFilter f = filter();
    QList<CashReportLine> lines;
    if (f.kind == 0) {
        QList<CashItemRow> rows;
        if (!ReadCashItemRows(f, &rows))
            return;
        lines = ItemLines(rows, &m_totals);
    } else {
        QList<CashEntry> entries;
        if (!ReadCashEntries(f, &entries))
            return;
        lines = GroupLines(entries, &m_totals);
    }
    // Without lines no row source is set, and the grid keeps the zero rows that InitCashReportGrid
    // gave it.
    if (lines.isEmpty())
        return;
    SpreadGrid* g = m_frame.grid;
    SpreadModel* s = g->sheet();
    const int cols = s->maxCols();
    // The lines are held by a row source that the grid reads as it paints; only the lines under a
    // group and the subtotal and total rows carry settings of their own.
    SpreadCellBatch batch(s);
    const int count = int(lines.size());
    SpreadRowRule green;
    const bool summary = f.kind == 0;
    // The green rows are recognised by their text and not by CashReportLine::kind, so these words
    // must stay the same as those in the built lines. The flag is captured by value because the
    // rule outlives this call.
    green.when = [summary](const SpreadRow& row) {
        return summary ? row.text(1).contains(QStringLiteral("전체내역합계")) : row.text(3) == QStringLiteral("소계");
    };
    green.back = kTotalBack;
    s->setRowRules({green});
    // The lines under a group's last entry, a subtotal and the rows above and at the total.
    struct Line {
        int row, firstCol;
    };
    std::vector<Line> under;
    for (int r = 0; r < count; ++r) {
        const CashReportLine& line = lines[r];
        const int row = r + 1;
        if (line.kind == CashReportLine::Total || line.kind == CashReportLine::Subtotal)
            under.push_back({row, 1});
        if (line.kind == CashReportLine::Total && row > 1)
            under.push_back({row - 1, 1});
        if (line.groupEnd)
            under.push_back({row, 3});
    }
    // The move leaves `lines` unusable, so the code after it works with `count` and `under` alone.
    s->setRowSource(std::make_shared<LineSource>(std::move(lines), cols), count);
    for (const Line& l : under)
        s->setPropRange(l.row, l.firstCol, cols, Spread::Prop::BorderBottom, QPen(kLine));
    const QString from = m_period.dtp[0]->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = m_period.dtp[1]->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString texts[5] = {QStringLiteral("검색 기간 : ") + from + QStringLiteral(" ~ ") + to,
                              QStringLiteral("남은 금액 : ") + WonText(m_totals.income - m_totals.expense) + QStringLiteral(" 원"),
                              QStringLiteral("수입 합계 : ") + WonText(m_totals.income) + QStringLiteral(" 원"),
                              QStringLiteral("지출 합계 : ") + WonText(m_totals.expense) + QStringLiteral(" 원"),
                              QStringLiteral("부 가 세 : ") + WonText(m_totals.vat) + QStringLiteral(" 원")};
    // Only the first five panels are filled and shown. The balance is income less expense, so
    // 500000 and 120000 give 380000; the VAT has its own panel and does not enter into it.
    for (int i = 0; i < 5; ++i) {
        m_frame.summary[i]->setText(texts[i]);
        m_frame.summary[i]->show();
    }
}

void frmCashPaymentReport::BtnSerch_Click() {
    if (gBusy || !CanRead(kModule))
        return;
    // Laid out before the connection is opened, so if that fails the grid is empty but has the
    // columns of the current tab.
    InitCashReportGrid();
    // The second call is a retry, made only when the first one fails. CloseDB follows in either
    // case.
    if (OpenDB() || OpenDB())
        ShowCashReport();
    CloseDB();
}

void frmCashPaymentReport::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activateWhenShown(this);
}

bool frmCashPaymentReport::firstActivation() {
    if (OpenDB() || OpenDB()) {
        {
            // The guard covers only the filling of the combo and ends with this block, before
            // ShowCashReport takes its own.
            BusyGuard busy(this);
            FillAgentCombo(m_cbAgent, QString(), QStringLiteral(" - 영업소 -"), false);
        }
        InitCashReportGrid();
        // Called directly instead of through BtnSerch_Click, so the branch list and the first
        // report share one connection.
        ShowCashReport();
    }
    CloseDB();
    return true;
}

QString frmCashPaymentReport::exportTitle() const {
    return QStringLiteral("현금출납관리-") + m_frame.tabs->tabText(m_frame.tabs->currentIndex());
}

void frmCashPaymentReport::BtnFunc_Click(int index) {
    if (!gBusy)
        ReportFrameButton(this, m_frame.grid, index, kModule, exportTitle(), false);
}

void frmCashPaymentReport::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    CenterFrameLoading(this, m_frame);
}

bool frmCashPaymentReport::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    // Returning true from an event filter keeps the key from the widget, so this result decides
    // whether a box still gets the key typed into it.
    return ReportFrameKeyPress(
        this, m_frame, watched, static_cast<QKeyEvent*>(e), [this](int index) { BtnFunc_Click(index); },
        [this] {
            if (!gBusy)
                BtnSerch_Click();
        });
}
