// Pellum's send: the rows of the page that asked, queued one by one on the central SMS service
// through the bulk-send window.
#pragma once

#include "sms/ui/MakeSMSTransport.h"

class frmSMSMain;
class SpreadGrid;

// The send page's rows as the bulk send takes them: every row not removed, name and number.
QList<BulkRow> SendPageRows(const SpreadGrid& grid);

class PellumTransportRun : public SmsTransportRun {
public:
    explicit PellumTransportRun(frmSMSMain* main) : m_main(main) {}
    // The reserved time checked, the account read again (too few left: the word and the charge
    // sheet, the window stays), the run, the window closed, the result and the account read after.
    bool run(MakeSMSTransport& window) override;

private:
    frmSMSMain* m_main;
};

// The central edition's bulk-send opener: the window prepared as the gate hands over and shown modally.
void OpenPellumTransport(frmSMSMain* main, int sendType, int count);
