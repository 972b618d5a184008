// What a file the user opens is taken for, decided on its bytes alone: the tables, the comparison window, or a
// refusal; and the counts the boxes and titles give in Russian.

#include "OpenedFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// N part lines of "0 3 1 4": every part on machines 0 and 1.
std::string Parts(int N)
{
    std::string Lines;
    for (int P = 0; P < N; ++P)
        Lines += "0 3 1 4\n";
    return Lines;
}

} // namespace

TEST(ReadOpenedFile, OnlyAShopBeyondTheTablesOrAFileOfSeveralFormatsLeavesTheTables)
{
    using TKind = TOpenedFile::TKind;
    struct Case {
        const char* Name;
        std::string Bytes;
        TKind Kind;
        std::string Text; // the box's text or the refusal, after "Файл «f.txt»"
    };
    const std::string Heading = "+++\ninstance ";
    const Case Cases[] = {
        { "a data file", "1 1 3\r\n1 2 2\r\n", TKind::Tables, "" },
        { "text", "hello\n", TKind::Tables, "" },
        { "ten parts on two machines", "10 2\n" + Parts(10), TKind::Tables, "" },
        // What the tables cannot hold within ten by ten they refuse in their own words, as ever.
        { "a small shop with a bad line", "2 2\n0 3 1 4\n0 x\n", TKind::Tables, "" },
        { "eleven parts", "11 2\n" + Parts(11), TKind::Instance,
            " — 11 деталей × 2 станка, больше таблиц 10 × 10; он открыт в окне «Сравнение правил»." },
        { "eleven machines", "# a comment\n\n1 11\n0 3 10 4\n", TKind::Instance,
            " — 1 деталь × 11 станков, больше таблиц 10 × 10; он открыт в окне «Сравнение правил»." },
        { "twenty-one parts", "21 2\n" + Parts(21), TKind::Instance,
            " — 21 деталь × 2 станка, больше таблиц 10 × 10; он открыт в окне «Сравнение правил»." },
        { "a collection of one", Heading + "one\n+++\n2 2\n" + Parts(2), TKind::Instance,
            " — задача «one», 2 детали × 2 станка; она открыта в окне «Сравнение правил»." },
        { "a collection of two", Heading + "one\n+++\n2 2\n" + Parts(2) + Heading + "two\n+++\n3 2\n" + Parts(3),
            TKind::Instance,
            " — сборник из 2 задач; первая из них, «one» (2 детали × 2 станка), открыта в окне «Сравнение правил»." },
        { "eleven parts, one line short", "11 2\n" + Parts(10), TKind::Refused,
            ", строка 1 («11 2»): заявлено деталей 11, а строк с маршрутами деталей 10." },
        { "a collection with a stray line", Heading + "one\n+++\n2 2\n" + Parts(2) + "stray\n", TKind::Refused,
            ", строка 7 («stray»): после маршрутов задачи нужна рамка «+++» или заголовок следующей задачи." },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::istringstream In(C.Bytes);
        const TOpenedFile Opened = ReadOpenedFile(In, "f.txt");
        EXPECT_EQ(Opened.Kind, C.Kind);
        EXPECT_EQ(Opened.Text, C.Text.empty() ? "" : "Файл «f.txt»" + C.Text);
        // A file for the tables is read again from its start.
        In.clear();
        In.seekg(0);
        EXPECT_TRUE(In.good());
    }
}

TEST(ReadOpenedFile, TheSubjectNamesTheInstanceAndItsSizePartsFirst)
{
    std::istringstream In("# instance wide\n12 3\n" + Parts(12));
    const TOpenedFile Opened = ReadOpenedFile(In, "/some/folder/f.txt");
    ASSERT_EQ(Opened.Kind, TOpenedFile::TKind::Instance);
    EXPECT_EQ(InstanceSubject(Opened.Instance), "wide (12 × 3)");
    EXPECT_EQ(Opened.Instance.Jobs.size(), 12u);
}

TEST(Counted, TheNounTakesTheFormItsNumberAsks)
{
    struct Case {
        std::uint64_t Count;
        const char* Text;
    };
    const Case Cases[] = { { 0, "0 станков" }, { 1, "1 станок" }, { 2, "2 станка" }, { 4, "4 станка" },
        { 5, "5 станков" }, { 11, "11 станков" }, { 12, "12 станков" }, { 14, "14 станков" }, { 21, "21 станок" },
        { 22, "22 станка" }, { 100, "100 станков" }, { 101, "101 станок" }, { 111, "111 станков" },
        { 1000, "1000 станков" } };
    for (const Case& C : Cases)
        EXPECT_EQ(Counted(C.Count, "станок", "станка", "станков"), C.Text) << C.Count;
}
