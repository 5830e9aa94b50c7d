// The car classes and model names that the pickers' tabs and the lists' model filters read from the
// fleet's store: their order, the class filter, and the picker's tabs built from them.
#include "CarListTestHelpers.h"

#include "fleet/models/CarCodeStore.h"
#include "fleet/vehicles/ui/dlgCarSelect.h"
#include "fleet/vehicles/ui/dlgUpdateCar.h"

#include <QTabBar>

namespace {

class CarClassesTest : public CarListTest {
protected:
    static QStringList names(const QList<CarModelName>& models) {
        QStringList out;
        for (const CarModelName& m : models)
            out << m.name;
        return out;
    }
};

TEST_F(CarClassesTest, ClassesComeInCodeOrderAndModelsByNameWithinTheirClass) {
    // A class added later with a name that sorts first still comes after the others; a second
    // model of the same name comes after the first by its key.
    const int compact = addClass(QStringLiteral("경차"));
    const int sonata2 = addModel(QStringLiteral("쏘나타"), mid, QStringLiteral("0"));
    ASSERT_TRUE(OpenDB());
    QList<CarClass> classes;
    ASSERT_TRUE(ReadCarClasses(&classes));
    ASSERT_EQ(classes.size(), 3);
    EXPECT_EQ(classes[0].code, QString::number(mid));
    EXPECT_EQ(classes[0].name, QStringLiteral("중형"));
    EXPECT_EQ(classes[1].code, QString::number(suv));
    EXPECT_EQ(classes[2].code, QString::number(compact));

    struct Case {
        int carType;
        QStringList names;
    };
    for (const Case& c : {Case{mid, {"K5", "쏘나타", "쏘나타"}}, Case{suv, {"BMW X3"}}, Case{compact, {}}}) {
        QList<CarModelName> models;
        ASSERT_TRUE(ReadClassModelNames(c.carType, &models));
        EXPECT_EQ(names(models), c.names) << c.carType;
        if (c.carType == mid) {
            EXPECT_EQ(models[1].carSubId, sonata);
            EXPECT_EQ(models[2].carSubId, sonata2);
        }
    }
    QList<CarModelName> all;
    ASSERT_TRUE(ReadCarModelNames(&all));
    EXPECT_EQ(names(all), (QStringList{"BMW X3", "K5", "쏘나타", "쏘나타"}));
    CloseDB();
}

TEST_F(CarClassesTest, ThePickersClassTabsCarryTheClassCodes) {
    dlgUpdateCar record(true);
    dlgCarSelect d(&record);
    d.Form_Activate();
    auto* tabs = d.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3); // "전체" and the two classes
    EXPECT_EQ(tabs->tabText(1).trimmed(), QStringLiteral("중형"));
    EXPECT_EQ(tabs->tabData(1).toString(), QString::number(mid));
    EXPECT_EQ(tabs->tabText(2).trimmed(), QStringLiteral("SUV"));
    EXPECT_EQ(tabs->tabData(2).toString(), QString::number(suv));
    EXPECT_EQ(msgs.count(), 0);
}

} // namespace
