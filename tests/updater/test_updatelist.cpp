// The maker's list read back, its signature, the paths it may name and the version order.
#include "updater/UpdateList.h"
#include "updater/UpdateSettings.h"

#include <gtest/gtest.h>

namespace {

// Sixty-four characters are the length of a SHA-256 in hex, and 'a' is a hex digit, so a record
// built with this passes the hash check.
const QByteArray kSha(64, 'a');

// Builds one record of five tab-separated fields: line("a") gives file, a, 1.0, 10 and the hash,
// ended by a newline. A case can spoil one field and keep the others good, so that the refusal
// comes from that field.
QByteArray line(const char* path, const char* version = "1.0", const char* size = "10") {
    return QByteArray("file\t") + path + '\t' + version + '\t' + size + '\t' + kSha + '\n';
}

} // namespace

TEST(UpdateList, ReadsWhatTheMakerWrites) {
    UpdateList list;
    list.release = QStringLiteral("3.0.12");
    list.notes = QStringLiteral("notes/새소식.txt");
    // The Hangul path must come back unchanged from the written bytes, and zero is a valid size.
    // The 2500 does not match the one byte that was hashed: a list is read without looking at the
    // files it names.
    list.files << UpdateEntry{QStringLiteral("Orvessa"), QStringLiteral("3.0.12"), 2500, Sha256Of("x")}
               << UpdateEntry{QStringLiteral("notes/새소식.txt"), QStringLiteral("3.0.12"), 0, Sha256Of("")};
    const auto back = ParseUpdateList(WriteUpdateList(list));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->notes, list.notes);
    EXPECT_EQ(back->release, QStringLiteral("3.0.12"));
    ASSERT_EQ(back->files.size(), 2);
    EXPECT_EQ(back->files[0].path, QStringLiteral("Orvessa"));
    EXPECT_EQ(back->files[0].size, 2500u);
    EXPECT_EQ(back->files[0].sha256, Sha256Of("x"));
    EXPECT_EQ(back->files[1].version, QStringLiteral("3.0.12"));
}

TEST(UpdateList, RefusesBrokenListsAndPathsOutsideTheFolder) {
    const QByteArray head = "ORVESSA-UPDATE 1\n";
    struct Case {
        const char* what;
        QByteArray text;
        ListFault fault;
    };
    // BadPath is for a record that is well formed but names a path that is not allowed; all else
    // is Unreadable. 4294967296 is 2^32, one more than 32 bits hold, while 4294967295 and 1 each
    // fit and only their sum does not. The NUL case passes its length, 16, because the NUL would
    // otherwise end the literal. In lib/../../x the first step up cancels lib and the second
    // leaves the folder.
    const Case cases[] = {
        {"no header", line("a"), ListFault::Unreadable},
        {"another header", "ORVESSA-UPDATE 2\n" + line("a"), ListFault::Unreadable},
        {"a line of four fields", head + "file\ta\t1.0\t10\n", ListFault::Unreadable},
        {"an unknown record", head + "exec\trm -rf /\n", ListFault::Unreadable},
        {"a size that is no number", head + line("a", "1.0", "ten"), ListFault::Unreadable},
        {"a negative size", head + line("a", "1.0", "-1"), ListFault::Unreadable},
        {"a size beyond 32 bits", head + line("a", "1.0", "4294967296"), ListFault::Unreadable},
        {"sizes adding up beyond 32 bits", head + line("a", "1.0", "4294967295") + line("b", "1.0", "1"),
         ListFault::Unreadable},
        {"a version that is no number", head + line("a", "new"), ListFault::Unreadable},
        {"a release that is no number", head + "release\tnew\n" + line("a"), ListFault::Unreadable},
        {"two releases", head + "release\t1.0\nrelease\t2.0\n" + line("a"), ListFault::Unreadable},
        {"a short hash", head + "file\ta\t1.0\t10\tabcd\n", ListFault::Unreadable},
        {"one path twice", head + line("a") + line("a"), ListFault::Unreadable},
        {"a carriage return", head + "file\ta\t1.0\t10\t" + kSha + "\r\n", ListFault::Unreadable},
        {"a NUL", head + QByteArray("file\ta\0b\t1.0\t10\t", 16) + kSha + "\n", ListFault::Unreadable},
        {"no UTF-8", head + "file\t\xff\xfe\t1.0\t10\t" + kSha + "\n", ListFault::Unreadable},
        {"10 MB of lines", head + QByteArray(10 << 20, 'x'), ListFault::Unreadable},
        {"a step up", head + line("../x"), ListFault::BadPath},
        {"a step up inside", head + line("lib/../../x"), ListFault::BadPath},
        {"an absolute path", head + line("/etc/passwd"), ListFault::BadPath},
        {"a drive", head + line("C:/x"), ListFault::BadPath},
        {"a backslash", head + line("lib\\x"), ListFault::BadPath},
        {"an empty step", head + line("lib//x"), ListFault::BadPath},
        {"a control character", head + line("a\x1b"), ListFault::BadPath},
        {"notes outside the folder", head + "notes\t../notes.txt\n" + line("a"), ListFault::BadPath},
    };
    for (const Case& c : cases) {
        // Starts as None, so a refusal that reports no fault fails the comparison too.
        ListFault fault = ListFault::None;
        EXPECT_FALSE(ParseUpdateList(c.text, &fault)) << c.what;
        EXPECT_EQ(int(fault), int(c.fault)) << c.what;
    }
}

TEST(UpdateList, SignatureVerifiesOnlyTheMakersListUnderTheMakersKey) {
    const UpdateKeyPair maker = MakeUpdateKeyPair();
    const UpdateKeyPair other = MakeUpdateKeyPair();
    const QByteArray list = "ORVESSA-UPDATE 1\n" + line("Orvessa");
    const QByteArray sig = SignUpdateList(list, maker.secretKey);
    EXPECT_TRUE(VerifyUpdateList(list, sig, maker.publicKey));

    QByteArray altered = list;
    // The last byte is the newline, so this changes the last digit of the hash. The list is still
    // well formed and only the signature can tell.
    altered[altered.size() - 2] = 'b';
    // The signature travels as base64. One bit is flipped in the decoded bytes and the result
    // encoded again, so the text stays valid base64 of the same length and the check itself has to
    // refuse it.
    QByteArray broken = QByteArray::fromBase64(sig);
    broken[10] = char(broken[10] ^ 1);
    struct Case {
        const char* what;
        QByteArray list, signature, key;
    };
    const Case refused[] = {
        {"a list changed after signing", altered, sig, maker.publicKey},
        {"a broken signature", list, broken.toBase64(), maker.publicKey},
        {"signed by another key", list, SignUpdateList(list, other.secretKey), maker.publicKey},
        {"no signature", list, QByteArray(), maker.publicKey},
        {"a signature that is no base64", list, "!!!!", maker.publicKey},
        {"a key that is no key", list, sig, QByteArray("short")},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(VerifyUpdateList(c.list, c.signature, c.key)) << c.what;
    // A key that cannot sign gives an empty signature, which the "no signature" case above shows
    // to be refused.
    EXPECT_TRUE(SignUpdateList(list, QByteArray("no key")).isEmpty());
}

TEST(UpdateList, KeysFromTheirText) {
    EXPECT_TRUE(PublicKeyFromText(QString::fromLatin1(kMakerUpdateKey)));
    EXPECT_TRUE(PublicKeyFromText(QString::fromLatin1(MakeUpdateKeyPair().publicKey.toBase64())));
    // "AAAA" is valid base64 but decodes to three bytes, so decoding without an error is not
    // enough to make a key.
    for (const char* text : {"", "not a key", "AAAA", "PDue9bmOU8DyQjJPexT78kr2d+P2z9tI6QNGXkKCQ"})
        EXPECT_FALSE(PublicKeyFromText(QString::fromLatin1(text))) << text;
}

TEST(UpdateList, NewerVersionsByTheirNumbers) {
    struct Case {
        const char* candidate;
        const char* installed;
        bool newer;
    };
    // Parts compare as numbers: 12 is above 9, though as text "12" sorts first. A missing part
    // counts as zero, so 3.0 equals 3.0.0. An empty or unreadable installed version is older than
    // a readable candidate, but an unreadable candidate is not newer even than nothing.
    const Case cases[] = {
        {"3.0.12", "3.0.9", true}, {"3.0.9", "3.0.12", false}, {"3.0", "3.0.0", false},
        {"3.0.1", "3.0", true},    {"1.0", "", true},          {"1.0", "junk", true},
        {"1.0", "1.0", false},     {"junk", "", false},        {"1.-1", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.candidate), QString::fromLatin1(c.installed)), c.newer)
            << c.candidate << " over " << c.installed;
    }
}

TEST(UpdateList, AListIsTheReleaseItSaysOrItsHighestFileVersion) {
    struct Case {
        const char* what;
        QByteArray text;
        const char* release;
    };
    const QByteArray head = "ORVESSA-UPDATE 1\n";
    // The release line wins over the file versions. Without one, the highest file version counts
    // by number and not by position: 3.0.10 is above 3.0.9 and above the 2.9 that comes last. A
    // header alone is a readable list with an empty release.
    const Case cases[] = {
        {"its release line", head + "release\t3.0.1\n" + line("a", "3.0.0"), "3.0.1"},
        {"an older list's files", head + line("a", "3.0.9") + line("b", "3.0.10") + line("c", "2.9"),
         "3.0.10"},
        {"nothing at all", head, ""},
    };
    for (const Case& c : cases) {
        const auto list = ParseUpdateList(c.text);
        ASSERT_TRUE(list) << c.what;
        EXPECT_EQ(ListRelease(*list), QLatin1String(c.release)) << c.what;
    }
}

TEST(UpdateList, AKeysFingerprintTellsKeysApart) {
    const UpdateKeyPair a = MakeUpdateKeyPair(), b = MakeUpdateKeyPair();
    const QString fa = UpdateKeyFingerprint(a.publicKey);
    // Eight groups of four characters with seven separators between them, 39 in all.
    EXPECT_EQ(fa.size(), 8 * 4 + 7) << fa.toStdString();
    EXPECT_EQ(fa, UpdateKeyFingerprint(PublicKeyOfSecret(a.secretKey)));
    EXPECT_NE(fa, UpdateKeyFingerprint(b.publicKey));
    // A key of the wrong length gives an empty text, not the fingerprint of something that is no
    // key.
    EXPECT_TRUE(UpdateKeyFingerprint(QByteArray(31, 'x')).isEmpty());
}
