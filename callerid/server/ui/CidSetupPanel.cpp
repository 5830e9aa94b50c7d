/*
 * Builds the setup panel in its constructor and then acts as a two-way form: showChoice puts a
 * CidSetupChoice into the lists, and choice reads one back. Each list is filled so that an item's
 * position equals the number it stands for, which lets one method work by position and the other
 * by item data or index. The status text and the lamp pairs are driven by clearTestStatus and
 * showTestStatus. Nothing is tested or saved here: the window connects to the two buttons and
 * calls these methods.
 */
#include "callerid/server/ui/CidSetupPanel.h"

#include "callerid/ui/CidPictures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* lamp(const QString& name, bool on, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(CidLampPixmap(on));
    return l;
}

// Positions outside the list fall back to item 0: with the 21 items of m_line, 20 is kept, while
// 21 and -1 both give 0.
void choose(QComboBox* box, int position) {
    box->setCurrentIndex(position >= 0 && position < box->count() ? position : 0);
}

} // namespace

CidSetupPanel::CidSetupPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PlCidSetup"));
    setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(this);

    auto* titleBar = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Morrab 설정"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    m_close = new QPushButton(QStringLiteral("X"), this);
    m_close->setObjectName(QStringLiteral("BtnSerchBarExit"));
    m_close->setFixedWidth(28);
    titleBar->addWidget(title, 1);
    titleBar->addWidget(m_close);
    v->addLayout(titleBar);

    auto* hint = new QLabel(QStringLiteral("발신자번호(CID) 기기 종류 및 통신포트를 설정하여 주십시오."), this);
    hint->setObjectName(QStringLiteral("LblType"));
    v->addWidget(hint);

    auto* device = new QGroupBox(QStringLiteral("1. CID 장비선택"), this);
    auto* dg = new QGridLayout(device);
    m_type = new QComboBox(device);
    m_type->setObjectName(QStringLiteral("CbType"));
    const QStringList kinds = {QStringLiteral("장비없음"), QStringLiteral("발신자표시기 A형 (전용 연결)"),
                               QStringLiteral("발신자표시기 B형 (전용 연결)"),
                               QStringLiteral("시리얼 CID 장비 (COM 포트)")};
    // The item data equals the position. showChoice selects by position and choice() reads the
    // data, so a new kind must keep the two equal.
    for (int i = 0; i < kinds.size(); ++i)
        m_type->addItem(kinds[i], i);
    m_line = new QComboBox(device);
    m_line->setObjectName(QStringLiteral("CbLine"));
    m_line->addItem(QStringLiteral("사용안함"), 0);
    // Item 0 is already in the list, so item i lands at position i, up to 20.
    for (int i = 1; i <= 20; ++i)
        m_line->addItem(QStringLiteral("%1 회선").arg(i), i);
    dg->addWidget(new QLabel(QStringLiteral("장비 선택"), device), 0, 0);
    dg->addWidget(m_type, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("회선 구분"), device), 1, 0);
    dg->addWidget(m_line, 1, 1);
    v->addWidget(device);

    auto* ports = new QGroupBox(QStringLiteral("2. 통신포트 설정"), this);
    auto* pg = new QGridLayout(ports);
    for (int i = 0; i < 4; ++i) {
        m_com[i] = new QComboBox(ports);
        m_com[i]->setObjectName(QStringLiteral("CbCom%1").arg(i + 1));
        // Item n stands at index n and has no data of its own; choice() returns the index as the
        // port number.
        for (int n = 0; n <= 8; ++n)
            m_com[i]->addItem(QString::number(n));
        // Two label-and-box pairs to a row: i = 3 gives row 1, with the label in column 2 and the
        // box in column 3.
        pg->addWidget(new QLabel(QStringLiteral("포트%1(COM%1)").arg(i + 1), ports), i / 2, (i % 2) * 2);
        pg->addWidget(m_com[i], i / 2, (i % 2) * 2 + 1);
    }
    v->addWidget(ports);

    auto* testRow = new QHBoxLayout;
    m_test = new QPushButton(QStringLiteral("연결 테스트(&T)"), this);
    m_test->setObjectName(QStringLiteral("BtnConnectTest"));
    testRow->addWidget(m_test);
    testRow->addWidget(new QLabel(QStringLiteral("연결상태 : "), this));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LblTestStatus"));
    testRow->addWidget(m_status, 1);
    for (int i = 0; i < 2; ++i) {
        m_on[i] = lamp(QStringLiteral("ImgTestOn_%1").arg(i), true, this);
        m_off[i] = lamp(QStringLiteral("ImgTestOff_%1").arg(i), false, this);
        testRow->addWidget(m_on[i]);
        testRow->addWidget(m_off[i]);
        // The off-lamps stay visible, so the panel starts in the unconnected state.
        m_on[i]->hide();
    }
    v->addLayout(testRow);
}

void CidSetupPanel::showChoice(const CidSetupChoice& c) {
    choose(m_type, c.kind);
    choose(m_line, c.lines);
    for (int i = 0; i < 4; ++i)
        choose(m_com[i], c.com[i]);
}

CidSetupChoice CidSetupPanel::choice() const {
    CidSetupChoice c;
    c.kind = m_type->currentData().toInt();
    c.lines = m_line->currentData().toInt();
    for (int i = 0; i < 4; ++i)
        c.com[i] = m_com[i]->currentIndex();
    return c;
}

// After a successful test neither lamp pair shows, until showTestStatus sets both again.
void CidSetupPanel::clearTestStatus() {
    m_status->clear();
    for (QLabel* l : m_on)
        l->hide();
}

void CidSetupPanel::showTestStatus(bool connected) {
    m_status->setText(connected ? QStringLiteral("(접속완료)") : QStringLiteral("(접속불량)"));
    m_status->setStyleSheet(connected ? QStringLiteral("color: #0000ff") : QStringLiteral("color: #ff0000"));
    for (int i = 0; i < 2; ++i) {
        m_on[i]->setVisible(connected);
        m_off[i]->setVisible(!connected);
    }
}
