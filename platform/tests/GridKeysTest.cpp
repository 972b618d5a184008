/*
 * Checks how a key stroke on the grid becomes an action. The helpers build strokes, and RouteKey
 * gets one together with whether the editor is open, the current cell and the rows of a page; its
 * answer names a route and, depending on that, a target cell, a direction or character codes. The
 * steps for typed characters are tested apart from it: OpensEditor says which codes open the
 * editor, EffectOf what a code does once the handler has seen it, and EditorPasteOf how Ctrl+V in
 * the editor treats the text.
 */
#include "GridKeys.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Named fields let a call state only the modifiers it means, as in { .Ctrl = true }; the others
// stay false. Designators must follow the order of declaration, so Shift comes before Ctrl.
struct TMods {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

// Letter stays 0 for keys that are not letters. Text is what the stroke would type, given apart
// from the key because the same key can bring different text.
TKeyStroke Stroke(TKey Key, TMods Mods = {}, std::u16string Text = u"", char Letter = 0)
{
    TKeyStroke S;
    S.Key = Key;
    S.Letter = Letter;
    S.Shift = Mods.Shift;
    S.Ctrl = Mods.Ctrl;
    S.Alt = Mods.Alt;
    S.Text = std::move(Text);
    return S;
}

// The key is Other, so nothing but the text tells RouteKey what was typed.
TKeyStroke Typed(std::u16string Text)
{
    return Stroke(TKey::Other, {}, std::move(Text));
}

// With Ctrl held a letter brings its control code as text: 'C' gives 67 - 65 + 1 = 3 and 'V' gives
// 22. Letter must be a capital from A to Z, since 'c' would give 35.
TKeyStroke CtrlLetter(char Letter)
{
    return Stroke(TKey::Letter, { .Ctrl = true }, std::u16string(1, static_cast<char16_t>(Letter - 'A' + 1)), Letter);
}

constexpr TMods Shift{ .Shift = true };
constexpr TMods Ctrl{ .Ctrl = true };
constexpr TMods Alt{ .Alt = true };
// Small enough that a page can both fit and overshoot within ten data rows: from row 3 it ends on
// 6, from row 9 it would end on 12 and is held at 10.
constexpr int PageRows = 3;

TEST(GridKeys, NavigationKeysMoveTheCurrentCellWithinTheDataCells)
{
    struct Case {
        const char* Name;
        TKeyStroke Key;
        TGridCell From;
        TGridCell To;
    };
    // Cells are written as column and row. Row 0 and column 0 are headers, and a move ends on a
    // data cell from 1 to 10. Both coordinates are brought into that range, not just the one that
    // moves: Right from { 0, 0 } ends on { 1, 1 }.
    const Case Cases[] = {
        { "Down", Stroke(TKey::Down), { 3, 3 }, { 3, 4 } },
        { "Up", Stroke(TKey::Up), { 3, 3 }, { 3, 2 } },
        { "Right", Stroke(TKey::Right), { 3, 3 }, { 4, 3 } },
        { "Left", Stroke(TKey::Left), { 3, 3 }, { 2, 3 } },
        { "Home", Stroke(TKey::Home), { 3, 3 }, { 1, 3 } },
        { "End", Stroke(TKey::End), { 3, 3 }, { 10, 3 } },
        { "Ctrl+Home", Stroke(TKey::Home, Ctrl), { 3, 3 }, { 1, 1 } },
        { "Ctrl+End", Stroke(TKey::End, Ctrl), { 3, 3 }, { 10, 10 } },
        { "Ctrl+Down", Stroke(TKey::Down, Ctrl), { 3, 3 }, { 3, 4 } },
        { "Page Down", Stroke(TKey::PageDown), { 3, 3 }, { 3, 6 } },
        { "Page Down near the end", Stroke(TKey::PageDown), { 3, 9 }, { 3, 10 } },
        { "Page Up near the top", Stroke(TKey::PageUp), { 3, 3 }, { 3, 1 } },
        { "Up on the first row", Stroke(TKey::Up), { 4, 1 }, { 4, 1 } },
        { "Left on the first column", Stroke(TKey::Left), { 1, 4 }, { 1, 4 } },
        { "Down from a header", Stroke(TKey::Down), { 3, 0 }, { 3, 1 } },
        { "Right from the corner", Stroke(TKey::Right), { 0, 0 }, { 1, 1 } },
    };
    for (const Case& C : Cases) {
        const TKeyAction A = RouteKey(C.Key, false, C.From, PageRows);
        EXPECT_EQ(A.Route, TKeyRoute::Move) << C.Name;
        EXPECT_EQ(A.Target, C.To) << C.Name;
        EXPECT_FALSE(A.Extend) << C.Name;
    }
    // Shift turns the move into an extension; the table above expects Extend to be false for its
    // strokes, which have no Shift.
    EXPECT_TRUE(RouteKey(Stroke(TKey::Down, Shift), false, { 3, 3 }, PageRows).Extend);
    EXPECT_TRUE(RouteKey(Stroke(TKey::End, Shift), false, { 3, 3 }, PageRows).Extend);
}

TEST(GridKeys, InTheEditorOnlyUpAndDownKeysLeaveTheCell)
{
    // The true says that the editor is open. With it closed, the keys of the second loop move the
    // cell too, as the test above shows.
    for (const TKey Key : { TKey::Up, TKey::Down, TKey::PageUp, TKey::PageDown })
        EXPECT_EQ(RouteKey(Stroke(Key), true, { 3, 3 }, PageRows).Route, TKeyRoute::Move);
    // These move the caret in the text instead.
    for (const TKey Key : { TKey::Left, TKey::Right, TKey::Home, TKey::End })
        EXPECT_EQ(RouteKey(Stroke(Key), true, { 3, 3 }, PageRows).Route, TKeyRoute::NotForTheGrid);
}

TEST(GridKeys, F2OpensTheEditorAndTabLeavesItWhileAltKeysBelongToTheWindow)
{
    struct Case {
        const char* Name;
        TKeyStroke Key;
        bool InEditor;
        TKeyRoute Route;
        // Compared only for LeaveGrid, so the other cases can leave it at its default.
        bool Forward = true;
    };
    // Modifiers count as much as the key. Alt takes a stroke away from the grid even when it
    // carries text, as Alt+Enter does. Ctrl+Tab leaves the grid from the editor but is not taken
    // on the cells. Ctrl+Shift+V is no paste: it is typed as its control code 22.
    const Case Cases[] = {
        { "F2", Stroke(TKey::F2), false, TKeyRoute::OpenEditor },
        { "F2 in the editor", Stroke(TKey::F2), true, TKeyRoute::CaretToEnd },
        { "Shift+F2", Stroke(TKey::F2, Shift), false, TKeyRoute::NotForTheGrid },
        { "Ctrl+F2 in the editor", Stroke(TKey::F2, Ctrl), true, TKeyRoute::NotForTheGrid },
        { "Tab in the editor", Stroke(TKey::Tab), true, TKeyRoute::LeaveGrid, true },
        { "Shift+Tab in the editor", Stroke(TKey::Tab, Shift), true, TKeyRoute::LeaveGrid, false },
        { "Backtab in the editor", Stroke(TKey::Backtab, Shift), true, TKeyRoute::LeaveGrid, false },
        { "Ctrl+Tab in the editor", Stroke(TKey::Tab, Ctrl), true, TKeyRoute::LeaveGrid, true },
        { "Ctrl+Tab on the cells", Stroke(TKey::Tab, Ctrl), false, TKeyRoute::NotForTheGrid },
        { "Alt+Down", Stroke(TKey::Down, Alt), false, TKeyRoute::NotForTheGrid },
        { "Alt+a", Stroke(TKey::Letter, Alt, u"a", 'A'), true, TKeyRoute::NotForTheGrid },
        { "Alt+Enter", Stroke(TKey::Enter, Alt, u"\r"), false, TKeyRoute::NotForTheGrid },
        { "Delete", Stroke(TKey::Other, {}, u"\x7f"), true, TKeyRoute::NotForTheGrid },
        { "Ctrl+1", Stroke(TKey::Other, Ctrl, u"1"), true, TKeyRoute::NotForTheGrid },
        { "Shift alone", Stroke(TKey::Other, Shift), false, TKeyRoute::NotForTheGrid },
        { "Ctrl+V on the cells", CtrlLetter('V'), false, TKeyRoute::Paste },
        { "Ctrl+C on the cells", CtrlLetter('C'), false, TKeyRoute::Copy },
        { "Ctrl+V in the editor", CtrlLetter('V'), true, TKeyRoute::EditorPaste },
        { "Ctrl+C in the editor", CtrlLetter('C'), true, TKeyRoute::Type },
        { "Ctrl+Shift+V on the cells", Stroke(TKey::Letter, { .Shift = true, .Ctrl = true }, u"\x16", 'V'), false,
            TKeyRoute::Type },
    };
    for (const Case& C : Cases) {
        const TKeyAction A = RouteKey(C.Key, C.InEditor, { 3, 3 }, PageRows);
        EXPECT_EQ(A.Route, C.Route) << C.Name;
        if (C.Route == TKeyRoute::LeaveGrid) {
            EXPECT_EQ(A.Forward, C.Forward) << C.Name;
        }
    }
}

TEST(GridKeys, KeysTypeTheirCharactersInTheCodePage)
{
    struct Case {
        const char* Name;
        TKeyStroke Key;
        std::vector<unsigned char> Codes;
        bool OnlyInEditor = false; // on the cells the key pastes or copies a block
    };
    // The codes come from the text of the stroke, so Enter gives 13 and Ctrl+Enter 10. Control
    // characters survive only with a key that stands for them: the text "\t5\x7f" of an ordinary
    // key is reduced to '5', while Escape keeps its 27.
    const Case Cases[] = {
        { "digit", Typed(u"7"), { '7' } },
        { "capital", Stroke(TKey::Letter, Shift, u"A", 'A'), { 'A' } },
        { "Cyrillic а", Typed(u"а"), { 0xE0 } },
        { "ё", Typed(u"ё"), { 0xB8 } },
        { "a sign outside the code page", Typed(u"€"), { '?' } },
        { "blank", Typed(u" "), { ' ' } },
        { "two characters from an input method", Typed(u"1я"), { '1', 0xFF } },
        { "control characters in a text are not typed", Typed(u"\t5\x7f"), { '5' } },
        { "Ctrl+C", CtrlLetter('C'), { 3 }, true },
        { "Ctrl+Z", CtrlLetter('Z'), { 26 } },
        { "Enter", Stroke(TKey::Enter, {}, u"\r"), { 13 } },
        { "Ctrl+Enter", Stroke(TKey::Enter, Ctrl, u"\n"), { 10 } },
        { "Backspace", Stroke(TKey::Backspace, {}, u"\b"), { 8 } },
        { "Escape", Stroke(TKey::Escape, {}, u"\x1b"), { 27 } },
    };
    for (const bool InEditor : { false, true })
        for (const Case& C : Cases) {
            // On the cells Ctrl+C takes the Copy route, so the expectation of Type below would not
            // hold.
            if (C.OnlyInEditor && !InEditor)
                continue;
            const TKeyAction A = RouteKey(C.Key, InEditor, { 3, 3 }, PageRows);
            EXPECT_EQ(A.Route, TKeyRoute::Type) << C.Name;
            EXPECT_EQ(A.Codes, C.Codes) << C.Name << (InEditor ? " in the editor" : "");
        }
}

TEST(GridKeys, TheHandlersVerdictDecidesWhatACharacterDoes)
{
    struct Case {
        const char* Name;
        unsigned char Typed;
        unsigned char Key; // as the handler left it
        bool EditorOpen;
        // False when the code came along with others; a control code then does nothing, where
        // alone it would be left to the editor.
        bool Alone;
        TCharEffect Effect;
    };
    // The code the handler left decides, not the one typed: a '5' turned into 13 toggles the
    // editor, and 0 means that the character was dropped. EditorOwn also needs the code to be
    // unchanged, so 22 turned into 1 does nothing, even with the editor open.
    const Case Cases[] = {
        { "digit", '5', '5', true, true, TCharEffect::Insert },
        { "dropped digit", '5', 0, true, true, TCharEffect::Nothing },
        { "replaced letter", 'x', 0xE6, true, true, TCharEffect::Insert },
        { "digit on a header", '5', '5', false, true, TCharEffect::Nothing },
        { "Enter on a closed cell", 13, 13, false, true, TCharEffect::ToggleEditor },
        { "Enter in the editor", 13, 13, true, true, TCharEffect::ToggleEditor },
        { "a digit the handler made Enter", '5', 13, true, true, TCharEffect::ToggleEditor },
        { "dropped Enter", 13, 0, false, true, TCharEffect::Nothing },
        { "Escape", 27, 27, true, true, TCharEffect::CloseEditor },
        { "Backspace", 8, 8, true, true, TCharEffect::DeleteBack },
        { "Backspace on a header", 8, 8, false, true, TCharEffect::Nothing },
        { "Ctrl+C left alone", 3, 3, true, true, TCharEffect::EditorOwn },
        { "Ctrl+Enter left alone", 10, 10, true, true, TCharEffect::EditorOwn },
        { "Ctrl+V dropped", 22, 0, true, true, TCharEffect::Nothing },
        { "Ctrl+V made Ctrl+A", 22, 1, true, true, TCharEffect::Nothing },
        { "Ctrl+C on a closed cell", 3, 3, false, true, TCharEffect::Nothing },
        { "a control code among other characters", 3, 3, true, false, TCharEffect::Nothing },
    };
    for (const Case& C : Cases)
        EXPECT_EQ(EffectOf(C.Typed, C.Key, C.EditorOpen, C.Alone), C.Effect) << C.Name;
}

TEST(GridKeys, BackspaceAndPrintableCharactersOpenTheEditorFirst)
{
    // Backspace, code 8, is the one control code here, as it needs an open editor to delete in.
    const unsigned char Opening[] = { 8, ' ', '7', 'a', 0xE0, 0xFF };
    for (const unsigned char Code : Opening)
        EXPECT_TRUE(OpensEditor(Code)) << int{ Code };
    // Enter must not be among the opening codes: EffectOf toggles the editor for 13, so one opened
    // beforehand would be closed again at once.
    const unsigned char Staying[] = { 0, 3, 10, 13, 22, 27 };
    for (const unsigned char Code : Staying)
        EXPECT_FALSE(OpensEditor(Code)) << int{ Code };
}

} // namespace

TEST(GridKeys, CtrlVInTheEditorPastesABlockAsTheCellsDoAndLeavesASingleValueToTheKeyHandler)
{
    struct Case {
        const char* Name;
        std::u16string Text;
        bool Block;
        std::vector<unsigned char> Codes;
    };
    // A tab, a carriage return or a line feed makes a block, not the number of values: "5\r\n" is
    // one value and still a block. Anything else, even an empty text, gives only the code 22 of
    // Ctrl+V and not the characters themselves, so that the handler sees the key first.
    const Case Cases[] = {
        { "two values in a row", u"5\t6", true, {} },
        { "one value with a line end", u"5\r\n", true, {} },
        { "two rows", u"1\n2", true, {} },
        { "a lone carriage return", u"7\r", true, {} },
        { "a single value", u"42", false, { 22 } },
        { "a single value of signs and letters", u"-1,5 а", false, { 22 } },
        { "nothing", u"", false, { 22 } },
    };
    for (const Case& C : Cases) {
        const TEditorPaste Paste = EditorPasteOf(C.Text);
        EXPECT_EQ(Paste.Block, C.Block) << C.Name;
        EXPECT_EQ(Paste.Codes, C.Codes) << C.Name;
    }
}
