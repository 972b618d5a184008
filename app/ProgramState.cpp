/*
 * Defines the shop model and the trace that the windows share.
 */
#include "ProgramState.h"

ShopModel Shop;
TSimulationTrace ShopTrace;
