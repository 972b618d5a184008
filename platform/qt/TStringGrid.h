#pragma once

// An 11 x 11 table of cell texts with one fixed header row and column, edited in place. It keeps the
// old grid's order of events: OnKeyPress sees every typed character before the cell does, and
// OnSelectCell sees the cell about to become current before it does and can stop the move by raising.
// Every move of the current cell, by mouse, keyboard or program, passes through one place. What the
// texts mean, and which keys or cells are acceptable, is for the handlers to decide.

#include "TCellTable.h"
#include "TObject.h"

#include <QWidget>

#include <functional>

class QLineEdit;

// A rectangle of cells, corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// Key is the typed character in the 8-bit code page (Cyrillic letters at 192 and above); set it to 0 to
// drop the character.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
// ACol, ARow: the cell about to become current. Clearing CanSelect, or raising, leaves the current cell.
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TStringGrid : public QWidget, public TObject {
public:
    static constexpr int ColCount = 11;
    static constexpr int RowCount = 11;
    static constexpr int FixedCols = 1;
    static constexpr int FixedRows = 1;
    static constexpr int DefaultColWidth = 30;
    static constexpr int DefaultRowHeight = 20;
    static constexpr int GridLineWidth = 1;

    explicit TStringGrid(QWidget* Parent);
    std::string ClassName() const override { return "TStringGrid"; }

    const std::string& Cells(int ACol, int ARow) const { return FTable.Cells(ACol, ARow); }
    // Writes one cell and repaints it; raises no event.
    void SetCells(int ACol, int ARow, const std::string& Text);
    // The texts, for code that reads or rewrites the whole table; call TableChanged after writing.
    TCellTable& Table() { return FTable; }
    void TableChanged();

    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // Moves the current cell to another column (row) of the current row (column). A value outside the
    // table raises EInvalidGridOperation before anything changes; the same value does nothing.
    void SetCol(int Value);
    void SetRow(int Value);
    // The highlighted range between the anchor and the current cell.
    TGridRect Selection() const;
    // The anchor goes to (Left, Top), the current cell to (Right, Bottom); no event, no scrolling, no check.
    void SetSelection(const TGridRect& Rect);

    bool EditorMode() const;
    // The first data column and row shown after the fixed ones.
    int LeftCol() const { return FLeftCol; }
    int TopRow() const { return FTopRow; }
    // Where a cell is painted, without its grid lines; empty when it is scrolled out of sight.
    QRect CellRect(int ACol, int ARow) const;

    TKeyPressEvent OnKeyPress;
    TSelectCellEvent OnSelectCell;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void MoveCurrent(int ACol, int ARow, bool Extend);
    bool Navigate(const QKeyEvent* Event, bool InEditor);
    bool TypeKey(const QKeyEvent* Event);
    char FireKeyPress(int Code);
    bool ShowEditor();
    void HideEditor();
    void ScrollIntoView();
    int VisibleDataCols() const;
    int VisibleDataRows() const;
    bool CellAt(const QPoint& Pos, int& ACol, int& ARow) const;
    int ColumnX(int ACol) const;
    int RowY(int ARow) const;

    TCellTable FTable;
    int FCol = FixedCols;
    int FRow = FixedRows;
    int FAnchorCol = FixedCols;
    int FAnchorRow = FixedRows;
    int FLeftCol = FixedCols;
    int FTopRow = FixedRows;
    QLineEdit* FEditor;
    bool FHidingEditor = false;
};
