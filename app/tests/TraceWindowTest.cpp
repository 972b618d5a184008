// The window "Ход имитации", driven as a user does: opened from the chart's right-click menu, stepped with its
// buttons, its slider and the keys, and following the runs the main window starts.

#include "ProgramFixture.h"

#include "ColourChart.h"
#include "PartColours.h"
#include "TQtCanvas.h"
#include "TTraceForm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <optional>

namespace {

// Three parts on three machines: part 1 on machine 1 for 1, then machine 3 for 2; part 2 on machine 3 for 2,
// then machine 2 for 1; part 3 on machine 3 for 1, then machine 2 for 1. Six cycles with both options on.
constexpr const char* ThreePartsFile = "1 1 1\r\n1 3 2\r\n2 3 2\r\n2 2 1\r\n3 3 1\r\n3 2 1\r\n";

const QColor ClockRed(220, 0, 0);

QColor Colour(const TColour& C)
{
    return QColor(C.Red, C.Green, C.Blue);
}

// The opaque cells of the texts the window's picture holds, as the screen's font measures them.
std::vector<QRect> TextCells(const TTraceForm* Window)
{
    std::vector<QRect> Cells;
    const TColourLayout Layout = Window->ChartLayout(Window->Image1->width(), Window->Image1->height());
    for (const TChartText& Text : Layout.Texts())
        Cells.emplace_back(QPoint(Text.Cell.Left, Text.Cell.Top), QPoint(Text.Cell.Right - 1, Text.Cell.Bottom - 1));
    return Cells;
}

bool InAnyCell(const std::vector<QRect>& Cells, int X, int Y)
{
    return std::any_of(Cells.begin(), Cells.end(), [&](const QRect& Cell) { return Cell.contains(X, Y); });
}

class TraceWindow : public ProgramTest {
protected:
    // Runs the three-part shop and opens the window from the chart's menu.
    TTraceForm* OpenOnThreeParts()
    {
        StartWith(ThreePartsFile);
        Click(Form1->Button1);
        EXPECT_TRUE(Form2->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form2));
        QTest::mouseClick(Form2->windowHandle(), Qt::RightButton, {}, Form2->Image1->mapTo(Form2, QPoint(300, 150)));
        QMenu* Menu = Form2->PopupMenu1;
        EXPECT_TRUE(Menu->isVisible());
        QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Form2->TraceItem).center());
        TTraceForm* Window = Form2->TraceWindow();
        EXPECT_NE(Window, nullptr);
        if (Window) {
            EXPECT_TRUE(Window->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowExposed(Window));
        }
        return Window;
    }

    static std::string Text(const QPlainTextEdit* Pane) { return Pane->toPlainText().toStdString(); }

    // What the window must show for cycle Index of the last run.
    static void ExpectCycle(const TTraceForm* Window, int Index)
    {
        ASSERT_EQ(Window->Cycle(), Index);
        EXPECT_EQ(Window->CycleSlider->value(), Index);
        const auto& Cycle = ShopTrace.Cycles.at(static_cast<std::size_t>(Index));
        EXPECT_EQ(Window->CycleLabel->text().toStdString(),
            "Такт " + std::to_string(Index + 1) + " из " + std::to_string(ShopTrace.Cycles.size()) + ", время "
                + std::to_string(Cycle.Clock));
        EXPECT_EQ(Text(Window->EventsText) + "\n", TraceCycleText(ShopTrace, static_cast<std::size_t>(Index)));
    }
};

} // namespace

TEST_F(TraceWindow, StepsWithTheButtonsTheKeysAndTheSlider)
{
    TTraceForm* Window = OpenOnThreeParts();
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Ход имитации");
    ASSERT_EQ(Window->CycleCount(), 6);
    ExpectCycle(Window, 0);

    QTest::mouseClick(Window->NextButton, Qt::LeftButton);
    ExpectCycle(Window, 1);
    // Time 1: part 2 is in work on machine 3 and part 1 waits behind it; part 3 is on machine 2.
    EXPECT_EQ(Text(Window->QueuesText),
        "Станок 1: свободен; очередь пуста\n"
        "Станок 2: в работе деталь 3 до 2; очередь пуста\n"
        "Станок 3: в работе деталь 2 до 3; в очереди: деталь 1");
    EXPECT_EQ(Text(Window->PartsText), "Деталь 1: в очереди\nДеталь 2: в работе\nДеталь 3: в работе");

    QTest::mouseClick(Window->LastButton, Qt::LeftButton);
    ExpectCycle(Window, 5);
    EXPECT_EQ(Text(Window->PartsText), "Деталь 1: готова\nДеталь 2: готова\nДеталь 3: готова");
    EXPECT_FALSE(Window->NextButton->isEnabled());
    QTest::mouseClick(Window->PreviousButton, Qt::LeftButton);
    ExpectCycle(Window, 4);
    QTest::mouseClick(Window->FirstButton, Qt::LeftButton);
    ExpectCycle(Window, 0);
    EXPECT_FALSE(Window->PreviousButton->isEnabled());

    // The keys, as the window receives them from the platform; beyond either end they do nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    struct Key {
        Qt::Key Code;
        int Cycle;
    };
    for (const Key K : { Key{ Qt::Key_Left, 0 }, Key{ Qt::Key_Right, 1 }, Key{ Qt::Key_Right, 2 },
             Key{ Qt::Key_End, 5 }, Key{ Qt::Key_Right, 5 }, Key{ Qt::Key_Left, 4 }, Key{ Qt::Key_Home, 0 } }) {
        QTest::keyClick(Window->windowHandle(), K.Code);
        ExpectCycle(Window, K.Cycle);
    }

    // The slider: a click on the groove right of the handle is one cycle on, dragging the handle to the far end
    // is the last cycle, and back to the far left the first.
    QSlider* Slider = Window->CycleSlider;
    QTest::mouseClick(Slider, Qt::LeftButton, {}, QPoint(Slider->width() - 3, Slider->height() / 2));
    ExpectCycle(Window, 1);
    QTest::mouseClick(Slider, Qt::LeftButton, {}, QPoint(Slider->width() - 3, Slider->height() / 2));
    ExpectCycle(Window, 2);
    QTest::mouseClick(Slider, Qt::LeftButton, {}, QPoint(2, Slider->height() / 2));
    ExpectCycle(Window, 1);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(TraceWindow, DrawsTheStartedWorkAtTheWholeRunsScaleWithALineAtTheClock)
{
    TTraceForm* Window = OpenOnThreeParts();
    ASSERT_NE(Window, nullptr);
    const QImage& Picture = Window->Image1->Picture();
    const int Width = Picture.width();
    const int Height = Picture.height();
    ASSERT_EQ(Window->Image1->size(), Picture.size());
    // The colour chart of the whole run at the window's size: where every box and time stands.
    QImage Whole(Width, Height, QImage::Format_RGB32);
    std::optional<TColourLayout> WholeLayout;
    {
        TQtCanvas Canvas(Whole);
        WholeLayout = DrawColourChart(Canvas, ScheduleFromWorkLogs(Shop), {}, Width, Height);
    }
    const TRect& Plot = WholeLayout->Plot();
    // The line runs from the top of the plot down to the time axis, only the texts' cells lying over it.
    auto LineAt = [&](int X, const std::vector<QRect>& Cells) {
        for (int Y = Plot.Top; Y < Plot.Bottom; ++Y)
            if (Picture.pixelColor(X, Y) != ClockRed && !InAnyCell(Cells, X, Y))
                return false;
        return true;
    };
    auto RedColumns = [&] {
        std::vector<int> Columns;
        for (int X = 0; X < Width; ++X)
            for (int Y = 0; Y < Height; ++Y)
                if (Picture.pixelColor(X, Y) == ClockRed) {
                    Columns.push_back(X);
                    break;
                }
        return Columns;
    };
    // The clock of each cycle, from 0 to 5, at the scale of the whole run of 5 units: one line, there only.
    for (int Cycle = 0; Cycle < Window->CycleCount(); ++Cycle) {
        Window->GoToCycle(Cycle);
        const int Clock = ShopTrace.Cycles[static_cast<std::size_t>(Cycle)].Clock;
        SCOPED_TRACE(::testing::Message() << "cycle " << Cycle + 1 << ", clock " << Clock);
        EXPECT_EQ(Window->ClockLineX(), WholeLayout->TimeX(Clock));
        EXPECT_TRUE(LineAt(Window->ClockLineX(), TextCells(Window)));
        EXPECT_EQ(RedColumns(), std::vector<int>{ Window->ClockLineX() });
    }

    // At the last cycle everything has started: apart from the line, the picture is the chart of the run.
    const int LineX = Window->ClockLineX();
    int Differing = 0;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Differing += X != LineX && Picture.pixel(X, Y) != Whole.pixel(X, Y);
    EXPECT_EQ(Differing, 0);
    // In the first cycle the two boxes that start at 0 stand where the whole chart has them, each in its part's
    // colour; the others are not drawn yet.
    Window->GoToCycle(0);
    int Drawn = 0;
    for (const TColourBox& Box : WholeLayout->Boxes()) {
        SCOPED_TRACE(::testing::Message() << "part " << Box.Part + 1 << " on machine " << Box.Machine + 1);
        const bool Started = Box.Start == 0;
        Drawn += Started;
        // One pixel in from the box's left edge, where the clock line of time 0 stands.
        for (int Y = Box.Rect.Top; Y < Box.Rect.Bottom; Y += 3)
            EXPECT_EQ(Picture.pixelColor(Box.Rect.Left + 1, Y) == Colour(PartColour(Box.Part)), Started) << Y;
    }
    EXPECT_EQ(Drawn, 2);
}

TEST_F(TraceWindow, TheClockLineNeverHidesANumber)
{
    TTraceForm* Window = OpenOnThreeParts();
    ASSERT_NE(Window, nullptr);
    const QImage& Picture = Window->Image1->Picture();
    int Crossings = 0;
    for (const int Width : { Window->width(), 520, 330 }) {
        Window->resize(std::max(Width, Window->minimumWidth()), Window->height());
        for (int Cycle = 0; Cycle < Window->CycleCount(); ++Cycle) {
            Window->GoToCycle(Cycle);
            SCOPED_TRACE(::testing::Message() << "width " << Picture.width() << ", cycle " << Cycle + 1);
            const int LineX = Window->ClockLineX();
            // Every text is whole: no red inside its cell, wherever the line passes.
            for (const QRect& Cell : TextCells(Window)) {
                Crossings += Cell.left() <= LineX && LineX <= Cell.right();
                for (int Y = Cell.top(); Y <= Cell.bottom(); ++Y)
                    for (int X = Cell.left(); X <= Cell.right(); ++X)
                        ASSERT_NE(Picture.pixelColor(X, Y), ClockRed) << X << ", " << Y;
            }
        }
    }
    // The line did cross texts, so the cells above were put to the test.
    EXPECT_GT(Crossings, 0);
}

TEST_F(TraceWindow, AtItsNarrowestTheSliderStillHasRoomToSlide)
{
    TTraceForm* Window = OpenOnThreeParts();
    ASSERT_NE(Window, nullptr);
    Window->resize(1, Window->height());
    ASSERT_EQ(Window->width(), Window->minimumWidth());
    QSlider* Slider = Window->CycleSlider;
    QStyleOptionSlider Option;
    Option.initFrom(Slider);
    Option.orientation = Qt::Horizontal;
    const int Handle = Slider->style()->pixelMetric(QStyle::PM_SliderLength, &Option, Slider);
    EXPECT_GE(Slider->width(), 5 * Handle) << "handle " << Handle;
    // And it still slides: a click right of the handle is one cycle on.
    Window->GoToCycle(0);
    QTest::mouseClick(Slider, Qt::LeftButton, {}, QPoint(Slider->width() - 3, Slider->height() / 2));
    ExpectCycle(Window, 1);
}

TEST_F(TraceWindow, FollowsEveryNewRunAndClosingItChangesNothingElse)
{
    TTraceForm* Window = OpenOnThreeParts();
    ASSERT_NE(Window, nullptr);
    Window->GoToCycle(2);
    // Both options off: seven cycles; the window stays at the third and tells this run's third cycle.
    Click(Form1->CheckBox2);
    Click(Form1->CheckBox3);
    ASSERT_EQ(ShopTrace.Cycles.size(), 7u);
    EXPECT_EQ(Window->CycleCount(), 7);
    ExpectCycle(Window, 2);
    EXPECT_EQ(Text(Window->EventsText).substr(0, 30), std::string("Такт 3, время 2:\n  станок 2 — в").substr(0, 30));
    ASSERT_TRUE(ShowActive(Window));
    QTest::keyClick(Window->windowHandle(), Qt::Key_End);
    ExpectCycle(Window, 6);

    // Closing only hides it: the chart, the tables and the data file stay as they were.
    const QImage Chart = Form2->Image1->Picture();
    const std::string File = DataFile();
    Window->close();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->Image1->Picture(), Chart);
    EXPECT_EQ(DataFile(), File);
    EXPECT_TRUE(Boxes.Boxes.empty());

    // A run whose schedule would run too long is refused: the window has nothing left to tell.
    TypeCells(Form1->StringGrid1, { { 1, 1, "999999999" } });
    Click(Form1->Button1);
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_TRUE(ShopTrace.Cycles.empty());
    EXPECT_EQ(Window->CycleCount(), 0);
    EXPECT_EQ(Window->CycleLabel->text().toStdString(), "Нет имитации");
    EXPECT_FALSE(Window->NextButton->isEnabled());
    EXPECT_FALSE(Window->CycleSlider->isEnabled());
    EXPECT_EQ(Window->ClockLineX(), -1);
}
