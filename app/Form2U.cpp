#include "Form2U.h"

#include "DataFile.h"
#include "GanttChart.h"
#include "ProgramState.h"
#include "Reports.h"
#include "TApplication.h"
#include "TBestForm.h"
#include "THandForm.h"
#include "TImage.h"
#include "TRulesForm.h"
#include "TTraceForm.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProgressDialog>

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

// Opens the editor by hand on what Window asks for; an error on the way is reported as any handler's is, never
// thrown back through the signal.
template <class TWindow> void ConnectEditByHand(TWindow* Window, TForm2* Chart)
{
    QObject::connect(Window, &TWindow::EditByHandAsked, Chart, [Chart](const TShownSchedule& Start, int Batch) {
        Application->Guard([&] { Chart->EditByHand(Start, Batch); });
    });
}

} // namespace

TForm2::TForm2()
    : TChartWindow("Сохранить диаграмму", "Диаграмма Ганта")
{
    setWindowTitle("Диаграмма Ганта");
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
}

// The search's job and the best-schedule window go first: the job waits for its worker to stop.
TForm2::~TForm2() = default;

void TForm2::StartBestSearch()
{
    StartSearch(std::nullopt);
}

void TForm2::ContinueBestSearch()
{
    if (!FBestForm)
        return;
    const TBestResult* Best = FBestForm->ResultFor(RoutesOf(Shop));
    if (!Best)
        return;
    StartSearch(Best->Schedule);
}

void TForm2::StartSearch(std::optional<TSchedule> Start)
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
    const int DispatchBatchTime = RunBatchTime();
    FBestSearch.reset();
    FBestSearch = std::make_unique<TBestSearchJob>(
        this, Routes, BestBudgetSeconds, BestSearchFunction,
        [this, Routes, DispatchBatchTime](const TBestResult& Result) {
            if (Result.Outcome == TBestOutcome::Refused) {
                Application->MessageBox(Result.Refusal, InputErrorCaption, MB_OK | MB_ICONWARNING);
                return;
            }
            if (!FBestForm) {
                FBestForm = std::make_unique<TBestForm>();
                FBestForm->ContinueSearch = [this] { ContinueBestSearch(); };
                ConnectEditByHand(FBestForm.get(), this);
            }
            if (!FBestForm->ShowResult(Routes, Result, DispatchBatchTime))
                return;
            // A run made while the search went on may have other tables, or other options on the same ones.
            FBestForm->NoteRun(RoutesOf(Shop), RunBatchTime());
            FBestForm->Show();
            if (FHandForm)
                FHandForm->ShowFigures();
            UpdateRules();
        },
        std::move(Start));
}

void TForm2::ShowRules()
{
    if (!FRulesWindow) {
        FRulesWindow = std::make_unique<TRulesForm>();
        ConnectEditByHand(FRulesWindow.get(), this);
        UpdateRules();
    }
    FRulesWindow->Show();
}

void TForm2::UpdateRules()
{
    if (!FRulesWindow)
        return;
    const TShownSchedule Run = RunShown();
    FRulesWindow->ShowComparison(Run, FBestForm ? FBestForm->ResultFor(Run.Routes) : nullptr);
}

void TForm2::EditByHand(const TShownSchedule& Start, int DispatchBatchTime)
{
    if (StepCount(Start.Routes) == 0) {
        Application->MessageBox(
            "Изменять нечего: в маршрутах нет ни одной операции", Application->Title(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!FHandForm) {
        FHandForm = std::make_unique<THandForm>();
        FHandForm->BestKnown = [this](const TShopRoutes& Tables) -> std::optional<int> {
            if (const TBestResult* Best = FBestForm ? FBestForm->ResultFor(Tables) : nullptr)
                return Best->BatchTime;
            return std::nullopt;
        };
    }
    if (FHandForm->StartFrom(Start, DispatchBatchTime))
        FHandForm->Show();
}

void TForm2::CancelBestSearch()
{
    if (FBestSearch)
        FBestSearch->Cancel();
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
    if (FBestForm)
        FBestForm->NoteRun(RoutesOf(Shop), RunBatchTime());
    UpdateRules();
    if (FHandForm)
        FHandForm->NoteRun(RoutesOf(Shop), RunBatchTime());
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
