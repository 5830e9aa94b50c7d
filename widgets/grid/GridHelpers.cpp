/*
 * Helpers that format, fill and read a SpreadGrid by column and row, both counted from 1, with -1
 * for all. Most check their target through reachable, then move the sheet's current cell there and
 * set properties on it. That current cell is shared state and stays moved afterwards, so a helper
 * that sets only the column works on whatever row was left current. The rest stretches a column,
 * draws the two marks and hands the rows on one by one.
 */
#include "widgets/grid/GridHelpers.h"

#include "core/db/DBConnect.h"
#include "core/app/SmsHandOff.h"
#include "widgets/grid/SpreadGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>

using Spread::Prop;

namespace {

// What the grid answers to a column or row outside its sheet.
constexpr long kInvalidPropertyValue = 380;

DbError outOfRange(int col, int row) {
    return {kInvalidPropertyValue, QStringLiteral("잘못된 속성 값입니다. (열 %1, 행 %2)").arg(col).arg(row),
            QString()};
}

// Checks the grid and the cell; reports and answers false when the helper cannot go on.
bool reachable(SpreadGrid* spd, int col, int row, bool report = true) {
    if (!spd) {
        gErr = {DbErr::ObjectNotSet, QString(), QString()};
        return false;
    }
    const SpreadModel* m = spd->sheet();
    if (m->colInRange(col) && m->rowInRange(row))
        return true;
    gErr = outOfRange(col, row);
    if (report)
        ShowDBError();
    return false;
}

// Formats one cell as a whole amount from -99,999,999 to 99,999,999 with separators. It fails
// without a message, so the caller must look at the result; gErr holds the reason.
bool setAmountCell(SpreadGrid* spd, int col, int row) {
    if (!reachable(spd, col, row, false))
        return false;
    SpreadModel* m = spd->sheet();
    m->setRow(row);
    m->setCol(col);
    m->setProp(Prop::CellType, Spread::Currency);
    m->setProp(Prop::MinValue, -99999999);
    m->setProp(Prop::MaxValue, 99999999);
    m->setProp(Prop::DecPlaces, 0);
    m->setProp(Prop::ShowSep, true);
    m->setProp(Prop::HAlign, Spread::AlignRight);
    m->setProp(Prop::VAlign, Spread::AlignVCenter);
    m->setProp(Prop::NegRed, false);
    return true;
}

} // namespace

// Gives the grid its common look and makes all cells locked static text. Call it before any other
// set-up: resetSheet comes first here and everything after builds on the reset sheet. It leaves
// column and row at -1.
void InitSpread(SpreadGrid* spd) {
    if (!reachable(spd, -1, -1))
        return;
    SpreadModel* m = spd->sheet();
    m->resetSheet();
    spd->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QFont font;
    font.setFamilies({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("Noto Sans CJK KR"),
                      QStringLiteral("Noto Sans KR")});
    font.setPointSize(9);
    spd->setFont(font);
    spd->setUserColAction(1);
    spd->setOperationMode(Spread::ModeRow);
    m->setHeaderRowHeightPt(15);
    m->setRowHeightPt(14);
    spd->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    spd->setSelColors(ColorFromRef(RGB(195, 221, 248)), ColorFromRef(RGB(0, 0, 255)));
    spd->setGrayAreaBackColor(ColorFromRef(RGB(255, 255, 255)));
    spd->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    spd->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    spd->setShowScrollTips(3);
    m->setRow(-1);
    m->setCol(-1);
    m->setProp(Prop::CellType, Spread::StaticText);
    m->setProp(Prop::VAlign, Spread::AlignVCenter);
    m->setProp(Prop::Lock, true);
}

// Aligns the column in the current row only, so row -1 must be current to align all of it. The
// conditional is needed because the argument is evaluated before reachable can turn a null grid
// away.
void SetColAlign(SpreadGrid* spd, int col, int align) {
    if (!reachable(spd, col, spd ? spd->sheet()->row() : -1))
        return;
    SpreadModel* m = spd->sheet();
    m->setCol(col);
    m->setProp(Prop::VAlign, Spread::AlignVCenter);
    m->setProp(Prop::HAlign, align);
}

// Unlike SetColAlign, this sets the row to -1 itself and so formats the whole column.
void SetColNum(SpreadGrid* spd, int col) {
    if (!reachable(spd, col, -1))
        return;
    SpreadModel* m = spd->sheet();
    m->setRow(-1);
    m->setCol(col);
    m->setProp(Prop::CellType, Spread::Number);
    m->setProp(Prop::DecPlaces, 0);
    m->setProp(Prop::ShowSep, true);
    m->setProp(Prop::VAlign, Spread::AlignVCenter);
}

// 0 means "leave as it is", so pure black, RGB(0, 0, 0), cannot be set through this helper.
void SetCellColor(SpreadGrid* spd, int col, int row, ColorRef backColor, ColorRef foreColor) {
    if (!reachable(spd, col, row))
        return;
    SpreadModel* m = spd->sheet();
    m->setCol(col);
    m->setRow(row);
    if (foreColor != 0)
        m->setProp(Prop::ForeColor, ColorFromRef(foreColor));
    if (backColor != 0)
        m->setProp(Prop::BackColor, ColorFromRef(backColor));
}

void HideCol(SpreadGrid* spd, int col) {
    if (!reachable(spd, col, spd ? spd->sheet()->row() : -1))
        return;
    SpreadModel* m = spd->sheet();
    m->setCol(col);
    // A negative column hides columns 1 to the last; column 0 stays visible.
    if (col < 0) {
        for (int c = 1; c <= m->maxCols(); ++c)
            m->setColHidden(c, true);
    } else {
        m->setColHidden(col, true);
    }
}

namespace {

// Watches the grid's viewport and gives the column the room left over at each resize.
class ColStretcher : public QObject {
public:
    // The width at this moment becomes the minimum, so the column widths should be set before
    // StretchCol. The grid is the parent and deletes the stretcher with itself.
    ColStretcher(SpreadGrid* grid, int col)
        : QObject(grid), m_grid(grid), m_col(col), m_least(grid->sheet()->colWidth(col)) {
        setObjectName(QStringLiteral("ColStretcher"));
        grid->viewport()->installEventFilter(this);
        fit();
    }

    void fit() {
        SpreadModel* m = m_grid->sheet();
        // The column count may have shrunk since the stretcher was made.
        if (m_col < 0 || m_col > m->maxCols())
            return;
        int others = 0;
        for (int c = 0; c <= m->maxCols(); ++c)
            if (c != m_col && !m->colHidden(c))
                others += m->colWidth(c);
        // With 650 taken by the other visible columns and a minimum of 100, a viewport of 800
        // gives 150; one of 700 would leave 50, so the column stays at 100.
        const int width = qMax(m_least, m_grid->viewport()->width() - others);
        if (width != m->colWidth(m_col))
            m->setColWidth(m_col, width);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            fit();
        // Passes the event on, so the viewport still handles its own resize.
        return QObject::eventFilter(watched, e);
    }

private:
    SpreadGrid* m_grid;
    int m_col;
    int m_least;
};

} // namespace

void StretchCol(SpreadGrid* spd, int col) {
    if (!reachable(spd, col, -1))
        return;
    // Laid out again, the grid has one stretched column still.
    delete spd->findChild<QObject*>(QStringLiteral("ColStretcher"), Qt::FindDirectChildrenOnly);
    // Created after the delete, as both carry the object name that findChild looks for.
    new ColStretcher(spd, col);
}

// Removes the rows in either case; `clear` also calls clearText on the sheet.
void ClearSpread(SpreadGrid* spd, bool clear) {
    if (!reachable(spd, -1, -1))
        return;
    SpreadModel* m = spd->sheet();
    m->setCol(-1);
    m->setRow(-1);
    m->setMaxRows(0);
    if (clear)
        m->clearText();
}

void SetCellPict(SpreadGrid* spd, int col, int row, const QPixmap& pict) {
    if (!reachable(spd, col, row))
        return;
    SpreadModel* m = spd->sheet();
    m->setCol(col);
    m->setRow(row);
    m->setProp(Prop::CellType, Spread::Picture);
    m->setProp(Prop::Picture, pict);
    m->setProp(Prop::HAlign, Spread::AlignCenter);
    m->setProp(Prop::VAlign, Spread::AlignVCenter);
}

// Takes the row first, whereas SetCellAmt2 takes the column first. Both are plain ints, so a
// mix-up compiles and formats another cell.
bool SetCellAmt(SpreadGrid* spd, int row, int col) {
    return setAmountCell(spd, col, row);
}
bool SetCellAmt2(SpreadGrid* spd, int col, int row) {
    return setAmountCell(spd, col, row);
}

// Reading also moves the current cell here, so set row and column again before a later setProp. A
// cell outside the sheet gives an empty text and an error message.
QString GetCellText(SpreadGrid* spd, int col, int row) {
    if (!reachable(spd, col, row))
        return QString();
    SpreadModel* m = spd->sheet();
    m->setRow(row);
    m->setCol(col);
    return m->text(col, row);
}

// Drawn on the first call and shared after that. A QPixmap needs the running GUI application, so
// do not call this from a static initialiser.
QPixmap CheckPicture() {
    static const QPixmap pm = [] {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(2.5, 7.5), QPointF(5.5, 10.5), QPointF(11.5, 3.5)}));
        return p;
    }();
    return pm;
}

QPixmap SelectPicture() {
    static const QPixmap pm = [] {
        QPixmap p(14, 14);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.addPolygon(QPolygonF({QPointF(4, 2), QPointF(11, 7), QPointF(4, 12)}));
        arrow.closeSubpath();
        painter.fillPath(arrow, QColor(0, 0, 255));
        return p;
    }();
    return pm;
}

void MakeSMSFileFromGrid(SpreadGrid* grid, const SmsGridColumns& columns) {
    MakeSMSFile([grid](const SpreadRowSink& each) { return ForEachGridRow(grid, each); }, columns);
}

// Calls `each` for the rows in order and stops with false as soon as it answers false; a null grid
// gives false too. A sheet with a row source streams from it instead of being read cell by cell.
bool ForEachGridRow(SpreadGrid* grid, const SpreadRowSink& each) {
    if (!grid)
        return false;
    SpreadModel* sheet = grid->sheet();
    if (SpreadRowSource* source = sheet->rowSource())
        return source->streamUncounted(each); // a hand-off needs no total first
    const int rows = sheet->maxRows();
    // One buffer serves all rows and SpreadRow only points into it, so a sink must copy what it
    // wants to keep.
    std::vector<QVariant> values(size_t(sheet->maxCols()));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= sheet->maxCols(); ++c)
            values[size_t(c - 1)] = sheet->value(c, r);
        // The sink's row index counts from 0: sheet row 1 is passed as 0, together with the total.
        if (!each(SpreadRow{values.data(), int(values.size())}, r - 1, rows))
            return false;
    }
    return true;
}
