#include "GanttChart.h"

#include "SysUtils.h"
#include "TGanttLayout.h"

void DrawGanttChart(TCanvas& Canvas, const ShopModel& Model, int Width, int Height)
{
    DrawGanttChart(Canvas, Model, Model, Width, Height);
}

void DrawGanttChart(TCanvas& Canvas, const ShopModel& Model, const ShopModel& Frame, int Width, int Height)
{
    Canvas.FillRect({ 0, 0, Width, Height });
    if (Model.ShowPlaceholder) {
        Canvas.TextOut(Width / 2 - 80, Height / 2, "Место для диаграммы Ганта");
        return;
    }

    const TGanttLayout Layout(Model, Frame, Width, Height);
    constexpr int X0 = TGanttLayout::AxisX;
    Canvas.MoveTo(X0, TGanttLayout::AxisTop);
    Canvas.LineTo(X0, Layout.PlotHeight());

    // The pen stands at the foot of the axis, so the first line is the time axis; each further one is the lower
    // boundary of the next row up. The top row's upper boundary is left open.
    const int RightEnd = Layout.PlotWidth() + X0;
    for (int I = 0; Layout.HasRows() && I < Frame.MachinesUsed; ++I) {
        Canvas.LineTo(RightEnd, Layout.RowLineY(I));
        Canvas.MoveTo(X0, Layout.RowLineY(I + 1));
    }

    // Labels come before their box, and each label's opaque cell hides the lines drawn under it so far.
    Layout.ForEachRow([&](int Machine, int Base) { Canvas.TextOut(5, Base - 10, IntToStr(Machine + 1)); },
        [&](const TWorkRec& Work, int Base) {
            const int X1 = Layout.TimeX(Work.Start);
            const int X2 = Layout.TimeX(Work.Finish);
            Canvas.TextOut((X1 + X2) / 2 + 23, Layout.PartLabelTop(Base), IntToStr(Work.Part + 1));
            if (Work.Start != 0)
                Canvas.TextOut(X1 + 19, Base + 2, IntToStr(Work.Start));
            Canvas.TextOut(X2 + 19, Base + 2, IntToStr(Work.Finish));

            const TRect Box = Layout.Box(Work, Base);
            Canvas.MoveTo(Box.Left, Box.Bottom);
            Canvas.LineTo(Box.Left, Box.Top);
            Canvas.LineTo(Box.Right, Box.Top);
            Canvas.LineTo(Box.Right, Box.Bottom);
        });
}

std::vector<TGanttBox> GanttBoxes(const ShopModel& Model, int Width, int Height)
{
    return GanttBoxes(Model, Model, Width, Height);
}

std::vector<TGanttBox> GanttBoxes(const ShopModel& Model, const ShopModel& Frame, int Width, int Height)
{
    std::vector<TGanttBox> Boxes;
    if (Model.ShowPlaceholder)
        return Boxes;
    const TGanttLayout Layout(Model, Frame, Width, Height);
    int RowMachine = 0;
    Layout.ForEachRow([&](int Machine, int) { RowMachine = Machine; },
        [&](const TWorkRec& Work, int Base) {
            Boxes.push_back({ RowMachine, &Work, Layout.Box(Work, Base) });
        });
    return Boxes;
}
