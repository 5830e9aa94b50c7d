// "문자메시지 상세보기" (dlgSMSShowDetail) as both editions lay it out: the message's text
// (LblTmpContent) beside its fields (LayDetailFields), "예약취소" (BtnSendS_0, F12) and "취소(ESC)"
// (BtnSendS_1, Esc); the edition reads the message and runs the cancel.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class SmsDetailDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* label(int i) const { return m_value.value(i); }
    QPlainTextEdit* content() const { return m_text; }

Q_SIGNALS:
    // A cancel was tried and the dialog closed: the send list is read again.
    void cancelled();

protected:
    explicit SmsDetailDialog(QWidget* parent);
    // "예약취소" and F12.
    virtual void cancelPressed() = 0;
    // The labels and the text emptied, with their tags: a key that finds nothing shows none.
    void clearFields();
    void showEvent(QShowEvent* event) override;
    void reject() override;

    QList<QLabel*> m_value;
    QPlainTextEdit* m_text;
    QPushButton* m_cancel;
};
