#include "CliRun.h"

#include "BuildModel.h"
#include "DataFile.h"
#include "Exception.h"
#include "Reports.h"
#include "Schedule.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace {

const char* const Usage = "Usage: algorithm5-cli [--no-priorities] [--no-queues] [--json] [--svg FILE] [--png FILE]\n"
                          "                      [--size WxH] DATAFILE\n"
                          "\n"
                          "Runs one schedule of the data file (one line \"part machine time\" per route step) and\n"
                          "prints the two detail reports, or one JSON object with --json. The data file is read,\n"
                          "never written.\n"
                          "\n"
                          "  --no-priorities  take waiting parts in the order of their numbers\n"
                          "  --no-queues      choose a machine's next part only when it falls idle\n"
                          "  --json           print the run as JSON\n"
                          "  --svg FILE       draw the Gantt chart into an SVG file\n"
                          "  --png FILE       draw the Gantt chart into a PNG file\n"
                          "  --size WxH       chart size in pixels (default 812x498)\n"
                          "  --help, --version\n"
                          "\n"
                          "Exit status: 0 on success, 1 when the file cannot be read or its data are refused,\n"
                          "2 on a usage error.\n";

bool ParseSize(const std::string& Text, int& Width, int& Height)
{
    const size_t X = Text.find('x');
    if (X == std::string::npos)
        return false;
    const char* End = Text.data() + Text.size();
    auto W = std::from_chars(Text.data(), Text.data() + X, Width);
    auto H = std::from_chars(Text.data() + X + 1, End, Height);
    // A picture larger than this is surely a typing slip, and would take gigabytes.
    constexpr int MaxSide = 20000;
    return W.ec == std::errc() && W.ptr == Text.data() + X && H.ec == std::errc() && H.ptr == End && Width > 0
        && Height > 0 && Width <= MaxSide && Height <= MaxSide;
}

} // namespace

std::optional<TCliOptions> ParseCliArguments(
    int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err, bool& Done)
{
    Done = false;
    TCliOptions Options;
    bool HaveData = false;
    for (int I = 1; I < Argc; ++I) {
        const std::string Arg = Argv[I];
        auto Value = [&](std::string& Into) {
            if (I + 1 >= Argc) {
                Err << "algorithm5-cli: " << Arg << " needs a value\n";
                return false;
            }
            Into = Argv[++I];
            return true;
        };
        if (Arg == "--help" || Arg == "-h") {
            Out << Usage;
            Done = true;
            return Options;
        } else if (Arg == "--version") {
            Out << "algorithm5-cli " << A5_VERSION << "\n";
            Done = true;
            return Options;
        } else if (Arg == "--no-priorities") {
            Options.UsePriorities = false;
        } else if (Arg == "--no-queues") {
            Options.UseQueues = false;
        } else if (Arg == "--json") {
            Options.Json = true;
        } else if (Arg == "--svg") {
            if (!Value(Options.SvgPath))
                return std::nullopt;
        } else if (Arg == "--png") {
            if (!Value(Options.PngPath))
                return std::nullopt;
        } else if (Arg == "--size") {
            std::string Size;
            if (!Value(Size))
                return std::nullopt;
            if (!ParseSize(Size, Options.Width, Options.Height)) {
                Err << "algorithm5-cli: --size wants WIDTHxHEIGHT in pixels, each from 1 to 20000, not '" << Size
                    << "'\n";
                return std::nullopt;
            }
        } else if (Arg.size() > 1 && Arg[0] == '-' && Arg != "--") {
            Err << "algorithm5-cli: unknown option '" << Arg << "'\n" << Usage;
            return std::nullopt;
        } else {
            if (Arg == "--" && I + 1 < Argc)
                ++I;
            if (HaveData) {
                Err << "algorithm5-cli: only one data file, please\n";
                return std::nullopt;
            }
            Options.DataPath = Argv[I];
            HaveData = true;
        }
    }
    if (!HaveData) {
        Err << "algorithm5-cli: no data file given\n" << Usage;
        return std::nullopt;
    }
    return Options;
}

TCliExit RunCliSchedule(const TCliOptions& Options, ShopModel& Model, std::ostream& Err)
{
    const TMessageSink ToErr = [&](const std::string& Text, const std::string& Caption, unsigned) {
        Err << Caption << ": " << Text << "\n";
    };
    TCellTable Times, Routes;
    if (!LoadData(Times, Routes, Options.DataPath, ToErr)) {
        Err << "algorithm5-cli: cannot read the data file '" << Options.DataPath << "'\n";
        return ceBadData;
    }
    InitModel(Model);
    try {
        NormaliseTables(Times, Routes, ToErr);
        BuildOperationLists(Model, Times, Routes);
    } catch (const Exception& E) {
        Err << "algorithm5-cli: " << E.Message() << "\n";
        return ceBadData;
    }
    const std::string TimeError = SimulateBuiltModel(Model, { Options.UsePriorities, Options.UseQueues, true });
    if (!TimeError.empty()) {
        ToErr(TimeError, InputErrorCaption, 0);
        return ceBadData;
    }
    Model.ShowPlaceholder = false;
    return ceSuccess;
}

std::string CliText(const ShopModel& Model)
{
    return BottleneckReport(Model) + "\n" + WorkReport(Model) + "\n";
}

std::string CliJson(const ShopModel& Model, const TCliOptions& Options)
{
    using Json = nlohmann::ordered_json;
    Json Parts = Json::array();
    for (int P = 0; P < PartCount; ++P) {
        Json Operations = Json::array();
        for (const TOperation* Op = Model.Parts[P].First.get(); Op; Op = Op->Next.get())
            Operations.push_back({ { "machine", Op->Machine + 1 }, { "time", Op->Time } });
        Parts.push_back(
            { { "part", P + 1 }, { "operations", Operations }, { "bottleneck", Model.Parts[P].Bottleneck } });
    }
    Json Machines = Json::array();
    for (int M = 0; M < MachineCount; ++M) {
        Json Work = Json::array();
        for (const TWorkRec* W = Model.Machines[M].First.get(); W; W = W->Next.get())
            Work.push_back({ { "part", W->Part + 1 }, { "start", W->Start }, { "finish", W->Finish } });
        Machines.push_back({ { "machine", M + 1 }, { "work", Work } });
    }
    Json Root;
    Root["priorities"] = Options.UsePriorities;
    Root["queues"] = Options.UseQueues;
    Root["parts"] = Parts;
    Root["machines"] = Machines;
    Root["machinesUsed"] = Model.MachinesUsed;
    Root["batchTime"] = Model.BatchTime;
    Root["reports"] = { BottleneckReport(Model), WorkReport(Model) };
    return Root.dump(2) + "\n";
}
