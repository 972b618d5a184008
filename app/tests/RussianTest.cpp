// A user whose system speaks no Russian still meets a Russian program: Qt's own buttons, the save dialog and
// the cell editor's menu included. And the save dialog leaves no settings file behind.

#include "ProgramFixture.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Runs Inspect on the modal dialog that the next call opens; Inspect closes it.
template <class Dialog> void WhenOpened(std::function<void(Dialog*)> Inspect)
{
    QTimer::singleShot(0, [Inspect] {
        auto* Open = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!Open) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        Inspect(Open);
    });
}

QStringList ButtonTexts(const QWidget* Owner)
{
    QStringList Texts;
    for (const QPushButton* Button : Owner->findChildren<QPushButton*>())
        if (Button->isVisible())
            Texts << Button->text().remove('&');
    Texts.sort();
    return Texts;
}

QStringList LabelTexts(const QWidget* Owner)
{
    QStringList Texts;
    for (const QLabel* Label : Owner->findChildren<QLabel*>())
        if (Label->isVisible() && !Label->text().isEmpty())
            Texts << Label->text().remove('&');
    Texts.sort();
    return Texts;
}

// The state of the settings file Qt would keep for the user, read at once: none may be written.
std::pair<bool, QDateTime> QtSettingsFile()
{
    const QFileInfo Info(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf");
    return { Info.exists(), Info.lastModified() };
}

TEST_F(ProgramTest, TheCloseQuestionAnswersDaOrNet)
{
    Start();
    const TBoxSink Recorder = Application->SetMessageSink({});
    QStringList Texts;
    WhenOpened<QMessageBox>([&](QMessageBox* Box) {
        Texts = ButtonTexts(Box);
        Box->button(QMessageBox::No)->click();
    });
    const int Answer = Application->MessageBox("Закрыть программу без сохранения?", "Алгоритм 5", 0x34);
    Application->SetMessageSink(Recorder);
    EXPECT_EQ(Answer, IDNO);
    EXPECT_EQ(Texts, (QStringList{ "Да", "Нет" }));
}

TEST_F(ProgramTest, TheSaveDialogSpeaksRussianAndLeavesNoSettingsFile)
{
    StartWith(WorkedExampleFile);
    Click(Form1->Button1);
    ASSERT_TRUE(Form2->isVisible());
    const auto SettingsBefore = QtSettingsFile();
    QStringList Buttons, Labels;
    const std::string Target = Dir.File("chart.png");
    WhenOpened<QFileDialog>([&](QFileDialog* Dialog) {
        Buttons = ButtonTexts(Dialog);
        Labels = LabelTexts(Dialog);
        Dialog->selectFile(QString::fromStdString(Target));
        static_cast<QDialog*>(Dialog)->accept();
    });
    Form2->SaveChart();
    // Qt may hold settings back until it ends; make it write what it holds now.
    QSettings(QSettings::UserScope, "QtProject").sync();
    EXPECT_TRUE(std::filesystem::exists(Target));
    EXPECT_EQ(Buttons, (QStringList{ "Отмена", "Сохранить" }));
    EXPECT_EQ(Labels, (QStringList{ "Имя файла:", "Перейти к:", "Типы файлов:" }));
    EXPECT_EQ(QtSettingsFile(), SettingsBefore);
}

TEST_F(ProgramTest, TheCellEditorsMenuSpeaksRussian)
{
    Start();
    ClickCell(Form1->StringGrid1, 2, 2);
    Type("5");
    auto* Editor = Form1->StringGrid1->findChild<QLineEdit*>();
    ASSERT_NE(Editor, nullptr);
    std::unique_ptr<QMenu> Menu(Editor->createStandardContextMenu());
    QStringList Texts;
    for (const QAction* Action : Menu->actions())
        if (!Action->isSeparator())
            Texts << Action->text().remove('&').section('\t', 0, 0);
    EXPECT_EQ(Texts,
        (QStringList{ "Отменить действие", "Повторить действие", "Вырезать", "Копировать", "Вставить", "Удалить",
            "Выделить всё" }));
}

} // namespace
