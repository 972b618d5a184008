/*
 * Tests writing a chart document to PDF and check that drawing on paper matches drawing on screen.
 * The document tests fill a model, wrap it with a heading and texts through DocumentOf, write it
 * into a temporary folder and read it back as page data and extracted text. Two more make the
 * write fail and look at what is left on disk. The last test runs one drawing routine on both
 * canvases and compares the images pixel by pixel. The tests that read a PDF back are skipped
 * where the poppler tools are not installed.
 */
#include "ChartDocument.h"
#include "FileSizeLimit.h"
#include "GanttChart.h"
#include "PdfText.h"
#include "TPainterCanvas.h"
#include "TQtCanvas.h"
#include "TempDir.h"
#include "WorkLogs.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Labels no text of the document repeats, so finding them shows the chart was written as text.
void FillDistinctTimes(ShopModel& Model)
{
    // The latest of these times, 4711, is also the BatchTime set below, so that number stands in
    // the heading as well as among the chart's labels.
    AddWork(Model, 0, 0, 0, 1234);
    AddWork(Model, 0, 1, 1234, 4711);
    AddWork(Model, 1, 1, 0, 987);
    AddWork(Model, 1, 0, 1234, 2903);
    Model.MachinesUsed = 2;
    Model.BatchTime = 4711;
    Model.ShowPlaceholder = false;
}

TChartDocument DocumentOf(const ShopModel& Model, std::vector<std::string> Texts)
{
    TChartDocument Document;
    Document.Heading
        = DocumentHeading("Диаграмма Ганта", "приоритеты: да · очереди: нет", Model.BatchTime, "15.12.2026");
    // The lambda keeps a reference to Model, not a copy, so the model must outlive the document;
    // passing a temporary model here would leave Draw dangling.
    Document.Draw = [&Model](TCanvas& Canvas, int Width, int Height) { DrawGanttChart(Canvas, Model, Width, Height); };
    Document.Texts = std::move(Texts);
    return Document;
}

// The pages of a PDF's text.
std::vector<std::string> Pages(const std::string& Text)
{
    // pdftotext ends each page with a form feed, so the text is cut at those: "a\fb\f" gives "a"
    // and "b". Anything after the last form feed is dropped, and a text without one gives no
    // pages.
    std::vector<std::string> Result;
    std::size_t Begin = 0;
    for (std::size_t End; (End = Text.find('\f', Begin)) != std::string::npos; Begin = End + 1)
        Result.push_back(Text.substr(Begin, End - Begin));
    return Result;
}

} // namespace

TEST(ChartDocument, HeadingNamesWhereTheScheduleCameFromTheBatchTimeAndTheDate)
{
    EXPECT_EQ(DocumentHeading("Лучшее расписание", "лучшее расписание · оптимум доказан", 930, "01.02.2027"),
        "Лучшее расписание · лучшее расписание · оптимум доказан · время обработки партии - 930 · 01.02.2027");
}

TEST(ChartDocument, PdfHoldsTheHeadingTheChartsLabelsAndTheTextsAsText)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    ShopModel Model;
    FillDistinctTimes(Model);
    TTempDir Dir;
    const std::string Path = Dir.File("chart.pdf");
    ASSERT_TRUE(WriteChartPdf(Path,
        DocumentOf(Model,
            { "Дополнительная информация. Узкие места деталей:\nУ детали №1 узкое место на 2 операции",
                "Станок №1 начал обрабатывать деталь №2" })));

    // A4 is 297 x 210 mm, and at 72 points to 25.4 mm that makes 841.9 x 595.3. The tolerance of
    // one point allows for a writer that rounds to whole points.
    const std::optional<TPdfPage> Page = PdfPageOf(Path);
    ASSERT_TRUE(Page);
    // Landscape A4: 842 x 595 points.
    EXPECT_NEAR(Page->Width, 841.9, 1);
    EXPECT_NEAR(Page->Height, 595.3, 1);
    // The chart with its heading takes the first page, and both short texts share the second.
    EXPECT_EQ(Page->Pages, 2);

    const std::optional<std::string> Text = PdfText(Path);
    ASSERT_TRUE(Text);
    const std::vector<std::string> PageTexts = Pages(*Text);
    ASSERT_EQ(PageTexts.size(), 2u) << *Text;
    // The heading may be broken over lines on the page, so the search goes through the squeezed
    // text and does not depend on where a line ends.
    const std::string Chart = Squeezed(PageTexts[0]);
    EXPECT_NE(
        Chart.find("Диаграмма Ганта · приоритеты: да · очереди: нет · время обработки партии - 4711 · 15.12.2026"),
        std::string::npos)
        << Chart;
    for (const char* Label : { "1234", "4711", "987", "2903" })
        EXPECT_NE(Chart.find(Label), std::string::npos) << Label << " in " << Chart;
    // The expected string has a space where the first text has its line break and another between
    // the two texts, so it also shows that the texts keep their order.
    const std::string Texts = Squeezed(PageTexts[1]);
    EXPECT_NE(Texts.find("Дополнительная информация. Узкие места деталей: У детали №1 узкое место на 2 операции "
                         "Станок №1 начал обрабатывать деталь №2"),
        std::string::npos)
        << Texts;
}

TEST(ChartDocument, LongTextsGoOnToFurtherPagesWithNoLineLost)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
    ShopModel Model;
    FillWorkedExample(Model);
    std::string Long;
    for (int Line = 1; Line <= 120; ++Line)
        Long += "Строка " + std::to_string(Line) + " отчёта\n";
    // A line longer than the page is wide is wrapped, not cut.
    std::string Wide;
    // The numbered words make each one distinct, so a word lost or moved at a line break would
    // spoil the search for the whole string.
    for (int Word = 1; Word <= 60; ++Word)
        Wide += "слово" + std::to_string(Word) + " ";
    TTempDir Dir;
    const std::string Path = Dir.File("long.pdf");
    ASSERT_TRUE(WriteChartPdf(Path, DocumentOf(Model, { Long, Wide })));

    const std::optional<TPdfPage> Page = PdfPageOf(Path);
    ASSERT_TRUE(Page);
    // One page goes to the chart, so this asks that the texts spread over at least three more.
    EXPECT_GE(Page->Pages, 4);
    const std::optional<std::string> Text = PdfText(Path);
    ASSERT_TRUE(Text);
    const std::string All = Squeezed(*Text);
    for (int Line = 1; Line <= 120; ++Line)
        EXPECT_NE(All.find("Строка " + std::to_string(Line) + " отчёта"), std::string::npos) << Line;
    // The loop leaves a space after the last word. It is cut off before the search, because the
    // PDF need not have one there.
    EXPECT_NE(All.find(Squeezed(Wide.substr(0, Wide.size() - 1))), std::string::npos) << All;
}

TEST(ChartDocument, AFileThatCannotBeWrittenIsTold)
{
    ShopModel Model;
    FillWorkedExample(Model);
    TTempDir Dir;
    // The folder is missing, so the file cannot be opened. The writer has to return false, and the
    // next check shows that it does not create the folder either.
    EXPECT_FALSE(WriteChartPdf(Dir.File("no-such-folder/chart.pdf"), DocumentOf(Model, {})));
    EXPECT_FALSE(std::filesystem::exists(Dir.File("no-such-folder")));
}

TEST(ChartDocument, ADocumentThatFillsTheDiskLeavesTheEarlierFileWhole)
{
    ShopModel Model;
    FillWorkedExample(Model);
    TTempDir Dir;
    const std::string Path = Dir.File("chart.pdf");
    WriteBytes(Path, "the document printed before\n");
    // Declared outside the block so that the result outlives the limit: the checks below, and any
    // message they write, run after Full is gone.
    bool Written = false;
    {
        // Smaller than any document: the disk fills in the middle of it.
        const TFileSizeLimit Full(2048);
        if (!Full.Available())
            GTEST_SKIP() << "no limit on the size of the files a process writes";
        Written = WriteChartPdf(Path, DocumentOf(Model, { "Станок №1 начал обрабатывать деталь №2" }));
    }
    EXPECT_FALSE(Written);
    EXPECT_EQ(ReadBytes(Path), "the document printed before\n");
    // The one entry is the earlier file, so the failed write left no partial or temporary file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 1);
}

// On paper a line covers the very squares the screen paints: the end point left out, a wide pen's square around
// each pixel, fills with their right and bottom edges outside.
TEST(PainterCanvas, LinesAndFillsCoverTheScreensPixels)
{
    const auto Draw = [](TCanvas& Canvas) {
        Canvas.Brush.Colour = { 0, 0, 200 };
        Canvas.FillRect({ 3, 4, 20, 9 });
        Canvas.FillRect({ 30, 30, 30, 40 }); // empty
        // Each width gets its own shade of red and its own baseline, 27, 39, 51 and 63. The path
        // goes right, up, left and down, so the unpainted end point and the even widths' lopsided
        // square are tried in all four directions.
        for (const int Width : { 1, 2, 3, 4 }) {
            Canvas.Pen.Width = Width;
            Canvas.Pen.Colour = { static_cast<std::uint8_t>(40 * Width), 0, 0 };
            const int Y = 15 + 12 * Width;
            Canvas.MoveTo(5, Y);
            Canvas.LineTo(40, Y);
            Canvas.LineTo(40, Y - 8);
            Canvas.LineTo(25, Y - 8);
            Canvas.LineTo(25, Y + 3);
        }
    };
    QImage Screen(64, 80, QImage::Format_RGB32);
    Screen.fill(Qt::white);
    {
        TQtCanvas Canvas(Screen);
        Draw(Canvas);
    }
    QImage Paper(64, 80, QImage::Format_RGB32);
    Paper.fill(Qt::white);
    {
        // Canvas paints through Painter, so it is declared second and destroyed first. The block
        // then ends the painter before Paper is read.
        QPainter Painter(&Paper);
        TPainterCanvas Canvas(Painter);
        Draw(Canvas);
    }
    for (int Y = 0; Y < Screen.height(); ++Y)
        for (int X = 0; X < Screen.width(); ++X)
            ASSERT_EQ(Paper.pixel(X, Y), Screen.pixel(X, Y)) << "at " << X << ", " << Y;
}
