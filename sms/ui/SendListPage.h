// The send list page both editions show as "전송내역" (PlToolBg_1): the controls of LaySendList, a
// result read in windows by key with its count and a far jump's anchors read off the screen's
// thread, and the ticks repainted from the edition's key set. The edition states the search, the
// grid's columns, the ticks and the buttons.
#pragma once

#include "core/db/DBConnect.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class BackgroundRead;
class ListPager;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class SpreadGrid;
struct SpreadRow;

class SendListPage : public QWidget {
    Q_OBJECT
public:
    using CountText = std::function<QString(int rows)>;
    ~SendListPage() override;

    ListPager* pager() const { return m_pager.get(); }
    // Whether the reads after the first window (the count, the anchors) are done; and waiting for
    // them (tests, benchmarks).
    bool settled() const;
    void countRows();

public Q_SLOTS:
    virtual void BtnSendListSerch_Click() = 0;
    // 0 the active row's detail, 1 the cancel of the ticked messages, 2 the list to Excel; nothing
    // while busy or without rows.
    void BtnSendListFun_Click(int index);
    virtual void chkAll_Click() = 0;

protected:
    // Lays the controls with the edition's state captions and joins the states, the search button,
    // the text's Enter, "선택" and the three buttons to the slots, a cell's click to `cellClicked`.
    SendListPage(const QString (&stateCaptions)[4], QWidget* parent);
    virtual void cellClicked(int col, int row) = 0;
    // The detail of the message on the active row (or the first), read as `values`.
    virtual void showDetail(const SpreadRow& values) = 0;
    virtual void cancelTicked() = 0;

    // The reads stop and the old rows go in one reset (laying out a grid that still holds a long
    // result's rows would touch every one of them); the grid starts again with `cols` columns, no
    // rows, in the list's order (the ticks and the cancel follow it).
    void clearGrid(int cols);
    // Shows the first window of `pager` and reads the count and the anchors beside it on `link`;
    // false when the first window could not be read (reported: the pointer and the busy flag
    // restored).
    bool showPaged(std::shared_ptr<ListPager> pager, const ListLink& link, CountText countText);
    bool hasRows() const;
    void showCount();
    // The rules read the ticks again for the rows painted; the looks worked out before go.
    void repaintTicks();
    void stopReads();
    // A search's start: nothing while busy; a period the edition refuses (`periodOk` false) is said
    // in a box titled `title` with the focus on the first day; else the grid is laid afresh by `lay`
    // with its painting held. False when the search goes no further.
    bool startSearch(bool periodOk, const QString& refusal, const QString& title,
                     const std::function<void()>& lay);

    QComboBox* m_field;
    QLineEdit* m_text;
    QRadioButton* m_state[4];
    QDateEdit* m_day[2];
    SpreadGrid* m_grid;
    QLabel* m_count;
    QCheckBox* m_all;
    QPushButton* m_func[3];
    std::shared_ptr<ListPager> m_pager;

private:
    BackgroundRead* m_countRead;
    BackgroundRead* m_anchorRead;
    CountText m_countText;
};
