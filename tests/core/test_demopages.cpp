// The run command's default web addresses point at pages the demo ships.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened and an empty one both give an empty string, so callers check for
// emptiness before they look at the content.
QString ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(DemoPages, TheRunCommandGivesEveryDemoAddressAPageOfItsOwn) {
    const QString run = ReadFile(QStringLiteral(ORV_SOURCE_DIR "/scripts/run.sh"));
    ASSERT_FALSE(run.isEmpty());
    // Each default line: `grep -q '^KEY=' ... || echo "KEY=file://.../page"`.
    const QRegularExpression line(
        QStringLiteral("echo \"(HOMEURL|MANUALURL|REMOTEURL|REQUESTBOARDURL|SMSJOINURL)=file://[^\"]*/([^/\"]+)\""));
    QStringList keys;
    for (auto m = line.globalMatch(run); m.hasNext();) {
        const auto match = m.next();
        keys << match.captured(1);
        const QString page = QStringLiteral(ORV_SOURCE_DIR "/db/demo/web/") + match.captured(2);
        SCOPED_TRACE(page.toStdString());
        const QString html = ReadFile(page);
        ASSERT_FALSE(html.isEmpty());
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"ko\">")));
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    }
    // Sorting frees the check from the order of lines in run.sh. Comparing the whole list also
    // fails on a key given twice, and on one whose line no longer fits the pattern and so was
    // never visited.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("HOMEURL"), QStringLiteral("MANUALURL"), QStringLiteral("REMOTEURL"),
                                 QStringLiteral("REQUESTBOARDURL"), QStringLiteral("SMSJOINURL")}));
    EXPECT_TRUE(ReadFile(QStringLiteral(ORV_SOURCE_DIR "/db/demo/web/manual.html"))
                    .contains(QStringLiteral("<title>도움말")));
}

} // namespace
