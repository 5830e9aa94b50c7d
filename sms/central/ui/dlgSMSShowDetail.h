// "문자메시지 상세보기": one message of the history, with its failure reason, and the cancel of a
// reserved message that still waits.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class dlgSMSShowDetail : public QDialog {
    Q_OBJECT
public:
    explicit dlgSMSShowDetail(QWidget* parent = nullptr);

    // Loads the message `nSMSKey` of the month `nYearMonth` ("YYYY-MM"); a key that finds nothing
    // leaves the labels empty. The caller then shows the dialog.
    void Sp_SMSDeTail(int nSMSKey, const QString& nYearMonth);

public Q_SLOTS:
    // "예약취소" (F12): only a waiting message; the dialog closes and says how it went.
    void CancelReserved();

Q_SIGNALS:
    // A cancel was tried on the service: the history is read again.
    void cancelled();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QList<QLabel*> m_value;
    QPlainTextEdit* m_text;
    QPushButton* m_cancel;
};
