// Shared set-up of the purchase and insurance list tests: the vehicle list's fixture with the
// office's clock fixed, a staff user with rights on one module, and the helpers that drive a list
// and read its grid, tabs and panels.
#pragma once

#include "CarListTestHelpers.h"
#include "EventWaits.h"
#include "TestClock.h"

#include "core/lists/ListPager.h"
#include "widgets/grid/GridHelpers.h"
#include "widgets/screens/ListScreen.h"
#include "widgets/grid/SpreadGrid.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

class PaidCarListTest : public CarListTest {
protected:
    FixedClock clock{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};

    // Staff user 7 with these rights on `moduleCd` (read, sum, insert, update, delete, print, extra).
    void staff(const char* moduleCd, const QString& flags) {
        shopSql(QStringLiteral("DELETE FROM AdminView WHERE AdminCd = 7"));
        QVariantList p{QLatin1String(moduleCd)};
        for (QChar c : flags)
            p << QString(c);
        shopSql(QStringLiteral("INSERT INTO AdminView VALUES (7, ?, ?, ?, ?, ?, ?, ?, ?)"), p);
        gAdminCd = 7;
        ASSERT_TRUE(OpenDB());
        LoadAdminView();
        CloseDB();
    }
    static void shown(ListScreen& f) {
        ASSERT_TRUE(ShowActivated(f));
        f.countRows();
    }
    static void search(ListScreen& f) {
        f.BtnSerch_Click();
        f.countRows();
    }
    static QStringList column(ListScreen& f, int col) {
        f.countRows();
        QStringList out;
        for (int row = 1; row <= f.grid()->sheet()->maxRows(); ++row)
            out << GetCellText(f.grid(), col, row);
        return out;
    }
    static QString panel(ListScreen& f, int i) {
        return f.findChild<QLabel*>(QStringLiteral("PlMain_%1").arg(i))->text();
    }
    static QTabWidget* tabs(ListScreen& f) { return f.findChild<QTabWidget*>(QStringLiteral("TabControl")); }
    static void tab(ListScreen& f, int i) {
        tabs(f)->setCurrentIndex(i);
        f.countRows();
    }
    static QStringList captions(ListScreen& f) {
        QStringList out;
        for (int i = 0; i < tabs(f)->count(); ++i)
            out << tabs(f)->tabText(i);
        return out;
    }
};
