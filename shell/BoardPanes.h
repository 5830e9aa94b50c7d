// The start-page panes of the office's boards: "공지사항" (DocPane1, the notices of the last year)
// and "일반게시판" (DocPane2, the free board's posts of the last year, thread by thread). Each reads
// its board once per load of the pane (FormActivate), marks posts younger than 48 hours, and opens
// a post in its board's reading view on a double-click; "더보기" shows the board with its list.
#pragma once

#include "shell/DocPane.h"

struct PaneStatement;

class BoardPane : public DocPane {
    Q_OBJECT
public:
    using DocPane::DocPane;

public Q_SLOTS:
    // Reads the board on the first call after the pane was made; later calls change nothing.
    void FormActivate();

protected:
    bool readsRecords() const override { return !m_read; }
    void openActiveRow() override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // The grid set-up both panes share after their columns: the pointer's highlighting.
    void watchPointer();
    // The last (subject) column ends at the pane's right edge.
    void fitSubjectColumn();
    void resizeEvent(QResizeEvent* e) override;
    // The grid and the count from the statement's rows.
    void fillWith(const PaneStatement& st);
    bool m_read = false;
};

class DocPane1 : public BoardPane {
    Q_OBJECT
public:
    explicit DocPane1(QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
};

class DocPane2 : public BoardPane {
    Q_OBJECT
public:
    explicit DocPane2(QWidget* parent = nullptr);

protected:
    void setPaneGrid() override;
    void fillPaneGrid() override;
};

// Opens the board `form` ("frmBoardNotice", "frmBoardFree") in the main window in the reading
// view of the post `key`, the list not shown first; null when the board could not be opened.
QWidget* OpenBoardPost(const QString& form, int key);
