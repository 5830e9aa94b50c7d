// The workstation's caller-ID role: CIDSetup.ini in the settings folder (section "CID", eight
// keys), which the installation delivers and no program creates, and the start of the caller-ID
// server Morrab or client Halvex that it asks for.
#pragma once

#include <QString>
#include <optional>

QString CidSetupPath();

// The eight keys as the settings dialog shows them. A key that is missing or no number shows
// unticked or unchosen; a CIDCS other than "0" or "1" chooses no role, a CIDSMSNO outside -1 to 4
// no prefix.
struct CidSetupValues {
    std::optional<int> role; // CIDCS: 1 the server's workstation, 0 a client's; none unchosen
    bool open = false;       // CIDOPEN: the client and the received-calls list two seconds after login
    bool enOpen = false;     // CIDEnOPEN, carried through
    bool disEnOpen = false;  // CIDDisEnOPEN, carried through
    bool smsType = false;    // CIDSMSTYPE: the missed-call notice
    int smsNo = -1;          // CIDSMSNO: the prefix's place in 010, 011, 016, 017, 019; -1 none
    QString smsTelNo;        // CIDSMSTELNO
    QString smsMsg;          // CIDSMSMSG
};
CidSetupValues ReadCidSetup(const QString& file);
// Writes the eight keys in their order (CIDCS "0" for a client, else "1"); the message's line
// breaks become blanks, as a key holds one line. False, said in a box, when the file is missing or
// cannot be written: then nothing is written.
bool WriteCidSetup(const QString& file, const CidSetupValues& values);

// The server (0) or the client (any other value): its program file and the name by which a
// running copy answers.
QString CidProgramFile(int type);
QString CidRunningName(int type);

// Starts the server (0) or the client (any other value) from the program folder with CIDArgs, the
// password in its environment, unless a copy answers on its running name. A missing program, a
// login value that cannot travel on the line or a start that the system refuses is said in a box
// titled "발신자 표시". True when started.
bool SetCIDOpen(int nType);
