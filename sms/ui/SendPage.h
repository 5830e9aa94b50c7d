// The send page ("문자메시지 전송창"): the message with its byte counter, the sender number, the
// recipient grid and the send page's template cards. The window runs the send through its credit
// gate; the page holds its checks.
#pragma once

#include "sms/SmsSendRules.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpreadGrid;
class TemplateCardSet;

// The recipient grid's layout: five columns (number, name, number, the "x" that hides a row, a
// hidden column) and 20 empty numbered rows.
void SetSpreadMain(SpreadGrid* grid);
// How many recipients the grid holds (ShownRecipients of sms/ui/RecipientGrid.h).
int RecipientCount(const SpreadGrid* grid);

class SendPage : public QWidget {
    Q_OBJECT
public:
    explicit SendPage(QWidget* parent = nullptr);

    QPlainTextEdit* message() const { return m_message; }
    QLineEdit* sender() const { return m_sender; }
    SpreadGrid* recipients() const { return m_grid; }
    QComboBox* categories() const { return m_categories; }
    TemplateCardSet* cards() const { return m_cards; }

    // The checks of a send in their order: the first refusal is shown (title "문자메시지") with the
    // focus on its box, and 0 comes back; else the number of recipients.
    int CheckSend();

Q_SIGNALS:
    // BtnSend(0) and BtnSend(1), while the busy flag is clear.
    void sendRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void countBytes();
    void walkOnEnter();
    void deleteRow(int col, int row);

    QPlainTextEdit* m_message;
    QLabel* m_counter;
    QLineEdit* m_sender;
    SpreadGrid* m_grid;
    QComboBox* m_categories;
    TemplateCardSet* m_cards;
};
