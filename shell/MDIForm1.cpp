#include "shell/MDIForm1.h"

#include "core/Session.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(gProductTitle);
    setMinimumSize(1024, 768);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_mdi);
    auto* shop = new QLabel(QStringLiteral("데이터베이스 : %1 @ %2").arg(gDBName, gDBServer), this);
    statusBar()->addPermanentWidget(shop);
    statusBar()->showMessage(gOwnRegNo.isEmpty() ? QStringLiteral("사업자번호가 설정되지 않았습니다.")
                                                 : QStringLiteral("사업자번호 : ") + gOwnRegNo);
}
