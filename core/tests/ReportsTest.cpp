/*
 * Checks the two text reports, on bottlenecks and on machine work, word for word against a
 * finished run. Tables are filled cell by cell, RunSchedule passes them through a file in a
 * temporary folder and simulates them into the model, and the reports are then read from that
 * model. The run must therefore come before either report. One shop has work for both its parts
 * and machines, the other is empty at first and then sparse.
 */
#include "Reports.h"
#include "CellTablePrinter.h"
#include "RunSchedule.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

// Part 1 takes 3 on machine 1 and 2 on machine 2; part 2 takes 4 on machine 1 and 1 on machine 2.
// Part 1 goes to machine 1, then 2; part 2 to machine 2, then 1.
void TwoPartsOnTwoMachines(TCellTable& Times, TCellTable& Routes)
{
    // In the times table the second index is the machine; in the routes table it is the position
    // in the route, and the cell holds the machine number.
    Times.SetCell(1, 1, "3");
    Times.SetCell(1, 2, "2");
    Times.SetCell(2, 1, "4");
    Times.SetCell(2, 2, "1");
    Routes.SetCell(1, 1, "1");
    Routes.SetCell(1, 2, "2");
    Routes.SetCell(2, 1, "2");
    Routes.SetCell(2, 2, "1");
}

} // namespace

TEST(Reports, DescribeARunInTheExactWords)
{
    // One text fits all four option pairs because no machine ever has two parts to choose from:
    // part 2 reaches machine 1 at 1 and waits alone until 3, when part 1 leaves it.
    for (bool Priorities : { false, true })
        for (bool Queues : { false, true }) {
            TTempDir Dir;
            TCellTable Times, Routes;
            TwoPartsOnTwoMachines(Times, Routes);
            ShopModel Model;
            InitModel(Model);
            const auto R = RunSchedule(Model, Times, Routes, Dir.File("a.txt"), { Priorities, Queues, true }, {});
            EXPECT_TRUE(R.Saved);
            EXPECT_EQ(R.TimeError, "");
            // The bottleneck is named by its place in the route, not by machine: part 2's longest
            // step, 4 on machine 1, is its operation 2.
            EXPECT_EQ(BottleneckReport(Model),
                "Дополнительная информация. Узкие места деталей:\nУ детали №1 узкое место на 1 операции\nУ детали №2 "
                "узкое место на 2 операции\n");
            EXPECT_EQ(WorkReport(Model),
                "Дополнительная информация. Работа станков:\nСтанок №1 начал обрабатывать деталь №1 в 0 закончил в "
                "3\nСтанок №1 начал обрабатывать деталь №2 в 3 закончил в 7\nСтанок №2 начал обрабатывать деталь №2 в "
                "0 закончил в 1\nСтанок №2 начал обрабатывать деталь №1 в 3 закончил в 5\n\nВсего задействовано "
                "станков - 2\nВремя обработки партии - 7");
        }
}

TEST(Reports, SkipPartsAndMachinesWithoutWork)
{
    TTempDir Dir;
    TCellTable Times, Routes;
    ShopModel Model;
    InitModel(Model);
    // With empty tables the run still ends with a batch time of 1, not 0, and the work report
    // prints that value beside zero machines.
    RunSchedule(Model, Times, Routes, Dir.File("a.txt"), {}, {});
    EXPECT_EQ(BottleneckReport(Model), "Дополнительная информация. Узкие места деталей:\n");
    EXPECT_EQ(WorkReport(Model),
        "Дополнительная информация. Работа станков:\n\nВсего задействовано станков - 0\nВремя обработки партии - 1");

    // The same tables and model are used again after the empty run. A step of time 0 still counts
    // as work: part 2 gets a bottleneck, and machine 4 gets a line from 0 to 0 and is among the 2
    // machines used.
    Routes.SetCell(2, 1, "4");
    Times.SetCell(2, 4, "0");
    Routes.SetCell(5, 1, "9");
    Times.SetCell(5, 9, "6");
    RunSchedule(Model, Times, Routes, Dir.File("a.txt"), {}, {});
    EXPECT_EQ(BottleneckReport(Model),
        "Дополнительная информация. Узкие места деталей:\nУ детали №2 узкое место на 1 операции\nУ детали №5 узкое "
        "место на 1 операции\n");
    EXPECT_EQ(WorkReport(Model),
        "Дополнительная информация. Работа станков:\nСтанок №4 начал обрабатывать деталь №2 в 0 закончил в "
        "0\nСтанок №9 начал обрабатывать деталь №5 в 0 закончил в 6\n\nВсего задействовано станков - 2\nВремя "
        "обработки партии - 6");
}
