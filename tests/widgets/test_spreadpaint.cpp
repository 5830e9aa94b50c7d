// The grid's direct cell painter against the standard item painter: a screen of a grid with every
// look the screens give it (column and rule colours, bold, alignments, amounts with red negatives,
// pictures, check boxes, buttons, merged cells of a row, edge lines and outlines,
// two header rows with a span, frozen columns, a long text cut short, the tail row, the selected
// row and the current cell) must come out the same, pixel for pixel.
#include "widgets/grid/GridHelpers.h"
#include "widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Spread::Prop;

constexpr int kCols = 16;
constexpr int kRows = 60;
constexpr int kStatus = 15; // code columns the rules read (hidden)
constexpr int kPaid = 16;

QPixmap badge(const QColor& back, const QString& word) {
    QPixmap pix(34, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0.5, 0.5, 33, 15), 3, 3);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 34, 16), Qt::AlignCenter, word);
    return pix;
}

// Rows as a list reads them: the rules read these values.
class Rows : public SpreadRowSource {
public:
    Rows() : m_values(size_t(kRows) * kCols) {
        const char* names[] = {"김민준", "이서연", "박도윤", "최하은", "정지호"};
        const char* models[] = {"쏘나타", "쏘나타", "K5", "K5", "K5", "그랜저"};
        for (int r = 1; r <= kRows; ++r) {
            QVariant* v = m_values.data() + size_t(r - 1) * kCols - 1; // v[c] is column c
            v[1] = r;
            v[3] = QString::fromUtf8(names[r % 5]);
            v[4] = qlonglong(r * 12345);
            v[5] = qlonglong(r % 3 * 10000);
            v[6] = qlonglong((r % 4 - 2) * 5000);
            v[7] = QString::fromUtf8(r % 3 ? "대여중" : "반납");
            v[8] = QString::fromUtf8("보험 대차 건, 고객 요청으로 연장 가능성 있음");
            v[9] = r % 2 ? QStringLiteral("1") : QStringLiteral("0");
            v[11] = QStringLiteral("서울 12가 %1").arg(1000 + r);
            v[12] = QString::fromUtf8(models[r % 6]);
            v[13] = r % 7 ? QVariant() : QVariant(QStringLiteral("x"));
            v[kStatus] = QString::number(r % 4);
            v[kPaid] = QString::number(r % 2);
        }
    }
    int fieldCount() const override { return kCols; }
    SpreadRow row(int index) override { return {&m_values[size_t(index) * kCols], kCols}; }
    bool stream(const SpreadRowSink&) override { return false; }

private:
    std::vector<QVariant> m_values;
};

// A list grid as the screens set one up, with every look at least once on its first screen.
struct LookGrid {
    SpreadGrid grid;
    SpreadModel& m = *grid.sheet();

    // Without merged cells the grid draws its lines itself; with them the view does.
    explicit LookGrid(int mode, bool merged = true) {
        InitSpread(&grid);
        grid.setOperationMode(mode);
        m.setMaxCols(kCols);
        m.setRowSource(std::make_shared<Rows>(), kRows);
        m.setHeaderRowHeightPt(15);
        m.setRowHeightPt(16);
        m.setColHeaderRows(2);
        m.setHeaderText(1, 1, QStringLiteral("번호"));
        m.addHeaderSpan(1, 1, 2, 1);
        m.setHeaderText(1, 4, QStringLiteral("대여 금액"));
        m.addHeaderSpan(1, 4, 1, 3);
        const char* captions[] = {"", "금일", "고객명", "대여료", "입금", "미수", "상태", "메모",
                                  "선택", "확인", "차량", "모델", "비고", "", "", ""};
        for (int c = 1; c <= kCols; ++c) {
            m.setHeaderText(2, c, QString::fromUtf8(captions[c - 1]));
            grid.setColWidthChars(c, c == 8 ? 9 : 8);
        }
        for (int c : {4, 5, 6})
            SetColNum(&grid, c);
        SetColAlign(&grid, 7, Spread::AlignCenter);
        SetCellColor(&grid, 3, -1, RGB(247, 252, 241), 0);
        SetCellColor(&grid, 5, -1, RGB(228, 234, 244), RGB(0, 0, 255));
        m.setRow(-1);
        m.setCol(6);
        m.setProp(Prop::NegRed, true);
        m.setCol(9);
        m.setProp(Prop::CellType, Spread::CheckBox);
        m.setCol(10);
        m.setProp(Prop::CellType, Spread::Button);
        m.setProp(Prop::ButtonText, QStringLiteral("보기"));
        m.setCol(12);
        m.setProp(Prop::VAlign, Spread::AlignBottom);
        m.setProp(Prop::HAlign, Spread::AlignRight);
        m.setCol(13);
        m.setProp(Prop::VAlign, Spread::AlignTop);
        m.setProp(Prop::BorderRight, QPen(QColor(0, 0, 255)));
        m.setProp(Prop::BorderBottom, QPen(QColor(255, 0, 0), 1, Qt::DotLine));
        for (int c : {kStatus, kPaid})
            HideCol(&grid, c);
        if (merged)
            m.addMerge(4, 3, 4);
        m.addOutline(7, 6, 8, 7, QColor(255, 0, 0));
        m.setRow(9);
        m.setCol(3);
        m.setProp(Prop::FontBold, true);
        // The tail row: a caption in the row header, bold on its own colour.
        m.setRowHeaderText(kRows, QStringLiteral("합계"));
        m.setRow(kRows);
        m.setCol(-1);
        m.setProp(Prop::FontBold, true);
        m.setProp(Prop::BackColor, QColor(255, 255, 214));

        QList<SpreadRowRule> rules;
        rules << SpreadRowRule::textIs(7, kStatus, QStringLiteral("2"), 0, RGB(0, 0, 255))
              << SpreadRowRule::textIs(7, kStatus, QStringLiteral("3"), 0, RGB(255, 0, 255))
              << SpreadRowRule::textIs(7, kPaid, QStringLiteral("1"), RGB(149, 195, 96), 0);
        const QColor backs[] = {QColor(0x4F7FBF), QColor(0xD9534F), QColor(0x5CA05C), QColor(0x7A5CA0)};
        for (int code = 0; code < 4; ++code) {
            SpreadRowRule r;
            r.col = 2;
            r.when = [code](const SpreadRow& row) { return row.text(kStatus) == QString::number(code); };
            r.picture = badge(backs[code], QString::fromUtf8(code % 2 ? "사고" : "일반"));
            rules << r;
        }
        m.setRowRules(rules);
        grid.setColsFrozen(3);
        grid.resize(760, 420);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QImage shot(bool direct) {
        grid.setDirectPaint(direct);
        QApplication::processEvents();
        return grid.grab().toImage();
    }
};

struct Screen {
    const char* what;
    int mode;
    int activeCol, activeRow;
    int scrollX, scrollY; // as parts of the bars' ranges, 0 to 4
    bool merged = true;
};

TEST(SpreadPaint, TheDirectPainterDrawsWhatTheStandardOneDraws) {
    // The direct painter stands in for the style's item painter under Fusion, the style the
    // offscreen tests run with; elsewhere the grid paints the standard way.
    ASSERT_STREQ(QApplication::style()->metaObject()->className(), "QFusionStyle");
    const Screen screens[] = {
        {"row mode, a selected row", Spread::ModeRow, 3, 5, 0, 0},
        {"cell mode, the current cell's frame", Spread::ModeNormal, 4, 3, 0, 0},
        {"scrolled sideways under the frozen columns", Spread::ModeRow, 2, 8, 2, 0},
        {"the last screen with the tail row", Spread::ModeRow, 5, kRows - 2, 4, 4},
        {"row mode without merged cells", Spread::ModeRow, 3, 5, 0, 0, false},
        {"scrolled sideways without merged cells", Spread::ModeNormal, 2, 8, 2, 2, false},
    };
    for (const Screen& s : screens) {
        LookGrid g(s.mode, s.merged);
        g.grid.setActiveCell(s.activeCol, s.activeRow);
        if (s.mode == Spread::ModeRow)
            g.grid.selectRow(s.activeRow - 1);
        g.grid.setFocus();
        QScrollBar* h = g.grid.horizontalScrollBar();
        QScrollBar* v = g.grid.verticalScrollBar();
        h->setValue(h->maximum() * s.scrollX / 4);
        v->setValue(v->maximum() * s.scrollY / 4);
        const QImage standard = g.shot(false);
        const QImage direct = g.shot(true);
        ASSERT_FALSE(standard.isNull()) << s.what;
        EXPECT_EQ(direct.size(), standard.size()) << s.what;
        EXPECT_TRUE(direct == standard) << s.what;
        // The screen holds what it is meant to: a badge's colour in the frozen column, the
        // selection colour where a row is selected.
        const QSet<QRgb> colours = [&] {
            QSet<QRgb> seen;
            for (int y = 0; y < direct.height(); ++y)
                for (int x = 0; x < direct.width(); ++x)
                    seen.insert(direct.pixel(x, y) & 0xffffff);
            return seen;
        }();
        EXPECT_TRUE(colours.contains(QColor(0x4F7FBF).rgb() & 0xffffff) ||
                    colours.contains(QColor(0xD9534F).rgb() & 0xffffff))
            << s.what;
        if (s.mode == Spread::ModeRow) {
            EXPECT_TRUE(colours.contains(QColor(195, 221, 248).rgb() & 0xffffff)) << s.what;
        }
    }
}

TEST(SpreadPaint, ACellBeingEditedAndALookChangedAfterAPaintStayTheSame) {
    LookGrid g(Spread::ModeNormal);
    g.m.setRow(-1);
    g.m.setCol(8);
    g.m.setProp(Prop::Lock, false);
    g.m.setProp(Prop::CellType, Spread::Edit);
    g.grid.setActiveCell(8, 2);
    g.grid.setFocus();
    g.grid.edit(g.m.index(1, 7));
    QApplication::processEvents();
    EXPECT_TRUE(g.shot(true) == g.shot(false));
    // A repaint after the texts and colours change shows the new ones, as the standard one does.
    g.grid.setActiveCell(4, 2);
    g.m.setText(3, 2, QStringLiteral("바뀐 이름"));
    SetCellColor(&g.grid, 3, 2, RGB(255, 0, 0), RGB(255, 255, 255));
    g.grid.setFont(QFont(g.grid.font().family(), 11));
    const QImage direct = g.shot(true);
    EXPECT_TRUE(direct == g.shot(false));
    EXPECT_FALSE(direct == QImage());
}

// The captions are shown from pictures kept of them, and the grid's frame is laid down as fills of
// the style's pixels: after a caption, a sort arrow and a width change (in the scrolling part and
// under the frozen columns), another palette and the grid disabled, both show what the style draws.
TEST(SpreadPaint, KeptCaptionsAndTheFrameShowWhatTheStyleDrawsAfterEveryChange) {
    LookGrid g(Spread::ModeRow);
    const QImage before = g.shot(true);
    g.m.setHeaderText(2, 5, QStringLiteral("입금 합계"));
    g.m.setHeaderText(2, 2, QStringLiteral("오늘"));
    g.grid.showSortIndicator(5, Qt::DescendingOrder);
    g.grid.setColWidthChars(6, 12);
    const QImage kept = g.shot(true);
    EXPECT_FALSE(kept == before);
    EXPECT_TRUE(kept == g.shot(false));
    // And back: the first pictures are not shown for the new captions.
    g.grid.showSortIndicator(0, Qt::AscendingOrder);
    g.m.setHeaderText(2, 5, QStringLiteral("입금"));
    const QImage again = g.shot(true);
    EXPECT_TRUE(again == g.shot(false));
    QPalette dark = g.grid.palette();
    dark.setColor(QPalette::Window, QColor(90, 96, 110));
    dark.setColor(QPalette::Button, QColor(120, 60, 60));
    g.grid.setPalette(dark);
    const QImage recoloured = g.shot(true);
    EXPECT_FALSE(recoloured == again);
    EXPECT_TRUE(recoloured == g.shot(false));
    g.grid.setEnabled(false);
    EXPECT_TRUE(g.shot(true) == g.shot(false));
}

// No frame (as some screens set) and frames of two and three lines come out as the style draws them,
// with the corner between the bars beneath; a frame the fills do not take (four lines) stays the
// style's.
TEST(SpreadPaint, TheGridsFrameOfEachShapeShowsWhatTheStyleDraws) {
    struct Shape {
        const char* what;
        int style, lineWidth, midLineWidth;
    };
    const Shape shapes[] = {
        {"no frame", QFrame::NoFrame, 1, 0},
        {"a plain box of two lines", QFrame::Box | QFrame::Plain, 2, 0},
        {"a sunken panel of two lines", QFrame::Panel | QFrame::Sunken, 2, 0},
        {"a raised box of three lines", QFrame::Box | QFrame::Raised, 1, 1},
        {"a plain box of four lines", QFrame::Box | QFrame::Plain, 4, 0},
    };
    LookGrid g(Spread::ModeRow);
    const QImage styled = g.shot(true);
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        g.grid.setFrameStyle(s.style);
        g.grid.setLineWidth(s.lineWidth);
        g.grid.setMidLineWidth(s.midLineWidth);
        const QImage direct = g.shot(true);
        ASSERT_TRUE(g.grid.verticalScrollBar()->isVisible() && g.grid.horizontalScrollBar()->isVisible());
        EXPECT_FALSE(direct == styled);
        EXPECT_TRUE(direct == g.shot(false));
    }
}

// The grid's scroll bars keep the picture of their last paint: after a move and after the rows
// change they show what the style draws for a bar in that place, as a plain bar beside them does
// (to a level of rounding).
TEST(SpreadPaint, TheScrollBarsShowWhatTheStyleDrawsAfterEveryChange) {
    QWidget window;
    window.resize(800, 480);
    LookGrid g(Spread::ModeRow);
    g.grid.setParent(&window);
    g.grid.move(0, 0);
    QScrollBar plainV(Qt::Vertical, &window);
    QScrollBar plainH(Qt::Horizontal, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto same = [](QScrollBar* ours, QScrollBar* plain) {
        plain->setGeometry(ours->geometry().translated(0, 500)); // off the window: no overlap
        plain->resize(ours->size());
        plain->setRange(ours->minimum(), ours->maximum());
        plain->setPageStep(ours->pageStep());
        plain->setSingleStep(ours->singleStep());
        plain->setValue(ours->value());
        QApplication::processEvents();
        // Drawn on a picture of its own and laid over the background, the antialiased corners
        // round a few levels away from the same corners drawn over the background directly.
        const QImage a = ours->grab().toImage(), b = plain->grab().toImage();
        if (a.size() != b.size())
            return false;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (qAbs(qRed(p) - qRed(q)) > 4 || qAbs(qGreen(p) - qGreen(q)) > 4 || qAbs(qBlue(p) - qBlue(q)) > 4)
                    return false;
            }
        }
        return true;
    };
    QScrollBar* v = g.grid.verticalScrollBar();
    QScrollBar* h = g.grid.horizontalScrollBar();
    ASSERT_TRUE(v->isVisible() && h->isVisible());
    const QImage top = v->grab().toImage();
    EXPECT_TRUE(same(v, &plainV));
    EXPECT_TRUE(same(h, &plainH));
    v->setValue(v->maximum() / 2);
    h->setValue(h->maximum());
    EXPECT_FALSE(v->grab().toImage() == top);
    EXPECT_TRUE(same(v, &plainV));
    EXPECT_TRUE(same(h, &plainH));
    // Fewer rows: a longer slider at the same value.
    g.m.setMaxRows(kRows / 2);
    QApplication::processEvents();
    EXPECT_TRUE(same(v, &plainV));
    // Disabled, the bars take the disabled colours.
    g.grid.setEnabled(false);
    plainV.setEnabled(false);
    EXPECT_TRUE(same(v, &plainV));
}

} // namespace

// A timetable's grid: two days of 24 hour columns a few pixels wide (the night hours of the
// second day hidden), the day's caption spanning its hours, every cell with a solid line along
// its bottom and a line after each day.
struct HourGridLook {
    SpreadGrid grid;
    SpreadModel& m = *grid.sheet();
    static constexpr int kHours = 48;

    HourGridLook() {
        InitSpread(&grid);
        m.setColHeaderRows(2);
        m.setMaxCols(2 + kHours);
        m.setMaxRows(12);
        grid.setShowGrid(false);
        grid.horizontalHeader()->setMinimumSectionSize(1);
        m.setHeaderText(1, 1, QStringLiteral("차량번호"));
        m.addHeaderSpan(1, 1, 2, 1);
        m.setHeaderText(1, 2, QStringLiteral("모델"));
        m.addHeaderSpan(1, 2, 2, 1);
        const QPen rowLine(QColor(192, 192, 192));
        const QPen dayLine(QColor(128, 128, 128));
        for (int c = 1; c <= m.maxCols(); ++c) {
            m.setCol(c);
            m.setRow(-1);
            m.setProp(Prop::BorderBottom, rowLine);
        }
        for (int d = 0; d < 2; ++d) {
            const int first = 3 + 24 * d;
            m.addHeaderSpan(1, first, 1, 24);
            m.setHeaderText(1, first, d == 0 ? QStringLiteral("2024-01-15 (월)") : QStringLiteral("2024-01-16 (화)"));
            m.setCol(first - 1);
            m.setRow(-1);
            m.setProp(Prop::BorderRight, dayLine);
            for (int h = 0; h < 24; ++h) {
                m.setHeaderText(2, first + h, QString::number(h));
                m.setColWidth(first + h, 1 + (h % 3));
                m.setColHidden(first + h, d == 1 && (h < 6 || h > 20));
            }
        }
        for (int r = 1; r <= m.maxRows(); ++r)
            m.setText(1, r, QStringLiteral("12가%1").arg(3400 + r));
        m.setText(3 + 8, 2, QStringLiteral("김민준"));
        m.addMerge(2, 3 + 8, 3 + 20);
        m.setPropRange(2, 3 + 8, 3 + 20, Prop::BackColor, QColor(193, 217, 240));
        grid.resize(420, 300);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
};

// A caption over many narrow sections is drawn once, not once per section: the header painted
// whole shows what it shows painted section by section (a part of it repainted, as after a
// drag), and the solid line along each narrow cell's edge reaches its last pixel, so that the
// bottom of a row is one unbroken line.
TEST(SpreadPaint, NarrowHourColumnsUnderADayCaption) {
    HourGridLook g;
    QHeaderView* header = g.grid.horizontalHeader();
    QWidget* face = header->viewport();
    const QImage whole = face->grab().toImage();
    ASSERT_FALSE(whole.isNull());
    QImage bySection(whole.size(), whole.format());
    bySection.fill(Qt::magenta);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QRect r(header->sectionViewportPosition(section), 0, header->sectionSize(section), face->height());
        face->render(&bySection, r.topLeft(), QRegion(r));
    }
    // Past the last section the header shows its background either way.
    const int end = header->sectionViewportPosition(header->count() - 1) + header->sectionSize(header->count() - 1);
    bool same = true;
    for (int y = 0; y < whole.height() && same; ++y)
        for (int x = 0; x < qMin(end, whole.width()) && same; ++x)
            same = whole.pixel(x, y) == bySection.pixel(x, y);
    EXPECT_TRUE(same);
    // The caption is there: dark text pixels inside the first day's span.
    const int left = header->sectionViewportPosition(2), right = header->sectionViewportPosition(26);
    bool text = false;
    for (int y = 0; y < whole.height() / 2 && !text; ++y)
        for (int x = left; x < right && !text; ++x)
            text = qGray(whole.pixel(x, y)) < 100;
    EXPECT_TRUE(text);

    for (const bool direct : {false, true}) {
        g.grid.setDirectPaint(direct);
        QApplication::processEvents();
        const QImage cells = g.grid.viewport()->grab().toImage();
        const int x1 = g.grid.columnViewportPosition(2);
        const int x2 = g.grid.columnViewportPosition(HourGridLook::kHours + 1) +
                       g.grid.columnWidth(HourGridLook::kHours + 1);
        for (int row : {0, 1, 5}) {
            const int y = g.grid.rowViewportPosition(row) + g.grid.rowHeight(row) - 1;
            int broken = 0;
            for (int x = x1; x < x2; ++x)
                broken += cells.pixelColor(x, y) != QColor(192, 192, 192) ? 1 : 0;
            EXPECT_EQ(broken, 0) << "direct " << direct << " row " << row;
        }
        const int dayEnd = g.grid.columnViewportPosition(25) + g.grid.columnWidth(25) - 1;
        EXPECT_EQ(cells.pixelColor(dayEnd, g.grid.rowViewportPosition(3) + 2), QColor(128, 128, 128)) << direct;
    }
}
