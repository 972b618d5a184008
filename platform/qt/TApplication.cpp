#include "TApplication.h"

#include "HandlerGuard.h"
#include "StandInFace.h"
#include "TForm.h"
#include "TStringGridAccessible.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

TApplication* Application = nullptr;

const char* const QtRussianTranslation = ":/translations/qtbase_ru.qm";

namespace {

// The last line of defence: an exception that some handler let through is reported here instead of
// unwinding through Qt's event delivery.
class TGuardedQApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* Receiver, QEvent* Event) override
    {
        try {
            return QApplication::notify(Receiver, Event);
        } catch (const Exception& E) {
            ReportException(E);
        } catch (const std::exception& E) {
            ReportException(Exception(E.what()));
        }
        return false;
    }
};

bool HasDisplay(int Argc, char** Argv)
{
    for (int I = 1; I < Argc; ++I)
        if (std::strcmp(Argv[I], "-platform") == 0)
            return true;
    const QByteArray Platform = qgetenv("QT_QPA_PLATFORM");
    if (!Platform.isEmpty() && !Platform.startsWith("xcb"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QMessageBox::Icon IconOf(unsigned Flags)
{
    switch (Flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

TApplication::TApplication(int& Argc, char** Argv)
    : FArgc(Argc)
    , FArgv(Argv)
{
    Application = this;
    SetExceptionReport([this](const Exception& E) { ShowException(E); });
}

TApplication::~TApplication()
{
    DestroyForms();
    if (FQtTranslator)
        QCoreApplication::removeTranslator(FQtTranslator.get());
    FQtApp.reset();
    if (Application == this) {
        Application = nullptr;
        SetExceptionReport({});
    }
}

void TApplication::Initialize()
{
    if (FQtApp)
        return;
    if (!HasDisplay(FArgc, FArgv))
        throw Exception("Cannot open a display: DISPLAY is not set");
    // The data file is the program's only stored state: the file dialog's remembered folders and view go to
    // a folder that lives as long as the program.
    FSettingsDir = std::make_unique<QTemporaryDir>();
    for (QSettings::Format Format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(Format, QSettings::UserScope, FSettingsDir->path());
    FQtApp = std::make_unique<TGuardedQApplication>(FArgc, FArgv);
    // The program speaks Russian whatever the system's locale, Qt's own buttons and dialogs included.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    FQtTranslator = std::make_unique<QTranslator>();
    if (FQtTranslator->load(QString::fromLatin1(QtRussianTranslation)))
        QCoreApplication::installTranslator(FQtTranslator.get());
    InstallGridAccessibility();
    // The main window closes the program itself; a chart window left open must not keep it alive, and
    // closing the last one must not end it while the main window is hidden in a test.
    QApplication::setQuitOnLastWindowClosed(false);
    // The stand-in for the laid-out face, asked for by its real name, is every window's font: captions fit
    // where they were placed, and no widget looks up the desktop's default face, a lookup that would cost the
    // start dearly.
    QFont Font(QString::fromStdString(StandInFace(
        [](const std::string& Family) { return QFontDatabase::hasFamily(QString::fromStdString(Family)); })));
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(11);
    QApplication::setFont(Font);
}

void TApplication::AdoptForm(std::unique_ptr<TForm> Form, std::function<void()> ForgetReference)
{
    if (!FMainForm) {
        FMainForm = Form.get();
        FMainForm->SetEndsProgram([this] { Terminate(); });
    }
    FForms.push_back({ std::move(Form), std::move(ForgetReference) });
}

void TApplication::Run()
{
    if (!FMainForm)
        return;
    FMainForm->show();
    FRunning = true;
    QApplication::exec();
    FRunning = false;
}

void TApplication::Terminate()
{
    if (FRunning)
        QCoreApplication::exit(0);
}

void TApplication::DestroyForms()
{
    while (!FForms.empty()) {
        TOwnedForm Owned = std::move(FForms.back());
        FForms.pop_back();
        if (Owned.Form.get() == FMainForm)
            FMainForm = nullptr;
        Owned.Form.reset();
        Owned.ForgetReference();
    }
}

std::string TApplication::ExeName() const
{
    if (!FExeName.empty())
        return FExeName;
    return QCoreApplication::applicationFilePath().toStdString();
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags)
{
    if (FSink)
        return FSink(Text, Caption, Flags);
    return ShowBox(Text, Caption, Flags);
}

void TApplication::ShowMessage(const std::string& Text)
{
    MessageBox(Text, FTitle, MB_OK);
}

std::string TApplication::ExceptionText(const std::string& Message)
{
    // A message that already ends in a full stop, or in a sign coded at or below it ("!", ")", a blank),
    // gets none.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > static_cast<unsigned char>('.'))
        return Message + ".";
    return Message;
}

void TApplication::ShowException(const Exception& E)
{
    MessageBox(ExceptionText(E.Message()), FTitle, MB_OK | MB_ICONERROR);
}

TBoxSink TApplication::SetMessageSink(TBoxSink Sink)
{
    TBoxSink Previous = std::move(FSink);
    FSink = std::move(Sink);
    return Previous;
}

TMessageSink TApplication::Sink()
{
    return [this](const std::string& Text, const std::string& Caption, unsigned Flags) {
        MessageBox(Text, Caption, Flags);
    };
}

int TApplication::ShowBox(const std::string& Text, const std::string& Caption, unsigned Flags)
{
    if (!FQtApp) {
        // No windows yet (start-up failed before Qt ran): the terminal is the only place left to tell.
        std::fprintf(stderr, "%s: %s\n", Caption.empty() ? "algorithm5" : Caption.c_str(), Text.c_str());
        return (Flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
    }
    const bool YesNo = (Flags & 0x0F) == MB_YESNO;
    QMessageBox Box(IconOf(Flags), QString::fromStdString(Caption), QString::fromStdString(Text),
        YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, QApplication::activeWindow());
    Box.setTextFormat(Qt::PlainText);
    Box.setWindowModality(Qt::ApplicationModal);
    const int Answer = Box.exec();
    if (YesNo)
        return Answer == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}
