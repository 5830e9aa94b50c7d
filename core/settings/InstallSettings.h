// The installation's own settings: where the databases are, the maker's addresses, the switches.
// One INI file in the settings folder, section [Install], written by the set-up with owner-only access.
#pragma once

#include <QString>
#include <optional>

struct DbEndpoint {
    QString host, port, name, user, password;
};

struct InstallSettings {
    DbEndpoint shop;      // DBSERVER, DBPORT, DBNAME, DBUSER, DBPASS
    QString timeZone;     // TIMEZONE, the office's clock for getdate()
    DbEndpoint master;    // MASTERDBHOST, MASTERDBPORT, MASTERDBNAME, MASTERDBUSER, MASTERDBPASS
    DbEndpoint sms;       // SMSDBHOST, SMSDBPORT, SMSDBNAME, SMSDBUSER, SMSDBPASS
    DbEndpoint post;      // POSTDBHOST, POSTDBPORT, POSTDBNAME, POSTDBUSER, POSTDBPASS
    QString homeUrl, manualUrl, noticeUrl, remoteUrl;
    QString etaxUrl; // ETAXURL: the e-tax-invoice service's sign-up page
    QString smsJoinUrl; // SMSJOINURL: the SMS service's sign-up and charge page
    // The SMS charge sheet's lines: SMSPAYACCOUNT1 and SMSPAYACCOUNT2, where to pay (bank, holder,
    // account number); SMSPRICELINE, the price of one message; SMSPLAN1 to SMSPLAN5, the plans (a
    // number of messages and its price with VAT). The price and plans default to the standard sheet.
    QString smsPayAccount[2];
    QString smsPriceLine;
    QString smsPlan[5];
    // The e-tax-invoice service: ETAXPARTNERCODE, the code it gave this software (a capital letter
    // and four digits); ETAXSERVICEURL, the address its operations are posted to (https; http only
    // on a loopback address); ETAXTIMEOUT, seconds a call may take; ETAXEMAILEXAMPLE, the address
    // shown as the pattern when the service refuses an e-mail address
    QString etaxPartnerCode;
    QString etaxServiceUrl;
    int etaxTimeoutSec = 30;
    QString etaxEmailExample;
    // The SMS web service of the second SMS program: SMSWEBHOST, its base address with the scheme
    // (https; http only on a loopback address), no default; SMSWEBTIMEOUT, seconds a call may take;
    // SMSWEBDOMAIN, the provider's own domain, shown in the account dialog until the row is read
    QString smsWebHost;
    int smsWebTimeoutSec = 30;
    QString smsWebDomain;
    QString requestBoardUrl; // REQUESTBOARDURL: the maker's online requests board
    QString supportTel;
    // PrintVariant: the firm-specific layouts of the printed documents (empty: the standard ones);
    // PrintFirmName: the firm name that some of those layouts print as fixed text
    QString printVariant;
    QString printFirmName;
    bool clientClock = false;
    bool coarseRound = false;
    // SwitchManualOverMoney: a return computes the overtime or refund time but leaves its amount to the user
    bool manualOverMoney = false;
    // SwitchExtendKeepStart: the contract window's one-month extension keeps the start and moves the end only
    bool extendKeepStart = false;
    // VariantClaimSerialNo: the claim print numbers each contract's claim in its user field 1
    bool claimSerialNo = false;
    // The insurance-replacement claim: ClaimTemplate, the layout ("Insu3"; "Insu1", "Insu2",
    // "Insu6", "Insu7", "Insu11" filled by the standard claim; "InsuB", "Insu4", "InsuA", "InsuC"
    // the layouts of their own); ClaimAmountLines, how its amount lines end ("Standard", "Blank",
    // "DiscountLine", "Formula", "TariffLine"); ClaimContactText, written after the shop's
    // telephone in the contact line (a blank); ClaimSeal, "0" keeps the seal off ("1")
    QString claimTemplate = QStringLiteral("Insu3");
    QString claimAmountLines = QStringLiteral("Standard");
    QString claimContactText = QStringLiteral(" ");
    QString claimSeal = QStringLiteral("1");
    // PICKEDCARSETSBRANCH: a car picked for a contract also makes its branch the contract's branch
    bool pickedCarSetsBranch = false;
    bool noDayPart = false;
    // AnyMinutePeriod: rental periods take any minute, not only the ten-minute steps
    bool anyMinutePeriod = false;
    // UseDotContract: contracts print on the office's pre-printed form in its dot-matrix printer
    bool useDotContract = false;
    // ImmediateReadyDefault: the new-rental wizard always opens with "반납후 즉시 출고가능"
    bool immediateReadyDefault = false;
    bool ftpNoFolders = false;
    // FTPWEBURL: where the file server's folder is read on the web (http or https), when that is not
    // http:// and the server's own host, as for a server that serves it on a port of its own (the
    // demo's); it counts while its host is the file server's host (RFTP_HOST)
    QString ftpWebUrl;
    // UseLitigationTab: the contract list's fifth tab lists litigation instead of overdue contracts
    bool useLitigationTab = false;
    // UseDemandLetter: this installation has its demand-letter layout (off: the list refuses it)
    bool useDemandLetter = false;
    // MakerSiteName: the maker's web site as the demand-letter refusal names it
    QString makerSiteName;
    // FineTemplate: the traffic-fine letter's template in Reports (without ".xlsx"), which also
    // chooses its layout and seal; UseFineTitle: the standard layout's first line is the fixed
    // title instead of the shop's name; FineDocNoPrefix: what layout Fine04 prints before the
    // document number (the firm's short name and a blank)
    QString fineTemplate = QStringLiteral("Fine03");
    bool useFineTitle = false;
    QString fineDocNoPrefix;
    // AccTemplate: "AccB" prints the accident report in its second layout, anything else in "Acc"
    QString accTemplate = QStringLiteral("Acc");
    // UsePartnerStatement: this installation has its partner statement layout (off: the partner
    // card's rentals tab refuses the statement)
    bool usePartnerStatement = false;
    // ReturnBasisNoMonthFilter: the monthly report by grouping counts, on the return basis with a
    // month tab, every contract whatever its date (its drill-down keeps the month)
    bool returnBasisNoMonthFilter = false;
    // Tariff variants of some offices (off: the standard rules)
    bool shiftedHourBands = false;     // SHIFTEDHOURBANDS: hour ladder 4-7 T6, 8-11 T10, 12+ D1 under scheme "0"
    bool keepLongHours = false;        // KEEPLONGHOURS: 13 to 23 leftover hours stay hours, not a day
    bool freeLeftoverHours = false;    // FREELEFTOVERHOURS: scheme "1" charges no T6 hours beside days
    bool hourlyInsuranceHours = false; // HOURLYINSURANCEHOURS: insurance scheme "0" prices odd hours by T10 / 10
    bool useTxt1FromTotal = false;     // TXT1FROMTOTAL: the contract's user field 1 follows the total
    // AltInsurerTypeCode: the insurers' partner type is 315 instead of 215 when no type is named "보험"
    bool altInsurerTypeCode = false;
    // DBTIMEOUT: seconds until a database connection that gets no answer fails (connect and dead link)
    int dbTimeoutSec = 15;
    // The caller-ID server: CIDPORT, the TCP port it listens on while the settings row names none
    // (an unprivileged program cannot listen below 1024); CIDCOM1 to CIDCOM8, the device of each
    // COM port number the setup panel offers (an absolute path; by default the system's n-th
    // standard serial port, /dev/ttyS<n-1>), so that USB adapters and pseudo-terminals serve
    int cidPort = 5500;
    static constexpr int kCidComPorts = 8;
    QString cidCom[kCidComPorts];
    QString masterLogin;     // MASTERLOGIN: name of the built-in administrator login
    QString masterPassHash;  // MASTERPASSHASH: its password hash; empty turns the login off
    QString secretKey;       // SECRETKEY: key of the secrets stored in the shop database (32 bytes, base64)
    // Cost of the staff password hashes: PWHASHOPS passes over PWHASHMEMKB KiB of memory.
    // Lower values only make sense for tests; a stored hash keeps the cost it was made with.
    unsigned long long pwHashOps = 0;
    unsigned long long pwHashMemKb = 0;

    static InstallSettings defaults();
};

struct InstallSettingsError {
    QString file;
    QString key;
    QString message; // Korean, names the file and the key
};

// Reads and checks the file; a missing or malformed value is an error naming the file and key.
std::optional<InstallSettingsError> LoadInstallSettings(const QString& file, InstallSettings& out);

inline InstallSettings gInstall = InstallSettings::defaults();

// The file's name inside the settings folder.
inline const QString kInstallSettingsFile = QStringLiteral("Orvessa.conf");
