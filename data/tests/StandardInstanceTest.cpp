#include "StandardInstance.h"
#include "CellTablePrinter.h"
#include "DataFile.h"
#include "StandardInstanceText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const std::filesystem::path Examples = A5_EXAMPLES_DIR;

struct TBoxes {
    std::vector<std::string> Texts;
    TMessageSink Sink()
    {
        return [this](const std::string& Text, const std::string&, unsigned) { Texts.push_back(Text); };
    }
};

std::string ReadFile(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return { std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>() };
}

struct TTables {
    TCellTable Times, Routes;
    bool operator==(const TTables&) const = default;
};

// Opens Bytes as the window opens a file: the refusal, and the tables it leaves.
std::string Open(const std::string& Bytes, TTables& Tables, TBoxes& Boxes)
{
    std::istringstream In(Bytes);
    return LoadAnyInstance(In, "f.jss", Tables.Times, Tables.Routes, Boxes.Sink(), TRangeRule::RefuseFile);
}

TEST(StandardInstance, EveryClassicInstanceReadsTheSameInEitherFormat)
{
    int Count = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Examples / "classic")) {
        if (Entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(Entry.path().filename().string());
        ++Count;
        TBoxes Boxes;
        TTables FromData;
        ASSERT_EQ(Open(ReadFile(Entry.path()), FromData, Boxes), "");
        const std::string Standard = FormatStandardInstance(FromData.Times, FromData.Routes);
        {
            std::istringstream In(Standard);
            EXPECT_TRUE(IsStandardInstance(In));
        }
        TTables FromStandard;
        ASSERT_EQ(Open(Standard, FromStandard, Boxes), "");
        EXPECT_EQ(FromStandard, FromData);
        // What a run writes and reads back, and so the schedule, is the same to the byte.
        EXPECT_EQ(FormatData(FromStandard.Times, FromStandard.Routes), ReadFile(Entry.path()));
        EXPECT_TRUE(Boxes.Texts.empty());
    }
    EXPECT_EQ(Count, 24);
}

TEST(StandardInstance, TheShippedExampleIsFT06)
{
    TBoxes Boxes;
    TTables Classic, Standard;
    ASSERT_EQ(Open(ReadFile(Examples / "classic" / "FT06.txt"), Classic, Boxes), "");
    ASSERT_EQ(Open(ReadFile(Examples / "standard" / "ft06.jss"), Standard, Boxes), "");
    EXPECT_EQ(Standard, Classic);
}

TEST(StandardInstance, AnInstanceGoesIntoTheTablesAsIfTyped)
{
    TBoxes Boxes;
    TTables Tables;
    Tables.Times.SetCell(5, 5, "9");
    Tables.Times.SetCell(0, 3, "3"); // a header number stays
    const std::string Text = "# two parts\r\n  # on three machines\r\n\r\n2\t3\r\n2 5  0 07\r\n1 0\r\n\x1A";
    ASSERT_EQ(Open(Text, Tables, Boxes), "");
    TTables Expected;
    Expected.Times.SetCell(0, 3, "3");
    Expected.Times.SetCell(1, 3, "5");
    Expected.Times.SetCell(1, 1, "7");
    Expected.Times.SetCell(2, 2, "0");
    Expected.Routes.SetCell(1, 1, "3");
    Expected.Routes.SetCell(1, 2, "1");
    Expected.Routes.SetCell(2, 1, "2");
    EXPECT_EQ(Tables, Expected);
    EXPECT_TRUE(Boxes.Texts.empty());
}

TEST(StandardInstance, WhatTheTablesCannotHoldOrIsNeitherFormatIsRefusedWithTheTablesUntouched)
{
    const std::string NotData = "Файл «f.jss» не является файлом данных: строка ";
    const std::string Broken = "Файл «f.jss» не является описанием задачи: строка ";
    const std::string Part1 = "Деталь 1 в файле «f.jss» (строка 2)";
    struct Case {
        const char* Name;
        std::string Text;
        std::string Refusal;
    };
    std::string TenSteps, ElevenSteps;
    for (int M = 0; M < 10; ++M)
        TenSteps += std::to_string(M) + " 1 ";
    ElevenSteps = TenSteps + "0 1";
    const Case Cases[] = {
        { "a data file", "1 1 5\r\n", "" },
        { "ten steps", "1 10\n" + TenSteps + "\n", "" },
        { "eleven parts with lines",
            "11 1\n" +
                [] {
                    std::string L;
                    for (int P = 0; P < 11; ++P)
                        L += "0 1\n";
                    return L;
                }(),
            "В файле «f.jss» деталей 11, а в таблицах помещается не больше 10." },
        { "eleven machines", "1 11\n0 1\n", "В файле «f.jss» станков 11, а в таблицах помещается не больше 10." },
        { "a huge count", "99999999999999999999999 1\n0 1\n",
            "В файле «f.jss» деталей больше 1099511627775, а в таблицах помещается не больше 10." },
        { "eleven steps", "1 10\n" + ElevenSteps + "\n",
            Part1 + " проходит 11 операций, а в таблице маршрутов помещается не больше 10." },
        { "a machine twice", "1 3\n0 1 2 4 0 5\n",
            Part1
                + " дважды проходит станок 0, а в таблице времени для детали на каждом станке есть место только "
                  "для одного времени." },
        { "a machine beyond the count", "1 3\n3 1\n",
            Part1 + " идёт на станок 3, а станки в файле нумеруются от 0 до 2." },
        { "a time beyond the int range", "1 1\n0 2147483648\n", Part1 + ": время 2147483648 слишком велико." },
        { "no parts", "0 1\n0 1\n",
            "В файле «f.jss» в первой строке число деталей и число станков должны быть больше нуля." },
        { "a part line missing", "2 2\n0 1\n",
            "В файле «f.jss» заявлено деталей: 2, а строк с маршрутами деталей: 1." },
        { "a hundred thousand part lines, counted but not kept",
            "1 2\n" +
                [] {
                    std::string L;
                    for (int P = 0; P < 100000; ++P)
                        L += "0 1\n";
                    return L;
                }(),
            "В файле «f.jss» заявлено деталей: 1, а строк с маршрутами деталей: 100000." },
        { "a part line too many", "1 2\n0 1\n1 1\n",
            "В файле «f.jss» заявлено деталей: 1, а строк с маршрутами деталей: 2." },
        // A first line of two numbers makes the file an instance: what breaks the format after it is told as such.
        { "the header alone", "2 2\n", "В файле «f.jss» заявлено деталей: 2, а строк с маршрутами деталей: 0." },
        { "an odd count", "1 2\n0 1 1\n", Broken + "2 («0 1 1») не состоит из пар чисел «станок время»." },
        { "a sign", "1 2\n0 -1\n", Broken + "2 («0 -1») не состоит из пар чисел «станок время»." },
        // Not of either shape: the data file's strict check speaks.
        { "a comment in a data file", "# x\n1 1 5\n",
            NotData + "1 («# x») не состоит из трёх чисел «деталь станок время»." },
        { "three numbers first", "1 1 5\n0 1\n",
            NotData + "2 («0 1») не состоит из трёх чисел «деталь станок время»." },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TBoxes Boxes;
        TTables Tables;
        Tables.Times.SetCell(4, 4, "8");
        Tables.Routes.SetCell(4, 1, "4");
        const TTables Before = Tables;
        EXPECT_EQ(Open(C.Text, Tables, Boxes), C.Refusal);
        if (!C.Refusal.empty())
            EXPECT_EQ(Tables, Before);
        else
            EXPECT_NE(Tables, Before);
    }
}

// A file whose first line holds the two counts is an instance that went wrong, never a data file: the refusal
// names the first line that breaks the standard format, and shows it only when it is text.
TEST(StandardInstance, AFileInTheStandardFormatIsRefusedAtTheFirstLineThatBreaksIt)
{
    const std::string Ft06 = ReadFile(Examples / "standard" / "ft06.jss"); // the counts on line 3, parts on 4 to 9
    const auto Broken = [](int Line, const std::string& Shown) {
        return "Файл «f.jss» не является описанием задачи: строка " + std::to_string(Line) + " (" + Shown
            + ") не состоит из пар чисел «станок время».";
    };
    struct Case {
        const char* Name;
        std::string Text;
        std::string Refusal;
    };
    const Case Cases[] = {
        { "end of file written at the end", Ft06 + "end of file\n", Broken(10, "«end of file»") },
        { "an odd count on a part line", "2 2\n0 1 1 2\n0 3 1\n", Broken(3, "«0 3 1»") },
        { "a word before a later odd count", "2 2\r\n0 1\r\nдеталь 2\r\n1 1 1\r\n", Broken(3, "«деталь 2»") },
        { "a comment and blank lines before the counts", "# two parts\n\n 2\t2\n0 1\n\t\n1\n", Broken(6, "«1»") },
        { "bytes that are no text",
            "1 1\n0 1\n\x7F"
            "ELF\x01\x02\x03\n",
            Broken(3, "двоичные данные") },
        { "a line without end", "1 1\n" + std::string(5000, '7') + " x", Broken(2, "«" + std::string(40, '7') + "…»") },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TBoxes Boxes;
        TTables Tables;
        Tables.Times.SetCell(4, 4, "8");
        Tables.Routes.SetCell(4, 1, "4");
        const TTables Before = Tables;
        EXPECT_EQ(Open(C.Text, Tables, Boxes), C.Refusal);
        EXPECT_EQ(Tables, Before);
        EXPECT_TRUE(Boxes.Texts.empty());
    }
}

// The collections print many instances in one file, each under a heading; until such a file can be read, it is
// refused with what to do, whether its headings are comments or not. One instance under its commented heading
// opens.
TEST(StandardInstance, SeveralInstancesInOneFileAreRefusedWithWhatToDo)
{
    const auto Collection = [](int Line, const std::string& Shown) {
        return "Файл «f.jss» похож на сборник задач, строка " + std::to_string(Line) + " («" + Shown
            + "»): каждая задача должна быть в отдельном файле, а строки её заголовка — начинаться с «#».";
    };
    const std::string Headed = "#+++++++++++++++++++++++++++++\n# instance two\n#+++++++++++++++++++++++++++++\n"
                               "# two parts on two machines\n2 2\n0 1 1 2\n1 3 0 4\n";
    const std::string OneByOne = "#+++++++++++++++++++++++++++++\n# instance one\n#+++++++++++++++++++++++++++++\n"
                                 "1 1\n0 5\n";
    const std::string Printed = " This file holds two instances.\n\n +++++++++++++++++++++++++++++\n\n"
                                " instance one\n\n +++++++++++++++++++++++++++++\n one part on one machine\n"
                                " 1 1\n 0 5\n +++++++++++++++++++++++++++++\n\n instance two\n";
    struct Case {
        const char* Name;
        std::string Text;
        std::string Refusal;
    };
    const Case Cases[] = {
        { "one instance under its commented heading", Headed, "" },
        { "two instances under commented headings", Headed + OneByOne, Collection(9, "# instance one") },
        { "the collection as printed, headings uncommented", Printed, Collection(3, " +++++++++++++++++++++++++++++") },
        { "one heading left uncommented", "instance one\n1 1\n0 5\n", Collection(1, "instance one") },
        { "a frame after the parts", "1 1\n0 5\n+++\n", Collection(3, "+++") },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TBoxes Boxes;
        TTables Tables;
        Tables.Times.SetCell(4, 4, "8");
        const TTables Before = Tables;
        EXPECT_EQ(Open(C.Text, Tables, Boxes), C.Refusal);
        if (C.Refusal.empty())
            EXPECT_EQ(Tables.Routes.Cells(2, 2), "1");
        else
            EXPECT_EQ(Tables, Before);
    }
}

} // namespace
