/*
 * Sorts an opened file into one of three outcomes: left for the tables, refused with a text, or an
 * instance with the message that announces it. ReadOpenedFile makes several passes over the one
 * seekable stream: the format is recognised first, then the tables' claim is tested, and only a
 * file the tables don't take is read in full. The stream therefore has to be rewound between
 * passes.
 */
#include "OpenedFile.h"

#include "InstanceFile.h"
#include "StandardInstance.h"

#include <cstdint>
#include <utility>

namespace {

constexpr const char* RulesWindowName = "«Сравнение правил»";

bool Rewind(std::istream& In)
{
    // A pass that ran past the end leaves failbit set, and seekg fails while it is set, so the
    // state is cleared first.
    In.clear();
    return static_cast<bool>(In.seekg(0));
}

std::string SizeText(std::uint64_t Parts, std::uint64_t Machines)
{
    return Counted(Parts, "деталь", "детали", "деталей") + " × " + Counted(Machines, "станок", "станка", "станков");
}

std::string SizeText(const TInstance& Instance)
{
    return SizeText(Instance.Jobs.size(), static_cast<std::uint64_t>(Instance.Machines));
}

// The first instance of a file of several formats, and what the box says of it.
TOpenedFile FirstInstance(TInstanceFile File, const std::string& Path, TInstanceFormat Format)
{
    if (!File.Refusal.empty())
        return { TOpenedFile::TKind::Refused, {}, File.Refusal };
    // Relies on a file without a refusal holding at least one instance: front() of an empty vector
    // is undefined.
    TInstance& First = File.Instances.front();
    const std::size_t Count = File.Instances.size();
    std::string Text = "Файл «" + Path + "» — ";
    if (Format == TInstanceFormat::Standard)
        Text += SizeText(First) + ", больше таблиц 10 × 10; он открыт в окне ";
    else if (Count == 1)
        Text += "задача «" + First.Name + "», " + SizeText(First) + "; она открыта в окне ";
    else
        Text += "сборник из " + Counted(Count, "задачи", "задач", "задач") + "; первая из них, «" + First.Name + "» ("
            + SizeText(First) + "), открыта в окне ";
    // First is moved out only now, after the text has taken its name and size.
    return { TOpenedFile::TKind::Instance, std::move(First), Text + RulesWindowName + "." };
}

} // namespace

std::string Counted(std::uint64_t Count, const char* One, const char* Few, const char* Many)
{
    const std::uint64_t Last = Count % 10;
    const std::uint64_t LastTwo = Count % 100;
    // Many is the default, which covers 0, 5 to 9 and the teens: 21 takes One, but 111 has LastTwo
    // 11 and stays with Many; 23 takes Few, 113 doesn't.
    const char* Noun = Many;
    if (Last == 1 && LastTwo != 11)
        Noun = One;
    else if (Last >= 2 && Last <= 4 && (LastTwo < 12 || LastTwo > 14))
        Noun = Few;
    return std::to_string(Count) + " " + Noun;
}

TOpenedFile ReadOpenedFile(std::istream& In, const std::string& Path)
{
    const TOpenedFile ForTables;
    const TInstanceFormat Format = InstanceFormatOf(In);
    // The order of the three tests matters, as each leaves the stream ready for the next. A stream
    // that can't seek back also ends here, as a file for the tables.
    if (!Rewind(In) || TablesRead(Format, In) || !Rewind(In))
        return ForTables;
    return FirstInstance(ReadInstanceFile(In, Path), Path, Format);
}

std::string InstanceSubject(const TInstance& Instance)
{
    return Instance.Name + " (" + std::to_string(Instance.Jobs.size()) + " × " + std::to_string(Instance.Machines)
        + ")";
}
