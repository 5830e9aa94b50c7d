// "문자메시지 환경설정": the shop's sender name, call-back number and fax number on the central
// SMS service, which every message carries, with the day the service was opened and the day
// credit was last bought.
#pragma once

#include "widgets/screens/FirstActivation.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;

class dlgSMSSetup : public QDialog, public FirstActivation {
    Q_OBJECT
public:
    explicit dlgSMSSetup(QWidget* parent = nullptr);

    QLineEdit* box(int i) const { return m_box[i]; }

public Q_SLOTS:
    // "저장(F12)", F12 and Enter in the last box.
    void save();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    // Reads the shop's row, once per opening.
    bool firstActivation() override;

private:
    QLineEdit* m_box[5];
    QFrame* m_back[5];
    QLabel* m_open;
};
