// Instances the tables cannot hold, opened as a user opens a file (the command line, a drop, the program's own
// call): the box that says where they went, "Сравнение правил" on them with the six rules and Алгоритм 5's, the
// best and the hand-made schedule from there, printed headings that name them, and the tables and the data file
// left exactly as they were.

#include "ProgramFixture.h"

#include "BestSearchJob.h"
#include "DispatchRules.h"
#include "TBestForm.h"
#include "THandForm.h"
#include "TRulesForm.h"
#include "TShopWindows.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

#include <functional>

namespace {

const std::string Ta01 = std::string(A5_INSTANCES_DIR) + "/ta01";
const std::string Examples = A5_EXAMPLES_DIR;

// Taillard's ta01 (15 parts on 15 machines): the batch times of the six rules and of Алгоритм 5 with both options,
// worked out apart from the program by a plain transcription of the rules and of the dispatch run into a script
// (one that gives FT10 the companion's figures, 1074 to 1184 and 1223).
constexpr int Ta01Spt = 1462;
constexpr int Ta01Lpt = 1701;
constexpr int Ta01Mwkr = 1491;
constexpr int Ta01Lwkr = 1710;
constexpr int Ta01Mopnr = 1438;
constexpr int Ta01Fifo = 1486;
constexpr int Ta01Dispatch = 1639;

class InstanceWindows : public ProgramTest {
protected:
    // A drop of the file at Path onto the main window, as a file manager offers it; whether it was taken.
    static bool DropFile(const std::string& Path)
    {
        QMimeData Data;
        Data.setUrls({ QUrl::fromLocalFile(QString::fromStdString(Path)) });
        const QPointF At(400, 200);
        QDragEnterEvent Enter(At.toPoint(), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form1, &Enter);
        QDropEvent Drop(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Form1, &Drop);
        return Drop.isAccepted();
    }

    static TRulesForm* InstanceRules()
    {
        TShopWindows* Windows = Form2->InstanceWindows();
        return Windows ? Windows->Rules() : nullptr;
    }

    // The tables and the program's data file, to be found again unchanged.
    void Remember()
    {
        Times = DataCells(Form1->StringGrid1);
        Routes = DataCells(Form1->StringGrid2);
        FileBytes = DataFile();
    }
    void ExpectUnchanged() const
    {
        EXPECT_EQ(DataCells(Form1->StringGrid1), Times);
        EXPECT_EQ(DataCells(Form1->StringGrid2), Routes);
        EXPECT_EQ(DataFile(), FileBytes);
    }

    static TBox Told(const std::string& Text) { return { Text, "Алгоритм 5", 0x40 }; }
    static TBox Refused(const std::string& Text) { return { Text, "Ошибка в исходных данных", 0x30 }; }

    std::vector<std::string> Times;
    std::vector<std::string> Routes;
    std::string FileBytes;
};

} // namespace

TEST_F(InstanceWindows, Ta01OpensInTheComparisonWindowWhicheverWayItComesAndTheTablesStayAsTheyWere)
{
    struct Case {
        const char* Way;
        std::function<bool()> Open;
    };
    const Case Cases[] = {
        { "the command line", [] { return Form1->OpenFiles({ Ta01 }); } },
        { "a drop", [] { return DropFile(Ta01); } },
        { "the open call", [] { return Form1->OpenFile(Ta01); } },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Way);
        StartWith(WorkedExampleFile);
        Remember();
        EXPECT_TRUE(C.Open());
        EXPECT_EQ(Boxes.Boxes,
            std::vector<TBox>{ Told("Файл «" + Ta01
                + "» — 15 деталей × 15 станков, больше таблиц 10 × 10; он открыт в окне "
                  "«Сравнение правил».") });
        TRulesForm* Rules = InstanceRules();
        ASSERT_TRUE(Rules);
        EXPECT_TRUE(Rules->isVisible());
        EXPECT_EQ(Rules->windowTitle().toStdString(), "Сравнение правил — ta01 (15 × 15)");
        EXPECT_EQ(Rules->Routes().size(), 15u);
        EXPECT_EQ(Rules->Routes().Machines, 15);
        ASSERT_EQ(Rules->RowCount(), 7);
        EXPECT_EQ(Rules->RowName(0), "Алгоритм 5 (приоритеты: да · очереди: да)");
        EXPECT_EQ(Rules->RowBatchTime(0), Ta01Dispatch);
        const int RuleTimes[] = { Ta01Spt, Ta01Lpt, Ta01Mwkr, Ta01Lwkr, Ta01Mopnr, Ta01Fifo };
        for (int R = 0; R < 6; ++R) {
            EXPECT_EQ(Rules->RowName(R + 1),
                std::string(RuleCode(DispatchRules[static_cast<std::size_t>(R)])) + " · "
                    + std::string(RuleName(DispatchRules[static_cast<std::size_t>(R)])));
            EXPECT_EQ(Rules->RowBatchTime(R + 1), RuleTimes[R]);
        }
        // Every schedule shown is one of the instance's routes.
        for (int R = 0; R < Rules->RowCount(); ++R) {
            Rules->ChooseRow(R);
            EXPECT_EQ(CheckSchedule(Rules->Routes(), Rules->ShownSchedule()), "") << R;
        }
        // Neither the chart window nor the tables' own comparison came up: the tables were not run.
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_EQ(Form2->RulesWindow(), nullptr);
        ExpectUnchanged();
        // A run of the tables afterwards leaves the instance's comparison as it is.
        Click(Form1->Button1);
        EXPECT_EQ(Rules->RowBatchTime(0), Ta01Dispatch);
        EXPECT_EQ(Rules->windowTitle().toStdString(), "Сравнение правил — ta01 (15 × 15)");
        ASSERT_TRUE(Form1->close());
        EXPECT_EQ(DataFile(), WorkedExampleFile);
        TearDown();
        Boxes.Boxes.clear();
        SetUp();
    }
}

TEST_F(InstanceWindows, ACollectionOrATaillardFileOpensItsFirstInstanceAndSaysWhich)
{
    StartWith(WorkedExampleFile);
    Remember();
    const std::string Collection = Examples + "/instances/collection.txt";
    ASSERT_TRUE(Form1->OpenFile(Collection));
    EXPECT_EQ(Boxes.Boxes,
        std::vector<TBox>{ Told("Файл «" + Collection
            + "» — сборник из 2 задач; первая из них, «ft06» (6 деталей × 6 станков), открыта в окне "
              "«Сравнение правил».") });
    ASSERT_TRUE(InstanceRules());
    EXPECT_EQ(InstanceRules()->windowTitle().toStdString(), "Сравнение правил — ft06 (6 × 6)");
    // FT06: Алгоритм 5 takes 67, as on the tables.
    EXPECT_EQ(InstanceRules()->RowBatchTime(0), 67);

    Boxes.Boxes.clear();
    const std::string Taillard = Examples + "/instances/ft06.tai";
    ASSERT_TRUE(Form1->OpenFile(Taillard));
    EXPECT_EQ(Boxes.Boxes,
        std::vector<TBox>{ Told("Файл «" + Taillard
            + "» — задача «ft06.tai», 6 деталей × 6 станков; она открыта в окне "
              "«Сравнение правил».") });
    // The later file takes the comparison's place.
    EXPECT_EQ(InstanceRules()->windowTitle().toStdString(), "Сравнение правил — ft06.tai (6 × 6)");
    EXPECT_EQ(InstanceRules()->RowBatchTime(0), 67);
    ExpectUnchanged();
}

TEST_F(InstanceWindows, AFileBeyondTheTablesThatBreaksItsFormatIsRefusedByLineAndNothingOpens)
{
    StartWith(WorkedExampleFile);
    Remember();
    // Twelve parts on two machines, beyond the tables' ten parts, with line 4 (part 3) as the case makes it.
    const auto Twelve = [](const std::string& LineFour, int PartLines = 12) {
        std::string Bytes = "12 2\n";
        for (int Part = 1; Part <= PartLines; ++Part)
            Bytes += Part == 3 ? LineFour + "\n" : "0 3 1 4\n";
        return Bytes;
    };
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Refusal; // after "Файл «PATH», "
    };
    const Case Cases[] = {
        { "a machine outside the shop", Twelve("0 3 2 4"),
            "строка 4 («0 3 2 4»): деталь 3 идёт на станок 2, а станки в задаче нумеруются от 0 до 1." },
        { "an odd count of numbers", Twelve("0 3 1"),
            "строка 4 («0 3 1»): строка не состоит из пар чисел «станок время»." },
        { "a word among the numbers", Twelve("0 3 один 4"),
            "строка 4 («0 3 один 4»): строка не состоит из пар чисел «станок время»." },
        { "a part line missing", Twelve("0 3 1 4", 11),
            "строка 1 («12 2»): заявлено деталей 12, а строк с маршрутами деталей 11." },
        { "more parts than the program takes", "1001 2\n0 1 1 1\n",
            "строка 1 («1001 2»): деталей 1001, а программа принимает не больше 1000." },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Boxes.Boxes.clear();
        const std::string Path = Dir.File("large.txt");
        WriteBytes(Path, C.Bytes);
        EXPECT_FALSE(Form1->OpenFile(Path));
        EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Refused("Файл «" + Path + "», " + C.Refusal) });
        EXPECT_EQ(InstanceRules(), nullptr);
        ExpectUnchanged();
    }
    // The same shop whole opens, the tables still untouched.
    Boxes.Boxes.clear();
    const std::string Path = Dir.File("large.txt");
    WriteBytes(Path, Twelve("0 3 1 4"));
    EXPECT_TRUE(Form1->OpenFile(Path));
    EXPECT_EQ(Boxes.Boxes,
        std::vector<TBox>{ Told("Файл «" + Path
            + "» — 12 деталей × 2 станка, больше таблиц 10 × 10; он открыт в окне «Сравнение "
              "правил».") });
    ASSERT_TRUE(InstanceRules());
    EXPECT_EQ(InstanceRules()->windowTitle().toStdString(), "Сравнение правил — large.txt (12 × 2)");
    ExpectUnchanged();
}

TEST_F(InstanceWindows, TheBestAndTheHandMadeScheduleOfTheInstanceNameItAndNoRunOfTheTablesTouchesThem)
{
    StartWith(WorkedExampleFile);
    ASSERT_TRUE(Form1->OpenFile(Ta01));
    TRulesForm* Rules = InstanceRules();
    ASSERT_TRUE(Rules);
    // The search is a stand-in that gives SPT's schedule at once, unproven, with the trivial bound.
    Form2->BestSearchFunction = [](const TShopRoutes& Searched, const TBestOptions&) {
        TBestResult Result;
        Result.Outcome = TBestOutcome::BudgetSpent;
        Result.Schedule = ScheduleByRule(Searched, TDispatchRule::SPT).Schedule;
        Result.BatchTime = Ta01Spt;
        Result.LowerBound = TrivialLowerBound(Searched);
        return Result;
    };
    ChooseFromMenu(Rules, Rules->Image1, Rules->PopupMenu1, "Найти лучшее расписание…");
    TShopWindows* Windows = Form2->InstanceWindows();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Windows->Best() && Windows->Best()->isVisible(); }, 20000));
    TBestForm* Best = Windows->Best();
    EXPECT_EQ(Best->windowTitle().toStdString(), "Лучшее расписание — ta01 (15 × 15)");
    EXPECT_TRUE(Best->Comparison().starts_with(
        "Алгоритм 5: " + std::to_string(Ta01Dispatch) + " · лучшее: " + std::to_string(Ta01Spt)))
        << Best->Comparison();
    EXPECT_TRUE(Best->Document().Heading.starts_with("Лучшее расписание — ta01 (15 × 15)")) << Best->Document().Heading;
    // The comparison draws the best as its line.
    EXPECT_EQ(Rules->Bars(Rules->Image1->width()).Lines().size(), 2u);

    Rules->ChooseRow(5); // MOPNR, the shortest
    ChooseFromMenu(Rules, Rules->Image1, Rules->PopupMenu1, "Изменить расписание вручную…");
    THandForm* Hand = Windows->Hand();
    ASSERT_TRUE(Hand && Hand->isVisible());
    EXPECT_EQ(Hand->windowTitle().toStdString(), "Своё расписание — ta01 (15 × 15)");
    EXPECT_EQ(Hand->Routes(), Rules->Routes());
    EXPECT_EQ(Hand->Evaluated().BatchTime, Ta01Mopnr);
    EXPECT_TRUE(Hand->Document().Heading.starts_with("Своё расписание (от правила MOPNR) — ta01 (15 × 15)"))
        << Hand->Document().Heading;
    const std::string Figures = Hand->FiguresLabel->text().toStdString();
    EXPECT_NE(Figures.find("лучшее: " + std::to_string(Ta01Spt)), std::string::npos) << Figures;
    EXPECT_NE(Figures.find("Алгоритм 5: " + std::to_string(Ta01Dispatch)), std::string::npos) << Figures;
    // Every machine of the fifteen is walked by Tab, the last ones too.
    ASSERT_TRUE(ShowActive(Hand));
    Hand->Image1->setFocus();
    for (int Step = 0; Step < 15 * 15; ++Step)
        Press(Qt::Key_Tab);
    ASSERT_TRUE(Hand->Selected());
    EXPECT_EQ(Hand->Selected()->Machine, 14);

    // The tables' runs are of other tables, but not of the instance's earlier ones.
    Click(Form1->Button1);
    EXPECT_EQ(Best->windowTitle().toStdString(), "Лучшее расписание — ta01 (15 × 15)");
    EXPECT_EQ(Hand->windowTitle().toStdString(), "Своё расписание — ta01 (15 × 15)");
    EXPECT_EQ(Form2->BestForm(), nullptr);
    EXPECT_EQ(Form2->HandForm(), nullptr);
    EXPECT_EQ(Rules->Document().Heading.substr(0, std::string("Сравнение правил — ta01 (15 × 15)").size()),
        "Сравнение правил — ta01 (15 × 15)");
}

TEST_F(InstanceWindows, TheSearchOfTheLargestShopTellsItsFiguresAFewTimesASecondAndGoesOnWhenAsked)
{
    StartWith(WorkedExampleFile);
    ASSERT_TRUE(Form1->OpenFile(std::string(A5_INSTANCES_DIR) + "/ta71"));
    TRulesForm* Rules = InstanceRules();
    ASSERT_TRUE(Rules);
    Form2->BestBudgetSeconds = 60;
    ChooseFromMenu(Rules, Rules->Image1, Rules->PopupMenu1, "Найти лучшее расписание…");
    TShopWindows* Windows = Form2->InstanceWindows();
    ASSERT_TRUE(Windows->Search());
    QProgressDialog* Dialog = Windows->Search()->Dialog;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialog->labelText().contains("Разрыв с нижней границей: "); }, 30000));
    EXPECT_TRUE(Dialog->labelText().contains("Лучшее время обработки партии: ")) << Dialog->labelText().toStdString();
    EXPECT_TRUE(Dialog->labelText().contains("Нижняя граница: ")) << Dialog->labelText().toStdString();
    // The best so far is in its window from the start, and goes on there while the search runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Windows->Best() && Windows->Best()->isVisible(); }, 20000));
    TBestForm* Best = Windows->Best();
    EXPECT_NE(Best->Comparison().find(", поиск идёт)"), std::string::npos) << Best->Comparison();
    EXPECT_FALSE(Best->ContinueItem->isEnabled());
    // At first the search finds better schedules hundreds of times a second; the dialog and the window take the
    // latest five times a second, and between them the program answers the user.
    int Told = 0;
    int Drawn = 0;
    QString Text = Dialog->labelText();
    std::string Line = Best->Comparison();
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < 2000) {
        QTest::qWait(5);
        if (Dialog->labelText() != Text) {
            ++Told;
            Text = Dialog->labelText();
        }
        if (Best->Comparison() != Line) {
            ++Drawn;
            Line = Best->Comparison();
        }
    }
    EXPECT_GE(Told, 1);
    EXPECT_LE(Told, 12);
    EXPECT_LE(Drawn, 12);

    // Stopped, the best so far is the result, and the search goes on from it when asked.
    QTest::mouseClick(Dialog->findChild<QPushButton*>(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Windows->Search()->Running(); }, 20000));
    const int First = Best->Model().BatchTime;
    EXPECT_NE(Best->Comparison().find("поиск остановлен"), std::string::npos) << Best->Comparison();
    ASSERT_TRUE(Best->ContinueItem->isEnabled());
    ChooseFromMenu(Best, Best->Image1, Best->PopupMenu1, "Продолжить поиск");
    ASSERT_TRUE(Windows->Search() && Windows->Search()->Running());
    QTest::qWait(500);
    QTest::mouseClick(Windows->Search()->Dialog->findChild<QPushButton*>(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Windows->Search()->Running(); }, 20000));
    EXPECT_LE(Best->Model().BatchTime, First);
}
