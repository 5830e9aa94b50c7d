// The wizard's result: the grid's columns for each view, the search into it, the count and length
// captions, and the choice mark.
#include "rental/newrental/ui/dlgUpdateOrderStep1.h"

#include "core/text/CodeText.h"
#include "core/db/DBConnect.h"
#include "widgets/grid/GridHelpers.h"
#include "core/app/MsgBox.h"
#include "core/settings/Session.h"
#include "widgets/grid/SpreadGrid.h"
#include "widgets/screens/StatusLine.h"
#include "core/app/WidgetTag.h"
#include "rental/newrental/FreeCarSearch.h"
#include "rental/newrental/RentalPeriodChecks.h"
#include "rental/contract/ui/dlgUpdateOrderStep2.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTabBar>
#include <span>

namespace {

// The mark of a row not chosen: an empty ring.
QPixmap unmarkedPicture() {
    // Drawn on the first call and reused afterwards. A static inside the function is not built
    // before it is needed, which matters because a QPixmap requires the application object to
    // exist.
    static const QPixmap pm = [] {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(170, 170, 170), 1.2));
        painter.drawEllipse(QRectF(3, 3, 8, 8));
        return p;
    }();
    return pm;
}

// The room the grid has for its shown columns in the window's own size.
constexpr double kGridWidth = 1080;

// The width is counted in characters, not pixels; 0 stands for a column that the view hides.
struct GridCol {
    int col;
    const char16_t* caption;
    double width;
    bool centred;
};

} // namespace

// Lays the grid out for one of two views, single cars when option 1 is checked and models
// otherwise, and empties it. ShowFreeCars reads the same option, so this has to run after the
// option changes and before the next search, or the result would land under the other view's
// columns.
void dlgUpdateOrderStep1::InitFreeCarGrid() {
    const bool byNumber = m_optType[1]->isChecked();
    InitSpread(m_grid);
    m_grid->setFrameStyle(QFrame::NoFrame);
    m_grid->setUserColAction(0); // a sort would part the marks from their rows
    SpreadModel* s = m_grid->sheet();
    s->setHeaderRowHeightPt(16);
    s->setRowHeightPt(16);
    s->setMaxCols(16);
    s->setMaxRows(0);
    static const GridCol numberCols[] = {{FcClass, u"차량분류", 8, true},
                                         {FcModel, u"차량모델", 30.5, false},
                                         {FcCarNo, u"차량번호", 13, true},
                                         {FcColor, u"색상", 8, true},
                                         {FcGear, u"변속", 7, true},
                                         {FcFuel, u"사용연료", 8, true},
                                         {FcBranch, u"영업소", 17.1, false},
                                         {FcEquip, u"장착품", 0, false},
                                         {FcTerms, u"특약사항", 0, false},
                                         {FcMile, u"주행거리", 0, false},
                                         {FcRemainFuel, u"잔여연료", 0, false},
                                         {FcCarSub, u"차종번호", 0, false},
                                         {FcMark, u"선택", 20, false}};
    static const GridCol modelCols[] = {{FcClass, u"차량분류", 8, true},  {FcModel, u"차량모델", 50.5, false},
                                        {FcOneCar, u"", 0, false},        {FcColor, u"", 0, false},
                                        {FcGear, u"", 0, false},          {FcFuel, u"", 0, false},
                                        {FcBranch, u"영업소", 19, false}, {FcCount, u"대여가능", 14.5, true},
                                        {FcTerms, u"", 0, false},         {FcMile, u"", 0, false},
                                        {FcRemainFuel, u"", 0, false},    {FcCarSub, u"", 0, false},
                                        {FcMark, u"선택", 20, false}};
    const std::span<const GridCol> cols = byNumber ? std::span(numberCols) : std::span(modelCols);
    // The widths keep their proportions; the unit shrinks until the shown columns fit the window.
    double chars = 0;
    for (const GridCol& c : cols)
        chars += c.width;
    // The shown widths of the number view add up to 111.6 characters, so the unit is at most 1080
    // / 111.6, about 9.68 pixels. A font averaging 7 pixels keeps 7, and the model column gets
    // 30.5 * 7, rounded to 214, plus 4; one averaging 12 is cut to 9.68.
    const double unit = qMin<double>(m_grid->fontMetrics().averageCharWidth(), kGridWidth / chars);
    for (const GridCol& c : cols) {
        s->setHeaderText(1, c.col, QString::fromUtf16(c.caption));
        if (c.width > 0)
            s->setColWidth(c.col, qRound(c.width * unit) + 4);
        if (c.centred) {
            // Row -1 stands for the whole column, so the setting does not depend on rows, of which
            // there are none yet.
            s->setRow(-1);
            SetColAlign(m_grid, c.col, Spread::AlignCenter);
        }
    }
    SetCellColor(m_grid, FcModel, -1, RGB(255, 255, 214), 0);
    SetCellColor(m_grid, FcMark, -1, RGB(243, 245, 246), 0);
    SetCellPict(m_grid, FcMark, -1, unmarkedPicture());
    // Hidden columns still carry data: FcChosen holds the choice that markRow writes and markedRow
    // reads. FcKey, FcChosen and FcAgent are missing from the tables above, so this list is what
    // hides them.
    const QList<int> hidden =
        byNumber ? QList<int>{FcKey, FcEquip, FcTerms, FcMile, FcRemainFuel, FcCarSub, FcChosen, FcAgent}
                 : QList<int>{FcKey,  FcOneCar,     FcColor,  FcGear,   FcFuel, FcTerms,
                              FcMile, FcRemainFuel, FcCarSub, FcChosen, FcAgent};
    for (int col : hidden)
        HideCol(m_grid, col);
}

// With a part still blank it leaves the caption as it was, so callers need not check first.
void dlgUpdateOrderStep1::ShowPeriodLength() {
    const PeriodFields f{m_sdt[0]->text(), m_sdt[1]->text(), m_sdt[2]->text(),
                         m_edt[0]->text(), m_edt[1]->text(), m_edt[2]->text()};
    for (const QString* t : {&f.startDate, &f.startHour, &f.startMin, &f.endDate, &f.endHour, &f.endMin}) {
        if (t->trimmed().isEmpty())
            return;
    }
    // The length is in minutes and the formatter takes seconds: one day is 1440 minutes, passed as
    // 86400. A period that cannot be worked out is shown as a length of 0.
    m_panel1->setText(GetTimeTextSec(PeriodMinutes(f).value_or(0) * 60));
}

// Searches the cars free in the period and fills the grid. It returns silently while a part is
// blank, so the choice handlers can call it after every step.
void dlgUpdateOrderStep1::ShowFreeCars() {
    if (gBusy)
        return;
    for (int i = 0; i < 6; ++i) {
        if (part(i)->text().trimmed().isEmpty())
            return;
    }
    // Taken after the blank check, so a half-entered period returns without it. It lasts to the
    // end of the method, the early return for a bad period included.
    BusyGuard busy(this);
    ShowPeriodLength();
    SetCellPict(m_grid, FcMark, -1, unmarkedPicture());
    // The search works from the confirmed dates and the typed hours and minutes.
    const RentPeriodText text{GetTag(m_sdt[0]).trimmed(),         m_sdt[1]->text().trimmed().left(2),
                              m_sdt[2]->text().trimmed().left(2), GetTag(m_edt[0]).trimmed(),
                              m_edt[1]->text().trimmed().left(2), m_edt[2]->text().trimmed().left(2)};
    FreeCarFilter f;
    f.period = ReadRentPeriod(text);
    // The parts can all be filled and still make no period to search; the old rows then stay in
    // the grid.
    if (!SearchablePeriod(f.period)) {
        MsgBox(QStringLiteral("잘못된 대여기간입니다. 대여일시와 반납일시를 다시 확인하여 주십시오."),
               MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("예약가능 차량선택"));
        return;
    }
    f.readyChoice = m_cbTimeType->currentIndex();
    // This decides how the count is made below as well: one row per car, or one row per model with
    // its number of cars.
    f.byModel = !m_optType[1]->isChecked();
    f.origin = m_cbCarType->currentIndex();
    // A combo box with nothing chosen answers -1, which is treated here as its first entry.
    f.gear = qMax(0, m_cbType[0]->currentIndex());
    f.fuel = qMax(0, m_cbType[1]->currentIndex());
    // The first tab and the first agent entry set no limit, so their filter fields keep their
    // initial values.
    if (m_tabs->currentIndex() > 0)
        f.tabCode = m_tabs->tabData(m_tabs->currentIndex()).toString();
    if (m_cbAgent->currentIndex() > 0)
        f.agentItem = m_cbAgent->currentData();
    f.agentCd = gAgentCd;
    // The search text counts only while the first kind of search is selected; otherwise plateText
    // stays as it was initialised.
    if (m_cbSerch->currentIndex() == 0)
        f.plateText = m_txtSerch->text().trimmed();
    // A change of an open contract: its own booking does not make its car busy.
    if (GetTag(this) == u"RESET" && dlgUpdateOrderStep2::existing())
        f.excludeOrderId = dlgUpdateOrderStep2::existing()->model()->tag(OrderKey::orderKey).trimmed().toInt();
    // A failed connection is tried a second time before giving up. When connection or search
    // fails, the old rows and the caption stay, and CloseDB below still runs.
    if ((OpenDB() || OpenDB()) && OpenFreeCars(f)) {
        ClearSpread(m_grid, true);
        // The result is moved out of gRs, so nothing after this may read the search through gRs.
        m_grid->setRecordset(std::move(gRs));
        const SpreadModel* s = m_grid->sheet();
        qint64 count = s->maxRows();
        // In the model view the cars are the sum of FcCount, not the number of rows: rows with 3,
        // blank and 5 make 8. Rows are numbered from 1.
        if (f.byModel) {
            count = 0;
            for (int row = 1; row <= s->maxRows(); ++row) {
                const QString n = s->value(FcCount, row).toString().trimmed();
                if (!n.isEmpty())
                    count += n.toLongLong();
            }
        }
        m_lblTotalCnt->setText(QStringLiteral("총 ") + FormatCount(count) +
                               QStringLiteral("대의 예약가능 차량"));
        // Replaces the red that CheckPeriod gave the label.
        QPalette pal = m_lblTotalCnt->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 64));
        m_lblTotalCnt->setPalette(pal);
    }
    CloseDB();
}

// Marks one row as chosen and clears the others first, so that at most one row carries "1". A row
// outside the grid, 0 for instance, just clears the choice. The picture is for the eye; the hidden
// FcChosen text is what the code reads.
void dlgUpdateOrderStep1::markRow(int row) {
    if (gBusy)
        return;
    SpreadModel* s = m_grid->sheet();
    SetCellPict(m_grid, FcMark, -1, unmarkedPicture());
    for (int r = 1; r <= s->maxRows(); ++r)
        s->setText(FcChosen, r, QStringLiteral("0"));
    if (row < 1 || row > s->maxRows())
        return;
    SetCellPict(m_grid, FcMark, row, SelectPicture());
    s->setText(FcChosen, row, QStringLiteral("1"));
}

// Returns the chosen row, or 0 when there is none; 0 cannot be mistaken for a row because they
// start at 1.
int dlgUpdateOrderStep1::markedRow() const {
    const SpreadModel* s = m_grid->sheet();
    for (int r = 1; r <= s->maxRows(); ++r) {
        if (s->value(FcChosen, r).toString().trimmed() == u"1")
            return r;
    }
    return 0;
}
