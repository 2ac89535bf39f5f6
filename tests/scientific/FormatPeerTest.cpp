/*
 * Runs each row of a precomputed table through formatScientific and both builders and expects the
 * same text from all three. The expected texts come from a separate decimal implementation, so a
 * mistake shared by the three renderers still shows.
 */
#include "Support.hpp"

#include <Data/ByteString/Builder/Scientific.hpp>
#include <Data/Text/Lazy/Builder/Scientific.hpp>

#include <gtest/gtest.h>

using namespace scitest;

namespace {
struct PeerCase {
  const char* coefficient;
  Int exponent;
  char format;
  std::optional<Int> decimals;
  const char* text;
};
// Formatted by python's decimal module (make_format_peer_table.py).
const PeerCase peerCases[] = {
#include "FormatPeerTable.inc"
};
}  // namespace

TEST(ScientificFormat, AgreesWithPythonDecimal) {
  for (const PeerCase& c : peerCases) {
    Scientific s = sci(c.coefficient, c.exponent);
    // Any letter other than E or F selects Generic.
    FPFormat f = c.format == 'E' ? FPFormat::Exponent : c.format == 'F' ? FPFormat::Fixed : FPFormat::Generic;
    SCOPED_TRACE(std::string(c.coefficient) + "e" + std::to_string(c.exponent) + " " + c.format + " " +
                 (c.decimals ? std::to_string(*c.decimals) : "-"));
    EXPECT_EQ(Data::Scientific::formatScientific(f, c.decimals, s), c.text);
    EXPECT_EQ(bytesText(Data::ByteString::Builder::Scientific::formatScientificBuilder(f, c.decimals, s)), c.text);
    EXPECT_EQ(textText(Data::Text::Lazy::Builder::Scientific::formatScientificBuilder(f, c.decimals, s)), c.text);
  }
}
