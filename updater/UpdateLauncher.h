// The launcher's run of an update, apart from its windows: the check (silent or from the wizard)
// with its messages, the transfer's progress as texts and bar steps, the end codes, and the start of
// Orvessa afterwards. The wizard's progress page is a view it writes to.
#pragma once

#include "updater/UpdateClient.h"
#include "updater/UpdateSettings.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>

inline const QString kUpdateTitle = QStringLiteral("Quillon(R) 자동 업데이트 마법사");
// The running copy's name (core/app/SideProgram.h), and the program it starts.
inline const QString kLauncherProgram = QStringLiteral("Brannic");
inline const QString kMainProgram = QStringLiteral("Orvessa");

// What the progress page shows; every call is on the screen's thread.
class UpdateProgressView {
public:
    virtual ~UpdateProgressView() = default;
    virtual void setStatus(const QString& text) = 0;    // the status line
    virtual void setFileText(const QString& text) = 0;  // the current file
    virtual void setFileKb(const QString& text) = 0;    // its kilobytes
    virtual void setTotalKb(const QString& text) = 0;   // all files' kilobytes
    virtual void setFilesText(const QString& text) = 0; // "전체 파일 (n / m)"
    virtual void setFileBar(int maximum) = 0;           // range 0..maximum, position 0
    virtual int fileBarValue() const = 0;
    virtual void stepFileBar() = 0;
    virtual void setTotalBar(int maximum) = 0;
    virtual void stepTotalBar() = 0;
    virtual void pressNext() = 0; // on to the finish page
};

// "noauto" as the first argument, exactly.
bool IsNoAuto(const QStringList& arguments);
// "자세한 사항은 Quillon 고객지원센터(TEL: ...)로 문의하시기 바랍니다."
QString SupportSentence(const QString& supportTel);
// Starts Orvessa from ProgramDir() without arguments; says so when it cannot.
bool StartMainProgram(const QString& supportTel);

// How long the silent check waits for the server before the wizard shows its progress.
inline constexpr int kQuietCheckMs = 500;

class UpdateLauncher : public QObject {
    Q_OBJECT
public:
    // `builtRelease`: the release this launcher was built as, the lowest the folder may hold.
    UpdateLauncher(const UpdateSettings& settings, const QString& programFolder,
                   const QString& builtRelease = BuiltRelease(), QObject* parent = nullptr);
    ~UpdateLauncher() override;

    const UpdateSettings& settings() const { return m_settings; }
    UpdateClient& client() { return m_client; }
    bool hasList() const { return m_list != 0; }
    UpdateListInfo listInfo() const { return m_client.GetUpdateListInfo(); }
    // The key the lists must be signed with, as the wizard names it: its fingerprint.
    QString keyText() const;

    // Connects and builds the list on a thread of its own, with its messages at the end, then
    // emits checked(). With a view (the progress page), its status line and overall bar too; a
    // view may also join a check under way. The windows keep their input meanwhile: Cancel ends
    // the wait (CancelCheck), and a server that does not answer is given up after its stall limit.
    void StartCheck(UpdateProgressView* view, int mode);
    void setCheckView(UpdateProgressView* view);
    bool checking() const { return m_checkThread != nullptr; }
    bool lastCheckFound() const { return m_lastCheckFound; }
    // The last check found nothing newer (as against one that failed or was cancelled).
    bool lastCheckUpToDate() const { return m_lastCheckUpToDate; }
    void CancelCheck();
    // StartCheck waited for: true when there is something to update.
    bool CheckForUpdates(UpdateProgressView* view, int mode);
    // The transfer, reporting to `view` (kept until the end codes).
    void BeginDownload(UpdateProgressView* view);
    void CancelUpdate();

    // What the callback's code does; public so that a test may feed codes itself.
    void handle(const UpdateEvent& event);

Q_SIGNALS:
    void checked(bool found); // after its message
    void finished(int code);  // 25, 30 or 31, after its message

private:
    void closeRun();
    void endCheck(bool connected, quintptr list);
    void showConnecting();

    UpdateSettings m_settings;
    UpdateClient m_client;
    quintptr m_list = 0;
    int m_fileCount = 0;
    quint32 m_totalSize = 0;
    int m_filesBegun = 0;
    qint64 m_received = 0;
    quint32 m_fileSize = 0;
    UpdateProgressView* m_view = nullptr;
    UpdateProgressView* m_checkView = nullptr;
    std::unique_ptr<QThread> m_checkThread;
    bool m_lastCheckFound = false;
    bool m_lastCheckUpToDate = false;
    bool m_checkConnected = false;
    int m_checkMode = 0; // 0 the silent check, 1 the wizard's
};
