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
    void SetUp() override
    {
        ProgramTest::SetUp();
        FSavedHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(UserHome.Path().string()));
        FSavedProbe = TForm1::FolderProbe;
        TForm1::FolderProbe = [this](const std::string& Folder) { return Folder != Dir.Path().string(); };
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        TForm1::FolderProbe = FSavedProbe;
        qputenv("XDG_DATA_HOME", FSavedHome);
    }
    static std::string UserDataPath()
    {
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
    ASSERT_TRUE(UserDataPath().starts_with(UserHome.Path().string()));
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 1), "4");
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
    Application->DestroyForms();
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

// Drops Data on the main window as a file manager would: the drag enters, then the drop.
bool Drop(QMimeData& Data)
{
    const QPointF At(400, 200);
    QDragEnterEvent Enter(At.toPoint(), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &Enter);
    if (!Enter.isAccepted())
        return false;
    QDropEvent DropEvent(At, Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &DropEvent);
    return true;
}

void DropFiles(const QList<QUrl>& Urls)
{
    QMimeData Data;
    Data.setUrls(Urls);
    ASSERT_TRUE(Drop(Data));
}

QUrl FileUrl(const std::string& Path)
{
    return QUrl::fromLocalFile(QString::fromStdString(Path));
}

TEST_F(ProgramTest, AnOpenedFileFillsTheTablesAndIsNeverWritten)
{
    StartWith("1 1 7\r\n");
    const std::string Other = Dir.File("other.txt");
    const std::string OtherBytes = "2 1 4\r\n1 2 2\r\n1 1 3\r\n2 2 1\r\n";
    WriteBytes(Other, OtherBytes);
    Form1->OpenFile(Other);
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 2), "2");
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 1), "4");
    EXPECT_EQ(Form1->StringGrid2->Cells(1, 1), "2");
    EXPECT_EQ(Form1->StringGrid2->Cells(1, 2), "1");
    // The program's own file follows at the run and at the close; the opened file stays as it was.
    Click(Form1->Button1);
    EXPECT_EQ(DataFile(), "1 2 2\r\n1 1 3\r\n2 1 4\r\n2 2 1\r\n");
    ASSERT_TRUE(Form1->close());
    EXPECT_EQ(ReadBytes(Other), OtherBytes);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, ADroppedFileIsOpenedWithTheSameRangeMessage)
{
    Start();
    const std::string Other = Dir.File("dropped.txt");
    WriteBytes(Other, "1 1 4\r\n11 5 5\r\n2 2 2\r\n");
    DropFiles({ FileUrl(Other) });
    EXPECT_EQ(Boxes.Boxes,
        (std::vector<TBox>{ { "Номер детали или станка не может быть больше 10", "Ошибка в исходных данных", 0x30 } }));
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "4");
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 2), "");
    EXPECT_EQ(ReadBytes(Other), "1 1 4\r\n11 5 5\r\n2 2 2\r\n");
}

TEST_F(ProgramTest, WhatIsNoReadableDataFileIsRefusedInABoxAndChangesNothing)
{
    StartWith(WorkedExampleFile);
    const std::vector<std::string> Before1 = DataCells(Form1->StringGrid1);
    const std::vector<std::string> Before2 = DataCells(Form1->StringGrid2);
    const std::string Missing = Dir.File("missing.txt");
    const std::string Folder = Dir.Path().string();
    const std::string NoFile = "Перетащите в окно один файл с данными.";
    struct Case {
        const char* Name;
        std::function<void()> Act;
        std::string Text;
    };
    const Case Cases[] = {
        { "missing by name", [&] { Form1->OpenFile(Missing); }, "Не удалось открыть файл " + Missing },
        { "folder by name", [&] { Form1->OpenFile(Folder); }, "Не удалось открыть файл " + Folder },
        { "missing dropped", [&] { DropFiles({ FileUrl(Missing) }); }, "Не удалось открыть файл " + Missing },
        { "folder dropped", [&] { DropFiles({ FileUrl(Folder) }); }, "Не удалось открыть файл " + Folder },
        { "web address", [&] { DropFiles({ QUrl("https://example.org/a.txt") }); }, NoFile },
        { "two files",
            [&] {
                DropFiles({ FileUrl(DataPath()), FileUrl(DataPath()) });
            },
            NoFile },
        { "text",
            [&] {
                QMimeData Data;
                Data.setText("1 1 5");
                ASSERT_TRUE(Drop(Data));
            },
            NoFile },
    };
    for (const Case& C : Cases) {
        Boxes.Boxes.clear();
        C.Act();
        EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { C.Text, "Алгоритм 5", 0x30 } })) << C.Name;
        EXPECT_EQ(DataCells(Form1->StringGrid1), Before1) << C.Name;
        EXPECT_EQ(DataCells(Form1->StringGrid2), Before2) << C.Name;
    }
}

} // namespace
