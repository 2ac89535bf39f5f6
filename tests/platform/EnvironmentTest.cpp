/*
 * Sets and clears one environment variable through the C library and checks after each change what
 * lookupEnv reports. The variable belongs to the whole process, so each test unsets it before
 * returning.
 */
#include <System/Environment.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tarnik;

using System::Environment::lookupEnv;

namespace {

TEST(Environment, LookupReadsTheCurrentValue) {
  ::unsetenv("TARNIK_ENV_TEST");
  EXPECT_EQ(lookupEnv("TARNIK_ENV_TEST"), std::nullopt);
  ::setenv("TARNIK_ENV_TEST", "one", 1);
  EXPECT_EQ(lookupEnv("TARNIK_ENV_TEST"), "one");
  ::setenv("TARNIK_ENV_TEST", "", 1);
  // A variable set to nothing is still present, which is distinct from an unset one.
  EXPECT_EQ(lookupEnv("TARNIK_ENV_TEST"), "");
  ::unsetenv("TARNIK_ENV_TEST");
  EXPECT_EQ(lookupEnv("TARNIK_ENV_TEST"), std::nullopt);
}

TEST(Environment, MalformedNamesNameNothing) {
  ::setenv("TARNIK_ENV_TEST", "x", 1);
  EXPECT_EQ(lookupEnv(""), std::nullopt);
  EXPECT_EQ(lookupEnv("TARNIK_ENV_TEST=x"), std::nullopt);
  // The length 17 keeps the NUL and the X after the 15-character name; without it the string would
  // end at the NUL and name the variable just set.
  EXPECT_EQ(lookupEnv(std::string("TARNIK_ENV_TEST\0X", 17)), std::nullopt);
  ::unsetenv("TARNIK_ENV_TEST");
}

}  // namespace
