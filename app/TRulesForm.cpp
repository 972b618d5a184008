/*
 * Draws a bar for the run and for each dispatch rule, and under the bars the chart of the chosen
 * row's schedule. ShowComparison refills the rows, the lower bound and the best value; the bars,
 * tips, document text and accessible description are all read from that state. Two positions move
 * over the rows: the focused one, which the keys walk, and the chosen one, whose chart is drawn;
 * choosing a row sets both. Drawing and hit testing build their layouts anew from the same
 * contents, so a change of state has to end in Redraw to be seen.
 */
#include "TRulesForm.h"

#include "Algorithm5Rule.h"
#include "BarChart.h"
#include "ColourChart.h"
#include "DispatchRules.h"
#include "TChartZoom.h"
#include "TImage.h"
#include "TShiftedCanvas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const std::string RunName = "Алгоритм 5";

// A rule's bar: its code beside its name, "SPT · Кратчайшая операция", as the companion's tables name it.
std::string RuleRowName(TDispatchRule Rule)
{
    return std::string(RuleCode(Rule)) + " · " + std::string(RuleName(Rule));
}

// A row without a batch time is named as having no schedule rather than shown with a number.
std::string Described(const std::string& Name, const std::optional<int>& BatchTime)
{
    return Name + ": " + (BatchTime ? std::to_string(*BatchTime) : std::string("нет расписания"));
}

} // namespace

TRulesForm::TRulesForm()
    : TChartWindow("Сохранить сравнение правил", "Сравнение правил")
{
    SetTitle("Сравнение правил");
    SetBounds(340, 200, 812, 640);
    // The picture fills the window; the scroll bar of the zoomed chart, when there is one, takes room below it.
    auto* Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    Column->addWidget(Image1, 1);
    // The layout places the image only once it is activated, so the image gets the window's size
    // here, before the first Redraw.
    Image1->setGeometry(rect());
    // Before the first comparison the routes have no step: no row has a bar.
    FRows.push_back({ RunName, {}, {} });
    // The rules take rows 1 onwards in the order of DispatchRules; ShowComparison relies on this
    // when it writes rule R to row R + 1.
    for (const TDispatchRule Rule : DispatchRules)
        FRows.push_back({ RuleRowName(Rule), RuleRowName(Rule) + ": " + std::string(RuleDescription(Rule)),
            { {}, {}, RuleOrigin(Rule), {} } });
    // The printed document tells the chosen schedule's reports and every batch time compared; its heading names
    // the chosen row.
    OfferDocument([this] { return FactsOf(Shown(), { ComparisonText() }); });
    // Nothing is asked for when the chosen row has no schedule. The run in row 0 may have none
    // while a rule's row does; its batch time is then passed as 0.
    HandItem = AddMenuItem("Изменить расписание вручную…", [this] {
        if (RowBatchTime(FChosen))
            emit EditByHandAsked(Shown(), RowBatchTime(0).value_or(0));
    });
    // At least 1, so that an empty schedule does not give the zoom a time span of zero.
    OfferTimeZoom([this] { return std::max(ShownSchedule().Makespan(), 1); });
    Column->addWidget(TimeZoom()->ScrollBar);
    // Comes last because Redraw reads the focused row, so the rows must already exist.
    Redraw();
}

void TRulesForm::OfferBestSearch()
{
    // A second call adds no second menu item.
    if (!BestItem)
        BestItem = AddMenuItem("Найти лучшее расписание…", [this] { emit BestSearchAsked(); });
}

TRulesForm::~TRulesForm() = default;

std::string TRulesForm::ComparisonText() const
{
    std::string Text = "Сравнение правил:";
    for (int Row = 0; Row < RowCount(); ++Row)
        Text += "\n" + Described(RowName(Row), RowBatchTime(Row));
    if (FLowerBound)
        Text += "\nНижняя граница: " + std::to_string(*FLowerBound);
    if (FBest)
        Text += std::string(FBestProven ? "\nОптимум: " : "\nЛучшее найденное: ") + std::to_string(*FBest);
    return Text;
}

// The rows are replaced in place, so the chosen and focused row numbers stay valid.
void TRulesForm::ShowComparison(const TShownSchedule& Run, const TBestResult* Best)
{
    const TShopRoutes& Routes = Run.Routes;
    ShowRun(Run);
    for (std::size_t R = 0; R < DispatchRules.size(); ++R)
        FRows[R + 1].Shown = ShownRule(Routes, DispatchRules[R]);
    // Cleared first, so that tables without a step, or refused ones, do not keep the bound and
    // best of the tables before.
    FLowerBound.reset();
    FBest.reset();
    FBestProven = false;
    if (StepCount(Routes) > 0 && RoutesRefusal(Routes).empty()) {
        FLowerBound = TrivialLowerBound(Routes);
        // A search's bound is proven for these routes too, and often higher.
        if (Best) {
            // The larger of two valid bounds is the tighter one: with a trivial bound of 7, a
            // search that has proven 5 so far leaves 7, and one that has proven 9 raises it to 9.
            FLowerBound = std::max(*FLowerBound, Best->LowerBound);
            FBest = Best->BatchTime;
            FBestProven = Best->Proven;
        }
    }
    Redraw();
}

void TRulesForm::ShowRun(const TShownSchedule& Run)
{
    TRow& Row = FRows[0];
    Row.Shown = Run;
    Row.Name = RunName + " (" + OriginText(Run.Origin) + ")";
    // Without a subject the row is described as the last run's schedule, with one as the schedule
    // by its own rule.
    Row.Tip = Row.Name + (Subject().empty() ? ": расписание последнего запуска" : ": расписание по его правилу");
}

const std::string& TRulesForm::RowName(int Row) const
{
    return FRows.at(static_cast<std::size_t>(Row)).Name;
}

std::optional<int> TRulesForm::RowBatchTime(int Row) const
{
    // Uses at(), so a row outside the list throws instead of reading past the end.
    return FRows.at(static_cast<std::size_t>(Row)).Shown.BatchTime();
}

const std::string& TRulesForm::RowTip(int Row) const
{
    return FRows.at(static_cast<std::size_t>(Row)).Tip;
}

const TShownSchedule& TRulesForm::Shown() const
{
    // Unchecked access is enough here: FChosen starts at 0 and is changed only in ChooseRow, which
    // refuses a row outside the list.
    return FRows[static_cast<std::size_t>(FChosen)].Shown;
}

void TRulesForm::ChooseRow(int Row)
{
    if (Row < 0 || Row >= RowCount())
        return;
    // The focus follows the choice, so after a click the arrow keys go on from the clicked bar.
    FChosen = Row;
    FFocused = Row;
    Redraw();
}

void TRulesForm::Walk(int Step)
{
    // RowCount() is added because % keeps the sign of a negative number: with 7 rows, a step of -1
    // from row 0 gives (0 - 1 + 7) % 7 = 6. This holds for steps down to -(FFocused + RowCount()).
    FFocused = (FFocused + Step + RowCount()) % RowCount();
    Redraw();
}

TBarChartContents TRulesForm::Contents() const
{
    TBarChartContents Contents;
    for (const TRow& Row : FRows)
        Contents.Bars.push_back({ Row.Name, Row.Shown.BatchTime() });
    Contents.Lines.push_back({ "Нижняя граница", FLowerBound });
    Contents.Lines.push_back({ FBestProven ? "Оптимум" : "Лучшее найденное", FBest });
    Contents.Chosen = FChosen;
    Contents.Focused = FFocused;
    return Contents;
}

TBarLayout TRulesForm::Bars(int Width) const
{
    // There is no canvas to draw on when the pointer is being located, so text is measured with
    // one made for the screen.
    const TScreenMeasure Measure;
    return TBarLayout(Contents(), Width, Measure.Canvas());
}

TColourLayout TRulesForm::ChartLayout(int Width, int Height) const
{
    // The same split as in DrawPicture: the chart gets the height the bars leave, and its width is
    // the zoomed one.
    return ScreenLayout(ShownSchedule(), {}, TimeZoom()->ChartWidth(Width), Height - Bars(Width).Height());
}

void TRulesForm::DrawPicture(TCanvas& Canvas, int Width, int Height) const
{
    // Measured with the canvas being drawn on, so the bars fit the text sizes of that canvas.
    const TBarLayout Layout(Contents(), Width, Canvas);
    DrawBarChart(Canvas, Layout);
    // The chart is laid out from a top of 0; the shifted canvas moves it below the bars.
    TShiftedCanvas Chart(Canvas, 0, Layout.Height());
    // Zoom stretches the chart's time; the bars keep theirs.
    const TColourLayout ChartLayout(
        ShownSchedule(), {}, TimeZoom()->ChartWidth(Width), Height - Layout.Height(), Canvas);
    DrawScrolled(Chart, ChartLayout, TimeZoom()->Offset(Width),
        [&](TCanvas& Scrolled) { DrawColourChart(Scrolled, ChartLayout); });
}

std::optional<TChartWindow::TChartTip> TRulesForm::ChartTipAt(int X, int Y, int Width, int Height) const
{
    const TBarLayout Layout = Bars(Width);
    const int Top = Layout.Height();
    if (Y < Top) {
        // Over a bar the tip tells what its schedule is: the rule in one sentence, or the run's options.
        const int Row = Layout.RowAt(X, Y);
        // The pointer is in the bars' part but on no row.
        if (Row < 0)
            return std::nullopt;
        const TBarRow& Band = Layout.Rows()[static_cast<std::size_t>(Row)];
        return TChartTip{ RowTip(Row), { 0, Band.Top, Width, Band.Bottom } };
    }
    const TChartZoom& Zoom = *TimeZoom();
    // The pointer's y is turned into the chart's own: with bars 200 high, Y = 250 is 50 in the
    // chart. Top and the zoom's offset go along because the layout knows neither.
    return ColourTip(Zoom.BoxAt(ChartLayout(Width, Height), X, Y - Top), Top, Zoom.Offset(Width));
}

void TRulesForm::Redraw()
{
    // The bars are drawn, not written in labels: a screen reader hears the one the keyboard stands on here.
    Image1->setAccessibleDescription(QString::fromStdString(Described(RowName(FFocused), RowBatchTime(FFocused))
        + (FFocused == FChosen ? ", показано" : ", Enter — показать")
        + ". Стрелки вверх и вниз выбирают правило. Контекстное меню: клавиша меню или Shift+F10"));
    RedrawImage();
}

bool TRulesForm::HandleKey(int Key, Qt::KeyboardModifiers Modifiers)
{
    // Keys with Ctrl, Alt or Meta are left to others. The keypad flag is let through because the
    // keypad's arrows and Enter carry it.
    if (Modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    switch (Key) {
    case Qt::Key_Up:
    // Qt usually reports Shift+Tab as Key_Backtab; the Tab case below still checks Shift for when
    // it arrives as a plain Tab.
    case Qt::Key_Backtab:
        Walk(-1);
        return true;
    case Qt::Key_Down:
        Walk(1);
        return true;
    case Qt::Key_Tab:
        Walk(Modifiers & Qt::ShiftModifier ? -1 : 1);
        return true;
    case Qt::Key_Home:
        // Ends at row 0, since the sum is RowCount() and its remainder is 0.
        Walk(-FFocused);
        return true;
    case Qt::Key_End:
        // Ends at the last row: with 7 rows the sum is 13, and 13 % 7 = 6.
        Walk(RowCount() - 1 - FFocused);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        ChooseRow(FFocused);
        return true;
    default:
        return false;
    }
}

bool TRulesForm::eventFilter(QObject* Watched, QEvent* Event)
{
    // The layouts depend on the image's size, so a resize needs a new picture. The event is not
    // consumed and still reaches the base class.
    if (Watched == Image1 && Event->type() == QEvent::Resize)
        RedrawImage();
    if (Watched == Image1 && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        // Consuming the key keeps Tab from moving the focus out of the picture; it goes round the
        // bars instead.
        if (HandleKey(Key->key(), Key->modifiers()))
            return true;
    }
    if (Watched == Image1 && Event->type() == QEvent::MouseButtonPress) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Mouse->button() == Qt::LeftButton) {
            const QPoint At = Mouse->position().toPoint();
            // Laid out at the image's current width, so that the row found is the one drawn under
            // the pointer.
            const int Row = Bars(Image1->ClientWidth()).RowAt(At.x(), At.y());
            if (Row >= 0) {
                ChooseRow(Row);
                return true;
            }
        }
    }
    // Whatever was not consumed, such as a right click or a press on the chart, goes on to the
    // base class.
    return TChartWindow::eventFilter(Watched, Event);
}
