/*
 * Checks the application object's services: reporting errors, asking through message boxes,
 * Russian texts for Qt's own widgets, the program's path, and the life of forms from creation to
 * closing. All the tests share the one global application, so the form tests destroy their forms
 * afterwards and a recorder takes over the message sink only while it lives. Errors thrown in
 * handlers are followed to the box they end in, with the caller expected to carry on.
 */
#include "TApplication.h"
#include "TBoxRecorder.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TestInput.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The last character decides: '!', ')' and '-' are coded below the full stop and '.' equals it, so
// nothing is added, while '7' and letters are coded above it. An empty message has no last
// character and stays empty.
TEST(TApplication, ExceptionReportAddsAFullStopOnlyAfterACharacterCodedAboveIt)
{
    struct Case {
        std::string Message, Shown;
    };
    const Case Cases[] = {
        { "'12a' is not a valid integer value", "'12a' is not a valid integer value." },
        { "Grid index out of range", "Grid index out of range." },
        { "Ends with a stop.", "Ends with a stop." },
        { "Exclaims!", "Exclaims!" },
        { "(in brackets)", "(in brackets)" },
        { "dash -", "dash -" },
        { "number 7", "number 7." },
        { "Ошибка", "Ошибка." },
        { "", "" },
    };
    for (const Case& C : Cases) {
        // A new recorder for each case keeps the list to that case's single box.
        TBoxRecorder Boxes;
        Application->ShowException(Exception(C.Message));
        EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { C.Shown, "Алгоритм 5", MB_ICONERROR } })) << C.Message;
    }
}

TEST(TApplication, ShowMessageAndMessageBoxGoThroughTheSink)
{
    TBoxRecorder Boxes;
    // One answer is queued for two Yes/No boxes: the first takes it, the second finds the queue
    // empty and gets No. The boxes with only an OK button leave the queue alone.
    Boxes.Answers = { IDYES };
    Application->ShowMessage("Строка 1\nСтрока 2");
    EXPECT_EQ(Application->MessageBox("Текст", "Ошибка в исходных данных", 0x30), IDOK);
    // MB_YESNO is 4 and MB_ICONWARNING is 0x30, hence the 0x34 expected below.
    EXPECT_EQ(Application->MessageBox("Закрыть?", "Алгоритм 5", MB_YESNO | MB_ICONWARNING), IDYES);
    EXPECT_EQ(Application->MessageBox("Закрыть?", "Алгоритм 5", MB_YESNO | MB_ICONWARNING), IDNO);
    Application->Sink()("Из ядра", "Заголовок", 0x30);
    EXPECT_EQ(Boxes.Boxes,
        (std::vector<TBox>{ { "Строка 1\nСтрока 2", "Алгоритм 5", 0 }, { "Текст", "Ошибка в исходных данных", 0x30 },
            { "Закрыть?", "Алгоритм 5", 0x34 }, { "Закрыть?", "Алгоритм 5", 0x34 },
            { "Из ядра", "Заголовок", 0x30 } }));
}

TEST(TApplication, GuardReportsAnExceptionAndTheApplicationGoesOn)
{
    TBoxRecorder Boxes;
    bool After = false;
    EXPECT_FALSE(Application->Guard([&] {
        throw EConvertError("'x' is not a valid integer value");
        // Must not be reached: Guard reports the error and returns false, but does not resume the
        // function it was given.
        After = true;
    }));
    EXPECT_TRUE(Application->Guard([] {}));
    EXPECT_FALSE(After);
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { "'x' is not a valid integer value.", "Алгоритм 5", 0x10 } }));
}

// An object whose event handler lets an error out, as a careless handler might.
class TThrowingObject : public QObject {
public:
    bool event(QEvent* Event) override
    {
        if (Event->type() == QEvent::User)
            throw Exception("Escaped");
        return QObject::event(Event);
    }
};

TEST(TApplication, AnExceptionThatEscapesAHandlerIsStillReportedAndStopsThere)
{
    TBoxRecorder Boxes;
    TThrowingObject Object;
    QEvent Event(QEvent::User);
    // The error is thrown inside the object's event(), outside any Guard call of this test, so it
    // has to be caught on the way between there and this call.
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&Object, &Event));
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { "Escaped.", "Алгоритм 5", 0x10 } }));
}

TEST(TApplication, QtsOwnTextsAreRussianFromTheProgramItself)
{
    // Built into the program, so a system without Qt's translations gets Russian buttons and dialogs too.
    const QString BuiltIn = QString::fromLatin1(QtRussianTranslation);
    // Qt reads a path that starts with ":/" from the resources compiled into the program, not from
    // the disk.
    EXPECT_TRUE(BuiltIn.startsWith(":/"));
    ASSERT_TRUE(QFile::exists(BuiltIn));
    QTranslator FromProgram;
    ASSERT_TRUE(FromProgram.load(BuiltIn));
    EXPECT_EQ(FromProgram.translate("QPlatformTheme", "&Yes").toStdString(), "&Да");
    EXPECT_EQ(FromProgram.translate("QPlatformTheme", "Cancel").toStdString(), "Отмена");
    // And the application speaks it; WithoutSystemTranslations.sh runs this test where Qt finds none of its own.
    QDialogButtonBox Buttons(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
    EXPECT_EQ(Buttons.button(QDialogButtonBox::Yes)->text().toStdString(), "&Да");
    EXPECT_EQ(Buttons.button(QDialogButtonBox::Cancel)->text().toStdString(), "Отмена");
}

TEST(TApplication, ExeNameIsTheRunningProgramUnlessTestsPlaceItElsewhere)
{
    EXPECT_EQ(Application->ExeName(), QCoreApplication::applicationFilePath().toStdString());
    Application->SetExeName("/tmp/somewhere/algorithm5");
    EXPECT_EQ(Application->ExeName(), "/tmp/somewhere/algorithm5");
    Application->SetExeName("");
}

class TPlainForm : public TForm {
public:
    TPlainForm()
    {
        ++Constructed;
        resize(200, 100); // a resize while constructing fires no OnResize: none is wired yet, and none is due
    }
    static inline int Constructed = 0;
};

class TFailingForm : public TForm {
public:
    TFailingForm() { throw Exception("Cannot build"); }
};

class FormsTest : public ::testing::Test {
protected:
    // The application outlives the test. A form left behind would still be its main form, and the
    // next test's first form would not become it.
    void TearDown() override { Application->DestroyForms(); }
    TBoxRecorder Boxes;
    // DestroyForms sets these references back to null, so they must still exist when it runs. As
    // fixture members they outlive TearDown.
    TPlainForm* Main = nullptr;
    TPlainForm* Other = nullptr;
};

TEST_F(FormsTest, TheFirstFormIsTheMainOneAndDestroyingFormsForgetsThem)
{
    Application->CreateForm(Main);
    Application->CreateForm(Other);
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Application->MainForm(), Main);
    EXPECT_FALSE(Main->isVisible());
    EXPECT_FALSE(Other->isVisible());
    Application->DestroyForms();
    EXPECT_EQ(Main, nullptr);
    EXPECT_EQ(Other, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormsTest, AFormWhoseConstructorFailsLeavesItsReferenceEmpty)
{
    // A pointer that is not null and is not dereferenced: finding null in it afterwards proves
    // that CreateForm cleared it rather than left it as it was.
    TFailingForm* Failing = reinterpret_cast<TFailingForm*>(this);
    EXPECT_THROW(Application->CreateForm(Failing), Exception);
    EXPECT_EQ(Failing, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormsTest, RunShowsTheMainFormAndEndsWhenItCloses)
{
    Application->CreateForm(Main);
    Application->CreateForm(Other);
    bool ShownWhenRunning = false;
    bool OtherClosedOnly = false;
    // Queued now, run once the event loop inside Run is going. It closes the main form, without
    // which Run would not return.
    QTimer::singleShot(0, [&] {
        ShownWhenRunning = Main->isVisible();
        Other->show();
        Other->close();
        // Closing a form that is not the main one hides just that form, and the loop goes on.
        OtherClosedOnly = !Other->isVisible() && Main->isVisible();
        Main->close();
    });
    Application->Run();
    EXPECT_TRUE(ShownWhenRunning);
    EXPECT_TRUE(OtherClosedOnly);
    EXPECT_FALSE(Main->isVisible());
}

TEST_F(FormsTest, CloseHandlerCanKeepTheWindowOpenByActionOrByError)
{
    Application->CreateForm(Main);
    Main->show();
    int Calls = 0;
    TCloseAction Given = caNone;
    // Three closes take three paths. The first sets caNone and the form stays; the second throws,
    // which is reported and also keeps the form; the third leaves the action at the caFree it was
    // given, and the form closes.
    Main->OnClose = [&](TObject* Sender, TCloseAction& Action) {
        EXPECT_EQ(Sender, static_cast<TObject*>(Main));
        Given = Action;
        if (++Calls == 1)
            Action = caNone;
        else if (Calls == 2)
            throw EConvertError("'a' is not a valid integer value");
    };
    EXPECT_FALSE(Main->close());
    EXPECT_EQ(Given, caFree);
    EXPECT_FALSE(Main->close());
    EXPECT_TRUE(Main->isVisible());
    EXPECT_TRUE(Main->close());
    EXPECT_FALSE(Main->isVisible());
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { "'a' is not a valid integer value.", "Алгоритм 5", 0x10 } }));
}

TEST_F(FormsTest, ResizeFiresWhenShownAndOnEveryChangeWithAClientImageAlreadyFitted)
{
    Application->CreateForm(Main);
    auto* Image = new TImage(Main);
    Image->Align = alClient;
    auto* Button = new TButton(Main, "OK");
    Button->setGeometry(10, 10, 80, 25);
    auto* Unaligned = new TImage(Main);
    Unaligned->setGeometry(5, 5, 20, 20);
    std::vector<QSize> Seen;
    // Taking the image's size inside the handler shows that aligned children are fitted before
    // OnResize fires. Had the order been the other way round, an old size would be seen.
    Main->OnResize = [&](TObject*) { Seen.push_back(Image->size()); };
    Main->SetBounds(30, 40, 320, 240);
    EXPECT_TRUE(Seen.empty()); // hidden: the size waits for the show
    ASSERT_TRUE(ShowActive(Main));
    Main->resize(300, 200);
    // The show delivers the 320 x 240 set while hidden, as one call, and the later resize delivers
    // the second.
    EXPECT_EQ(Seen, (std::vector<QSize>{ { 320, 240 }, { 300, 200 } }));
}

TEST_F(FormsTest, AnErrorInTheResizeHandlerIsReported)
{
    Application->CreateForm(Main);
    Main->OnResize = [](TObject*) { throw Exception("Floating point division by zero"); };
    // Showing the form fires the first OnResize, so no separate resize is needed to reach the
    // handler.
    Main->show();
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { "Floating point division by zero.", "Алгоритм 5", 0x10 } }));
}

} // namespace
