#include "TBestForm.h"

#include "Algorithm5Rule.h"
#include "ColourChart.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TChartZoom.h"
#include "TImage.h"
#include "TQtCanvas.h"
#include "TShiftedCanvas.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The comparison's lines: their left edge, the top of the first, and the gap above the chart.
constexpr int TextLeft = 8;
constexpr int TextTop = 4;
constexpr int GapBelow = 3;

// Text broken at blanks into lines no wider than Width where the words allow; a word wider than that has a line
// of its own. A separator "·" and a per cent sign stay with the word before them. Joined by blanks, the lines
// give the text again.
std::vector<std::string> WrapWords(const std::string& Text, int Width, const QFontMetrics& Metrics)
{
    std::vector<std::string> Words;
    for (std::size_t Begin = 0; Begin <= Text.size();) {
        const std::size_t End = std::min(Text.find(' ', Begin), Text.size());
        const std::string Word = Text.substr(Begin, End - Begin);
        if (!Words.empty() && (Word == "·" || Word.starts_with('%')))
            Words.back() += " " + Word;
        else
            Words.push_back(Word);
        Begin = End + 1;
    }
    const auto Fits
        = [&](const std::string& Line) { return Metrics.horizontalAdvance(QString::fromStdString(Line)) <= Width; };
    std::vector<std::string> Lines;
    for (const std::string& Word : Words) {
        if (!Lines.empty() && Fits(Lines.back() + " " + Word))
            Lines.back() += " " + Word;
        else
            Lines.push_back(Word);
    }
    return Lines;
}

} // namespace

TBestForm::TBestForm()
    : TChartWindow("Сохранить лучшее расписание", "Лучшее расписание")
{
    SetTitle("Лучшее расписание");
    SetBounds(320, 300, 812, 498 + 20);
    // The picture fills the window; the scroll bar of the zoomed chart, when there is one, takes room below it.
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    Column->addWidget(Image1, 1);
    Image1->setGeometry(rect());
    // On paper: the reports of the schedule found, then the comparison; the heading says whether it is proven
    // optimal, else its gap, and whether it belongs to earlier tables.
    OfferDocument([this] { return FactsOf(FShown, { FComparison }); });
    ContinueItem = AddMenuItem("Продолжить поиск", [this] {
        if (ContinueSearch)
            ContinueSearch();
    });
    ContinueItem->setEnabled(false);
    HandItem = AddMenuItem("Изменить расписание вручную…", [this] {
        if (!FComparison.empty())
            emit EditByHandAsked(FShown, FDispatchBatchTime);
    });
    OfferTimeZoom([this] { return std::max(FShown.Schedule.Makespan(), 1); });
    Column->addWidget(TimeZoom()->ScrollBar);
    RedrawImage();
}

const TBestResult* TBestForm::ResultFor(const TShopRoutes& Routes) const
{
    return !FComparison.empty() && Routes == FShown.Routes ? &FResult : nullptr;
}

TBestForm::~TBestForm() = default;

std::string TBestForm::Summary(const TBestResult& Result, int DispatchBatchTime)
{
    std::string Text
        = "Алгоритм 5: " + std::to_string(DispatchBatchTime) + " · лучшее: " + std::to_string(Result.BatchTime);
    if (Result.Proven)
        return Text + " (оптимум доказан)";
    Text += " (нижняя граница " + std::to_string(Result.LowerBound) + ", разрыв "
        + FormatDecimal(GapPercent(Result.BatchTime, Result.LowerBound), 1) + " %";
    if (Result.Outcome == TBestOutcome::CheckFailed)
        return Text + ", одно из найденных расписаний не прошло проверку)";
    if (Result.Outcome == TBestOutcome::Searching)
        return Text + ", поиск идёт)";
    return Text + (Result.Outcome == TBestOutcome::Cancelled ? ", поиск остановлен)" : ", время поиска истекло)");
}

bool TBestForm::ShowResult(const TShopRoutes& Routes, const TBestResult& Result, int DispatchBatchTime)
{
    const std::string Fault = CheckSchedule(Routes, Result.Schedule);
    if (!Fault.empty()) {
        Application->MessageBox(
            "Найденное расписание не прошло проверку: " + Fault, Application->Title(), MB_OK | MB_ICONWARNING);
        return false;
    }
    FShown = ShownBest(Routes, Result.Schedule, Result.Proven, Result.LowerBound);
    ShowInModel(FModel, FShown);
    FResult = Result;
    FDispatchBatchTime = DispatchBatchTime;
    ShowComparison();
    return true;
}

void TBestForm::NoteRun(const TShopRoutes& Routes, int DispatchBatchTime)
{
    if (FShown.Origin.EarlierTables || FComparison.empty())
        return;
    if (Routes == FShown.Routes)
        FDispatchBatchTime = DispatchBatchTime;
    else
        FShown.Origin.EarlierTables = true;
    ShowComparison();
}

void TBestForm::ShowComparison()
{
    const bool Earlier = FShown.Origin.EarlierTables;
    FComparison = Summary(FResult, FDispatchBatchTime);
    if (Earlier)
        FComparison += " · для прежних таблиц";
    SetTitle(Earlier ? "Лучшее расписание (прежние таблицы)" : "Лучшее расписание");
    // A search that has proved has nothing left to do; one for earlier tables cannot go on with the new ones; one
    // still running goes on by itself.
    ContinueItem->setEnabled(!FResult.Proven && !Earlier && FResult.Outcome != TBestOutcome::Searching);
    // The line is drawn, not written in a label: a screen reader finds it here.
    Image1->setAccessibleDescription(
        QString::fromStdString(FComparison + ". Контекстное меню: клавиша меню или Shift+F10"));
    RedrawImage();
}

std::vector<std::string> TBestForm::ComparisonLines(int Width) const
{
    if (FComparison.empty())
        return {};
    return WrapWords(FComparison, Width - 2 * TextLeft, QFontMetrics(TQtCanvas::DefaultFont()));
}

int TBestForm::ChartTop(int Width) const
{
    const int Lines = std::max(static_cast<int>(ComparisonLines(Width).size()), 1);
    return TextTop + Lines * QFontMetrics(TQtCanvas::DefaultFont()).height() + GapBelow;
}

TColourLayout TBestForm::ChartLayout(int Width, int Height) const
{
    return ScreenLayout(FShown.Schedule, {}, TimeZoom()->ChartWidth(Width), Height - ChartTop(Width));
}

void TBestForm::DrawPicture(TCanvas& Canvas, int Width, int Height) const
{
    const int Top = ChartTop(Width);
    {
        TShiftedCanvas Chart(Canvas, 0, Top);
        const TColourLayout Layout(FShown.Schedule, {}, TimeZoom()->ChartWidth(Width), Height - Top, Canvas);
        DrawScrolled(
            Chart, Layout, TimeZoom()->Offset(Width), [&](TCanvas& Scrolled) { DrawColourChart(Scrolled, Layout); });
    }
    // The band goes on after the chart, so that nothing of a chart squeezed into a small window crosses the line.
    Canvas.FillRect({ 0, 0, Width, Top });
    const int LineHeight = QFontMetrics(TQtCanvas::DefaultFont()).height();
    int Y = TextTop;
    for (const std::string& Line : ComparisonLines(Width)) {
        Canvas.TextOut(TextLeft, Y, Line);
        Y += LineHeight;
    }
}

std::optional<TChartWindow::TChartTip> TBestForm::ChartTipAt(int X, int Y, int Width, int Height) const
{
    const int Top = ChartTop(Width);
    if (Y < Top)
        return std::nullopt;
    const TChartZoom& Zoom = *TimeZoom();
    return ColourTip(Zoom.BoxAt(ChartLayout(Width, Height), X, Y - Top), Top, Zoom.Offset(Width));
}

bool TBestForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Image1 && Event->type() == QEvent::Resize)
        RedrawImage();
    return TChartWindow::eventFilter(Watched, Event);
}
