/*
 * Runs the update check on a worker thread and turns its outcome, and later the transfer's events,
 * into messages, view updates and signals. The worker posts what it learns back to the launcher's
 * thread as queued calls, ending with endCheck(), which joins the thread and keeps the list handle
 * in m_list or tells why there is none. BeginDownload() hands that list to the client, and
 * handle() follows the events until an end code closes the run. Progress fields and view pointers
 * have no lock, so the public methods belong on the launcher's own thread.
 */
#include "updater/UpdateLauncher.h"

#include "core/settings/AppPaths.h"
#include "core/app/MsgBox.h"
#include "core/app/SideProgram.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QThread>

namespace {

const QString kBr2 = QStringLiteral("\r\n\r\n");

void say(const QString& text, MsgIcon icon) {
    MsgBox(text, icon, MsgButtons::Ok, kUpdateTitle);
}

// 1536 and 10240 bytes, passed as 1.5 and 10.0, read "1.5 KB / 10.0 KB".
QString kb(double a, double b) {
    return QString::asprintf("%.1f KB / %.1f KB", a, b);
}

} // namespace

// value(0) gives empty text for an empty list, so a start without arguments needs no test of its
// own. The comparison is case-sensitive.
bool IsNoAuto(const QStringList& arguments) {
    return arguments.value(0) == u"noauto";
}

QString SupportSentence(const QString& supportTel) {
    return QStringLiteral("자세한 사항은 Quillon 고객지원센터(TEL: ") + supportTel +
           QStringLiteral(")로 문의하시기 바랍니다.");
}

// The program is started detached, so it lives on after the launcher ends. A missing program and a
// failed start both end in the message and false.
bool StartMainProgram(const QString& supportTel) {
    const QString path = SideProgramPath(kMainProgram);
    if (SideProgramExists(kMainProgram) && QProcess::startDetached(path, {}, ProgramDir()))
        return true;
    say(QStringLiteral("주 실행파일(Orvessa.exe)이 없습니다.\r\n자동 업데이트를 실행해 주십시오.") + kBr2 +
            SupportSentence(supportTel),
        MsgIcon::Critical);
    return false;
}

// The settings are copied into the object, so the caller's need not outlive it; the worker thread
// reads the copy.
UpdateLauncher::UpdateLauncher(const UpdateSettings& settings, const QString& programFolder,
                               const QString& builtRelease, QObject* parent)
    : QObject(parent), m_settings(settings),
      m_client(UpdatePublicKey(settings), programFolder, settings.stallSeconds, builtRelease) {}

// The worker uses this object and its client, so it has to end before either is destroyed. The
// cancel comes first to shorten the wait.
UpdateLauncher::~UpdateLauncher() {
    if (m_checkThread) {
        m_client.CancelCheck();
        m_checkThread->wait();
    }
    closeRun();
}

// UpdateKeyFingerprint() gives empty text for a key of the wrong size. VerifyUpdateList() refuses
// such a key as well, hence the message that nothing will be installed.
QString UpdateLauncher::keyText() const {
    const QString fingerprint = UpdateKeyFingerprint(UpdatePublicKey(m_settings));
    if (fingerprint.isEmpty())
        return QStringLiteral(
            "업데이트 서명 키(UPDATEKEY)가 올바른 공개 키가 아닙니다. 어떤 업데이트도 설치되지 않습니다.");
    return QStringLiteral("신뢰하는 업데이트 서명 키의 지문:\n") + fingerprint;
}

// The line depends on the stage reached, so a view that joins late through setCheckView() shows
// the right one at once.
void UpdateLauncher::showConnecting() {
    if (!m_checkView)
        return;
    if (m_checkConnected)
        m_checkView->setStatus(QStringLiteral("업데이트 정보를 확인중입니다."));
    else
        m_checkView->setStatus(
            QStringLiteral("업데이트 서버에 연결하는 중입니다... (최대 %1초)").arg(m_settings.stallSeconds));
}

// One check runs at a time: a call during a check is ignored along with its view and mode. A view
// joins a running check through setCheckView().
void UpdateLauncher::StartCheck(UpdateProgressView* view, int mode) {
    if (m_checkThread)
        return;
    m_checkView = view;
    m_checkMode = mode;
    m_checkConnected = false;
    showConnecting();
    // Called before m_checkThread is set. CancelCheck() does nothing until then, so a cancel of
    // this run cannot come ahead of its beginning.
    m_client.BeginCheck();
    // The client's callback runs on the update's thread; its codes reach this object on its own.
    QPointer<UpdateLauncher> self(this);
    // The event is copied into the queued call, since the reference may be gone by the time that
    // call runs.
    auto callback = [self](const UpdateEvent& e) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, e] {
                if (self)
                    self->handle(e);
            },
            Qt::QueuedConnection);
    };
    m_checkThread.reset(QThread::create([this, callback, mode] {
        const bool connected = m_client.ConnectUpdateServer(m_settings.url, m_settings.user,
                                                            m_settings.password, kUpdateFolder, callback);
        if (connected) {
            // Posted to the same thread as endCheck() below and before it, so this runs first,
            // while m_checkView is still set.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_checkConnected = true;
                    if (m_checkView) {
                        m_checkView->setStatus(QStringLiteral("업데이트 서버에 연결되었습니다."));
                        m_checkView->setStatus(QStringLiteral("업데이트 정보를 확인중입니다."));
                    }
                },
                Qt::QueuedConnection);
        }
        // Without a connection no list is asked for; 0 stands for no list here and in m_list.
        const quintptr list = connected ? m_client.CreateUpdateList(kVersionsKey, mode) : 0;
        // The worker's last step. endCheck() shows messages and deletes the thread object, so it
        // has to run on the launcher's thread and not on this one.
        QMetaObject::invokeMethod(
            this, [this, connected, list] { endCheck(connected, list); }, Qt::QueuedConnection);
    }));
    m_checkThread->start();
}

void UpdateLauncher::setCheckView(UpdateProgressView* view) {
    m_checkView = view;
    if (m_checkThread)
        showConnecting();
}

void UpdateLauncher::CancelCheck() {
    if (m_checkThread)
        m_client.CancelCheck();
}

// Waits in a local event loop, so windows keep working meanwhile. checked() comes from a queued
// call and cannot fire before the loop runs. If a check is already under way, its result is the
// one waited for.
bool UpdateLauncher::CheckForUpdates(UpdateProgressView* view, int mode) {
    QEventLoop loop;
    const QMetaObject::Connection c = connect(this, &UpdateLauncher::checked, &loop, &QEventLoop::quit);
    StartCheck(view, mode);
    if (m_checkThread)
        loop.exec();
    disconnect(c);
    return m_lastCheckFound;
}

void UpdateLauncher::endCheck(bool connected, quintptr list) {
    // The worker has nothing left to do after posting this call, so the wait is short. The thread
    // is dropped before any message or signal, so checking() is already false for a listener,
    // which may start another check.
    m_checkThread->wait();
    m_checkThread.reset();
    UpdateProgressView* view = m_checkView;
    m_checkView = nullptr;
    m_lastCheckFound = false;
    m_lastCheckUpToDate = false;
    const QString support = SupportSentence(m_settings.supportTel);
    // Tested before `connected`, so that a connection that failed because of the cancel brings no
    // error message. A list may have been built before the cancel came, so it is closed here.
    if (m_client.checkCancelled()) {
        // Cancelled by the user: nothing to say.
        m_client.CloseUpdateList(list);
        m_client.DisconnectUpdateServer();
        Q_EMIT checked(false);
        return;
    }
    if (!connected) {
        say(QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kBr2 + support, MsgIcon::Critical);
        Q_EMIT checked(false);
        return;
    }
    m_list = list;
    if (m_list) {
        // The counters start again for the coming transfer. The overall bar counts whole
        // kilobytes: 3000 bytes give a range of 2.
        const UpdateListInfo info = m_client.GetUpdateListInfo();
        m_fileCount = info.fileCount;
        m_totalSize = info.totalSize;
        m_filesBegun = 0;
        m_received = 0;
        if (view)
            view->setTotalBar(int(m_totalSize / 1024));
        m_lastCheckFound = true;
        Q_EMIT checked(true);
        return;
    }
    const int error = m_client.lastError();
    m_lastCheckUpToDate = error == kUpdateNothingNew;
    switch (error) {
    case kUpdateNothingNew:
        // Only the wizard's own check says so: the silent one stays silent also when it was slow
        // enough for the progress page to join it.
        if (view && m_checkMode != 0)
            say(QStringLiteral("시스템에 설치된 모든 구성요소는 최신 버전입니다."), MsgIcon::Information);
        break;
    case kUpdateNoVersionInfo:
        say(QStringLiteral("서버에서 버전정보를 읽어들일 수가 없습니다.") + kBr2 + support,
            MsgIcon::Critical);
        break;
    case kUpdateNoItems:
        say(QStringLiteral("업데이트 대상 항목을 만들 수 없습니다.") + kBr2 + support, MsgIcon::Critical);
        break;
    case kUpdateBadSignature:
        // The key it trusts, for a person to tell it from the one the list was signed with.
        say(QStringLiteral("서명을 확인할 수 없습니다") + QStringLiteral("\r\n") + keyText() + kBr2 + support,
            MsgIcon::Critical);
        break;
    case kUpdateOlderRelease:
        say(QStringLiteral("설치된 버전보다 오래된 업데이트입니다") +
                QStringLiteral("\r\n(설치된 버전 %1, 업데이트 %2)")
                    .arg(m_client.installedRelease(), m_client.listRelease()) +
                kBr2 + support,
            MsgIcon::Warning);
        break;
    case kUpdateCheckCancelled:
        break;
    default:
        say(QStringLiteral("알수없는 오류가 발생했습니다. 오류번호 : %1").arg(error) + kBr2 + support,
            MsgIcon::Critical);
        break;
    }
    m_client.DisconnectUpdateServer();
    Q_EMIT checked(false);
}

void UpdateLauncher::BeginDownload(UpdateProgressView* view) {
    m_view = view;
    if (view)
        view->setStatus(QStringLiteral("패치파일 다운로드중..."));
    // A start that is refused takes the same way as a later failure, so the run is closed and
    // finished() is emitted before this method returns.
    if (!m_client.StartUpdate(m_list))
        handle({kUpdateFailed, {}, 0, {}});
}

void UpdateLauncher::CancelUpdate() {
    m_client.CancelUpdate();
}

// The handle is cleared so that hasList() turns false and the destructor, which calls this again,
// does not close the same list twice.
void UpdateLauncher::closeRun() {
    m_client.CloseUpdateList(m_list);
    m_list = 0;
    m_client.DisconnectUpdateServer();
}

void UpdateLauncher::handle(const UpdateEvent& e) {
    // The view may be null. The counts are kept either way, and only the drawing is skipped.
    UpdateProgressView* v = m_view;
    switch (e.code) {
    case kUpdateFileBegins:
        m_fileSize = e.file.size;
        ++m_filesBegun;
        if (v) {
            v->setFileText(e.file.text);
            v->setFilesText(QStringLiteral("전체 파일 (%1 / %2)").arg(m_filesBegun).arg(m_fileCount));
            // Rounded up, so that a last partial piece has its own step: 2500 bytes give (2500 +
            // 1023) / 1024 = 3.
            v->setFileBar(int((qint64(m_fileSize) + 1023) / 1024));
        }
        break;
    case kUpdateReceived:
        m_received += e.bytes;
        if (v) {
            // The bar is read before it is stepped, as its value is the number of pieces already
            // counted. With two full pieces done and 452 bytes arriving, 2 + 452 / 1024 shows as
            // 2.4 KB; stepping first would count the piece twice.
            v->setFileKb(kb(v->fileBarValue() + double(e.bytes) / 1024.0, double(m_fileSize) / 1024.0));
            v->setTotalKb(kb(double(m_received) / 1024.0, double(m_totalSize) / 1024.0));
            v->stepFileBar();
            // Only full pieces move the overall bar, in keeping with its range, which was rounded
            // down.
            if (e.bytes == 1024)
                v->stepTotalBar();
        }
        break;
    case kUpdateInstalling:
        if (v) {
            v->setStatus(QStringLiteral("패치파일 업데이트 중..."));
            v->setFileText(e.text);
        }
        break;
    case kUpdateFinished:
        // The run is closed before the view and the listeners hear of the end, so they find
        // hasList() false.
        closeRun();
        if (v)
            v->pressNext();
        Q_EMIT finished(e.code);
        break;
    case kUpdateCancelled:
        closeRun();
        say(QStringLiteral("사용자에 의해 취소 되었습니다."), MsgIcon::Warning);
        Q_EMIT finished(e.code);
        break;
    case kUpdateFailed: {
        closeRun();
        // The file that failed, and how, when the run knows.
        const QString file = e.text.isEmpty() ? QString() : QStringLiteral("\r\n") + e.text;
        // Only a damaged or cut-off file changes this text and is named in it; any other fault
        // keeps the general sentence.
        QString text = QStringLiteral("업데이트 중 알수없는 오류에 의해 취소 되었습니다.");
        if (e.fault == UpdateFault::Damaged)
            text = QStringLiteral("파일이 손상되었습니다") + file;
        else if (e.fault == UpdateFault::Cut)
            text = QStringLiteral("다운로드가 중간에 끊어졌습니다") + file;
        say(text + kBr2 + SupportSentence(m_settings.supportTel), MsgIcon::Critical);
        Q_EMIT finished(e.code);
        break;
    }
    default:
        break;
    }
}
