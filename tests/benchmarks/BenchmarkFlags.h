#pragma once
// The benchmark library's command line, read as written whatever the locale: the library reads its numbers
// ("--benchmark_min_time=0.01") with strtod, which follows the process locale that Qt's application object
// takes from the environment, so a decimal comma would refuse "0.01". Every benchmark's main calls this in
// place of benchmark::Initialize.

#include <benchmark/benchmark.h>

#include <clocale>
#include <string>

inline void InitializeBenchmarkFlags(int* ArgumentCount, char** Arguments)
{
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(ArgumentCount, Arguments);
    std::setlocale(LC_NUMERIC, numeric.c_str());
}
