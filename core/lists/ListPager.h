// The rows of a list, read in windows by key: the page source behind every list's grid.
//
// The grid asks for rows as the view comes near them; the pager reads the window that holds a row
// by seeking from a neighbouring window's edge row in the list's order (a comparison on the
// order's items written out for NULL placement and mixed directions, LIMIT, never OFFSET). The
// first window is the first rows; a jump to the end reads the order reversed; a jump into the
// middle seeks from the keys that the count query marks every window's length. Only a few windows
// are held; the least recently used go. Walking the windows forward or back gives the rows of the
// whole query in its order, and a row written at another workstation between two windows is
// neither lost nor shown twice (each window continues from the row its neighbour ended on).
//
// Every read goes through the program's one kept list connection (ListRead). A read that fails
// while the grid paints is handed to the error handler, which reports it outside the paint.
#pragma once

#include "core/lists/BackgroundRead.h"
#include "core/db/DBConnect.h"
#include "core/db/DbError.h"
#include "core/lists/ListQuery.h"
#include "core/grid/SpreadRows.h"

#include <QVariantList>
#include <functional>
#include <map>
#include <vector>

class ListPager : public SpreadRowSource {
public:
    static constexpr int kWindowRows = 256;
    static constexpr int kHeldWindows = 12;
    static constexpr int kStreamBatch = 2000;

    explicit ListPager(ListQuery query, int windowRows = kWindowRows);
    ~ListPager() override;
    ListPager(const ListPager&) = delete;
    ListPager& operator=(const ListPager&) = delete;

    // Pagers alive in the program, and how many were alive when the last one read its first
    // window (a refresh frees the old rows first: 1).
    static int liveCount();
    static int liveAtLastStart();

    // The connection the rows are read on (before start); the shop's list connection by default.
    void setLink(ListLink link) { m_link = std::move(link); }

    // Reads the first window. False with the error (nothing reported).
    bool start(DbError* error);
    // Rows of the list as far as known: the first window's until counted, then the exact count.
    int rowCount() const { return m_rows; }
    // Whether rowCount() is the list's exact count (a first window shorter than a window is one).
    bool counted() const { return m_counted; }
    // Counts the list's rows (the first window must have been read).
    bool count(DbError* error);
    // The row (from 0) of the record whose key (the order's last item) is `key`, its window read;
    // -1 when it is not in the list.
    bool findKey(const QVariant& key, int* row, DbError* error);

    // The count and the search by key in steps, so that the statements may run off the screen's
    // thread (BackgroundRead) and only the key's window is read here:
    // the statement that counts the list: the query's counter when it names one, else a count of
    // the list's own statement; and its answer (the first cell).
    SqlStatement countStatement() const;
    void setCount(const DbRecordset& counted);
    // The order values of every window's last row, so that a jump far into the list seeks from the
    // window before it: the statement (on the tables under the list's conditions alone, for a list
    // that states them), and its answer. Without them a far jump reads them first, here.
    SqlStatement anchorsStatement() const;
    void setAnchors(const DbRecordset& rs);
    bool anchorsRead() const { return m_anchorsRead; }
    // The first window is searched where it is: true with `row` when the key is there, or when
    // the list is held whole in it (`row` -1: the record is not in the list).
    bool findHeld(const QVariant& key, int* row);
    // The order values (the key last) of the record whose key is `key`: the statement, and the
    // values from its answer (empty: the record is not in the list).
    SqlStatement orderValuesStatement(const QVariant& key) const;
    QVariantList orderValuesFrom(const DbRecordset& rs) const;
    // The statement that counts the rows ahead of the row with the order values `values`: the
    // counter's when it gives one, else the seek phases counted in one statement.
    SqlStatement rowsBeforeStatement(const QVariantList& values) const;
    // Once counted: the row (from 0) of the record `key` with the order values `values` and
    // `before` rows ahead of it, its window read around it; -1 when the record is not there
    // (gone, or moved since the values were taken).
    bool placeKey(const QVariant& key, const QVariantList& values, qint64 before, int* row, DbError* error);
    // The order values of a row held now; empty when its window is not held (nothing is read).
    QVariantList heldOrderValuesAt(int row) const;
    // The key of a row; invalid when the row cannot be had.
    QVariant keyAt(int row);
    // The order's values of a row (the key last), to seek from; empty when the row cannot be had.
    QVariantList orderValuesAt(int row);

    // Called when a read made for the view failed (once; the pager then holds what it had).
    void setErrorHandler(std::function<void(const DbError&)> handler) { m_onError = std::move(handler); }
    // Called when reading showed the list longer or shorter than counted (rows written elsewhere).
    void setRowsHandler(std::function<void(int rows)> handler) { m_onRows = std::move(handler); }
    // A query whose rows come from a function that seeks by key itself: the statement's values for
    // the `rows` rows after (forward) or before the row whose order values are `from` (forward
    // with `from` empty: the first rows); false when they cannot be given (the query's own values
    // are then used).
    using WindowParams =
        std::function<bool(const QVariantList& from, bool forward, int rows, QVariantList* params)>;
    void setWindowParams(WindowParams params) { m_windowParams = std::move(params); }

    int heldWindows() const { return int(m_windows.size()); }
    int heldRows() const;
    int windowRows() const { return m_windowRows; }
    const ListQuery& query() const { return m_query; }

    int fieldCount() const override { return m_gridFields; }
    SpreadRow row(int index) override;
    // The whole list through a server-side cursor in batches of kStreamBatch rows, in one
    // read-only transaction; errors are handed to the error handler.
    bool stream(const SpreadRowSink& each) override;
    bool stream(const SpreadRowSink& each, DbError* error);
    // Without the count first (the total reads -1): for a list built by a function the count runs
    // the function a second time.
    bool streamUncounted(const SpreadRowSink& each) override;
    bool streamUncounted(const SpreadRowSink& each, DbError* error);

    // The statements, for the benchmark's raw comparison: the first window's (its text alone
    // with the query's values; a list read in parts repeats them).
    SqlStatement firstWindow() const;
    QString firstWindowSql() const;

private:
    struct Window {
        int rows = 0;
        std::vector<QVariant> cells; // rows x m_fields, in the list's order
        quint64 used = 0;
    };
    struct Phase {
        QString condition;
        QVariantList params;
    };

    bool streamRows(const SpreadRowSink& each, bool counted, DbError* error);
    QString columnsText() const;
    QString baseText() const;
    QString orderText(bool reversed) const;
    // A window's statement: the rows under the conditions and `condition` (`values` the values of
    // both), in the order or against it, at most `limit`.
    SqlStatement windowStatement(const QString& condition, const QVariantList& values, bool reversed,
                                 int limit) const;
    QVariantList orderValues(const Window& w, int r) const;
    // The conditions, read in turn, that give the rows after (forward) or before `values`.
    QList<Phase> seekPhases(const QVariantList& values, bool forward, bool inclusive) const;
    // `from`: the edge row the rows follow (empty: the list's first rows), for the window hook;
    // null where the phases are not a window's plain seek.
    bool readRows(const QList<Phase>& phases, bool forward, int limit, Window* out, DbError* error,
                  const QVariantList* from = nullptr);
    bool readWindow(int w, DbError* error);
    bool readAnchors(DbError* error);
    void keep(int w, Window win);
    void fail(const DbError& error);
    void setRows(int rows);

    ListQuery m_query;
    ListLink m_link;
    QList<ListOrderItem> m_items;
    int m_windowRows;
    int m_fields = 0;     // fields per row read: the grid's and the order's
    int m_gridFields = 0; // the grid's
    int m_rows = 0;
    bool m_counted = false;
    bool m_failed = false;
    bool m_anchorsRead = false;
    std::vector<QVariantList> m_anchors; // order values of row (k + 1) * window - 1
    std::map<int, Window> m_windows;
    quint64 m_clock = 0;
    std::function<void(const DbError&)> m_onError;
    std::function<void(int)> m_onRows;
    WindowParams m_windowParams;
};
