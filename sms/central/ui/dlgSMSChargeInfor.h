// "요금충전 안내": the sheet on buying message credit, to read, edit, print or follow to the
// service's sign-up page. Shown modal where credit runs short.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class dlgSMSChargeInfor : public QDialog {
    Q_OBJECT
public:
    explicit dlgSMSChargeInfor(QWidget* parent = nullptr);

public Q_SLOTS:
    // "인쇄(F12)"
    void PrintChargeSheet();
    // "가입신청서"
    void OpenChargePage();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QPlainTextEdit* m_sheet;
};
