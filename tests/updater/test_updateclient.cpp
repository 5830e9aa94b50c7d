// The update client against a scripted server: what an update installs, and every way an update
// is refused with the program folder left byte for byte as it was.
#include "core/settings/AppPaths.h"
#include "updater/UpdateClient.h"

#include "UpdateRecorder.h"
#include "UpdateServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

// The installation before the update: two files at 1.0; the update brings them at 1.1 and a new one.
struct Installation {
    // Construct it after the server and before publish(): the constructor fills the server's
    // folder and the user's versions file, and publish() signs what the folder holds at that
    // moment. The program folder gets no release record, so only the user's file knows the 1.0
    // versions.
    QTemporaryDir program;
    explicit Installation(UpdateServer& server) {
        WriteFile(file(QStringLiteral("Orvessa")), "old program");
        WriteFile(file(QStringLiteral("lib/libquil.so")), "old library");
        server.setInstalledVersions({{QStringLiteral("Orvessa"), QStringLiteral("1.0")},
                                     {QStringLiteral("lib/libquil.so"), QStringLiteral("1.0")}});
        // The sizes exercise the pieces of 1,024 bytes: 3000 is two and a rest of 952, 2500 is two
        // and a rest of 452, and 100 is less than one. data/rates.dat also needs a folder the
        // installation does not have yet.
        server.put(QStringLiteral("Orvessa"), Bytes(3000, 'a'));
        server.put(QStringLiteral("data/rates.dat"), Bytes(100, 'b'));
        server.put(QStringLiteral("lib/libquil.so"), Bytes(2500, 'c'));
        server.put(QStringLiteral("새소식.txt"), QStringLiteral("3.0.1 새 기능").toUtf8());
    }
    QString file(const QString& path) const { return QDir(program.path()).filePath(path); }
};

// The release the launcher of an Installation was built as: the lowest its folder holds.
const QString kBuilt = QStringLiteral("1.0");

// A missing file and an empty one both give an empty array, so compare the result with bytes that
// are not empty.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One tab-separated entry: path, version, size, SHA-256 in hex. For "../x" and "evil" it is file,
// ../x, 1.1, 4 and the hash. Size and hash fit the bytes, so a list refused with such a line is
// refused for its path.
QByteArray ListLine(const QString& path, const QByteArray& bytes) {
    return "file\t" + path.toUtf8() + "\t1.1\t" + QByteArray::number(bytes.size()) + '\t' +
           Sha256Of(bytes).toHex() + '\n';
}

} // namespace

TEST(UpdateClient, InstallsEveryNewerFileWithItsPiecesAndVersions) {
    UpdateServer server;
    Installation inst(server);
    server.publish(QStringLiteral("1.1"), QStringLiteral("새소식.txt"));
    QString logged;
    // Qt takes a plain function pointer as handler, so the lambda cannot capture `logged`. It
    // reaches the string through this static pointer, which needs no capture.
    static QString* sink = nullptr;
    sink = &logged;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { *sink += m + u'\n'; });

    UpdateRecorder rec;
    // Without kBuilt the launcher's own release would be the floor. That one is above 2.9.0, as
    // the test of older lists relies on, so a list of 1.1 would be refused as older.
    UpdateClient client(server.keys().publicKey, inst.program.path(), 5, kBuilt);
    ASSERT_TRUE(client.ConnectUpdateServer(server.http().url(QStringLiteral("/")),
                                           QStringLiteral("quil-user"), QStringLiteral("s3cret-Pass"),
                                           kUpdateFolder, rec.callback()));
    const quintptr list = client.CreateUpdateList(kVersionsKey, 0);
    ASSERT_NE(list, 0u) << client.lastError();
    const UpdateListInfo info = client.GetUpdateListInfo();
    EXPECT_EQ(info.fileCount, 4);
    // 5600 bytes for the first three files and 16 for the notes in UTF-8, 5616 in all. The Korean
    // letters take three bytes each, so counting characters would give too little.
    EXPECT_EQ(info.totalSize,
              quint32(3000 + 100 + 2500 +
                      ReadAll(QDir(server.published()).filePath(QStringLiteral("새소식.txt"))).size()));
    EXPECT_EQ(info.notesName, QStringLiteral("새소식.txt"));
    ASSERT_TRUE(client.StartUpdate(list));
    EXPECT_FALSE(client.StartUpdate(list)) << "a transfer already begun";
    ASSERT_EQ(rec.waitForEnd(), int(kUpdateFinished));
    client.CloseUpdateList(list);
    // The handler stays in until the list is closed, so what is logged while connecting,
    // downloading and installing is all collected.
    qInstallMessageHandler(previous);

    // Each file begins, arrives in pieces of 1,024 bytes and its rest, and is installed after all have.
    QStringList begun, installed;
    QMap<QString, QList<qint64>> pieces;
    QString current;
    bool installing = false;
    // A received event is filed under the name that began last, which works because the files come
    // one after another. Its `bytes` is the size of that piece, not a running total.
    for (const UpdateEvent& e : rec.events()) {
        if (e.code == kUpdateFileBegins) {
            EXPECT_FALSE(installing) << "every file is downloaded before any is installed";
            current = e.file.text;
            begun << current;
        } else if (e.code == kUpdateReceived) {
            pieces[current] << e.bytes;
        } else if (e.code == kUpdateInstalling) {
            installing = true;
            installed << e.text;
        }
    }
    // The order is part of the check: by character code, with the capital O before the small
    // letters and the Korean name last. Cases further down rely on it to know what was done before
    // a failure.
    const QStringList files = {QStringLiteral("Orvessa"), QStringLiteral("data/rates.dat"),
                               QStringLiteral("lib/libquil.so"), QStringLiteral("새소식.txt")};
    EXPECT_EQ(begun, files);
    EXPECT_EQ(installed, files);
    EXPECT_EQ(pieces.value(QStringLiteral("lib/libquil.so")), (QList<qint64>{1024, 1024, 452}));
    EXPECT_EQ(pieces.value(QStringLiteral("data/rates.dat")), (QList<qint64>{100}));
    EXPECT_EQ(rec.codes().last(), int(kUpdateFinished));

    EXPECT_EQ(ReadAll(inst.file(QStringLiteral("Orvessa"))), Bytes(3000, 'a'));
    EXPECT_EQ(ReadAll(inst.file(QStringLiteral("lib/libquil.so"))), Bytes(2500, 'c'));
    EXPECT_EQ(ReadAll(inst.file(QStringLiteral("data/rates.dat"))), Bytes(100, 'b'));
    // Four files, the folders data/ and lib/, which FolderBytes lists as entries of their own, and
    // the release record make 7. Hidden files count too, so a forgotten temporary file would show.
    EXPECT_EQ(FolderBytes(inst.program.path()).size(), 7)
        << "no file left beside the installed ones: "
        << FolderBytes(inst.program.path()).keys().join(u' ').toStdString();
    const auto record = ReadInstalledRelease(inst.program.path());
    ASSERT_TRUE(record) << "the folder records what it holds";
    EXPECT_EQ(record->release, QStringLiteral("1.1"));
    // The versions are kept twice, in the user's file and in the folder's record, and the two must
    // agree after an update.
    for (const QString& f : files) {
        EXPECT_EQ(server.installedVersions().value(f), QStringLiteral("1.1")) << f.toStdString();
        EXPECT_EQ(record->files.value(f), QStringLiteral("1.1")) << f.toStdString();
    }

    // The login travels in the header of every request, in no address and no log line.
    const QByteArray basic = "Basic " + QByteArray("quil-user:s3cret-Pass").toBase64();
    // This covers the requests for the list and its signature as well as those for the files.
    for (const LoopbackHttp::Request& r : server.http().received()) {
        EXPECT_TRUE(r.head.contains(QByteArray("Authorization: " + basic))) << r.path.toStdString();
        EXPECT_FALSE(r.path.contains(QStringLiteral("quil-user")) ||
                     r.path.contains(QStringLiteral("s3cret")));
    }
    EXPECT_FALSE(logged.contains(QStringLiteral("s3cret"))) << logged.toStdString();

    // Installed, the same list has nothing new.
    client.DisconnectUpdateServer();
    ASSERT_TRUE(client.ConnectUpdateServer(server.http().url(QStringLiteral("/")),
                                           QStringLiteral("quil-user"), QStringLiteral("s3cret-Pass"),
                                           kUpdateFolder, rec.callback()));
    // The list's release equals the installed one here. That is not older, so the answer is
    // "nothing new" and not a refusal.
    EXPECT_EQ(client.CreateUpdateList(kVersionsKey, 1), 0u);
    EXPECT_EQ(client.lastError(), int(kUpdateNothingNew));
}

TEST(UpdateClient, AnUnreachableServerOrARefusedLoginIsNoConnection) {
    UpdateServer server;
    QTemporaryDir program;
    UpdateClient client(server.keys().publicKey, program.path(), 2);
    UpdateRecorder rec;
    server.http().setRoute(UpdateServer::route(kUpdateListName),
                           {"no", "text/plain", false, -1, 0, false, 401});
    struct Case {
        const char* what;
        QString url;
    };
    // Plain http as such is accepted, since the tests' own server on this machine speaks it. The
    // case with another machine uses an address from a range reserved for documentation, where no
    // real host answers.
    const Case cases[] = {
        {"no address", QString()},
        {"a closed port", QStringLiteral("http://127.0.0.1:1/")},
        {"plain http to another machine", QStringLiteral("http://192.0.2.1/")},
        {"a login in the address", QStringLiteral("http://u:p@127.0.0.1:%1/").arg(server.http().port())},
        {"the login refused", server.http().url(QStringLiteral("/"))},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(client.ConnectUpdateServer(c.url, QStringLiteral("u"), QStringLiteral("p"),
                                                kUpdateFolder, rec.callback()))
            << c.what;
    // The same client went through all the failed attempts, so none of them may have left it half
    // connected.
    EXPECT_EQ(client.CreateUpdateList(kVersionsKey, 0), 0u);
    EXPECT_EQ(client.lastError(), int(kUpdateNotConnected));
}

TEST(UpdateClient, RefusedUpdatesLeaveTheProgramFolderAsItWas) {
    // A case fails either when the list is made (`listError` set; `end` and `fault` are then not
    // looked at) or during the transfer (`listError` 0). `fault` is compared only when `end` is
    // kUpdateFailed.
    struct Case {
        const char* what;
        // Runs after publish(), so it can replace single routes or read the signed list, and
        // before the folder is recorded for comparison, so its own changes to the program folder
        // count as the state to keep.
        std::function<void(UpdateServer&, Installation&)> arrange;
        int listError; // 0: a list is made and its transfer ends with `end`
        int end = 0;
        UpdateFault fault = UpdateFault::None; // and says why it failed
        QByteArray key = {};                   // "none": UPDATEKEY that is no key
        // Runs on the test's thread right after StartUpdate, while the transfer goes on.
        std::function<void(UpdateClient&, UpdateRecorder&, UpdateServer&)> during = {};
    };
    // Sets the route over the one publish() made for the same path; the other files stay as
    // signed.
    auto route = [](UpdateServer& s, const QString& path, LoopbackHttp::Route r) {
        s.http().setRoute(UpdateServer::route(path), r);
    };
    // The third file in the order of the list. When it fails, Orvessa and data/rates.dat have
    // already been downloaded, and neither may reach the program folder.
    const QString lib = QStringLiteral("lib/libquil.so");
    const Case cases[] = {
        {"a file whose bytes differ from the list",
         [&](UpdateServer& s, Installation&) {
             // The length is still 2500, so only the hash can tell.
             route(s, lib, {Bytes(2500, 'X'), "application/octet-stream"});
         },
         0, kUpdateFailed, UpdateFault::Damaged},
        {"a file longer than the list says",
         [&](UpdateServer& s, Installation&) {
             // Bytes() computes each byte from its index, so the first 2500 are exactly the signed
             // ones and one more follows. A client that stopped reading at the listed size would
             // find a matching hash.
             route(s, lib, {Bytes(2501, 'c'), "application/octet-stream"});
         },
         0, kUpdateFailed, UpdateFault::Damaged},
        {"a file shorter than the list says",
         [&](UpdateServer& s, Installation&) {
             // The answer is complete in itself, only shorter than the list says, so it counts as
             // damaged. In the next case the answer breaks off after 1500 of its 2500 bytes, which
             // counts as cut.
             route(s, lib, {Bytes(2000, 'c'), "application/octet-stream"});
         },
         0, kUpdateFailed, UpdateFault::Damaged},
        {"a file cut off",
         [&](UpdateServer& s, Installation&) {
             route(s, lib, {Bytes(2500, 'c'), "application/octet-stream", false, 1500});
         },
         0, kUpdateFailed, UpdateFault::Cut},
        {"a file redirected to plain http elsewhere",
         [&](UpdateServer& s, Installation&) {
             route(s, lib, {"", "text/plain", false, -1, 0, false, 302, "http://192.0.2.1/libquil.so"});
         },
         0, kUpdateFailed, UpdateFault::Other},
        {"a server that stalls",
         [&](UpdateServer& s, Installation&) {
             // The answer is held back and nobody cancels, so the client has to give up by itself.
             // The cancel case at the end uses the same route.
             route(s, lib, {Bytes(2500, 'c'), "application/octet-stream", true});
         },
         0, kUpdateFailed, UpdateFault::Cut},
        {"a broken signature",
         [&](UpdateServer& s, Installation&) {
             QByteArray sig =
                 QByteArray::fromBase64(ReadAll(QDir(s.published()).filePath(kUpdateSignatureName)));
             // One bit is flipped in the decoded signature, which is then encoded again. It stays
             // well-formed base64 of the right length, so it fails when verified and not when
             // read.
             sig[0] = char(sig[0] ^ 1);
             route(s, kUpdateSignatureName, {sig.toBase64(), "text/plain"});
         },
         kUpdateBadSignature},
        {"a list signed by another key",
         [&](UpdateServer& s, Installation&) {
             // The list is byte for byte the published one; only the key pair behind the signature
             // is new.
             s.serveList(ReadAll(QDir(s.published()).filePath(kUpdateListName)),
                         MakeUpdateKeyPair().secretKey);
         },
         kUpdateBadSignature},
        {"an unsigned list",
         [&](UpdateServer& s, Installation&) {
             // A signature that is not there gives the same error as a wrong one.
             route(s, kUpdateSignatureName, {"", "text/plain", false, -1, 0, false, 404});
         },
         kUpdateBadSignature},
        {"a list of 10 MB",
         [&](UpdateServer& s, Installation&) {
             // 10,485,760 bytes, beside the signature of the real list. The expected error is not
             // the one for a bad signature, so the size has to be refused before the signature is
             // checked.
             route(s, kUpdateListName, {QByteArray(10 << 20, 'x'), "text/plain"});
         },
         kUpdateNoVersionInfo},
        {"a list of broken lines",
         [&](UpdateServer& s, Installation&) { s.serveList("ORVESSA-UPDATE 1\nfile\tOrvessa\n"); },
         kUpdateNoVersionInfo},
        {"a list redirected to plain http elsewhere",
         [&](UpdateServer& s, Installation&) {
             route(s, kUpdateListName,
                   {"", "text/plain", false, -1, 0, false, 302, "http://192.0.2.1/update.lst"});
         },
         kUpdateNoVersionInfo},
        {"an UPDATEKEY that is no key", [](UpdateServer&, Installation&) {}, kUpdateBadSignature, 0,
         UpdateFault::None, "none"},
        {"an entry ../x",
         [&](UpdateServer& s, Installation&) {
             // The list is signed with the right key and the file is really served, so the path
             // alone must stop it, before any request for the file.
             s.serveList("ORVESSA-UPDATE 1\n" + ListLine(QStringLiteral("../x"), "evil"));
             route(s, QStringLiteral("../x"), {"evil", "application/octet-stream"});
         },
         kUpdateNoItems},
        {"an absolute path",
         [&](UpdateServer& s, Installation&) {
             s.serveList("ORVESSA-UPDATE 1\n" +
                         ListLine(QDir::tempPath() + QStringLiteral("/orv-evil"), "evil"));
         },
         kUpdateNoItems},
        {"notes outside the program folder",
         [&](UpdateServer& s, Installation&) {
             // The only file entry is a proper one and newer than the installed 1.0. The notes'
             // path alone makes the whole list unusable.
             s.serveList("ORVESSA-UPDATE 1\nnotes\t../notes.txt\n" +
                         ListLine(QStringLiteral("Orvessa"), "new"));
         },
         kUpdateNoItems},
        {"a folder of the program that leads out of it",
         [&](UpdateServer&, Installation& inst) {
             // The file goes first because rmdir removes only an empty folder. The entry
             // lib/libquil.so then looks harmless as text but leads through the link into the
             // temporary folder. FolderBytes lists the link as "lib/" without walking into it.
             QFile::remove(inst.file(QStringLiteral("lib/libquil.so")));
             QDir().rmdir(inst.file(QStringLiteral("lib")));
             ASSERT_TRUE(QFile::link(QDir::tempPath(), inst.file(QStringLiteral("lib"))));
         },
         kUpdateNoItems},
        {"a target that cannot be written halfway through the moves",
         [&](UpdateServer&, Installation& inst) {
             // A folder that is not empty stands where the file should go. Orvessa comes earlier
             // in the order and is already replaced by then, so its old bytes must be put back.
             WriteFile(inst.file(QStringLiteral("data/rates.dat/in the way")), "a folder, not a file");
         },
         0, kUpdateFailed, UpdateFault::Other},
        {"the folder's record cannot be written after every file is in place",
         [&](UpdateServer&, Installation& inst) {
             // A folder stands in the record's place, so the failure comes after all the files
             // have moved, and each move has to be undone, the new files included.
             WriteFile(inst.file(kInstalledReleaseName + QStringLiteral("/in the way")), "a folder");
         },
         0, kUpdateFailed, UpdateFault::Other},
        {"the user's versions file cannot be written after the folder's record was",
         [&](UpdateServer&, Installation&) {
             // The last write of an update fails here. The folder's record is new by then and has
             // to go again too, since the folder had none before.
             const QString versions = InstalledVersionsFile(kVersionsKey);
             QFile::remove(versions);
             WriteFile(versions + QStringLiteral("/in the way"), "a folder");
         },
         0, kUpdateFailed, UpdateFault::Other},
        {"a list that names the folder's record",
         [&](UpdateServer& s, Installation&) {
             // The folder's record is one of the things that decide which lists are too old. An
             // entry allowed to replace it could lower that floor to 0.1, so even a signed list
             // may not name it.
             s.serveList("ORVESSA-UPDATE 1\n" + ListLine(kInstalledReleaseName, "{\"release\": \"0.1\"}"));
         },
         kUpdateNoItems},
        {"a dropped connection",
         [&](UpdateServer& s, Installation&) {
             route(s, lib, {Bytes(2500, 'c'), "application/octet-stream", false, -1, 0, true});
         },
         0, kUpdateFailed, UpdateFault::Cut},
        {"a cancel during the transfer",
         [&](UpdateServer& s, Installation&) {
             // Holding the answer keeps the transfer from ending before the cancel arrives.
             route(s, lib, {Bytes(2500, 'c'), "application/octet-stream", true});
         },
         0,
         kUpdateCancelled,
         UpdateFault::None,
         {},
         [](UpdateClient& client, UpdateRecorder& rec, UpdateServer&) {
             // Cancelling only once this file has begun puts the cancel in the middle of the
             // transfer, with two files already downloaded.
             ASSERT_TRUE(rec.waitFor([](const UpdateEvent& e) {
                 return e.code == kUpdateFileBegins && e.file.text == u"lib/libquil.so";
             }));
             client.CancelUpdate();
         }},
    };
    // Each case gets a server, settings and program folder of its own, so no route or record
    // carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateServer server;
        Installation inst(server);
        server.publish(QStringLiteral("1.1"));
        c.arrange(server, inst);
        const QMap<QString, QByteArray> before = FolderBytes(inst.program.path());
        const QMap<QString, QString> versions = server.installedVersions();

        UpdateRecorder rec;
        UpdateClient client(c.key == "none" ? QByteArray() : server.keys().publicKey, inst.program.path(), 1, kBuilt);
        // Connecting has to work in every case, even with an empty key or an unusable list; the
        // refusal belongs to CreateUpdateList or to the transfer.
        ASSERT_TRUE(client.ConnectUpdateServer(server.http().url(QStringLiteral("/")), QStringLiteral("u"),
                                               QStringLiteral("p"), kUpdateFolder, rec.callback()));
        const quintptr list = client.CreateUpdateList(kVersionsKey, 0);
        if (c.listError) {
            EXPECT_EQ(list, 0u);
            EXPECT_EQ(client.lastError(), c.listError);
            EXPECT_EQ(server.fileRequests(), 0) << "nothing downloaded";
        } else {
            ASSERT_NE(list, 0u) << client.lastError();
            ASSERT_TRUE(client.StartUpdate(list));
            if (c.during)
                c.during(client, rec, server);
            EXPECT_EQ(rec.waitForEnd(), c.end);
            EXPECT_FALSE(rec.codes().contains(int(kUpdateFinished)));
            if (c.end == kUpdateFailed) {
                EXPECT_EQ(int(rec.events().last().fault), int(c.fault));
                // Damaged and Cut are faults of a download, and here that is always `lib`. The
                // Other cases fail at different places, so their text is not compared.
                if (c.fault != UpdateFault::Other) {
                    EXPECT_EQ(rec.events().last().text, lib) << "the file that failed";
                }
            }
            // An answer may still be held in the stalled and cancelled cases; it is let go before
            // the list is closed.
            server.http().releaseHeld();
            client.CloseUpdateList(list);
        }
        EXPECT_EQ(FolderBytes(inst.program.path()), before);
        EXPECT_EQ(server.installedVersions(), versions);
    }
}

namespace {

// An installation of release 3.0.1: two files, the folder's record and (unless `userRecord` is
// false) the user's; the server's list is signed by the installation's key.
struct Release301 {
    QTemporaryDir program;
    Release301(UpdateServer& server, bool folderRecord, bool userRecord) {
        WriteFile(file(QStringLiteral("Orvessa")), "program 3.0.1");
        WriteFile(file(QStringLiteral("lib/libquil.so")), "library 3.0.1");
        // The same versions go into whichever records are asked for, so the cases differ only in
        // where 3.0.1 can be read. data/rates.dat is in neither: it is the file this installation
        // lacks.
        const QMap<QString, QString> files = {{QStringLiteral("Orvessa"), QStringLiteral("3.0.1")},
                                              {QStringLiteral("lib/libquil.so"), QStringLiteral("3.0.1")}};
        if (folderRecord)
            WriteFile(file(kInstalledReleaseName), InstalledReleaseText({QStringLiteral("3.0.1"), files}));
        if (userRecord)
            server.setInstalledVersions(files);
        server.put(QStringLiteral("Orvessa"), Bytes(3000, 'a'));
        server.put(QStringLiteral("lib/libquil.so"), Bytes(2500, 'c'));
        server.put(QStringLiteral("data/rates.dat"), Bytes(100, 'b'));
    }
    QString file(const QString& path) const { return QDir(program.path()).filePath(path); }
};

} // namespace

TEST(UpdateClient, AnOlderSignedListIsRefusedWhicheverRecordIsLeft) {
    struct Case {
        const char* what;
        bool folderRecord, userRecord;
        bool oldFormat = false; // a list without its release line: its files' highest version
        QString list = QStringLiteral("3.0.0");
        QString floor = QStringLiteral("3.0.1"); // the release the refusal names as installed
    };
    // The last case has no record at all, so its list must be older than the launcher itself:
    // 2.9.0 has to stay below BuiltRelease(), and the floor is taken from there and not written as
    // a number.
    const Case cases[] = {
        {"both records", true, true},
        {"a new workstation, a second user of the folder, a lost per-user file", true, false},
        {"an installation from before the folder's record", false, true},
        {"a list without its release line", true, false, true},
        // Programs copied without the dot-file, a new user: the launcher's own release holds.
        {"a folder without its record and a new user", false, false, false, QStringLiteral("2.9.0"), BuiltRelease()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateServer server;
        Release301 inst(server, c.folderRecord, c.userRecord);
        if (c.oldFormat) {
            // Both entries are 3.0.0, so that is the list's release. data/rates.dat is not
            // installed and would be new by itself, yet the list is refused as a whole: its
            // release is judged before its files are.
            QByteArray list = "ORVESSA-UPDATE 1\n";
            for (const QString& path : {QStringLiteral("Orvessa"), QStringLiteral("data/rates.dat")}) {
                const QByteArray bytes = ReadAll(QDir(server.published()).filePath(path));
                list += "file\t" + path.toUtf8() + "\t3.0.0\t" + QByteArray::number(bytes.size()) + '\t' +
                        Sha256Of(bytes).toHex() + '\n';
            }
            server.serveFolder();
            server.serveList(list);
        } else {
            server.publish(c.list);
        }
        const QMap<QString, QByteArray> before = FolderBytes(inst.program.path());
        const QMap<QString, QString> versions = server.installedVersions();

        UpdateRecorder rec;
        // No built release is passed, unlike with kBuilt above, so the launcher's own applies,
        // which the last case depends on.
        UpdateClient client(server.keys().publicKey, inst.program.path(), 2);
        ASSERT_TRUE(client.ConnectUpdateServer(server.http().url(QStringLiteral("/")), QStringLiteral("u"),
                                               QStringLiteral("p"), kUpdateFolder, rec.callback()));
        EXPECT_EQ(client.CreateUpdateList(kVersionsKey, 0), 0u);
        EXPECT_EQ(client.lastError(), int(kUpdateOlderRelease));
        EXPECT_EQ(client.installedRelease(), c.floor);
        EXPECT_EQ(client.listRelease(), c.oldFormat ? QStringLiteral("3.0.0") : c.list);
        EXPECT_EQ(server.fileRequests(), 0) << "nothing downloaded";
        QMap<QString, QByteArray> after = FolderBytes(inst.program.path());
        // The refusal itself writes the record: 3.0.1 when the user's file supplied the floor, the
        // built release when nothing did. It is checked and then taken out of `after`, so that the
        // rest can be compared with `before`.
        if (!c.folderRecord) {
            // The record the folder lacked is written again, with the release it holds.
            const auto record = ReadInstalledRelease(inst.program.path());
            ASSERT_TRUE(record);
            EXPECT_EQ(record->release, c.floor);
            after.remove(kInstalledReleaseName);
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(server.installedVersions(), versions);
    }
}

TEST(UpdateClient, ASecondUserGetsOnlyWhatTheFolderLacks) {
    // The same release brings the one file the folder has no record of; a newer one brings the rest.
    UpdateServer server;
    // The folder has its record, but this user has no versions file yet, as for a second user of a
    // shared folder.
    Release301 inst(server, true, false);
    server.publish(QStringLiteral("3.0.1"));
    UpdateClient client(server.keys().publicKey, inst.program.path(), 2);
    // One client serves both rounds. The callback points into `rec`, which lives only for this
    // call, so the list is closed and the client disconnected before it ends.
    auto install = [&](int files) {
        UpdateRecorder rec;
        ASSERT_TRUE(client.ConnectUpdateServer(server.http().url(QStringLiteral("/")), QStringLiteral("u"),
                                               QStringLiteral("p"), kUpdateFolder, rec.callback()));
        const quintptr list = client.CreateUpdateList(kVersionsKey, 0);
        ASSERT_NE(list, 0u) << client.lastError();
        EXPECT_EQ(client.GetUpdateListInfo().fileCount, files);
        ASSERT_TRUE(client.StartUpdate(list));
        ASSERT_EQ(rec.waitForEnd(), int(kUpdateFinished));
        client.CloseUpdateList(list);
        client.DisconnectUpdateServer();
    };
    // Orvessa and the library are recorded at 3.0.1, the list's own version, so only
    // data/rates.dat remains.
    install(1);
    EXPECT_EQ(ReadAll(inst.file(QStringLiteral("data/rates.dat"))), Bytes(100, 'b'));
    // The server's Orvessa has other bytes under the same version, and the old ones stay: the
    // recorded version decides, not the content.
    EXPECT_EQ(ReadAll(inst.file(QStringLiteral("Orvessa"))), QByteArray("program 3.0.1"));

    server.publish(QStringLiteral("3.0.2"));
    // Now all three files are at 3.0.2, above their records. The list and signature left in the
    // folder by the first publish() are not counted as files.
    install(3);
    EXPECT_EQ(ReadAll(inst.file(QStringLiteral("Orvessa"))), Bytes(3000, 'a'));
    const auto record = ReadInstalledRelease(inst.program.path());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->release, QStringLiteral("3.0.2"));
    // The user's own file, empty at the start, is filled in as well.
    EXPECT_EQ(server.installedVersions().value(QStringLiteral("Orvessa")), QStringLiteral("3.0.2"));
}
