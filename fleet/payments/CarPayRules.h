// The rules of the two payment kinds: the texts and tables that set the premium dialog apart from
// the instalment dialog (and their two histories), the instalment choices the dialog proposes and
// the amount as the save reads it.
#pragma once

#include "fleet/payments/CarPayOpen.h"

#include <QString>
#include <QStringList>
#include <optional>

struct CarPayTerms {
    const char* table;       // CarInSu / CarHarbu
    const char* key;         // InSuCd / HarCd
    QString dialogName;      // dlgUpdateInSuPay / dlgUpdateHarPay, also the code picker's caller
    QString caption;         // the new payment's caption and banner
    QString editCaption;     // what the history sets for an edit
    QString note;            // Label5 under the banner
    QString doneMiddle;      // the success message between the date and "등록"/"수정"
    QString lastQuestion;    // asked for a new payment of the last instalment
    QString paidTopic;       // "보험료는" / "할부금은", the refusal's subject
    // The history list.
    QString listName;        // frmCarInSuPayList / frmCarHarbuPayList
    QString listTitle;       // form caption, status line, Excel file
    QString listPanel;       // title panel
    const char* companyColumn; // the car's company: InSuCorp / HarBuCorp
    QString companyGroup;    // its BasicCode group, the tabs: "12" / "13"
    QString companyHeader;   // grid column 6
    QString deleteAsk;       // the delete question after the day
};
const CarPayTerms& PayTerms(CarPayKind kind);

// The car's figures behind a proposal: the instalments n of its term (premium: CarInsuCnt, 0 a
// lump sum; instalment: the months of HarBuMonth), the payments recorded and the amount source
// (the whole premium, or the monthly instalment). A car not found gives zeros.
struct PayProposal {
    int instalments = 0;
    int paid = 0;
    qint64 amount = 0;
};

// "1회차" to "n회차"; for n = 0 "일시불" (premium) or nothing (instalment).
QStringList PayCountItems(CarPayKind kind, int n);
// The item proposed: the one after the payments recorded, the last when every one is recorded (a
// lump sum paid once included), the only one for a single instalment; -1 for an empty list.
int ProposedPayPosition(int n, int paid, int itemCount);
// The amount proposed as "#,###,###" (empty for 0); none when the box keeps what it holds (a
// premium paid at once).
std::optional<QString> ProposedPayAmount(CarPayKind kind, int n, qint64 amount);
// The whole premium shared out over n instalments, to the nearest won.
qint64 PremiumShare(qint64 premium, int n);

// What a car's current term has paid, as the save weighs a payment (dbo.orv_car_pay_facts): the
// term's instalments (0 a premium paid at once), the payments of the term, whether another row
// already pays the chosen instalment and on which day, the edited row's own number, and the
// latest payment.
struct PaidFacts {
    int instalments = 0;
    int paid = 0;
    bool held = false;
    QString heldDay; // empty when that row names no day
    std::optional<int> ownCount;
    std::optional<int> lastCount;
    QString lastDay;
};
enum class PayRefusal {
    None,
    AlreadyPaid, // another row pays the chosen instalment
    AllPaid,     // a new payment beyond the term's last instalment
};
// A new payment is refused for an instalment already paid or once every instalment of the term is
// (a premium paid at once has one); an edit only when it moves onto a number another row pays.
PayRefusal RefusePayment(CarPayKind kind, const PaidFacts& f, int paidCount, bool add);
// The refusal's message: what was chosen, and what the term has paid (of how many, the latest
// instalment and its day).
QString PayRefusalText(CarPayKind kind, PayRefusal why, const PaidFacts& f, int paidCount);

// The amount box read for the save: grouped digits with an optional sign; nullopt for a text that
// is no whole amount ("-", "1/2", "1.5") or does not fit.
std::optional<qint64> ReadPayAmount(const QString& text);
// The instalment number stored: the item chosen (from 0) plus one; with none chosen, an edit keeps
// the number it loaded and a new payment stores 0.
int StoredPaidCount(int position, bool add, std::optional<int> loaded);
