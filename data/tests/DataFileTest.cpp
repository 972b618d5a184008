/*
 * Tests the saving, lenient loading, strict checking and checked loading of the "part machine
 * time" data file. Loads run mostly on strings in memory, and a temporary folder serves where a
 * real path matters. TablesOf turns a list of entries into the tables a load should leave, and
 * Load gathers the messages a read gives, so a test can tell a silent end from a reported one. A
 * checked file takes two passes, CheckDataFile over one stream and then LoadCheckedDataFrom over a
 * fresh stream of the same bytes.
 */
#include "DataFile.h"
#include "CellTablePrinter.h"
#include "Exception.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

namespace {

// One call of the message sink. The defaulted comparison lets a test compare whole lists of
// messages, and so their number and order too.
struct TMessage {
    std::string Text, Caption;
    unsigned Flags;
    bool operator==(const TMessage&) const = default;
};

struct TTables {
    TCellTable Times, Routes;
};

// Entries given as the file lists them: part, machine, time.
struct TEntry {
    int Part, Machine, Time;
};

// Builds the tables expected from entries in file order: the time goes to the cell of its part and
// machine, the machine to the part's next route row. { 1, 3, 5 }, { 1, 1, 12 } give part 1 the
// route 3, 1, with time 5 in row 3 and 12 in row 1. A machine repeated within a part overwrites
// its time but still adds a step.
TTables TablesOf(std::initializer_list<TEntry> Entries)
{
    TTables T;
    // Steps stored so far for each part, indexed by the part number itself, so the parts in a list
    // must not exceed 10. The count is raised before use because row 0 holds headers and routes
    // begin at row 1.
    int Step[11] = {};
    for (const auto& E : Entries) {
        T.Times.SetCell(E.Part, E.Machine, std::to_string(E.Time));
        T.Routes.SetCell(E.Part, ++Step[E.Part], std::to_string(E.Machine));
    }
    return T;
}

struct TLoaded {
    TTables Tables;
    std::vector<TMessage> Messages;
};

// Reads Bytes with the lenient reader into empty tables, recording messages instead of showing
// them. Fewer entries than the bytes hold, with no message, means the load ended silently.
TLoaded Load(const std::string& Bytes)
{
    TLoaded L;
    std::istringstream In(Bytes);
    LoadDataFrom(
        In, L.Tables.Times, L.Tables.Routes, [&](const std::string& Text, const std::string& Caption, unsigned Flags) {
            L.Messages.push_back({ Text, Caption, Flags });
        });
    return L;
}

// Both messages share caption and flags, so only the text tells which bound was broken.
const TMessage AboveTen{ "Номер детали или станка не может быть больше 10", "Ошибка в исходных данных", 0x30 };
const TMessage BelowOne{ "Номер детали или станка должен быть от 1 до 10", "Ошибка в исходных данных", 0x30 };

} // namespace

// The route table sets the order of the lines and the time table is only looked up: part 1 visits
// machine 3 and then 1, so its time 5 comes before 12, although machine 1 has the lower row.
TEST(SaveData, WritesOneCrLfLinePerRouteStepWithATime)
{
    TTables T;
    T.Routes.SetCell(1, 1, "3");
    T.Routes.SetCell(1, 2, "1");
    T.Times.SetCell(1, 3, "5");
    T.Times.SetCell(1, 1, "12");
    T.Routes.SetCell(2, 1, "2");
    T.Times.SetCell(2, 2, "7");
    const std::string Bytes = FormatData(T.Times, T.Routes);
    EXPECT_EQ(Bytes, "1 3 5\r\n1 1 12\r\n2 2 7\r\n");
    // 7 + 8 + 7 bytes, with two for the CR and LF of each line.
    EXPECT_EQ(Bytes.size(), 22u);

    // The file must hold exactly the formatted bytes, so nothing may translate the line ends on
    // the way to disk.
    TTempDir Dir;
    ASSERT_TRUE(SaveData(T.Times, T.Routes, Dir.File("a.txt")));
    EXPECT_EQ(ReadBytes(Dir.File("a.txt")), Bytes);
}

TEST(SaveData, SkipsStepsWithoutATimeCellAndRewritesNumbersInPlainDecimal)
{
    TTables T;
    T.Routes.SetCell(1, 1, "2"); // no time on machine 2: no line
    // Row 2 stays empty, so this step also shows that a gap does not end the route. "007" is read
    // as 7, and the time " +0x1A" as hexadecimal 26, which gives the line "1 7 26".
    T.Routes.SetCell(1, 3, "007");
    T.Times.SetCell(1, 7, " +0x1A");
    T.Routes.SetCell(1, 4, "11"); // above 10: there is no time cell for it
    T.Routes.SetCell(1, 5, "0"); // below 1 as well, though row 0 holds the header number
    T.Times.SetCell(1, 0, "1");
    T.Routes.SetCell(1, 6, "-3");
    T.Times.SetCell(1, 5, "junk"); // named by no step, so never converted
    // The last route row still counts, and a negative time is written as it stands.
    T.Routes.SetCell(3, 10, "7");
    T.Times.SetCell(3, 7, "-4");
    EXPECT_EQ(FormatData(T.Times, T.Routes), "1 7 26\r\n3 7 -4\r\n");
}

// A cell that does not convert throws, unlike a file that cannot be written, which makes SaveData
// return false. The bad time belongs to the second line, after a good one, so the old file
// survives only if the conversion is finished before the file is replaced.
TEST(SaveData, ConversionErrorLeavesTheOldFileByteForByte)
{
    TTempDir Dir;
    const std::string Path = Dir.File("a.txt");
    WriteBytes(Path, "1 1 1\r\n");
    const TTables Good = TablesOf({ { 1, 1, 4 }, { 2, 2, 5 } });
    // The first text has a letter after its digits; the second is one more than the largest 32-bit
    // int. Both must give the same error.
    for (const char* Bad : { "12a", "2147483648" }) {
        TTables T = TablesOf({ { 1, 1, 4 }, { 2, 2, 5 } });
        T.Times.SetCell(2, 2, Bad);
        try {
            SaveData(T.Times, T.Routes, Path);
            // Without this the test would pass silently if no exception came.
            ADD_FAILURE() << "saved " << Bad;
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message(), std::string("'") + Bad + "' is not a valid integer value");
        }
        EXPECT_EQ(ReadBytes(Path), "1 1 1\r\n");
    }
    EXPECT_TRUE(SaveData(Good.Times, Good.Routes, Path));
    EXPECT_EQ(std::filesystem::directory_iterator(Dir.Path())->path().filename(), "a.txt"); // no temporary left
}

TEST(SaveData, ReportsAFileItCannotWriteAndLeavesItAlone)
{
    TTempDir Dir;
    const TTables T = TablesOf({ { 1, 1, 4 } });

    const std::string ReadOnly = Dir.File("ro.txt");
    WriteBytes(ReadOnly, "2 2 2\r\n");
    // The folder itself stays writable, and on POSIX a rename over a read-only file would succeed
    // there, so the refusal has to come from the file's own write bits.
    std::filesystem::permissions(ReadOnly,
        std::filesystem::perms::owner_write | std::filesystem::perms::group_write
            | std::filesystem::perms::others_write,
        std::filesystem::perm_options::remove);
    EXPECT_FALSE(SaveData(T.Times, T.Routes, ReadOnly));
    EXPECT_EQ(ReadBytes(ReadOnly), "2 2 2\r\n");

    EXPECT_FALSE(SaveData(T.Times, T.Routes, Dir.File("missing/a.txt")));

    std::filesystem::create_directory(Dir.File("dir.txt"));
    EXPECT_FALSE(SaveData(T.Times, T.Routes, Dir.File("dir.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(Dir.File("dir.txt")));

    // The parent in this path is a device and not a folder, so no file can be created under it.
    EXPECT_FALSE(SaveData(T.Times, T.Routes, "/dev/full/a.txt"));
    // The two entries are ro.txt and dir.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 2); // no temporaries left
}

TEST(LoadData, ReadsLenientlyWhatTheWriterWritesExactly)
{
    const TTables Expected = TablesOf({ { 1, 3, 5 }, { 1, 1, 12 }, { 2, 2, 7 } });
    // Each form holds the same three entries, because the reader goes by numbers and not by lines.
    // Leading zeros do not make a number octal: "0012" is 12. The trailing 11 11 11 would bring a
    // range message if it were reached, but the 0x1A in one form and the part number 100 in the
    // other end the data before it.
    const char* Forms[] = {
        "1 3 5\r\n1 1 12\r\n2 2 7\r\n",
        "1 3 5\n1 1 12\n2 2 7\n",
        "1\t3\t5\n1  1   12\n\n2 2 7",
        "1 3\n5 1 1 12 2\n2 7\n",
        "1 3 5\r\r\n1 1 +12\r\n2 2 7\x1A 11 11 11",
        "  1 3 5 1 1 0012\n2 2 7 100 3 3 11 11 11",
        "1 3 5\n1 1 12\n2 2 7\nend",
    };
    for (const char* Form : Forms) {
        const TLoaded L = Load(Form);
        EXPECT_TRUE(L.Messages.empty()) << Form;
        EXPECT_EQ(L.Tables.Times, Expected.Times) << Form;
        EXPECT_EQ(L.Tables.Routes, Expected.Routes) << Form;
    }
}

TEST(LoadData, IncompleteAndUnreadableEntries)
{
    struct Case {
        const char* Bytes;
        std::initializer_list<TEntry> Stored;
    };
    // In the case of the lone "-", the sign takes the first 6 of the next line, giving time -6;
    // the two numbers left over then become part 6 on machine 6 with no time, stored as 0. A part
    // number of 100 ends the load at once, so nothing is stored from "100 5 5\n1 1 1". The lowest
    // int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const Case Cases[] = {
        { "", {} }, { "3 4", { { 3, 4, 0 } } }, // a missing time is 0
        { "3", { { 3, 1, 0 } } }, // a missing machine is 1
        { "2 2 2\nx 4 4\n5 5 5", { { 2, 2, 2 } } }, // not a number where a part belongs: the load ends
        { "2 2 2\n5 x 4\n6 6 6", { { 2, 2, 2 }, { 5, 1, 0 } } },
        { "2 2 2\n5 6 4.5\n6 6 6", { { 2, 2, 2 }, { 5, 6, 4 } } }, // ".5" ends the load with the next entry
        { "2 2 2\n5 6 -x\n6 6 6", { { 2, 2, 2 }, { 5, 6, 0 } } },
        { "2 2 2\n5 6 -\n6 6 6", { { 2, 2, 2 }, { 5, 6, -6 }, { 6, 6, 0 } } }, // the sign reaches across the line end
        { "5 6 - 4", { { 5, 6, -4 } } }, // blanks between a sign and its digits are skipped
        { "5 6 99999999999\n6 6 6", { { 5, 6, 0 } } }, // too large for an int
        { "5 6 -2147483648", { { 5, 6, -2147483647 - 1 } } }, { "100 5 5\n1 1 1", {} },
        { "1 1 1 1 1 2", { { 1, 1, 1 }, { 1, 1, 2 } } }, // the same machine twice: one time, two steps
    };
    for (const auto& C : Cases) {
        const TLoaded L = Load(C.Bytes);
        const TTables Expected = TablesOf(C.Stored);
        // Malformed input is never reported by this reader; the messages belong to numbers out of
        // range.
        EXPECT_TRUE(L.Messages.empty()) << C.Bytes;
        EXPECT_EQ(L.Tables.Times, Expected.Times) << C.Bytes;
        EXPECT_EQ(L.Tables.Routes, Expected.Routes) << C.Bytes;
    }
}

TEST(LoadData, RangeMessagesStopTheLoadAndKeepWhatCameBefore)
{
    struct Case {
        const char* Bytes;
        std::initializer_list<TEntry> Stored;
        TMessage Message;
    };
    // Entries before the bad one stay and those after it are not read, so 4 4 4 is missing from
    // the second case. A part of 101 gives the message, whereas exactly 100 is the silent end
    // mark. "0 11 3" breaks both bounds and gets the upper one's message, as that is tested first.
    const Case Cases[] = {
        { "11 5 5\n1 1 1", {}, AboveTen },
        { "1 1 1\n2 2 2\n3 3 3\n11 5 5\n4 4 4", { { 1, 1, 1 }, { 2, 2, 2 }, { 3, 3, 3 } }, AboveTen },
        { "1 1 1\n4 11 4", { { 1, 1, 1 } }, AboveTen },
        { "1 1 1\n101 1 1", { { 1, 1, 1 } }, AboveTen },
        { "1 1 1\n0 3 3", { { 1, 1, 1 } }, BelowOne },
        { "1 1 1\n3 0 3", { { 1, 1, 1 } }, BelowOne },
        { "-2 3 3", {}, BelowOne },
        { "0 11 3", {}, AboveTen },
    };
    for (const auto& C : Cases) {
        const TLoaded L = Load(C.Bytes);
        const TTables Expected = TablesOf(C.Stored);
        // Comparing the whole list also proves that the load stops after a single message.
        EXPECT_EQ(L.Messages, std::vector<TMessage>{ C.Message }) << C.Bytes;
        EXPECT_EQ(L.Tables.Times, Expected.Times) << C.Bytes;
        EXPECT_EQ(L.Tables.Routes, Expected.Routes) << C.Bytes;
    }
}

TEST(LoadData, StepsPastTheTenthAreDroppedButTheirTimesKept)
{
    std::string Bytes;
    for (int M = 1; M <= 10; ++M)
        Bytes += "1 " + std::to_string(M) + " " + std::to_string(M) + "\r\n";
    // Ten entries have filled part 1's route, so these two find no row left. Their times still
    // replace the earlier ones, 1 by 50 and 2 by 60, while machine 3 keeps its 3.
    Bytes += "1 1 50\r\n1 2 60\r\n";
    const TLoaded L = Load(Bytes);
    for (int M = 1; M <= 10; ++M)
        EXPECT_EQ(L.Tables.Routes.Cells(1, M), std::to_string(M));
    EXPECT_EQ(L.Tables.Times.Cells(1, 1), "50");
    EXPECT_EQ(L.Tables.Times.Cells(1, 2), "60");
    EXPECT_EQ(L.Tables.Times.Cells(1, 3), "3");
}

// A failed open still clears the old data, so the tables never show a previous file's numbers as
// if they had been read. Row 0 and column 0 hold the headers and must survive.
TEST(LoadData, EmptiesOnlyTheDataCellsAndReportsAMissingFile)
{
    TTables T = TablesOf({ { 4, 4, 4 } });
    T.Times.SetCell(0, 3, "3");
    T.Routes.SetCell(5, 0, "5");
    EXPECT_FALSE(LoadData(T.Times, T.Routes, "/nonexistent/a.txt", {}));
    EXPECT_EQ(T.Times.Cells(4, 4), "");
    EXPECT_EQ(T.Routes.Cells(4, 1), "");
    EXPECT_EQ(T.Times.Cells(0, 3), "3");
    EXPECT_EQ(T.Routes.Cells(5, 0), "5");
}

TEST(CheckDataFile, AcceptsOnlyLinesOfThreeNumbersToTheEnd)
{
    const std::string Name = "/home/user/a.txt";
    const auto NotData = [&](int Line, const std::string& Shown) {
        return "Файл «" + Name + "» не является файлом данных: строка " + std::to_string(Line) + " («" + Shown
            + "») не состоит из трёх чисел «деталь станок время».";
    };
    // The refusal for a line with binary bytes, which are not quoted.
    const auto NotText = [&](int Line) {
        return "Файл «" + Name + "» не является файлом данных: строка " + std::to_string(Line)
            + " (двоичные данные) не состоит из трёх чисел «деталь станок время».";
    };
    const std::string NoData = "В файле нет данных: «" + Name + "».";
    const std::string Mark = "\uFFFD";
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Refusal; // empty: the file is accepted
    };
    // The check is stricter than the lenient reader: "1 1 - 4" is refused here but loads there as
    // the time -4. CRs are dropped before lines are judged, so "1 1 1\r2 2 2\r" is one line of
    // five numbers, shown as "1 1 12 2 2". A 0x1A is ignored at the very end but makes a line
    // binary anywhere else. A quoted line is cut after 40 characters and gets an ellipsis.
    const Case Cases[] = {
        { "written by the program", "1 3 5\r\n1 1 12\r\n2 2 7\r\n", "" },
        { "bare LF, no end of the last line", "1 3 5\n2 2 7", "" },
        { "a final 0x1A", "1 3 5\r\n2 2 7\r\n\x1A", "" },
        { "blank lines, tabs and blanks", "\r\n  \n 1\t3  5 \r\n\n\t\n2 2 -7\n\n", "" },
        { "signs and the int's ends", "+1 3 -2147483648\n2 2 2147483647", "" },
        { "binary junk",
            "\x7F"
            "ELF"
                + std::string(60, '\0') + "\n1 1 1",
            NotText(1) },
        { "two numbers", "1 3 5\n2 2\n3 3 3", NotData(2, "2 2") },
        { "four numbers", "1 3 5 7\n", NotData(1, "1 3 5 7") },
        { "a word", "1 3 5\r\n\r\nдеталь станок время\r\n", NotData(3, "деталь станок время") },
        { "an empty file", "", NoData },
        { "only blanks", " \r\n\t\n  \r\n", NoData },
        { "only a 0x1A", "\x1A", NoData },
        { "0x1A inside", "1 1 1\x1A\r\n2 2 2\r\n", NotText(1) },
        { "a number beyond the int", "1 1 2147483648", NotData(1, "1 1 2147483648") },
        { "a sign apart from its digits", "1 1 - 4", NotData(1, "1 1 - 4") },
        { "numbers run together", "1 1-2 3", NotData(1, "1 1-2 3") },
        { "a fraction", "1 1 4.5", NotData(1, "1 1 4.5") },
        { "a byte-order mark",
            "\xEF\xBB\xBF"
            "1 1 1",
            NotData(1, Mark + "1 1 1") },
        { "CR alone between lines", "1 1 1\r2 2 2\r", NotData(1, "1 1 12 2 2") },
        { "a tab shown as a blank", "1\t2", NotData(1, "1 2") },
        { "a long line", "1 1 1\n" + std::string(50, '7') + " x", NotData(2, std::string(40, '7') + "…") },
    };
    for (const Case& C : Cases) {
        std::istringstream In(C.Bytes);
        EXPECT_EQ(CheckDataFile(In, Name, TRangeRule::RefuseFile), C.Refusal) << C.Name;
    }
}

TEST(CheckDataFile, ReadsABinaryFileOnlyUpToWhatItShows)
{
    // There is no line end in these ten million bytes, so a check that gathered the whole line
    // before judging it would read them all.
    std::istringstream In(std::string(10'000'000, '\x01'));
    EXPECT_FALSE(CheckDataFile(In, "a.bin", TRangeRule::RefuseFile).empty());
    EXPECT_LT(In.tellg(), 1000);
}

// Where the program's own file would stop with a range message, an opened file is refused whole at that line,
// so that no part of it reaches the tables; the companion's reading is left to stop there with the message.
TEST(CheckDataFile, RefusesAFileWholeAtItsFirstPartOrMachineNumberOutOfRange)
{
    const auto Refused = [](int Line, const std::string& Why) {
        return "Файл «a.txt» не открыт: строка " + std::to_string(Line) + ": номер детали или станка " + Why + ".";
    };
    const std::string AboveTen = "больше 10";
    const std::string BelowOne = "меньше 1";
    // The line number is fixed at 3, so a case using this text must have its short line there.
    const std::string TwoNumbers
        = "Файл «a.txt» не является файлом данных: строка 3 («1 1») не состоит из трёх чисел «деталь станок время».";
    struct Case {
        const char* Bytes;
        std::string Refusal; // empty: the file is accepted
        std::string Companion; // the refusal where the reading stops with the range message instead
    };
    const Case Cases[] = {
        { "1 1 5\n11 2 3\n", Refused(2, AboveTen), "" }, { "1 1 5\r\n\r\n2 11 3\r\n", Refused(3, AboveTen), "" },
        { "1 1 1\n100 5 5\n", Refused(2, AboveTen), "" }, // 100 ends the program's own file, silently
        { "2147483647 1 1", Refused(1, AboveTen), "" }, { "0 1 1", Refused(1, BelowOne), "" },
        { "1 1 1\n3 0 3", Refused(2, BelowOne), "" }, { "-2 3 3", Refused(1, BelowOne), "" },
        { "0 11 3", Refused(1, AboveTen), "" }, // the upper bound is tested first, as in the program's own file
        { "1 1 1\n11 1 1\n1 1\n", Refused(2, AboveTen), TwoNumbers }, // the first line that breaks the file
        { "1 1 1\n2 2 2\n1 1\n11 1 1\n", TwoNumbers, TwoNumbers },
        { "1 1 1\n10 10 -5\n10 1 0\n", "", "" }, // times are taken as they stand
    };
    for (const Case& C : Cases) {
        std::istringstream In(C.Bytes);
        EXPECT_EQ(CheckDataFile(In, "a.txt", TRangeRule::RefuseFile), C.Refusal) << C.Bytes;
        std::istringstream Again(C.Bytes);
        EXPECT_EQ(CheckDataFile(Again, "a.txt", TRangeRule::StopWithMessage), C.Companion) << C.Bytes;
    }
}

// Here 100 is an ordinary number above ten and gives the message, where the lenient reader would
// end silently.
TEST(LoadCheckedData, StoresEveryEntryAndGivesTheRangeMessageForEveryPartAboveTen)
{
    struct Case {
        const char* Bytes;
        std::initializer_list<TEntry> Stored;
        std::vector<TMessage> Messages;
    };
    const Case Cases[] = {
        { "1 3 5\r\n\r\n1 1 12\n2 2 7\x1A", { { 1, 3, 5 }, { 1, 1, 12 }, { 2, 2, 7 } }, {} },
        { "1 1 1\n100 5 5\n2 2 2", { { 1, 1, 1 } }, { AboveTen } }, // 100 marks no end in a checked file
        { "100 1 1", {}, { AboveTen } },
        { "1 1 1\n2 2 2\n3 11 3\n4 4 4", { { 1, 1, 1 }, { 2, 2, 2 } }, { AboveTen } },
        { "1 1 1\n0 2 2", { { 1, 1, 1 } }, { BelowOne } },
    };
    for (const auto& C : Cases) {
        std::istringstream Check(C.Bytes);
        // Passing the check is the condition for the read that follows. StopWithMessage is needed,
        // since RefuseFile would turn away the cases with a range message.
        ASSERT_EQ(CheckDataFile(Check, "a.txt", TRangeRule::StopWithMessage), "") << C.Bytes;
        TLoaded L;
        // An old entry is put in first to show that the load empties the tables before filling
        // them.
        L.Tables = TablesOf({ { 5, 5, 5 } });
        // The check has used up its own stream, so the read gets a new one.
        std::istringstream In(C.Bytes);
        LoadCheckedDataFrom(In, L.Tables.Times, L.Tables.Routes,
            [&](const std::string& Text, const std::string& Caption, unsigned Flags) {
                L.Messages.push_back({ Text, Caption, Flags });
            });
        const TTables Expected = TablesOf(C.Stored);
        EXPECT_EQ(L.Messages, C.Messages) << C.Bytes;
        EXPECT_EQ(L.Tables.Times, Expected.Times) << C.Bytes;
        EXPECT_EQ(L.Tables.Routes, Expected.Routes) << C.Bytes;
    }
}

TEST(DataFile, SavingWhatWasLoadedWritesTheSameBytes)
{
    TTempDir Dir;
    const std::string Path = Dir.File("a.txt");
    // These bytes are chosen to survive the tables. The repeated "1 3 5" carries the same time
    // twice, because one cell serves both steps: a second time of 6 would be saved on both lines.
    // Lines are grouped by part, since the tables keep no order between parts. A time of 0 still
    // fills its cell and so still gives a line.
    const std::string Bytes = "1 3 5\r\n1 1 -12\r\n1 3 5\r\n2 2 0\r\n10 10 2147483647\r\n";
    WriteBytes(Path, Bytes);
    TTables T;
    ASSERT_TRUE(LoadData(T.Times, T.Routes, Path, {}));
    ASSERT_TRUE(SaveData(T.Times, T.Routes, Path));
    EXPECT_EQ(ReadBytes(Path), Bytes);
}

TEST(DataFile, AFileWithARussianNameIsSavedAndReadBack)
{
    TTempDir Dir;
    const std::string Path = Dir.Path().string() + "/Алгоритм 5.txt";
    const TTables T = TablesOf({ { 1, 3, 5 }, { 2, 2, 7 } });
    ASSERT_TRUE(SaveData(T.Times, T.Routes, Path));
    // Starts empty, so the equality below can only come from the file.
    TTables Loaded;
    ASSERT_TRUE(LoadData(Loaded.Times, Loaded.Routes, Path, {}));
    EXPECT_EQ(Loaded.Times, T.Times);
    EXPECT_EQ(Loaded.Routes, T.Routes);
}
