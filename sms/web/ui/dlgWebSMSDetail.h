// Nerrow's "문자메시지 상세보기" (dlgSMSShowDetail): one message of the year's send log with its
// failure reason, and its cancel while it is still a reservation.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class dlgWebSMSDetail : public QDialog {
    Q_OBJECT
public:
    explicit dlgWebSMSDetail(QWidget* parent = nullptr);

    // Loads the message `key` of the log of `year`; a key that finds nothing leaves the labels
    // empty. The caller then shows the dialog.
    void Sp_SMSDeTail(int key, const QString& year);

    QLabel* label(int i) const { return m_value.value(i); }
    QPlainTextEdit* content() const { return m_text; }

public Q_SLOTS:
    // The run button (F12): only a reservation is cancelled.
    void BtnSendS_Click(int index);

Q_SIGNALS:
    // A cancel was tried and the dialog closed: the send list is read again.
    void cancelled();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void CancelReservation();

    QList<QLabel*> m_value;
    QPlainTextEdit* m_text;
};
