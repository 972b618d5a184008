// What a screen reader says of each control of the main window.

#include "ProgramFixture.h"

#include "TLabel.h"

#include <QAccessible>

namespace {

// Each control is looked up through Qt's accessibility layer, so the name and role compared are
// those a screen reader would be given.
TEST_F(ProgramTest, EveryControlHasAnAccessibleName)
{
    // The table below copies control pointers out of Form1 and Form2, so both windows must exist
    // before it is built.
    Start();
    const struct {
        QWidget* Control;
        const char* Name;
        QAccessible::Role Role;
    } Controls[] = {
        { Form1->Button1, "Построить диаграмму Ганта", QAccessible::Button },
        { Form1->CheckBox1, "Показать дополнительную информацию", QAccessible::CheckBox },
        { Form1->CheckBox2, "Использовать приоритеты", QAccessible::CheckBox },
        { Form1->CheckBox3, "Использовать очереди", QAccessible::CheckBox },
        { Form1->StringGrid1, "Время обработки", QAccessible::Table },
        { Form1->StringGrid2, "Последовательность обработки", QAccessible::Table },
        { Form1->Label2, "Номер станка", QAccessible::StaticText },
        { Form1->Label4, "Номер операции", QAccessible::StaticText },
        { Form2->Image1, "Диаграмма Ганта", QAccessible::Client },
    };
    for (const auto& C : Controls) {
        QAccessibleInterface* I = QAccessible::queryAccessibleInterface(C.Control);
        // A missing interface ends the test here, before the null pointer is used; a wrong name or
        // role lets the remaining controls be checked.
        ASSERT_TRUE(I) << C.Name;
        EXPECT_EQ(I->text(QAccessible::Name).toStdString(), C.Name);
        EXPECT_EQ(I->role(), C.Role) << C.Name;
    }
    // The cells say which part and which machine or step they are for.
    QAccessibleTableInterface* Times = QAccessible::queryAccessibleInterface(Form1->StringGrid1)->tableInterface();
    QAccessibleTableInterface* Routes = QAccessible::queryAccessibleInterface(Form1->StringGrid2)->tableInterface();
    // The loop has shown that both grids have an interface; tableInterface() still gives null for
    // one that is no table.
    ASSERT_TRUE(Times && Routes);
    // cellAt takes row, then column, both from 0: row 4, column 1 is machine 5 of part 2.
    EXPECT_EQ(Times->cellAt(4, 1)->text(QAccessible::Name).toStdString(), "Деталь 2, станок 5");
    EXPECT_EQ(Routes->cellAt(0, 9)->text(QAccessible::Name).toStdString(), "Деталь 10, операция 1");
}

} // namespace
