// The shop's settings row, cached at login and after the settings are saved, so that the many
// places that test an option never go to the database. Getters only read the cache.
#pragma once

#include <QString>

// Loads the row (defaults when there is none), sets gUsePoint, then loads the user's rights.
// Opens and closes the shop connection itself. A Null or unreadable value takes its default
// and the load goes on with the next one.
void ReadSetupData();
// Loads the automatic text messages' switches and texts; without a row they keep their values.
void ReadSmsSetup();
// Back to the state at program start (everything empty, 0 or off).
void ClearSetupData();

// The e-tax account is complete; otherwise tells the user which setting is missing first.
bool ChkTaxSetup();

QString GetCompanyNm();
QString GetStartScreen();
QString GetStpType1();
QString GetStpType2();
QString GetStpType3();
QString GetStpType4();
QString GetStpType5();
QString GetStpType6();
QString GetStpType7();
QString GetStpTypeAmt1();
QString GetStpTypeAmt2();
QString GetStpTypeAmt3();
QString GetStpTypeAmt4();
QString GetStpType8();
QString GetStpType9();
QString GetStpTypeCnt1();
QString GetStpType11();
QString GetStpType12();
QString GetStpTypeToDay();
// No column fills it: always empty, so its callers take their branch for a value other than "0".
QString GetStpTypeExtra();
QString GetAutoOrderNo();
QString GetAutoOrderLen();
QString GetLongPayType();
QString GetBasicCd0();
QString GetBasicCd1();
QString GetBasicCd2();
QString GetRFTP_HOST();
QString GetRFTP_PORT();
QString GetRFTP_USER();
QString GetRFTP_PASS();
QString GetRFTP_PASSIVE();
QString GetT_Domain();
QString GetT_ID();
QString GetT_KEY();
QString GetT_Email();
QString GetUseTxt1();
QString GetUseTxt2();

// Extra-charge items 0 to 10: name and default amount in won.
QString GetEtcAddTxt(int item);
qint64 GetEtcAddAmt(int item);
// Automatic text messages 1 to 9 (the ninth slot has no editor).
bool GetSMS_Auto(int n);
QString GetSMS_Msg(int n);

inline QString GetEtcAddTxt0() {
    return GetEtcAddTxt(0);
}
inline QString GetEtcAddTxt1() {
    return GetEtcAddTxt(1);
}
inline QString GetEtcAddTxt2() {
    return GetEtcAddTxt(2);
}
inline QString GetEtcAddTxt3() {
    return GetEtcAddTxt(3);
}
inline QString GetEtcAddTxt4() {
    return GetEtcAddTxt(4);
}
inline QString GetEtcAddTxt5() {
    return GetEtcAddTxt(5);
}
inline QString GetEtcAddTxt6() {
    return GetEtcAddTxt(6);
}
inline QString GetEtcAddTxt7() {
    return GetEtcAddTxt(7);
}
inline QString GetEtcAddTxt8() {
    return GetEtcAddTxt(8);
}
inline QString GetEtcAddTxt9() {
    return GetEtcAddTxt(9);
}
inline QString GetEtcAddTxt10() {
    return GetEtcAddTxt(10);
}
inline qint64 GetEtcAddAmt0() {
    return GetEtcAddAmt(0);
}
inline qint64 GetEtcAddAmt1() {
    return GetEtcAddAmt(1);
}
inline qint64 GetEtcAddAmt2() {
    return GetEtcAddAmt(2);
}
inline qint64 GetEtcAddAmt3() {
    return GetEtcAddAmt(3);
}
inline qint64 GetEtcAddAmt4() {
    return GetEtcAddAmt(4);
}
inline qint64 GetEtcAddAmt5() {
    return GetEtcAddAmt(5);
}
inline qint64 GetEtcAddAmt6() {
    return GetEtcAddAmt(6);
}
inline qint64 GetEtcAddAmt7() {
    return GetEtcAddAmt(7);
}
inline qint64 GetEtcAddAmt8() {
    return GetEtcAddAmt(8);
}
inline qint64 GetEtcAddAmt9() {
    return GetEtcAddAmt(9);
}
inline qint64 GetEtcAddAmt10() {
    return GetEtcAddAmt(10);
}
inline bool GetSMS_Auto1() {
    return GetSMS_Auto(1);
}
inline bool GetSMS_Auto2() {
    return GetSMS_Auto(2);
}
inline bool GetSMS_Auto3() {
    return GetSMS_Auto(3);
}
inline bool GetSMS_Auto4() {
    return GetSMS_Auto(4);
}
inline bool GetSMS_Auto5() {
    return GetSMS_Auto(5);
}
inline bool GetSMS_Auto6() {
    return GetSMS_Auto(6);
}
inline bool GetSMS_Auto7() {
    return GetSMS_Auto(7);
}
inline bool GetSMS_Auto8() {
    return GetSMS_Auto(8);
}
inline QString GetSMS_Msg1() {
    return GetSMS_Msg(1);
}
inline QString GetSMS_Msg2() {
    return GetSMS_Msg(2);
}
inline QString GetSMS_Msg3() {
    return GetSMS_Msg(3);
}
inline QString GetSMS_Msg4() {
    return GetSMS_Msg(4);
}
inline QString GetSMS_Msg5() {
    return GetSMS_Msg(5);
}
inline QString GetSMS_Msg6() {
    return GetSMS_Msg(6);
}
inline QString GetSMS_Msg7() {
    return GetSMS_Msg(7);
}
inline QString GetSMS_Msg8() {
    return GetSMS_Msg(8);
}
