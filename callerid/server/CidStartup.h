// The caller-ID server's start-up, the steps of its window's load in their order: the argument
// line, the connection, the settings, the address and port shown and published, the panel's lists,
// the workstation's role, the device and the listening port. The window is reached through
// MorrabView, so that the steps run without a screen.
#pragma once

#include "callerid/CidEvents.h"
#include "callerid/server/CidSettings.h"

#include <QString>
#include <QStringList>
#include <functional>

class CidDevice;

class MorrabView {
public:
    virtual ~MorrabView() = default;
    virtual void setAddress(const QString& address) = 0; // LblIPAddr
    virtual QString address() const = 0;
    virtual void setPortText(const QString& port) = 0; // txtServerPort
    virtual QString portText() const = 0;
    virtual void showChoice(const CidSetupChoice& choice) = 0; // the panel's lists
    virtual void showSetupPanel() = 0;                         // PlCidSetup
    virtual void writeEvent(const QString& message, CidEventPicture picture) = 0;
};

// Listens for the workstations on `port` (the call-handling side's); false when it cannot, after
// its own report.
using CidListenHook = std::function<bool(quint16 port)>;

struct MorrabStartParts {
    CidDevice* device = nullptr;
    CidListenHook listen;                    // empty: nothing listens yet
    std::function<QString()> localAddress;   // empty: GetLocalIPAddress
};

enum class MorrabLoad {
    NoArguments, // no argument line: the program ends
    Served,      // the load went through; the device and the port as the settings say
    Unserved,    // the load went through without device and port (no server role, no database)
    Aborted,     // a step failed: the load ended there, without the tray
};

MorrabLoad RunMorrabStartup(MorrabView& view, const MorrabStartParts& parts, CidServerSettings& settings,
                            const QStringList& arguments, const QString& password);

// The port shown for a stored one: the stored one, or the installation's CIDPORT when it is empty.
QString CidShownPort(const QString& stored);
