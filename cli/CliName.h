#pragma once

// The companion's name, which begins its own messages and its help; below every other file of the companion.
inline constexpr const char* CliName = "algorithm5-cli";
