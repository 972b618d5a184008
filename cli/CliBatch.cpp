#include "CliBatch.h"

#include "TSchedule.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

// One file's output: the text or JSON a call of its own would print, without the JSON's indentation.
struct TFileOutput {
    std::string Text;
    Json Object;
};

TCliExit RunOne(const TCliOptions& Options, TFileOutput& Output, std::ostream& Err, const TCliChartWriter& Charts)
{
    if (Options.Compare) {
        std::vector<TComparison> Rows;
        if (const TCliExit Exit = CompareOptions(Options, Rows, Err); Exit != ceSuccess)
            return Exit;
        if (Options.Json)
            Output.Object["comparison"] = Json::parse(ComparisonJson(Rows));
        else
            Output.Text = ComparisonText(Rows);
        return ceSuccess;
    }
    ShopModel Model;
    TSimulationTrace Trace;
    TSimulationTrace* Traced = Options.Trace ? &Trace : nullptr;
    if (const TCliExit Exit = RunCliSchedule(Options, Model, Err, Traced); Exit != ceSuccess)
        return Exit;
    std::optional<TBestResult> Best;
    if (Options.Best) {
        // Each file is searched in turn with the whole budget; no progress line among several files.
        Best = RunCliBest(Model, Options, nullptr);
        if (Best->Outcome == TBestOutcome::Refused) {
            Err << "algorithm5-cli: " << Best->Refusal << "\n";
            return ceBadData;
        }
    }
    const TBestResult* Searched = Best ? &*Best : nullptr;
    if (Options.Json)
        Output.Object.update(Json::parse(CliJson(Model, Options, Traced, Searched)));
    else
        Output.Text = CliText(Model, Options, Traced, Searched);
    // The pictures show the best schedule when one was searched for, as for a single file.
    if (Best && Best->Outcome != TBestOutcome::NothingToSearch)
        FillWorkLogs(Model, Best->Schedule);
    if ((!Options.SvgPath.empty() || !Options.PngPath.empty()) && !Charts(Model, Options))
        return ceBadData;
    return ceSuccess;
}

// Each line of Text on Err, after the name of the file it is about.
void TellAbout(const std::string& DataPath, const std::string& Text, std::ostream& Err)
{
    std::istringstream Lines(Text);
    for (std::string Line; std::getline(Lines, Line);)
        Err << DataPath << ": " << Line << "\n";
}

} // namespace

std::string ChartPathFor(const std::string& Pattern, const std::string& DataPath)
{
    const std::string Name = std::filesystem::path(DataPath).stem().string();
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

TCliExit RunCliBatch(const TCliOptions& Options, std::ostream& Out, std::ostream& Err, const TCliChartWriter& Charts)
{
    // Charts of two files in one file would leave only the last; better to say so before running anything.
    std::map<std::string, std::string> Writers;
    for (const std::string& DataPath : Options.DataPaths)
        for (const std::string* Pattern : { &Options.SvgPath, &Options.PngPath }) {
            if (Pattern->empty())
                continue;
            const auto [At, Fresh] = Writers.emplace(ChartPathFor(*Pattern, DataPath), DataPath);
            if (!Fresh) {
                Err << "algorithm5-cli: '" << At->second << "' and '" << DataPath << "' would both draw into '"
                    << At->first << "'; put %n (the data file's name) in the chart's file name\n";
                return ceUsage;
            }
        }

    TCliExit Result = ceSuccess;
    bool First = true;
    for (const std::string& DataPath : Options.DataPaths) {
        TCliOptions One = Options;
        One.DataPath = DataPath;
        One.SvgPath = Options.SvgPath.empty() ? "" : ChartPathFor(Options.SvgPath, DataPath);
        One.PngPath = Options.PngPath.empty() ? "" : ChartPathFor(Options.PngPath, DataPath);
        TFileOutput Output;
        Output.Object["file"] = DataPath;
        std::ostringstream Told;
        const TCliExit Exit = RunOne(One, Output, Told, Charts);
        TellAbout(DataPath, Told.str(), Err);
        if (Exit != ceSuccess) {
            Result = ceBadData;
            continue;
        }
        if (Options.Json) {
            Out << Output.Object.dump() << "\n";
        } else {
            Out << (First ? "" : "\n") << "==> " << DataPath << " <==\n" << Output.Text;
            First = false;
        }
        Out.flush();
    }
    return Result;
}
