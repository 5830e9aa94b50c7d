/*
 * Checks that ReportError shows the same message as a direct ShowDBError, both with the reporter
 * found at the start and with none, and that a reporter set by the test receives the error
 * instead.
 */
#include "MessageCapture.h"

#include "core/db/DBConnect.h"
#include "core/app/ErrorReport.h"

#include <gtest/gtest.h>

namespace {

const DbError kFileError{DbErr::CommandFailed, QStringLiteral("설정 파일을 읽을 수 없습니다: /tmp/x.ini"), QString()};

TEST(ErrorReport, TheDatabaseLayerReportsForTheUnitsBelowIt) {
    MessageCapture shown;
    ShowDBError(kFileError);
    ASSERT_EQ(shown.count(), 1);
    // A copy of the direct message serves as the yardstick, so the test need not spell out the
    // wording.
    const MsgRequest direct = shown.last();

    ReportError(kFileError);
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.last().text, direct.text);
    EXPECT_EQ(shown.last().title, direct.title);
    EXPECT_EQ(shown.last().icon, direct.icon);
}

TEST(ErrorReport, WithoutTheDatabaseLayerTheMessageReadsAsItsOwn) {
    MessageCapture shown;
    ShowDBError(kFileError);
    ASSERT_EQ(shown.count(), 1);
    const MsgRequest direct = shown.last();

    // With an empty reporter, ReportError has to show the message itself.
    SetErrorReporter({});
    ReportError(kFileError);
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.last().text, direct.text);
    EXPECT_EQ(shown.last().title, direct.title);
    EXPECT_EQ(shown.last().icon, MsgIcon::Critical);

    QList<DbError> reported;
    SetErrorReporter([&](const DbError& e) { reported << e; });
    ReportError(kFileError);
    // The count stays at 2 because a reporter takes the place of the message.
    EXPECT_EQ(shown.count(), 2);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.first().description, kFileError.description);
}

} // namespace
