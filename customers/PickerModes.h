// The modes of the customer and partner picker: which list each shows, how it is captioned, when it
// searches first and which partner kind it presets. One row per mode; an unknown mode reads as "TAX"
// and its pick writes nothing.
#pragma once

#include <QString>

enum class PickFirstSearch {
    WhenText,   // the first activation searches when there is search text
    Always,     // the ORDER modes: at once, also with an empty text
    EveryActive // "CarRp3_Cust", "CarRp3_CustSerch": at every activation, when there is search text
};

enum class PickPreset { None, BasicCd0, BasicCd1, BasicCd2 };

struct PickerMode {
    QString mode;
    bool partners = false;        // the partner list (kind switch locked); else customers first
    bool switchShown = true;      // CbSerch visible
    bool switchLocked = false;    // CbSerch disabled
    QString caption;              // window caption
    bool customerHint = false;    // the customer hint; else the partner hint
    QString addCaption;           // BtnFunc_2's caption; empty: hidden
    QString addTag;               // BtnFunc_2's Tag: "" customer, "CORP" partner
    bool autoSaveNote = false;    // Label3 shown
    bool hideAddressCols = false; // partner columns 9 to 12 hidden
    PickFirstSearch first = PickFirstSearch::WhenText;
    PickPreset preset = PickPreset::None;
    bool known = true; // false: a mode nobody opens; a pick writes nothing
};

// The row of `mode`; an unknown value gets the "TAX" look with known = false.
PickerMode PickerModeOf(const QString& mode);
bool IsPartnerMode(const QString& mode);

QString CustomerHint();
QString PartnerHint();
