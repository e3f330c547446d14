#pragma once
// The package names its list but carries none.

inline constexpr const char* ListParameterList = "DevVtlNoList_ParameterList";
