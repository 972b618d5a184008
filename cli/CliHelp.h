#pragma once

// The companion's help in the program's language: a synopsis made from the options, the description, every
// option with its explanation wrapped to the terminal's usual width, and the footer. What the options are is
// CliOptions'.

#include <CLI/CLI.hpp>

#include <memory>

std::shared_ptr<CLI::FormatterBase> RussianHelp();
