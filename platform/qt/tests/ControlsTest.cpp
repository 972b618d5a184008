/*
 * Drives real button, check box, group box, label and image widgets in a shown window and checks
 * what they tell their handlers and what they draw. A fresh window is built for each test, which
 * then clicks, presses keys or changes a widget and reads back the recorded calls, sizes or
 * pixels. A message box raised meanwhile lands in the recorder, so an error expected from a
 * handler is checked as a recorded box.
 */
#include "TBoxRecorder.h"
#include "TButton.h"
#include "TCheckBox.h"
#include "TGroupBox.h"
#include "TImage.h"
#include "TLabel.h"
#include "TestInput.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        Window->resize(400, 300);
        Box = new TGroupBox(Window.get(), "Рамка");
        Box->setGeometry(0, 0, 400, 300);
        Button = new TButton(Box, "Кнопка");
        Button->setGeometry(10, 20, 120, 25);
        Check = new TCheckBox(Box, "Флажок");
        Check->setGeometry(10, 60, 150, 17);
        ASSERT_TRUE(ShowActive(Window.get()));
    }

    // Declared before the window and so destroyed after it: a box raised while the widgets go is
    // still caught.
    TBoxRecorder Boxes;
    std::unique_ptr<QWidget> Window;
    TGroupBox* Box = nullptr;
    TButton* Button = nullptr;
    TCheckBox* Check = nullptr;
};

TEST_F(ControlsTest, SendersTellTheirClassByName)
{
    // Asking through the base pointer shows that the name comes from the object itself, not from
    // the type it is held by.
    const TObject* Senders[] = { Button, Check, Box };
    EXPECT_EQ(Senders[0]->ClassName(), "TButton");
    EXPECT_EQ(Senders[1]->ClassName(), "TCheckBox");
    EXPECT_EQ(Senders[2]->ClassName(), "TGroupBox");
}

TEST_F(ControlsTest, ButtonClicksByMouseSpaceAndEnter)
{
    std::vector<std::string> Senders;
    Button->OnClick = [&](TObject* Sender) { Senders.push_back(Sender->ClassName()); };
    QTest::mouseClick(Button, Qt::LeftButton);
    // The mouse click needs no focus, but the two keys go to the focused widget.
    Button->setFocus();
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
    EXPECT_EQ(Senders, (std::vector<std::string>{ "TButton", "TButton", "TButton" }));
}

TEST_F(ControlsTest, CheckBoxClicksOnlyWhenTheUserChangesIt)
{
    std::vector<bool> StateInHandler;
    Check->OnClick = [&](TObject* Sender) { StateInHandler.push_back(dynamic_cast<TCheckBox*>(Sender)->Checked()); };
    // Changes made by the program leave OnClick silent, so the list is still empty when the first
    // real click comes.
    Check->SetChecked(true);
    Check->SetChecked(false);
    EXPECT_TRUE(StateInHandler.empty());
    QTest::mouseClick(Check, Qt::LeftButton, {}, QPoint(8, 8));
    Check->setFocus();
    Press(Qt::Key_Space);
    // The box has its new state when the handler reads it.
    EXPECT_EQ(StateInHandler, (std::vector<bool>{ true, false }));
}

TEST_F(ControlsTest, AnErrorInAClickHandlerIsReported)
{
    Button->OnClick = [](TObject*) { throw EConvertError("'12a' is not a valid integer value"); };
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { "'12a' is not a valid integer value.", "Алгоритм 5", 0x10 } }));
}

TEST_F(ControlsTest, LabelStartsALineAtEveryLineFeedAndFitsItsText)
{
    auto* Label = new TLabel(Box);
    Label->move(200, 20);
    Label->SetCaption("Н");
    const QSize One = Label->size();
    Label->SetCaption("Н\nо\nм\nе\nр");
    const QSize Five = Label->size();
    const int LineHeight = QFontMetrics(Label->font()).lineSpacing();
    // One pixel of slack is allowed below five line spacings, while staying under six shows that
    // no blank line is added.
    EXPECT_GE(Five.height(), 5 * LineHeight - 1);
    EXPECT_LT(Five.height(), 6 * LineHeight);
    EXPECT_LT(One.height(), 2 * LineHeight);
    EXPECT_LT(Five.width(), 3 * QFontMetrics(Label->font()).horizontalAdvance("Н"));

    // A larger font grows the label with it.
    QFont Big = Label->font();
    // A font sized in points reports a pixel size of -1, which cannot be doubled, so 26 is used
    // then.
    Big.setPixelSize(Big.pixelSize() > 0 ? Big.pixelSize() * 2 : 26);
    Label->setFont(Big);
    EXPECT_GT(Label->height(), Five.height());
}

TEST_F(ControlsTest, ImageShowsItsPictureAtTheTopLeftUnscaled)
{
    auto* Image = new TImage(Window.get());
    Image->setGeometry(0, 0, 100, 80);
    Image->Picture() = QImage(40, 30, QImage::Format_RGB32);
    Image->Picture().fill(Qt::red);
    Image->Picture().setPixelColor(39, 29, Qt::blue);
    Image->show();
    const QImage Shot = Image->grab().toImage();
    EXPECT_EQ(Shot.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(Shot.pixelColor(39, 29), QColor(Qt::blue));
    // The picture ends at pixel (39, 29). Red just past it would mean that it was stretched over
    // the 100 x 80 widget or moved from the corner.
    EXPECT_NE(Shot.pixelColor(41, 31), QColor(Qt::red));
    EXPECT_NE(Shot.pixelColor(99, 79), QColor(Qt::red));
}

} // namespace
