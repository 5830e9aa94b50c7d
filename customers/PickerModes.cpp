/*
 * Turns a mode string into the settings the picker dialog works from. PickerModeOf tests the modes
 * in turn and hands them to a builder: customerMode stands alone, while orderMode starts from
 * partnerMode and adds to it. Fields a builder leaves alone keep the defaults declared in
 * PickerMode, so changing a default there changes rows here too.
 */
#include "customers/PickerModes.h"

#include <QStringList>

namespace {

// addTag stays empty, which makes the dialog's add button open the customer dialog rather than the
// company card.
PickerMode customerMode(const QString& mode, PickFirstSearch first) {
    PickerMode m;
    m.mode = mode;
    m.switchShown = false;
    m.caption = QStringLiteral("고객찾기");
    m.customerHint = true;
    m.addCaption = QStringLiteral("고객등록");
    m.autoSaveNote = true;
    m.first = first;
    return m;
}

// Leaves addCaption empty, which hides the add button in the dialog; orderMode sets it.
PickerMode partnerMode(const QString& mode) {
    PickerMode m;
    m.mode = mode;
    m.partners = true;
    m.switchLocked = true;
    m.caption = QStringLiteral("거래처 찾기");
    m.addTag = QStringLiteral("CORP");
    return m;
}

PickerMode orderMode(const QString& mode, PickPreset preset) {
    PickerMode m = partnerMode(mode);
    m.addCaption = QStringLiteral("거 래 처");
    m.hideAddressCols = true;
    m.first = PickFirstSearch::Always;
    m.preset = preset;
    return m;
}

const QStringList kPartnerModes = {
    QStringLiteral("ORDER_Insu"),      QStringLiteral("ORDER_InsuMan"), QStringLiteral("ORDER_Fac"),
    QStringLiteral("ORDER_JO"),        QStringLiteral("CarAcc1_Insu"),  QStringLiteral("CarAcc1_Fac"),
    QStringLiteral("CarAcc2_Insu"),    QStringLiteral("CarAcc2_Fac"),   QStringLiteral("CarRp3_Fac"),
    QStringLiteral("CarRp3_FacSerch"), QStringLiteral("CUSCORP"),       QStringLiteral("CUSCORPCAR"),
};

} // namespace

QString CustomerHint() {
    return QStringLiteral("고객명+주민번호+전화번호+주소+회사명☞");
}

QString PartnerHint() {
    return QStringLiteral("거래처명+사업자번호 : ");
}

bool IsPartnerMode(const QString& mode) {
    return kPartnerModes.contains(mode);
}

PickerMode PickerModeOf(const QString& mode) {
    if (mode.isEmpty())
        return customerMode(mode, PickFirstSearch::WhenText);
    if (mode == u"CarRp3_Cust" || mode == u"CarRp3_CustSerch")
        return customerMode(mode, PickFirstSearch::EveryActive);
    if (mode == u"ORDER_Insu" || mode == u"ORDER_InsuMan")
        return orderMode(mode, PickPreset::BasicCd0);
    if (mode == u"ORDER_Fac")
        return orderMode(mode, PickPreset::BasicCd1);
    if (mode == u"ORDER_JO")
        return orderMode(mode, PickPreset::BasicCd2);
    // Must follow the ORDER_ tests: those modes are in kPartnerModes too, and would lose their
    // preset and immediate search here.
    if (IsPartnerMode(mode))
        return partnerMode(mode);
    // "TAX" and any other value: customers first, the user may switch to partners.
    PickerMode m;
    m.mode = mode;
    m.caption = QStringLiteral("세금계산서 발행대상");
    m.addTag = QStringLiteral("CORP");
    m.known = mode == u"TAX";
    return m;
}
