#pragma once

// What a key does in the input grid, decided on plain values so that it reads and tests without a window: which
// keys move the current cell and where to, which open or leave the cell editor, and which characters a key types
// for the key handler to see. The widget carries the decision out; what a typed character means is the handler's.

#include "TGridLayout.h"

#include <string>
#include <vector>

enum class TKey {
    Other,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    Enter,
    Backspace,
    Escape,
    Tab,
    Backtab,
    F2,
    Letter
};

// One key press: the key, the Latin letter on it when Key is Letter ('A' to 'Z'), the modifiers held, and the
// text the keyboard layout makes of it.
struct TKeyStroke {
    TKey Key = TKey::Other;
    char Letter = 0;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Meta = false;
    std::u16string Text;
};

// Control codes the handlers see for the keys that edit.
constexpr unsigned char CodeBackspace = 8;
constexpr unsigned char CodeLineFeed = 10;
constexpr unsigned char CodeEnter = 13;
constexpr unsigned char CodeCtrlV = 22;
constexpr unsigned char CodeEscape = 27;

enum class TKeyRoute {
    NotForTheGrid, // the open editor handles the key itself (Delete, Left, Ctrl+Z ...), or the window does
    OpenEditor, // F2 on a cell: the editor opens with the text selected
    CaretToEnd, // F2 in the open editor: the selection goes, the caret goes after the text
    LeaveGrid, // Tab from the open editor: it closes and the focus goes to the next control (Forward) or back
    Move, // the current cell goes to Target; with Shift the range from the anchor grows to it
    Type, // the key types Codes, which go one by one through the key handler
    Paste, // Ctrl+V on the cells: a block from the clipboard lands at the current cell
    EditorPaste, // Ctrl+V in the open editor: as EditorPasteOf decides on the clipboard's text
    Copy, // Ctrl+C on the cells: the selected block goes to the clipboard
};

struct TKeyAction {
    TKeyRoute Route = TKeyRoute::NotForTheGrid;
    TGridCell Target;
    bool Extend = false;
    bool Forward = true;
    std::vector<unsigned char> Codes;
};

// Decides a key pressed while Current is the current cell, in the open editor or on the cells; PageRows is how
// far Page Up and Page Down go. A move never leaves the data cells.
TKeyAction RouteKey(const TKeyStroke& Stroke, bool InEditor, const TGridCell& Current, int PageRows);

// What Ctrl+V in the open editor does with the clipboard's Text. A block (a tab or a line end in it) closes the
// editor and lands as a paste on the cells does, so a click that opened the editor never swallows the first paste.
// A single value leaves the editor to its own rules: Ctrl+V reaches the key handler as its control code 22, as it
// always has, and the tables drop it there.
struct TEditorPaste {
    bool Block = false;
    std::vector<unsigned char> Codes; // what the key handler sees for a single value: Ctrl+V's code
};
TEditorPaste EditorPasteOf(const std::u16string& Text);

// Backspace and printable characters open the editor, its text selected, before the handler sees them: a
// character let through then replaces the text, one dropped leaves it whole.
bool OpensEditor(unsigned char Code);

enum class TCharEffect {
    Nothing, // dropped by the handler, or a control code on a closed cell
    ToggleEditor, // Enter opens a closed cell and closes an open one
    CloseEditor, // Escape
    DeleteBack, // Backspace in the open editor
    Insert, // a printable character goes into the open editor at the caret
    EditorOwn, // a control code the handler left alone (Ctrl+C, Ctrl+V ...): the open editor acts on the key itself
};

// What a character does after the handler has seen it. Typed is the code as typed, Key as the handler left it
// (0: dropped); Alone tells whether the key typed this one character only, as keys that act in the editor do.
TCharEffect EffectOf(unsigned char Typed, unsigned char Key, bool EditorOpen, bool Alone);
