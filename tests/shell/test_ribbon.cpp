#include "shell/CommandIcons.h"
#include "shell/RibbonBar.h"
#include "shell/RibbonLayout.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QImage image(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage();
}

QToolButton* control(const RibbonBar& r, int id) {
    return r.findChild<QToolButton*>(QStringLiteral("cmd%1").arg(id));
}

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
    for (QAction* a : r.appMenu()->actions()) {
        if (!a->isSeparator()) {
            EXPECT_EQ(image(a->icon()), image(CommandIcon(a->data().toInt()))) << a->data().toInt();
        }
    }

    r.setTabShown(132, true);
    EXPECT_EQ(r.shownTabIds(), QList<int>{132});
    EXPECT_EQ(r.tabId(r.tabs()->currentIndex()), 132);
    EXPECT_TRUE(r.tabs()->isVisible());
}

TEST(Ribbon, EveryControlInItsPlaceWithItsCaptionAndIcon) {
    RibbonBar r;
    const QList<RibbonTab>& tabs = RibbonTabs();
    ASSERT_EQ(r.tabs()->count(), 6);
    for (int t = 0; t < tabs.size(); ++t) {
        SCOPED_TRACE(tabs[t].id);
        EXPECT_EQ(r.tabId(t), tabs[t].id);
        EXPECT_EQ(r.tabs()->tabText(t), tabs[t].caption);
        QWidget* page = r.tabs()->widget(t);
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
                EXPECT_EQ(list != nullptr, ctl.kind == RibbonKind::DropDown);
                if (!list)
                    continue;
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

TEST(CommandIcons, DrawnLegiblyAtToolbarSize) {
    for (int id : CommandIconIds()) {
        SCOPED_TRACE(id);
        const QImage img = image(CommandIcon(id)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(img.size(), QSize(32, 32));
        int white = 0, coloured = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QColor c = img.pixelColor(x, y);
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
        EXPECT_GT(coloured, 200);
    }
    EXPECT_TRUE(CommandIcon(5008).isNull());
}

} // namespace
