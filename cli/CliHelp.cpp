#include "CliHelp.h"

#include "CliWords.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Text broken into lines of at most Width letters at blanks; every line but the first starts with Indent
// blanks. Line breaks already in Text are kept.
std::string Wrap(const std::string& Text, size_t Width, size_t Indent, size_t FirstLineTaken = 0)
{
    std::string Result;
    size_t Column = FirstLineTaken;
    std::istringstream Lines(Text);
    bool FirstLine = true;
    for (std::string Line; std::getline(Lines, Line); FirstLine = false) {
        if (!FirstLine) {
            Result += "\n" + std::string(Indent, ' ');
            Column = Indent;
        }
        // A dash stays on the line of the word before it; an option stays whole with its value in the synopsis
        // ("[--svg ФАЙЛ]"), and the data files with the "[--]" before them.
        std::vector<std::string> Glued;
        std::istringstream Words(Line);
        bool Open = false;
        for (std::string Word; Words >> Word;) {
            if ((Word == "—" || Open) && !Glued.empty())
                Glued.back() += " " + Word;
            else
                Glued.push_back(Word);
            Open = Glued.back() == "[--]"
                || (Glued.back().starts_with("[") && Glued.back().find(']') == std::string::npos);
        }
        bool FirstWord = true;
        for (const std::string& Word : Glued) {
            if (!FirstWord && Column + 1 + Letters(Word) > Width) {
                Result += "\n" + std::string(Indent, ' ');
                Column = Indent;
            } else if (!FirstWord) {
                Result += ' ';
                ++Column;
            }
            Result += Word;
            Column += Letters(Word);
            FirstWord = false;
        }
    }
    return Result;
}

// True for --help and --version, which stand alone.
bool IsHelpOrVersion(const CLI::Option* Option)
{
    const auto& Names = Option->get_lnames();
    return std::find(Names.begin(), Names.end(), "help") != Names.end()
        || std::find(Names.begin(), Names.end(), "version") != Names.end();
}

// How an option is written: its names, and its value as the user types it. A flag with a value name takes
// an optional value after "=".
std::string Written(const CLI::Option* Option)
{
    std::string Names;
    for (const auto& Short : Option->get_snames())
        Names += "-" + Short + ", ";
    for (const auto& Long : Option->get_lnames())
        Names += "--" + Long + ", ";
    Names.resize(Names.size() - 2);
    const std::string Value = Option->get_type_name();
    if (Value.empty())
        return Names;
    return Names + (Option->get_expected_max() == 0 ? "[=" + Value + "]" : " " + Value);
}

// The help, in the program's language: the synopsis made from the options, the description, every option
// with its explanation, and the footer.
class TRussianHelp : public CLI::FormatterBase {
public:
    std::string make_help(const CLI::App* App, std::string, CLI::AppFormatMode) const override
    {
        constexpr size_t Width = 100;
        constexpr size_t Column = 22;
        std::vector<const CLI::Option*> Listed;
        std::string Synopsis = std::string("Использование: ") + CliName;
        const CLI::Option* Positional = nullptr;
        for (const CLI::Option* Option : App->get_options()) {
            if (Option->get_positional())
                Positional = Option;
            else if (!IsHelpOrVersion(Option)) {
                Synopsis += " [" + Written(Option) + "]";
                Listed.push_back(Option);
            }
        }
        for (const CLI::Option* Option : App->get_options())
            if (IsHelpOrVersion(Option))
                Listed.push_back(Option);
        if (Positional)
            Synopsis += " [--] " + Positional->get_name() + "...";

        // The synopsis wraps under its first option.
        const size_t Hanging = Letters(std::string("Использование: ") + CliName + " ");
        std::string Text = Wrap(Synopsis, Width, Hanging) + "\n\n" + Wrap(App->get_description(), Width, 0) + "\n\n";
        for (const CLI::Option* Option : Listed) {
            const std::string Name = "  " + Written(Option);
            const size_t Taken = Letters(Name);
            Text += Name;
            if (Taken + 2 > Column)
                Text += "\n" + std::string(Column, ' ');
            else
                Text += std::string(Column - Taken, ' ');
            Text += Wrap(Option->get_description(), Width, Column, Column) + "\n";
        }
        std::istringstream Paragraphs(App->get_footer());
        std::string Paragraph;
        for (std::string Line; std::getline(Paragraphs, Line);) {
            if (!Line.empty()) {
                Paragraph += (Paragraph.empty() ? "" : " ") + Line;
                continue;
            }
            if (!Paragraph.empty())
                Text += "\n" + Wrap(Paragraph, Width, 0) + "\n";
            Paragraph.clear();
        }
        if (!Paragraph.empty())
            Text += "\n" + Wrap(Paragraph, Width, 0) + "\n";
        return Text;
    }
};

} // namespace

std::shared_ptr<CLI::FormatterBase> RussianHelp()
{
    return std::make_shared<TRussianHelp>();
}
