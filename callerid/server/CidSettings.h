// The caller-ID server's settings: the workstation's role from CIDSetup.ini and the device's
// columns of the settings row (sGet_CIDSetup), the publication of the server's own address and
// port for the workstations, and the setup panel's save (sU_CIDSetup). Each runs on the open
// connection of the caller-ID database layer and reports through CidShowDBError.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct CidServerSettings {
    QString serverFlag; // CIDCS of CIDSetup.ini, trimmed: "1" on the server's workstation
    QString deviceKind; // CIDType
    qint16 lineCount = 0; // CIDLineCnt
    QString port;       // MorrabPort
    QString com[4];     // CIDCom1 to CIDCom4
};

// Fills `settings` from CIDSetup.ini (when it has a CIDCS) and the settings row (when there is one);
// what is missing keeps its value. A read that fails has been reported and still answers true.
bool LoadCidSettings(CidServerSettings& settings);

// A TCP port's text as its number: digits only, 1 to 65535.
std::optional<quint16> CidPortNumber(const QString& text);

enum class CidPublish { Published, BadPort, Failed };
// One UPDATE of the settings row with the address and the port, both bound. A port text that is no
// port gives BadPort, nothing reported; a failed statement, or no settings row, is reported.
CidPublish PublishServerAddress(const QString& address, const QString& portText);

// The setup panel's choice, as list positions: kind 0 to 3, lines 0 to 20, each COM 0 to 8.
struct CidSetupChoice {
    int kind = 0;
    int lines = 0;
    int com[4] = {0, 0, 0, 0};
    bool operator==(const CidSetupChoice&) const = default;
};
// The stored settings as the panel shows them: a value outside its list shows the list's first
// item and is named in `faults`.
CidSetupChoice CidChoiceOfSettings(const CidServerSettings& settings, QStringList* faults);

// Stores the eight columns through sU_CIDSetup. A port text that is no port, like a refusal of
// the server, is reported and answers false.
bool SaveCidSetup(const CidSetupChoice& choice, const QString& address, const QString& portText);

// The local address of the open connection, as the database server sees this workstation: the one
// the workstations reach when no adapter names one. Empty over a local socket.
QString CidConnectionAddress();
