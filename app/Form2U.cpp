#include "Form2U.h"

#include "BestSearchJob.h"
#include "DataFile.h"
#include "GanttChart.h"
#include "ProgramState.h"
#include "TApplication.h"
#include "TBestForm.h"
#include "TImage.h"
#include "TTraceForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

TForm2* Form2 = nullptr;

namespace {

// Draws a small letter from rows of "#" and "." with its top-left at (Left, Top).
void DrawGlyph(QImage& Image, int Left, int Top, std::initializer_list<const char*> Rows)
{
    int Y = Top;
    for (const char* Row : Rows) {
        for (int X = 0; Row[X]; ++X)
            if (Row[X] == '#')
                Image.setPixelColor(Left + X, Y, Qt::black);
        ++Y;
    }
}

// The box under (X, Y) of a picture of Width x Height, edges included. Neighbours in a row share an edge;
// there the later box wins, as it is drawn over the earlier one.
std::optional<TGanttBox> BoxAt(int Width, int Height, int X, int Y)
{
    const std::vector<TGanttBox> Boxes = GanttBoxes(Shop, Width, Height);
    for (auto Box = Boxes.rbegin(); Box != Boxes.rend(); ++Box)
        if (X >= Box->Rect.Left && X <= Box->Rect.Right && Y >= Box->Rect.Top && Y <= Box->Rect.Bottom)
            return *Box;
    return std::nullopt;
}

std::string TooltipText(const TGanttBox& Box)
{
    return "Деталь №" + std::to_string(Box.Work->Part + 1) + ", станок №" + std::to_string(Box.Machine + 1) + ": "
        + std::to_string(Box.Work->Start) + "–" + std::to_string(Box.Work->Finish);
}

} // namespace

TForm2::TForm2()
{
    setWindowTitle("Диаграмма Ганта");
    SetBounds(283, 276, 812, 498);
    // The window's font is the application's: the stand-in for "MS Sans Serif" at 8 point (11 pixels).
    QFont Font = QApplication::font();
    Font.setPixelSize(11);
    setFont(Font);
    setWindowIcon(QIcon(QPixmap::fromImage(ChartIcon())));

    Image1 = new TImage(this);
    Image1->Align = alClient;
    Image1->setGeometry(0, 0, 812, 498);

    OnResize = [this](TObject* Sender) { FormResize(Sender); };

    PopupMenu1 = new QMenu(this);
    SaveItem = PopupMenu1->addAction("Сохранить диаграмму…");
    CopyItem = PopupMenu1->addAction("Копировать");
    connect(SaveItem, &QAction::triggered, this, [this] { Application->Guard([this] { SaveChart(); }); });
    connect(CopyItem, &QAction::triggered, this, [this] { Application->Guard([this] { CopyChart(); }); });
    TraceItem = PopupMenu1->addAction("Показать ход имитации…");
    connect(TraceItem, &QAction::triggered, this, [this] { Application->Guard([this] { ShowTrace(); }); });
    BestItem = PopupMenu1->addAction("Найти лучшее расписание…");
    connect(BestItem, &QAction::triggered, this, [this] { Application->Guard([this] { StartBestSearch(); }); });
    Image1->installEventFilter(this);
    // Closing the window stops a search of its tables at once.
    OnClose = [this](TObject*, TCloseAction&) { CancelBestSearch(); };
    // The chart takes the keyboard focus, so that the menu key and Shift+F10 open its menu.
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->setAccessibleName("Диаграмма Ганта");
    Image1->setAccessibleDescription("Контекстное меню: клавиша меню или Shift+F10");

    AskChartFile = [this] { return AskChartFileWithDialog(this, "Сохранить диаграмму"); };
}

// The search's job and the best-schedule window go first: the job waits for its worker to stop.
TForm2::~TForm2() = default;

void TForm2::StartBestSearch()
{
    if (FBestSearch && FBestSearch->Running()) {
        FBestSearch->Dialog->raise();
        return;
    }
    const TShopRoutes Routes = RoutesOf(Shop);
    if (StepCount(Routes) == 0) {
        Application->MessageBox(
            "Искать нечего: в маршрутах нет ни одной операции", Application->Title(), MB_OK | MB_ICONWARNING);
        return;
    }
    // The run's own batch time, not the chart's span, which an option box's run never lets shrink.
    const int DispatchBatchTime = std::max(ScheduleOf(Shop).Makespan(), 1);
    FBestSearch.reset();
    FBestSearch = std::make_unique<TBestSearchJob>(
        this, Routes, BestBudgetSeconds, [this, Routes, DispatchBatchTime](const TBestResult& Result) {
            if (Result.Outcome == TBestOutcome::Refused) {
                Application->MessageBox(Result.Refusal, InputErrorCaption, MB_OK | MB_ICONWARNING);
                return;
            }
            if (!FBestForm)
                FBestForm = std::make_unique<TBestForm>();
            if (!FBestForm->ShowResult(Routes, Result, DispatchBatchTime))
                return;
            // A run made while the search went on may have other tables.
            FBestForm->NoteRun(RoutesOf(Shop));
            FBestForm->Show();
        });
}

void TForm2::CancelBestSearch()
{
    if (FBestSearch)
        FBestSearch->Cancel();
}

void TForm2::FormResize(TObject*)
{
    RedrawChart();
}

void TForm2::SaveChart()
{
    SaveChartAs(AskChartFile(), Image1->Picture(), Shop, Image1->ClientWidth(), Image1->ClientHeight());
}

void TForm2::CopyChart()
{
    QGuiApplication::clipboard()->setImage(Image1->Picture());
}

void TForm2::ShowTrace()
{
    if (!FTraceWindow) {
        FTraceWindow = std::make_unique<TTraceForm>();
        FTraceWindow->ShowRun(Shop, ShopTrace);
    }
    FTraceWindow->Show();
}

void TForm2::RunFinished()
{
    if (FTraceWindow)
        FTraceWindow->ShowRun(Shop, ShopTrace);
    if (FBestForm)
        FBestForm->NoteRun(RoutesOf(Shop));
}

std::string TForm2::ChartTooltipAt(int X, int Y) const
{
    const std::optional<TGanttBox> Box = BoxAt(Image1->ClientWidth(), Image1->ClientHeight(), X, Y);
    return Box ? TooltipText(*Box) : std::string();
}

bool TForm2::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != Image1)
        return TForm::eventFilter(Watched, Event);
    if (Event->type() == QEvent::ContextMenu) {
        PopupMenu1->popup(static_cast<QContextMenuEvent*>(Event)->globalPos());
        return true;
    }
    if (Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Menu || (Key->key() == Qt::Key_F10 && Key->modifiers() == Qt::ShiftModifier)) {
            // From the keyboard the menu opens at the chart's top left corner, where no pointer needs to be.
            PopupMenu1->popup(Image1->mapToGlobal(QPoint(8, 8)));
            PopupMenu1->setActiveAction(SaveItem);
            return true;
        }
    }
    if (Event->type() == QEvent::ToolTip) {
        auto* Help = static_cast<QHelpEvent*>(Event);
        const std::optional<TGanttBox> Box
            = BoxAt(Image1->ClientWidth(), Image1->ClientHeight(), Help->pos().x(), Help->pos().y());
        if (Box) {
            // The tip goes away as soon as the pointer leaves the box.
            const QRect Area(QPoint(Box->Rect.Left, Box->Rect.Top), QPoint(Box->Rect.Right, Box->Rect.Bottom));
            QToolTip::showText(Help->globalPos(), QString::fromStdString(TooltipText(*Box)), Image1, Area);
        } else {
            QToolTip::hideText();
            Event->ignore();
        }
        return true;
    }
    return TForm::eventFilter(Watched, Event);
}

QImage TForm2::ChartIcon()
{
    constexpr int Size = 32;
    constexpr int OriginX = 7;
    constexpr int OriginY = 25;
    QImage Icon(Size, Size, QImage::Format_RGB32);
    Icon.fill(Qt::white);
    {
        QPainter P(&Icon);
        P.setRenderHint(QPainter::Antialiasing, false);
        P.setPen(QPen(Qt::black, 1));
        // Axes with arrow heads: y upwards, t to the right.
        P.drawLine(OriginX, OriginY, OriginX, 1);
        P.drawLine(OriginX - 2, 3, OriginX, 1);
        P.drawLine(OriginX + 2, 3, OriginX, 1);
        P.drawLine(OriginX, OriginY, 30, OriginY);
        P.drawLine(28, OriginY - 2, 30, OriginY);
        P.drawLine(28, OriginY + 2, 30, OriginY);
        // A curve that climbs steeply from the origin and flattens out below the top.
        QPoint Last(OriginX, OriginY);
        for (int X = OriginX + 1; X <= 28; ++X) {
            const double Rise = 19.0 * (1.0 - std::exp(-(X - OriginX) / 3.5));
            const QPoint Next(X, OriginY - static_cast<int>(std::lround(Rise)));
            P.drawLine(Last, Next);
            Last = Next;
        }
    }
    DrawGlyph(Icon, 1, 4, { "#...#", ".#.#.", "..#..", "..#..", ".#...", "#...." });
    DrawGlyph(Icon, 22, 27, { ".#.", "###", ".#.", ".#.", "..#" });
    return Icon;
}
