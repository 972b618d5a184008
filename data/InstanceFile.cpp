/*
 * Turns the text of an instance file into TInstance records from one of three layouts: a single
 * bare instance, a collection under headings, or Taillard's tables of times and machines.
 * ReadInstanceFile scans the stream once to choose the layout, rewinds it and passes it to the
 * matching reader, which goes line by line on what Classify makes of the text. A broken rule
 * leaves a reader as a TRefused exception, which ReadStandardFile or ReadLines turns into a result
 * with a message and no instances. PickInstance then selects one instance by name from such a
 * result.
 */
#include "InstanceFile.h"

#include "InstanceLines.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

using namespace InstanceLines;

namespace {

const std::string PartLineWanted = "строка не состоит из пар чисел «станок время»";
const std::string CountsWanted = "нужна строка «число_деталей число_станков»";

// Splits a line of numbers into (machine, time) steps in route order: "0 5 1 7" gives (0, 5) and
// (1, 7). At has to leave by exception, since the loop takes two values a turn and relies on an
// even count.
std::vector<std::pair<std::uint64_t, std::uint64_t>> Pairs(
    const TSense& Sense, const TLine& Line, const TRefuser& Refuser)
{
    if (Sense.Kind != TKind::Numbers || Sense.Values.size() % 2 != 0)
        Refuser.At(Line, PartLineWanted);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Steps;
    for (std::size_t I = 0; I < Sense.Values.size(); I += 2)
        Steps.emplace_back(Sense.Values[I], Sense.Values[I + 1]);
    return Steps;
}

// One instance's counts and part lines, as the standard format and the collections give them.
class TPartLines {
public:
    // Keeps references, so the instance, the count and the refuser must outlive this object, and
    // the instance must not move in memory while the object is in use.
    TPartLines(TInstance& Instance, TOperationCount& Count, const TRefuser& Refuser)
        : FInstance(Instance)
        , FCount(Count)
        , FRefuser(Refuser)
    { }

    // Zero means that the counts line has not come yet, so this relies on a declared part count
    // above zero.
    bool HasCounts() const { return FParts > 0; }
    bool Done() const { return HasCounts() && FInstance.Jobs.size() == static_cast<std::size_t>(FParts); }

    void TakeCounts(const TSense& Sense, const TLine& Line)
    {
        if (Sense.Kind != TKind::Numbers || Sense.Values.size() != 2)
            FRefuser.At(Line, CountsWanted);
        // Kept for Finish, which points here when the input ends too early and there is no later
        // line to name.
        FCountsLine = Line;
        FCount.StartInstance();
        FParts = InstanceLines::TakeCounts(FInstance, Sense.Values[0], Sense.Values[1], Line, FRefuser);
    }

    void TakePart(const TSense& Sense, const TLine& Line)
    {
        // Tested ahead of Pairs so that a surplus row gets its own message: with 3 parts declared
        // and 3 stored, a fourth row of numbers is refused as extra, while other text goes on to
        // Pairs and is refused there.
        if (Done() && Sense.Kind == TKind::Numbers)
            FRefuser.At(Line, "лишняя строка с маршрутом детали: заявлено деталей " + std::to_string(FParts));
        const auto Steps = Pairs(Sense, Line, FRefuser);
        // Counted before the part is added, so a refusal by the count comes before AddPart is
        // reached.
        FCount.Add(Steps.size(), Line, FRefuser);
        AddPart(FInstance, Steps, 0, Line, FRefuser);
    }

    // Refuses the instance unless all its part lines came; Line is where the next thing began, or none.
    void Finish(const TLine* Line) const
    {
        if (Done())
            return;
        const std::string Why = "заявлено деталей " + std::to_string(FParts) + ", а строк с маршрутами деталей "
            + std::to_string(FInstance.Jobs.size());
        FRefuser.At(Line ? *Line : FCountsLine, Why);
    }

private:
    TInstance& FInstance;
    TOperationCount& FCount;
    const TRefuser& FRefuser;
    int FParts = 0;
    TLine FCountsLine;
};

// Instances read before the refusal are dropped, so a file is taken whole or not at all.
// PickInstance relies on this: it shows the message when the list is empty.
TInstanceFile Refusal(const TRefused& Refused)
{
    return { {}, Refused.Text };
}

std::string NotAnInstance()
{
    return "не является описанием задачи: нужна строка «число_деталей число_станков», а за ней по строке пар "
           "«станок время» на каждую деталь";
}

// The first line that is neither blank nor commented must be the counts, and each later one a
// part. TRefused passes through to ReadStandardFile.
TInstanceFile ReadStandard(std::istream& In, const std::string& FileName)
{
    const TRefuser Refuser(FileName);
    TInstance Instance;
    Instance.Name = BaseName(FileName);
    TOperationCount Count;
    TPartLines Parts(Instance, Count, Refuser);
    bool Named = false;
    TLineReader Lines(In);
    TLine Line;
    while (Lines.Next(Line)) {
        const TSense Sense = Classify(Line);
        // Only a commented heading names the instance here. An uncommented one goes on to
        // TakeCounts or TakePart, which refuse it because it is not a line of numbers.
        const bool Heading = Sense.Kind == TKind::Heading && Sense.Commented;
        if (Heading && Named)
            Refuser.At(Line, "второй заголовок задачи: несколько задач в одном файле читаются как сборник");
        if (Heading)
            Instance.Name = Sense.Body;
        Named = Named || Heading;
        if (Sense.Kind == TKind::Comment)
            KeepComment(Instance, Line, Sense.Body);
        if (Sense.Kind == TKind::Blank || Sense.Commented)
            continue;
        if (Parts.HasCounts())
            Parts.TakePart(Sense, Line);
        else
            Parts.TakeCounts(Sense, Line);
    }
    // A read error ends the loop just as the end of the file does, so it is tested first;
    // otherwise the message would blame missing lines.
    if (Lines.Failed())
        Refuser.Whole("не удалось прочитать");
    if (!Parts.HasCounts())
        Refuser.Whole(NotAnInstance());
    Parts.Finish(nullptr);
    return { { std::move(Instance) }, "" };
}

// A collection read line by line: the description before the first heading, then each instance in turn.
class TCollectionReader {
public:
    explicit TCollectionReader(const std::string& FileName)
        : FRefuser(FileName)
    { }

    void Take(const TLine& Line)
    {
        const TSense Sense = Classify(Line);
        if (Sense.Kind == TKind::Blank)
            return;
        // Headings and frames are handled before the instance in progress sees the line, because
        // they are what closes it or shows it to be unfinished.
        if (Sense.Kind == TKind::Heading)
            return StartInstance(Sense, Line);
        if (Sense.Kind == TKind::Frame)
            return TakeFrame(Line);
        // Also true while the counts line is still awaited, since Done needs the counts.
        if (FParts && !FParts->Done())
            return TakeInInstance(Sense, Line);
        // Before the first heading and after an instance's last part, text is the file's own description or
        // end mark; a line of numbers there would be a part of no instance.
        if (Sense.Kind == TKind::Numbers)
            FParts ? FParts->TakePart(Sense, Line) : FRefuser.At(Line, "строка вне задачи: нет заголовка «instance …»");
        if (Sense.Kind == TKind::Binary)
            FRefuser.At(Line, "строка не является текстом");
        // With FParts set, this point is reached only when the instance has all its parts. Plain
        // text then passes only after a frame, so a garbled extra row is not skipped as
        // description.
        if (FParts && !FFramed && !Sense.Commented)
            FRefuser.At(Line, "после маршрутов задачи нужна рамка «+++» или заголовок следующей задачи");
    }

    TInstanceFile Finish()
    {
        if (FInstances.empty())
            FRefuser.Whole("не является сборником задач: в нём нет заголовка «instance …»");
        // Checks the last instance; the earlier ones were checked when the next heading came.
        FinishInstance(nullptr);
        return { std::move(FInstances), "" };
    }

private:
    void StartInstance(const TSense& Sense, const TLine& Line)
    {
        // Must come before emplace_back below: FParts refers to the last element of FInstances,
        // and growing the vector may move that element. The old FParts is not used again before
        // emplace binds it to the new instance.
        FinishInstance(&Line);
        if (FInstances.size() == static_cast<std::size_t>(MaxFileInstances))
            FRefuser.At(Line,
                "задач больше " + std::to_string(MaxFileInstances) + ", а программа принимает не больше "
                    + std::to_string(MaxFileInstances));
        // Names are compared exactly, so "ab1" and "AB1" may stand in one collection.
        if (!FNames.insert(std::string(Sense.Body)).second)
            FRefuser.At(Line, "задача «" + std::string(Sense.Body) + "» уже есть в файле выше");
        FInstances.emplace_back();
        FInstances.back().Name = Sense.Body;
        FParts.emplace(FInstances.back(), FCount, FRefuser);
        FHeading = Line;
        FFramed = false;
    }

    void FinishInstance(const TLine* Next)
    {
        if (!FParts)
            return;
        // Caught here because TPartLines::Finish would speak of 0 declared parts and, with no next
        // line, point at a counts line that never came.
        if (!FParts->HasCounts())
            FRefuser.At(Next ? *Next : FHeading,
                "у задачи «" + FInstances.back().Name + "» нет строки «число_деталей число_станков»");
        FParts->Finish(Next);
    }

    void TakeFrame(const TLine& Line)
    {
        // A frame between the heading and the counts is let through, but one among the part rows
        // means that rows are missing.
        if (FParts && FParts->HasCounts() && !FParts->Done())
            FParts->Finish(&Line);
        FFramed = FParts && FParts->Done();
    }

    void TakeInInstance(const TSense& Sense, const TLine& Line)
    {
        if (FParts->HasCounts()) {
            // Commented lines among the part rows are skipped, while text before the counts is
            // kept with the instance below.
            if (!Sense.Commented)
                FParts->TakePart(Sense, Line);
            return;
        }
        if (Sense.Kind == TKind::Numbers)
            return FParts->TakeCounts(Sense, Line);
        if (Sense.Kind == TKind::Binary)
            FRefuser.At(Line, "строка не является текстом");
        KeepComment(FInstances.back(), Line, Sense.Body);
    }

    TRefuser FRefuser;
    std::vector<TInstance> FInstances;
    std::set<std::string> FNames;
    TOperationCount FCount;
    std::optional<TPartLines> FParts;
    TLine FHeading;
    bool FFramed = false;
};

// Taillard's instances read line by line: the line of names, the line of numbers, the times and the machines.
class TTaillardReader {
public:
    explicit TTaillardReader(const std::string& FileName)
        : FRefuser(FileName)
        , FBase(BaseName(FileName))
    { }

    void Take(const TLine& Line)
    {
        const TSense Sense = Classify(Line);
        if (Sense.Kind == TKind::Blank)
            return;
        if (Sense.Commented) {
            if (!FInstances.empty())
                KeepComment(FInstances.back(), Line, Sense.Body);
            return;
        }
        // The stages run Names, Numbers, TimesWord, Times, Machines, then Names again for a
        // further instance. The word "Machines" has no stage of its own: TakeRow expects it once
        // the time rows are full.
        switch (FStage) {
        case TStage::Names:
            return TakeNames(Sense, Line);
        case TStage::Numbers:
            return TakeNumbers(Sense, Line);
        case TStage::TimesWord:
            return TakeWord(Sense, Line, "Times", TStage::Times);
        case TStage::Times:
            return TakeRow(Sense, Line, FTimes, "Machines", TStage::Machines);
        case TStage::Machines:
            // The last argument has no effect here: for "Nb of jobs" TakeRow sets the stage itself
            // and returns through TakeNames.
            return TakeRow(Sense, Line, FMachines, "Nb of jobs", TStage::Names);
        }
    }

    TInstanceFile Finish()
    {
        if (FInstances.empty())
            FRefuser.Whole("не является задачей в формате Тайяра: нет строки «" + std::string(NamesLine) + "»");
        // Only a further line moves the stage on from Machines, so a complete file ends in that
        // stage with FRows equal to FParts. Earlier instances need no check, as TakeRow accepts
        // the next line of names only after their last row.
        if (FStage != TStage::Machines || FRows != FParts)
            FRefuser.Whole("обрывается: у задачи " + std::to_string(FInstances.size())
                + " не все строки времён («Times») и станков («Machines»)");
        // The names come from the file: with the base "ta", a single instance is "ta" and two are
        // "ta#1" and "ta#2".
        for (std::size_t I = 0; I < FInstances.size(); ++I)
            FInstances[I].Name = FInstances.size() == 1 ? FBase : FBase + "#" + std::to_string(I + 1);
        return { std::move(FInstances), "" };
    }

private:
    enum class TStage { Names, Numbers, TimesWord, Times, Machines };
    static constexpr std::string_view NamesLine
        = "Nb of jobs, Nb of Machines, Time seed, Machine seed, Upper bound, Lower bound";

    void TakeNames(const TSense& Sense, const TLine& Line)
    {
        if (!Sense.Body.starts_with("Nb of jobs"))
            FRefuser.At(Line, "нужна строка «" + std::string(NamesLine) + "»");
        if (FInstances.size() == static_cast<std::size_t>(MaxFileInstances))
            FRefuser.At(Line,
                "задач больше " + std::to_string(MaxFileInstances) + ", а программа принимает не больше "
                    + std::to_string(MaxFileInstances));
        FInstances.emplace_back();
        KeepComment(FInstances.back(), Line, Sense.Body);
        FStage = TStage::Numbers;
    }

    void TakeNumbers(const TSense& Sense, const TLine& Line)
    {
        if (Sense.Kind != TKind::Numbers || Sense.Values.size() != 6)
            FRefuser.At(Line, "нужны шесть чисел: деталей, станков, два зерна, верхняя и нижняя границы");
        TInstance& Instance = FInstances.back();
        KeepComment(Instance, Line, Sense.Body);
        FParts = InstanceLines::TakeCounts(Instance, Sense.Values[0], Sense.Values[1], Line, FRefuser);
        FCount.StartInstance();
        // Counts the whole table before a row is read, one step per part and machine: 15 parts on
        // 15 machines add 225.
        FCount.Add(static_cast<std::size_t>(FParts) * static_cast<std::size_t>(Instance.Machines), Line, FRefuser);
        // The bounds are compared as 64-bit numbers before they are narrowed to int below. The
        // seeds, Values[2] and Values[3], are not interpreted and survive only in the comment kept
        // above.
        for (const std::uint64_t Bound : { Sense.Values[4], Sense.Values[5] })
            if (Bound > static_cast<std::uint64_t>(InstanceTimeLimit))
                FRefuser.At(Line, "граница " + Str(Bound) + " слишком велика");
        Instance.UpperBound = static_cast<int>(Sense.Values[4]);
        Instance.LowerBound = static_cast<int>(Sense.Values[5]);
        FStage = TStage::TimesWord;
    }

    void TakeWord(const TSense& Sense, const TLine& Line, std::string_view Word, TStage Next)
    {
        if (Sense.Body != Word)
            FRefuser.At(Line, "нужна строка «" + std::string(Word) + "»");
        FStage = Next;
        // Runs before the times and again before the machines, so each table counts its rows from
        // zero.
        FRows = 0;
    }

    // A row of times or machines, one number a step; after the last row, the word that follows.
    void TakeRow(const TSense& Sense, const TLine& Line, std::vector<std::vector<std::uint64_t>>& Rows,
        std::string_view After, TStage Next)
    {
        // The table is full, so this line must be what follows it: with 3 parts, the fourth line
        // after "Times" has to be "Machines".
        if (FRows == FParts) {
            if (After == "Nb of jobs") {
                FStage = TStage::Names;
                return TakeNames(Sense, Line);
            }
            return TakeWord(Sense, Line, After, Next);
        }
        const auto Machines = static_cast<std::size_t>(FInstances.back().Machines);
        if (Sense.Kind != TKind::Numbers || Sense.Values.size() != Machines)
            FRefuser.At(Line,
                "заявлено деталей " + std::to_string(FParts) + " и станков " + std::to_string(Machines)
                    + ", а нужна строка из " + std::to_string(Machines) + " чисел");
        // The tables are reused from one instance to the next. Resizing fits them to this one, and
        // each row is overwritten before AddTaillardPart reads it.
        Rows.resize(static_cast<std::size_t>(FParts));
        Rows[static_cast<std::size_t>(FRows)] = Sense.Values;
        ++FRows;
        // The machines come second, so the time row of the same part is already stored and the
        // part can be added at once.
        if (&Rows == &FMachines)
            AddTaillardPart(Line);
    }

    void AddTaillardPart(const TLine& Line)
    {
        const auto Row = static_cast<std::size_t>(FRows - 1);
        std::vector<std::pair<std::uint64_t, std::uint64_t>> Steps;
        for (std::size_t S = 0; S < FMachines[Row].size(); ++S)
            Steps.emplace_back(FMachines[Row][S], FTimes[Row][S]);
        // Times "54 34" over machines "2 1" give the steps (2, 54) and (1, 34). Taillard files
        // number machines from 1, hence the 1 here where TakePart passes 0.
        AddPart(FInstances.back(), Steps, 1, Line, FRefuser);
    }

    TRefuser FRefuser;
    std::string FBase;
    std::vector<TInstance> FInstances;
    TOperationCount FCount;
    TStage FStage = TStage::Names;
    int FParts = 0;
    int FRows = 0;
    std::vector<std::vector<std::uint64_t>> FTimes, FMachines;
};

// TReader needs a constructor from the file name, Take and Finish. Finish can refuse too, so it
// stays inside the try.
template <typename TReader> TInstanceFile ReadLines(std::istream& In, const std::string& FileName)
{
    try {
        TReader Reader(FileName);
        TLineReader Lines(In);
        TLine Line;
        while (Lines.Next(Line))
            Reader.Take(Line);
        if (Lines.Failed())
            TRefuser(FileName).Whole("не удалось прочитать");
        return Reader.Finish();
    } catch (const TRefused& Refused) {
        return Refusal(Refused);
    }
}

bool SameName(std::string_view A, std::string_view B)
{
    // Folds only the Latin letters A to Z; other bytes, such as those of Cyrillic text, must match
    // exactly.
    const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
    return A.size() == B.size()
        && std::equal(A.begin(), A.end(), B.begin(), [&](char X, char Y) { return Lower(X) == Lower(Y); });
}

} // namespace

// Judges by the first line that is neither blank nor commented: "10 5" gives 10 and 5, "10 5 3"
// gives nothing. The numbers are returned as read, with no limit applied, and the stream is not
// rewound.
std::optional<TStatedCounts> StatedCounts(std::istream& In)
{
    using namespace InstanceLines;
    TLineReader Lines(In);
    for (TLine Line; Lines.Next(Line);) {
        const TSense Sense = Classify(Line);
        if (Sense.Kind == TKind::Blank || Sense.Commented)
            continue;
        if (Sense.Kind == TKind::Numbers && Sense.Values.size() == 2)
            return TStatedCounts{ Sense.Values[0], Sense.Values[1] };
        return std::nullopt;
    }
    return std::nullopt;
}

// Reads on past a first line that looks standard, because the signs of a collection may come
// later, after a description or a whole first instance. Only those signs or Taillard's line of
// names end the scan early.
TInstanceFormat InstanceFormatOf(std::istream& In)
{
    TLineReader Lines(In);
    TLine Line;
    bool First = true;
    bool Standard = false;
    int Headings = 0;
    while (Lines.Next(Line)) {
        const TSense Sense = Classify(Line);
        const bool Heading = Sense.Kind == TKind::Heading;
        // One commented heading may belong to a standard file, so it takes a second to make a
        // collection; an uncommented heading or frame is enough by itself.
        if ((Heading && (!Sense.Commented || ++Headings == 2)) || (Sense.Kind == TKind::Frame && !Sense.Commented))
            return TInstanceFormat::Collection;
        if (Sense.Kind == TKind::Blank || Sense.Commented || !First)
            continue;
        First = false;
        if (Sense.Body.starts_with("Nb of jobs"))
            return TInstanceFormat::Taillard;
        Standard = Sense.Kind == TKind::Numbers && Sense.Values.size() == 2;
    }
    return Standard ? TInstanceFormat::Standard : TInstanceFormat::None;
}

TInstanceFile ReadStandardFile(std::istream& In, const std::string& FileName)
{
    try {
        return ReadStandard(In, FileName);
    } catch (const TRefused& Refused) {
        return Refusal(Refused);
    }
}

TInstanceFile ReadCollectionFile(std::istream& In, const std::string& FileName)
{
    return ReadLines<TCollectionReader>(In, FileName);
}

TInstanceFile ReadTaillardFile(std::istream& In, const std::string& FileName)
{
    return ReadLines<TTaillardReader>(In, FileName);
}

TInstanceFile ReadInstanceFile(std::istream& In, const std::string& FileName)
{
    const TInstanceFormat Format = InstanceFormatOf(In);
    // The scan may have run to the end and left the stream in a failed state, in which seekg would
    // not move it.
    In.clear();
    if (!In.seekg(0))
        return { {}, "Не удалось прочитать файл «" + FileName + "»." };
    switch (Format) {
    case TInstanceFormat::Standard:
        return ReadStandardFile(In, FileName);
    case TInstanceFormat::Collection:
        return ReadCollectionFile(In, FileName);
    case TInstanceFormat::Taillard:
        return ReadTaillardFile(In, FileName);
    case TInstanceFormat::None:
        break;
    }
    return { {}, "Файл «" + FileName + "» " + NotAnInstance() + "." };
}

// Returns "" with Picked filled, or a message with Picked left as it was. An empty Wanted takes
// the first instance.
std::string PickInstance(
    const TInstanceFile& File, const std::string& Wanted, const std::string& FileName, TInstance& Picked)
{
    if (File.Instances.empty())
        return File.Refusal.empty() ? "В файле «" + FileName + "» нет ни одной задачи." : File.Refusal;
    const auto Named = [&](auto Same) {
        return std::find_if(File.Instances.begin(), File.Instances.end(),
            [&](const TInstance& Instance) { return Same(Instance.Name, Wanted); });
    };
    auto Found = Wanted.empty() ? File.Instances.begin() : Named(std::equal_to<std::string_view>());
    // Case is ignored only when no exact match exists, so names that differ in case alone can each
    // be picked.
    if (Found == File.Instances.end())
        Found = Named(SameName);
    if (Found != File.Instances.end()) {
        Picked = *Found;
        return "";
    }
    std::string Names;
    for (const TInstance& Instance : File.Instances)
        Names += (Names.empty() ? "" : ", ") + Instance.Name;
    return "В файле «" + FileName + "» нет задачи «" + Wanted + "»; в нём есть: " + Names + ".";
}
