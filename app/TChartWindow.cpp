/*
 * Runs the shared side of a chart window: one DrawPicture, supplied by the derived class, feeds
 * the screen image, the saved file and the printed document. RedrawImage paints it into Image1,
 * and copying takes that stored picture as it is. Printing and PDF go through Document, which asks
 * the derived window for its facts at that moment. The event filter on Image1 turns pointer and
 * key events into the menu and tooltips. OfferDocument and OfferTimeZoom are optional, and the
 * code that depends on them checks whether they were called.
 */
#include "TChartWindow.h"

#include "TApplication.h"
#include "TChartZoom.h"
#include "TImage.h"
#include "TQtCanvas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFont>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolTip>

#include <initializer_list>
#include <optional>

namespace {

// Part and Machine 0-based, as the schedule holds them.
std::string TooltipText(int Part, int Machine, int Start, int Finish)
{
    // The numbers shown count from 1: Part 0 on Machine 2 reads as part 1, machine 3.
    return "Деталь №" + std::to_string(Part + 1) + ", станок №" + std::to_string(Machine + 1) + ": "
        + std::to_string(Start) + "–" + std::to_string(Finish);
}

// The box under (X, Y), edges included. Neighbours in a row share an edge; there the later box wins, as it is
// drawn over the earlier one.
std::optional<TGanttBox> BoxAt(const std::vector<TGanttBox>& Boxes, int X, int Y)
{
    // Walks the boxes from last to first, since they come in drawing order and the topmost must be
    // met first.
    for (auto Box = Boxes.rbegin(); Box != Boxes.rend(); ++Box)
        if (X >= Box->Rect.Left && X <= Box->Rect.Right && Y >= Box->Rect.Top && Y <= Box->Rect.Bottom)
            return *Box;
    return std::nullopt;
}

bool OpensTheMenu(const QKeyEvent& Key)
{
    // The modifiers must be exactly Shift: Ctrl+Shift+F10 doesn't open the menu.
    return Key.key() == Qt::Key_Menu || (Key.key() == Qt::Key_F10 && Key.modifiers() == Qt::ShiftModifier);
}

// Key with Ctrl, from the main keys and from the keypad, then the desktop's own keys for the same, each once.
QList<QKeySequence> ZoomKeys(std::initializer_list<Qt::Key> Keys, QKeySequence::StandardKey Standard)
{
    QList<QKeySequence> Result;
    for (const Qt::Key Key : Keys) {
        Result.push_back(QKeySequence(QKeyCombination(Qt::ControlModifier, Key)));
        Result.push_back(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Key)));
    }
    // The desktop's list may repeat a key added above, such as Ctrl++, so duplicates are dropped.
    // The main and keypad forms differ in their modifier and count as two sequences.
    for (const QKeySequence& Key : QKeySequence::keyBindings(Standard))
        if (!Result.contains(Key))
            Result.push_back(Key);
    return Result;
}

} // namespace

// Draws nothing yet, because DrawPicture is pure virtual while this constructor runs. The derived
// window calls RedrawImage once its own data is ready. SaveTitle is kept as a pointer for later
// dialogs, so it must outlive the window, as a string literal does.
TChartWindow::TChartWindow(const char* SaveTitle, const char* AccessibleName)
{
    // The window's font is the application's: the stand-in for "MS Sans Serif" at 8 point (11 pixels).
    QFont Font = QApplication::font();
    Font.setPixelSize(11);
    setFont(Font);

    Image1 = new TImage(this);
    Image1->installEventFilter(this);
    // The chart takes the keyboard focus, so that the menu key and Shift+F10 open its menu.
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->setAccessibleName(QString::fromUtf8(AccessibleName));
    Image1->setAccessibleDescription("Контекстное меню: клавиша меню или Shift+F10");

    PopupMenu1 = new QMenu(this);
    // Added first, so it heads the menu; the keyboard path in eventFilter also starts from it.
    SaveItem = AddMenuItem("Сохранить диаграмму…", [this] { SaveChart(); });
    CopyItem = AddMenuItem("Копировать", [this] { CopyChart(); });

    AskChartFile = [this, SaveTitle] { return AskChartFileWithDialog(this, SaveTitle); };
    AskPdfFile = [this] {
        QString Name = QFileDialog::getSaveFileName(this, "Сохранить PDF", QString(), "Документ PDF (*.pdf)");
        // "plan" becomes "plan.pdf" and "plan.PDF" stays. An empty name must stay empty, as
        // SavePdf takes it for a cancel.
        if (!Name.isEmpty() && !Name.endsWith(".pdf", Qt::CaseInsensitive))
            Name += ".pdf";
        return Name.toStdString();
    };
    AskPrinter = [this](QPrinter& Printer) {
        QPrintDialog Dialog(&Printer, this);
        return Dialog.exec() == QDialog::Accepted;
    };
}

void TChartWindow::OfferDocument(std::function<TDocumentFacts()> Facts)
{
    // Kept as a function and called anew for each document, so paper shows the schedule of that
    // moment and not the one present at this call.
    FDocumentFacts = std::move(Facts);
    PrintItem = AddMenuItem("Печать…", [this] { PrintChart(); });
    PdfItem = AddMenuItem("Сохранить PDF…", [this] { SavePdf(); });
}

void TChartWindow::SetTitle(const std::string& Title)
{
    // FTitle holds the title without the subject, so SetSubject can build the caption again
    // without adding the subject twice.
    FTitle = Title;
    setWindowTitle(QString::fromStdString(FSubject.empty() ? Title : Title + " — " + FSubject));
}

void TChartWindow::SetSubject(const std::string& Subject)
{
    FSubject = Subject;
    SetTitle(FTitle);
}

void TChartWindow::OfferTimeZoom(std::function<int()> SpanOf, std::function<void()> Redraw)
{
    if (!Redraw)
        Redraw = [this] { RedrawImage(); };
    // A set FZoom tells RedrawImage that the three zoom items exist too, so the items are created
    // in this same call.
    FZoom = new TChartZoom(Image1, std::move(SpanOf), std::move(Redraw));
    PopupMenu1->addSeparator();
    ZoomInItem = AddMenuItem("Увеличить масштаб времени", [this] { FZoom->ZoomBy(1); });
    ZoomOutItem = AddMenuItem("Уменьшить масштаб времени", [this] { FZoom->ZoomBy(-1); });
    FitItem = AddMenuItem("По размеру окна", [this] { FZoom->Fit(); });
    // Key_Equal is there for keyboards where plus is Shift with the equals key: Ctrl and that key
    // zoom in without Shift.
    ZoomInItem->setShortcuts(ZoomKeys({ Qt::Key_Plus, Qt::Key_Equal }, QKeySequence::ZoomIn));
    ZoomOutItem->setShortcuts(ZoomKeys({ Qt::Key_Minus }, QKeySequence::ZoomOut));
    FitItem->setShortcuts(ZoomKeys({ Qt::Key_0 }, QKeySequence::UnknownKey));
    // The keys work wherever the focus is in the window, the menu closed.
    for (QAction* Item : { ZoomInItem, ZoomOutItem, FitItem }) {
        Item->setShortcutContext(Qt::WindowShortcut);
        addAction(Item);
    }
}

TChartWindow::TDocumentFacts TChartWindow::FactsOf(const TShownSchedule& Shown, std::vector<std::string> Notes) const
{
    TShownFacts Facts = ShowSchedule(Shown, FTitle);
    // The shop follows the heading's first words as it follows the title.
    if (!FSubject.empty())
        Facts.Heading.Title += " — " + FSubject;
    // The parts of Facts are moved out here, so the subject had to join the heading before this.
    // The reports go in first and the notes follow them.
    TDocumentFacts Result{ std::move(Facts.Heading), Facts.Model.BatchTime, std::move(Facts.Reports) };
    for (std::string& Note : Notes)
        Result.Texts.push_back(std::move(Note));
    return Result;
}

TChartDocument TChartWindow::Document() const
{
    // A window that never called OfferDocument gets default facts: empty heading words, batch time
    // 1 and no texts.
    const TDocumentFacts Facts = FDocumentFacts ? FDocumentFacts() : TDocumentFacts{};
    TChartDocument Result;
    Result.Heading = DocumentHeading(Facts.Heading.Title, Facts.Heading.Origin, Facts.BatchTime, DocumentDate());
    // The drawing function refers to this window, so the document must not outlive it. SavePdf and
    // PrintChart use theirs up within the call.
    Result.Draw = [this](TCanvas& Canvas, int Width, int Height) { DrawPicture(Canvas, Width, Height); };
    Result.Width = Image1->ClientWidth();
    Result.Height = Image1->ClientHeight();
    Result.Texts = Facts.Texts;
    return Result;
}

void TChartWindow::SavePdf()
{
    const std::string Path = AskPdfFile();
    if (Path.empty())
        return;
    if (!WriteChartPdf(Path, Document()))
        Application->MessageBox(
            "Не удалось сохранить документ в файл " + Path, Application->Title(), MB_OK | MB_ICONWARNING);
}

void TChartWindow::PrintChart()
{
    QPrinter Printer(QPrinter::HighResolution);
    // The page is set up before the dialog opens, so what the user chooses there comes last and
    // holds. The document is built only after the dialog is accepted.
    SetUpDocumentPage(Printer);
    if (!AskPrinter(Printer))
        return;
    if (!PaintChartDocument(Printer, Document()))
        Application->MessageBox("Не удалось напечатать документ", Application->Title(), MB_OK | MB_ICONWARNING);
}

QAction* TChartWindow::AddMenuItem(const char* Text, std::function<void()> Handler)
{
    QAction* Item = PopupMenu1->addAction(QString::fromUtf8(Text));
    // Each handler runs inside Application->Guard, so items added by derived windows get the same
    // error handling. With this window as the context object, the connection ends when the window
    // is destroyed.
    connect(Item, &QAction::triggered, this, [Handler = std::move(Handler)] { Application->Guard(Handler); });
    return Item;
}

void TChartWindow::SaveChart()
{
    // Passes both the finished picture and the drawing function: a pixel format can store the
    // first, while SVG needs the drawing repeated on its own canvas. Both use the image's present
    // size.
    SaveChartAs(
        AskChartFile(), Image1->Picture(),
        [this](TCanvas& Canvas, int Width, int Height) { DrawPicture(Canvas, Width, Height); }, Image1->ClientWidth(),
        Image1->ClientHeight(), SvgTextY);
}

void TChartWindow::CopyChart()
{
    QGuiApplication::clipboard()->setImage(Image1->Picture());
}

std::string TChartWindow::ChartTooltipAt(int X, int Y) const
{
    // Takes the same way as a tooltip event, so the text equals what the pointer would show there.
    const std::optional<TChartTip> Tip = ChartTipAt(X, Y, Image1->ClientWidth(), Image1->ClientHeight());
    return Tip ? Tip->Text : std::string();
}

// Box edges are inclusive here while a tip's area excludes Right and Bottom, hence the added 1: a
// box from 10 to 29 gives an area from 10 to 30, which is 20 pixels wide.
std::optional<TChartWindow::TChartTip> TChartWindow::ChartTipAt(int X, int Y, int Width, int Height) const
{
    const std::optional<TGanttBox> Box = BoxAt(ChartBoxes(Width, Height), X, Y);
    if (!Box)
        return std::nullopt;
    // The box's edges are its own.
    return TChartTip{ TooltipText(Box->Work->Part, Box->Machine, Box->Work->Start, Box->Work->Finish),
        { Box->Rect.Left, Box->Rect.Top, Box->Rect.Right + 1, Box->Rect.Bottom + 1 } };
}

// Turns layout coordinates into picture coordinates: with Offset 120 and Top 25, a box whose left
// edge is 300 and top edge 40 gets an area starting at 180 and 65. Unlike ChartTipAt, it takes the
// right and bottom edges over without adding 1.
std::optional<TChartWindow::TChartTip> TChartWindow::ColourTip(const TColourBox* Box, int Top, int Offset)
{
    if (!Box)
        return std::nullopt;
    // Without finish times under the boxes, the tip tells how long the work takes as well.
    return TChartTip{ TooltipText(Box->Part, Box->Machine, Box->Start, Box->Finish) + ", время "
            + std::to_string(Box->Finish - Box->Start),
        { Box->Rect.Left - Offset, Box->Rect.Top + Top, Box->Rect.Right - Offset, Box->Rect.Bottom + Top } };
}

TColourLayout TChartWindow::ScreenLayout(
    const TSchedule& Schedule, const TColourChartOptions& Options, int Width, int Height)
{
    const TScreenMeasure Measure;
    return TColourLayout(Schedule, Options, Width, Height, Measure.Canvas());
}

void TChartWindow::RedrawImage()
{
    // The scroll bar is brought up to date before the sizes are read, as it can take room from the
    // image. The menu items follow the zoom: the first is off at the largest factor, the other two
    // while the chart fits the window.
    if (FZoom) {
        FZoom->ShowScrollBar();
        const int Width = Image1->ClientWidth();
        ZoomInItem->setEnabled(FZoom->Factor(Width) < FZoom->MaxFactor(Width));
        ZoomOutItem->setEnabled(FZoom->Zoomed(Width));
        FitItem->setEnabled(FZoom->Zoomed(Width));
    }
    const int Width = Image1->ClientWidth();
    const int Height = Image1->ClientHeight();
    QImage& Picture = Image1->FitPicture();
    // A QImage without width or height is null and can't be painted on, so drawing is skipped.
    if (!Picture.isNull()) {
        TQtCanvas Canvas(Picture);
        DrawPicture(Canvas, Width, Height);
    }
    Image1->update();
}

bool TChartWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    // Events of other objects go to the base class. So do the image's own events that aren't
    // handled below, such as a resize; a derived window that redraws on resize does so in its
    // override before calling this one.
    if (Watched != Image1)
        return TForm::eventFilter(Watched, Event);
    if (Event->type() == QEvent::ContextMenu) {
        // popup returns at once, without waiting for a choice; the chosen item's handler runs
        // later through its triggered signal.
        PopupMenu1->popup(static_cast<QContextMenuEvent*>(Event)->globalPos());
        return true;
    }
    if (Event->type() == QEvent::KeyPress && OpensTheMenu(*static_cast<QKeyEvent*>(Event))) {
        // From the keyboard the menu opens at the chart's top left corner, where no pointer needs to be.
        PopupMenu1->popup(Image1->mapToGlobal(QPoint(8, 8)));
        // Marks an item from the start, so that Enter and the arrow keys have a place to begin.
        PopupMenu1->setActiveAction(SaveItem);
        return true;
    }
    if (Event->type() == QEvent::ToolTip) {
        auto* Help = static_cast<QHelpEvent*>(Event);
        // The event's position is relative to the image, as ChartTipAt expects, and the size is
        // the one RedrawImage draws at, so the boxes match the screen.
        const std::optional<TChartTip> Tip
            = ChartTipAt(Help->pos().x(), Help->pos().y(), Image1->ClientWidth(), Image1->ClientHeight());
        if (Tip) {
            // The tip goes away as soon as the pointer leaves the box.
            const QRect Area(
                Tip->Area.Left, Tip->Area.Top, Tip->Area.Right - Tip->Area.Left, Tip->Area.Bottom - Tip->Area.Top);
            QToolTip::showText(Help->globalPos(), QString::fromStdString(Tip->Text), Image1, Area);
        } else {
            // Between boxes an older tip is taken down. The event still counts as handled, so it
            // goes no further.
            QToolTip::hideText();
            Event->ignore();
        }
        return true;
    }
    return TForm::eventFilter(Watched, Event);
}
