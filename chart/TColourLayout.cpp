#include "TColourLayout.h"

#include "ChartPlacement.h"
#include "PartColours.h"
#include "SysUtils.h"
#include "TimeTicks.h"

#include <algorithm>

namespace {

constexpr int NameGap = 8; // the machine names to the plot
constexpr int TickLength = 4;
constexpr int TickLabelGap = 2; // a tick's end to its label
constexpr int TickSpacing = 24; // the least free space between two tick labels
constexpr int TagPadding = 3; // around the batch time's number in its tag
constexpr int LegendGap = 8; // the legend to the plot
constexpr int LegendSpacing = 12; // between two entries of the legend
constexpr int SwatchGap = 4; // a swatch to its number
constexpr int NumberPadding = 2; // a part number to its box's sides
constexpr int CriticalBorder = 3; // the width of a critical operation's outline
constexpr int OneLineLegend = 10; // the most entries of a legend that keeps to one line
constexpr int LegendLineGap = 3; // between two lines of a wrapped legend

constexpr TColour TagColour{ 0x26, 0x26, 0x26 };

const std::string LegendCaption = "Детали:";

// What the chart shows: the schedule, and the whole it is part of.
struct TContents {
    std::vector<int> Machines; // with work in either: each gets a row
    std::vector<bool> Parts; // with work in either: each gets an entry in the legend
    int Latest = 0;
    bool AnyWork = false;
};

TContents ContentsOf(const TSchedule& Schedule, const TSchedule* Frame)
{
    TContents Contents;
    const std::size_t Machines = std::max(Schedule.Machines.size(), Frame ? Frame->Machines.size() : 0);
    for (int M = 0; M < static_cast<int>(Machines); ++M) {
        bool Works = false;
        for (const TSchedule* S : { &Schedule, Frame })
            if (S && static_cast<std::size_t>(M) < S->Machines.size())
                for (const TScheduledWork& Work : S->Machines[static_cast<std::size_t>(M)]) {
                    Works = true;
                    if (Work.Part < 0)
                        continue;
                    if (static_cast<std::size_t>(Work.Part) >= Contents.Parts.size())
                        Contents.Parts.resize(static_cast<std::size_t>(Work.Part) + 1);
                    Contents.Parts[static_cast<std::size_t>(Work.Part)] = true;
                }
        if (Works)
            Contents.Machines.push_back(M);
        Contents.AnyWork = Contents.AnyWork || Works;
    }
    Contents.Latest = std::max(Schedule.Makespan(), Frame ? Frame->Makespan() : 0);
    return Contents;
}

std::string MachineName(int Machine, bool Short)
{
    return (Short ? "" : "Станок ") + IntToStr(Machine + 1);
}

// A legend entry before it is known whether the legend fits.
struct TLegendItem {
    TLegendEntry Entry;
    int TextX = 0;
    int TextY = 0;
    TSize Size;
};

// The legend as it would stand: its entries and the lines they take; no lines when it does not fit across.
struct TLegendPlan {
    std::vector<TLegendItem> Items;
    int Lines = 0;
    int Bottom = 0; // of its last line
};

// The legend from Left along the top of the picture, after its caption, no entry passing Right. Up to ten entries
// it is one line, each entry as wide as its number, or nothing: short enough to read along. A longer one wraps
// into columns as wide as the widest number, so that the eye finds a part down a column as well as along a line.
TLegendPlan PlanLegend(const std::vector<bool>& Parts, int Left, int Right, int TextHeight, const TCanvas& Measure)
{
    std::vector<TLegendItem> Items;
    int Widest = 0;
    for (int P = 0; P < static_cast<int>(Parts.size()); ++P)
        if (Parts[static_cast<std::size_t>(P)]) {
            Items.push_back({ { P, {} }, 0, 0, Measure.TextExtent(IntToStr(P + 1)) });
            Widest = std::max(Widest, Items.back().Size.Width);
        }
    const int SwatchSize = std::max(TextHeight - 3, 4);
    const int First = Left + Measure.TextExtent(LegendCaption).Width + 2 * SwatchGap;
    const int Count = static_cast<int>(Items.size());
    const bool Wraps = Count > OneLineLegend;
    const int Column = SwatchSize + SwatchGap + Widest + LegendSpacing;
    const int PerLine = Wraps ? std::max(0, (Right - First + LegendSpacing) / Column) : Count;
    if (PerLine == 0)
        return {};
    int X = First;
    for (int I = 0; I < Count; ++I) {
        TLegendItem& Item = Items[static_cast<std::size_t>(I)];
        if (I % PerLine == 0)
            X = First;
        Item.TextY = ChartMargin + I / PerLine * (TextHeight + LegendLineGap);
        const int SwatchTop = Item.TextY + (TextHeight - SwatchSize) / 2;
        Item.Entry.Swatch = { X, SwatchTop, X + SwatchSize, SwatchTop + SwatchSize };
        Item.TextX = X + SwatchSize + SwatchGap;
        if (Item.TextX + Item.Size.Width > Right)
            return {};
        X = Wraps ? X + Column : Item.TextX + Item.Size.Width + LegendSpacing;
    }
    const int Lines = (Count + PerLine - 1) / PerLine;
    return { Items, Lines, ChartMargin + Lines * TextHeight + (Lines - 1) * LegendLineGap };
}

// The legend shows when it fits across and leaves every row room for two lines of text; one of several lines also
// keeps to the top third of the picture, so that the chart stays what the picture is about.
bool Fits(const TLegendPlan& Legend, int PlotBottom, int Rows, int TextHeight, int Height)
{
    const int Top = Legend.Bottom + LegendGap;
    return Legend.Lines > 0 && PlotBottom - Top >= 2LL * Rows * TextHeight
        && (Legend.Lines == 1 || 3LL * Top <= Height);
}

// The columns across the picture: the machine names, the plot, and room on the right for half the batch time's
// tag, which stands centred under the end of the plot.
struct TAcross {
    int PlotLeft = 0;
    int PlotRight = 0;
    bool ShortNames = false;
};

// On a narrow picture the names shrink to their numbers rather than take half of it.
TAcross LayOutAcross(const std::vector<int>& Machines, int Width, int TagWidth, const TCanvas& Measure)
{
    TAcross Across;
    Across.PlotRight = Width - std::max(ChartMargin + 2, (TagWidth + 1) / 2 + ChartMargin);
    const auto PlotLeftFor = [&](bool Short) {
        int Widest = 0;
        for (const int M : Machines)
            Widest = std::max(Widest, Measure.TextExtent(MachineName(M, Short)).Width);
        return Machines.empty() ? ChartMargin + 8 : ChartMargin + Widest + NameGap;
    };
    Across.ShortNames = Across.PlotRight - PlotLeftFor(false) < Width / 2;
    Across.PlotLeft = PlotLeftFor(Across.ShortNames);
    return Across;
}

// The machine names beside their rows and the labels of the ticks under the axis, from its top at LabelTop.
void PlaceAxisTexts(
    TTextPlacer& Placer, const TColourLayout& Layout, bool ShortNames, int LabelTop, const TCanvas& Measure)
{
    for (const TColourRow& Row : Layout.Rows()) {
        const std::string Name = MachineName(Row.Machine, ShortNames);
        const TSize Size = Measure.TextExtent(Name);
        Placer.Place(ChartMargin, Row.Top + (Row.Bottom - Row.Top - Size.Height) / 2, Name, Size, LabelColour, clWhite);
    }
    for (const TTimeTick& Tick : Layout.Ticks()) {
        const std::string Label = IntToStr(Tick.Time);
        const TSize Size = Measure.TextExtent(Label);
        Placer.Place(Tick.X - Size.Width / 2, LabelTop, Label, Size, LabelColour, clWhite);
    }
}

void PlaceLegend(
    TTextPlacer& Placer, const TLegendPlan& Plan, int Left, std::vector<TLegendEntry>& Legend, const TCanvas& Measure)
{
    Placer.Place(Left, ChartMargin, LegendCaption, Measure.TextExtent(LegendCaption), LabelColour, clWhite);
    for (const TLegendItem& Item : Plan.Items) {
        Legend.push_back(Item.Entry);
        Placer.Place(Item.TextX, Item.TextY, IntToStr(Item.Entry.Part + 1), Item.Size, LabelColour, clWhite);
    }
}

// A number keeps clear of the box's sides, and of a critical box's outline.
void PlaceBoxNumbers(TTextPlacer& Placer, std::vector<TColourBox>& Boxes, const TCanvas& Measure)
{
    for (TColourBox& Box : Boxes) {
        const std::string Number = IntToStr(Box.Part + 1);
        const TSize Size = Measure.TextExtent(Number);
        const int Across = Box.Critical ? CriticalBorder + 1 : NumberPadding;
        const int Down = Box.Critical ? CriticalBorder : 0;
        const int BoxWidth = Box.Rect.Right - Box.Rect.Left;
        const int BoxHeight = Box.Rect.Bottom - Box.Rect.Top;
        const TColour Fill = PartColour(Box.Part);
        Box.ShowsNumber = Size.Width + 2 * Across <= BoxWidth && Size.Height + 2 * Down <= BoxHeight
            && Placer.Place(Box.Rect.Left + (BoxWidth - Size.Width) / 2, Box.Rect.Top + (BoxHeight - Size.Height) / 2,
                Number, Size, TextColourOn(Fill), Fill);
    }
}

} // namespace

TColourLayout::TColourLayout(
    const TSchedule& Schedule, const TColourChartOptions& Options, int Width, int Height, const TCanvas& Measure)
    : TPlotLayout(Width, Height)
{
    const TContents Contents = ContentsOf(Schedule, Options.Frame);
    FSpan = std::max(Contents.Latest, 1);
    if (Contents.AnyWork)
        FBatchTime = Contents.Latest;
    const int TextHeight = std::max(Measure.TextExtent("0").Height, 1);
    const std::string TagText = FBatchTime ? IntToStr(*FBatchTime) : std::string();
    const TSize TagTextSize = Measure.TextExtent(TagText);
    const int TagWidth = TagTextSize.Width + 2 * TagPadding;
    const TAcross Across = LayOutAcross(Contents.Machines, FWidth, TagWidth, Measure);

    // Down: the legend where it fits, the rows, the time axis and its labels.
    const int PlotBottom = FHeight - ChartMargin / 2 - TextHeight - TickLabelGap - TickLength;
    const int Rows = static_cast<int>(Contents.Machines.size());
    const TLegendPlan Legend = PlanLegend(Contents.Parts, Across.PlotLeft, FWidth - ChartMargin, TextHeight, Measure);
    const bool LegendFits = Fits(Legend, PlotBottom, Rows, TextHeight, FHeight);
    const int PlotTop = LegendFits ? Legend.Bottom + LegendGap : ChartMargin + 2;
    FPlot = { Across.PlotLeft, PlotTop, Across.PlotRight, PlotBottom };

    const long long RowsHeight = static_cast<long long>(PlotBottom) - PlotTop;
    for (int R = 0; R < Rows; ++R)
        FRows.push_back(
            { Contents.Machines[static_cast<std::size_t>(R)], PlotTop + static_cast<int>(R * RowsHeight / Rows),
                PlotTop + static_cast<int>((R + 1) * RowsHeight / Rows) });

    // Tick labels need room for the widest of them, which is no wider than the span's own number.
    FTickStep = ::TickStep(FSpan, FPlot.Right - FPlot.Left, Measure.TextExtent(IntToStr(FSpan)).Width + TickSpacing);
    for (long long T = 0; T <= FSpan; T += FTickStep)
        FTicks.push_back({ static_cast<int>(T), TimeX(T) });

    LayOutBoxes(Schedule, Options);

    // Texts, those that matter most first, so that one that would touch another gives way to it: the batch time,
    // the machine names, the tick labels, the legend, the part numbers.
    TTextPlacer Placer(FWidth, FHeight, FTexts);
    const int LabelTop = PlotBottom + TickLength + TickLabelGap;
    if (FBatchTime) {
        const int Left = TimeX(*FBatchTime) - TagWidth / 2;
        FBatchTag = { Left, LabelTop - 1, Left + TagWidth, LabelTop + TextHeight + 1 };
        Placer.Place(Left + TagPadding, LabelTop, TagText, TagTextSize, clWhite, TagColour);
        Placer.Reserve({ FBatchTag.Left - TagPadding, FBatchTag.Top, FBatchTag.Right + TagPadding, FBatchTag.Bottom });
    }
    PlaceAxisTexts(Placer, *this, Across.ShortNames, LabelTop, Measure);
    if (LegendFits)
        PlaceLegend(Placer, Legend, Across.PlotLeft, FLegend, Measure);
    PlaceBoxNumbers(Placer, FBoxes, Measure);
    LayOutDropBar(Options);
}

void TColourLayout::LayOutDropBar(const TColourChartOptions& Options)
{
    if (!Options.Drop)
        return;
    // A pointer far outside the picture puts the bar where it is clipped, without overflowing.
    const int X = static_cast<int>(std::clamp<long long>(Options.Drop->X, -FarAway, FarAway));
    for (const TColourRow& Row : FRows)
        if (Row.Machine == Options.Drop->Machine)
            FDropBar = TRect{ X - 1, Row.Top, X + 2, Row.Bottom };
}

void TColourLayout::LayOutBoxes(const TSchedule& Schedule, const TColourChartOptions& Options)
{
    // Boxes of zero time come after the others, so that their one pixel shows where the next box begins.
    std::vector<TColourBox> ZeroTime;
    for (const TColourRow& Row : FRows) {
        const int Padding = std::clamp((Row.Bottom - Row.Top) / 6, 1, 6);
        const int Top = Row.Top + Padding;
        const int Bottom = std::max(Top, Row.Bottom - Padding);
        const auto& Work = Schedule.Machines[static_cast<std::size_t>(Row.Machine)];
        for (std::size_t I = 0; I < Work.size(); ++I) {
            TColourBox Box;
            Box.Machine = Row.Machine;
            Box.Index = static_cast<int>(I);
            Box.Part = Work[I].Part;
            Box.Start = Work[I].Start;
            Box.Finish = Work[I].Finish;
            Box.Critical
                = std::find(Options.Critical.begin(), Options.Critical.end(), TOperationAt{ Box.Machine, Box.Index })
                != Options.Critical.end();
            const int Left = TimeX(Box.Start);
            int Right = TimeX(Box.Finish);
            // A pixel of the row's background between neighbours tells them apart where they meet.
            if (Right - Left >= 3)
                --Right;
            Box.Rect = { Left, Top, std::max(Right, Left + 1), Bottom };
            (Box.Finish > Box.Start ? FBoxes : ZeroTime).push_back(Box);
        }
    }
    FBoxes.insert(FBoxes.end(), ZeroTime.begin(), ZeroTime.end());
}

const TColourBox* TColourLayout::BoxAt(int X, int Y) const
{
    for (auto Box = FBoxes.rbegin(); Box != FBoxes.rend(); ++Box)
        if (X >= Box->Rect.Left && X < Box->Rect.Right && Y >= Box->Rect.Top && Y < Box->Rect.Bottom)
            return &*Box;
    return nullptr;
}
