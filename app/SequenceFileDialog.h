#pragma once

// The dialogs that pick a sequence file for "Своё расписание": they offer sequence files and all files, start in
// the folder used last, and a name given without an extension gets ".seq". Reading and writing the file is left
// to the window.

#include <QFileDialog>

#include <memory>
#include <string>

// Path with ".seq" added when its file name has no extension: "порядок" becomes "порядок.seq", "порядок.txt" stays.
std::string WithSequenceExtension(const std::string& Path);

// The folder of Path, where the next dialog starts.
std::string SequenceFolderOf(const std::string& Path);

// The dialog for saving (Mode AcceptSave) or opening a sequence file, starting in Folder ("" for the current one).
std::unique_ptr<QFileDialog> SequenceFileDialog(
    QWidget* Parent, QFileDialog::AcceptMode Mode, const std::string& Folder);

// Runs that dialog: the file picked, or "" when the user cancelled.
std::string AskSequenceFile(QWidget* Parent, QFileDialog::AcceptMode Mode, const std::string& Folder);
