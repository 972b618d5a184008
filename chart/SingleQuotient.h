#pragma once

// The chart's scales are held in single precision, as the picture's pixels depend on it; this gives the
// single-precision value a scale must have: the one nearest to the exact quotient, not an approximation of it.

// The single-precision value nearest to Numerator / Denominator, ties to even, rounded once from the exact
// quotient. Denominator must not be 0.
float SingleQuotient(int Numerator, int Denominator);
