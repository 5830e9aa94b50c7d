// A relative path from outside as a file under a folder: kept inside it, links followed.
#include "core/files/RemoteName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileUnderFolder, KeepsAPathInsideItsFolder) {
    QTemporaryDir folder, outside;
    QDir(folder.path()).mkpath(QStringLiteral("lib/plugins"));
    ASSERT_TRUE(QFile::link(outside.path(), QDir(folder.path()).filePath(QStringLiteral("out"))));
    ASSERT_TRUE(QFile::link(QDir(folder.path()).filePath(QStringLiteral("lib")),
                            QDir(folder.path()).filePath(QStringLiteral("lib2"))));
    const QString base = QDir(folder.path()).canonicalPath();
    struct Case {
        const char* path;
        const char* under; // nullptr: refused
    };
    const Case cases[] = {
        {"Orvessa", "Orvessa"},
        {"lib/plugins/libx.so", "lib/plugins/libx.so"},
        {"new/folder/file.txt", "new/folder/file.txt"},
        {"lib2/libx.so", "lib/libx.so"}, // a link inside the folder is followed
        {"새소식.txt", "새소식.txt"},
        {"", nullptr},
        {"../x", nullptr},
        {"lib/../../x", nullptr},
        {"lib/./x", nullptr},
        {"/etc/passwd", nullptr},
        {"C:/x", nullptr},
        {"lib\\x", nullptr},
        {"lib//x", nullptr},
        {"lib/", nullptr},
        {" x", nullptr},
        {"a\nb", nullptr},
        {"out/x", nullptr}, // a link that leads out of the folder
    };
    for (const Case& c : cases) {
        const QString got = FileUnderFolder(folder.path(), QString::fromUtf8(c.path));
        if (c.under)
            EXPECT_EQ(got, base + u'/' + QString::fromUtf8(c.under)) << c.path;
        else
            EXPECT_TRUE(got.isEmpty()) << c.path << " gave " << got.toStdString();
    }
    EXPECT_TRUE(FileUnderFolder(QStringLiteral("/no/such/folder"), QStringLiteral("x")).isEmpty());
}
