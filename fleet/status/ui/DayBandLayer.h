// The day calendar's hour cells drawn from its list of bands in one pass over the cells in view:
// the bands' colours, the line under every row and the lines between the days as fills, the
// outlines from the list. The grid's own cell painter draws only what needs its look: the bands'
// merged cells, the name cells of bands whose merge a later band took, and the selected and
// current cells. Those merged cells are the grid's cells for the rows in view, a page either side
// of them and the first and last pages, so that a click, a tip and the keys meet a band where they
// met its merge.
#pragma once

#include <QObject>
#include <QRegion>
#include <vector>

class DayBandRows;
class QPaintEvent;
class SpreadGrid;

class DayBandLayer : public QObject {
    Q_OBJECT
public:
    // Draws `bands` over the hour columns of `grid` from column `firstCol` on.
    DayBandLayer(SpreadGrid* grid, const DayBandRows* bands, int firstCol);
    // Off: the grid draws every cell itself (the bands are then the sheet's own merges).
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // The bands were laid afresh: the merged cells follow them.
    void bandsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct View;
    bool paint(QPaintEvent* event);
    void paintPlain(const View& v) const;
    QRegion cellsOfTheGrid(const View& v) const;
    void paintOutlines(const View& v) const;
    void ensureMerged();

    SpreadGrid* m_grid;
    const DayBandRows* m_bands;
    int m_firstCol;
    bool m_on = true;
    bool m_inPaint = false;
    std::vector<bool> m_merged; // rows whose bands are the grid's merged cells
};
