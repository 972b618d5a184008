#include "GridKeys.h"

#include "CodePage.h"

#include <algorithm>

namespace {

bool IsPrintable(unsigned char Code)
{
    return Code >= 32;
}

// The printable characters of Text in the code page.
std::vector<unsigned char> TextCodes(const std::u16string& Text)
{
    std::vector<unsigned char> Codes;
    for (const char16_t Unit : Text)
        if (Unit >= 32 && Unit != 127)
            Codes.push_back(CodePageOf(Unit));
    return Codes;
}

// The characters a key types: Ctrl with a letter its control code (Ctrl+C is 3), Enter 13 (10 with Ctrl),
// Backspace 8, Escape 27, and the text of any other key in the code page. Keys that type nothing (arrows,
// Delete, F2, Tab, anything with Alt) give none.
std::vector<unsigned char> TypedCodes(const TKeyStroke& Stroke)
{
    switch (Stroke.Key) {
    case TKey::Enter:
        return { Stroke.Ctrl ? CodeLineFeed : CodeEnter };
    case TKey::Backspace:
        return { CodeBackspace };
    case TKey::Escape:
        return { CodeEscape };
    case TKey::Tab:
    case TKey::Backtab:
        return {};
    default:
        break;
    }
    if (Stroke.Ctrl) {
        if (Stroke.Key == TKey::Letter && Stroke.Letter >= 'A' && Stroke.Letter <= 'Z')
            return { static_cast<unsigned char>(Stroke.Letter - 'A' + 1) };
        return {};
    }
    return TextCodes(Stroke.Text);
}

// Where a navigation key takes the current cell; false for a key that is no navigation key here. In the open
// editor Left, Right, Home and End move the caret instead.
bool NavigationTarget(
    const TKeyStroke& Stroke, bool InEditor, const TGridCell& Current, int PageRows, TGridCell& Target)
{
    int C = Current.Col;
    int R = Current.Row;
    switch (Stroke.Key) {
    case TKey::Up:
        --R;
        break;
    case TKey::Down:
        ++R;
        break;
    case TKey::PageUp:
        R -= PageRows;
        break;
    case TKey::PageDown:
        R += PageRows;
        break;
    case TKey::Left:
    case TKey::Right:
        if (InEditor)
            return false;
        C += Stroke.Key == TKey::Left ? -1 : 1;
        break;
    case TKey::Home:
    case TKey::End: {
        if (InEditor)
            return false;
        const bool Home = Stroke.Key == TKey::Home;
        C = Home ? TGridLayout::FixedCols : TGridLayout::ColCount - 1;
        if (Stroke.Ctrl)
            R = Home ? TGridLayout::FixedRows : TGridLayout::RowCount - 1;
        break;
    }
    default:
        return false;
    }
    // The header numbers are the window's: keys stop at the data cells.
    Target = { std::clamp(C, TGridLayout::FixedCols, TGridLayout::ColCount - 1),
        std::clamp(R, TGridLayout::FixedRows, TGridLayout::RowCount - 1) };
    return true;
}

} // namespace

TKeyAction RouteKey(const TKeyStroke& Stroke, bool InEditor, const TGridCell& Current, int PageRows)
{
    TKeyAction Action;
    if (Stroke.Key == TKey::Tab || Stroke.Key == TKey::Backtab) {
        // On the cells a plain Tab moves the focus by the window's own rule before the grid sees it. From the
        // editor, Tab leaves the table just the same, with whatever modifiers.
        if (InEditor) {
            Action.Route = TKeyRoute::LeaveGrid;
            Action.Forward = Stroke.Key == TKey::Tab && !Stroke.Shift;
        }
        return Action;
    }
    if (Stroke.Key == TKey::F2 && !Stroke.Shift && !Stroke.Ctrl && !Stroke.Alt && !Stroke.Meta) {
        Action.Route = InEditor ? TKeyRoute::CaretToEnd : TKeyRoute::OpenEditor;
        return Action;
    }
    // Alt combinations belong to the window (its menu and accelerators).
    if (Stroke.Alt)
        return Action;
    // On the cells paste and copy work on blocks of cells. The open editor keeps its own copy of text, while its
    // paste takes a block as the cells do and leaves a single value to the key handler (EditorPasteOf).
    if (Stroke.Ctrl && !Stroke.Shift && !Stroke.Meta && Stroke.Key == TKey::Letter
        && (Stroke.Letter == 'V' || (Stroke.Letter == 'C' && !InEditor))) {
        Action.Route = Stroke.Letter == 'C' ? TKeyRoute::Copy : InEditor ? TKeyRoute::EditorPaste : TKeyRoute::Paste;
        return Action;
    }
    if (NavigationTarget(Stroke, InEditor, Current, PageRows, Action.Target)) {
        Action.Route = TKeyRoute::Move;
        Action.Extend = Stroke.Shift;
        return Action;
    }
    Action.Codes = TypedCodes(Stroke);
    if (!Action.Codes.empty())
        Action.Route = TKeyRoute::Type;
    return Action;
}

TEditorPaste EditorPasteOf(const std::u16string& Text)
{
    TEditorPaste Paste;
    Paste.Block = Text.find_first_of(u"\t\r\n") != std::u16string::npos;
    if (!Paste.Block)
        Paste.Codes = { CodeCtrlV };
    return Paste;
}

bool OpensEditor(unsigned char Code)
{
    return Code == CodeBackspace || IsPrintable(Code);
}

TCharEffect EffectOf(unsigned char Typed, unsigned char Key, bool EditorOpen, bool Alone)
{
    if (Key == 0)
        return TCharEffect::Nothing;
    if (Key == CodeEnter)
        return TCharEffect::ToggleEditor;
    if (Key == CodeEscape)
        return TCharEffect::CloseEditor;
    if (!EditorOpen)
        return TCharEffect::Nothing;
    if (Key == CodeBackspace)
        return TCharEffect::DeleteBack;
    if (IsPrintable(Key))
        return TCharEffect::Insert;
    // A control code the handler replaced by another one does nothing: the key it came from must not act.
    if (Alone && Key == Typed)
        return TCharEffect::EditorOwn;
    return TCharEffect::Nothing;
}
