// The caller-ID server's setup panel PlCidSetup ("Morrab 설정"): the device kind and line count,
// the four COM ports, the connection test with its status and two lamps. The window runs the test
// and the save; the panel holds the controls and shows what they say.
#pragma once

#include "callerid/server/CidSettings.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

class CidSetupPanel : public QFrame {
    Q_OBJECT
public:
    explicit CidSetupPanel(QWidget* parent = nullptr);

    // The lists' positions; a position outside a list chooses its first item.
    void showChoice(const CidSetupChoice& choice);
    CidSetupChoice choice() const;

    // Nothing shown: the status empty, both on-lamps hidden (the off-lamps as they were).
    void clearTestStatus();
    // "(접속완료)" in blue with the on-lamps, or "(접속불량)" in red with the off-lamps.
    void showTestStatus(bool connected);

    QPushButton* testButton() const { return m_test; }
    QPushButton* closeButton() const { return m_close; }

private:
    QComboBox* m_type;
    QComboBox* m_line;
    QComboBox* m_com[4];
    QPushButton* m_test;
    QPushButton* m_close;
    QLabel* m_status;
    QLabel* m_on[2];
    QLabel* m_off[2];
};
