#pragma once

// The two detail reports of a finished run, as texts: every part's bottleneck step, then every
// machine's work log with the totals.

#include "ShopModel.h"

#include <string>

std::string BottleneckReport(const ShopModel& Model);
std::string WorkReport(const ShopModel& Model);
