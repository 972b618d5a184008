#include "InstanceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const std::filesystem::path Fixtures = A5_INSTANCE_FIXTURES_DIR;
const std::filesystem::path Examples = A5_EXAMPLES_DIR;

using TRoute = std::vector<std::pair<int, int>>;

std::string ReadFile(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return { std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>() };
}

TInstanceFile Read(const std::string& Bytes, const std::string& FileName = "dir/f.txt")
{
    std::istringstream In(Bytes);
    return ReadInstanceFile(In, FileName);
}

TInstanceFormat FormatOf(const std::string& Bytes)
{
    std::istringstream In(Bytes);
    return InstanceFormatOf(In);
}

std::size_t Operations(const TInstance& Instance)
{
    std::size_t Count = 0;
    for (const TRoute& Route : Instance.Jobs)
        Count += Route.size();
    return Count;
}

std::string Repeated(const std::string& Text, int Times)
{
    std::string Result;
    for (int I = 0; I < Times; ++I)
        Result += Text;
    return Result;
}

TEST(InstanceFile, PublishedInstancesReadWithTheirSizesAndSteps)
{
    struct Case {
        const char* File;
        std::string Name;
        int Machines;
        std::size_t Parts, Operations;
        TRoute FirstSteps; // the first part's first two steps, read by eye from the file
        std::pair<int, int> LastStep; // the last part's last step
        std::vector<std::string> Comments;
    };
    const Case Cases[] = {
        { "ft06", "ft06", 6, 6, 36, { { 2, 1 }, { 0, 3 } }, { 2, 1 },
            { "Fisher and Thompson 6x6 instance, alternate name (mt06)" } },
        { "ta01", "ta01", 15, 15, 225, { { 6, 94 }, { 12, 66 } }, { 5, 97 }, {} },
        { "ta71", "ta71", 20, 100, 2000, { { 11, 83 }, { 7, 59 } }, { 18, 60 }, {} },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.File);
        const std::string Bytes = ReadFile(Fixtures / C.File);
        EXPECT_EQ(FormatOf(Bytes), TInstanceFormat::Standard);
        const TInstanceFile File = Read(Bytes, (Fixtures / C.File).string());
        ASSERT_EQ(File.Refusal, "");
        ASSERT_EQ(File.Instances.size(), 1u);
        const TInstance& Instance = File.Instances[0];
        EXPECT_EQ(Instance.Name, C.Name);
        EXPECT_EQ(Instance.Machines, C.Machines);
        EXPECT_EQ(Instance.Jobs.size(), C.Parts);
        EXPECT_EQ(Operations(Instance), C.Operations);
        EXPECT_EQ(TRoute(Instance.Jobs[0].begin(), Instance.Jobs[0].begin() + 2), C.FirstSteps);
        EXPECT_EQ(Instance.Jobs.back().back(), C.LastStep);
        EXPECT_EQ(Instance.Comments, C.Comments);
        EXPECT_EQ(Instance.UpperBound, 0);
    }
}

// The shape alone tells the format, so that a file the user opens goes to the right reader; the program's own
// data file is never taken for an instance.
TEST(InstanceFile, TheShapeTellsTheFormatAndADataFileIsNone)
{
    struct Case {
        const char* Name;
        std::string Text;
        TInstanceFormat Format;
    };
    const Case Cases[] = {
        { "two counts first", "# c\n\n2 2\n0 1\n1 1\n", TInstanceFormat::Standard },
        { "two counts, later junk is the reader's to refuse", "1 1\nx\n", TInstanceFormat::Standard },
        { "one commented heading", "#+++\n# instance a\n#+++\n1 1\n0 1\n", TInstanceFormat::Standard },
        { "two commented headings", "# instance a\n1 1\n0 1\n# instance b\n1 1\n0 1\n", TInstanceFormat::Collection },
        { "an uncommented heading", "instance a\n1 1\n0 1\n", TInstanceFormat::Collection },
        { "an uncommented frame after a description", " some instances\n +++++\n", TInstanceFormat::Collection },
        { "Taillard's names line", "\r\nNb of jobs, Nb of Machines\r\n1 1 0 0 1 1\r\n", TInstanceFormat::Taillard },
        { "a data file", "1 1 5\r\n1 2 6\r\n", TInstanceFormat::None },
        { "text", "hello\n", TInstanceFormat::None },
        { "nothing", "", TInstanceFormat::None },
        { "a word instance in a sentence", "an instance of x\n", TInstanceFormat::None },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(FormatOf(C.Text), C.Format);
    }
    int DataFiles = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Examples / "classic")) {
        if (Entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(Entry.path().filename().string());
        ++DataFiles;
        EXPECT_EQ(FormatOf(ReadFile(Entry.path())), TInstanceFormat::None);
        EXPECT_EQ(Read(ReadFile(Entry.path()), "d.txt").Refusal,
            "Файл «d.txt» не является описанием задачи: нужна строка «число_деталей число_станков», а за ней по "
            "строке пар «станок время» на каждую деталь.");
    }
    EXPECT_EQ(DataFiles, 24);
}

TEST(InstanceFile, LinesAreReadAsTheTablesReadThemAndRepeatedVisitsAreKept)
{
    const TInstanceFile File
        = Read("# two parts\r\n  # on three machines\r\n#\r\n\r\n2\t3\r\n2 5  0 07 2 1\r\n \t\r\n1 0\r\n\x1A");
    ASSERT_EQ(File.Refusal, "");
    ASSERT_EQ(File.Instances.size(), 1u);
    const TInstance& Instance = File.Instances[0];
    EXPECT_EQ(Instance.Name, "f.txt");
    EXPECT_EQ(Instance.Comments, (std::vector<std::string>{ "two parts", "on three machines" }));
    EXPECT_EQ(Instance.Machines, 3);
    EXPECT_EQ(Instance.Jobs, (std::vector<TRoute>{ { { 2, 5 }, { 0, 7 }, { 2, 1 } }, { { 1, 0 } } }));
}

TEST(InstanceFile, TheLargestShopTheProgramTakesIsRead)
{
    std::string Text = "1000 100\n" + Repeated(Repeated("99 1 ", 99) + "0 9999999\n", 1000);
    const TInstanceFile File = Read(Text);
    ASSERT_EQ(File.Refusal, "");
    EXPECT_EQ(Operations(File.Instances[0]), 100000u);
    EXPECT_EQ(File.Instances[0].Jobs[999].back(), (std::pair<int, int>{ 0, 9999999 }));
    // A part's times may add up to just below the end of every schedule.
    EXPECT_EQ(Read("1 2\n0 499999999 1 500000000\n").Refusal, "");
}

// Every rule of the standard format refuses the file whole, naming the line and showing it when it is text.
TEST(InstanceFile, AStandardFileIsRefusedAtTheLineThatBreaksARule)
{
    const auto At = [](int Line, const std::string& Shown, const std::string& Why) {
        return "Файл «dir/f.txt», строка " + std::to_string(Line) + " (" + Shown + "): " + Why + ".";
    };
    const std::string Pairs = "строка не состоит из пар чисел «станок время»";
    struct Case {
        const char* Name;
        std::string Text;
        std::string Refusal;
    };
    const Case Cases[] = {
        { "no parts", "0 3\n0 1\n", At(1, "«0 3»", "число деталей и число станков должны быть больше нуля") },
        { "too many parts", "1001 5\n", At(1, "«1001 5»", "деталей 1001, а программа принимает не больше 1000") },
        { "too many machines", "1 101\n0 1\n", At(1, "«1 101»", "станков 101, а программа принимает не больше 100") },
        { "a count past every limit", "99999999999999999999 1\n",
            At(1, "«99999999999999999999 1»", "деталей больше 1099511627775, а программа принимает не больше 1000") },
        { "too many operations", "2 1\n" + Repeated("0 1 ", 100001) + "\n0 1\n",
            At(2, "«0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 …»",
                "в задаче больше 100000 операций, а программа принимает не больше 100000") },
        { "a machine beyond the count", "# c\n2 3\n0 1\n1 1 3 4\n",
            At(4, "«1 1 3 4»", "деталь 2 идёт на станок 3, а станки в задаче нумеруются от 0 до 2") },
        { "a time too large", "1 1\n0 2147483648\n",
            At(2, "«0 2147483648»", "деталь 1: время 2147483648 слишком велико") },
        { "times that add up to the end of every schedule", "1 2\n0 500000000 1 500000000\n",
            At(2, "«0 500000000 1 500000000»",
                "деталь 1: её операции длятся в сумме 1000000000 или дольше, а расписание должно кончиться раньше") },
        { "an odd count", "1 2\n0 1 1\n", At(2, "«0 1 1»", Pairs) },
        { "a sign", "1 2\n0 -1\n", At(2, "«0 -1»", Pairs) },
        { "bytes that are no text",
            "1 1\n\x7F"
            "ELF\x01\n",
            At(2, "двоичные данные", Pairs) },
        { "a line longer than is kept", "1 1\n0 " + std::string(5000000, '1') + "\n",
            At(2, "«0 " + std::string(38, '1') + "…»", Pairs) },
        { "a part line missing", "\n2 2\n0 1\n", At(2, "«2 2»", "заявлено деталей 2, а строк с маршрутами деталей 1") },
        { "a part line too many", "1 2\n0 1\n1 1\n",
            At(3, "«1 1»", "лишняя строка с маршрутом детали: заявлено деталей 1") },
        { "text first", "hello\n1 1\n", At(1, "«hello»", "нужна строка «число_деталей число_станков»") },
        { "the header alone", "3 3\n", At(1, "«3 3»", "заявлено деталей 3, а строк с маршрутами деталей 0") },
        { "a second heading", "# instance a\n1 1\n0 1\n# instance b\n",
            At(4, "«# instance b»", "второй заголовок задачи: несколько задач в одном файле читаются как сборник") },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::istringstream In(C.Text);
        const TInstanceFile File = ReadStandardFile(In, "dir/f.txt");
        EXPECT_EQ(File.Refusal, C.Refusal);
        EXPECT_TRUE(File.Instances.empty());
    }
}

// The collections as they are printed: a description of the file, then each instance under its heading
// between frames, with its own description; an end mark after the last.
const std::string Printed = " This file holds two instances.\n"
                            " o one and two are made up\n"
                            "\n"
                            " +++++++++++++++++++++++++++++\n"
                            " \n"
                            " instance one\n"
                            " \n"
                            " +++++++++++++++++++++++++++++\n"
                            " One part on one machine\n"
                            " 1 1\n"
                            " 0 5\n"
                            " +++++++++++++++++++++++++++++\n"
                            " \n"
                            " instance two\n"
                            " \n"
                            " +++++++++++++++++++++++++++++\n"
                            " Two parts, two machines (made up)\n"
                            " second line\n"
                            " 2 2\n"
                            " 0 1 1 2\n"
                            " 1 3 0 4\n"
                            " +++++++++++++++++++++++++++++\n"
                            " EOF\n"
                            " +++++++++++++++++++++++++++++\n";

TEST(InstanceFile, EveryInstanceOfACollectionIsReadInOrderWithItsNameAndDescription)
{
    const TInstanceFile File = Read(Printed, "c.txt");
    ASSERT_EQ(File.Refusal, "");
    ASSERT_EQ(File.Instances.size(), 2u);
    EXPECT_EQ(File.Instances[0].Name, "one");
    EXPECT_EQ(File.Instances[0].Comments, std::vector<std::string>{ "One part on one machine" });
    EXPECT_EQ(File.Instances[0].Jobs, (std::vector<TRoute>{ { { 0, 5 } } }));
    EXPECT_EQ(File.Instances[1].Name, "two");
    EXPECT_EQ(
        File.Instances[1].Comments, (std::vector<std::string>{ "Two parts, two machines (made up)", "second line" }));
    EXPECT_EQ(File.Instances[1].Machines, 2);
    EXPECT_EQ(File.Instances[1].Jobs, (std::vector<TRoute>{ { { 0, 1 }, { 1, 2 } }, { { 1, 3 }, { 0, 4 } } }));

    // Published files one after another, their headings commented, are a collection too.
    const std::string Ft06 = ReadFile(Fixtures / "ft06");
    const TInstanceFile Joined = Read(Ft06 + "#+++\n# instance tiny\n#+++\n# made up\n1 1\n0 5\n");
    ASSERT_EQ(Joined.Refusal, "");
    ASSERT_EQ(Joined.Instances.size(), 2u);
    EXPECT_EQ(Joined.Instances[0], Read(Ft06).Instances.at(0));
    EXPECT_EQ(Joined.Instances[1].Name, "tiny");
    EXPECT_EQ(Joined.Instances[1].Comments, std::vector<std::string>{ "made up" });
}

TEST(InstanceFile, TheShippedSamplesHoldFT06)
{
    const TInstanceFile Published = Read(ReadFile(Fixtures / "ft06"));
    ASSERT_EQ(Published.Refusal, "");
    const TInstanceFile Collection = Read(ReadFile(Examples / "instances" / "collection.txt"));
    ASSERT_EQ(Collection.Refusal, "");
    ASSERT_EQ(Collection.Instances.size(), 2u);
    EXPECT_EQ(Collection.Instances[0], Published.Instances.at(0));
    EXPECT_EQ(Collection.Instances[1].Name, "la01");
    EXPECT_EQ(Collection.Instances[1].Jobs.size(), 10u);
    EXPECT_EQ(Collection.Instances[1].Jobs[0].front(), (std::pair<int, int>{ 1, 21 }));
    const TInstanceFile Taillard = Read(ReadFile(Examples / "instances" / "ft06.tai"));
    ASSERT_EQ(Taillard.Refusal, "");
    EXPECT_EQ(Taillard.Instances.at(0).Jobs, Published.Instances.at(0).Jobs);
}

TEST(InstanceFile, AnInstanceIsPickedByNameAndAMissingNameListsThoseThereAre)
{
    const TInstanceFile File = Read(Printed, "c.txt");
    struct Case {
        std::string Wanted;
        std::string Refusal;
        std::string Name;
    };
    const Case Cases[] = {
        { "two", "", "two" },
        { "TWO", "", "two" },
        { "", "", "one" },
        { "three", "В файле «c.txt» нет задачи «three»; в нём есть: one, two.", "" },
        { "tw", "В файле «c.txt» нет задачи «tw»; в нём есть: one, two.", "" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Wanted);
        TInstance Picked;
        Picked.Name = "untouched";
        EXPECT_EQ(PickInstance(File, C.Wanted, "c.txt", Picked), C.Refusal);
        EXPECT_EQ(Picked.Name, C.Refusal.empty() ? C.Name : "untouched");
    }
    TInstance Picked;
    const TInstanceFile Refused = Read("hello\n", "h.txt");
    EXPECT_EQ(PickInstance(Refused, "a", "h.txt", Picked), Refused.Refusal);
}

TEST(InstanceFile, ACollectionIsRefusedAtTheLineThatBreaksIt)
{
    const auto At = [](int Line, const std::string& Shown, const std::string& Why) {
        return "Файл «c.txt», строка " + std::to_string(Line) + " (" + Shown + "): " + Why + ".";
    };
    struct Case {
        const char* Name;
        std::string Text;
        std::string Refusal;
    };
    const Case Cases[] = {
        { "numbers before the first heading", "about\n0 1\ninstance a\n1 1\n0 1\n",
            At(2, "«0 1»", "строка вне задачи: нет заголовка «instance …»") },
        { "a heading without counts", "instance a\n+++\ninstance b\n1 1\n0 1\n",
            At(3, "«instance b»", "у задачи «a» нет строки «число_деталей число_станков»") },
        { "the last heading without counts", "instance a\ntext\n",
            At(1, "«instance a»", "у задачи «a» нет строки «число_деталей число_станков»") },
        { "a part line missing before a frame", "instance a\n2 1\n0 1\n+++\n",
            At(4, "«+++»", "заявлено деталей 2, а строк с маршрутами деталей 1") },
        { "a part line missing at the end", "instance a\n2 1\n0 1\n",
            At(2, "«2 1»", "заявлено деталей 2, а строк с маршрутами деталей 1") },
        { "a part line too many", "instance a\n1 1\n0 1\n0 2\n",
            At(4, "«0 2»", "лишняя строка с маршрутом детали: заявлено деталей 1") },
        { "text after the parts without a frame", "instance a\n1 1\n0 1\nEOF\n",
            At(4, "«EOF»", "после маршрутов задачи нужна рамка «+++» или заголовок следующей задачи") },
        { "a name twice", "instance a\n1 1\n0 1\ninstance a\n1 1\n0 1\n",
            At(4, "«instance a»", "задача «a» уже есть в файле выше") },
        { "bytes in a description", "instance a\n\x01\x02\n1 1\n0 1\n",
            At(2, "двоичные данные", "строка не является текстом") },
        { "a machine beyond the count", "instance a\n1 2\n0 1 2 1\n",
            At(3, "«0 1 2 1»", "деталь 1 идёт на станок 2, а станки в задаче нумеруются от 0 до 1") },
        { "no heading at all", " +++\n text\n",
            "Файл «c.txt» не является сборником задач: в нём нет заголовка «instance …»." },
        { "too many instances",
            Repeated("instance i\n1 1\n0 1\n", 1) +
                [] {
                    std::string Text;
                    for (int I = 2; I <= 1001; ++I)
                        Text += "instance i" + std::to_string(I) + "\n1 1\n0 1\n";
                    return Text;
                }(),
            At(3001, "«instance i1001»", "задач больше 1000, а программа принимает не больше 1000") },
        { "too many operations in the file",
            [] {
                std::string Text;
                for (int I = 1; I <= 11; ++I)
                    Text += "instance i" + std::to_string(I) + "\n1 1\n" + Repeated("0 1 ", 100000) + "\n";
                return Text;
            }(),
            At(33, "«0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1 …»",
                "во всех задачах файла больше 1000000 операций, а программа принимает не больше 1000000") },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::istringstream In(C.Text);
        const TInstanceFile File = ReadCollectionFile(In, "c.txt");
        EXPECT_EQ(File.Refusal, C.Refusal);
        EXPECT_TRUE(File.Instances.empty());
    }
}

const std::string Taillard3x2 = "Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound\n"
                                "           3           2   840612802   398197754          12          10\n"
                                "Times\n"
                                "  4  5\n"
                                "  6  0\n"
                                "  1  2\n"
                                "Machines\n"
                                "  2  1\n"
                                "  1  2\n"
                                "  2  1\n";

TEST(InstanceFile, TaillardsFormatIsReadWithItsBoundsAndMachinesFromOne)
{
    const TInstanceFile File = Read(Taillard3x2, "t/tai.txt");
    ASSERT_EQ(File.Refusal, "");
    ASSERT_EQ(File.Instances.size(), 1u);
    const TInstance& Instance = File.Instances[0];
    EXPECT_EQ(Instance.Name, "tai.txt");
    EXPECT_EQ(Instance.Machines, 2);
    EXPECT_EQ(
        Instance.Jobs, (std::vector<TRoute>{ { { 1, 4 }, { 0, 5 } }, { { 0, 6 }, { 1, 0 } }, { { 1, 1 }, { 0, 2 } } }));
    EXPECT_EQ(Instance.UpperBound, 12);
    EXPECT_EQ(Instance.LowerBound, 10);
    EXPECT_EQ(Instance.Comments,
        (std::vector<std::string>{ "Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound",
            "3           2   840612802   398197754          12          10" }));

    // FT06 written in Taillard's layout is the same shop as the published file.
    const TInstanceFile Ft06 = Read(ReadFile(Fixtures / "ft06.tai"));
    ASSERT_EQ(Ft06.Refusal, "");
    const TInstance Published = Read(ReadFile(Fixtures / "ft06")).Instances.at(0);
    EXPECT_EQ(Ft06.Instances.at(0).Jobs, Published.Jobs);
    EXPECT_EQ(Ft06.Instances.at(0).Machines, 6);
    EXPECT_EQ(Ft06.Instances.at(0).UpperBound, 55);

    // Taillard's files hold several instances one after another; each is named after the file and its place.
    const TInstanceFile Two = Read(Taillard3x2 + "\n" + Taillard3x2, "tai.txt");
    ASSERT_EQ(Two.Refusal, "");
    ASSERT_EQ(Two.Instances.size(), 2u);
    EXPECT_EQ(Two.Instances[0].Name, "tai.txt#1");
    EXPECT_EQ(Two.Instances[1].Name, "tai.txt#2");
    EXPECT_EQ(Two.Instances[1].Jobs, Instance.Jobs);
}

TEST(InstanceFile, ATaillardFileIsRefusedAtTheLineThatBreaksIt)
{
    const auto At = [](int Line, const std::string& Shown, const std::string& Why) {
        return "Файл «t.txt», строка " + std::to_string(Line) + " (" + Shown + "): " + Why + ".";
    };
    const std::string Names = "Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound\n";
    const auto With = [&](const std::string& Numbers, const std::string& Rest) { return Names + Numbers + Rest; };
    const std::string Rows = "Times\n4 5\n6 0\nMachines\n";
    struct Case {
        const char* Name;
        std::string Text;
        std::string Refusal;
    };
    const Case Cases[] = {
        { "a machine 0", With("2 2 0 0 1 1\n", Rows + "1 2\n0 2\n"),
            At(8, "«0 2»", "деталь 2 идёт на станок 0, а станки в задаче нумеруются от 1 до 2") },
        { "a machine beyond the count", With("2 2 0 0 1 1\n", Rows + "3 2\n1 2\n"),
            At(7, "«3 2»", "деталь 1 идёт на станок 3, а станки в задаче нумеруются от 1 до 2") },
        { "a row too short", With("2 2 0 0 1 1\n", "Times\n4 5\n6\n"),
            At(5, "«6»", "заявлено деталей 2 и станков 2, а нужна строка из 2 чисел") },
        { "a times row missing", With("2 2 0 0 1 1\n", "Times\n4 5\nMachines\n1 2\n2 1\n"),
            At(5, "«Machines»", "заявлено деталей 2 и станков 2, а нужна строка из 2 чисел") },
        { "no Times line", With("2 2 0 0 1 1\n", "4 5\n"), At(3, "«4 5»", "нужна строка «Times»") },
        { "five numbers", With("2 2 0 0 1\n", Rows),
            At(2, "«2 2 0 0 1»", "нужны шесть чисел: деталей, станков, два зерна, верхняя и нижняя границы") },
        { "too many machines", With("2 101 0 0 1 1\n", Rows),
            At(2, "«2 101 0 0 1 1»", "станков 101, а программа принимает не больше 100") },
        { "a bound too large", With("2 2 0 0 1000000001 1\n", Rows),
            At(2, "«2 2 0 0 1000000001 1»", "граница 1000000001 слишком велика") },
        { "a line after the last row", With("2 2 0 0 1 1\n", Rows + "1 2\n2 1\nEOF\n"),
            At(9, "«EOF»",
                "нужна строка «Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound»") },
        { "machines rows missing", With("2 2 0 0 1 1\n", Rows + "1 2\n"),
            "Файл «t.txt» обрывается: у задачи 1 не все строки времён («Times») и станков («Machines»)." },
        { "no names line", "2 2 0 0 1 1\n",
            At(1, "«2 2 0 0 1 1»",
                "нужна строка «Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound»") },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::istringstream In(C.Text);
        const TInstanceFile File = ReadTaillardFile(In, "t.txt");
        EXPECT_EQ(File.Refusal, C.Refusal);
        EXPECT_TRUE(File.Instances.empty());
    }
}

} // namespace
