#include "Form2U.h"

#include "GanttChart.h"
#include "OpenedFile.h"
#include "ProgramState.h"
#include "Reports.h"
#include "RunSchedule.h"
#include "TImage.h"
#include "TShopWindows.h"
#include "TTraceForm.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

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

// The last run's own batch time, not the chart's span, which an option box's run never lets shrink.
int RunBatchTime()
{
    return std::max(ScheduleFromWorkLogs(Shop).Makespan(), 1);
}

// The last run's schedule as the added windows show it, with the options it ran with.
TShownSchedule RunShown()
{
    return ShownRun(RoutesOf(Shop), ScheduleFromWorkLogs(Shop), ShopTrace.UsePriorities, ShopTrace.UseQueues);
}

} // namespace

TForm2::TForm2()
    : TChartWindow("Сохранить диаграмму", "Диаграмма Ганта")
{
    SetTitle("Диаграмма Ганта");
    SetBounds(283, 276, 812, 498);
    setWindowIcon(QIcon(QPixmap::fromImage(ChartIcon())));

    Image1->Align = alClient;
    Image1->setGeometry(0, 0, 812, 498);
    // Its SVG files hang the texts from their cells' tops, as the companion's SVG of the same chart does.
    SvgTextY = TSvgCanvas::HangingText;

    OnResize = [this](TObject* Sender) { FormResize(Sender); };

    TraceItem = AddMenuItem("Показать ход имитации…", [this] { ShowTrace(); });
    BestItem = AddMenuItem("Найти лучшее расписание…", [this] { StartBestSearch(); });
    // On paper the chart tells of the shop model as the run left it, its batch time the chart's span.
    OfferDocument([this] {
        return TDocumentFacts{ HeadingWords(windowTitle().toStdString(),
                                   DispatchOrigin(ShopTrace.UsePriorities, ShopTrace.UseQueues)),
            Shop.BatchTime, { BottleneckReport(Shop), WorkReport(Shop) } };
    });
    RulesItem = AddMenuItem("Сравнить правила…", [this] { ShowRules(); });
    HandItem = AddMenuItem("Изменить расписание вручную…", [this] { EditByHand(RunShown(), RunBatchTime()); });
    // Closing the window stops a search of its tables at once.
    OnClose = [this](TObject*, TCloseAction&) { CancelBestSearch(); };
    FTables = std::make_unique<TShopWindows>(this, "", false, [this] {
        return TSearchSettings{ BestBudgetSeconds, BestSearchFunction };
    });
    FTables->NoteRun(RunShown(), RunBatchTime());
}

// The added windows go first: a search's job waits for its worker to stop.
TForm2::~TForm2() = default;

void TForm2::StartBestSearch()
{
    FTables->StartSearch();
}

void TForm2::ContinueBestSearch()
{
    FTables->ContinueSearch();
}

TBestSearchJob* TForm2::BestSearch() const
{
    return FTables->Search();
}

TBestForm* TForm2::BestForm() const
{
    return FTables->Best();
}

TRulesForm* TForm2::RulesWindow() const
{
    return FTables->Rules();
}

THandForm* TForm2::HandForm() const
{
    return FTables->Hand();
}

void TForm2::ShowRules()
{
    FTables->ShowRules();
}

void TForm2::EditByHand(const TShownSchedule& Start, int DispatchBatchTime)
{
    FTables->EditByHand(Start, DispatchBatchTime);
}

void TForm2::CancelBestSearch()
{
    FTables->CancelSearch();
}

void TForm2::CompareInstance(const TInstance& Instance)
{
    const TShopRoutes Routes = RoutesOf(Instance);
    ShopModel Model;
    RunRoutes(Model, Routes, TRunOptions{});
    const TShownSchedule Run = ShownRun(Routes, ScheduleFromWorkLogs(Model), true, true);
    FInstance.reset();
    FInstance = std::make_unique<TShopWindows>(nullptr, InstanceSubject(Instance), true, [this] {
        return TSearchSettings{ BestBudgetSeconds, BestSearchFunction };
    });
    FInstance->NoteRun(Run, std::max(Run.Schedule.Makespan(), 1));
    FInstance->ShowRules();
}

void TForm2::FormResize(TObject*)
{
    emit Resized();
}

void TForm2::DrawPicture(TCanvas& Canvas, int Width, int Height) const
{
    DrawGanttChart(Canvas, Shop, Width, Height);
}

std::vector<TGanttBox> TForm2::ChartBoxes(int Width, int Height) const
{
    return GanttBoxes(Shop, Width, Height);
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
    FTables->NoteRun(RunShown(), RunBatchTime());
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
