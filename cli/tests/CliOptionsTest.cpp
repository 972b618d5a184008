// The command line: what each way of writing the options gives, and how each mistake is told.

#include "CliOptions.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// Holds what one parser call gave, by value, so a test can look at it after the streams are gone.
// Options is empty both for a refused command line and for --help or --version; Exit tells the two
// apart, ceUsage for the first and ceSuccess for the second.
struct TParsed {
    std::optional<TCliOptions> Options;
    TCliExit Exit = ceSuccess;
    std::string Out, Err;
};

// Runs the real parser on an argument list written without the program name. Args is taken by
// value because the name is inserted at the front as argv[0], which leaves the caller's list
// unchanged. No null pointer ends the array, so the count is its only bound. The strings pointed
// to must live until the call returns.
TParsed Parse(std::vector<const char*> Args)
{
    Args.insert(Args.begin(), "algorithm5-cli");
    TParsed P;
    std::ostringstream Out, Err;
    const TCliParse Parsed = ParseCliArguments(static_cast<int>(Args.size()), Args.data(), Out, Err);
    P.Options = Parsed.Options;
    P.Exit = Parsed.Exit;
    P.Out = Out.str();
    P.Err = Err.str();
    return P;
}

// English words left in a message once the companion's name, option names, quoted values and the names of
// formats and libraries are taken out.
std::string EnglishIn(const std::string& Message)
{
    // Quoted values go because a message may repeat the user's own Latin text, such as «a.txt».
    // Option names match with one dash or two. What is left should be Russian text, digits and
    // punctuation; a new format or library name in a message has to be added to this list.
    const std::string Rest = std::regex_replace(Message,
        std::regex("algorithm5-cli|--?[a-z][a-z-]*|«[^»]*»|JSON|SVG|PNG|PDF|Gecode|SPT|LPT|MWKR|LWKR|MOPNR|FIFO"), "");
    std::smatch Word;
    // Runs of one or two Latin letters pass, so an x between two sizes is no English word. The
    // first longer run is returned rather than a flag, so a failed comparison with "" shows the
    // offending word.
    return std::regex_search(Rest, Word, std::regex("[A-Za-z]{3,}")) ? Word.str() : "";
}

} // namespace

TEST(CliArguments, EachWayOfWritingTheOptions)
{
    // One line mixes the two ways of giving a value: the next argument (--svg a.svg) and the same
    // argument after an equals sign (--png=a.png). --compare is left out because it is refused
    // beside --trace, --stats, --svg and others, as the next test shows.
    const TParsed All = Parse({ "--no-priorities", "--no-queues", "--json", "--svg", "a.svg", "--png=a.png", "--size",
        "640x480", "--trace", "--stats", "data.txt" });
    // ASSERT rather than EXPECT: the lines below dereference the optional, so the test must stop
    // here when it is empty. The parser's error text is streamed to show why.
    ASSERT_TRUE(All.Options) << All.Err;
    EXPECT_FALSE(All.Options->UsePriorities);
    EXPECT_FALSE(All.Options->UseQueues);
    EXPECT_TRUE(All.Options->Json && All.Options->Trace && All.Options->Stats && !All.Options->Best);
    EXPECT_EQ(All.Options->SvgPath, "a.svg");
    EXPECT_EQ(All.Options->PngPath, "a.png");
    EXPECT_EQ(All.Options->Width, 640);
    EXPECT_EQ(All.Options->Height, 480);
    EXPECT_EQ(All.Options->DataPaths, std::vector<std::string>{ "data.txt" });

    // Three options claim the one chart here: --best, --rule and --sequence. The expectation fixes
    // which pair is told first, --best with --rule.
    const TParsed Workbench
        = Parse({ "--rules", "--rule=mopnr", "--png", "%n.png", "--best", "--sequence", "answers/%n.seq", "a.txt" });
    EXPECT_NE(Workbench.Err.find("--best и --rule рисовали бы"), std::string::npos) << Workbench.Err;
    // With --best and --sequence gone, the same rule is accepted. The rule's name is written in
    // lower case and still gives MOPNR, and %n in the chart's name lets two data files share the
    // pattern.
    const TParsed Rules = Parse({ "--rules", "--rule=mopnr", "--png", "%n.png", "a.txt", "b.txt" });
    ASSERT_TRUE(Rules.Options) << Rules.Err;
    EXPECT_TRUE(Rules.Options->Rules);
    EXPECT_EQ(Rules.Options->DrawnRule, TDispatchRule::MOPNR);
    const TParsed Sequence = Parse({ "--sequence", "answers/%n.seq", "--svg", "%n.svg", "--best", "a.txt", "b.txt" });
    EXPECT_NE(Sequence.Err.find("--best и --sequence рисовали бы"), std::string::npos) << Sequence.Err;
    // The line refused just above without its --best: a sequence may be drawn when nothing else
    // claims the chart.
    const TParsed Checked = Parse({ "--sequence", "answers/%n.seq", "--svg", "%n.svg", "a.txt", "b.txt" });
    ASSERT_TRUE(Checked.Options) << Checked.Err;
    // The pattern is kept as written. The parser doesn't replace %n in the stored path, since one
    // value serves several data files, each with its own name.
    EXPECT_EQ(Checked.Options->SequencePath, "answers/%n.seq");
    EXPECT_FALSE(Checked.Options->Rules);
    const TParsed Picked = Parse({ "--instance", "ta01", "--json", "jsplib.txt" });
    ASSERT_TRUE(Picked.Options) << Picked.Err;
    EXPECT_EQ(Picked.Options->InstanceName, "ta01");

    // A data file alone: priorities and queues are on and the extras are off. A changed default,
    // the 812 by 498 chart size included, has to be changed here too.
    const TParsed Defaults = Parse({ "data.txt" });
    ASSERT_TRUE(Defaults.Options);
    EXPECT_TRUE(Defaults.Options->UsePriorities && Defaults.Options->UseQueues && !Defaults.Options->Json
        && !Defaults.Options->Trace && !Defaults.Options->Compare && !Defaults.Options->Best && !Defaults.Options->Rules
        && !Defaults.Options->DrawnRule && Defaults.Options->SequencePath.empty());
    EXPECT_EQ(Defaults.Options->Style, TChartStyle::BySize);
    EXPECT_EQ(Defaults.Options->InstanceName, "");
    EXPECT_EQ(Defaults.Options->Width, 812);
    EXPECT_EQ(Defaults.Options->Height, 498);
    // The PDF alone takes the chart's style and size too.
    const TParsed Document
        = Parse({ "--pdf", "out/%n.pdf", "--style", "colour", "--size", "400x300", "a.txt", "b.txt" });
    ASSERT_TRUE(Document.Options) << Document.Err;
    EXPECT_EQ(Document.Options->PdfPath, "out/%n.pdf");
    EXPECT_EQ(Document.Options->Style, TChartStyle::Colour);
    EXPECT_EQ(Document.Options->Width, 400);
    // std::pair deduces const char* for both literals although their lengths differ, so the two
    // pairs have one type and can share an initializer list.
    for (const auto& [Style, Chosen] :
        { std::pair{ "--style=colour", TChartStyle::Colour }, std::pair{ "--style=classic", TChartStyle::Classic } }) {
        const TParsed Styled = Parse({ "--png", "a.png", Style, "data.txt" });
        ASSERT_TRUE(Styled.Options) << Styled.Err;
        EXPECT_EQ(Styled.Options->Style, Chosen) << Style;
    }

    // One accepted line and what it must give. BestThreads stands last with a default, so rows
    // without --threads can leave it out and still expect 0.
    struct Case {
        std::vector<const char*> Args;
        std::vector<std::string> DataPaths;
        bool Best;
        double BestSeconds;
        unsigned BestThreads = 0;
    };
    // The value of --best is optional, so the parser must decide whether the next argument belongs
    // to it. In "--best 5 data.txt" the 5 is taken as seconds; in "--best data.txt" the name is no
    // number, so it stays a data file and the time is 10. After "--" nothing is taken as an option
    // or a value, which makes "--best -- 5" a search of 10 seconds on a file named 5. Rows without
    // --best still expect 10 in BestSeconds.
    const Case Cases[] = {
        { { "--best", "data.txt" }, { "data.txt" }, true, 10 },
        { { "data.txt", "--best" }, { "data.txt" }, true, 10 },
        { { "--best", "5", "data.txt" }, { "data.txt" }, true, 5 },
        { { "--best=2.5", "data.txt" }, { "data.txt" }, true, 2.5 },
        { { "--best", "1e2", "data.txt" }, { "data.txt" }, true, 100 },
        { { "--best", "--", "5" }, { "5" }, true, 10 }, // a file named like a number
        { { "--best", "5", "--", "7" }, { "7" }, true, 5 },
        { { "--best", "--threads", "1", "data.txt" }, { "data.txt" }, true, 10, 1 },
        { { "--threads=3", "--best=2", "data.txt" }, { "data.txt" }, true, 2, 3 },
        { { "--compare", "--json", "data.txt" }, { "data.txt" }, false, 10 },
        { { "data.txt", "--" }, { "data.txt" }, false, 10 }, // a trailing "--" names no file
        { { "--", "-odd-name.txt" }, { "-odd-name.txt" }, false, 10 },
        { { "a.txt", "--json", "b.txt", "--", "-c.txt", "--json" }, { "a.txt", "b.txt", "-c.txt", "--json" }, false,
            10 },
        { { "--svg", "%n.svg", "a.txt", "b.txt" }, { "a.txt", "b.txt" }, false, 10 },
    };
    // An empty Options ends the whole test at that row, because the checks after it dereference
    // it. The arguments are printed with each check, as the rows have no names.
    for (const Case& C : Cases) {
        const TParsed P = Parse(C.Args);
        ASSERT_TRUE(P.Options) << ::testing::PrintToString(C.Args) << P.Err;
        EXPECT_EQ(P.Options->DataPaths, C.DataPaths) << ::testing::PrintToString(C.Args);
        EXPECT_EQ(P.Options->Best, C.Best) << ::testing::PrintToString(C.Args);
        // Exact comparison of doubles works here because the expected values, 10, 5, 2.5, 100 and
        // 2, have exact binary forms. A row such as 0.1 would rest on both sides rounding alike.
        EXPECT_EQ(P.Options->BestSeconds, C.BestSeconds) << ::testing::PrintToString(C.Args);
        EXPECT_EQ(P.Options->BestThreads, C.BestThreads) << ::testing::PrintToString(C.Args);
        EXPECT_EQ(P.Err, "");
    }
}

// Each row holds one command line that must be refused. Beyond the told fragment, the loop checks
// what all refusals share: no options, the usage exit status, the program's name in front, the
// hint at --help, no stray English and nothing on standard output.
TEST(CliArguments, MistakesAreUsageErrorsToldInRussian)
{
    struct Case {
        std::vector<const char*> Args;
        // A fragment that must occur somewhere in the message, not the whole of it. Some rows give
        // only the end, such as «10x», where another row already fixes the beginning.
        const char* Told;
    };
    // Some rows look alike but take different paths. "--best 5" lacks a data file because the 5 is
    // taken as seconds. "--instance=" is told as an empty value, while a separate empty argument
    // reaches the option's own check and is told as a missing name. "out/%n.png" with x/a.txt and
    // y/a.txt still gives out/a.png twice, because %n drops the directory.
    const Case Cases[] = {
        { {}, "не указан файл данных" },
        { { "--" }, "не указан файл данных" },
        { { "--best", "5" }, "не указан файл данных" },
        { { "--json" }, "не указан файл данных" },
        { { "--bogus", "data.txt" }, "неизвестный параметр «--bogus»" },
        { { "-x.txt" }, "неизвестный параметр «-x.txt»" },
        { { "data.txt", "--svg" }, "у параметра --svg нет значения" },
        { { "--svg=", "data.txt" }, "у параметра --svg пустое значение" },
        { { "--best=", "data.txt" }, "у параметра --best пустое значение" },
        { { "--svg", "a.svg", "--svg", "b.svg", "data.txt" }, "параметр --svg задан больше одного раза" },
        { { "--json=yes", "data.txt" }, "параметр --json не принимает значения" },
        { { "--no-queues=1", "data.txt" }, "параметр --no-queues не принимает значения" },
        { { "--svg", "a.svg", "--size", "0x10", "data.txt" }, "--size: нужен размер ШИРИНАxВЫСОТА в пикселях" },
        { { "--svg", "a.svg", "--size", "10x", "data.txt" }, "а не «10x»" },
        { { "--svg", "a.svg", "--size", "99999x10", "data.txt" }, "каждая сторона от 1 до 20000" },
        { { "--svg", "a.svg", "--size=10x10x", "data.txt" }, "а не «10x10x»" },
        { { "--size", "640x480", "data.txt" }, "--size ничего не даёт без --svg, --png или --pdf" },
        { { "--style", "colour", "data.txt" }, "--style ничего не даёт без --svg, --png или --pdf" },
        { { "--svg", "a.svg", "--style", "color", "data.txt" },
            "--style: нужен вид «classic» или «colour», а не «color»" },
        { { "--compare", "--style=classic", "data.txt" }, "--style ничего не даёт вместе с --compare" },
        { { "--best=0", "data.txt" }, "--best: нужно время поиска в секундах, больше 0 и не больше 86400" },
        { { "--best", "0", "data.txt" }, "--best: нужно время поиска" },
        { { "--best", "-1", "data.txt" }, "а не «-1»" },
        { { "--best=ten", "data.txt" }, "а не «ten»" },
        { { "--best=5s", "data.txt" }, "а не «5s»" },
        { { "--best=100000", "data.txt" }, "а не «100000»" },
        { { "--threads", "2", "data.txt" }, "--threads ничего не даёт без --best" },
        { { "--best", "--threads", "0", "data.txt" }, "--threads: нужно число потоков, целое от 1 до 256, а не «0»" },
        { { "--best", "--threads=1.5", "data.txt" }, "а не «1.5»" },
        { { "--best", "--threads=all", "data.txt" }, "а не «all»" },
        { { "--trace", "--compare", "data.txt" }, "--trace ничего не даёт вместе с --compare" },
        { { "--compare", "--svg", "a.svg", "data.txt" }, "--svg ничего не даёт вместе с --compare" },
        { { "--compare", "--png=a.png", "data.txt" }, "--png ничего не даёт вместе с --compare" },
        { { "--best", "--compare", "data.txt" }, "--best ничего не даёт вместе с --compare" },
        { { "--compare", "--stats", "data.txt" }, "--stats ничего не даёт вместе с --compare" },
        { { "--compare", "--no-priorities", "data.txt" }, "--no-priorities ничего не даёт вместе с --compare" },
        { { "--no-queues", "--compare", "data.txt" }, "--no-queues ничего не даёт вместе с --compare" },
        { { "--rule", "SPT", "data.txt" }, "--rule ничего не даёт без --svg, --png или --pdf" },
        // Several settings of a chart without one: the size is told first, then the look.
        { { "--rule", "SPT", "--style", "colour", "--size", "1x1", "data.txt" }, "--size ничего не даёт без" },
        { { "--rule", "SPT", "--style", "colour", "data.txt" }, "--style ничего не даёт без" },
        { { "--pdf", "a.pdf", "--rule=LPT", "--sequence", "a.seq", "data.txt" },
            "--rule и --sequence рисовали бы в одну диаграмму" },
        { { "--svg", "a.svg", "--rule", "EDD", "data.txt" },
            "--rule: нужно правило SPT, LPT, MWKR, LWKR, MOPNR или FIFO, а не «EDD»" },
        { { "--svg", "a.svg", "--rule=LPT", "--best", "data.txt" }, "--best и --rule рисовали бы в одну диаграмму" },
        { { "--png", "a.png", "--rule=LPT", "--sequence", "a.seq", "data.txt" },
            "--rule и --sequence рисовали бы в одну диаграмму" },
        { { "--svg", "a.svg", "--sequence", "a.seq", "--best", "data.txt" },
            "--best и --sequence рисовали бы в одну диаграмму" },
        { { "--compare", "--rules", "data.txt" }, "--rules ничего не даёт вместе с --compare" },
        { { "--sequence", "a.seq", "--compare", "data.txt" }, "--sequence ничего не даёт вместе с --compare" },
        { { "--rules=1", "data.txt" }, "параметр --rules не принимает значения" },
        { { "--sequence=", "data.txt" }, "у параметра --sequence пустое значение" },
        { { "--svg", "chart.svg", "a.txt", "b.txt" }, "«a.txt» и «b.txt» рисовали бы в один файл «chart.svg»" },
        { { "--png", "out/%n.png", "x/a.txt", "y/a.txt" }, "вставьте в имя файла диаграммы %n" },
        { { "--pdf", "doc.pdf", "a.txt", "b.txt" }, "«a.txt» и «b.txt» рисовали бы в один файл «doc.pdf»" },
        { { "--compare", "--pdf", "doc.pdf", "data.txt" }, "--pdf ничего не даёт вместе с --compare" },
        { { "--instance=", "data.txt" }, "у параметра --instance пустое значение" },
        { { "--instance", "", "data.txt" }, "--instance: нужно имя задачи" },
        { { "data.txt", "--instance" }, "у параметра --instance нет значения" },
    };
    for (const Case& C : Cases) {
        const TParsed P = Parse(C.Args);
        const std::string Args = ::testing::PrintToString(C.Args);
        EXPECT_FALSE(P.Options) << Args;
        EXPECT_EQ(P.Exit, ceUsage) << Args;
        EXPECT_TRUE(P.Err.starts_with("algorithm5-cli: ")) << Args << "\n" << P.Err;
        EXPECT_NE(P.Err.find(C.Told), std::string::npos) << Args << "\n" << P.Err;
        // The line breaks at both ends are part of the check: the hint must stand on a line of its
        // own, after the message and not inside it.
        EXPECT_NE(P.Err.find("\nСправка: algorithm5-cli --help\n"), std::string::npos) << Args;
        // Option names and quoted arguments are taken out first, so a row like --bogus doesn't
        // count as English in the message.
        EXPECT_EQ(EnglishIn(P.Err), "") << Args << "\n" << P.Err;
        EXPECT_EQ(P.Out, "") << Args;
    }
}

// A second use is refused even when it changes nothing: the --pdf row gives the same path twice.
// Rows also mix the two ways of writing a value, since --best=5 and --best 3 are one option.
TEST(CliArguments, EveryOptionIsGivenOnlyOnce)
{
    struct Case {
        std::vector<const char*> Args;
        const char* Twice;
    };
    // The --rule, --style and --size rows carry --svg as well. Without a chart those options are a
    // mistake of their own, and the row would no longer have the repetition as its only fault.
    const Case Cases[] = {
        { { "--no-priorities", "--no-priorities" }, "--no-priorities" },
        { { "--no-queues", "--no-queues" }, "--no-queues" },
        { { "--json", "--json" }, "--json" },
        { { "--stats", "--stats" }, "--stats" },
        { { "--trace", "--trace" }, "--trace" },
        { { "--compare", "--compare" }, "--compare" },
        { { "--best", "--best" }, "--best" },
        { { "--best=5", "--best", "3" }, "--best" },
        { { "--rules", "--rules" }, "--rules" },
        { { "--svg", "a.svg", "--rule", "SPT", "--rule=LPT" }, "--rule" },
        { { "--sequence", "a.seq", "--sequence", "b.seq" }, "--sequence" },
        { { "--svg", "a.svg", "--svg", "b.svg" }, "--svg" },
        { { "--png", "a.png", "--png=b.png" }, "--png" },
        { { "--pdf", "a.pdf", "--pdf", "a.pdf" }, "--pdf" },
        { { "--svg", "a.svg", "--style", "colour", "--style=colour" }, "--style" },
        { { "--svg", "a.svg", "--size", "640x480", "--size", "640x480" }, "--size" },
        { { "--instance", "ft06", "--instance=la01" }, "--instance" },
    };
    // C is a copy, not a reference, because the data file is added to its arguments. With the file
    // in place, a missing one can't be the reason for the refusal.
    for (Case C : Cases) {
        C.Args.push_back("data.txt");
        const TParsed P = Parse(C.Args);
        const std::string Args = ::testing::PrintToString(C.Args);
        EXPECT_FALSE(P.Options) << Args;
        EXPECT_EQ(P.Exit, ceUsage) << Args;
        // The name is searched together with the words on both sides of it, so a message about
        // --rules can't pass for one about --rule.
        EXPECT_NE(P.Err.find("параметр " + std::string(C.Twice) + " задан больше одного раза"), std::string::npos)
            << Args << "\n"
            << P.Err;
    }
}

// The limit is on the area, apart from the limit of 20000 on each side. 8192 x 8192 is 67108864,
// exactly the cap, and is taken; 8193 x 8192 is 67117056 and is refused. At full width 20000 x
// 3355 gives 67100000, just under, and 20000 x 3356 gives 67120000, just over.
TEST(CliArguments, APictureOfMoreThanItsAreaCapIsRefusedNamingTheCap)
{
    struct Case {
        const char* Size;
        bool Taken;
    };
    // 64 Mi pixels of four bytes: a quarter of a gigabyte.
    const Case Cases[] = {
        { "8192x8192", true },
        { "20000x3355", true },
        { "1x20000", true },
        { "8193x8192", false },
        { "20000x3356", false },
        { "20000x20000", false },
    };
    for (const Case& C : Cases) {
        const TParsed P = Parse({ "--png", "a.png", "--size", C.Size, "data.txt" });
        EXPECT_EQ(P.Options.has_value(), C.Taken) << C.Size << "\n" << P.Err;
        // Accepted sizes have no message to look at, so the remaining checks are for refused ones
        // only.
        if (C.Taken)
            continue;
        EXPECT_EQ(P.Exit, ceUsage) << C.Size;
        EXPECT_NE(P.Err.find("67108864 пикселей (например, 8192x8192)"), std::string::npos) << P.Err;
        EXPECT_NE(P.Err.find("а не «" + std::string(C.Size) + "»"), std::string::npos) << P.Err;
    }
}

// Drawing over an input would destroy it, so the parser has to notice when both names lead to one
// file. The rows reach the same file by its plain path, by %n, through "./", through a symbolic
// link and through a hard link. The files are really created because links can't be recognised
// from the text of a path.
TEST(CliArguments, AChartOntoAFileItReadsIsRefusedNamingBoth)
{
    TTempDir Dir;
    const std::string Data = Dir.File("data.txt");
    const std::string Other = Dir.File("data-chart.txt");
    const std::string Sequence = Dir.File("answer.seq");
    WriteBytes(Data, "1 1 3\r\n");
    WriteBytes(Other, "1 1 4\r\n");
    WriteBytes(Sequence, "1: 1\n");
    // The link's target is relative, and a relative target is resolved from the directory that
    // holds the link, so link.svg leads to Data. The hard link below is a second name for the same
    // file, with no target path to follow.
    std::filesystem::create_symlink("data.txt", Dir.File("link.svg"));
    std::filesystem::create_hard_link(Data, Dir.File("hard.png"));
    // For data.txt this pattern expands to data.txt in the same directory, which is the data file
    // itself.
    const std::string Pattern = Dir.File("%n.txt");

    // The arguments are std::string here because the paths are only known at run time. Chart is
    // the path as the message shows it, with %n replaced but "./" kept. Input begins with the kind
    // of file and an open quotation mark; the check below adds the closing one.
    struct Case {
        std::vector<std::string> Args;
        std::string Chart, Input;
    };
    const Case Cases[] = {
        { { "--svg", Data, Data }, Data, "файла данных «" + Data },
        { { "--svg", Pattern, Data }, Data, "файла данных «" + Data },
        { { "--png", Pattern, Data }, Data, "файла данных «" + Data },
        { { "--pdf", Dir.File("./data.txt"), Data }, Dir.File("./data.txt"), "файла данных «" + Data },
        { { "--svg", Dir.File("link.svg"), Data }, Dir.File("link.svg"), "файла данных «" + Data },
        { { "--png", Dir.File("hard.png"), Data }, Dir.File("hard.png"), "файла данных «" + Data },
        // The first file's chart would land on the second file before it is read.
        { { "--png", Dir.File("%n-chart.txt"), Data, Other }, Other, "файла данных «" + Other },
        { { "--pdf", Sequence, "--sequence", Sequence, Data }, Sequence, "файла последовательности «" + Sequence },
        { { "--svg", Dir.File("%n.seq"), "--sequence", Dir.File("answer.seq"), Dir.File("answer.txt") }, Sequence,
            "файла последовательности «" + Sequence },
    };
    for (const Case& C : Cases) {
        // These pointers borrow from C.Args and stay valid only while its strings are neither
        // changed nor destroyed, which holds for the whole pass of the loop.
        std::vector<const char*> Args;
        for (const std::string& Arg : C.Args)
            Args.push_back(Arg.c_str());
        const TParsed P = Parse(Args);
        const std::string Shown = ::testing::PrintToString(C.Args);
        EXPECT_FALSE(P.Options) << Shown;
        EXPECT_EQ(P.Exit, ceUsage) << Shown;
        EXPECT_NE(P.Err.find("записал бы «" + C.Chart + "» поверх " + C.Input + "»"), std::string::npos)
            << Shown << "\n"
            << P.Err;
        EXPECT_NE(P.Err.find("\nСправка: algorithm5-cli --help\n"), std::string::npos) << Shown;
    }

    // Charts beside the files they are drawn from are no inputs.
    for (const std::vector<std::string>& Args : { std::vector<std::string>{ "--svg", Dir.File("%n.svg"), Data },
             std::vector<std::string>{ "--png", Dir.File("%n.png"), "--sequence", Sequence, Data, Other } }) {
        std::vector<const char*> Pointers;
        for (const std::string& Arg : Args)
            Pointers.push_back(Arg.c_str());
        const TParsed P = Parse(Pointers);
        EXPECT_TRUE(P.Options) << ::testing::PrintToString(Args) << P.Err;
    }
    // The command lines above name this file as a chart, yet it must still hold its first bytes:
    // parsing may compare paths but must not open a chart for writing.
    EXPECT_EQ(ReadBytes(Data), "1 1 3\r\n");
}

// Success with empty Options is how a caller learns that there is nothing to run and nothing went
// wrong. A data file beside --help doesn't change that.
TEST(CliArguments, HelpAndVersionPrintAndLeaveNothingToRun)
{
    for (const char* Asked : { "--help", "-h" }) {
        const TParsed Help = Parse({ Asked, "data.txt" });
        EXPECT_FALSE(Help.Options);
        EXPECT_EQ(Help.Exit, ceSuccess);
        EXPECT_TRUE(Help.Out.starts_with("Использование: algorithm5-cli [--no-priorities]")) << Help.Out;
        EXPECT_EQ(Help.Err, "");
    }
    const TParsed Version = Parse({ "--version" });
    EXPECT_FALSE(Version.Options);
    EXPECT_EQ(Version.Exit, ceSuccess);
    // rfind with position 0 can match only at the very start, so this is a prefix test. What
    // follows the name is left open, and a new version number doesn't break the test.
    EXPECT_EQ(Version.Out.rfind("algorithm5-cli ", 0), 0u);
}

TEST(CliArguments, TheHelpExplainsEveryOptionInRussianAndTheSynopsisNamesThem)
{
    const std::string Help = Parse({ "--help" }).Out;
    // The synopsis is the text up to the first empty line. The loop below reads only what follows
    // it, so a synopsis line isn't mistaken for an explanation.
    const std::string Synopsis = Help.substr(0, Help.find("\n\n"));
    EXPECT_NE(Synopsis.find("[--] ФАЙЛ_ДАННЫХ..."), std::string::npos) << Synopsis;
    std::istringstream Lines(Help.substr(Synopsis.size()));
    std::vector<std::string> Explained;
    for (std::string Line; std::getline(Lines, Line);) {
        // Counts letters instead of bytes: in UTF-8 the bytes that continue a character have the
        // form 10xxxxxx and are skipped. A Cyrillic letter takes two bytes but counts once, so the
        // limit of 100 is about the width a reader sees.
        const auto Letters = std::count_if(Line.begin(), Line.end(), [](char C) { return (C & 0xC0) != 0x80; });
        EXPECT_LE(Letters, 100) << Line;
        // An explanation starts with two spaces and a dash. Further lines of the same explanation
        // and general text don't, and are held only to the width.
        if (!Line.starts_with("  -"))
            continue;
        // Searching for two dashes steps over a short name, so "-h, --help" gives --help. The name
        // ends at a space, comma, equals sign or bracket, so "--best[=СЕКУНДЫ]" gives --best.
        const size_t Name = Line.find("--");
        const std::string Option = Line.substr(Name, Line.find_first_of(" ,=[", Name) - Name);
        Explained.push_back(Option);
        EXPECT_EQ(EnglishIn(Line), "") << Line;
        if (Option != "--help" && Option != "--version") { // each stands alone
            EXPECT_NE(Synopsis.find("[" + Option), std::string::npos) << Option;
        }
    }
    // Both the set and the order are fixed, so an option added to the help, moved or dropped must
    // be changed here as well.
    EXPECT_EQ(Explained,
        (std::vector<std::string>{ "--no-priorities", "--no-queues", "--json", "--stats", "--trace", "--compare",
            "--best", "--threads", "--rules", "--rule", "--sequence", "--svg", "--png", "--pdf", "--style", "--size",
            "--instance", "--help", "--version" }));
    for (const char* Written : { "--best[=СЕКУНДЫ]", "--threads ЧИСЛО", "--rule ПРАВИЛО", "--sequence ФАЙЛ",
             "--svg ФАЙЛ", "--png ФАЙЛ", "--pdf ФАЙЛ", "--style ВИД", "--size ШxВ", "--instance ИМЯ", "-h, --help" })
        EXPECT_NE(Help.find(Written), std::string::npos) << Written;
    // How a file named like a number is given, and what the exit statuses mean.
    EXPECT_NE(Help.find("algorithm5-cli --best -- 5"), std::string::npos);
    EXPECT_NE(Help.find("Код завершения: 0"), std::string::npos);
}

TEST(ChartPathFor, ThePatternTakesTheDataFilesName)
{
    const struct {
        const char* Pattern;
        const char* Data;
        const char* Path;
    } Cases[] = {
        { "out/%n.svg", "/data/FT06.txt", "out/FT06.svg" },
        { "%n-%n.png", "rel/x.y.txt", "x.y-x.y.png" },
        { "plain.svg", "a.txt", "plain.svg" },
        { "100%.svg", "a.txt", "100%.svg" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(ChartPathFor(C.Pattern, C.Data), C.Path) << C.Pattern;
}
