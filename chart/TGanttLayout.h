#pragma once

// Where everything of the Gantt chart goes for one picture size: the plot, the scales, the row lines, the rows
// and the boxes. The drawing paints from it and pointer hit-testing asks it, so both agree to the pixel; it
// paints nothing itself.

#include "ShopModel.h"
#include "TCanvas.h"

class TGanttLayout {
public:
    // Time 0 lies on the vertical axis, which runs from AxisTop down to the time axis.
    static constexpr int AxisX = 25;
    static constexpr int AxisTop = 10;

    // Reads the model's sizes; the model must outlive the layout and keep its work logs meanwhile.
    TGanttLayout(const ShopModel& Model, int Width, int Height);
    // Part of a schedule at the size of the whole: the boxes of Model's work logs, on the time scale and in the rows
    // of Frame, the model of the whole run, so that a box stands where it stands in the whole run's chart. Both
    // models must outlive the layout.
    TGanttLayout(const ShopModel& Model, const ShopModel& Frame, int Width, int Height);

    int PlotWidth() const { return FPlotWidth; }
    int PlotHeight() const { return FPlotHeight; }
    // False when no machine received work: then there is no row height, and no row lines or rows are drawn.
    bool HasRows() const { return FHasRows; }

    // The height of row line I, counted from the time axis (I = 0) upwards.
    int RowLineY(int I) const;
    // The base line of the Row-th row with work, counted from the bottom row (0).
    int RowBase(int Row) const;
    // The distance of a time from the axis in pixels.
    int TimeX(int Time) const;
    // The top edge of the boxes standing on Base.
    int BoxTop(int Base) const;
    // The top of a part number's text in the row standing on Base.
    int PartLabelTop(int Base) const;
    // The corners of a record's box: left and right edges at the start and finish times, top edge at Top, standing
    // open on the base line Bottom. The left edge is painted below Top, the right edge above Bottom.
    TRect Box(const TWorkRec& Work, int Base) const;

    // Calls OnRow(Machine, Base) for every machine with work (in the frame), the bottom row first, each followed by
    // OnRecord(Work, Base) for the records of its log in order. Machines without work get no row, so the rows
    // above close the gap. Calls nothing when there are no rows.
    template <typename TOnRow, typename TOnRecord> void ForEachRow(TOnRow&& OnRow, TOnRecord&& OnRecord) const
    {
        if (!FHasRows)
            return;
        int Row = 0;
        for (int Machine = 0; Machine < MachineCount; ++Machine) {
            if (FFrame.Machines[Machine].First == nullptr)
                continue;
            const int Base = RowBase(Row++);
            OnRow(Machine, Base);
            for (const TWorkRec* Work = FModel.Machines[Machine].First.get(); Work != nullptr; Work = Work->Next.get())
                OnRecord(*Work, Base);
        }
    }

private:
    const ShopModel& FModel;
    const ShopModel& FFrame;
    int FPlotWidth;
    int FPlotHeight;
    float FTimeScale; // pixels per time unit, in single precision as the picture depends on it
    float FRowHeight = 0;
    bool FHasRows;
};
