#pragma once

// Turns the two input tables into a fresh shop model, passing them through the data file first so that
// the tables come back normalised (gaps closed, steps without a time dropped, plain decimal numbers).

#include "ShopModel.h"
#include "TCellTable.h"
#include "TMessageSink.h"

#include <string>

struct TBuildResult {
    // False when the data file could not be written: the tables were then normalised in memory instead
    // of being reloaded from the older file, so the user's edits survive.
    bool Saved = true;
};

// Frees the model, saves Times and RouteTable to DataPath and reads them back, then builds every part's
// operation list. Raises EConvertError for a cell that a saved line needs and that holds no integer;
// the model is then empty and the tables untouched.
TBuildResult BuildModel(ShopModel& Model, TCellTable& Times, TCellTable& RouteTable, const std::string& DataPath,
    const TMessageSink& Message);

// The same normalising pass without a file: the tables become what saving and reloading them would give.
// Raises EConvertError as the save would.
void NormaliseTables(TCellTable& Times, TCellTable& RouteTable, const TMessageSink& Message);

// Builds the operation lists from tables that are already normalised (no file involved).
void BuildOperationLists(ShopModel& Model, const TCellTable& Times, const TCellTable& RouteTable);
