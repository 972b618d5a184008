/*
 * Checks which files the main window reads, writes and refuses. The tests start the program with a
 * data file beside it or in the user's folder, feed it other files through OpenFile, OpenFiles or
 * synthetic drag events, then compare grid cells, recorded message boxes and bytes on disk.
 * StringGrid1 holds a time per part and machine, and StringGrid2 the machine at each step of a
 * part's route, so one "part machine time" line touches both. A run or a close writes the grids to
 * the program's own data file, so many tests end with one: a wrongly filled grid would show up
 * there.
 */
#include "ProgramFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <QtGlobal>

#include <functional>

namespace {

// The program installed in a folder it may not write: its data file lives in the user's data folder,
// which the test keeps in a fresh folder of its own.
class InstalledProgramTest : public ProgramTest {
protected:
    // The redirected home and the probe must be in place before a test calls Start or StartWith,
    // because the window settles its data path from them. That is why the base set-up runs first
    // and the start is left to each test.
    void SetUp() override
    {
        ProgramTest::SetUp();
        FSavedHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(UserHome.Path().string()));
        // The probe is a static of TForm1, shared by the tests in this process, so the old one is
        // kept and put back in TearDown. The replacement answers false for the program's folder
        // alone, and true for any other.
        FSavedProbe = TForm1::FolderProbe;
        TForm1::FolderProbe = [this](const std::string& Folder) { return Folder != Dir.Path().string(); };
    }
    // The base is torn down while the redirection still stands, so that anything written on the
    // way out lands in the temporary folder and not in the real user's home.
    void TearDown() override
    {
        ProgramTest::TearDown();
        TForm1::FolderProbe = FSavedProbe;
        qputenv("XDG_DATA_HOME", FSavedHome);
    }
    static std::string UserDataPath()
    {
        // Asked afresh at each call, since the answer depends on XDG_DATA_HOME and on the
        // application's name; a value taken before SetUp would point to the real home.
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() + "/algorithm5.txt";
    }

    TTempDir UserHome;

private:
    QByteArray FSavedHome;
    TFolderProbe FSavedProbe;
};

TEST_F(InstalledProgramTest, FirstStartReadsTheShippedFileAndWritesOnlyInTheUserFolder)
{
    StartWith(WorkedExampleFile);
    ASSERT_EQ(Form1->DataPath(), UserDataPath());
    // Both path checks are ASSERTs: if the path lay outside the temporary home, the test would
    // stop here, before the run below writes to it.
    ASSERT_TRUE(UserDataPath().starts_with(UserHome.Path().string()));
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 1), "4");
    // Column 3, row 1 is part 3 on machine 1 with time 5. The second grid then says that part 3's
    // first step is machine 1; together they become the line "3 1 5" at the end of the user's
    // file.
    TypeCells(Form1->StringGrid1, { { 3, 1, "5" } });
    TypeCells(Form1->StringGrid2, { { 3, 1, "1" } });
    Click(Form1->Button1);
    EXPECT_EQ(ReadBytes(UserDataPath()), std::string(WorkedExampleFile) + "3 1 5\r\n");
    ASSERT_TRUE(Form1->close());
    EXPECT_EQ(DataFile(), WorkedExampleFile);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(InstalledProgramTest, LaterStartsReadTheUserFileAndNeverTheShippedOne)
{
    StartWith(WorkedExampleFile);
    ASSERT_TRUE(Form1->close());
    // Closing leaves the forms in existence; they are destroyed so that Start builds new ones,
    // which have to read the data file again.
    Application->DestroyForms();
    // The shipped file has 3 at part 1, machine 1 and 4 at part 2, machine 1. Reading 9 and an
    // empty cell therefore shows that the user's file replaces the shipped one and is not merged
    // with it.
    WriteBytes(UserDataPath(), "1 1 9\r\n");
    Start();
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "9");
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 1), "");
    EXPECT_EQ(DataFile(), WorkedExampleFile);
}

TEST_F(ProgramTest, AWritableProgramFolderKeepsTheFileBesideTheProgram)
{
    Start();
    EXPECT_EQ(Form1->DataPath(), DataPath());
}

} // namespace

namespace {

// What the drag source learns of its drop: whether the window took it, and as what.
struct TDropAnswer {
    bool Accepted = false;
    Qt::DropAction Action = Qt::IgnoreAction;
};

// Drops Data on the main window as a file manager would: the drag enters, then the drop. The source
// allows a copy or a move and, as with Shift held, proposes the move, which would delete the file.
TDropAnswer Drop(QMimeData& Data)
{
    const QPointF At(400, 200);
    const Qt::DropActions Allowed = Qt::CopyAction | Qt::MoveAction;
    // The enter goes before the drop because Qt hands a drop to the widget that accepted the
    // enter. Both events hold only a pointer to Data, which must outlive them.
    QDragEnterEvent Enter(At.toPoint(), Allowed, &Data, Qt::LeftButton, Qt::ShiftModifier);
    // Guards the helper itself: if Shift did not make the move the proposed action, the check for
    // a copy below would prove nothing.
    EXPECT_EQ(Enter.proposedAction(), Qt::MoveAction);
    QApplication::sendEvent(Form1, &Enter);
    EXPECT_TRUE(Enter.isAccepted()) << "whatever is dragged is taken, so that a wrong drop can be told so";
    EXPECT_EQ(Enter.dropAction(), Qt::CopyAction);
    // A new event starts again from the proposed move, so the window has to choose the copy a
    // second time; what it chose on entering does not carry over.
    QDropEvent DropEvent(At, Allowed, &Data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(Form1, &DropEvent);
    return { DropEvent.isAccepted(), DropEvent.dropAction() };
}

TDropAnswer DropFiles(const QList<QUrl>& Urls)
{
    QMimeData Data;
    Data.setUrls(Urls);
    return Drop(Data);
}

QUrl FileUrl(const std::string& Path)
{
    return QUrl::fromLocalFile(QString::fromStdString(Path));
}

TEST_F(ProgramTest, AnOpenedFileFillsTheTablesAndIsNeverWritten)
{
    StartWith("1 1 7\r\n");
    const std::string Other = Dir.File("other.txt");
    // Part 2's line stands before part 1's, and part 1 visits machine 2 before machine 1, so both
    // grouping by part and route order can be told from the order of the lines.
    const std::string OtherBytes = "2 1 4\r\n1 2 2\r\n1 1 3\r\n2 2 1\r\n";
    WriteBytes(Other, OtherBytes);
    Form1->OpenFile(Other);
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 2), "2");
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 1), "4");
    EXPECT_EQ(Form1->StringGrid2->Cells(1, 1), "2");
    EXPECT_EQ(Form1->StringGrid2->Cells(1, 2), "1");
    // The program's own file follows at the run and at the close; the opened file stays as it was.
    Click(Form1->Button1);
    // Parts come out in ascending order, and each part's lines in route order: part 1 keeps
    // machine 2 before machine 1. The time 7 from the start is gone, as opening replaces the
    // tables.
    EXPECT_EQ(DataFile(), "1 2 2\r\n1 1 3\r\n2 1 4\r\n2 2 1\r\n");
    ASSERT_TRUE(Form1->close());
    EXPECT_EQ(ReadBytes(Other), OtherBytes);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, ADroppedFileIsTakenAsACopy)
{
    Start();
    const std::string Other = Dir.File("dropped.txt");
    WriteBytes(Other, "1 1 4\r\n2 2 2\r\n");
    const TDropAnswer Answer = DropFiles({ FileUrl(Other) });
    EXPECT_TRUE(Answer.Accepted);
    EXPECT_EQ(Answer.Action, Qt::CopyAction) << "the source proposed a move, which would delete the file";
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "4");
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 2), "2");
    EXPECT_EQ(ReadBytes(Other), "1 1 4\r\n2 2 2\r\n");
}

// Reading the good lines before a bad number would put part of the file into the tables, and the next run or
// the close would write that part over the program's own data file: the file is refused whole instead.
TEST_F(ProgramTest, AFileWithAPartOrMachineNumberOutOfRangeIsRefusedWholeAndLosesNothing)
{
    StartWith(WorkedExampleFile);
    const std::vector<std::string> Before1 = DataCells(Form1->StringGrid1);
    const std::vector<std::string> Before2 = DataCells(Form1->StringGrid2);
    const auto Refused = [](const std::string& Path, int Line, const std::string& Why) {
        return TBox{ "Файл «" + Path + "» не открыт: строка " + std::to_string(Line) + ": номер детали или станка "
                + Why + ".",
            "Ошибка в исходных данных", 0x30 };
    };
    struct Case {
        const char* Name;
        std::string Bytes;
        // Chooses the way in: a drop or OpenFile. Both must refuse with the same box.
        bool Dropped;
        int Line;
        const char* Why;
    };
    // Part and machine numbers run from 1 to 10. Where a good line comes first it gives part 1 on
    // machine 1 the time 5, while the tables hold 3, so a partly read file would show in the
    // comparison. Line counts from 1 and names the bad line.
    const Case Cases[] = {
        { "a part above 10, opened", "1 1 5\r\n11 2 3\r\n", false, 2, "больше 10" },
        { "a part above 10, dropped", "1 1 5\r\n11 2 3\r\n", true, 2, "больше 10" },
        { "a machine above 10", "1 1 5\r\n2 2 2\r\n3 11 3\r\n", false, 3, "больше 10" },
        { "the part 100", "1 1 5\r\n100 1 1\r\n", true, 2, "больше 10" },
        { "the part 0", "1 1 5\r\n0 2 3\r\n", false, 2, "меньше 1" },
        { "a negative machine", "1 -3 5\r\n", true, 1, "меньше 1" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Emptied for each case, so that the comparison below demands exactly one box, raised by
        // this file.
        Boxes.Boxes.clear();
        const std::string Path = Dir.File("range.txt");
        WriteBytes(Path, C.Bytes);
        const bool Taken = C.Dropped ? DropFiles({ FileUrl(Path) }).Accepted : Form1->OpenFile(Path);
        EXPECT_FALSE(Taken);
        EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Refused(Path, C.Line, C.Why) });
        EXPECT_EQ(DataCells(Form1->StringGrid1), Before1);
        EXPECT_EQ(DataCells(Form1->StringGrid2), Before2);
        EXPECT_EQ(ReadBytes(Path), C.Bytes);
    }
    Boxes.Boxes.clear();
    // The run and the close both write the tables out; an unchanged data file after each shows
    // that no refused line was left waiting in the window.
    Click(Form1->Button1);
    EXPECT_EQ(DataFile(), WorkedExampleFile);
    ASSERT_TRUE(Form1->close());
    EXPECT_EQ(DataFile(), WorkedExampleFile);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, AnInstanceInTheStandardFormatOpensAsItsDataFileDoes)
{
    StartWith(WorkedExampleFile);
    const std::string Examples = A5_EXAMPLES_DIR;
    ASSERT_TRUE(Form1->OpenFile(Examples + "/classic/FT06.txt"));
    const std::vector<std::string> Times = DataCells(Form1->StringGrid1);
    const std::vector<std::string> Routes = DataCells(Form1->StringGrid2);
    // Puts other data into the tables in between; otherwise they would still hold FT06 and the
    // drop could pass without reading anything.
    ASSERT_TRUE(Form1->OpenFile(Examples + "/worked-example.txt"));
    const TDropAnswer Answer = DropFiles({ FileUrl(Examples + "/standard/ft06.jss") });
    EXPECT_TRUE(Answer.Accepted);
    EXPECT_EQ(DataCells(Form1->StringGrid1), Times);
    EXPECT_EQ(DataCells(Form1->StringGrid2), Routes);
    EXPECT_TRUE(Boxes.Boxes.empty());

    // One the tables cannot hold is refused whole, in the box that refuses a file that is no data file.
    const std::string Twice = Dir.File("twice.jss");
    // One part, two machines, then pairs of machine and time with machines counted from 0: machine
    // 0 for 3, machine 1 for 4, machine 0 again for 5. The times 3 and 5 would need the same cell
    // of StringGrid1.
    WriteBytes(Twice, "1 2\n0 3 1 4 0 5\n");
    EXPECT_FALSE(Form1->OpenFile(Twice));
    const TBox Refusal{ "Деталь 1 в файле «" + Twice
            + "» (строка 2) дважды проходит станок 0, а в таблице времени для детали на каждом станке есть место "
              "только для одного времени.",
        "Ошибка в исходных данных", 0x30 };
    EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Refusal });
    EXPECT_EQ(DataCells(Form1->StringGrid1), Times);

    // The program's own file is written in its own format at the close.
    ASSERT_TRUE(Form1->close());
    // Matching the classic file byte for byte also shows that the refused file left nothing
    // behind.
    EXPECT_EQ(DataFile(), ReadBytes(Examples + "/classic/FT06.txt"));
}

TEST_F(ProgramTest, ASourceThatOnlyLetsItsFileBeMovedIsTurnedAway)
{
    StartWith(WorkedExampleFile);
    const std::string Other = Dir.File("moved.txt");
    WriteBytes(Other, "1 1 9\r\n");
    QMimeData Data;
    Data.setUrls({ FileUrl(Other) });
    const QPointF At(400, 200);
    // Only a move is allowed here, so the window cannot answer with a copy. The Drop helper does
    // not fit, because it expects the enter to be accepted.
    QDragEnterEvent Enter(At.toPoint(), Qt::MoveAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &Enter);
    EXPECT_FALSE(Enter.isAccepted());
    QDropEvent DropEvent(At, Qt::MoveAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &DropEvent);
    EXPECT_FALSE(DropEvent.isAccepted());
    // Still the worked example's time, not the 9 of the dragged file; the refusal raises no box
    // either.
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "3");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, WhatIsNoDataFileIsRefusedInABoxAndChangesNeitherTheTablesNorTheDataFile)
{
    StartWith(WorkedExampleFile);
    const std::vector<std::string> Before1 = DataCells(Form1->StringGrid1);
    const std::vector<std::string> Before2 = DataCells(Form1->StringGrid2);
    const std::string Missing = Dir.File("missing.txt");
    const std::string Folder = Dir.Path().string();
    const std::string Program = Dir.File("program.bin");
    // The first 300 bytes of a program: its header, then mostly zero bytes.
    const std::string ProgramStart = "\x7F"
                                     "ELF\x02\x01\x01"
        + std::string(293, '\0');
    // Seven header bytes and 293 zeros make the 300. The literal is split after \x7F because the E
    // that follows would be read as one more hex digit.
    WriteBytes(Program, ProgramStart);
    const std::string Empty = Dir.File("empty.txt");
    WriteBytes(Empty, "");
    const std::string TwoNumbers = Dir.File("two.txt");
    WriteBytes(TwoNumbers, "1 1 5\r\n2 2\r\n");
    // A valid file, used only in the cases that name or drop it twice, so the refusal can only
    // come from the number of files.
    const std::string Good = Dir.File("good.txt");
    WriteBytes(Good, "1 1 5\r\n");
    const TBox NoFile{ "Перетащите в окно один файл с данными.", "Алгоритм 5", 0x30 };
    const auto CannotOpen = [](const std::string& Path) {
        return TBox{ "Не удалось открыть файл " + Path, "Алгоритм 5", 0x30 };
    };
    const auto NotData = [](const std::string& Path, int Line, const std::string& Shown) {
        return TBox{ "Файл «" + Path + "» не является файлом данных: строка " + std::to_string(Line) + " («" + Shown
                + "») не состоит из трёх чисел «деталь станок время».",
            "Ошибка в исходных данных", 0x30 };
    };
    const TBox NoData{ "В файле нет данных: «" + Empty + "».", "Ошибка в исходных данных", 0x30 };
    const TBox TwoNamed{ "Укажите в командной строке один файл с данными.", "Алгоритм 5", 0x30 };
    // A line that is no text is not shown: its bytes would only be marks and noise in the box.
    const TBox ProgramRefused{ "Файл «" + Program
            + "» не является файлом данных: строка 1 (двоичные данные) не состоит из трёх чисел «деталь станок время».",
        "Ошибка в исходных данных", 0x30 };
    struct Case {
        const char* Name;
        // Opens or drops; returns whether the window says it took the file.
        std::function<bool()> Act;
        TBox Box;
    };
    // A missing file, a folder, a program and an empty file each come by name and by drop, and
    // must give the same box both ways. The lambdas capture the paths by reference, which holds
    // because they run inside this test.
    const Case Cases[] = {
        { "missing by name", [&] { return Form1->OpenFile(Missing); }, CannotOpen(Missing) },
        { "folder by name", [&] { return Form1->OpenFile(Folder); }, CannotOpen(Folder) },
        { "program by name", [&] { return Form1->OpenFile(Program); }, ProgramRefused },
        { "empty by name", [&] { return Form1->OpenFile(Empty); }, NoData },
        { "two numbers by name", [&] { return Form1->OpenFile(TwoNumbers); }, NotData(TwoNumbers, 2, "2 2") },
        { "two files named",
            [&] {
                return Form1->OpenFiles({ Good, Good });
            },
            TwoNamed },
        { "missing dropped", [&] { return DropFiles({ FileUrl(Missing) }).Accepted; }, CannotOpen(Missing) },
        { "folder dropped", [&] { return DropFiles({ FileUrl(Folder) }).Accepted; }, CannotOpen(Folder) },
        { "program dropped", [&] { return DropFiles({ FileUrl(Program) }).Accepted; }, ProgramRefused },
        { "empty dropped", [&] { return DropFiles({ FileUrl(Empty) }).Accepted; }, NoData },
        { "web address", [&] { return DropFiles({ QUrl("https://example.org/a.txt") }).Accepted; }, NoFile },
        { "two files dropped",
            [&] {
                return DropFiles({ FileUrl(Good), FileUrl(Good) }).Accepted;
            },
            NoFile },
        { "text",
            [&] {
                QMimeData Data;
                // The text would be a valid data line in a file, yet it is refused: a drop counts
                // only if it brings a file.
                Data.setText("1 1 5");
                return Drop(Data).Accepted;
            },
            NoFile },
    };
    for (const Case& C : Cases) {
        Boxes.Boxes.clear();
        EXPECT_FALSE(C.Act()) << C.Name;
        EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ C.Box }) << C.Name;
        EXPECT_EQ(DataCells(Form1->StringGrid1), Before1) << C.Name;
        EXPECT_EQ(DataCells(Form1->StringGrid2), Before2) << C.Name;
    }
    Boxes.Boxes.clear();
    ASSERT_TRUE(Form1->close());
    EXPECT_EQ(DataFile(), WorkedExampleFile);
    EXPECT_EQ(ReadBytes(Program), ProgramStart);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, OneFileOnTheCommandLineIsOpened)
{
    Start();
    const std::string Other = Dir.File("other.txt");
    WriteBytes(Other, "2 3 4\r\n");
    EXPECT_TRUE(Form1->OpenFiles({ Other }));
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 3), "4");
    EXPECT_EQ(Form1->StringGrid2->Cells(2, 1), "3");
    // An empty list returns false like a refusal, but raises no box and leaves the tables alone:
    // starting without a file name is no mistake, unlike naming two.
    EXPECT_FALSE(Form1->OpenFiles({}));
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 3), "4");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

} // namespace
