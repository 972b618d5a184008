#include "CliFiles.h"

#include "CliJson.h"
#include "CliRun.h"
#include "CliText.h"
#include "TSchedule.h"

#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// What a file's run prints. File names the file when the call has several, and its JSON is then one line.
std::string Printed(const TFileRun& Run, const TCliOptions& Options, const std::string* File)
{
    if (!Options.Json)
        return FileText(Run, Options);
    Json Value = FileJson(Run, Options);
    if (!File)
        return Value.dump(2) + "\n";
    Json Line;
    Line["file"] = *File;
    if (Value.is_array())
        Line["comparison"] = std::move(Value);
    else
        Line.update(Value);
    return Line.dump() + "\n";
}

// Draws the run's charts; false after telling which file could not be written.
bool Draw(TFileRun& Run, const TCliOptions& Options, const std::string& DataPath, const TCliChartWriter& Charts,
    std::ostream& Err)
{
    if (Options.SvgPath.empty() && Options.PngPath.empty() && Options.PdfPath.empty())
        return true;
    const auto PathFor
        = [&](const std::string& Pattern) { return Pattern.empty() ? "" : ChartPathFor(Pattern, DataPath); };
    TChartFiles Files{ PathFor(Options.SvgPath), PathFor(Options.PngPath), PathFor(Options.PdfPath),
        Options.ColourStyle, Options.Width, Options.Height, Options.UsePriorities, Options.UseQueues, false, {},
        DispatchOrigin(Options.UsePriorities, Options.UseQueues) };
    if (Run.Best)
        Files.Notes.push_back(BestText(*Run.Best, Run.Model->BatchTime));
    // The pictures show the best schedule when one was searched for, else the rule's or the hand-made one asked
    // for (only one of them can be asked for with a chart); the document says which.
    if (Run.Best && Run.Best->Outcome != TBestOutcome::NothingToSearch) {
        FillWorkLogs(*Run.Model, Run.Best->Schedule);
        Files.Best = true;
        Files.Origin = BestOrigin(Run.Best->Proven, Run.Best->BatchTime, Run.Best->LowerBound);
    } else if (Options.DrawnRule && Run.Rules) {
        const TRuleResult& Rule = Run.Rules->Of(*Options.DrawnRule);
        FillWorkLogs(*Run.Model, Rule.Schedule);
        Files.Origin = RuleOrigin(*Options.DrawnRule);
        Files.Notes.push_back("Диаграмма — расписание по правилу " + std::string(RuleCode(*Options.DrawnRule)) + " «"
            + std::string(RuleName(*Options.DrawnRule)) + "», время обработки партии " + std::to_string(Rule.BatchTime)
            + "\n");
    } else if (Run.Sequence) {
        FillWorkLogs(*Run.Model, Run.Sequence->Evaluated.Schedule);
        Files.Notes.push_back(HandMadeText(*Run.Sequence));
        Files.Origin.Kind = TScheduleOrigin::TKind::Hand;
        Files.Origin.StartedFrom = "из файла " + Quoted(Run.Sequence->Path);
    }
    const std::string Failed = Charts(*Run.Model, Files);
    if (Failed.empty())
        return true;
    Err << CliName << ": не удалось записать файл " << Quoted(Failed) << "\n";
    return false;
}

// Each line of Text on Err, after the name of the file it is about.
void TellAbout(const std::string& DataPath, const std::string& Text, std::ostream& Err)
{
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);)
        Err << DataPath << ": " << Line << "\n";
}

} // namespace

TCliExit RunCliFiles(const TCliOptions& Options, std::ostream& Out, std::ostream& Err, const TCliChartWriter& Charts,
    std::ostream* Progress)
{
    const bool Several = Options.DataPaths.size() > 1;
    TCliExit Result = ceSuccess;
    bool First = true;
    for (const std::string& DataPath : Options.DataPaths) {
        std::ostringstream Told;
        std::ostream& FileErr = Several ? Told : Err;
        // Each file is searched in turn with the whole budget; no progress line among several files.
        TFileRun Run = RunFile(Options, DataPath, FileErr, Several ? nullptr : Progress);
        std::string Output;
        if (Run.Ran) {
            Output = Printed(Run, Options, Several ? &DataPath : nullptr);
            if (!Draw(Run, Options, DataPath, Charts, FileErr))
                Run.Exit = ceBadData;
        }
        if (Several)
            TellAbout(DataPath, Told.str(), Err);
        if (Run.Exit != ceSuccess)
            Result = ceBadData;
        if (!Run.Ran)
            continue;
        if (Several && !Options.Json)
            Out << (First ? "" : "\n") << "==> " << DataPath << " <==\n";
        First = false;
        Out << Output;
        if (!Out.flush())
            return ceBadData;
    }
    return Result;
}
