/*
 * Presents a string grid to assistive technology through Qt's accessibility interfaces. Once the
 * factory is installed, Qt gets a table interface for a grid, and that table makes an interface
 * for a cell the first time it is asked for, then keeps it until the table goes. Cells hold no
 * text or state of their own: they read the grid at each request, so they need no update when it
 * changes. Callers outside count data cells from 0, while the grid's own numbering has the headers
 * at 0, so indices are shifted by the fixed columns and rows on the way in and out.
 */
#include "TStringGridAccessible.h"

#include "TStringGrid.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace {

// The data cells without the headers: in the 11 x 11 table with one fixed row and column, 10 by
// 10.
constexpr int DataCols = TStringGrid::ColCount - TGridLayout::FixedCols;
constexpr int DataRows = TStringGrid::RowCount - TGridLayout::FixedRows;

// Reads a heading word that SetGridHeadings stored on the grid; a grid that was given none yields
// an empty string.
QString Heading(const TStringGrid* Grid, const char* Which)
{
    return Grid->property(Which).toString();
}

// One cell of the grid, a data cell or a header. It lives as long as the grid's own interface.
class TCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // ACol, ARow in the grid's numbering: 0 is the header column or row.
    TCellAccessible(TStringGrid* Grid, int ACol, int ARow)
        : FGrid(Grid)
        , FCol(ACol)
        , FRow(ARow)
    { }

    bool isValid() const override { return !FGrid.isNull(); }
    // A cell is painted by the grid and has no QObject of its own, so Qt can neither find it nor
    // delete it through one; the table keeps it by its registered id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Table() ? Table()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return Table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }

    QAccessible::Role role() const override
    {
        // The row is tested first, so the corner cell (0, 0) counts as a column header.
        if (FRow == 0)
            return QAccessible::ColumnHeader;
        return FCol == 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    // The name tells where a cell is and the value what it holds, so a reader can announce both;
    // other kinds of text are empty. A header's name carries its own text from row 0 or column 0
    // of the same table.
    QString text(QAccessible::Text Kind) const override
    {
        if (!isValid())
            return {};
        const QString Text = QString::fromStdString(FGrid->Cells(FCol, FRow));
        if (Kind == QAccessible::Value)
            return Text;
        if (Kind != QAccessible::Name)
            return {};
        if (role() != QAccessible::Cell)
            return HeaderName(FRow == 0 ? "ColHeading" : "RowHeading", Text);
        return HeaderName("ColHeading", QString::fromStdString(FGrid->Cells(FCol, 0))) + ", "
            + HeaderName("RowHeading", QString::fromStdString(FGrid->Cells(0, FRow)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State State;
        if (!isValid() || role() != QAccessible::Cell)
            return State;
        State.focusable = true;
        State.selectable = true;
        // While the editor is open and has the focus, the grid itself has none, so the cell is not
        // reported as focused.
        State.focused = FGrid->hasFocus() && FCol == FGrid->Col() && FRow == FGrid->Row();
        State.selected = isSelected();
        // A cell scrolled out of sight remains a child and is only marked invisible, so scrolling
        // never renumbers the children.
        State.invisible = FGrid->CellRect(FCol, FRow).isEmpty();
        return State;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect Local = FGrid->CellRect(FCol, FRow);
        // Accessibility works in screen coordinates, so the corner is mapped and the size kept. A
        // cell out of sight gives a null rectangle, which contains no point.
        return Local.isEmpty() ? QRect() : QRect(FGrid->mapToGlobal(Local.topLeft()), Local.size());
    }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast must come before the conversion to void*: the cell interface is the second
        // base, and its address may differ from that of the object.
        return Type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override
    {
        if (!isValid() || role() != QAccessible::Cell)
            return false;
        const TGridRect S = FGrid->Selection();
        return FCol >= std::min(S.Left, S.Right) && FCol <= std::max(S.Left, S.Right)
            && FRow >= std::min(S.Top, S.Bottom) && FRow <= std::max(S.Top, S.Bottom);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // These indices count data cells, so a row header has column index -1 and a column header has
    // row index -1.
    int columnIndex() const override { return FCol - TGridLayout::FixedCols; }
    int rowIndex() const override { return FRow - TGridLayout::FixedRows; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return Table(); }

private:
    QAccessibleInterface* Table() const { return FGrid ? QAccessible::queryAccessibleInterface(FGrid) : nullptr; }
    // "Деталь 3" from the heading "Деталь" and the header text "3"; the first word capitalised only at the
    // start of a name, so a cell reads "Деталь 3, станок 2".
    QString HeaderName(const char* Which, const QString& HeaderText) const
    {
        QString Word = Heading(FGrid, Which);
        // Without a heading the header text stands alone; this return also keeps Word[0] below
        // from indexing an empty string.
        if (Word.isEmpty())
            return HeaderText;
        // A column heading opens every name it is in. A row heading opens only a row header's own
        // name; in a data cell's name it follows the comma and is lowercased.
        const bool First = std::string_view(Which) == "ColHeading" || role() == QAccessible::RowHeader;
        Word[0] = First ? Word[0].toUpper() : Word[0].toLower();
        return Word + " " + HeaderText;
    }

    // Turns null when the grid is destroyed, which is what isValid and Table test before using it.
    QPointer<TStringGrid> FGrid;
    int FCol;
    int FRow;
};

// The grid as a table: its data cells are its children, numbered as the grid numbers them in its events, then
// its own child widgets (the editor while a cell is edited).
class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TGridAccessible(TStringGrid* Grid)
        : QAccessibleWidget(Grid, QAccessible::Table)
    { }
    // The cells were registered by id and belong to no QObject, so they are deleted here together
    // with the table that made them.
    ~TGridAccessible() override
    {
        for (const auto& [Place, Id] : FCells)
            QAccessible::deleteAccessibleInterface(Id);
    }
    TGridAccessible(const TGridAccessible&) = delete;
    TGridAccessible& operator=(const TGridAccessible&) = delete;

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    int childCount() const override { return DataCols * DataRows + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int Index) const override
    {
        if (Index < 0)
            return nullptr;
        // Children run row by row. Child 23 is data row 23 / 10 = 2 and data column 23 % 10 = 3,
        // which is grid column 4, row 3; AccessibleIndex turns that back into 2 * 10 + 3 = 23.
        // This order must match AccessibleIndex, because the grid's focus events name a cell by
        // that number.
        if (Index < DataCols * DataRows)
            return cellAt(Index / DataCols, Index % DataCols);
        return QAccessibleWidget::child(Index - DataCols * DataRows);
    }
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        if (const auto* Cell = dynamic_cast<const TCellAccessible*>(Child); Cell && Cell->role() == QAccessible::Cell)
            return TStringGrid::AccessibleIndex(
                Cell->columnIndex() + TGridLayout::FixedCols, Cell->rowIndex() + TGridLayout::FixedRows);
        const int Widget = QAccessibleWidget::indexOfChild(Child);
        // Child widgets follow the 100 data cells, so the first of them is child 100; -1 must stay
        // -1 and is not shifted.
        return Widget < 0 ? -1 : DataCols * DataRows + Widget;
    }
    QAccessibleInterface* childAt(int X, int Y) const override
    {
        // X and Y are screen coordinates, as are the cells' rectangles. Data cells are tried
        // before child widgets, so a point over the open editor yields the cell beneath it.
        for (int Index = 0; Index < DataCols * DataRows; ++Index)
            if (QAccessibleInterface* Cell = child(Index); Cell->rect().contains(X, Y))
                return Cell;
        return QAccessibleWidget::childAt(X, Y);
    }
    QAccessibleInterface* focusChild() const override
    {
        // With the focus in the editor the base class looks for the focused child; otherwise the
        // grid's current cell stands for the focus.
        if (!Grid()->hasFocus())
            return QAccessibleWidget::focusChild();
        return Cell(Grid()->Col(), Grid()->Row());
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Takes the row first, as Qt's table interface does, whereas Cell takes the column first.
    QAccessibleInterface* cellAt(int Row, int Column) const override
    {
        if (Row < 0 || Row >= DataRows || Column < 0 || Column >= DataCols)
            return nullptr;
        return Cell(Column + TGridLayout::FixedCols, Row + TGridLayout::FixedRows);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> Cells;
        for (int Index = 0; Index < DataCols * DataRows; ++Index)
            if (QAccessibleInterface* C = child(Index); C->tableCellInterface()->isSelected())
                Cells.push_back(C);
        return Cells;
    }
    QString columnDescription(int Column) const override
    {
        // Data column 2 is grid column 3, and the name of its header in row 0 serves as the
        // description.
        return Cell(Column + TGridLayout::FixedCols, 0)->text(QAccessible::Name);
    }
    QString rowDescription(int Row) const override
    {
        return Cell(0, Row + TGridLayout::FixedRows)->text(QAccessible::Name);
    }
    // Selection is reported by cells only: a range that covers a whole row still counts as no
    // selected row.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return DataCols; }
    int rowCount() const override { return DataRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Selecting from a screen reader would skip the grid's own checks of a move; the keyboard does it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to refresh here: the table's size is a compile-time constant and the texts are read
    // from the grid on request.
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

    // The cell at the grid's (ACol, ARow), made once and kept.
    QAccessibleInterface* Cell(int ACol, int ARow) const
    {
        const auto Found = FCells.find({ ACol, ARow });
        if (Found != FCells.end())
            return QAccessible::accessibleInterface(Found->second);
        auto* Made = new TCellAccessible(Grid(), ACol, ARow);
        // Registering gives the cell the id by which later calls find it and the destructor
        // deletes it.
        FCells.emplace(std::pair{ ACol, ARow }, QAccessible::registerAccessibleInterface(Made));
        return Made;
    }

private:
    TStringGrid* Grid() const { return static_cast<TStringGrid*>(widget()); }

    // Keyed by grid column, then row, headers included. Mutable because Qt's const queries fill it
    // on demand.
    mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;
};

QList<QAccessibleInterface*> TCellAccessible::columnHeaderCells() const
{
    // The cast gives null when the grid is gone or its interface is of another type, and the list
    // is then empty. Headers have no headers of their own.
    auto* Grid = dynamic_cast<TGridAccessible*>(Table());
    return Grid && role() == QAccessible::Cell ? QList<QAccessibleInterface*>{ Grid->Cell(FCol, 0) }
                                               : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> TCellAccessible::rowHeaderCells() const
{
    auto* Grid = dynamic_cast<TGridAccessible*>(Table());
    return Grid && role() == QAccessible::Cell ? QList<QAccessibleInterface*>{ Grid->Cell(0, FRow) }
                                               : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* GridFactory(const QString& ClassName, QObject* Object)
{
    // Qt asks once for each class of an object's meta-object chain; only a grid answers to the grid's name.
    if (ClassName == QLatin1String("TStringGrid"))
        if (auto* Grid = qobject_cast<TStringGrid*>(Object))
            return new TGridAccessible(Grid);
    // A null answer lets Qt go on to its other factories and the base classes.
    return nullptr;
}

} // namespace

void InstallGridAccessibility()
{
    // The initialiser of a static local runs once, so repeated calls install the factory a single
    // time.
    static const bool Installed = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    (void)Installed;
}

// Keeps the words as dynamic properties on the grid, under the same names that the cells look up.
// They are read each time a name is built, so a later call changes the names given from then on.
// Grid must not be null.
void SetGridHeadings(TStringGrid* Grid, const std::string& ColHeading, const std::string& RowHeading)
{
    Grid->setProperty("ColHeading", QString::fromStdString(ColHeading));
    Grid->setProperty("RowHeading", QString::fromStdString(RowHeading));
}
