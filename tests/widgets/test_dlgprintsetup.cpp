/*
 * Opens the single dlgPrintSetup instance on a temporary home folder and checks how its margins,
 * options and page range go to and from the print ini file. A test writes the ini file first if it
 * needs one, since the dialog takes its values from there when it is created. Saving and Esc
 * unload the dialog, while cancelling only hides it, and several tests tell these apart by running
 * the pending deletions themselves.
 */
#include "TypeText.h"
#include "MessageCapture.h"

#include "core/grid/PrintSettings.h"
#include "core/settings/Session.h"
#include "widgets/grid/dlgPrintSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The marker text keeps a file that cannot be opened apart from one that is merely empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class PrintSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("ORVESSA_HOME", m_home.path().toUtf8());
        gBusy = false;
    }
    // Unload() leaves the deletion to a posted event, and no event loop runs between tests.
    // Without sending it here the same dialog, with its old values, could meet the next test.
    // instance() works even when the test has already unloaded its dialog.
    void TearDown() override {
        dlgPrintSetup::instance()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("ORVESSA_HOME");
    }
    // The dialog, shown and active, as the preview's "설정(&S)" leaves it.
    dlgPrintSetup* open() {
        dlgPrintSetup* d = dlgPrintSetup::instance();
        d->show();
        d->activateWindow();
        // Keyboard focus belongs to the active window, so the hasFocus() checks would be
        // unreliable before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return d;
    }
    template <class T> static T* child(QWidget* d, const char* name) {
        T* w = d->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Boxes 0 to 3 are left, right, top and bottom, in the order of the ini keys.
    static QLineEdit* margin(QWidget* d, int i) {
        return d->findChild<QLineEdit*>(QStringLiteral("Text1_") + QString::number(i));
    }
    QString ini() const { return PrintIniFile(); }

    QTemporaryDir m_home;
};

TEST_F(PrintSetupTest, NewInstallationShowsDefaultsAndSavesTheTenKeysInOrder) {
    MessageCapture msgs;
    gBusy = false;
    dlgPrintSetup* d = open();
    EXPECT_FALSE(gBusy);
    const char* expect[4] = {"1.5", "1.5", "2.0", "1.5"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(margin(d, i)->text(), QString::fromLatin1(expect[i]));
    // The numbering skips 2, so there are six boxes for six keys: Check1_0 goes with SETUP1 and
    // Check1_6 with SETUP6.
    for (int i : {0, 1, 3, 4, 5, 6})
        EXPECT_TRUE(child<QCheckBox>(d, qPrintable(QStringLiteral("Check1_%1").arg(i)))->isChecked()) << i;
    EXPECT_TRUE(child<QRadioButton>(d, "porientation_0")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(d, "Option1_0")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(d, "TxtRange_0")->isEnabled());

    margin(d, 0)->setText(QStringLiteral("2"));
    child<QCheckBox>(d, "Check1_6")->setChecked(false); // 그림자
    QPointer<dlgPrintSetup> alive = d;
    child<QPushButton>(d, "BtnPrint")->click();
    EXPECT_EQ(msgs.count(), 0);
    // Compared byte for byte: the margin is written as entered, 2 and not 2.0, and the untouched
    // defaults are written as well.
    EXPECT_EQ(readFile(ini()), QByteArray("[Margin]\nLEFT=2\nRIGHT=1.5\nTOP=2.0\nBOTTOM=1.5\n"
                                          "SETUP1=1\nSETUP2=1\nSETUP3=1\nSETUP4=1\nSETUP5=1\nSETUP6=0\n"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()); // saved: unloaded
}

TEST_F(PrintSetupTest, StoredValuesShowAndSaveBackUnchanged) {
    const QByteArray stored = "[Margin]\nLEFT=2\nRIGHT=2\nTOP=2\nBOTTOM=2\n"
                              "SETUP1=0\nSETUP2=0\nSETUP3=0\nSETUP4=0\nSETUP5=0\nSETUP6=0\n";
    writeFile(ini(), stored);
    dlgPrintSetup* d = open();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(margin(d, i)->text(), QStringLiteral("2"));
    for (int i : {0, 1, 3, 4, 5, 6})
        EXPECT_FALSE(d->option(i)) << i;
    QTest::keyClick(d, Qt::Key_F12); // the same as "설정(&S)"
    EXPECT_EQ(readFile(ini()), stored);
}

TEST_F(PrintSetupTest, AnEmptyMarginRefusesTheSaveAndLeavesTheFile) {
    // Without SETUP keys on purpose visible in the comparison below: a save would add them, so
    // even one with unchanged margins would show.
    const QByteArray stored = "[Margin]\nLEFT=1\nRIGHT=1\nTOP=1\nBOTTOM=1\n";
    writeFile(ini(), stored);
    MessageCapture msgs;
    dlgPrintSetup* d = open();
    margin(d, 2)->setText(QStringLiteral("  "));
    child<QPushButton>(d, "BtnPrint")->click();
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, QStringLiteral("여백에 공란이 있습니다. 여백을 전부 채워주십시오."));
    EXPECT_EQ(msgs.last().title, QStringLiteral("여백설정"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Critical);
    EXPECT_EQ(readFile(ini()), stored);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(PrintSetupTest, MarginBoxesTakeOnlyDigitsPointMinusAndSlash) {
    dlgPrintSetup* d = open();
    QTabBar* tabs = child<QTabBar>(d, "TabStrip1");
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(child<QWidget>(d, "PicTab2")->isVisible());
    EXPECT_FALSE(child<QWidget>(d, "PicTab1")->isVisible());
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Only single characters are filtered, not the form of the number, so 1/2 stays. The box holds
    // four characters: 12345 ends as 1234.
    const Case cases[] = {{"1.5", "1.5"}, {"a1b.c5", "1.5"}, {"-1", "-1"},
                          {"1/2", "1/2"}, {"12345", "1234"}, {"가2", "2"}};
    QLineEdit* bottom = margin(d, 3);
    for (const Case& c : cases) {
        bottom->clear();
        bottom->setFocus();
        TypeText(bottom, QString::fromUtf8(c.typed));
        EXPECT_EQ(bottom->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // Enter goes on to the next box with its text selected, and from the last one to the save button.
    margin(d, 0)->setFocus();
    QTest::keyClick(margin(d, 0), Qt::Key_Return);
    EXPECT_TRUE(margin(d, 1)->hasFocus());
    EXPECT_EQ(margin(d, 1)->selectedText(), margin(d, 1)->text());
    bottom->setFocus();
    QTest::keyClick(bottom, Qt::Key_Return);
    EXPECT_TRUE(child<QPushButton>(d, "BtnPrint")->hasFocus());
    EXPECT_TRUE(d->isVisible()); // Enter did not save
}

TEST_F(PrintSetupTest, PageBoxesOpenForAPageRangeAndTurnTextIntoOne) {
    dlgPrintSetup* d = open();
    QLineEdit* from = child<QLineEdit>(d, "TxtRange_0");
    QLineEdit* to = child<QLineEdit>(d, "TxtRange_1");
    child<QRadioButton>(d, "Option1_3")->click();
    EXPECT_TRUE(from->isEnabled());
    EXPECT_TRUE(to->isEnabled());
    EXPECT_TRUE(from->hasFocus());
    from->selectAll();
    TypeText(from, QStringLiteral("3"));
    EXPECT_EQ(from->text(), QStringLiteral("3"));
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_TRUE(to->hasFocus());
    TypeText(to, QStringLiteral("x"));
    EXPECT_EQ(to->text(), QStringLiteral("1"));
    EXPECT_EQ(d->range(), 3);
    child<QRadioButton>(d, "Option1_2")->click();
    EXPECT_FALSE(from->isEnabled());
}

TEST_F(PrintSetupTest, CancelKeepsTheValuesForTheNextOpeningEscDropsThem) {
    writeFile(ini(), "[Margin]\nLEFT=1.5\nRIGHT=1.5\nTOP=2.0\nBOTTOM=1.5\n"
                     "SETUP1=1\nSETUP2=1\nSETUP3=1\nSETUP4=1\nSETUP5=1\nSETUP6=1\n");
    const QByteArray before = readFile(ini());
    dlgPrintSetup* d = open();
    margin(d, 0)->setText(QStringLiteral("3"));
    child<QCheckBox>(d, "Check1_6")->setChecked(false);
    child<QPushButton>(d, "BtnExit")->click();
    EXPECT_FALSE(d->isVisible());
    // Runs any deletion that cancelling might have posted; the next open() must still return the
    // same dialog with the unsaved values.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dlgPrintSetup* again = open();
    EXPECT_EQ(again, d);
    EXPECT_EQ(margin(again, 0)->text(), QStringLiteral("3"));
    EXPECT_FALSE(again->option(6));
    EXPECT_EQ(readFile(ini()), before);

    QPointer<dlgPrintSetup> alive = again;
    QTest::keyClick(margin(again, 1), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // Esc destroyed the earlier dialog, so d and again are dead here and the new one reads the
    // file.
    dlgPrintSetup* fresh = open();
    EXPECT_EQ(margin(fresh, 0)->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(fresh->option(6));
}

TEST_F(PrintSetupTest, UnreadableOptionsOpenTickedAndBusyStaysOff) {
    // An empty LEFT falls back to 1.5 and TOP is taken as it stands. Only SETUP1=0 clears a box;
    // the x in SETUP3 and the keys that are absent leave theirs ticked.
    writeFile(ini(), "[Margin]\nLEFT=\nTOP=0.5\nSETUP1=0\nSETUP3=x\n");
    dlgPrintSetup* d = open();
    EXPECT_FALSE(gBusy);
    EXPECT_EQ(margin(d, 0)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(margin(d, 2)->text(), QStringLiteral("0.5"));
    EXPECT_FALSE(d->option(0));
    for (int i : {1, 3, 4, 5, 6})
        EXPECT_TRUE(d->option(i)) << i;
    // While busy the tabs and buttons do nothing.
    gBusy = true;
    child<QTabBar>(d, "TabStrip1")->setCurrentIndex(2);
    EXPECT_FALSE(child<QWidget>(d, "PicTab3")->isVisible());
    child<QPushButton>(d, "BtnExit")->click();
    EXPECT_TRUE(d->isVisible());
    gBusy = false;
}

} // namespace
