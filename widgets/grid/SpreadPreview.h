// The preview of a grid's printed pages: one page at a zoom, fitted to the width, the height or the
// whole window, or several pages across and down.
#pragma once

#include "core/grid/PreviewPaging.h"
#include "core/grid/SpreadPrintSettings.h"

#include <QPointer>
#include <QScrollArea>
#include <memory>

class SpreadModel;
class SpreadPrintLayout;

class SpreadPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit SpreadPreview(QWidget* parent = nullptr);
    ~SpreadPreview() override;

    // Lays the grid's pages out afresh; the current page stays where it can.
    void setSource(SpreadModel* sheet, const SpreadPrintSettings& settings, int activeCol, int activeRow);
    int pageCount() const;

    void setZoom(const PreviewZoom& zoom);
    const PreviewZoom& zoom() const { return m_zoom; }
    int pagesPerScreen() const { return m_zoom.pagesPerScreen(); }
    int pageCurrent() const { return m_pageCurrent; }
    void setPageCurrent(int page);
    // Screen pixels per printed point at the current zoom.
    double scale() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PreviewCanvas;
    void relayout();
    void paintPages(QPainter& painter) const;

    QWidget* m_canvas;
    QPointer<SpreadModel> m_sheet;
    SpreadPrintSettings m_settings;
    std::unique_ptr<SpreadPrintLayout> m_layout;
    PreviewZoom m_zoom;
    int m_pageCurrent = 1;
};
