// Qt's own texts in Korean: the standard buttons of every message box and the folder chooser of
// the Excel export.
#include "widgets/grid/ExcelExport.h"
#include "core/app/MsgBox.h"
#include "core/settings/QtTranslations.h"

#include "widgets/inputs/FileChooser.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Runs `look` on the modal window once it is up, then closes it with `close`.
template <typename Box> void WhenShown(const std::function<void(Box*)>& look) {
    // The zero timer fires only once an event loop runs, which is the one the modal window starts
    // for itself. WhenShown must therefore be called before the call that opens the window. The
    // callback is copied into the timer, and it has to close the window, or the opening call never
    // returns.
    QTimer::singleShot(0, [look] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no modal window";
            // A modal window of another type is closed here, because nobody else would end its
            // loop and the test would hang.
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        look(box);
    });
}

QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text();
    // The order of buttons() is not part of the check, so the texts are sorted here and the
    // expected ones before the comparison.
    texts.sort();
    return texts;
}

TEST(QtTranslations, MessageBoxButtonsReadKorean) {
    ASSERT_TRUE(LoadQtTranslations());
    // Several tests load the translations in the same process, so a repeated call has to succeed
    // as well.
    EXPECT_TRUE(LoadQtTranslations()); // a second call changes nothing
    // A calendar names its months in Korean whatever the process's language.
    EXPECT_EQ(QLocale().monthName(1), QStringLiteral("1월"));

    const struct {
        MsgButtons buttons;
        QStringList texts; // sorted
        // The button to press and also the value MsgBox must return for it; the four rows cover
        // each answer once.
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::Ok, {QStringLiteral("확인")}, MsgAnswer::Ok},
        {MsgButtons::OkCancel, {QStringLiteral("취소"), QStringLiteral("확인")}, MsgAnswer::Cancel},
        {MsgButtons::YesNo, {QStringLiteral("아니요(&N)"), QStringLiteral("예(&Y)")}, MsgAnswer::No},
        {MsgButtons::YesNoCancel,
         {QStringLiteral("아니요(&N)"), QStringLiteral("예(&Y)"), QStringLiteral("취소")},
         MsgAnswer::Yes},
    };
    for (const auto& c : cases) {
        QStringList seen;
        // The callback runs inside the MsgBox call below, so the reference to seen is still valid
        // when it is filled.
        WhenShown<QMessageBox>([&seen, answer = c.answer](QMessageBox* box) {
            seen = ButtonTexts(box);
            const QMessageBox::StandardButton which = answer == MsgAnswer::Yes      ? QMessageBox::Yes
                                                      : answer == MsgAnswer::No     ? QMessageBox::No
                                                      : answer == MsgAnswer::Cancel ? QMessageBox::Cancel
                                                                                    : QMessageBox::Ok;
            // Clicking ends the modal loop and lets MsgBox return.
            box->button(which)->click();
        });
        const MsgAnswer got =
            MsgBox(QStringLiteral("저장하시겠습니까?"), MsgIcon::Question, c.buttons, QStringLiteral("저장"));
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(got, c.answer);
    }
}

// A message holding what looks like markup (a server's error text, a stored name) shows it as typed.
TEST(QtTranslations, AMessageShowsItsTextAsTypedNeverAsMarkup) {
    const QString text = QStringLiteral("오류 : <b>굵게</b> <img src=x> 확인");
    QString shown;
    // Starts at a value the test does not accept, so a callback that never ran cannot pass the
    // format check.
    Qt::TextFormat format = Qt::AutoText;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("오류"));
    EXPECT_EQ(shown, text);
    EXPECT_EQ(format, Qt::PlainText);
}

// The open-file dialog starts in the user's documents, or home without them, not in whatever folder
// the program was started from.
TEST(QtTranslations, TheOpenFileDialogStartsInTheUsersDocumentsOrHome) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const QString was = QDir::currentPath();
    // Moves the process to a folder that is neither home nor Documents, so a dialog that merely
    // opened in the current folder would be noticed.
    QDir::setCurrent(QDir::tempPath());
    QStringList opened;
    for (int round = 0; round < 2; ++round) {
        // The first round runs without a Documents folder and expects home; the second creates the
        // folder and expects it to be used.
        if (round == 1) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        }
        WhenShown<QFileDialog>([&](QFileDialog* d) {
            // Both sides are compared as canonical paths, since the temporary folder may be
            // reached through a symbolic link.
            opened << QDir(d->directory().absolutePath()).canonicalPath();
            d->reject();
        });
        // Rejecting the dialog must come back as an empty name.
        EXPECT_EQ(ChooseFile(nullptr, QStringLiteral("엑셀파일 선택"), QStringLiteral("엑셀파일 (*.xls *.xlsx)")),
                  QString());
    }
    QDir::setCurrent(was);
    // HOME and the current folder belong to the whole process, so they are put back for the tests
    // that follow.
    qputenv("HOME", oldHome);
    const QString canonicalHome = QDir(home.path()).canonicalPath();
    EXPECT_EQ(opened, (QStringList{canonicalHome, canonicalHome + QStringLiteral("/Documents")}));
}

TEST(QtTranslations, TheExportFolderChooserReadsKoreanAndOpensWhereAsked) {
    ASSERT_TRUE(LoadQtTranslations());
    QTemporaryDir settings, start;
    // Sends native user settings to a temporary folder, so a folder remembered on this machine
    // cannot decide where the chooser opens.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QString title, directory, choose, lookIn;
    WhenShown<QFileDialog>([&](QFileDialog* d) {
        title = d->windowTitle();
        directory = d->directory().absolutePath();
        if (auto* buttons = d->findChild<QDialogButtonBox*>())
            choose = buttons->button(QDialogButtonBox::Open)->text();
        // The label is found by the object name Qt gives it in its own dialog. A native system
        // dialog would have no such child, and lookIn would stay empty and fail the check below.
        if (auto* label = d->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            lookIn = label->text();
        d->reject();
    });
    // The chooser the export uses when no test replaces it.
    EXPECT_EQ(
        BrowseFolder(nullptr, QStringLiteral("엑셀파일을 저장하실 폴더를 선택하여 주십시오."), start.path()),
        QString());
    EXPECT_EQ(title, QStringLiteral("엑셀파일을 저장하실 폴더를 선택하여 주십시오."));
    EXPECT_EQ(directory, start.path());
    EXPECT_EQ(choose, QStringLiteral("선택(&C)"));
    EXPECT_EQ(lookIn, QStringLiteral("다음에서 찾기:"));
}

} // namespace
