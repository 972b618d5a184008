#include "TStringGrid.h"

#include "CodePage.h"
#include "Exception.h"
#include "GridKeys.h"
#include "HandlerGuard.h"

#include <QAccessible>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

QRect ToQRect(const TRect& R)
{
    return { R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top };
}

TKey KeyOf(int QtKey)
{
    switch (QtKey) {
    case Qt::Key_Up:
        return TKey::Up;
    case Qt::Key_Down:
        return TKey::Down;
    case Qt::Key_Left:
        return TKey::Left;
    case Qt::Key_Right:
        return TKey::Right;
    case Qt::Key_PageUp:
        return TKey::PageUp;
    case Qt::Key_PageDown:
        return TKey::PageDown;
    case Qt::Key_Home:
        return TKey::Home;
    case Qt::Key_End:
        return TKey::End;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TKey::Enter;
    case Qt::Key_Backspace:
        return TKey::Backspace;
    case Qt::Key_Escape:
        return TKey::Escape;
    case Qt::Key_Tab:
        return TKey::Tab;
    case Qt::Key_Backtab:
        return TKey::Backtab;
    case Qt::Key_F2:
        return TKey::F2;
    default:
        return QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z ? TKey::Letter : TKey::Other;
    }
}

TKeyStroke StrokeOf(const QKeyEvent& Event)
{
    TKeyStroke Stroke;
    Stroke.Key = KeyOf(Event.key());
    if (Stroke.Key == TKey::Letter)
        Stroke.Letter = static_cast<char>('A' + (Event.key() - Qt::Key_A));
    const Qt::KeyboardModifiers Mods = Event.modifiers();
    Stroke.Shift = Mods.testFlag(Qt::ShiftModifier);
    Stroke.Ctrl = Mods.testFlag(Qt::ControlModifier);
    Stroke.Alt = Mods.testFlag(Qt::AltModifier);
    Stroke.Meta = Mods.testFlag(Qt::MetaModifier);
    Stroke.Text = Event.text().toStdU16String();
    return Stroke;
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
        FTable.SetCell(FCurrent.Col, FCurrent.Row, Text.toStdString());
        update(CellRect(FCurrent.Col, FCurrent.Row));
    });
}

void TStringGrid::SetCells(int ACol, int ARow, const std::string& Text)
{
    FTable.SetCell(ACol, ARow, Text);
    if (EditorMode() && TGridCell{ ACol, ARow } == FCurrent)
        FEditor->setText(QString::fromStdString(Text));
    update();
}

void TStringGrid::TableChanged()
{
    if (EditorMode())
        FEditor->setText(QString::fromStdString(Cells(FCurrent.Col, FCurrent.Row)));
    update();
}

void TStringGrid::SetCol(int Value)
{
    if (Value == FCurrent.Col)
        return;
    if (Value < 0 || Value >= ColCount)
        throw EInvalidGridOperation("Grid index out of range");
    MoveCurrent({ Value, FCurrent.Row }, false);
}

void TStringGrid::SetRow(int Value)
{
    if (Value == FCurrent.Row)
        return;
    if (Value < 0 || Value >= RowCount)
        throw EInvalidGridOperation("Grid index out of range");
    MoveCurrent({ FCurrent.Col, Value }, false);
}

TGridRect TStringGrid::Selection() const
{
    return { std::min(FAnchor.Col, FCurrent.Col), std::min(FAnchor.Row, FCurrent.Row),
        std::max(FAnchor.Col, FCurrent.Col), std::max(FAnchor.Row, FCurrent.Row) };
}

void TStringGrid::SetSelection(const TGridRect& Rect)
{
    // An editor left open would write into a cell that is no longer current.
    HideEditor();
    FAnchor = { Rect.Left, Rect.Top };
    FCurrent = { Rect.Right, Rect.Bottom };
    update();
}

bool TStringGrid::EditorMode() const
{
    return FEditor->isVisible();
}

TGridLayout TStringGrid::Layout() const
{
    return { width(), height(), FFirstInSight };
}

QRect TStringGrid::CellRect(int ACol, int ARow) const
{
    return ToQRect(Layout().CellRect({ ACol, ARow }));
}

int TStringGrid::AccessibleIndex(int ACol, int ARow)
{
    if (ACol < TGridLayout::FixedCols || ARow < TGridLayout::FixedRows || ACol >= ColCount || ARow >= RowCount)
        return -1;
    return (ARow - TGridLayout::FixedRows) * (ColCount - TGridLayout::FixedCols) + ACol - TGridLayout::FixedCols;
}

void TStringGrid::MoveCurrent(const TGridCell& Target, bool Extend)
{
    if (Target == FCurrent)
        return;
    bool CanSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, Target.Col, Target.Row, CanSelect);
    if (!CanSelect)
        return;
    HideEditor();
    FCurrent = Target;
    if (!Extend)
        FAnchor = Target;
    FFirstInSight = Layout().FirstInSightFor(FCurrent);
    update();
    // A screen reader follows the current cell; a header cell made current by program is the table's focus.
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent Focus(this, QAccessible::Focus);
        Focus.setChild(AccessibleIndex(FCurrent.Col, FCurrent.Row));
        QAccessible::updateAccessibility(&Focus);
    }
}

void TStringGrid::ShowEditor()
{
    // Header numbers are the window's, not the user's.
    if (FCurrent.Col < TGridLayout::FixedCols || FCurrent.Row < TGridLayout::FixedRows)
        return;
    if (!EditorMode()) {
        FEditor->setText(QString::fromStdString(Cells(FCurrent.Col, FCurrent.Row)));
        FEditor->setGeometry(CellRect(FCurrent.Col, FCurrent.Row).adjusted(2, 1, -1, -1));
        FEditor->selectAll();
        FEditor->show();
    }
    FEditor->setFocus(Qt::OtherFocusReason);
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

// Every key press meant for the grid comes here once, from the cells or from the open editor. Returns false
// for a key that is not the grid's: the open editor then acts on it itself, or the window does.
bool TStringGrid::HandleKey(const QKeyEvent* Event, bool InEditor)
{
    const TKeyAction Action = RouteKey(StrokeOf(*Event), InEditor, FCurrent, Layout().DataRowsInSight());
    switch (Action.Route) {
    case TKeyRoute::NotForTheGrid:
        return false;
    case TKeyRoute::OpenEditor:
        ShowEditor();
        return true;
    case TKeyRoute::CaretToEnd:
        FEditor->deselect();
        FEditor->end(false);
        return true;
    case TKeyRoute::LeaveGrid:
        HideEditor();
        focusNextPrevChild(Action.Forward);
        return true;
    case TKeyRoute::Move:
        MoveCurrent(Action.Target, Action.Extend);
        return true;
    case TKeyRoute::Type:
        return TypeCodes(Action);
    case TKeyRoute::Paste:
        PasteBlock(ParseTextBlock(QGuiApplication::clipboard()->text().toStdString()));
        return true;
    case TKeyRoute::EditorPaste:
        return PasteInEditor();
    case TKeyRoute::Copy:
        // A header cell made current by program selects no data cell; the clipboard then keeps what it had.
        if (const std::string Text = SelectedText(); !Text.empty())
            QGuiApplication::clipboard()->setText(QString::fromStdString(Text));
        return true;
    }
    return false;
}

void TStringGrid::PasteBlock(const TTextBlock& Block)
{
    if (FCurrent.Col < TGridLayout::FixedCols || FCurrent.Row < TGridLayout::FixedRows || Block.empty())
        return;
    bool CanPaste = true;
    if (OnPaste)
        OnPaste(this, Block, CanPaste);
    if (!CanPaste)
        return;
    for (size_t R = 0; R < Block.size(); ++R)
        for (size_t C = 0; C < Block[R].size(); ++C)
            FTable.SetCell(FCurrent.Col + static_cast<int>(C), FCurrent.Row + static_cast<int>(R), Block[R][C]);
    update();
    if (OnPasted)
        OnPasted(this);
}

bool TStringGrid::PasteInEditor()
{
    const QString Text = QGuiApplication::clipboard()->text();
    TEditorPaste Paste = EditorPasteOf(Text.toStdU16String());
    if (Paste.Block) {
        HideEditor();
        PasteBlock(ParseTextBlock(Text.toStdString()));
        return true;
    }
    TKeyAction Typing;
    Typing.Codes = std::move(Paste.Codes);
    return Typing.Codes.empty() || TypeCodes(Typing);
}

std::string TStringGrid::SelectedText() const
{
    const TGridRect Sel = Selection();
    return FormatTextBlock(FTable, std::max(Sel.Left, int(TGridLayout::FixedCols)),
        std::max(Sel.Top, int(TGridLayout::FixedRows)), Sel.Right, Sel.Bottom);
}

// Each typed character meets OnKeyPress before it reaches the cell, editor open or not.
bool TStringGrid::TypeCodes(const TKeyAction& Action)
{
    bool Handled = true;
    const bool Alone = Action.Codes.size() == 1;
    for (const unsigned char Typed : Action.Codes) {
        if (OpensEditor(Typed))
            ShowEditor();
        char Key = static_cast<char>(Typed);
        if (OnKeyPress)
            OnKeyPress(this, Key);
        switch (EffectOf(Typed, static_cast<unsigned char>(Key), EditorMode(), Alone)) {
        case TCharEffect::Nothing:
            break;
        case TCharEffect::ToggleEditor:
            if (EditorMode())
                HideEditor();
            else
                ShowEditor();
            break;
        case TCharEffect::CloseEditor:
            HideEditor();
            break;
        case TCharEffect::DeleteBack:
            FEditor->backspace();
            FTable.SetCell(FCurrent.Col, FCurrent.Row, FEditor->text().toStdString());
            break;
        case TCharEffect::Insert:
            FEditor->insert(QChar(UnicodeOf(static_cast<unsigned char>(Key))));
            FTable.SetCell(FCurrent.Col, FCurrent.Row, FEditor->text().toStdString());
            break;
        case TCharEffect::EditorOwn:
            Handled = false;
            break;
        }
    }
    update();
    return Handled;
}

void TStringGrid::keyPressEvent(QKeyEvent* Event)
{
    // A key the open editor did not want comes up to the grid after HandleKey has seen it there.
    if (EditorMode() && FEditor->hasFocus())
        return;
    bool Handled = true;
    GuardHandler([&] { Handled = HandleKey(Event, false); });
    if (!Handled)
        Event->ignore();
}

bool TStringGrid::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != FEditor)
        return QWidget::eventFilter(Watched, Event);
    if (Event->type() == QEvent::KeyPress) {
        bool Consumed = true;
        GuardHandler([&] { Consumed = HandleKey(static_cast<QKeyEvent*>(Event), true); });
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
    const QPoint Pos = Event->position().toPoint();
    const std::optional<TGridCell> Cell = Layout().CellAt(Pos.x(), Pos.y());
    // Headers cannot be picked by hand; a press that lands on them, or beyond the cells, does nothing.
    if (!Cell || Cell->Col < TGridLayout::FixedCols || Cell->Row < TGridLayout::FixedRows)
        return;
    GuardHandler([&] {
        if (*Cell == FCurrent)
            ShowEditor();
        else
            MoveCurrent(*Cell, Event->modifiers() & Qt::ShiftModifier);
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
    FFirstInSight = Layout().FirstInSightFor(FCurrent);
}

void TStringGrid::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    P.fillRect(rect(), palette().color(QPalette::Base));
    const bool Focused = hasFocus() || FEditor->hasFocus();
    const TGridLayout Cells = Layout();
    for (int C = 0; C < ColCount; ++C)
        for (int R = 0; R < RowCount; ++R)
            if (const QRect Rect = ToQRect(Cells.CellRect({ C, R })); !Rect.isEmpty())
                PaintCell(P, Rect, { C, R }, Focused);
    PaintFrame(P);
}

void TStringGrid::PaintCell(QPainter& P, const QRect& Rect, const TGridCell& Cell, bool Focused) const
{
    const QPalette& Pal = palette();
    const TGridRect Sel = Selection();
    const bool Fixed = Cell.Col < TGridLayout::FixedCols || Cell.Row < TGridLayout::FixedRows;
    const bool Current = Cell == FCurrent;
    const bool Selected
        = !Fixed && Cell.Col >= Sel.Left && Cell.Col <= Sel.Right && Cell.Row >= Sel.Top && Cell.Row <= Sel.Bottom;
    // The grid lines right and below the cell: darker around the headers.
    const QRect Lines(
        Rect.left(), Rect.top(), Rect.width() + TGridLayout::LineWidth, Rect.height() + TGridLayout::LineWidth);
    P.fillRect(Lines, Fixed ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0xC0, 0xC0));

    QColor Back = Pal.color(QPalette::Base);
    QColor Ink = Pal.color(QPalette::Text);
    if (Fixed && !Current) {
        Back = Pal.color(QPalette::Button);
        Ink = Pal.color(QPalette::ButtonText);
    } else if ((Selected || Current) && !(Current && Focused && !Fixed)) {
        // The focused current cell stays white with a dotted frame, so the user sees where typing goes; the rest
        // of a range, an unfocused current cell and a header made current are highlighted.
        Back = Pal.color(QPalette::Highlight);
        Ink = Pal.color(QPalette::HighlightedText);
    }
    P.fillRect(Rect, Back);
    if (Fixed && !Current) {
        P.setPen(Pal.color(QPalette::Light));
        P.drawLine(Rect.topLeft(), Rect.topRight());
        P.drawLine(Rect.topLeft(), Rect.bottomLeft());
    }
    // The open editor shows the current cell's text itself.
    const std::string& Text = FTable.Cells(Cell.Col, Cell.Row);
    if (!Text.empty() && !(Current && EditorMode())) {
        P.setPen(Ink);
        P.drawText(Rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QString::fromStdString(Text));
    }
    if (Current && Focused) {
        P.setPen(QPen(Fixed ? Pal.color(QPalette::HighlightedText) : Pal.color(QPalette::Text), 1, Qt::DotLine));
        P.drawRect(Rect.adjusted(0, 0, -1, -1));
    }
}

// The sunken frame around the whole table.
void TStringGrid::PaintFrame(QPainter& P) const
{
    const QPalette& Pal = palette();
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
