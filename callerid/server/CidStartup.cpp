/*
 * Runs the server's load as one straight sequence that works through the view and ends with a
 * MorrabLoad value. The address and port are put into the view first and read back from it for
 * publishing and listening, so what is shown is what is used. The database connection is open only
 * until the publication has been tried; later steps work from `settings` and the view. A failed
 * publication or a missing server role ends the sequence before any device or port is opened,
 * while a faulty device setting is reported and passed over.
 */
#include "callerid/server/CidStartup.h"

#include "callerid/CidArgs.h"
#include "callerid/CidDb.h"
#include "callerid/server/CidDevice.h"
#include "core/settings/InstallSettings.h"
#include "core/files/LocalAddress.h"
#include "core/app/MsgBox.h"

namespace {

const QString kTitle = QStringLiteral("Morrab");

void refuse(const QString& text) {
    MsgBox(text, MsgIcon::Critical, MsgButtons::Ok, kTitle);
}

} // namespace

// Blanks alone count as empty. The text is not checked here: a stored "abc" is shown as it is and
// refused when it is published.
QString CidShownPort(const QString& stored) {
    return stored.trimmed().isEmpty() ? QString::number(gInstall.cidPort) : stored.trimmed();
}

MorrabLoad RunMorrabStartup(MorrabView& view, const MorrabStartParts& parts, CidServerSettings& settings,
                            const QStringList& arguments, const QString& password) {
    // Busy is set for the whole sequence, so each return below has to clear it first.
    CidSetBusy(true);
    if (!ReadCidArgs(CidProgram::Morrab, arguments, password)) {
        CidSetBusy(false);
        return MorrabLoad::NoArguments;
    }
    view.writeEvent(QStringLiteral("Morrab 발신자번호 서버를 시작합니다."), CidEventPicture::Info);
    // A failure has been reported; the steps below find the connection closed.
    if (CidOpenDB())
        view.writeEvent(QStringLiteral("데이터베이스에 연결하였습니다. (") + CidDBServer() + QLatin1Char(':') + CidDBPort() +
                            QLatin1Char(')'),
                        CidEventPicture::Info);
    else
        view.writeEvent(QStringLiteral("데이터베이스에 연결하지 못했습니다."), CidEventPicture::Failure);
    LoadCidSettings(settings);
    // LoadCidSettings() cleared the busy state on its way out.
    CidSetBusy(true);

    view.setAddress(parts.localAddress ? parts.localAddress() : GetLocalIPAddress());
    view.setPortText(CidShownPort(settings.port));
    // This asks the database server, so it must come before CidCloseDB() and helps only when the
    // connection was opened.
    if (view.address().trimmed().isEmpty())
        view.setAddress(CidConnectionAddress());

    // With no connection the statement cannot succeed, so a failed CidOpenDB() also ends here as
    // Unserved.
    const CidPublish published = PublishServerAddress(view.address(), view.portText());
    if (published != CidPublish::Published) {
        // PublishServerAddress() leaves a bad port unreported, so this event is what tells the
        // user about it.
        if (published == CidPublish::BadPort)
            view.writeEvent(QStringLiteral("서버 포트번호(Port) '") + view.portText() +
                                QStringLiteral("'가 올바르지 않아 서버 주소를 알리지 못했습니다. 환경설정에서 포트를 확인하십시오."),
                            CidEventPicture::Failure);
        else
            view.writeEvent(QStringLiteral("서버 주소를 알리지 못해 CID장비와 서버 포트를 열지 않습니다."),
                            CidEventPicture::Failure);
        CidCloseDB();
        CidSetBusy(false);
        return MorrabLoad::Unserved;
    }
    CidCloseDB();
    view.writeEvent(QStringLiteral("서버 주소를 알렸습니다. IP : ") + view.address() + QStringLiteral(", Port : ") +
                        view.portText(),
                    CidEventPicture::Done);

    // The choice is shown before the role is checked, so a workstation that is refused below still
    // has its stored settings in the panel.
    QStringList faults;
    view.showChoice(CidChoiceOfSettings(settings, &faults));
    for (const QString& fault : faults)
        view.writeEvent(fault, CidEventPicture::Failure);

    // An absent or empty CIDCS is refused like any other value than "1".
    if (settings.serverFlag != QLatin1String("1")) {
        refuse(QStringLiteral("서버로 설정이 된 컴퓨터가 아닙니다. 서버로 설정을 하시거나 CID장비를 확인하여 주십시오."));
        view.writeEvent(QStringLiteral("서버로 설정이 된 컴퓨터가 아니어서 CID장비와 서버 포트를 열지 않습니다."),
                        CidEventPicture::Failure);
        CidSetBusy(false);
        return MorrabLoad::Unserved;
    }

    const QString kind = settings.deviceKind;
    // The last arg() call fills %3 to %6 together. Kind 3 with 4 lines and only the first port set
    // to 1 reads 장비 3, 회선 4, 포트 1 / - / - / -.
    view.writeEvent(QStringLiteral("CID 설정 : 장비 %1, 회선 %2, 포트 %3 / %4 / %5 / %6")
                        .arg(kind.isEmpty() ? QStringLiteral("없음") : kind)
                        .arg(settings.lineCount)
                        .arg(settings.com[0].isEmpty() ? QStringLiteral("-") : settings.com[0],
                             settings.com[1].isEmpty() ? QStringLiteral("-") : settings.com[1],
                             settings.com[2].isEmpty() ? QStringLiteral("-") : settings.com[2],
                             settings.com[3].isEmpty() ? QStringLiteral("-") : settings.com[3]),
                    CidEventPicture::Info);
    // Only this kind opens serial ports here; kinds 1 and 2 pass through without a message.
    if (kind == QLatin1String("3")) {
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            const int com = settings.com[i].toInt(&ok);
            // Empty text, text that is no number and 0 all mean an unused slot, skipped silently.
            if (!ok || com == 0)
                continue;
            if (com < 0 || com > InstallSettings::kCidComPorts) {
                view.writeEvent(QStringLiteral("포트%1(COM%1)의 설정값 %2은(는) 열 수 있는 포트가 아닙니다.")
                                    .arg(i + 1)
                                    .arg(com),
                                CidEventPicture::Failure);
                // One bad slot does not keep the remaining ones from being opened.
                continue;
            }
            if (parts.device)
                parts.device->OpenSerialPort(com);
        }
    } else if (kind != QLatin1String("1") && kind != QLatin1String("2")) {
        // An unset kind comes here too. Start-up goes on after this message and the one about
        // ports below, so the server can still listen while the device is being set up.
        refuse(QStringLiteral("CID 발신자번호 표시 장치가 선택되지 않았습니다. 선택하여 주십시오."));
        view.writeEvent(QStringLiteral("CID 발신자번호 표시 장치가 선택되지 않았습니다."), CidEventPicture::Failure);
        view.showSetupPanel();
    }
    if (settings.com[0].isEmpty() && settings.com[1].isEmpty()) {
        refuse(QStringLiteral("설정된 포트(Port)가 없습니다. 설정하여 주십시오."));
        view.writeEvent(QStringLiteral("설정된 포트(Port)가 없습니다."), CidEventPicture::Failure);
    }

    // An empty hook is no failure: the load still ends as Served.
    if (parts.listen) {
        // The publication above has proved the port a number.
        const std::optional<quint16> port = CidPortNumber(view.portText());
        // The test of `port` must come first, as it guards the dereference. The hook has made its
        // own report when it answers false.
        if (!port || !parts.listen(*port)) {
            CidSetBusy(false);
            return MorrabLoad::Aborted;
        }
    }
    view.writeEvent(QStringLiteral("서버 시작을 마쳤습니다."), CidEventPicture::Done);
    CidSetBusy(false);
    return MorrabLoad::Served;
}
