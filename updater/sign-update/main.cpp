// orvessa-sign-update: the maker's side of the launcher's check.
//   orvessa-sign-update keygen SECRETKEYFILE
//       makes a key pair: the secret key into SECRETKEYFILE (owner-only), the public key in base64
//       on standard output and into SECRETKEYFILE.pub, for the launcher (built in, or UPDATEKEY);
//       its fingerprint, which the launcher's wizard shows, on the error output
//   orvessa-sign-update fingerprint SECRETKEYFILE
//       the public key and its fingerprint
//   orvessa-sign-update sign SECRETKEYFILE FOLDER VERSION [NOTESFILE]
//       lists every file of FOLDER (laid out as the program folder) at VERSION, the notes file
//       among them, and writes update.lst and its signature update.lst.sig into FOLDER; says the
//       key's fingerprint
#include "updater/UpdateList.h"
#include "updater/UpdatePublish.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

int usage() {
    std::fputs("usage: orvessa-sign-update keygen SECRETKEYFILE\n"
               "       orvessa-sign-update fingerprint SECRETKEYFILE\n"
               "       orvessa-sign-update sign SECRETKEYFILE FOLDER VERSION [NOTESFILE]\n",
               stderr);
    return 2;
}

void sayFingerprint(const QByteArray& publicKey) {
    std::fprintf(stderr, "key fingerprint: %s\n", qPrintable(UpdateKeyFingerprint(publicKey)));
}

// The secret key of a key file, empty when it holds none.
QByteArray readSecret(const QString& file) {
    QFile secret(file);
    if (!secret.open(QIODevice::ReadOnly))
        return {};
    return QByteArray::fromBase64(secret.readAll().trimmed());
}

int fail(const QString& what) {
    std::fprintf(stderr, "orvessa-sign-update: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == u"keygen") {
        const UpdateKeyPair pair = MakeUpdateKeyPair();
        if (pair.secretKey.isEmpty())
            return fail(QStringLiteral("libsodium could not start"));
        if (QFile::exists(args[1]))
            return fail(args[1] + QStringLiteral(" exists; a key is never overwritten"));
        QFile secret(args[1]);
        if (!secret.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            !secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            secret.write(pair.secretKey.toBase64() + '\n') <= 0 || !secret.flush())
            return fail(QStringLiteral("cannot write ") + args[1]);
        QSaveFile pub(args[1] + QStringLiteral(".pub"));
        if (!pub.open(QIODevice::WriteOnly) || pub.write(pair.publicKey.toBase64() + '\n') <= 0 ||
            !pub.commit())
            return fail(QStringLiteral("cannot write ") + args[1] + QStringLiteral(".pub"));
        std::printf("%s\n", pair.publicKey.toBase64().constData());
        sayFingerprint(pair.publicKey);
        return 0;
    }
    if (args.size() == 2 && args[0] == u"fingerprint") {
        const QByteArray publicKey = PublicKeyOfSecret(readSecret(args[1]));
        if (publicKey.isEmpty())
            return fail(args[1] + QStringLiteral(" holds no secret key"));
        std::printf("%s\n", publicKey.toBase64().constData());
        sayFingerprint(publicKey);
        return 0;
    }
    if ((args.size() == 4 || args.size() == 5) && args[0] == u"sign") {
        if (!QFile::exists(args[1]))
            return fail(QStringLiteral("cannot read ") + args[1]);
        const QByteArray key = readSecret(args[1]);
        QString fault;
        const auto list = PublishUpdateFolder(args[2], args[3], args.value(4), key, &fault);
        if (!list)
            return fail(fault);
        std::printf("signed %lld files of %s, release %s\n", qint64(list->files.size()), qPrintable(args[2]),
                    qPrintable(list->release));
        sayFingerprint(PublicKeyOfSecret(key));
        return 0;
    }
    return usage();
}
