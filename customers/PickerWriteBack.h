// What a pick of the customer and partner picker writes into the window that opened it, mode by
// mode: plain functions from the picked grid row (and what the opener shows) to writes on the
// opener's named controls. The picker applies them (PickTargets.h); nothing here touches a widget.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

enum class PickProp { Text, Tag, Caption, Position };

// One write: the opener's control by object name, the property, the value.
struct PickWrite {
    QString control;
    PickProp prop = PickProp::Text;
    QString value;
    bool operator==(const PickWrite&) const = default;
};

// The picked row's cells, column 1 first.
struct PickRow {
    QStringList cells;
    // C(n): column n trimmed at both ends; "" beyond the row.
    QString c(int n) const;
};

// What the mapping reads from the opener.
struct PickContext {
    int party = -1;              // contract window: the selected OptDriverType (0 renter, 1, 2); -1 none
    bool driverIsRenter = false; // contract window: ChkCust ticked
    QString typedName;           // customer dialog: txtUpdate(1) as typed
    bool customerList = true;    // tax invoice: the picker showed customers (CbSerch at 0)
    int taxParty = -1;           // tax invoice: the visible BtnItemSelect, button 0 first; -1 none
    QDate today;                 // for the age from the resident number
};

struct PickResult {
    QList<PickWrite> writes;
    // The renter's level code: the contract window refills its discount list CbRateApply for it.
    QString discountLevel;
    // The contract's renter was picked: its rate is chosen anew.
    bool renter = false;
    bool isEmpty() const { return writes.isEmpty() && discountLevel.isEmpty(); }
};

// The writes of a pick in `mode`; an unknown mode writes nothing.
PickResult MapPick(const QString& mode, const PickRow& row, const PickContext& ctx);

// The blocks, one per opener.
PickResult MapContractParty(const PickRow& row, const PickContext& ctx);
PickResult MapTaxParty(const PickRow& row, const PickContext& ctx);
PickResult MapCustomerCorp(const PickRow& row, const PickContext& ctx);
PickResult MapPartnerWithCode(const QString& mode, const PickRow& row);
PickResult MapCustomerWithCode(const QString& mode, const PickRow& row);
PickResult MapInsurerContact(const PickRow& row);
PickResult MapPartnerName(const QString& mode, const PickRow& row);

// The level label's caption: "(" + the level name without "고객" + ")", "" for no level.
QString CustLevelCaption(const QString& levelName);
