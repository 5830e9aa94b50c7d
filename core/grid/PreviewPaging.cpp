/*
 * Supplies the print preview's zoom menu and steps through its pages without knowing a window.
 * Captions and settings sit in one table, so a menu index means the same item to both lookups.
 */
#include "core/grid/PreviewPaging.h"

namespace {

struct ZoomItem {
    const char* caption;
    PreviewZoom zoom;
};

// The position in this table is the menu index, and the two last numbers are pages across and
// down: 3 and 2 put six pages on a screen.
const ZoomItem kZoomItems[kPreviewZoomItems] = {
    {"200%", {PreviewZoom::Percentage, 200, 1, 1}},    {"150%", {PreviewZoom::Percentage, 150, 1, 1}},
    {"100%", {PreviewZoom::Percentage, 100, 1, 1}},    {"75%", {PreviewZoom::Percentage, 75, 1, 1}},
    {"50%", {PreviewZoom::Percentage, 50, 1, 1}},      {"25%", {PreviewZoom::Percentage, 25, 1, 1}},
    {"10%", {PreviewZoom::Percentage, 10, 1, 1}},      {"폭 맞춤", {PreviewZoom::PageWidth, 100, 1, 1}},
    {"쪽 맞춤", {PreviewZoom::PageHeight, 100, 1, 1}}, {"전체 보기", {PreviewZoom::WholePage, 100, 1, 1}},
    {"두쪽 보기", {PreviewZoom::Multiple, 100, 2, 1}}, {"세쪽 보기", {PreviewZoom::Multiple, 100, 3, 1}},
    {"네쪽 보기", {PreviewZoom::Multiple, 100, 2, 2}}, {"여섯쪽 보기", {PreviewZoom::Multiple, 100, 3, 2}},
};

} // namespace

QString PreviewZoomCaption(int index) {
    if (index < 0 || index >= kPreviewZoomItems)
        return QString();
    return QString::fromUtf8(kZoomItems[index].caption);
}

bool PreviewZoomAt(int index, PreviewZoom* out) {
    if (index < 0 || index >= kPreviewZoomItems)
        return false;
    *out = kZoomItems[index].zoom;
    return true;
}

void PreviewPaging::next(int pageCount, int pagesPerScreen) {
    // Never past the last page: a screen of six pages would otherwise step into nothing.
    if (m_current < pageCount)
        m_current = qMin(m_current + pagesPerScreen, pageCount);
    // Next goes off once the screen reaches the last page. With 10 pages, 6 to a screen, page 1
    // steps to 7, and 7 >= 10 - 6 + 1 = 5.
    if (m_current >= pageCount - pagesPerScreen + 1) {
        m_next = false;
        m_prev = true;
    }
}

void PreviewPaging::previous(int pagesPerScreen) {
    // Held at page 1: from page 4 with 6 to a screen, 4 - 6 = -2 becomes 1.
    if (m_current > 1)
        m_current = qMax(1, m_current - pagesPerScreen);
    if (m_current == 1) {
        m_prev = false;
        m_next = true;
    }
}

QString PreviewPaging::pageLine(int pageCount, int pageCurrent) {
    return QStringLiteral("미리보기 : ") + QString::number(pageCount) + QStringLiteral(" 페이지 중 ") +
           QString::number(pageCurrent) + QStringLiteral(" 페이지 ");
}
