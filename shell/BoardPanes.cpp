/*
 * Fills the start page's two board panes and opens a post from them in its board's window. Each
 * constructor sets up the grid and then the pointer's highlighting; FormActivate later asks for
 * the rows, and fillWith sets m_read, after which readsRecords answers false. The subject column
 * is refitted at each resize. OpenBoardPost serves a double-clicked row, reusing the board's
 * window if it is open and creating it otherwise.
 */
#include "shell/BoardPanes.h"

#include "core/db/DBConnect.h"
#include "core/settings/OfficeClock.h"
#include "core/settings/Session.h"
#include "office/BoardMarks.h"
#include "office/BoardPostTarget.h"
#include "office/BoardStore.h"
#include "shell/ChildWindows.h"
#include "core/app/FormRegistry.h"
#include "shell/MainFrame.h"
#include "shell/StartPaneQueries.h"
#include "widgets/grid/SpreadGrid.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

constexpr int kModeReadOnly = 1;

// An empty `when` is passed for a mark that has no condition.
SpreadRowRule picture(int col, std::function<bool(const SpreadRow&)> when, BoardMark mark) {
    SpreadRowRule r;
    r.col = col;
    r.when = std::move(when);
    r.picture = BoardMarkPicture(mark);
    return r;
}

} // namespace

void BoardPane::FormActivate() {
    CallData();
}

void BoardPane::fillWith(const PaneStatement& st) {
    // Read once per load, also when the read fails: the pane asks again only when made anew.
    m_read = true;
    fillFrom(ApplyClientClock(st.sql), st.params);
}

void BoardPane::watchPointer() {
    showRowUnderPointer();
    // Without tracking, Qt reports mouse moves only while a button is held down.
    setMouseTracking(true);
}

void BoardPane::mouseMoveEvent(QMouseEvent* e) {
    grid()->setOperationMode(kModeReadOnly);
    DocPane::mouseMoveEvent(e);
}

void BoardPane::openActiveRow() {
    // Column 1 holds the post's key. An empty or non-numeric text converts to 0, so such a row
    // opens nothing.
    const int key = activeText(1).toInt();
    if (key <= 0)
        return;
    // The object name given in the constructor decides the board: a pane not named DocPane1 opens
    // the free board.
    OpenBoardPost(objectName() == u"DocPane1" ? QStringLiteral("frmBoardNotice") : QStringLiteral("frmBoardFree"), key);
}

QWidget* OpenBoardPost(const QString& form, int key) {
    MainFrame* main = MainFrame::instance();
    if (!main)
        return nullptr;
    ChildWindows* children = main->childWindows();
    // The reading view is set up before the window shows, so that its list never shows first.
    if (auto* open = dynamic_cast<BoardPostTarget*>(children->find(form))) {
        open->openPost(key);
        // The form was just found open, so the creator gives null instead of making a second
        // window.
        return children->showSingle(form, true, [] { return nullptr; });
    }
    // `form` can be captured by reference because showSingle calls the creator before it returns
    // and does not keep it.
    return children->showSingle(form, true, [&form, key]() -> QWidget* {
        QWidget* w = CreateForm(form);
        if (auto* board = dynamic_cast<BoardPostTarget*>(w))
            board->openPost(key);
        return w;
    });
}

void BoardPane::fitSubjectColumn() {
    // The subject's column is wider than any pane, and its header would stand centred out of view:
    // it ends at the pane's right edge instead, so that "제목" stands over the visible subjects.
    SpreadGrid* g = grid();
    SpreadModel* m = g->sheet();
    const int last = m->maxCols();
    if (last < 1)
        return;
    int before = 0;
    for (int c = 1; c < last; ++c)
        if (!m->colHidden(c))
            before += m->colWidth(c);
    const int rest = g->viewport()->width() - before;
    // A viewport of 400 pixels with 90 taken leaves 310. With 370 taken only 30 are left, and at 7
    // pixels a character the minimum of 56 applies, which also covers a negative rest.
    m->setColWidth(last, qMax(rest, 8 * g->fontMetrics().averageCharWidth()));
}

void BoardPane::resizeEvent(QResizeEvent* e) {
    DocPane::resizeEvent(e);
    fitSubjectColumn();
}

DocPane1::DocPane1(QWidget* parent)
    : BoardPane(QStringLiteral("DocPane1"), QStringLiteral("공지사항"), 2023, QStringLiteral("frmBoardNotice"), parent) {
    // Called here and not in a base constructor: a virtual call made while the base is being built
    // would not reach this class's setPaneGrid.
    setUpGrid();
    watchPointer();
}

void DocPane1::setPaneGrid() {
    initPaneGrid(1);
    setPaneColumns({{QString()},
                    {QString()},
                    {QStringLiteral("-"), 2.5, 2},
                    {QStringLiteral("번호"), 8, 2},
                    {QStringLiteral("제목"), 200}},
                   {1, 2, 4});
    // Only after setPaneColumns, because the width left over depends on the columns and on which
    // of them are hidden.
    fitSubjectColumn();
    grid()->sheet()->setRowRules(
        {picture(3, {}, BoardMark::Bullet),
         picture(3, [](const SpreadRow& r) { return IsNewPost(r.text(2)); }, BoardMark::New)});
    grid()->setOperationMode(kModeReadOnly);
}

void DocPane1::fillPaneGrid() {
    fillWith(NoticePaneStatement(PaneYearWindow(OfficeToday()), gAgentCd));
}

DocPane2::DocPane2(QWidget* parent)
    : BoardPane(QStringLiteral("DocPane2"), QStringLiteral("일반게시판"), 3012, QStringLiteral("frmBoardFree"), parent) {
    setUpGrid();
    watchPointer();
}

void DocPane2::setPaneGrid() {
    initPaneGrid(1);
    setPaneColumns({{QString()},
                    {QString()},
                    {QString()},
                    {QString()},
                    {QString()},
                    {QString()},
                    {QStringLiteral("번호"), 8, 2},
                    {QStringLiteral("제목"), 2.5, 2},
                    {QString(), 1.5, 2},
                    {QString(), 200}},
                   {1, 2, 3, 4, 5, 6, 7});
    // "제목" spans columns 8 to 10: the two narrow mark columns and the subject itself.
    grid()->sheet()->addHeaderSpan(1, 8, 1, 3);
    fitSubjectColumn();
    // The standard border and back colour of the grid; the header in the board's grey.
    grid()->setFrameShape(QFrame::StyledPanel);
    // A copy of the grid's own palette, so the colours not set here stay as they were.
    QPalette back = grid()->palette();
    back.setColor(QPalette::Base, Qt::white);
    back.setColor(QPalette::Button, QColor(0xEE, 0xED, 0xEA));
    grid()->setPalette(back);
    // Column 8 carries the bullet and the new mark, the latter judged by column 5; column 9 tells
    // a first post from a reply, which has "1" in column 4.
    grid()->sheet()->setRowRules(
        {picture(8, {}, BoardMark::Bullet),
         picture(8, [](const SpreadRow& r) { return IsNewPost(r.text(5)); }, BoardMark::New),
         picture(9, {}, BoardMark::FirstPost),
         picture(9, [](const SpreadRow& r) { return r.text(4).trimmed() == u"1"; }, BoardMark::Reply)});
}

void DocPane2::fillPaneGrid() {
    fillWith(FreeBoardPaneStatement(PaneYearWindow(OfficeToday()), gAgentCd));
}
