// Zoom in time in the windows beyond the specified one ("Сравнение правил", "Лучшее расписание", "Своё расписание",
// "Ход имитации"), driven as a user does: Ctrl+wheel over the chart, Ctrl++, Ctrl+− and Ctrl+0, the scroll bar, and
// in the hand-made window drags and Ctrl+arrows at a zoom. The chart window keeps its picture.

#include "ProgramFixture.h"

#include "ColourChart.h"
#include "DispatchRules.h"
#include "TBestForm.h"
#include "TChartZoom.h"
#include "THandForm.h"
#include "TQtCanvas.h"
#include "TRulesForm.h"
#include "TTraceForm.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QUndoStack>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// FT10 on the tables: Алгоритм 5's run takes 1223, so the zoom goes up to where one unit is five pixels.
class ChartZoom : public ProgramTest {
protected:
    // One of the four windows with what a test needs of it: its chart's layout as the screen has it, and where
    // that chart begins down the picture.
    struct TWindow {
        const char* Name;
        TChartWindow* Window;
        std::function<TColourLayout()> Layout;
        std::function<int()> Top;
    };

    void RunFt10()
    {
        RunFile(ClassicFile("FT10"));
        // The best is a stand-in that gives SPT's schedule at once.
        Form2->BestSearchFunction = [](const TShopRoutes& Routes, const TBestOptions&) { return SptStandIn(Routes); };
    }

    static TWindow Rules()
    {
        ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, "Сравнить правила…");
        TRulesForm* W = Form2->RulesWindow();
        return { "Сравнение правил", W, [W] { return W->ChartLayout(W->Image1->width(), W->Image1->height()); },
            [W] { return W->Bars(W->Image1->width()).Height(); } };
    }
    static TWindow Best()
    {
        ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, "Найти лучшее расписание…");
        EXPECT_TRUE(QTest::qWaitFor([] { return Form2->BestForm() && Form2->BestForm()->isVisible(); }, 20000));
        TBestForm* W = Form2->BestForm();
        return { "Лучшее расписание", W, [W] { return W->ChartLayout(W->Image1->width(), W->Image1->height()); },
            [W] { return W->ChartTop(W->Image1->width()); } };
    }
    static TWindow Hand()
    {
        ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, "Изменить расписание вручную…");
        THandForm* W = Form2->HandForm();
        return { "Своё расписание", W, [W] { return W->Layout(); }, [] { return 0; } };
    }
    static TWindow Trace()
    {
        ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, "Показать ход имитации…");
        TTraceForm* W = Form2->TraceWindow();
        W->GoToCycle(W->CycleCount() - 1);
        return { "Ход имитации", W, [W] { return W->ChartLayout(W->Image1->width(), W->Image1->height()); },
            [] { return 0; } };
    }

    // A notch of the wheel with Ctrl held, over X of the picture; Notches < 0 turns it towards the user.
    static void CtrlWheel(QWidget* Image, int X, int Notches)
    {
        const QPointF At(X, Image->height() / 2);
        QWheelEvent Wheel(At, Image->mapToGlobal(At), QPoint(), QPoint(0, 120 * Notches), Qt::NoButton,
            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Image, &Wheel);
    }

    static int Width(const TChartWindow* Window) { return Window->Image1->width(); }
    static double Factor(const TChartWindow* Window) { return Window->TimeZoom()->Factor(Width(Window)); }
    static int Offset(const TChartWindow* Window) { return Window->TimeZoom()->Offset(Width(Window)); }
    static QScrollBar* Bar(const TChartWindow* Window) { return Window->TimeZoom()->ScrollBar; }
};

} // namespace

TEST_F(ChartZoom, CtrlWheelAndTheKeysStretchTimeInEveryAddedWindowAndCtrlZeroFitsItAgain)
{
    RunFt10();
    const QImage ChartWindowBefore = Form2->Image1->Picture();
    for (const auto& Open : { &ChartZoom::Rules, &ChartZoom::Best, &ChartZoom::Hand, &ChartZoom::Trace }) {
        const TWindow W = Open();
        SCOPED_TRACE(W.Name);
        ASSERT_TRUE(W.Window);
        ASSERT_TRUE(ShowActive(W.Window));
        W.Window->Image1->setFocus();
        const QImage AtTheFit = W.Window->Image1->Picture();
        const QSize FitSize = W.Window->Image1->size();
        const int Fit = Width(W.Window);
        EXPECT_EQ(W.Layout().Width(), Fit);
        EXPECT_FALSE(Bar(W.Window)->isVisible());
        EXPECT_TRUE(W.Window->ZoomInItem->isEnabled());
        EXPECT_FALSE(W.Window->FitItem->isEnabled());

        // Each step stretches the chart by one and a half, about the pointer or the middle.
        struct Step {
            std::function<void()> Act;
            double Factor;
        };
        const Step Steps[] = {
            { [] { Press(Qt::Key_Plus, Qt::ControlModifier); }, 1.5 },
            { [&] { CtrlWheel(W.Window->Image1, Fit / 3, 1); }, 2.25 },
            { [&] { CtrlWheel(W.Window->Image1, Fit / 3, -1); }, 1.5 },
            { [] { Press(Qt::Key_Equal, Qt::ControlModifier); }, 2.25 },
            { [] { Press(Qt::Key_Minus, Qt::ControlModifier); }, 1.5 },
        };
        for (const Step& S : Steps) {
            S.Act();
            EXPECT_DOUBLE_EQ(Factor(W.Window), S.Factor);
            const int Zoomed = static_cast<int>(std::lround(Fit * S.Factor));
            EXPECT_EQ(W.Layout().Width(), Zoomed);
            // The scroll bar reaches along the whole chart a window's width at a time.
            ASSERT_TRUE(QTest::qWaitFor([&] { return Bar(W.Window)->isVisible(); }));
            EXPECT_EQ(Bar(W.Window)->maximum(), Zoomed - Width(W.Window));
            EXPECT_EQ(Bar(W.Window)->pageStep(), Width(W.Window));
            EXPECT_EQ(Bar(W.Window)->value(), Offset(W.Window));
        }
        // The zoom ends where one unit of time is five pixels wide, whatever more is asked.
        for (int Press = 0; Press < 12; ++Press)
            CtrlWheel(W.Window->Image1, Width(W.Window) / 2, 1);
        const TColourLayout Widest = W.Layout();
        const double Unit
            = static_cast<double>(Widest.TimeX(Widest.Span()) - Widest.TimeX(0)) / static_cast<double>(Widest.Span());
        EXPECT_GT(Unit, 4.5);
        EXPECT_LE(Unit, 5.0);
        EXPECT_FALSE(W.Window->ZoomInItem->isEnabled());

        // Ctrl+0 returns to the fit: the same picture as before, no scroll bar.
        Press(Qt::Key_0, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(Factor(W.Window), 1.0);
        EXPECT_FALSE(Bar(W.Window)->isVisible());
        // The picture takes back the scroll bar's room.
        ASSERT_TRUE(QTest::qWaitFor([&] { return W.Window->Image1->size() == FitSize; }));
        EXPECT_EQ(W.Window->Image1->Picture(), AtTheFit);
        // Out of the fit there is nowhere to go.
        Press(Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(Factor(W.Window), 1.0);
        EXPECT_TRUE(Boxes.Boxes.empty());
    }
    // The chart window has no zoom, and its picture is as the run left it.
    EXPECT_EQ(Form2->TimeZoom(), nullptr);
    EXPECT_EQ(Form2->Image1->Picture(), ChartWindowBefore);
}

TEST_F(ChartZoom, TheScrollBarMovesAlongTimeAndTheMachineNamesStay)
{
    RunFt10();
    const TWindow W = Best();
    ASSERT_TRUE(ShowActive(W.Window));
    W.Window->Image1->setFocus();
    Press(Qt::Key_Plus, Qt::ControlModifier);
    Press(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar(W.Window)->isVisible(); }));
    const int Top = W.Top();
    const auto Best = static_cast<TBestForm*>(W.Window);

    for (const int Value : { 0, Bar(W.Window)->maximum() / 2, Bar(W.Window)->maximum() }) {
        SCOPED_TRACE(Value);
        Bar(W.Window)->setValue(Value);
        EXPECT_EQ(Offset(W.Window), Value);
        // Right of the names, the picture is the zoomed chart from the scroll bar's place on.
        const QImage& Shown = W.Window->Image1->Picture();
        const TColourLayout Layout = W.Layout();
        QImage Whole(Layout.Width(), Layout.Height(), QImage::Format_RGB32);
        {
            TQtCanvas Canvas(Whole);
            DrawColourChart(Canvas, Best->Shown().Schedule, {}, Whole.width(), Whole.height());
        }
        const int Left = Layout.Plot().Left;
        EXPECT_EQ(Shown.copy(Left, Top, Shown.width() - Left, Layout.Height()),
            Whole.copy(Value + Left, 0, Shown.width() - Left, Layout.Height()));
        // Left of the plot the machines keep their names: that column is the same wherever the chart is.
        const QImage Names = Shown.copy(0, Top + Layout.Plot().Top, Left, Layout.Plot().Bottom - Layout.Plot().Top);
        EXPECT_EQ(Names, Whole.copy(0, Layout.Plot().Top, Left, Layout.Plot().Bottom - Layout.Plot().Top));
        // The pointer finds the box drawn under it.
        for (const TColourBox& Box : Layout.Boxes()) {
            const int X = Box.Rect.Left - Value + 1;
            if (X <= Left || Box.Rect.Right - Value >= Shown.width() || Box.Rect.Right - Box.Rect.Left < 3)
                continue;
            const std::string Tip = W.Window->ChartTooltipAt(X, Top + Box.Rect.Top + 1);
            EXPECT_TRUE(Tip.starts_with("Деталь №" + std::to_string(Box.Part + 1) + ", станок №"
                + std::to_string(Box.Machine + 1) + ": " + std::to_string(Box.Start) + "–"))
                << Tip;
        }
    }
    // The wheel alone scrolls while zoomed.
    Bar(W.Window)->setValue(0);
    const QPointF At(Width(W.Window) / 2, W.Window->Image1->height() / 2);
    QWheelEvent Wheel(At, W.Window->Image1->mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(W.Window->Image1, &Wheel);
    EXPECT_GT(Offset(W.Window), 0);
}

TEST_F(ChartZoom, ADragAtAZoomLandsWhereTheSameDragAtTheFitLands)
{
    RunFt10();
    const TWindow W = Hand();
    THandForm* Form = Form2->HandForm();
    ASSERT_TRUE(ShowActive(Form));
    Form->Image1->setFocus();
    const auto Box = [&](int Machine, int Index) -> TColourBox {
        for (const TColourBox& B : Form->Layout().Boxes())
            if (B.Machine == Machine && B.Index == Index)
                return B;
        throw std::runtime_error("no such box");
    };
    // The machine whose first work starts latest, so that a zoom takes it out of the fit's view.
    int Machine = 0;
    for (int M = 1; M < 10; ++M)
        if (Box(M, 0).Rect.Left > Box(Machine, 0).Rect.Left)
            Machine = M;
    // Its first work dragged to just past the middle of its third, in the picture's own x.
    const auto DragFirstPastThird = [&] {
        const int Scrolled = Offset(Form);
        const TColourBox First = Box(Machine, 0);
        const TColourBox Third = Box(Machine, 2);
        const QPoint From(
            (First.Rect.Left + First.Rect.Right) / 2 - Scrolled, (First.Rect.Top + First.Rect.Bottom) / 2);
        const QPoint To((Third.Rect.Left + Third.Rect.Right) / 2 + 2 - Scrolled, From.y());
        QTest::mousePress(Form->Image1, Qt::LeftButton, {}, From);
        for (int Step = 1; Step <= 4; ++Step)
            QTest::mouseMove(Form->Image1, From + (To - From) * Step / 4);
        QTest::mouseRelease(Form->Image1, Qt::LeftButton, {}, To);
    };
    const TSequence Start = Form->Sequence();
    DragFirstPastThird();
    const TSequence AtTheFit = Form->Sequence();
    ASSERT_NE(AtTheFit, Start) << Form->NoteLabel->text().toStdString();
    Form->UndoStack()->undo();
    ASSERT_EQ(Form->Sequence(), Start);

    // Two steps in, and scrolled so that the first work stands a little right of the names.
    Press(Qt::Key_Plus, Qt::ControlModifier);
    Press(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_DOUBLE_EQ(Factor(Form), 2.25);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar(Form)->isVisible(); }));
    Bar(Form)->setValue(Box(Machine, 0).Rect.Left - Form->Layout().Plot().Left - 20);
    ASSERT_GT(Offset(Form), 0);
    DragFirstPastThird();
    EXPECT_EQ(Form->Sequence(), AtTheFit);
    EXPECT_EQ(Form->UndoStack()->count(), 1);
}

TEST_F(ChartZoom, ABoxChosenOrMovedByTheKeysIsScrolledIntoView)
{
    RunFt10();
    Hand();
    THandForm* Form = Form2->HandForm();
    ASSERT_TRUE(ShowActive(Form));
    Form->Image1->setFocus();
    for (int Step = 0; Step < 6; ++Step)
        Press(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar(Form)->isVisible(); }));
    // The chosen box with its rings lies in the view, right of the names.
    const auto ExpectInView = [&] {
        ASSERT_TRUE(Form->Selected());
        const TColourBox* Box = nullptr;
        for (const TColourBox& B : Form->Layout().Boxes())
            if (B.Machine == Form->Selected()->Machine && B.Index == Form->Selected()->Index)
                Box = &B;
        ASSERT_TRUE(Box);
        EXPECT_GE(Box->Rect.Left - Offset(Form), Form->Layout().Plot().Left);
        EXPECT_LE(Box->Rect.Right - Offset(Form), Width(Form));
    };
    // Tab walks machine 1's works from the first, across the whole time.
    std::vector<int> Offsets;
    for (int Step = 0; Step < 10; ++Step) {
        Press(Qt::Key_Tab);
        ExpectInView();
        Offsets.push_back(Offset(Form));
    }
    EXPECT_NE(Offsets.front(), Offsets.back());
    // Shift+Tab walks back to the first, and Ctrl+Right takes it later and later along its machine: the view follows.
    for (int Step = 0; Step < 9; ++Step) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        ExpectInView();
    }
    ASSERT_EQ(Form->Selected(), (TOperationAt{ 0, 0 }));
    const int Before = Offset(Form);
    for (int Step = 0; Step < 9; ++Step) {
        Press(Qt::Key_Right, Qt::ControlModifier);
        ExpectInView();
    }
    EXPECT_GT(Form->UndoStack()->count(), 0);
    EXPECT_NE(Offset(Form), Before);
}

TEST_F(ChartZoom, AZoomedTraceFollowsTheClock)
{
    RunFt10();
    Trace();
    TTraceForm* Form = Form2->TraceWindow();
    ASSERT_TRUE(ShowActive(Form));
    Form->Image1->setFocus();
    for (int Step = 0; Step < 4; ++Step)
        Press(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bar(Form)->isVisible(); }));
    const int Left = Form->ChartLayout(Width(Form), Form->Image1->height()).Plot().Left;
    for (const int Cycle : { 0, Form->CycleCount() / 2, Form->CycleCount() - 1, 3 }) {
        SCOPED_TRACE(Cycle);
        Form->GoToCycle(Cycle);
        EXPECT_GE(Form->ClockLineX(), Left);
        EXPECT_LT(Form->ClockLineX(), Width(Form));
    }
}

TEST(TChartZoom, AShortHorizonHasNoZoomAndTheLongestStopsAtTheWidestChart)
{
    QWidget Picture;
    Picture.resize(800, 300);
    struct Case {
        int Span;
        int Widest;
    };
    // Seven units are 100 pixels each at the fit; 1600 reach five pixels a unit at ten times the fit.
    const Case Cases[] = { { 7, 800 }, { 1600, 8000 }, { 999999999, MaxChartWidth } };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Span);
        int Redrawn = 0;
        TChartZoom Zoom(
            &Picture, [&C] { return C.Span; }, [&Redrawn] { ++Redrawn; });
        Zoom.ZoomBy(100);
        EXPECT_EQ(Zoom.ChartWidth(800), C.Widest);
        EXPECT_EQ(Zoom.Offset(800), (C.Widest - 800) / 2);
        Zoom.ZoomBy(-100);
        EXPECT_EQ(Zoom.ChartWidth(800), 800);
        EXPECT_EQ(Zoom.Offset(800), 0);
        EXPECT_EQ(Redrawn, 2);
    }
}
