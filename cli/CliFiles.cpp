#include "CliFiles.h"

#include "CliJson.h"
#include "CliRun.h"
#include "CliText.h"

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
bool Draw(const TFileRun& Run, const TCliOptions& Options, const std::string& DataPath, const TCliChartWriter& Charts,
    std::ostream& Err)
{
    if (Options.SvgPath.empty() && Options.PngPath.empty() && Options.PdfPath.empty())
        return true;
    const auto PathFor
        = [&](const std::string& Pattern) { return Pattern.empty() ? "" : ChartPathFor(Pattern, DataPath); };
    const TChartFiles Files{ PathFor(Options.SvgPath), PathFor(Options.PngPath), PathFor(Options.PdfPath),
        Options.ColourStyle, Options.Width, Options.Height, DocumentNotes(Run) };
    const std::string Failed = Charts(ShowSchedule(Run.Drawn, "Диаграмма Ганта"), Files);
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
        // Each file is searched in turn with the whole budget; no progress line among several files.
        TFileRun Run = RunFile(Options, DataPath, Several ? nullptr : Progress);
        std::ostringstream Told;
        Told << Run.Messages;
        std::string Output;
        if (Run.Ran) {
            Output = Printed(Run, Options, Several ? &DataPath : nullptr);
            if (!Draw(Run, Options, DataPath, Charts, Told))
                Run.Exit = ceBadData;
        }
        if (Several)
            TellAbout(DataPath, Told.str(), Err);
        else
            Err << Told.str();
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
