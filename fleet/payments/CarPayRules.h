// The rules of the two payment kinds: the texts and tables that set the premium dialog apart from
// the instalment dialog (and their two histories), the instalment choices the dialog proposes and
// the amount as the save reads it.
#pragma once

#include "fleet/payments/CarPayOpen.h"

#include <QList>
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
    int firstOpen = 0; // the lowest instalment no payment holds; 0 once every one is held
};

// "1회차" to "n회차"; for n = 0 "일시불" (premium) or nothing (instalment).
QStringList PayCountItems(CarPayKind kind, int n);
// The item proposed: the lowest instalment not yet recorded, the last when every one is recorded (a
// lump sum paid once included), the only one for a single instalment; -1 for an empty list.
int ProposedPayPosition(int n, int firstOpen, int itemCount);
// The amount proposed as "#,###,###" (empty for 0); none when the box keeps what it holds (a
// premium paid at once).
std::optional<QString> ProposedPayAmount(CarPayKind kind, int n, qint64 amount);
// The whole premium shared out over n instalments, to the nearest won.
qint64 PremiumShare(qint64 premium, int n);

// What a car's current term has paid, as the save weighs a payment (dbo.orv_car_pay_facts): the
// term's instalments (0 a premium paid at once), the payments of the term, whether another row
// already pays the chosen instalment and on which day, the edited row's own number, the latest
// payment, the instalments of the term that rows other than the edited one pay (each once, in
// order) and what one instalment comes to.
struct PaidFacts {
    int instalments = 0;
    int paid = 0;
    bool held = false;
    QString heldDay; // empty when that row names no day
    std::optional<int> ownCount;
    std::optional<int> lastCount;
    QString lastDay;
    QList<int> recorded;
    qint64 amount = 0; // the whole premium, or the monthly instalment
};
enum class PayRefusal {
    None,
    AlreadyPaid, // another row pays the chosen instalment
    AllPaid,     // a new payment beyond the term's last instalment
    Skipped,     // earlier instalments are not recorded yet
    NotAllPaid,  // set paid in full while an instalment is still open
};
// The instalments of the term no row pays, in order (a premium paid at once has one).
QList<int> OpenInstalments(CarPayKind kind, const PaidFacts& f);
// The open instalments before `paidCount`: what choosing it would skip.
QList<int> SkippedInstalments(CarPayKind kind, const PaidFacts& f, int paidCount);
// Whether paying `paidCount` leaves no instalment of the term open.
bool CompletesTerm(CarPayKind kind, const PaidFacts& f, int paidCount);
// What one instalment comes to: the premium's share, or the monthly instalment.
qint64 InstalmentAmount(CarPayKind kind, const PaidFacts& f);
// A new payment is refused for an instalment already paid, once every instalment of the term is
// (a premium paid at once has one), or for one that skips an instalment not yet recorded; an edit
// only when it moves onto a number another row pays or past one still open. `paidOff` (the car
// set paid in full with the payment) is refused while another instalment stays open.
PayRefusal RefusePayment(CarPayKind kind, const PaidFacts& f, int paidCount, bool add, bool paidOff = false);
// The refusal's message: what was chosen, the instalments still open where they matter (with their
// sum) and what the term has paid (of how many, the latest instalment and its day).
QString PayRefusalText(CarPayKind kind, PayRefusal why, const PaidFacts& f, int paidCount);
// "3회차", "27회차 ~ 35회차", "3회차, 5회차 ~ 7회차": numbers in order, runs joined.
QString InstalmentRuns(CarPayKind kind, int n, const QList<int>& counts);

// The amount box read for the save: grouped digits with an optional sign; nullopt for a text that
// is no whole amount ("-", "1/2", "1.5") or does not fit.
std::optional<qint64> ReadPayAmount(const QString& text);
// The instalment number stored: the item chosen (from 0) plus one; with none chosen, an edit keeps
// the number it loaded and a new payment stores 0.
int StoredPaidCount(int position, bool add, std::optional<int> loaded);
