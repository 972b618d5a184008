#pragma once

// The run of a file of one run, read and run as a call of the companion with that file alone runs it.

#include "CliInput.h"
#include "CliRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline TFileRun RunOne(const TCliOptions& Options, const std::string& Path)
{
    const std::vector<TCliInput> Inputs = ReadCliFile(Options, Path);
    EXPECT_EQ(Inputs.size(), 1u) << Path;
    return RunFile(Options, Inputs.front());
}
