// The print preview's zoom choices and its paging through the pages, apart from the window.
#pragma once

#include <QString>

struct PreviewZoom {
    enum ViewType { WholePage = 0, Percentage = 2, PageWidth = 3, PageHeight = 4, Multiple = 5 };
    int viewType = Percentage;
    int percentage = 100;
    int multiH = 1; // pages across and down in the Multiple view
    int multiV = 1;
    int pagesPerScreen() const { return viewType == Multiple ? multiH * multiV : 1; }
};

constexpr int kPreviewZoomItems = 14;
// The zoom menu's caption of an item; empty for another index.
QString PreviewZoomCaption(int index);
// The settings of a zoom menu item; false for another index.
bool PreviewZoomAt(int index, PreviewZoom* out);

// The page shown first and the enabled state of the next and previous buttons. Only reaching an end
// changes the buttons; a step away from an end leaves both as they are.
class PreviewPaging {
public:
    int pageCurrent() const { return m_current; }
    bool nextEnabled() const { return m_next; }
    bool prevEnabled() const { return m_prev; }
    void setPageCurrent(int page) { m_current = qMax(1, page); }
    void next(int pageCount, int pagesPerScreen);
    void previous(int pagesPerScreen);

    // "미리보기 : 5 페이지 중 1 페이지 "
    static QString pageLine(int pageCount, int pageCurrent);

private:
    int m_current = 1;
    bool m_next = true;
    bool m_prev = true;
};
