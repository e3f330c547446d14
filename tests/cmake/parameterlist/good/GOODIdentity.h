#pragma once
// Only the parameter-list resource of the identity is read: named as the file the package carries, in
// another letter case.

inline constexpr const char* GoodParameterList = "DevVtlGood_ParameterList";
