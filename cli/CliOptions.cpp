#include "CliOptions.h"

#include "CliHelp.h"
#include "FileSystem.h"
#include "TInstance.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace {

// A picture larger than this is surely a typing slip, and would take gigabytes.
constexpr int MaxSide = 20000;
// A picture's points at four bytes each stay within a quarter of a gigabyte.
constexpr long long MaxArea = 8192LL * 8192;
// A day is more than any search of ten parts needs; more is surely a typing slip.
constexpr double MaxSeconds = 86400;

// A number the way a time budget is written: digits, perhaps a sign, a point and an exponent, nothing else.
bool IsNumber(const std::string& Text, double& Value)
{
    const char* Begin = Text.data();
    const char* End = Begin + Text.size();
    if (Begin != End && (*Begin == '+' || *Begin == '-'))
        ++Begin;
    if (Begin == End || !(std::isdigit(static_cast<unsigned char>(*Begin)) || *Begin == '.'))
        return false;
    const auto Read = std::from_chars(Begin, End, Value);
    if (Text[0] == '-')
        Value = -Value;
    return Read.ec == std::errc() && Read.ptr == End;
}

// --best takes its budget after "=" or as the next argument when that is a number, so that "--best 5" means
// five seconds and "--best data.txt" the default budget. A file named like a number goes after "--".
std::vector<std::string> JoinBestBudget(std::vector<std::string> Args)
{
    std::vector<std::string> Joined;
    for (size_t I = 0; I < Args.size(); ++I) {
        if (Args[I] == "--") {
            Joined.insert(Joined.end(), Args.begin() + static_cast<std::ptrdiff_t>(I), Args.end());
            break;
        }
        double Ignored;
        if (Args[I] == "--best" && I + 1 < Args.size() && IsNumber(Args[I + 1], Ignored))
            Joined.push_back("--best=" + Args[++I]);
        else
            Joined.push_back(Args[I]);
    }
    return Joined;
}

// An option written with "=" and nothing after it: CLI11 would take the next argument as its value.
std::string EmptyValue(const std::vector<std::string>& Args)
{
    for (const std::string& Arg : Args) {
        if (Arg == "--")
            break;
        if (Arg.starts_with("--") && Arg.size() > 3 && Arg.ends_with("=") && Arg.find('=') == Arg.size() - 1)
            return Arg.substr(0, Arg.size() - 1);
    }
    return "";
}

// The option's name at the start of one of CLI11's messages ("--svg: ...", "json was given ...").
std::string LeadingName(const std::string& Message)
{
    const std::string Name = Message.substr(0, Message.find_first_of(": "));
    return Name.starts_with("-") ? Name : "--" + Name;
}

template <typename TError> bool Is(const CLI::ParseError& Error)
{
    return dynamic_cast<const TError*>(&Error) != nullptr;
}

// CLI11's own texts are English; the companion says the same in Russian.
std::string RussianMessage(const CLI::ParseError& Error, const CLI::App& App)
{
    const std::string Message = Error.what();
    // The file is looked for before the unknown options; an unknown option explains a missing file better.
    std::string Extras;
    for (const std::string& Extra : App.remaining())
        if (Extra != "--")
            Extras += std::string(Extras.empty() ? "" : ", ")
                + (Extra.starts_with("-") ? "неизвестный параметр " : "лишний аргумент ") + Quoted(Extra);
    if (!Extras.empty() && (Is<CLI::ExtrasError>(Error) || Is<CLI::RequiredError>(Error)))
        return Extras;
    if (Is<CLI::RequiredError>(Error))
        return "не указан файл данных";
    if (Is<CLI::ValidationError>(Error)) // our own checks, whose words follow the option's name
        return Message;
    if (Is<CLI::ExcludesError>(Error)) {
        const size_t Between = Message.find(" excludes ");
        std::string One = Message.substr(0, Between);
        std::string Other = Between == std::string::npos ? "" : Message.substr(Between + 10);
        if (One == "--compare")
            std::swap(One, Other);
        return One + " ничего не даёт вместе с " + Other
            + (Other == "--compare" ? ": --compare только сравнивает время обработки партии четырёх прогонов" : "");
    }
    if (Is<CLI::ArgumentMismatch>(Error)) {
        const std::string Name = LeadingName(Message);
        if (Message.find(" missing") != std::string::npos)
            return "у параметра " + Name + " нет значения";
        if (Message.find("flag override") != std::string::npos)
            return "параметр " + Name + " не принимает значения";
        if (Message.find("At Most") != std::string::npos)
            return "параметр " + Name + " задан больше одного раза";
    }
    return "неверные параметры командной строки";
}

CLI::Validator Check(std::function<std::string(const std::string&)> Refusal)
{
    return CLI::Validator([Refusal](std::string& Value) { return Refusal(Value); }, "");
}

bool ParseSize(const std::string& Text, int& Width, int& Height)
{
    const size_t X = Text.find('x');
    if (X == std::string::npos)
        return false;
    const char* End = Text.data() + Text.size();
    const auto W = std::from_chars(Text.data(), Text.data() + X, Width);
    const auto H = std::from_chars(Text.data() + X + 1, End, Height);
    return W.ec == std::errc() && W.ptr == Text.data() + X && H.ec == std::errc() && H.ptr == End && Width > 0
        && Height > 0 && Width <= MaxSide && Height <= MaxSide;
}

std::string SizeRefusal(const std::string& Text)
{
    int Width = 0, Height = 0;
    if (!ParseSize(Text, Width, Height))
        return "нужен размер ШИРИНАxВЫСОТА в пикселях, каждая сторона от 1 до 20000, а не " + Quoted(Text);
    const long long Area = static_cast<long long>(Width) * Height;
    if (Area > MaxArea)
        return "нужен рисунок не больше " + std::to_string(MaxArea) + " пикселей (например, 8192x8192), а не "
            + Quoted(Text) + " (" + std::to_string(Area) + " пикселей)";
    return "";
}

// A chart that would replace a file the call reads: a data file, or the sequence file as named for each data
// file. Files are compared, not names, so a link, a second hard link or "./" in the name is caught too.
std::string ChartOverAnInput(const TCliOptions& Options)
{
    std::map<TFileIdentity, std::pair<const char*, std::string>> Inputs;
    for (const std::string& DataPath : Options.DataPaths) {
        if (const auto Identity = FileIdentity(DataPath))
            Inputs.emplace(*Identity, std::pair{ "файла данных", DataPath });
        const std::string Sequence = ChartPathFor(Options.SequencePath, DataPath);
        if (const auto Identity = Options.SequencePath.empty() ? std::nullopt : FileIdentity(Sequence))
            Inputs.emplace(*Identity, std::pair{ "файла последовательности", Sequence });
    }
    for (const std::string& DataPath : Options.DataPaths)
        for (const auto& [Name, Pattern] : { std::pair{ "--svg", &Options.SvgPath },
                 std::pair{ "--png", &Options.PngPath }, std::pair{ "--pdf", &Options.PdfPath } }) {
            const std::string Chart = Pattern->empty() ? "" : ChartPathFor(*Pattern, DataPath);
            const auto Identity = Chart.empty() ? std::nullopt : FileIdentity(Chart);
            const auto Input = Identity ? Inputs.find(*Identity) : Inputs.end();
            if (Input != Inputs.end())
                return std::string(Name) + " записал бы " + Quoted(Chart) + " поверх " + Input->second.first + " "
                    + Quoted(Input->second.second) + "; выберите другое имя файла";
        }
    return "";
}

// Charts of two files in one file would leave only the last.
std::string SharedChart(const TCliOptions& Options)
{
    std::map<std::string, std::string> Writers;
    for (const std::string& DataPath : Options.DataPaths)
        for (const std::string* Pattern : { &Options.SvgPath, &Options.PngPath, &Options.PdfPath }) {
            if (Pattern->empty())
                continue;
            const auto [At, Fresh] = Writers.emplace(ChartPathFor(*Pattern, DataPath), DataPath);
            if (!Fresh)
                return Quoted(At->second) + " и " + Quoted(DataPath) + " рисовали бы в один файл " + Quoted(At->first)
                    + "; вставьте в имя файла диаграммы %n (имя файла данных)";
        }
    return "";
}

// A chart shows one schedule: the run's, or else the best, a rule's or a hand-made one.
std::string TwoDrawnSchedules(const TCliOptions& Options, bool Sequence)
{
    if (Options.SvgPath.empty() && Options.PngPath.empty() && Options.PdfPath.empty())
        return "";
    std::vector<std::string> Drawn;
    for (const auto& [Given, Name] : { std::pair{ Options.Best, "--best" },
             std::pair{ Options.DrawnRule.has_value(), "--rule" }, std::pair{ Sequence, "--sequence" } })
        if (Given)
            Drawn.push_back(Name);
    if (Drawn.size() < 2)
        return "";
    return Drawn[0] + " и " + Drawn[1] + " рисовали бы в одну диаграмму разные расписания; оставьте одно";
}

std::string BudgetRefusal(const std::string& Text)
{
    double Seconds = 0;
    if (IsNumber(Text, Seconds) && Seconds > 0 && Seconds <= MaxSeconds)
        return "";
    return "нужно время поиска в секундах, больше 0 и не больше 86400, а не " + Quoted(Text);
}

// More threads than this would only share the same few cores.
constexpr double MaxThreads = 256;

std::string ThreadsRefusal(const std::string& Text)
{
    double Threads = 0;
    if (IsNumber(Text, Threads) && Threads >= 1 && Threads <= MaxThreads && Threads == static_cast<int>(Threads))
        return "";
    return "нужно число потоков, целое от 1 до 256, а не " + Quoted(Text);
}

std::string RuleRefusal(const std::string& Text)
{
    return RuleByCode(Text) ? "" : "нужно правило SPT, LPT, MWKR, LWKR, MOPNR или FIFO, а не " + Quoted(Text);
}

std::string InstanceRefusal(const std::string& Text)
{
    return Text.empty() ? "нужно имя задачи, как в заголовке «instance ИМЯ» сборника" : "";
}

std::string StyleRefusal(const std::string& Text)
{
    return Text == "classic" || Text == "colour" ? "" : "нужен вид «classic» или «colour», а не " + Quoted(Text);
}

// One option of the command line: how it is written, what it takes, how the help explains it, and what it
// conflicts with. Every option is given at most once, since a second one would silently win or silently add
// nothing.
struct TOptionRow {
    const char* Name = "";
    // The value's name in the help; "" for a flag, which takes no value.
    const char* Value = "";
    // A flag whose value may follow after "=" (or, for --best, as the next argument) takes this when none does.
    const char* Default = nullptr;
    const char* Help = "";
    // The value's own check: why it is refused, or "".
    std::string (*Refusal)(const std::string&) = nullptr;
    // The option that leaves this one nothing to do, when given with it.
    const char* Excludes = nullptr;
    // Why this one does nothing without a chart to draw, when it is a chart's setting.
    const char* WithoutChart = nullptr;
};

// The options in the order the help lists them.
const TOptionRow OptionTable[] = {
    { .Name = "--no-priorities", .Help = "брать ждущие детали по порядку их номеров", .Excludes = "--compare" },
    { .Name = "--no-queues",
        .Help = "выбирать следующую деталь для станка, только когда он освободится",
        .Excludes = "--compare" },
    { .Name = "--json", .Help = "напечатать прогон в JSON" },
    { .Name = "--stats",
        .Help = "добавить загрузку каждого станка и нижние границы времени обработки партии",
        .Excludes = "--compare" },
    { .Name = "--trace",
        .Help = "рассказать прогон по циклам: что попало в очередь станка и из каких деталей выбрано, что началось, "
                "куда перешли часы, что завершилось",
        .Excludes = "--compare" },
    { .Name = "--compare", .Help = "выполнить все четыре сочетания параметров и сравнить время обработки партии" },
    { .Name = "--best",
        .Value = "СЕКУНДЫ",
        .Default = "10",
        .Help = "после прогона найти расписание с кратчайшим временем обработки партии (Gecode), искать не дольше "
                "СЕКУНДЫ (по умолчанию 10); напечатать его после отчётов, добавить в JSON и нарисовать с --svg и "
                "--png",
        .Refusal = BudgetRefusal,
        .Excludes = "--compare" },
    { .Name = "--threads",
        .Value = "ЧИСЛО",
        .Help = "искать с --best в ЧИСЛО потоков (по умолчанию по одному на ядро); с одним потоком поиск каждый раз "
                "приходит к одному и тому же",
        .Refusal = ThreadsRefusal,
        .Excludes = "--compare" },
    { .Name = "--rules",
        .Help = "после отчётов напечатать таблицу: время обработки партии по шести классическим правилам (SPT, LPT, "
                "MWKR, LWKR, MOPNR, FIFO), по алгоритму 5 при четырёх сочетаниях параметров и с --best лучшее, "
                "каждое с отношением к нижней границе, кратчайшее отмечено; добавить правила в JSON",
        .Excludes = "--compare" },
    { .Name = "--rule",
        .Value = "ПРАВИЛО",
        .Help = "нарисовать с --svg, --png и --pdf расписание по правилу SPT, LPT, MWKR, LWKR, MOPNR или FIFO",
        .Refusal = RuleRefusal,
        .Excludes = "--compare",
        .WithoutChart = "это правило, чьё расписание рисуется" },
    { .Name = "--sequence",
        .Value = "ФАЙЛ",
        .Help = "проверить своё расписание из ФАЙЛА (на каждый станок строка «станок: детали по порядку», например "
                "«3: 2 1 3»): после отчётов напечатать его время обработки партии, нижнюю границу и критические "
                "операции, добавить в JSON и нарисовать с --svg, --png и --pdf",
        .Excludes = "--compare" },
    { .Name = "--svg", .Value = "ФАЙЛ", .Help = "нарисовать диаграмму Ганта в файл SVG", .Excludes = "--compare" },
    { .Name = "--png", .Value = "ФАЙЛ", .Help = "нарисовать диаграмму Ганта в файл PNG", .Excludes = "--compare" },
    { .Name = "--pdf",
        .Value = "ФАЙЛ",
        .Help = "записать документ PDF, как его печатает программа: заголовок, диаграмму Ганта и оба отчёта",
        .Excludes = "--compare" },
    { .Name = "--style",
        .Value = "ВИД",
        .Help = "вид диаграммы: «classic» — как в окне программы (по умолчанию для задач не больше 10 деталей и 10 "
                "станков, больше в ней не помещается) или «colour» — цветная, каждая деталь своим цветом, с осью "
                "времени и легендой (по умолчанию для задач больше)",
        .Refusal = StyleRefusal,
        .Excludes = "--compare",
        .WithoutChart = "это вид диаграммы" },
    { .Name = "--size",
        .Value = "ШxВ",
        .Help = "размер диаграммы в пикселях, каждая сторона от 1 до 20000, всего не больше 67108864 пикселей (по "
                "умолчанию 812x498)",
        .Refusal = SizeRefusal,
        .Excludes = "--compare",
        .WithoutChart = "это размер диаграммы" },
    { .Name = "--instance",
        .Value = "ИМЯ",
        .Help = "из файла задач выполнить только задачу ИМЯ (как в заголовке «instance ИМЯ» сборника); без него "
                "задачи файла выполняются по очереди",
        .Refusal = InstanceRefusal },
};

// What the options hold as typed, before they are checked together: a text for each option of the table
// that takes a value, by its name.
using TTyped = std::map<std::string, std::string>;

// The help and the version, the description and the footer the help ends with.
void Describe(CLI::App& App)
{
    App.formatter(RussianHelp());
    App.set_help_flag("-h,--help", "вывести эту справку");
    App.set_version_flag("--version", std::string(CliName) + " " + A5_VERSION, "вывести версию программы");
    App.footer(
        "Число сразу после --best — время поиска в секундах: --best 5 то же, что --best=5. Файл данных, названный "
        "как число, указывают после --: algorithm5-cli --best -- 5.\n"
        "\n"
        "С несколькими файлами данных вывод каждого следует за строкой «==> ФАЙЛ <==», а с --json каждый файл — "
        "один объект JSON в строке. В имени файла диаграммы %n заменяется именем файла данных без папки и "
        "расширения: --svg 'out/%n.svg'. О файле, который не удалось обработать, сказано в стандартном потоке "
        "ошибок, а остальные всё равно обрабатываются.\n"
        "\n"
        "Файл данных — в формате программы или в стандартном формате задач цеха (строка «число_деталей "
        "число_станков», затем на каждую деталь строка пар «станок время», станки с 0), а также сборник задач "
        "под заголовками «instance ИМЯ» или задачи в формате Тайяра. Задача больше 10 деталей или 10 станков, "
        "задача сборника и задача Тайяра "
        "выполняются в своём размере, до "
        + std::to_string(MaxInstanceParts) + " деталей, " + std::to_string(MaxInstanceMachines) + " станков и "
        + std::to_string(MaxInstanceOperations)
        + " операций; перед отчётами печатаются её имя и описание. Задачи файла, где их несколько, выполняются по "
          "очереди, как несколько файлов, со строкой «==> ФАЙЛ: ЗАДАЧА <==», а %n в именах файлов — имя задачи. С "
          "--sequence каждый файл "
          "данных проверяется со своей последовательностью: %n в её имени заменяется именем файла данных, "
          "--sequence 'ответы/%n.seq'; без %n одна последовательность проверяется с каждым файлом.\n"
          "\n"
          "Код завершения: 0 — успех; 1 — файл не удалось прочитать, данные, задача или последовательность "
          "отвергнуты, вид «classic» задан для задачи больше 10 × 10, чтение файла остановила "
          "проверка номеров (отчёты тогда всё же напечатаны) или не удалось записать вывод или диаграмму; "
          "2 — ошибка в параметрах.");
}

// Gives CLI11 every row of the table, each option with a value taking its text into Typed.
void AddOptions(CLI::App& App, TTyped& Typed)
{
    for (const TOptionRow& Row : OptionTable) {
        CLI::Option* Option = nullptr;
        if (!*Row.Value)
            Option = App.add_flag(Row.Name)->disable_flag_override();
        else if (Row.Default)
            Option = App.add_flag(std::string(Row.Name) + "{" + Row.Default + "}", Typed[Row.Name]);
        else
            Option = App.add_option(Row.Name, Typed[Row.Name]);
        Option->description(Row.Help)->type_name(Row.Value)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
        if (Row.Refusal)
            Option->check(Check(Row.Refusal));
    }
    for (const TOptionRow& Row : OptionTable)
        if (Row.Excludes)
            App.get_option(Row.Excludes)->excludes(App.get_option(Row.Name));
}

// What was typed turned into the options, and the options checked together; a refusal, or "".
std::string Settled(TCliOptions& O, const CLI::App& App, const TTyped& Typed)
{
    const auto Given = [&](const char* Name) { return App.get_option(Name)->count() > 0; };
    O.UsePriorities = !Given("--no-priorities");
    O.UseQueues = !Given("--no-queues");
    O.Json = Given("--json");
    O.Stats = Given("--stats");
    O.Trace = Given("--trace");
    O.Compare = Given("--compare");
    O.Rules = Given("--rules");
    O.Best = Given("--best");
    if (O.Best)
        IsNumber(Typed.at("--best"), O.BestSeconds);
    if (Given("--threads")) {
        if (!O.Best)
            return "--threads ничего не даёт без --best: это число потоков поиска";
        double Threads = 0;
        IsNumber(Typed.at("--threads"), Threads);
        O.BestThreads = static_cast<unsigned>(Threads);
    }
    O.SequencePath = Typed.at("--sequence");
    O.SvgPath = Typed.at("--svg");
    O.PngPath = Typed.at("--png");
    O.PdfPath = Typed.at("--pdf");
    const bool Charts = !O.SvgPath.empty() || !O.PngPath.empty() || !O.PdfPath.empty();
    // From the last row up: the chart's size, its look, then whose schedule it shows.
    for (size_t I = std::size(OptionTable); I-- > 0;)
        if (OptionTable[I].WithoutChart && Given(OptionTable[I].Name) && !Charts)
            return std::string(OptionTable[I].Name)
                + " ничего не даёт без --svg, --png или --pdf: " + OptionTable[I].WithoutChart;
    if (Given("--size"))
        ParseSize(Typed.at("--size"), O.Width, O.Height);
    if (Given("--style"))
        O.Style = Typed.at("--style") == "colour" ? TChartStyle::Colour : TChartStyle::Classic;
    O.InstanceName = Typed.at("--instance");
    if (Given("--rule"))
        O.DrawnRule = RuleByCode(Typed.at("--rule"));
    if (std::string Twice = TwoDrawnSchedules(O, Given("--sequence")); !Twice.empty())
        return Twice;
    if (std::string Shared = SharedChart(O); !Shared.empty())
        return Shared;
    return ChartOverAnInput(O);
}

} // namespace

std::string ChartPathFor(const std::string& Pattern, const std::string& DataPath)
{
    return NamedPath(Pattern, std::filesystem::path(DataPath).stem().string());
}

std::string NamedPath(const std::string& Pattern, const std::string& Name)
{
    std::string Path;
    for (size_t I = 0; I < Pattern.size(); ++I) {
        if (Pattern.compare(I, 2, "%n") == 0) {
            Path += Name;
            ++I;
        } else {
            Path += Pattern[I];
        }
    }
    return Path;
}

TCliParse ParseCliArguments(int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err)
{
    TTyped Typed;
    TCliOptions O;
    CLI::App App("Строит расписание по файлу данных (по строке «деталь станок время» на каждый шаг маршрута) и "
                 "печатает оба отчёта программы, разделённые пустой строкой, или один объект JSON с --json. "
                 "Файл данных только читается.",
        CliName);
    Describe(App);
    AddOptions(App, Typed);
    App.add_option("ФАЙЛ_ДАННЫХ", O.DataPaths)->required();

    std::vector<std::string> Args(Argv + std::min(Argc, 1), Argv + Argc);
    auto Refuse = [&](const std::string& Why) {
        Err << CliName << ": " << Why << "\nСправка: " << CliName << " --help\n";
        return TCliParse{ std::nullopt, ceUsage };
    };
    if (const std::string Empty = EmptyValue(Args); !Empty.empty())
        return Refuse("у параметра " + Empty + " пустое значение");
    Args = JoinBestBudget(std::move(Args));
    std::reverse(Args.begin(), Args.end()); // CLI11 takes the arguments last first
    try {
        App.parse(Args);
    } catch (const CLI::CallForHelp&) {
        Out << App.help();
        return { std::nullopt, ceSuccess };
    } catch (const CLI::CallForVersion& Version) {
        Out << Version.what() << "\n";
        return { std::nullopt, ceSuccess };
    } catch (const CLI::ParseError& Error) {
        return Refuse(RussianMessage(Error, App));
    }
    if (const std::string Refusal = Settled(O, App, Typed); !Refusal.empty())
        return Refuse(Refusal);
    return { O, ceSuccess };
}
