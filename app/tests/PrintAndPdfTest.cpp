// The chart windows on paper: "Сохранить PDF…" and "Печать…" from the chart's menu, with the dialogs answered by
// the test, and what the document then holds, read back from the PDF as a reader would.

#include "ProgramFixture.h"

#include "PdfText.h"
#include "Reports.h"
#include "TBestForm.h"
#include "THandForm.h"
#include "TRulesForm.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>

#include <sstream>

namespace {

// Part 1 takes 311 on machine 1, then 222 on machine 2; part 2 takes 105 on machine 2, then 433 on machine 1.
constexpr const char* DataWithLongTimes = "1 1 311\r\n1 2 222\r\n2 2 105\r\n2 1 433\r\n";

std::vector<std::string> LinesOf(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);)
        if (!Line.empty())
            Lines.push_back(Line);
    return Lines;
}

class PrintAndPdf : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (!HavePdfTools())
            GTEST_SKIP() << "poppler's pdftotext and pdfinfo are not installed";
        StartWith(DataWithLongTimes);
        Click(Form1->Button1);
        ASSERT_TRUE(Form2->isVisible());
    }

    // Chooses the item from the window's menu as a user does: a right click on the chart, a click on the item.
    static void ChooseFromMenu(TChartWindow* Window, QAction* Item)
    {
        ASSERT_TRUE(ShowActive(Window));
        QTest::mouseClick(Window->windowHandle(), Qt::RightButton, {}, Window->Image1->mapTo(Window, QPoint(300, 150)));
        QMenu* Menu = Window->PopupMenu1;
        ASSERT_TRUE(Menu->isVisible());
        QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Item).center());
        EXPECT_FALSE(Menu->isVisible());
    }

    // Answers the save dialog with Path, counting the dialogs shown.
    void AnswerPdfDialog(TChartWindow* Window, const std::string& Path)
    {
        Window->AskPdfFile = [this, Path] {
            ++DialogsShown;
            return Path;
        };
    }

    // The PDF's text, checked to be on landscape pages: the first page, then the rest.
    static std::pair<std::string, std::string> ReadBack(const std::string& Path)
    {
        const std::optional<TPdfPage> Page = PdfPageOf(Path);
        EXPECT_TRUE(Page) << Path;
        if (Page) {
            EXPECT_GT(Page->Width, Page->Height);
        }
        const std::string Text = PdfText(Path).value_or("");
        const std::size_t Break = Text.find('\f');
        EXPECT_NE(Break, std::string::npos) << Text;
        return { Text.substr(0, Break), Break == std::string::npos ? "" : Text.substr(Break + 1) };
    }

    // Every line of the reports of Model in the document's later pages, in order.
    static void ExpectReports(const std::string& Texts, const ShopModel& Model)
    {
        std::size_t From = 0;
        for (const std::string& Line : LinesOf(BottleneckReport(Model) + "\n" + WorkReport(Model))) {
            const std::size_t At = Texts.find(Line, From);
            ASSERT_NE(At, std::string::npos) << Line << "\nin\n" << Texts;
            From = At + Line.size();
        }
    }

    // The reports, and every finish time on the chart.
    static void ExpectReportsAndLabels(const std::string& Chart, const std::string& Texts, const ShopModel& Model)
    {
        ExpectReports(Texts, Model);
        for (int M = 0; M < MachineCount; ++M)
            for (const TWorkRec* W = Model.Machines[M].First.get(); W; W = W->Next.get())
                EXPECT_NE(Chart.find(std::to_string(W->Finish)), std::string::npos) << W->Finish << " in " << Chart;
    }

    int DialogsShown = 0;
};

} // namespace

TEST_F(PrintAndPdf, SavePdfWritesTheHeadingTheChartAndTheReportsAsText)
{
    const std::string Path = Dir.File("chart.pdf");
    AnswerPdfDialog(Form2, Path);
    ChooseFromMenu(Form2, Form2->PdfItem);
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_TRUE(Boxes.Boxes.empty());

    const auto [Chart, Texts] = ReadBack(Path);
    EXPECT_NE(Squeezed(Chart).find("Диаграмма Ганта · приоритеты: да · очереди: да · время обработки партии - "
                  + std::to_string(Shop.BatchTime) + " · " + DocumentDate()),
        std::string::npos)
        << Chart;
    ExpectReportsAndLabels(Chart, Texts, Shop);
}

TEST_F(PrintAndPdf, ACancelledDialogWritesNothingAndAFailureIsToldInABox)
{
    AnswerPdfDialog(Form2, "");
    ChooseFromMenu(Form2, Form2->PdfItem);
    EXPECT_EQ(DialogsShown, 1);
    EXPECT_TRUE(Boxes.Boxes.empty());
    for (const auto& Entry : std::filesystem::directory_iterator(Dir.Path()))
        EXPECT_EQ(Entry.path().filename(), "algorithm5.txt");

    const std::string Path = Dir.File("no-such-folder/chart.pdf");
    AnswerPdfDialog(Form2, Path);
    ChooseFromMenu(Form2, Form2->PdfItem);
    EXPECT_EQ(Boxes.Boxes,
        (std::vector<TBox>{
            { "Не удалось сохранить документ в файл " + Path, "Алгоритм 5", MB_OK | MB_ICONWARNING } }));
    EXPECT_FALSE(std::filesystem::exists(Path));
}

TEST_F(PrintAndPdf, PrintingPutsTheSameDocumentOnThePrinterAndACancelPrintsNothing)
{
    int Asked = 0;
    const std::string Path = Dir.File("printed.pdf");
    Form2->AskPrinter = [&](QPrinter& Printer) {
        ++Asked;
        // The dialog opens on a landscape page.
        EXPECT_EQ(Printer.pageLayout().orientation(), QPageLayout::Landscape);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(QString::fromStdString(Path));
        return Asked == 1;
    };
    ChooseFromMenu(Form2, Form2->PrintItem);
    ASSERT_EQ(Asked, 1);
    EXPECT_TRUE(Boxes.Boxes.empty());
    const auto [Chart, Texts] = ReadBack(Path);
    ExpectReportsAndLabels(Chart, Texts, Shop);

    std::filesystem::remove(Path);
    ChooseFromMenu(Form2, Form2->PrintItem);
    EXPECT_EQ(Asked, 2);
    EXPECT_FALSE(std::filesystem::exists(Path));
}

TEST_F(PrintAndPdf, TheBestScheduleWindowsDocumentReportsItsScheduleAndItsComparison)
{
    Form2->StartBestSearch();
    ASSERT_TRUE(QTest::qWaitFor([] { return Form2->BestForm() && Form2->BestForm()->isVisible(); }, 30000));
    TBestForm* Best = Form2->BestForm();
    ASSERT_TRUE(Best->PdfItem && Best->PrintItem);
    const std::string Path = Dir.File("best.pdf");
    AnswerPdfDialog(Best, Path);
    ChooseFromMenu(Best, Best->PdfItem);
    EXPECT_EQ(DialogsShown, 1);

    const auto [Chart, Texts] = ReadBack(Path);
    // The heading names the best schedule and its proof, not the run's options.
    EXPECT_NE(Squeezed(Chart).find("Лучшее расписание · оптимум доказан · время обработки партии - "
                  + std::to_string(Best->Model().BatchTime)),
        std::string::npos)
        << Chart;
    // The same tables, so the same bottlenecks as the run's.
    EXPECT_EQ(BottleneckReport(Best->Model()), BottleneckReport(Shop));
    ExpectReports(Texts, Best->Model());
    // Its colour chart names every machine with work and marks the batch time at the end of the axis.
    for (int M = 0; M < MachineCount; ++M)
        if (Best->Model().Machines[M].First) {
            EXPECT_NE(Chart.find("Станок " + std::to_string(M + 1) + "\n"), std::string::npos) << M + 1 << Chart;
        }
    EXPECT_NE(Chart.find("\n" + std::to_string(Best->Model().BatchTime) + "\n"), std::string::npos) << Chart;
    EXPECT_NE(Squeezed(Texts).find(Best->Comparison()), std::string::npos) << Texts;
}

TEST_F(PrintAndPdf, TheRulesAndHandMadeWindowsPrintTheScheduleTheyShowWithTheirOwnLines)
{
    // A third part, 400 on machine 1 then 500 on machine 2: its bottleneck comes late, so the run starts it
    // first on machine 1, where SPT starts part 1's shorter step.
    TypeCells(Form1->StringGrid1, { { 3, 1, "400" }, { 3, 2, "500" } });
    TypeCells(Form1->StringGrid2, { { 3, 1, "1" }, { 3, 2, "2" } });
    Click(Form1->Button1);
    Form2->ShowRules();
    TRulesForm* Rules = Form2->RulesWindow();
    ASSERT_TRUE(Rules && Rules->PdfItem);
    Rules->ChooseRow(1);
    ASSERT_TRUE(Rules->RowBatchTime(1));
    const std::string RulesPath = Dir.File("rules.pdf");
    AnswerPdfDialog(Rules, RulesPath);
    ChooseFromMenu(Rules, Rules->PdfItem);
    {
        const auto [Chart, Texts] = ReadBack(RulesPath);
        // The reports are the chosen rule's schedule's, not the run's. SPT worked by hand: machine 1 takes part 1
        // (0–311), then part 3 before part 2, both waiting since 311 (311–711), then part 2 (711–1144); machine 2
        // takes part 2 (0–105), part 1 (311–533) and part 3 (711–1211). A part's longest step is its bottleneck.
        std::size_t From = 0;
        for (const char* Line : { "Дополнительная информация. Узкие места деталей:",
                 "У детали №1 узкое место на 1 операции", "У детали №2 узкое место на 2 операции",
                 "У детали №3 узкое место на 2 операции", "Дополнительная информация. Работа станков:",
                 "Станок №1 начал обрабатывать деталь №1 в 0 закончил в 311",
                 "Станок №1 начал обрабатывать деталь №3 в 311 закончил в 711",
                 "Станок №1 начал обрабатывать деталь №2 в 711 закончил в 1144",
                 "Станок №2 начал обрабатывать деталь №2 в 0 закончил в 105",
                 "Станок №2 начал обрабатывать деталь №1 в 311 закончил в 533",
                 "Станок №2 начал обрабатывать деталь №3 в 711 закончил в 1211", "Всего задействовано станков - 2",
                 "Время обработки партии - 1211" }) {
            From = Texts.find(Line, From);
            ASSERT_NE(From, std::string::npos) << Line << "\nin\n" << Texts;
        }
        // The heading names the rule whose schedule is shown.
        EXPECT_NE(Squeezed(Chart).find(
                      "Сравнение правил · правило SPT (Кратчайшая операция) · время обработки партии - 1211 · "),
            std::string::npos)
            << Chart;
        // The colour chart names its machines; time stands on its axis.
        EXPECT_NE(Chart.find("Станок 1"), std::string::npos) << Chart;
        for (int Row = 0; Row < Rules->RowCount(); ++Row)
            EXPECT_NE(Squeezed(Texts).find(Rules->RowName(Row) + ": " + std::to_string(*Rules->RowBatchTime(Row))),
                std::string::npos)
                << Texts;
    }

    // The editor starts from the rule's schedule, and its document lists the critical works.
    ChooseFromMenu(Rules, Rules->HandItem);
    THandForm* Hand = Form2->HandForm();
    ASSERT_TRUE(Hand && Hand->isVisible() && Hand->PdfItem);
    EXPECT_EQ(Hand->Evaluated().BatchTime, 1211);
    const std::string HandPath = Dir.File("hand.pdf");
    AnswerPdfDialog(Hand, HandPath);
    ChooseFromMenu(Hand, Hand->PdfItem);
    const auto [Chart, Texts] = ReadBack(HandPath);
    // The heading names the hand-made schedule by where it started, once, and no run's options.
    EXPECT_NE(
        Squeezed(Chart).find("Своё расписание (от правила SPT) · время обработки партии - 1211 · "), std::string::npos)
        << Chart;
    // Part 1 and part 3 on machine 1, then part 3 on machine 2, follow one another without a pause from 0 to the
    // end; every other work could start later without delaying the batch.
    EXPECT_NE(Squeezed(Texts).find("Критические операции: Станок 1: деталь 1 (0–311) Станок 1: деталь 3 (311–711) "
                                   "Станок 2: деталь 3 (711–1211)"),
        std::string::npos)
        << Texts;
    for (const char* Loose : { "деталь 2 (", "Станок 2: деталь 1" })
        EXPECT_EQ(Squeezed(Texts).find(Loose), std::string::npos) << Loose << "\nin\n" << Texts;
}

TEST_F(PrintAndPdf, HeadingsGiveTheRunsOptionsOnlyForItsScheduleAndMarkEarlierTables)
{
    // The run without queues, shown in the comparison.
    Click(Form1->CheckBox3);
    Form2->ShowRules();
    TRulesForm* Rules = Form2->RulesWindow();
    ASSERT_TRUE(Rules);
    Rules->ChooseRow(0);
    Form2->StartBestSearch();
    ASSERT_TRUE(QTest::qWaitFor([] { return Form2->BestForm() && Form2->BestForm()->isVisible(); }, 30000));
    TBestForm* Best = Form2->BestForm();
    // Other tables: the best belongs to the earlier ones.
    TypeCells(Form1->StringGrid1, { { 1, 1, "312" } });
    Click(Form1->Button1);

    struct Case {
        const char* Name;
        TChartWindow* Window;
        std::string Heading;
    };
    const Case Cases[] = {
        { "the run", Form2, "Диаграмма Ганта · приоритеты: да · очереди: нет · время обработки партии - " },
        { "the run compared", Rules, "Сравнение правил · приоритеты: да · очереди: нет · время обработки партии - " },
        { "the best of earlier tables", Best,
            "Лучшее расписание · оптимум доказан · прежние таблицы · время обработки партии - " },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string Path = Dir.File(std::string(C.Name) + ".pdf");
        AnswerPdfDialog(C.Window, Path);
        ChooseFromMenu(C.Window, C.Window->PdfItem);
        const auto [Chart, Texts] = ReadBack(Path);
        EXPECT_NE(Squeezed(Chart).find(C.Heading), std::string::npos) << Chart;
    }
    EXPECT_TRUE(Boxes.Boxes.empty());
}
