#include "CliFiles.h"

#include "CliInput.h"
#include "CliJson.h"
#include "CliRun.h"
#include "CliText.h"
#include "FileSystem.h"

#include <map>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// What a run prints. Label names the run when the call has several, and its JSON is then one line.
std::string Printed(const TFileRun& Run, const TCliOptions& Options, const TCliInput& Input, bool Several)
{
    if (!Options.Json)
        return FileText(Run, Options);
    Json Value = FileJson(Run, Options);
    if (!Several)
        return Value.dump(2) + "\n";
    Json Line;
    Line["file"] = Input.DataPath;
    if (Value.is_array()) {
        if (Run.Instance)
            Line["name"] = Run.Instance->Name;
        Line["comparison"] = std::move(Value);
    } else
        Line.update(Value);
    return Line.dump() + "\n";
}

bool AnyChart(const TCliOptions& Options)
{
    return !Options.SvgPath.empty() || !Options.PngPath.empty() || !Options.PdfPath.empty();
}

// The chart files of one run, by the patterns with "%n" standing for the run's name.
TChartFiles ChartFilesOf(const TCliOptions& Options, const TCliInput& Input)
{
    const auto PathFor
        = [&](const std::string& Pattern) { return Pattern.empty() ? "" : NamedPath(Pattern, Input.FilesName); };
    TChartFiles Files;
    Files.SvgPath = PathFor(Options.SvgPath);
    Files.PngPath = PathFor(Options.PngPath);
    Files.PdfPath = PathFor(Options.PdfPath);
    Files.Width = Options.Width;
    Files.Height = Options.Height;
    return Files;
}

// Draws the run's charts; false after telling which file could not be written.
bool Draw(const TFileRun& Run, const TCliOptions& Options, const TCliInput& Input, const TCliChartWriter& Charts,
    std::ostream& Err)
{
    if (!AnyChart(Options))
        return true;
    TChartFiles Files = ChartFilesOf(Options, Input);
    Files.ColourStyle = Run.ColourCharts;
    Files.Notes = DocumentNotes(Run);
    if (Run.Instance) {
        Files.InstanceName = Run.Instance->Name;
        Files.InstanceText = InstanceText(*Run.Instance);
    }
    const std::string Failed = Charts(ShowSchedule(Run.Drawn, "Диаграмма Ганта"), Files);
    if (Failed.empty())
        return true;
    Err << CliName << ": не удалось записать файл " << Quoted(Failed) << "\n";
    return false;
}

// The charts of a file's instances, named by the instances only once the file is read, so that the command
// line could not check them as it checks the data files' charts: each goes to a file of its own that no other
// run of the call draws and that the call does not read. Drawn holds the charts of the call so far, by the run
// that draws each; the file's charts join them. The first clash in words, or "".
std::string ChartClash(
    const TCliOptions& Options, const std::vector<TCliInput>& Runs, std::map<std::string, std::string>& Drawn)
{
    if (!AnyChart(Options))
        return "";
    std::map<TFileIdentity, std::string> Read;
    for (const std::string& DataPath : Options.DataPaths)
        if (const auto Identity = Runs.size() > 1 ? FileIdentity(DataPath) : std::nullopt)
            Read.emplace(*Identity, "файла данных " + Quoted(DataPath));
    for (const TCliInput& Run : Runs) {
        const std::string Sequence = NamedPath(Options.SequencePath, Run.FilesName);
        if (const auto Identity = Runs.size() > 1 && !Sequence.empty() ? FileIdentity(Sequence) : std::nullopt)
            Read.emplace(*Identity, "файла последовательности " + Quoted(Sequence));
        const TChartFiles Files = ChartFilesOf(Options, Run);
        for (const std::string* Chart : { &Files.SvgPath, &Files.PngPath, &Files.PdfPath }) {
            if (Chart->empty())
                continue;
            const auto [At, Fresh] = Drawn.emplace(*Chart, Run.Label);
            if (!Fresh)
                return Quoted(At->second) + " и " + Quoted(Run.Label) + " рисовали бы в один файл " + Quoted(*Chart)
                    + "; вставьте в имя файла диаграммы %n (имя файла данных или задачи)";
            const auto Identity = Runs.size() > 1 ? FileIdentity(*Chart) : std::nullopt;
            if (const auto Input = Identity ? Read.find(*Identity) : Read.end(); Input != Read.end())
                return "диаграмма " + Quoted(Run.Label) + " записалась бы в " + Quoted(*Chart) + " поверх "
                    + Input->second + "; выберите другое имя файла";
        }
    }
    return "";
}

// Each line of Text on Err, after the name of the run it is about.
void TellAbout(const std::string& Label, const std::string& Text, std::ostream& Err)
{
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);)
        Err << Label << ": " << Line << "\n";
}

// How the call goes so far: its exit status, whether it prints several runs, and whether one was printed.
struct TCallState {
    TCliExit Result = ceSuccess;
    bool Several = false;
    bool First = true;
};

// Runs one input and prints it; false when Out could not be written.
bool RunOne(const TCliInput& Input, const TCliOptions& Options, std::ostream& Out, std::ostream& Err,
    const TCliChartWriter& Charts, std::ostream* Progress, TCallState& Call)
{
    // Each run is searched in turn with the whole budget; no progress line among several.
    TFileRun Run = RunFile(Options, Input, Call.Several ? nullptr : Progress);
    std::ostringstream Told;
    Told << Run.Messages;
    std::string Output;
    if (Run.Ran) {
        Output = Printed(Run, Options, Input, Call.Several);
        if (!Draw(Run, Options, Input, Charts, Told))
            Run.Exit = ceBadData;
    }
    if (Call.Several)
        TellAbout(Input.Label, Told.str(), Err);
    else
        Err << Told.str();
    if (Run.Exit != ceSuccess)
        Call.Result = ceBadData;
    if (!Run.Ran)
        return true;
    if (Call.Several && !Options.Json)
        Out << (Call.First ? "" : "\n") << "==> " << Input.Label << " <==\n";
    Call.First = false;
    Out << Output;
    return static_cast<bool>(Out.flush());
}

} // namespace

TCliExit RunCliFiles(const TCliOptions& Options, std::ostream& Out, std::ostream& Err, const TCliChartWriter& Charts,
    std::ostream* Progress)
{
    TCallState Call;
    std::map<std::string, std::string> Drawn;
    for (const std::string& DataPath : Options.DataPaths) {
        const std::vector<TCliInput> Runs = ReadCliFile(Options, DataPath);
        Call.Several = Options.DataPaths.size() > 1 || Runs.size() > 1;
        if (const std::string Clash = ChartClash(Options, Runs, Drawn); !Clash.empty()) {
            std::string Told;
            Say(Told, Clash);
            if (Call.Several)
                TellAbout(DataPath, Told, Err);
            else
                Err << Told;
            Call.Result = ceBadData;
            continue;
        }
        for (const TCliInput& Input : Runs)
            if (!RunOne(Input, Options, Out, Err, Charts, Progress, Call))
                return ceBadData;
    }
    return Call.Result;
}
