#include "CliInput.h"

#include "DataFile.h"
#include "FileSystem.h"
#include "InstanceFile.h"
#include "StandardInstance.h"

#include <filesystem>
#include <fstream>

namespace {

// Opens the file at Path for reading. A folder, a pipe or a device is refused before it is opened: the program
// refuses a folder, and a pipe could keep the reader waiting for ever. False after telling why.
bool Open(const std::string& Path, std::ifstream& In, std::string& Messages)
{
    const TFileKind Kind = FileKind(Path);
    if (Kind == TFileKind::Folder || Kind == TFileKind::Other) {
        Say(Messages,
            Quoted(Path) + " не файл данных: " + (Kind == TFileKind::Folder ? "это папка" : "это не обычный файл"));
        return false;
    }
    if (Kind == TFileKind::File)
        In.open(PathFromUtf8(Path), std::ios::binary);
    if (!In.is_open()) {
        Say(Messages, "не удалось прочитать файл данных " + Quoted(Path));
        return false;
    }
    return true;
}

bool Rewind(std::istream& In)
{
    In.clear();
    return static_cast<bool>(In.seekg(0));
}

// A file holding nothing but blanks and line ends: the program writes one for empty tables, and reads it as
// empty tables.
bool Blank(std::istream& In)
{
    for (int C; (C = In.get()) != std::char_traits<char>::eof();)
        if (C != ' ' && C != '\t' && C != '\r' && C != '\n' && C != 0x1A)
            return false;
    return true;
}

TCliInput Refused(TCliInput Input)
{
    Input.Refused = true;
    return Input;
}

// Reads the tables from the program's data file or from a standard instance that fits them, noting when the
// range check stopped the reading. A file that is neither is refused, as the program refuses it when opened.
TCliInput ReadTables(std::istream& In, TCliInput Input)
{
    const TMessageSink Range = [&](const std::string& Text, const std::string& Caption, unsigned) {
        Input.RangeStopped = true;
        Tell(Input.Messages, Text, Caption);
    };
    // The companion writes no data file, so it reads up to a number out of range and shows what came before,
    // as a run of the program's own data file does.
    if (const std::string Refusal
        = LoadAnyInstance(In, Input.DataPath, Input.Times, Input.RouteTable, Range, TRangeRule::StopWithMessage);
        !Refusal.empty()) {
        Tell(Input.Messages, Refusal, InputErrorCaption);
        return Refused(std::move(Input));
    }
    return Input;
}

// The instance --instance names, of a standard file that the tables will read: "" when the file names it (or
// cannot be read as an instance, which the tables' reading then refuses), else why not.
std::string PickedFromStandard(std::istream& In, const std::string& Wanted, const std::string& DataPath)
{
    const TInstanceFile File = ReadStandardFile(In, DataPath);
    TInstance Picked;
    return File.Refusal.empty() ? PickInstance(File, Wanted, DataPath, Picked) : "";
}

// The instances of a file read at their own sizes: the one --instance picks, or every one in turn.
std::vector<TCliInput> ReadInstances(const TCliOptions& Options, std::istream& In, TCliInput Input)
{
    TInstanceFile File = ReadInstanceFile(In, Input.DataPath);
    if (!File.Refusal.empty()) {
        Tell(Input.Messages, File.Refusal, InputErrorCaption);
        return { Refused(std::move(Input)) };
    }
    const bool Several = File.Instances.size() > 1;
    if (!Options.InstanceName.empty()) {
        TInstance Picked;
        if (const std::string Refusal = PickInstance(File, Options.InstanceName, Input.DataPath, Picked);
            !Refusal.empty()) {
            Tell(Input.Messages, Refusal, InputErrorCaption);
            return { Refused(std::move(Input)) };
        }
        File.Instances = { std::move(Picked) };
    }
    std::vector<TCliInput> Runs;
    for (TInstance& Instance : File.Instances) {
        TCliInput& Run = Runs.emplace_back();
        Run.DataPath = Input.DataPath;
        Run.Label = Several ? Input.DataPath + ": " + Instance.Name : Input.DataPath;
        Run.FilesName = Several ? Instance.Name : Input.FilesName;
        Run.Instance = std::move(Instance);
    }
    return Runs;
}

} // namespace

std::vector<TCliInput> ReadCliFile(const TCliOptions& Options, const std::string& DataPath)
{
    TCliInput Input;
    Input.DataPath = Input.Label = DataPath;
    Input.FilesName = std::filesystem::path(DataPath).stem().string();
    std::ifstream In;
    if (!Open(DataPath, In, Input.Messages))
        return { Refused(std::move(Input)) };
    const bool Empty = Blank(In);
    const TInstanceFormat Format = Empty || !Rewind(In) ? TInstanceFormat::None : InstanceFormatOf(In);
    const bool Tables = Rewind(In) && TablesRead(Format, In);
    if (!Rewind(In)) {
        Say(Input.Messages, "не удалось прочитать файл данных " + Quoted(DataPath));
        return { Refused(std::move(Input)) };
    }
    if (!Tables)
        return ReadInstances(Options, In, std::move(Input));
    if (!Options.InstanceName.empty()) {
        const std::string Refusal = Format == TInstanceFormat::None
            ? "В файле " + Quoted(DataPath) + " нет задачи " + Quoted(Options.InstanceName)
                + ": это файл данных программы, а не файл задач."
            : PickedFromStandard(In, Options.InstanceName, DataPath);
        if (!Refusal.empty()) {
            Tell(Input.Messages, Refusal, InputErrorCaption);
            return { Refused(std::move(Input)) };
        }
        Rewind(In);
    }
    return { Empty ? std::move(Input) : ReadTables(In, std::move(Input)) };
}
