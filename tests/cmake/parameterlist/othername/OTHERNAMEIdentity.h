#pragma once
// The package names another package's list than the one it carries.

inline constexpr const char* OtherParameterList = "DevVtlGood_ParameterList";
