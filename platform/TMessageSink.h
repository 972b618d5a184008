#pragma once

// How a Qt-free layer asks for a modal message: the windows show a message box, the command-line
// companion prints the text. Flags use the message-box values (0x30 = OK with the warning icon).

#include <functional>
#include <string>

using TMessageSink = std::function<void(const std::string& Text, const std::string& Caption, unsigned Flags)>;

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
