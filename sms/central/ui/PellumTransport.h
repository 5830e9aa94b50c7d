// Pellum's send: the rows of the page that asked, queued one by one on the central SMS service
// through the bulk-send window.
#pragma once

#include "sms/central/BulkSend.h"
#include "sms/ui/MakeSMSTransport.h"

class frmSMSMain;
class SpreadGrid;

// The send page's rows as the bulk send takes them: every row not removed, name and number.
QList<BulkRow> SendPageRows(const SpreadGrid& grid);

// The reserved time as the central service takes it, empty when none is picked.
QString PellumSendTime(const MakeSMSTransport& window);
// The reserved time checked against the office's clock: its word and the focus on the date or the
// minutes when it lies in the past. True when none is picked or it lies ahead.
bool PellumReservedTimeOk(MakeSMSTransport& window);

class PellumTransportRun : public SmsTransportRun {
public:
    // `sendType`: 0 the send page's recipients, 1 the group-send grid.
    PellumTransportRun(frmSMSMain* main, int sendType) : m_main(main), m_sendType(sendType) {}
    int sendType() const { return m_sendType; }
    // The reserved time checked, the account read again (too few left: the word and the charge
    // sheet, the window stays), the run, the window closed, the result and the account read after.
    bool run(MakeSMSTransport& window) override;

private:
    frmSMSMain* m_main;
    int m_sendType;
};

// The central edition's bulk-send opener: the window prepared as the gate hands over and shown modally.
void OpenPellumTransport(frmSMSMain* main, int sendType, int count);
