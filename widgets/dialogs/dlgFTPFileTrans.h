// Moves one file to or from the company's file server: upload into the purpose and day folders with
// the server path written back to the caller, download, delete. Runs its mode when first shown.
#pragma once

#include "core/files/FtpClient.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class dlgFTPFileTrans : public QDialog {
    Q_OBJECT
public:
    enum Mode { Upload = 0, Upload1 = 1, Download = 3, Delete = 4 };

    explicit dlgFTPFileTrans(QWidget* parent = nullptr);
    ~dlgFTPFileTrans() override;

    int pType = 0;
    int pControl = 0;
    QString pFrm;
    // The caller's target: an upload writes the server path into it, a delete empties it.
    std::function<void(const QString& serverPath)> pWriteBack;
    std::function<void()> pClearTarget;
    // A post's attachment: the upload goes to a day folder no other post's file is in
    // (FtpEnterOwnFolder); pOwnFolder is the folder of the post's own earlier file, the one place
    // where the replace question can come.
    bool pFolderOfItsOwn = false;
    QString pOwnFolder;

    QLabel* LblFileNm() const { return m_fileNm; }
    QLabel* LblFileSize() const { return m_fileSize; }

    // Deletes path/name on the server without showing anything.
    void RemoteDelFile(const QString& nFilePath, const QString& nFileNm);

    // Runs the mode once, as the first showing does; true when the transfer worked.
    bool runMode();
    // The dialog closed itself after its work (or its failure, for an upload).
    bool finished() const { return m_finished; }

    // Sends `local` in this dialog, modal over `parent`, as the editors attach a file (`frm` picks
    // the purpose folder). Answers the file's path on the server, empty when nothing was sent.
    static QString SendFile(QWidget* parent, const QString& frm, const QString& local, const QString& sizeText);
    // As SendFile, for a post's attachment (pFolderOfItsOwn, with `ownFolder` as pOwnFolder).
    static QString SendPostFile(QWidget* parent, const QString& frm, const QString& local, const QString& sizeText,
                                const QString& ownFolder);
    // Whether the file at `local` may go to the file server under its own name (RemoteName.h); when
    // not, says so in a message that names the file. The upload asks it first; the editors ask it
    // when a file is picked, so that a refused name never waits for the save.
    static bool SendableName(const QString& local);
    // The size of a local file as the upload shows it: whole KB, grouped.
    static QString KbText(const QString& local);

    // Purpose folder on the server for a caller.
    static QString PurposeFolder(const QString& frm);
    // "YYYYMMDD_" and the local file's name without its extension; empty for a name that
    // RemoteName.h refuses (a line break, no name), which no folder command may carry.
    static QString DayFolder(const QString& localPath, const QDate& day);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QString send(const QString& frm, const QString& local, const QString& sizeText);
    bool upload();
    bool download();
    bool remove();
    void connectionFailed();
    void progress(qint64 done, qint64 total);
    void unload();

    FtpClient m_ftp;
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_nameCaption;
    QLabel* m_sizeCaption;
    QLabel* m_fileNm;
    QLabel* m_fileSize;
    QLabel* m_statusNm;
    QLabel* m_status;
    QProgressBar* m_pb;
    QPushButton* m_close;
    int m_activations = 0;
    bool m_finished = false;
};
