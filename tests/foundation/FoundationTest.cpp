#include <gtest/gtest.h>
TEST(Foundation, Builds) {}
