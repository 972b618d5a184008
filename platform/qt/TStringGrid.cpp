#include "TStringGrid.h"

#include "Exception.h"
#include "TApplication.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr int Border = 2; // the sunken frame around the cells
constexpr int CodeBackspace = 8;
constexpr int CodeEnter = 13;
constexpr int CodeEscape = 27;

// The 8-bit code of a typed character: ASCII as it is, the Russian alphabet at its code page places,
// anything else as "?", which no digit filter lets through either.
int CodeOf(QChar C)
{
    const char16_t U = C.unicode();
    if (U < 0x80)
        return U;
    if (U >= 0x0410 && U <= 0x044F)
        return 0xC0 + (U - 0x0410);
    if (U == 0x0401)
        return 0xA8;
    if (U == 0x0451)
        return 0xB8;
    if (U == 0x2116)
        return 0xB9;
    return '?';
}

QChar CharOf(int Code)
{
    if (Code < 0x80)
        return QChar(Code);
    if (Code >= 0xC0)
        return QChar(static_cast<char16_t>(0x0410 + (Code - 0xC0)));
    if (Code == 0xA8)
        return QChar(static_cast<char16_t>(0x0401));
    if (Code == 0xB8)
        return QChar(static_cast<char16_t>(0x0451));
    if (Code == 0xB9)
        return QChar(static_cast<char16_t>(0x2116));
    return QChar('?');
}

// The characters a key press types, as the old platform delivered them: Ctrl+letter as its control
// code, Enter as 13 (10 with Ctrl), Backspace 8, Escape 27. Keys that type nothing (arrows, Delete, F2,
// Tab, Alt combinations) give none.
std::vector<int> TypedCodes(const QKeyEvent* Event)
{
    const Qt::KeyboardModifiers Mods = Event->modifiers();
    const int Key = Event->key();
    if (Mods & Qt::AltModifier)
        return {};
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        return { (Mods & Qt::ControlModifier) ? 10 : CodeEnter };
    if (Key == Qt::Key_Backspace)
        return { CodeBackspace };
    if (Key == Qt::Key_Escape)
        return { CodeEscape };
    if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab)
        return {};
    if (Mods & Qt::ControlModifier) {
        if (Key >= Qt::Key_A && Key <= Qt::Key_Z)
            return { Key - Qt::Key_A + 1 };
        return {};
    }
    std::vector<int> Codes;
    for (const QChar C : Event->text())
        if (C.unicode() >= 32 && C.unicode() != 127)
            Codes.push_back(CodeOf(C));
    return Codes;
}

} // namespace

TStringGrid::TStringGrid(QWidget* Parent)
    : QWidget(Parent)
    , FEditor(new QLineEdit(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FEditor->hide();
    FEditor->setFrame(false);
    // The editor is reached through the grid, never by Tab on its own.
    FEditor->setFocusPolicy(Qt::ClickFocus);
    FEditor->setTextMargins(0, 0, 0, 0);
    FEditor->installEventFilter(this);
    // Every change in the editor, typed or pasted, is in the cell at once.
    connect(FEditor, &QLineEdit::textEdited, this, [this](const QString& Text) {
        FTable.SetCell(FCol, FRow, Text.toStdString());
        update(CellRect(FCol, FRow));
    });
}

void TStringGrid::SetCells(int ACol, int ARow, const std::string& Text)
{
    FTable.SetCell(ACol, ARow, Text);
    if (EditorMode() && ACol == FCol && ARow == FRow)
        FEditor->setText(QString::fromStdString(Text));
    update();
}

void TStringGrid::TableChanged()
{
    if (EditorMode())
        FEditor->setText(QString::fromStdString(Cells(FCol, FRow)));
    update();
}

void TStringGrid::SetCol(int Value)
{
    if (Value == FCol)
        return;
    if (Value < 0 || Value >= ColCount)
        throw EInvalidGridOperation("Grid index out of range");
    MoveCurrent(Value, FRow, false);
}

void TStringGrid::SetRow(int Value)
{
    if (Value == FRow)
        return;
    if (Value < 0 || Value >= RowCount)
        throw EInvalidGridOperation("Grid index out of range");
    MoveCurrent(FCol, Value, false);
}

TGridRect TStringGrid::Selection() const
{
    return { std::min(FAnchorCol, FCol), std::min(FAnchorRow, FRow), std::max(FAnchorCol, FCol),
        std::max(FAnchorRow, FRow) };
}

void TStringGrid::SetSelection(const TGridRect& Rect)
{
    // An editor left open would write into a cell that is no longer current.
    HideEditor();
    FAnchorCol = Rect.Left;
    FAnchorRow = Rect.Top;
    FCol = Rect.Right;
    FRow = Rect.Bottom;
    update();
}

bool TStringGrid::EditorMode() const
{
    return FEditor->isVisible();
}

void TStringGrid::MoveCurrent(int ACol, int ARow, bool Extend)
{
    if (ACol == FCol && ARow == FRow)
        return;
    bool CanSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, CanSelect);
    if (!CanSelect)
        return;
    HideEditor();
    FCol = ACol;
    FRow = ARow;
    if (!Extend) {
        FAnchorCol = ACol;
        FAnchorRow = ARow;
    }
    ScrollIntoView();
    update();
}

int TStringGrid::VisibleDataCols() const
{
    const int Free = width() - 2 * Border - FixedCols * (DefaultColWidth + GridLineWidth);
    return std::max(1, Free / (DefaultColWidth + GridLineWidth));
}

int TStringGrid::VisibleDataRows() const
{
    const int Free = height() - 2 * Border - FixedRows * (DefaultRowHeight + GridLineWidth);
    return std::max(1, Free / (DefaultRowHeight + GridLineWidth));
}

void TStringGrid::ScrollIntoView()
{
    // A header cell made current by program is always in sight: the header row and column never scroll.
    if (FCol >= FixedCols) {
        if (FCol < FLeftCol)
            FLeftCol = FCol;
        else if (FCol >= FLeftCol + VisibleDataCols())
            FLeftCol = FCol - VisibleDataCols() + 1;
    }
    if (FRow >= FixedRows) {
        if (FRow < FTopRow)
            FTopRow = FRow;
        else if (FRow >= FTopRow + VisibleDataRows())
            FTopRow = FRow - VisibleDataRows() + 1;
    }
}

int TStringGrid::ColumnX(int ACol) const
{
    const int Step = DefaultColWidth + GridLineWidth;
    if (ACol < FixedCols)
        return Border + ACol * Step;
    if (ACol < FLeftCol)
        return -1;
    return Border + (FixedCols + ACol - FLeftCol) * Step;
}

int TStringGrid::RowY(int ARow) const
{
    const int Step = DefaultRowHeight + GridLineWidth;
    if (ARow < FixedRows)
        return Border + ARow * Step;
    if (ARow < FTopRow)
        return -1;
    return Border + (FixedRows + ARow - FTopRow) * Step;
}

QRect TStringGrid::CellRect(int ACol, int ARow) const
{
    if (ACol < 0 || ACol >= ColCount || ARow < 0 || ARow >= RowCount)
        return {};
    const int X = ColumnX(ACol);
    const int Y = RowY(ARow);
    if (X < 0 || Y < 0 || X >= width() - Border || Y >= height() - Border)
        return {};
    return { X, Y, DefaultColWidth, DefaultRowHeight };
}

bool TStringGrid::CellAt(const QPoint& Pos, int& ACol, int& ARow) const
{
    for (int C = 0; C < ColCount; ++C)
        for (int R = 0; R < RowCount; ++R)
            if (CellRect(C, R).contains(Pos)) {
                ACol = C;
                ARow = R;
                return true;
            }
    return false;
}

bool TStringGrid::ShowEditor()
{
    // Header numbers are the window's, not the user's.
    if (FCol < FixedCols || FRow < FixedRows)
        return false;
    if (!EditorMode()) {
        FEditor->setText(QString::fromStdString(Cells(FCol, FRow)));
        FEditor->setGeometry(CellRect(FCol, FRow).adjusted(2, 1, -1, -1));
        FEditor->selectAll();
        FEditor->show();
    }
    FEditor->setFocus(Qt::OtherFocusReason);
    return true;
}

void TStringGrid::HideEditor()
{
    if (!EditorMode() || FHidingEditor)
        return;
    FHidingEditor = true;
    // Focus comes back to the grid first, or Qt would hand it to the next control as the editor goes.
    if (FEditor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    FEditor->hide();
    FHidingEditor = false;
    update();
}

char TStringGrid::FireKeyPress(int Code)
{
    char Key = static_cast<char>(Code);
    if (OnKeyPress)
        OnKeyPress(this, Key);
    return Key;
}

bool TStringGrid::Navigate(const QKeyEvent* Event, bool InEditor)
{
    const Qt::KeyboardModifiers Mods = Event->modifiers();
    if (Mods & Qt::AltModifier)
        return false;
    const bool Ctrl = Mods & Qt::ControlModifier;
    int C = FCol;
    int R = FRow;
    switch (Event->key()) {
    case Qt::Key_Up:
        --R;
        break;
    case Qt::Key_Down:
        ++R;
        break;
    case Qt::Key_PageUp:
        R -= VisibleDataRows();
        break;
    case Qt::Key_PageDown:
        R += VisibleDataRows();
        break;
    case Qt::Key_Left:
        if (InEditor)
            return false;
        --C;
        break;
    case Qt::Key_Right:
        if (InEditor)
            return false;
        ++C;
        break;
    case Qt::Key_Home:
        if (InEditor)
            return false;
        C = FixedCols;
        if (Ctrl)
            R = FixedRows;
        break;
    case Qt::Key_End:
        if (InEditor)
            return false;
        C = ColCount - 1;
        if (Ctrl)
            R = RowCount - 1;
        break;
    default:
        return false;
    }
    C = std::clamp(C, FixedCols, ColCount - 1);
    R = std::clamp(R, FixedRows, RowCount - 1);
    MoveCurrent(C, R, Mods & Qt::ShiftModifier);
    return true;
}

// Every character typed into the grid, editor open or not, meets OnKeyPress before it reaches the
// cell. Returns false for a key the editor should handle itself (Ctrl+C, Ctrl+A and other keys kept).
bool TStringGrid::TypeKey(const QKeyEvent* Event)
{
    const std::vector<int> Codes = TypedCodes(Event);
    if (Codes.empty())
        return false;
    bool Handled = true;
    for (const int Code : Codes) {
        // Backspace and printable characters open the editor, its text selected, before the filter
        // looks at them: a character let through then replaces the text; one dropped leaves it.
        if (Code == CodeBackspace || Code >= 32)
            ShowEditor();
        const int Key = static_cast<unsigned char>(FireKeyPress(Code));
        if (Key == 0)
            continue;
        if (Key == CodeEnter) {
            if (EditorMode())
                HideEditor();
            else
                ShowEditor();
        } else if (Key == CodeEscape) {
            HideEditor();
        } else if (!EditorMode()) {
            continue;
        } else if (Key == CodeBackspace) {
            FEditor->backspace();
        } else if (Key >= 32) {
            FEditor->insert(CharOf(Key));
        } else if (Codes.size() == 1 && Key == Code) {
            Handled = false;
        }
        if (EditorMode() && Key != CodeEnter && Key != CodeEscape)
            FTable.SetCell(FCol, FRow, FEditor->text().toStdString());
    }
    update();
    return Handled;
}

void TStringGrid::keyPressEvent(QKeyEvent* Event)
{
    // A key the open editor did not want comes up to the grid; it has met the filter already.
    if (EditorMode() && FEditor->hasFocus())
        return;
    Application->Guard([&] {
        if (Event->key() == Qt::Key_F2 && Event->modifiers() == Qt::NoModifier) {
            ShowEditor();
            return;
        }
        if (Navigate(Event, false) || TypeKey(Event))
            return;
        Event->ignore();
    });
}

bool TStringGrid::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != FEditor)
        return QWidget::eventFilter(Watched, Event);
    if (Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        bool Consumed = true;
        Application->Guard([&] {
            if (Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) {
                // Tab leaves the table from the editor just as from the cells.
                HideEditor();
                focusNextPrevChild(Key->key() == Qt::Key_Tab && !(Key->modifiers() & Qt::ShiftModifier));
                return;
            }
            if (Key->key() == Qt::Key_F2 && Key->modifiers() == Qt::NoModifier) {
                FEditor->deselect();
                FEditor->end(false);
                return;
            }
            Consumed = Navigate(Key, true) || TypeKey(Key);
        });
        return Consumed;
    }
    if (Event->type() == QEvent::FocusOut) {
        // The editor closes when the user goes elsewhere, but not for its own context menu (paste)
        // nor while another window (a message box) has the focus for a moment.
        const auto Reason = static_cast<QFocusEvent*>(Event)->reason();
        if (Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason)
            HideEditor();
    }
    return false;
}

void TStringGrid::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    int C = 0;
    int R = 0;
    // Headers cannot be picked by hand; a press that lands on them, or beyond the cells, does nothing.
    if (!CellAt(Event->position().toPoint(), C, R) || C < FixedCols || R < FixedRows)
        return;
    Application->Guard([&] {
        if (C == FCol && R == FRow)
            ShowEditor();
        else
            MoveCurrent(C, R, Event->modifiers() & Qt::ShiftModifier);
    });
}

void TStringGrid::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    update();
}

void TStringGrid::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    update();
}

void TStringGrid::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    ScrollIntoView();
}

void TStringGrid::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    const QPalette& Pal = palette();
    P.fillRect(rect(), Pal.color(QPalette::Base));
    const TGridRect Sel = Selection();
    const bool Focused = hasFocus() || FEditor->hasFocus();
    const QColor DataLine(0xC0, 0xC0, 0xC0);
    const QColor FixedLine(0x80, 0x80, 0x80);

    for (int C = 0; C < ColCount; ++C)
        for (int R = 0; R < RowCount; ++R) {
            const QRect Cell = CellRect(C, R);
            if (Cell.isEmpty())
                continue;
            const bool Fixed = C < FixedCols || R < FixedRows;
            const bool Current = C == FCol && R == FRow;
            const bool Selected = !Fixed && C >= Sel.Left && C <= Sel.Right && R >= Sel.Top && R <= Sel.Bottom;
            const QRect Lines(Cell.left(), Cell.top(), Cell.width() + GridLineWidth, Cell.height() + GridLineWidth);
            P.fillRect(Lines, Fixed ? FixedLine : DataLine);

            QColor Back = Pal.color(QPalette::Base);
            QColor Ink = Pal.color(QPalette::Text);
            if (Fixed && !Current) {
                Back = Pal.color(QPalette::Button);
                Ink = Pal.color(QPalette::ButtonText);
            } else if ((Selected || Current) && !(Current && Focused && !Fixed)) {
                // The focused current cell stays white with a dotted frame; the rest of a range, an
                // unfocused current cell and a header made current are highlighted.
                Back = Pal.color(QPalette::Highlight);
                Ink = Pal.color(QPalette::HighlightedText);
            }
            P.fillRect(Cell, Back);
            if (Fixed && !Current) {
                P.setPen(Pal.color(QPalette::Light));
                P.drawLine(Cell.topLeft(), Cell.topRight());
                P.drawLine(Cell.topLeft(), Cell.bottomLeft());
            }
            const std::string& Text = Cells(C, R);
            if (!Text.empty() && !(Current && EditorMode())) {
                P.setPen(Ink);
                P.drawText(Cell.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QString::fromStdString(Text));
            }
            if (Current && Focused) {
                P.setPen(
                    QPen(Fixed ? Pal.color(QPalette::HighlightedText) : Pal.color(QPalette::Text), 1, Qt::DotLine));
                P.drawRect(Cell.adjusted(0, 0, -1, -1));
            }
        }

    // The sunken frame around the whole table.
    const QRect Frame = rect();
    P.setPen(Pal.color(QPalette::Mid));
    P.drawLine(Frame.topLeft(), Frame.topRight());
    P.drawLine(Frame.topLeft(), Frame.bottomLeft());
    P.setPen(Pal.color(QPalette::Shadow));
    P.drawLine(Frame.topLeft() + QPoint(1, 1), Frame.topRight() + QPoint(-1, 1));
    P.drawLine(Frame.topLeft() + QPoint(1, 1), Frame.bottomLeft() + QPoint(1, -1));
    P.setPen(Pal.color(QPalette::Light));
    P.drawLine(Frame.bottomLeft(), Frame.bottomRight());
    P.drawLine(Frame.topRight(), Frame.bottomRight());
    P.setPen(Pal.color(QPalette::Midlight));
    P.drawLine(Frame.bottomLeft() + QPoint(1, -1), Frame.bottomRight() + QPoint(-1, -1));
    P.drawLine(Frame.topRight() + QPoint(-1, 1), Frame.bottomRight() + QPoint(-1, -1));
}
