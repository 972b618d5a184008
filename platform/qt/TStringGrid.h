#pragma once

// An 11 x 11 table of cell texts with one fixed header row and column, edited in place. The order of events is
// the handlers' contract: OnKeyPress sees every typed character before the cell does, and OnSelectCell sees the
// cell about to become current before it does and can stop the move by raising. Every move of the current cell,
// by mouse, keyboard or program, passes through one place. Which key does what is decided in GridKeys, where the
// cells lie in TGridLayout; this widget carries both out. What the texts mean, and which keys or cells are
// acceptable, is for the handlers to decide.

#include "TCellTable.h"
#include "TGridLayout.h"
#include "TObject.h"
#include "TextBlock.h"

#include <QWidget>

#include <functional>

class QLineEdit;
struct TKeyAction;

// A rectangle of cells, corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// Key is the typed character in the 8-bit code page of CodePage.h (Cyrillic letters at 192 and above); set it to
// 0 to drop the character.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
// ACol, ARow: the cell about to become current. Clearing CanSelect, or raising, leaves the current cell.
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
// Block: the rows about to land with their top-left at the current cell. Clearing CanPaste, or raising, leaves
// every cell as it was.
using TPasteEvent = std::function<void(TObject* Sender, const TTextBlock& Block, bool& CanPaste)>;
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TStringGrid : public QWidget, public TObject {
    Q_OBJECT

public:
    static constexpr int ColCount = TGridLayout::ColCount;
    static constexpr int RowCount = TGridLayout::RowCount;

    // Write access to the whole table while it lives; when it ends, even by an error, the grid shows the new
    // texts and an open editor takes its cell's new text.
    class TTableEdit {
    public:
        explicit TTableEdit(TStringGrid& Grid)
            : FGrid(Grid)
        { }
        ~TTableEdit() { FGrid.TableChanged(); }
        TTableEdit(const TTableEdit&) = delete;
        TTableEdit& operator=(const TTableEdit&) = delete;
        TCellTable& operator*() const { return FGrid.FTable; }
        TCellTable* operator->() const { return &FGrid.FTable; }

    private:
        TStringGrid& FGrid;
    };

    explicit TStringGrid(QWidget* Parent);
    std::string ClassName() const override { return "TStringGrid"; }

    const std::string& Cells(int ACol, int ARow) const { return FTable.Cells(ACol, ARow); }
    // Writes one cell and repaints it; raises no event.
    void SetCells(int ACol, int ARow, const std::string& Text);
    // The texts, for code that reads the whole table.
    const TCellTable& Table() const { return FTable; }
    // For code that rewrites the whole table: auto Times = Grid->EditTable(); Load(*Times); raises no event.
    TTableEdit EditTable() { return TTableEdit(*this); }

    int Col() const { return FCurrent.Col; }
    int Row() const { return FCurrent.Row; }
    // Moves the current cell to another column (row) of the current row (column). A value outside the
    // table raises EInvalidGridOperation before anything changes; the same value does nothing.
    void SetCol(int Value);
    void SetRow(int Value);
    // The highlighted range between the anchor and the current cell.
    TGridRect Selection() const;
    // The anchor goes to (Left, Top), the current cell to (Right, Bottom); no event, no scrolling, no check.
    void SetSelection(const TGridRect& Rect);

    bool EditorMode() const;
    // Where a cell is painted, without its grid lines; empty when it is scrolled out of sight.
    QRect CellRect(int ACol, int ARow) const;
    // How assistive technology counts the data cells: row by row from 0; -1 for a header cell. The grid tells
    // it of every move of the current cell by this number.
    static int AccessibleIndex(int ACol, int ARow);

    // Writes Block with its top-left at the current cell, after OnPaste has let it; cells past the table are
    // dropped. Then OnPasted. A header cell takes no paste.
    void PasteBlock(const TTextBlock& Block);
    // The selected data cells as rows of tab-separated values.
    std::string SelectedText() const;

    TKeyPressEvent OnKeyPress;
    TSelectCellEvent OnSelectCell;
    // Ctrl+V on the cells, or in the open editor when the clipboard holds a block: the clipboard's text as a block
    // of cells.
    TPasteEvent OnPaste;
    TNotifyEvent OnPasted;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void TableChanged();
    // Where the cells lie at the widget's present size and scroll position.
    TGridLayout Layout() const;
    void MoveCurrent(const TGridCell& Target, bool Extend);
    bool HandleKey(const QKeyEvent* Event, bool InEditor);
    bool TypeCodes(const TKeyAction& Action);
    // Ctrl+V in the open editor: a block from the clipboard closes it and lands at the cell, a value is typed.
    bool PasteInEditor();
    void ShowEditor();
    void HideEditor();
    void PaintCell(QPainter& Painter, const QRect& Rect, const TGridCell& Cell, bool Focused) const;
    void PaintFrame(QPainter& Painter) const;

    TCellTable FTable;
    TGridCell FCurrent{ TGridLayout::FixedCols, TGridLayout::FixedRows };
    TGridCell FAnchor{ TGridLayout::FixedCols, TGridLayout::FixedRows };
    TGridCell FFirstInSight{ TGridLayout::FixedCols, TGridLayout::FixedRows };
    QLineEdit* FEditor;
    bool FHidingEditor = false;
};
