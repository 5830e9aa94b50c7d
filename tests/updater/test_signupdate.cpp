// The maker's program orvessa-sign-update: a key pair, a folder's signed list, and the launcher's
// client installing what it published.
#include "updater/UpdateClient.h"

#include "UpdateRecorder.h"
#include "UpdateServer.h"

#include <QProcess>

namespace {

// The result of one run of the program. A code of -1 means the run did not end by itself: it could
// not start, took over a minute or crashed.
struct Tool {
    int code = -1;
    QByteArray out, err;
};

Tool Sign(const QStringList& args, const QString& workingDir = {}) {
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(QStringLiteral(ORV_ORVESSA_SIGN_UPDATE), args);
    Tool t;
    // This is also false when the program could not start, so the caller then gets code -1 and
    // empty output. Returning destroys `p`, which kills a process that is still running.
    if (!p.waitForFinished(60000))
        return t;
    t.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    t.out = p.readAllStandardOutput();
    t.err = p.readAllStandardError();
    return t;
}

} // namespace

TEST(SignUpdate, PublishesAFolderTheLauncherInstalls) {
    UpdateServer server;
    QTemporaryDir keys;
    const QString key = keys.filePath(QStringLiteral("maker.key"));
    const Tool made = Sign({QStringLiteral("keygen"), key});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile::permissions(key) & others) << "the secret key is the owner's alone";
    // The key is parsed from the whole of stdout, so any message printed there as well would break
    // it. The fingerprint is therefore looked for on stderr.
    const auto publicKey = PublicKeyFromText(QString::fromLatin1(made.out));
    ASSERT_TRUE(publicKey);
    EXPECT_EQ(Sign({QStringLiteral("keygen"), key}).code, 1) << "a key is never overwritten";
    // The fingerprint the wizard shows, said by every command that holds the key.
    const QByteArray fingerprint = "key fingerprint: " + UpdateKeyFingerprint(*publicKey).toLatin1() + '\n';
    EXPECT_TRUE(made.err.contains(fingerprint)) << made.err.toStdString();
    const Tool asked = Sign({QStringLiteral("fingerprint"), key});
    EXPECT_EQ(asked.code, 0);
    EXPECT_EQ(asked.out.trimmed(), made.out.trimmed());
    EXPECT_TRUE(asked.err.contains(fingerprint));
    EXPECT_EQ(Sign({QStringLiteral("fingerprint"), key + QStringLiteral(".pub")}).code, 1);

    server.put(QStringLiteral("Orvessa"), Bytes(2000, 'o'));
    server.put(QStringLiteral("ReadMe.txt"), "3.1 notes");
    // The folder as the maker names it, relative to where the program runs.
    const QFileInfo published(server.published());
    // Only the folder's bare name is passed and the program runs in its parent, so a relative path
    // has to resolve against the working directory. The key's path is absolute and unaffected by
    // that.
    const Tool signedFolder = Sign({QStringLiteral("sign"), key, published.fileName(), QStringLiteral("3.1"),
                                    QStringLiteral("ReadMe.txt")},
                                   published.absolutePath());
    ASSERT_EQ(signedFolder.code, 0) << signedFolder.err.toStdString();
    EXPECT_TRUE(signedFolder.err.contains(fingerprint));
    // Both refused runs come after the good one and before the folder is served, so the install
    // below also shows that they left a list that verifies and still says 3.1.
    EXPECT_NE(Sign({QStringLiteral("sign"), key, server.published(), QStringLiteral("new")}).code, 0);
    EXPECT_NE(Sign({QStringLiteral("sign"), key, server.published(), QStringLiteral("3.1"),
                    QStringLiteral("missing.txt")})
                  .code,
              0);
    // Not publish(): that would sign again with the server's own key pair, while the client below
    // checks with the maker's public key.
    server.serveFolder();

    QTemporaryDir program;
    UpdateRecorder rec;
    UpdateClient client(*publicKey, program.path(), 5);
    ASSERT_TRUE(client.ConnectUpdateServer(server.http().url(QStringLiteral("/")), QString(), QString(),
                                           kUpdateFolder, rec.callback()));
    const quintptr list = client.CreateUpdateList(kVersionsKey, 0);
    ASSERT_NE(list, 0u) << client.lastError();
    // Orvessa and ReadMe.txt. The list and its signature lie in the same folder but are not items
    // of the update.
    EXPECT_EQ(client.GetUpdateListInfo().fileCount, 2);
    EXPECT_EQ(client.GetUpdateListInfo().notesName, QStringLiteral("ReadMe.txt"));
    ASSERT_TRUE(client.StartUpdate(list));
    EXPECT_EQ(rec.waitForEnd(), int(kUpdateFinished));
    client.CloseUpdateList(list);
    QFile f(QDir(program.path()).filePath(QStringLiteral("Orvessa")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Bytes(2000, 'o'));
    const auto record = ReadInstalledRelease(program.path());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->release, QStringLiteral("3.1")) << "the folder records the release it now holds";
}
