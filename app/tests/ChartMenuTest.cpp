// The chart window's context menu (saving the chart as PNG or SVG, copying it) and the tooltips of its boxes,
// driven as a user does: a right click on the chart, a click on a menu item, the pointer resting on a box.

#include "ProgramFixture.h"

#include "ChartExport.h"
#include "ColourChart.h"
#include "FileSizeLimit.h"
#include "GanttChart.h"
#include "PartColours.h"
#include "TBestForm.h"
#include "TQtCanvas.h"
#include "TRecordingCanvas.h"
#include "TTraceForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr const char* SaveText = "Сохранить диаграмму…";
constexpr const char* CopyText = "Копировать";

std::string Line(int X1, int Y1, int X2, int Y2)
{
    return "Line (" + std::to_string(X1) + ", " + std::to_string(Y1) + ")-(" + std::to_string(X2) + ", "
        + std::to_string(Y2) + ")";
}

// The lines and texts of a drawing's calls: each line by its two ends, each text by its place and words.
std::vector<std::string> DrawnMarks(const TRecordingCanvas& Canvas)
{
    std::vector<std::string> Marks;
    int PenX = 0;
    int PenY = 0;
    for (const std::string& Call : Canvas.Calls) {
        int X = 0;
        int Y = 0;
        if (std::sscanf(Call.c_str(), "MoveTo (%d, %d)", &X, &Y) == 2) {
            PenX = X, PenY = Y;
        } else if (std::sscanf(Call.c_str(), "LineTo (%d, %d)", &X, &Y) == 2) {
            Marks.push_back(Line(PenX, PenY, X, Y));
            PenX = X, PenY = Y;
        } else if (Call.starts_with("TextOut")) {
            Marks.push_back(Call.substr(0, Call.rfind('"') + 1));
        }
    }
    return Marks;
}

// The <line> and <text> elements of an SVG document in the same words, and the document's size. A text's y is
// its cell's top: its element's y less Ascent, which is what a document placing texts by their baselines adds.
struct TSvgMarks {
    std::vector<std::string> Marks;
    QSize Size;
};

TSvgMarks ReadSvgMarks(const std::string& Svg, int Ascent = 0)
{
    TSvgMarks Result;
    QXmlStreamReader Xml(QByteArray::fromStdString(Svg));
    const auto Int = [&](const char* Name) { return Xml.attributes().value(Name).toInt(); };
    while (!Xml.atEnd()) {
        if (Xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (Xml.name() == QLatin1String("svg")) {
            Result.Size = QSize(Int("width"), Int("height"));
        } else if (Xml.name() == QLatin1String("line")) {
            Result.Marks.push_back(Line(Int("x1"), Int("y1"), Int("x2"), Int("y2")));
        } else if (Xml.name() == QLatin1String("text")) {
            const std::string At = "(" + std::to_string(Int("x")) + ", " + std::to_string(Int("y") - Ascent) + ")";
            Result.Marks.push_back("TextOut " + At + " \"" + Xml.readElementText().toStdString() + "\"");
        }
    }
    EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
    return Result;
}

// Takes from the calling thread, while it lives, root's power to write where a folder's rights forbid it, so
// a read-only folder refuses root as it refuses any user. Does nothing for a user without that power.
class TFolderRightsEnforced {
public:
    TFolderRightsEnforced()
    {
        if (syscall(SYS_capget, &FHeader, FSaved) != 0)
            return;
        __user_cap_data_struct Reduced[2] = { FSaved[0], FSaved[1] };
        for (const unsigned Cap : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH })
            Reduced[Cap / 32].effective &= ~(1u << (Cap % 32));
        FChanged = syscall(SYS_capset, &FHeader, Reduced) == 0;
    }
    ~TFolderRightsEnforced()
    {
        if (FChanged)
            syscall(SYS_capset, &FHeader, FSaved);
    }
    TFolderRightsEnforced(const TFolderRightsEnforced&) = delete;
    TFolderRightsEnforced& operator=(const TFolderRightsEnforced&) = delete;

private:
    __user_cap_header_struct FHeader{ _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct FSaved[2]{};
    bool FChanged = false;
};

bool CanCreateFileIn(const std::filesystem::path& Folder)
{
    const int Fd = ::open((Folder / "probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (Fd < 0)
        return false;
    ::close(Fd);
    std::filesystem::remove(Folder / "probe");
    return true;
}

class ChartMenuAndTooltips : public ProgramTest {
protected:
    void TearDown() override
    {
        QToolTip::hideText();
        ProgramTest::TearDown();
    }

    // Runs the worked example, which draws it and shows the chart window.
    void ShowWorkedExample()
    {
        StartWith(WorkedExampleFile);
        Click(Form1->Button1);
        ASSERT_TRUE(Form2->isVisible());
    }

    // Right-clicks the chart and returns its menu, checking that it offers exactly its items.
    static QMenu* OpenMenu()
    {
        // Through the window, as the platform delivers it, so the press turns into a context menu request.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form2));
        QTest::mouseClick(Form2->windowHandle(), Qt::RightButton, {}, Form2->Image1->mapTo(Form2, QPoint(300, 150)));
        QMenu* Menu = Form2->PopupMenu1;
        EXPECT_TRUE(Menu->isVisible());
        std::vector<std::string> Items;
        for (const QAction* Action : Menu->actions())
            Items.push_back(Action->text().toStdString());
        EXPECT_EQ(Items,
            (std::vector<std::string>{ SaveText, CopyText, "Показать ход имитации…", "Найти лучшее расписание…",
                "Печать…", "Сохранить PDF…", "Сравнить правила…", "Изменить расписание вручную…" }));
        return Menu;
    }
    static void ChooseFromMenu(const char* Text)
    {
        QMenu* Menu = OpenMenu();
        for (QAction* Action : Menu->actions())
            if (Action->text() == QString::fromUtf8(Text))
                QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Action).center());
        EXPECT_FALSE(Menu->isVisible());
    }

    // The chart window with "Ход имитации" and "Лучшее расписание" of the worked example, all three shown.
    void ShowEveryChartWindow()
    {
        ShowWorkedExample();
        ChooseFromMenu("Показать ход имитации…");
        ASSERT_TRUE(Form2->TraceWindow());
        ASSERT_TRUE(ShowActive(Form2));
        ChooseFromMenu("Найти лучшее расписание…");
        ASSERT_TRUE(QTest::qWaitFor([] { return Form2->BestForm() && Form2->BestForm()->isVisible(); }, 30000));
    }

    // Stands in for the user at the save dialog.
    void AnswerSaveDialog(const std::string& Name, const std::string& Filter, TChartWindow* Window = Form2)
    {
        Window->AskChartFile = [this, Name, Filter] {
            ++DialogsShown;
            return TChartFileChoice{ Name, Filter };
        };
    }

    int DialogsShown = 0;
};

TEST_F(ChartMenuAndTooltips, RightClickOffersSaveAndCopyAndEscapeClosesTheMenuDoingNothing)
{
    ShowWorkedExample();
    AnswerSaveDialog(Dir.File("never.png"), ChartPngFilter);
    const QImage Before = Form2->Image1->Picture();
    QMenu* Menu = OpenMenu();
    QTest::keyClick(Menu, Qt::Key_Escape);
    EXPECT_FALSE(Menu->isVisible());
    EXPECT_EQ(DialogsShown, 0);
    EXPECT_EQ(Form2->Image1->Picture(), Before);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ChartMenuAndTooltips, TheMenuKeyAndShiftF10OpenTheMenuAndEnterChoosesItsFirstItem)
{
    ShowWorkedExample();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    EXPECT_EQ(QApplication::focusWidget(), Form2->Image1);
    AnswerSaveDialog("", ChartPngFilter);
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Opens;
    } Cases[] = {
        { Qt::Key_Menu, Qt::NoModifier, true },
        { Qt::Key_F10, Qt::ShiftModifier, true },
        { Qt::Key_F10, Qt::NoModifier, false },
    };
    QMenu* Menu = Form2->PopupMenu1;
    for (const auto& C : Cases) {
        DialogsShown = 0;
        // Through the window, as the platform delivers keys: to the widget with the focus.
        QTest::keyClick(Form2->windowHandle(), C.Key, C.Modifiers);
        ASSERT_EQ(Menu->isVisible(), C.Opens) << C.Key;
        if (!C.Opens)
            continue;
        EXPECT_EQ(Menu->activeAction(), Form2->SaveItem);
        QTest::keyClick(Menu, Qt::Key_Return);
        EXPECT_FALSE(Menu->isVisible());
        EXPECT_EQ(DialogsShown, 1) << C.Key;
    }
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ChartMenuAndTooltips, EveryChartWindowOpensItsMenuFromTheKeyboardAndSavesWhatItShows)
{
    ASSERT_NO_FATAL_FAILURE(ShowEveryChartWindow());
    // The added windows' colour charts place their texts by the baseline, as the companion's do.
    const struct {
        std::string Name;
        TChartWindow* Window;
        int Ascent;
    } Windows[] = { { "chart", Form2, 0 }, { "trace", Form2->TraceWindow(), TSvgCanvas::Ascent },
        { "best", Form2->BestForm(), TSvgCanvas::Ascent } };
    for (const auto& W : Windows) {
        SCOPED_TRACE(W.Name);
        ASSERT_TRUE(ShowActive(W.Window));
        EXPECT_EQ(QApplication::focusWidget(), W.Window->Image1);
        QMenu* Menu = W.Window->PopupMenu1;
        ASSERT_GE(Menu->actions().size(), 2);
        EXPECT_EQ(Menu->actions()[0], W.Window->SaveItem);
        EXPECT_EQ(W.Window->SaveItem->text().toStdString(), SaveText);
        EXPECT_EQ(Menu->actions()[1], W.Window->CopyItem);
        EXPECT_EQ(W.Window->CopyItem->text().toStdString(), CopyText);

        // The menu key saves a PNG, Shift+F10 an SVG, each through the menu's first item.
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            std::string Path;
            const char* Filter;
        } Keys[] = { { Qt::Key_Menu, Qt::NoModifier, Dir.File(W.Name + ".png"), ChartPngFilter },
            { Qt::Key_F10, Qt::ShiftModifier, Dir.File(W.Name + ".svg"), ChartSvgFilter } };
        for (const auto& K : Keys) {
            AnswerSaveDialog(K.Path, K.Filter, W.Window);
            QTest::keyClick(W.Window->windowHandle(), K.Key, K.Modifiers);
            ASSERT_TRUE(Menu->isVisible());
            EXPECT_EQ(Menu->activeAction(), W.Window->SaveItem);
            QTest::keyClick(Menu, Qt::Key_Return);
            EXPECT_FALSE(Menu->isVisible());
        }
        const QImage& Shown = W.Window->Image1->Picture();
        const QImage Png(QString::fromStdString(Keys[0].Path), "PNG");
        EXPECT_EQ(Png.convertToFormat(Shown.format()), Shown);
        const std::string SvgText = ReadBytes(Keys[1].Path);
        const TSvgMarks Svg = ReadSvgMarks(SvgText, W.Ascent);
        TRecordingCanvas Drawing;
        W.Window->DrawPicture(Drawing, Shown.width(), Shown.height());
        EXPECT_EQ(Svg.Size, Shown.size());
        EXPECT_EQ(Svg.Marks, DrawnMarks(Drawing));
        // The added windows' files are in colour, a colour for each of the two parts; the chart window's are not.
        for (const int Part : { 0, 1 })
            EXPECT_EQ(SvgText.find(TRecordingCanvas::Hex(PartColour(Part))) != std::string::npos, W.Ascent != 0)
                << "part " << Part + 1;
    }
    EXPECT_EQ(DialogsShown, 6);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ChartMenuAndTooltips, TheAddedWindowsNameTheBoxUnderThePointerToo)
{
    ASSERT_NO_FATAL_FAILURE(ShowEveryChartWindow());
    // Each box of Expected, at its middle and at its corners, moved down by Shift: named when it is shown, nothing
    // where it is not yet; nothing in the gap after it.
    const auto ExpectTips = [](const TChartWindow* Window, const TColourLayout& Expected, int Shift,
                                const std::function<bool(const TColourBox&)>& Shown) {
        ASSERT_FALSE(Expected.Boxes().empty());
        for (const TColourBox& Box : Expected.Boxes()) {
            const std::string Tip = "Деталь №" + std::to_string(Box.Part + 1) + ", станок №"
                + std::to_string(Box.Machine + 1) + ": " + std::to_string(Box.Start) + "–" + std::to_string(Box.Finish)
                + ", время " + std::to_string(Box.Finish - Box.Start);
            const TRect& R = Box.Rect;
            for (const auto& [X, Y] : { std::pair{ (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 },
                     std::pair{ R.Left, R.Top }, std::pair{ R.Right - 1, R.Bottom - 1 } })
                EXPECT_EQ(Window->ChartTooltipAt(X, Y + Shift), Shown(Box) ? Tip : "") << X << ", " << Y + Shift;
            EXPECT_EQ(Window->ChartTooltipAt(R.Right, R.Top + Shift), "") << R.Right << ", " << R.Top + Shift;
            EXPECT_EQ(Window->ChartTooltipAt(R.Left, R.Top - 1 + Shift), "") << R.Left << ", " << R.Top - 1 + Shift;
        }
    };
    TTraceForm* Trace = Form2->TraceWindow();
    const int TraceWidth = Trace->Image1->width();
    const int TraceHeight = Trace->Image1->height();
    // "Ход имитации" has every box of the run where the run's colour chart has it, once the box has started.
    Trace->GoToCycle(Trace->CycleCount() - 1);
    const TColourLayout Run = Trace->ChartLayout(TraceWidth, TraceHeight);
    ExpectTips(Trace, Run, 0, [](const TColourBox&) { return true; });
    Trace->GoToCycle(0);
    ExpectTips(Trace, Run, 0, [](const TColourBox& Box) { return Box.Start == 0; });
    // The run's colour chart is the whole run's, laid out as the screen measures its texts.
    QImage Drawn(TraceWidth, TraceHeight, QImage::Format_RGB32);
    TQtCanvas Canvas(Drawn);
    const TColourLayout Whole = DrawColourChart(Canvas, ScheduleFromWorkLogs(Shop), {}, TraceWidth, TraceHeight);
    ASSERT_EQ(Whole.Boxes().size(), Run.Boxes().size());
    for (std::size_t I = 0; I < Whole.Boxes().size(); ++I)
        EXPECT_EQ(Whole.Boxes()[I].Rect, Run.Boxes()[I].Rect) << I;

    // The best schedule's chart stands below its comparison line.
    TBestForm* Best = Form2->BestForm();
    const int Width = Best->Image1->width();
    const int Top = Best->ChartTop(Width);
    ExpectTips(Best, Best->ChartLayout(Width, Best->Image1->height()), Top, [](const TColourBox&) { return true; });
    EXPECT_EQ(Best->ChartTooltipAt(100, Top / 2), "");

    // The tip shows where the pointer rests, in each window.
    for (TChartWindow* Window : std::initializer_list<TChartWindow*>{ Trace, Best }) {
        const TColourLayout Layout = Window == Best ? Best->ChartLayout(Width, Best->Image1->height()) : Run;
        const TRect& R = Layout.Boxes().front().Rect;
        const QPoint At((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 + (Window == Best ? Top : 0));
        ASSERT_TRUE(ShowActive(Window));
        QHelpEvent Help(QEvent::ToolTip, At, Window->Image1->mapToGlobal(At));
        QApplication::sendEvent(Window->Image1, &Help);
        EXPECT_TRUE(Help.isAccepted());
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), Window->ChartTooltipAt(At.x(), At.y()));
        EXPECT_FALSE(QToolTip::text().isEmpty());
        QToolTip::hideText();
    }
}

TEST_F(ChartMenuAndTooltips, SaveWritesTheChartAsTheWindowShowsItInTheChosenFormat)
{
    ShowWorkedExample();
    // A size of the user's own, so the files must follow the window rather than the starting layout.
    Form2->resize(603, 331);
    const QImage Shown = Form2->Image1->Picture();
    ASSERT_EQ(Shown.size(), QSize(603, 331));

    struct Case {
        const char* Name;
        const char* Filter;
        const char* Written;
        TChartFileType Type;
    };
    const Case Cases[] = {
        { "chart.png", ChartPngFilter, "chart.png", TChartFileType::Png },
        { "plan", ChartPngFilter, "plan.png", TChartFileType::Png },
        { "plan", ChartSvgFilter, "plan.svg", TChartFileType::Svg },
        // The name's own extension wins over the filter.
        { "Report.SVG", ChartPngFilter, "Report.SVG", TChartFileType::Svg },
        { "report.png", ChartSvgFilter, "report.png", TChartFileType::Png },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        AnswerSaveDialog(Dir.File(C.Name), C.Filter);
        ChooseFromMenu(SaveText);
        const std::string Path = Dir.File(C.Written);
        ASSERT_TRUE(std::filesystem::is_regular_file(Path));
        if (C.Type == TChartFileType::Png) {
            const QImage Saved(QString::fromStdString(Path), "PNG");
            ASSERT_EQ(Saved.size(), Form2->Image1->size());
            EXPECT_EQ(Saved.convertToFormat(Shown.format()), Shown);
        } else {
            const TSvgMarks Saved = ReadSvgMarks(ReadBytes(Path));
            EXPECT_EQ(Saved.Size, Form2->Image1->size());
            TRecordingCanvas Chart;
            DrawGanttChart(Chart, Shop, 603, 331);
            EXPECT_EQ(Saved.Marks, DrawnMarks(Chart));
        }
    }
    EXPECT_EQ(DialogsShown, std::ssize(Cases));
    EXPECT_EQ(Form2->Image1->Picture(), Shown);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ChartMenuAndTooltips, CancellingTheSaveDialogWritesNothing)
{
    ShowWorkedExample();
    AnswerSaveDialog("", ChartSvgFilter);
    const auto Before = std::distance(std::filesystem::directory_iterator(Dir.Path()), {});
    ChooseFromMenu(SaveText);
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), Before);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ChartMenuAndTooltips, SaveThatCannotWriteTheFileSaysSoAndLeavesNoFile)
{
    ShowWorkedExample();
    const std::filesystem::path Locked = Dir.Path() / "locked";
    std::filesystem::create_directory(Locked);
    std::filesystem::permissions(Locked, std::filesystem::perms(0555));
    WriteBytes(Dir.File("plain"), "not a folder");

    struct Case {
        const char* What;
        std::string Name;
        const char* Filter;
        bool ReadOnlyFolder;
    };
    const Case Cases[] = {
        { "read-only folder", (Locked / "chart.png").string(), ChartPngFilter, true },
        { "read-only folder, SVG", (Locked / "chart.svg").string(), ChartSvgFilter, true },
        { "folder that is a file", Dir.File("plain") + "/chart.png", ChartPngFilter, false },
        { "missing folder", Dir.File("gone") + "/chart.svg", ChartSvgFilter, false },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Boxes.Boxes.clear();
        AnswerSaveDialog(C.Name, C.Filter);
        std::optional<TFolderRightsEnforced> Enforced;
        if (C.ReadOnlyFolder) {
            Enforced.emplace();
            // Root would otherwise write there regardless, and the case would prove nothing.
            ASSERT_FALSE(CanCreateFileIn(Locked));
        }
        ChooseFromMenu(SaveText);
        Enforced.reset();
        EXPECT_EQ(Boxes.Boxes,
            (std::vector<TBox>{ { "Не удалось сохранить диаграмму в файл " + C.Name, "Алгоритм 5", 0x30 } }));
        std::error_code Ignored;
        EXPECT_FALSE(std::filesystem::exists(C.Name, Ignored));
    }
    EXPECT_TRUE(std::filesystem::is_empty(Locked));
    EXPECT_EQ(ReadBytes(Dir.File("plain")), "not a folder");
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(ChartMenuAndTooltips, SaveThatFillsTheDiskSaysSoAndKeepsTheEarlierFile)
{
    ShowWorkedExample();
    const std::pair<std::string, const char*> Cases[]
        = { { Dir.File("chart.png"), ChartPngFilter }, { Dir.File("chart.svg"), ChartSvgFilter } };
    for (const auto& [Name, Filter] : Cases)
        WriteBytes(Name, "the chart saved before\n");
    const auto Entries = std::distance(std::filesystem::directory_iterator(Dir.Path()), {});
    for (const auto& [Name, Filter] : Cases) {
        SCOPED_TRACE(Name);
        Boxes.Boxes.clear();
        AnswerSaveDialog(Name, Filter);
        {
            // Smaller than either picture: the disk fills in the middle of it.
            const TFileSizeLimit Full(1024);
            if (!Full.Available())
                GTEST_SKIP() << "no limit on the size of the files a process writes";
            ChooseFromMenu(SaveText);
        }
        EXPECT_EQ(Boxes.Boxes,
            (std::vector<TBox>{ { "Не удалось сохранить диаграмму в файл " + Name, "Алгоритм 5", 0x30 } }));
        EXPECT_EQ(ReadBytes(Name), "the chart saved before\n");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), Entries);
}

TEST_F(ChartMenuAndTooltips, CopyPutsThePictureOnTheClipboard)
{
    ShowWorkedExample();
    QGuiApplication::clipboard()->setText("left over");
    const QImage Shown = Form2->Image1->Picture();
    ChooseFromMenu(CopyText);
    const QImage Copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(Copied.size(), Shown.size());
    EXPECT_EQ(Copied.convertToFormat(Shown.format()), Shown);
    EXPECT_EQ(Form2->Image1->Picture(), Shown);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

// The worked example at the starting size: machine 1's row stands on y = 478 with its boxes' tops at 358,
// part 1 from x = 25 to 355 and part 2 from 355 to 796; machine 2's row stands on 239, tops at 119, part 2
// from 25 to 135 and part 1 from 355 to 576.
TEST_F(ChartMenuAndTooltips, TooltipNamesThePartMachineAndTimesOfTheBoxUnderThePointer)
{
    ShowWorkedExample();
    struct Case {
        int X, Y;
        const char* Tip;
    };
    const Case Cases[] = {
        { 100, 400, "Деталь №1, станок №1: 0–3" },
        { 500, 400, "Деталь №2, станок №1: 3–7" },
        { 80, 200, "Деталь №2, станок №2: 0–1" },
        { 400, 200, "Деталь №1, станок №2: 3–5" },
        // Edges belong to the box; where two meet, the later box is drawn on top.
        { 25, 358, "Деталь №1, станок №1: 0–3" },
        { 796, 478, "Деталь №2, станок №1: 3–7" },
        { 355, 420, "Деталь №2, станок №1: 3–7" },
        { 576, 119, "Деталь №1, станок №2: 3–5" },
        // Between boxes, above them, in the margins: nothing.
        { 200, 200, "" },
        { 100, 357, "" },
        { 577, 200, "" },
        { 100, 118, "" },
        { 10, 400, "" },
        { 100, 490, "" },
        { 800, 30, "" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.X) + ", " + std::to_string(C.Y));
        EXPECT_EQ(Form2->ChartTooltipAt(C.X, C.Y), C.Tip);

        // The help event Qt sends when the pointer rests there.
        const QPoint At(C.X, C.Y);
        QHelpEvent Help(QEvent::ToolTip, At, Form2->Image1->mapToGlobal(At));
        QApplication::sendEvent(Form2->Image1, &Help);
        if (*C.Tip) {
            EXPECT_TRUE(Help.isAccepted());
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text().toStdString(), C.Tip);
        } else {
            EXPECT_FALSE(Help.isAccepted());
        }
    }

    // The boxes follow the window's size: at 412 x 220 machine 1's row holds this point.
    EXPECT_EQ(Form2->ChartTooltipAt(100, 175), "Деталь №2, станок №2: 0–1");
    Form2->resize(412, 220);
    EXPECT_EQ(Form2->ChartTooltipAt(100, 175), "Деталь №1, станок №1: 0–3");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

} // namespace
