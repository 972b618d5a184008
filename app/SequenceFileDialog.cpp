/*
 * Builds and runs the file dialog for sequences and works on the paths that go with it.
 * AskSequenceFile makes its dialog through SequenceFileDialog, which sets it up without showing
 * it; the two path functions need no dialog.
 */
#include "SequenceFileDialog.h"

#include "FileSystem.h"

std::string WithSequenceExtension(const std::string& Path)
{
    const std::size_t Slash = Path.find_last_of("/\\");
    const std::size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
    // The last dot of the whole path is enough: one in a folder lies before NameStart and doesn't
    // count. In "a.b/plan" Dot is 1 and NameStart 4, so ".seq" is added. A path with no file name
    // comes back unchanged.
    const std::size_t Dot = Path.rfind('.');
    // A name that only begins with a dot (".seq") has no extension: it is all name.
    if (NameStart == Path.size() || (Dot != std::string::npos && Dot > NameStart))
        return Path;
    return Path + ".seq";
}

std::string SequenceFolderOf(const std::string& Path)
{
    return Utf8FromPath(PathFromUtf8(Path).parent_path());
}

std::unique_ptr<QFileDialog> SequenceFileDialog(
    QWidget* Parent, QFileDialog::AcceptMode Mode, const std::string& Folder)
{
    const bool Save = Mode == QFileDialog::AcceptSave;
    auto Dialog = std::make_unique<QFileDialog>(Parent,
        Save ? QStringLiteral("Сохранить последовательность") : QStringLiteral("Открыть последовательность"),
        QString::fromStdString(Folder), QStringLiteral("Последовательность (*.seq);;Все файлы (*)"));
    Dialog->setAcceptMode(Mode);
    // Saving must accept a name that doesn't exist yet.
    Dialog->setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    Dialog->setDefaultSuffix(QStringLiteral("seq"));
    return Dialog;
}

std::string AskSequenceFile(QWidget* Parent, QFileDialog::AcceptMode Mode, const std::string& Folder)
{
    const auto Dialog = SequenceFileDialog(Parent, Mode, Folder);
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
        return "";
    return Dialog->selectedFiles().front().toStdString();
}
