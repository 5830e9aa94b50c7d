/*
 * Checks the ribbon from its layout table to its fit on the screen: the tabs, groups, buttons and
 * menus it builds, the command ids it reports, and how its captions and groups give way when room
 * is short. Widgets are looked up by object names made from a prefix and an id, such as cmd2001 or
 * item5053, so these names are part of what the tests rely on. Picks from buttons, drop-downs and
 * the application menu all come out of the one execute signal. Most tests use a bare RibbonBar;
 * the readability test puts it in a logged-in main window, where real widths apply.
 */
#include "ShellTestHelpers.h"
#include "shell/CommandIcons.h"
#include "shell/RibbonBar.h"
#include "shell/RibbonButton.h"
#include "shell/RibbonLayout.h"
#include "shell/RibbonPage.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// QIcon has no comparison of its own, so icons are compared as pixels drawn at one fixed size.
QImage image(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage();
}

// Gives null when no button carries the id; callers use the result unchecked, so they must ask for
// an id that exists.
QToolButton* control(const RibbonBar& r, int id) {
    return r.findChild<QToolButton*>(QStringLiteral("cmd%1").arg(id));
}

// A separator has no caption to compare, so it is written as "---" and its place in the menu is
// checked along with the captions.
QStringList captionsOf(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("---") : a->text());
    return out;
}

TEST(Ribbon, BuiltWithHiddenTabsAndTheApplicationMenu) {
    RibbonBar r;
    r.show();
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Quillon"));
    EXPECT_TRUE(r.shownTabIds().isEmpty());
    EXPECT_FALSE(r.tabs()->isVisible());
    EXPECT_TRUE(r.appButton()->isVisible());
    EXPECT_EQ(image(r.appButton()->icon()), image(CommandIcon(kAppButtonIcon)));
    EXPECT_EQ(captionsOf(r.appMenu()),
              (QStringList{QStringLiteral("모든 창 닫기"), QStringLiteral("화면 초기화"),
                           QStringLiteral("---"), QStringLiteral("공지사항"), QStringLiteral("원격접속"),
                           QStringLiteral("고객센터"), QStringLiteral("프로그램종료")}));
    // Each entry carries its command id in data(), and its icon must be the one drawn for that id.
    // Separators carry no command and are passed over.
    for (QAction* a : r.appMenu()->actions()) {
        if (!a->isSeparator()) {
            EXPECT_EQ(image(a->icon()), image(CommandIcon(a->data().toInt()))) << a->data().toInt();
        }
    }

    // The tab widget was hidden while no tab was shown; the first tab shown brings it back and is
    // the current one.
    r.setTabShown(132, true);
    EXPECT_EQ(r.shownTabIds(), QList<int>{132});
    EXPECT_EQ(r.tabId(r.tabs()->currentIndex()), 132);
    EXPECT_TRUE(r.tabs()->isVisible());
}

// Walks the layout table and the widget tree side by side. Since both are read by index, a control
// in the wrong position fails as surely as a missing one. The size checks are ASSERTs because the
// loops behind them index one list by the length of the other.
TEST(Ribbon, EveryControlInItsPlaceWithItsCaptionAndIcon) {
    RibbonBar r;
    const QList<RibbonTab>& tabs = RibbonTabs();
    ASSERT_EQ(r.tabs()->count(), 6);
    for (int t = 0; t < tabs.size(); ++t) {
        SCOPED_TRACE(tabs[t].id);
        EXPECT_EQ(r.tabId(t), tabs[t].id);
        EXPECT_EQ(r.tabs()->tabText(t), tabs[t].caption);
        QWidget* page = r.tabs()->widget(t);
        // The name filter is needed because QLabel is itself a QFrame, so the group captions would
        // otherwise be counted as groups.
        const QList<QFrame*> groups =
            page->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^group")));
        ASSERT_EQ(groups.size(), tabs[t].groups.size());
        for (int g = 0; g < groups.size(); ++g) {
            const RibbonGroup& expected = tabs[t].groups[g];
            EXPECT_EQ(groups[g]->property("groupId").toInt(), expected.id);
            const QList<QToolButton*> buttons = groups[g]->findChildren<QToolButton*>();
            ASSERT_EQ(buttons.size(), expected.controls.size());
            for (int c = 0; c < buttons.size(); ++c) {
                const RibbonControl& ctl = expected.controls[c];
                SCOPED_TRACE(ctl.id);
                EXPECT_EQ(buttons[c]->property("commandId").toInt(), ctl.id);
                EXPECT_EQ(buttons[c]->text(), ctl.caption);
                EXPECT_FALSE(buttons[c]->icon().isNull());
                EXPECT_EQ(image(buttons[c]->icon()), image(CommandIcon(ctl.id)));
                QMenu* list = buttons[c]->menu();
                // Holds in both directions: a drop-down must have a menu, and a control of another
                // kind must have none.
                EXPECT_EQ(list != nullptr, ctl.kind == RibbonKind::DropDown);
                if (!list)
                    continue;
                // With InstantPopup a press opens the menu at once and the button's own action is
                // not triggered, so the picked entry is what gets reported.
                EXPECT_EQ(buttons[c]->popupMode(), QToolButton::InstantPopup);
                ASSERT_EQ(list->actions().size(), ctl.entries.size());
                for (int e = 0; e < ctl.entries.size(); ++e) {
                    EXPECT_EQ(list->actions()[e]->data().toInt(), ctl.entries[e].id);
                    EXPECT_EQ(list->actions()[e]->text(), ctl.entries[e].caption);
                    EXPECT_TRUE(list->actions()[e]->icon().isNull());
                }
            }
        }
    }
}

// The texts and orders are written out here on purpose: the test above compares the ribbon with
// its own layout table, so a mistaken change in that table would pass there and has to fail here.
TEST(Ribbon, CaptionsAndPlacesAsUsersKnowThem) {
    RibbonBar r;
    // Blanks are part of the captions.
    EXPECT_EQ(control(r, 9819)->text(), QStringLiteral("  도움말 "));
    EXPECT_EQ(control(r, 3024)->text(), QStringLiteral(" 기사요금"));
    EXPECT_EQ(control(r, 9814)->text(), QStringLiteral("  종 료  "));
    EXPECT_EQ(r.findChild<QLabel*>(QStringLiteral("caption1081"))->text(), QStringLiteral("종  료"));
    EXPECT_EQ(r.findChild<QAction*>(QStringLiteral("item7007"))->text(), QStringLiteral("소모품 "));
    // The fleet tab's groups are not in id order.
    QList<int> fleet;
    for (QFrame* g : r.tabs()->widget(1)->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^group"))))
        fleet << g->property("groupId").toInt();
    EXPECT_EQ(fleet, (QList<int>{1057, 1058, 1060, 1061, 1059, 1062, 1063, 1064, 1065}));
    // Every sales drop-down lists daily, weekly, monthly; the helper's ids do not follow its own.
    EXPECT_EQ(
        captionsOf(control(r, 5056)->menu()),
        (QStringList{QStringLiteral("일별현황"), QStringLiteral("주 간 별"), QStringLiteral("월별현황")}));
    QList<int> helper;
    for (QAction* a : control(r, 5056)->menu()->actions())
        helper << a->data().toInt();
    EXPECT_EQ(helper, (QList<int>{5052, 5053, 5054}));
    EXPECT_EQ(control(r, 7031)->menu()->actions().size(), 12);
    EXPECT_EQ(control(r, 1077)->menu()->actions().size(), 12);
}

// Seven picks have to give seven signals in the same order. 9812 and 9814 appear twice, once from
// the application menu and once from a button, so a command offered in two places is reported once
// per pick under the same id.
TEST(Ribbon, PickingAControlReportsItsId) {
    RibbonBar r;
    QSignalSpy spy(&r, &RibbonBar::execute);
    control(r, 2001)->click();
    r.findChild<QAction*>(QStringLiteral("item5053"))->trigger();
    r.findChild<QAction*>(QStringLiteral("item7039"))->trigger();
    // One command from two places.
    r.findChild<QAction*>(QStringLiteral("menu9812"))->trigger();
    control(r, 9812)->click();
    r.findChild<QAction*>(QStringLiteral("menu9814"))->trigger();
    control(r, 9814)->click();
    QList<int> ids;
    for (const QList<QVariant>& args : spy)
        ids << args.at(0).toInt();
    EXPECT_EQ(ids, (QList<int>{2001, 5053, 7039, 9812, 9812, 9814, 9814}));
}

// Every control of the page on screen: no two overlap, none reaches past the page's edge, and
// each caption is drawn whole (the control as large as it asks to be) or is the tooltip.
void ExpectReadable(QWidget* page) {
    QList<QWidget*> controls;
    for (QToolButton* b : page->findChildren<QToolButton*>())
        controls << b;
    for (QLabel* l : page->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^caption"))))
        controls << l;
    QList<QRect> rects;
    for (QWidget* c : controls) {
        SCOPED_TRACE(c->objectName().toStdString());
        // isVisibleTo ignores whether the page's own parents are shown. A failed ASSERT ends this
        // helper only, and the calling test goes on with its next tab.
        ASSERT_TRUE(c->isVisibleTo(page));
        // Controls sit inside group frames with coordinates of their own; mapped to the page, they
        // can be compared with its edge and with each other.
        const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
        EXPECT_TRUE(page->rect().contains(r))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        const auto* b = qobject_cast<QToolButton*>(c);
        // An icon-only button draws no caption, so the tooltip has to carry it, without its outer
        // blanks: " 기사요금" becomes "기사요금".
        if (b && b->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            EXPECT_EQ(b->toolTip(), b->text().trimmed());
        } else {
            EXPECT_GE(c->width(), c->sizeHint().width());
            EXPECT_GE(c->height(), c->sizeHint().height());
        }
        rects << r;
    }
    // Starting j at i + 1 compares each pair once and no control with itself. Controls that merely
    // touch do not count as intersecting.
    for (int i = 0; i < rects.size(); ++i) {
        for (int j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j]))
                << controls[i]->objectName().toStdString() << " overlaps "
                << controls[j]->objectName().toStdString();
    }
}

TEST(RibbonFit, EveryTabIsReadableInTheMainWindowFrom1024PixelsUp) {
    LoginScreenStandIn standIn;
    MDIForm1 w;
    ShowAndActivate(w);
    SimulatedLogin login(w);
    for (int width : {1024, 1280, 1366}) {
        w.resize(width, 768);
        QCoreApplication::processEvents();
        // A minimum width of the window could hold it wider than asked; the checks below would
        // then pass for a width that was not tested.
        ASSERT_EQ(w.ribbon()->width(), width);
        for (int t = 0; t < w.ribbon()->tabs()->count(); ++t) {
            SCOPED_TRACE(QStringLiteral("%1 px, tab %2").arg(width).arg(t).toStdString());
            // The events are processed after each switch so that the page is laid out at its
            // present width before it is measured.
            w.ribbon()->tabs()->setCurrentIndex(t);
            QCoreApplication::processEvents();
            ExpectReadable(w.ribbon()->tabs()->widget(t));
        }
    }
}

TEST(RibbonFit, ANarrowRibbonShrinksToIconsWithTheirCaptionsAsTooltips) {
    RibbonBar r;
    // All tabs are shown before the width is set, and the fleet tab with its nine groups is then
    // made current, as 760 pixels are too few for its captions.
    for (int id : kRibbonTabIds)
        r.setTabShown(id, true);
    r.resize(760, 140);
    r.show();
    r.tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* page = qobject_cast<RibbonPage*>(r.tabs()->widget(1));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->groupSizes().contains(RibbonSize::Small));
    ExpectReadable(page);
    EXPECT_EQ(control(r, 3024)->toolTip(), QStringLiteral("기사요금"));

    // Wide again: every caption back on its button, no tooltips.
    r.resize(1900, 140);
    QCoreApplication::processEvents();
    // Nine is the number of groups on the fleet tab; growing again must bring back each of them,
    // not just the last one that shrank.
    EXPECT_EQ(page->groupSizes(), QList<RibbonSize>(9, RibbonSize::Large));
    EXPECT_EQ(control(r, 3024)->toolTip(), QString());
    EXPECT_EQ(control(r, 3024)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

TEST(RibbonFit, LongCaptionsBreakWhereTheyReadNaturally) {
    // A blank is the first place to break, as in "할인율 설정", and it gives way to the line break.
    // Words of five letters part as 3 and 2 or as 2 and 3, by their sense. Outer blanks are
    // dropped, so "  보험료  " stays on one line.
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"제세금관리", "제세금\n관리"},     {"문자메시지", "문자\n메시지"},    {"현금영수증", "현금\n영수증"},
        {"네비게이션", "네비게\n이션"},     {"할인율 설정", "할인율\n설정"},   {"  보험료  ", "보험료"},
        {"기초코드설정", "기초코드\n설정"}, {"FTP서버 설정", "FTP서버\n설정"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapRibbonCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown)) << c.caption;

    // The button keeps its caption as given; only what it draws changes with its size.
    RibbonBar r;
    RibbonButton* b = r.findChild<RibbonButton*>(QStringLiteral("cmd3021"));
    ASSERT_NE(b, nullptr);
    b->setRibbonSize(RibbonSize::Wrapped);
    EXPECT_EQ(b->text(), QStringLiteral("제세금관리"));
    EXPECT_EQ(b->shownText(), QStringLiteral("제세금\n관리"));
    EXPECT_LT(b->sizeHint().width(), b->sizeHintFor(RibbonSize::Large).width());
    // A caption of four letters is as narrow as a large button gets: it stays on one line.
    RibbonButton* four = r.findChild<RibbonButton*>(QStringLiteral("cmd3003"));
    four->setRibbonSize(RibbonSize::Wrapped);
    EXPECT_EQ(four->shownText(), QStringLiteral("위반관리"));
    // Medium puts the caption back on one line, and small draws none and moves it to the tooltip;
    // text() is the same throughout.
    b->setRibbonSize(RibbonSize::Medium);
    EXPECT_EQ(b->shownText(), QStringLiteral("제세금관리"));
    b->setRibbonSize(RibbonSize::Small);
    EXPECT_EQ(b->shownText(), QString());
    EXPECT_EQ(b->toolTip(), QStringLiteral("제세금관리"));
}

TEST(RibbonFit, GroupsWrapFirstThenShrinkFromTheRight) {
    // Widths of three groups at large, wrapped, medium and small size.
    const QList<QList<int>> widths{{100, 90, 60, 30}, {100, 100, 60, 30}, {100, 80, 80, 30}};
    using S = RibbonSize;
    // Traced from the widths: all large need 300, so 299 wraps all three at once to 90+100+80 =
    // 270. At 269 the middle group turns medium (90+60+80 = 230), at 229 the left one (60+60+80 =
    // 200). Then the groups turn small from the right: 60+60+30 = 150 and 60+30+30 = 120, and
    // below that 90. A width of 10 cannot be met, and small is where shrinking stops.
    const struct {
        int available;
        QList<S> sizes;
    } cases[] = {
        {300, {S::Large, S::Large, S::Large}},
        {299, {S::Wrapped, S::Wrapped, S::Wrapped}},
        {270, {S::Wrapped, S::Wrapped, S::Wrapped}},
        // The right group is not made medium: that would not make it narrower.
        {269, {S::Wrapped, S::Medium, S::Wrapped}},
        {230, {S::Wrapped, S::Medium, S::Wrapped}},
        {229, {S::Medium, S::Medium, S::Wrapped}},
        {200, {S::Medium, S::Medium, S::Wrapped}},
        {199, {S::Medium, S::Medium, S::Small}},
        {149, {S::Medium, S::Small, S::Small}},
        {120, {S::Medium, S::Small, S::Small}},
        {119, {S::Small, S::Small, S::Small}},
        {10, {S::Small, S::Small, S::Small}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitRibbonGroups(widths, c.available), c.sizes) << c.available;
}

TEST(CommandIcons, DrawnLegiblyAtToolbarSize) {
    for (int id : CommandIconIds()) {
        SCOPED_TRACE(id);
        const QImage img = image(CommandIcon(id)).convertToFormat(QImage::Format_ARGB32);
        // Checked first because the loops below read pixels up to 31 in both directions.
        ASSERT_EQ(img.size(), QSize(32, 32));
        int white = 0, coloured = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QColor c = img.pixelColor(x, y);
                // Leaves out the transparent surround and the faint pixels of smoothed edges,
                // which belong to neither pictogram nor tile.
                if (c.alpha() < 200)
                    continue;
                if (c.lightness() > 235)
                    ++white;
                else
                    ++coloured;
            }
        }
        // A pictogram of some weight on a tile of some colour.
        EXPECT_GT(white, 60);
        // Out of 1024 pixels, more than 60 must be near white and more than 200 darker, so an
        // empty tile and an all-white picture both fail.
        EXPECT_GT(coloured, 200);
    }
    // An id without a drawing gives a null icon, so a caller can tell that there is nothing to
    // show.
    EXPECT_TRUE(CommandIcon(5008).isNull());
}

} // namespace
