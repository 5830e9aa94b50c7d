// The ribbon's day and rent-type list commands: each opens a window of its own on its tab.
#include "MessageCapture.h"
#include "TestDatabase.h"

#include "core/app/FormRegistry.h"
#include "rental/lists/ui/RentDayList.h"
#include "rental/lists/ui/frmRenterTypeSub.h"
#include "shell/CommandDispatcher.h"
#include "shell/CommandTable.h"
#include "shell/Screens.h"

#include <QLabel>
#include <QTabWidget>

namespace {

class DayListCommandsTest : public DbTest {
protected:
    // Messages raised while the windows are built are recorded here instead of waiting for a
    // click.
    MessageCapture msgs;
};

// Follows each command by hand, without a main window: its id finds the table entry, the entry's
// form name creates the window, and the presets then choose the tab. For 2006 that gives
// frmRenterTypeSub on tab 2, titled 배차지연.
TEST_F(DayListCommandsTest, EachCommandOpensItsOwnWindowOnItsTab) {
    RegisterScreens();
    struct Case {
        int id;
        const char* form;
        int tab;
        const char* title;
    } cases[] = {{2004, "frmRenterTypeSub", 0, "금일배차"}, {2005, "frmRenterTypeSub", 1, "금일반납"},
                 {2006, "frmRenterTypeSub", 2, "배차지연"}, {2007, "frmRenterTypeSub", 3, "반납지연"},
                 {2009, "frmRenterType", 0, "임시운행현황"},  {2010, "frmRenterType", 1, "일반현황"},
                 {2011, "frmRenterType", 2, "중기현황"},      {2012, "frmRenterType", 3, "장기현황"},
                 {2013, "frmRenterType", 4, "보험대차현황"}};
    for (const Case& c : cases) {
        const CommandEntry* e = FindCommand(c.id);
        ASSERT_NE(e, nullptr) << c.id;
        // The window is made without a parent, so the unique_ptr owns it and destroys it before
        // the next case.
        std::unique_ptr<QWidget> w(CreateForm(e->form));
        // Both form names must yield a RentDayList; the test stops here if the registry returns
        // nothing or another kind of widget.
        ASSERT_TRUE(qobject_cast<RentDayList*>(w.get())) << c.id;
        EXPECT_EQ(w->objectName(), QLatin1String(c.form));
        // The tab and title are checked after this call because they depend on the entry's
        // presets.
        ApplyPresets(w.get(), e->presets);
        EXPECT_EQ(w->findChild<QTabWidget*>(QStringLiteral("TabControl"))->currentIndex(), c.tab) << c.id;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title)) << c.id;
        // The day's four windows are each headed by their own tab.
        if (qobject_cast<frmRenterTypeSub*>(w.get())) {
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Panel1"))->text(), QString::fromUtf8(c.title)) << c.id;
        }
    }
}

} // namespace
